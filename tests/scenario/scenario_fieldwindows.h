#pragma once
// What the field's windows show the scenario roads: where the bag shows an
// item, and whether the chat line is open with the focus.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "3dlib/actorpicktree.h"
#include "3dlib/renderer.h"
#include "ui/windows/uiescoptionwnd.h"
#include "gamemode/screencell.h"
#include "scenario/scenario_sampleworld.h"
#include "support/chatview.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uibasicinfownd.h"
#include "ui/windows/uibuttonsofbasicwnd.h"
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

// A click on the ground toward a cell: on the cell itself where the player
// can see it, else (unless only the cell itself will do) on the seen cell
// nearest to it. Only points of a grid over the middle of the screen where
// neither an actor nor a window is count. True when the cell itself was
// clicked.
inline bool ScenarioClickToward(int cellX, int cellY, bool onlyThere = false) {
    CGameMode* game = ScenarioGame();
    if (!game || !g_renderer) return false;
    const int width = g_renderer->m_width, height = g_renderer->m_height;
    int bestDistance = INT_MAX, bestX = 0, bestY = 0;
    for (int y = height / 6; y < height * 5 / 6 && bestDistance > 0; y += 4)
        for (int x = width / 6; x < width * 5 / 6 && bestDistance > 0; x += 4) {
            int32_t atX = -1, atY = -1;
            if (!CellAtScreenPoint(*game, static_cast<float>(x), static_cast<float>(y), atX, atY)) continue;
            const int distance = std::max(std::abs(atX - cellX), std::abs(atY - cellY));
            if (distance >= bestDistance || g_actorPickTree.Find(static_cast<float>(x), static_cast<float>(y)) ||
                InstanceUIWindowMgr()->GetWindowAt(x, y))
                continue;
            bestDistance = distance;
            bestX = x;
            bestY = y;
        }
    if (bestDistance == INT_MAX || (onlyThere && bestDistance != 0)) return false;
    ScenarioDriver::Click(bestX, bestY);
    return bestDistance == 0;
}

// The input that opens the Esc menu: Esc, but a focused chat line takes Esc
// for itself, so a click on the ground below the player takes the focus away
// first.
inline void ScenarioEscapeToTheMenu() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    const UIWindow* chat = windows ? windows->GetWindow(UINewChatWnd::kWindowId) : nullptr;
    const UIWindow* focus = windows ? windows->GetFocus() : nullptr;
    if (chat && focus && (focus == chat || focus->IsChildOf(chat)) && g_renderer)
        ScenarioDriver::Click(g_renderer->m_width / 2, g_renderer->m_height / 2 + 120);
    else
        ScenarioDriver::PressKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
}

// The menu bar stands under the basic information window's full panel.
inline bool ScenarioMenuBarShown() {
    const UIWindow* bar = ScenarioWindow<UIWindow>(UIButtonsOfBasicWnd::kWindowId);
    return bar && bar->GetShow();
}

// The panel's size button, which shows (or hides) the menu bar.
inline void ScenarioToggleBasicPanel() {
    if (UIBasicInfoWnd* basic = ScenarioWindow<UIBasicInfoWnd>(UIBasicInfoWnd::kWindowId)) {
        const auto [x, y] = ScenarioScreenPoint(basic, basic->GetWidth() - 9, 8);
        ScenarioDriver::Click(x, y);
    }
}

inline void ScenarioClickMenuBarButton(int32_t control) {
    if (auto* bar = ScenarioWindow<UIButtonsOfBasicWnd>(UIButtonsOfBasicWnd::kWindowId))
        ScenarioClickMiddle(bar->GetButton(control));
}
