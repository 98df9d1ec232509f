#include "ui/windows/uiquestdisplay.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>
#include <memory>

#include "base/mouse.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "contents/quest/vessaquestmgr.h"
#include "network/connection.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr uint32_t kDisplayKey = 0xFFFF00FF;
constexpr uint32_t kTitleColour = 0x00D6E1, kShadowColour = 0x000000, kHuntColour = 0xFFFFFF;
constexpr int32_t kNoMonster = 31999;
constexpr int32_t kMenuWnd = 18, kDetailWnd = 322;
// The menu's messages: an entry, the window that hears the choice, fit.
constexpr int32_t kMenuAddMsg = 31, kMenuTargetMsg = 83, kMenuFitMsg = 30;
constexpr int32_t kTitleBand = 10;

// The height of a quest's row by its number of objectives.
int32_t RowHeight(int32_t huntCount) {
    if (huntCount == 1) return 50;
    if (huntCount == 2 || huntCount == 3) return 80;
    return 40;
}

}  // namespace

std::string UIQuestDisplay::ObjectiveText(const VessaQuestRecord& quest, int32_t index) {
    const VessaQuestTarget& target = quest.targets[index];
    std::string text;
    if (target.monsterId == kNoMonster) {
        text = CVessaQuestMgr::GetConditionText(static_cast<uint32_t>(target.value), target.levelLow, target.levelHigh);
    } else {
        const std::string name(target.name, strnlen(target.name, sizeof target.name));
        const int32_t low = target.levelLow, high = target.levelHigh;
        if (low < 0 || high < 0 || (low == 0 && high == 0))
            text = name;
        else if (low != 0 && high != 0)
            text = FormatMsg("%s Lv.%d~Lv.%d", name, low, high);
        else if (low != 0)
            text = FormatMsg("%s Lv.%d\xa1\xe3", name, low);  // "▲"
        else
            text = FormatMsg("%s Lv.%d\xa1\xe5", name, high);  // "▼"
    }
    text = RemoveColorCodes(text.c_str());
    if (target.requiredCount > 0) {
        if (target.count == target.requiredCount)
            text = FormatMsg("%s ( %s )", text, MsgStr(2030));
        else
            text = FormatMsg("%s ( %d / %d )", text, static_cast<int32_t>(target.count),
                             static_cast<int32_t>(target.requiredCount));
    }
    return text;
}

std::vector<std::vector<std::string>> UIQuestDisplay::Rows() const {
    std::vector<std::vector<std::string>> rows;
    const CVessaQuestMgr* quests = InstanceCVessaQuestMgr();
    if (!quests) return rows;
    for (const auto& [id, quest] : quests->m_quests) {
        if (quest.active != 1) continue;
        std::vector<std::string> row{quest.title.empty() ? FormatMsg("Unknown Quest, ID = %d", id) : quest.title};
        if (quest.huntCount >= 1 && quest.huntCount <= 3)
            for (int32_t h = 0; h < quest.huntCount; ++h) row.push_back(ObjectiveText(quest, h));
        rows.push_back(row);
        if (static_cast<int32_t>(rows.size()) == kMostQuests) break;
    }
    return rows;
}

void UIQuestDisplay::OnDraw() {
    ClearDC(kDisplayKey);
    int32_t y = 0;
    for (const std::vector<std::string>& row : Rows()) {
        TextOutWithShadow(0, y, row.front().c_str(), 0, kTitleColour, kShadowColour, 0, 12);
        for (size_t h = 1; h < row.size(); ++h) {
            const auto line = static_cast<int32_t>(h - 1);
            TextOut(11, y + 29 + 13 * line, row[h].c_str(), 0, 0, 12, kShadowColour);
            TextOut(10, y + 28 + 13 * line, row[h].c_str(), 0, 0, 12, kHuntColour);
        }
        y += RowHeight(static_cast<int32_t>(row.size()) - 1);
    }
}

void UIQuestDisplay::OnRBtnUp(int32_t, int32_t y) {
    const CVessaQuestMgr* quests = InstanceCVessaQuestMgr();
    int32_t selected = -1, index = 0, top = 0;
    if (quests) {
        for (const auto& [id, quest] : quests->m_quests) {
            if (quest.active != 0) {
                if (y >= top && y <= top + kTitleBand) {
                    selected = index;
                    break;
                }
                top += quest.huntCount >= 2 ? 80 : quest.huntCount == 1 ? 50 : 40;
            }
            ++index;
        }
    }
    if (selected != m_selectedRow) Invalidate();
    m_selectedRow = selected;
    if (m_selectedRow != -1) SendMsg(nullptr, kOpenMenuMsg);
}

void UIQuestDisplay::OpenMenu() {
    m_menuCommands.clear();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    if (windows->GetWindow(kMenuWnd)) SetShow(0);
    if (m_selectedRow == -1) return;
    UIWindow* menu = windows->MakeWindow(kMenuWnd);
    if (!menu) return;
    for (const auto& [text, command] : {std::pair{1622, kDetailCommand}, std::pair{351, kSwitchCommand}}) {
        menu->SendMsg(nullptr, kMenuAddMsg, reinterpret_cast<intptr_t>(MsgStr(text)));
        m_menuCommands.push_back(command);
    }
    menu->SendMsg(nullptr, kMenuTargetMsg, kWindowId);
    menu->SendMsg(nullptr, kMenuFitMsg);
    const int32_t x = std::min(windows->GetScreenWidth() - menu->GetWidth(), std::max(1, g_mouse.GetXPos() + 1));
    const int32_t y = std::min(windows->GetScreenHeight() - menu->GetHeight(), std::max(1, g_mouse.GetYPos() + 1));
    menu->Move(x, y);
}

void UIQuestDisplay::RunMenuEntry(int32_t index) {
    const CVessaQuestMgr* quests = InstanceCVessaQuestMgr();
    if (!quests || index < 0 || index >= static_cast<int32_t>(m_menuCommands.size()) || m_selectedRow < 0 ||
        m_selectedRow >= static_cast<int32_t>(quests->m_quests.size()))
        return;
    const auto quest = std::next(quests->m_quests.begin(), m_selectedRow);
    if (m_menuCommands[static_cast<size_t>(index)] == kSwitchCommand) {
        uint8_t request[7] = {0xB6, 0x02};
        const auto id = static_cast<uint32_t>(quest->first);
        for (int i = 0; i < 4; ++i) request[2 + i] = static_cast<uint8_t>(id >> (8 * i));
        request[6] = quest->second.active == 0 ? 1 : 0;
        InstanceCTevConnection().SendPacket(sizeof request, request);
        Invalidate();
    } else if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        windows->MakeWindow(kDetailWnd);
    }
}

intptr_t UIQuestDisplay::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                 intptr_t y) {
    switch (message) {
        case kOpenMenuMsg: OpenMenu(); return 0;
        case kMenuChosenMsg: RunMenuEntry(static_cast<int32_t>(wparam)); return 0;
        default: return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

void RegisterQuestDisplay() {
    UIWindowMgr::RegisterWindow(UIQuestDisplay::kWindowId, [] { return std::make_unique<UIQuestDisplay>(); });
}
