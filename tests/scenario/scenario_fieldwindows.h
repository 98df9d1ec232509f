#pragma once
// What the field's windows show the scenario roads: where the bag shows an
// item, and whether the chat line is open with the focus.
#include <cstdint>
#include <utility>

#include "scenario/scenario_sampleworld.h"
#include "support/chatview.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiitemwnd.h"
#include "ui/windows/uinewchatwnd.h"

// The screen point of the bag's first cell that shows the item where no
// other window lies over it, or (-1, -1).
inline std::pair<int, int> ScenarioBagCell(uint32_t itemId) {
    UIItemWnd* bag = ScenarioWindow<UIItemWnd>(UIItemWnd::kWindowId);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    for (int32_t y = 0; bag && windows && y < bag->GetHeight(); y += 4)
        for (int32_t x = 0; x < bag->GetWidth(); x += 4) {
            if (bag->GetItemAt(x, y).GetItemId() != static_cast<int32_t>(itemId)) continue;
            const auto [sx, sy] = ScenarioScreenPoint(bag, x + 2, y + 2);
            const UIWindow* hit = windows->GetWindowAt(sx, sy);
            if (hit && (hit == bag || hit->IsChildOf(bag))) return {sx, sy};
        }
    return {-1, -1};
}

// The chat line is shown (not parked off the screen) and has the focus.
inline bool ScenarioChatLineFocused() {
    const UINewChatWnd* chat = testsupport::ChatWindow();
    return chat && ScenarioFocus() == chat->GetChatLine() && chat->GetChatLine()->GetX() != -100;
}
