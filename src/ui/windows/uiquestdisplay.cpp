/*
 * Draws a short list of running quests over the game and turns a right click on a title into a
 * two-entry menu. Rows turns the quest manager's ongoing quests into positioned text on each call
 * and OnDraw paints it, so no quest text is kept between draws. A click runs from OnRBtnUp through
 * kOpenMenuMsg to OpenMenu; the menu window answers with kMenuChosenMsg, which lands in
 * RunMenuEntry. These steps share m_selectedRow, a position in the manager's whole ongoing list,
 * and m_menuEntries, whose order must match the menu's.
 */
#include "ui/windows/uiquestdisplay.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

#include "base/mouse.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "contents/quest/vessaquestmgr.h"
#include "network/connection.h"
#include "ui/controls/tagmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windowmessages.h"
#include "ui/windows/uinewchatwnd.h"
#include "ui/windows/uivessadetailquestinfownd.h"

namespace {

constexpr uint32_t kDisplayKey = 0xFFFF00FF;
constexpr uint32_t kTitleColour = 0x00D6E1, kShadowColour = 0x000000, kDisplayWhite = 0xFFFFFF;
constexpr int32_t kDisplayFontHeight = 12;
constexpr int32_t kMenuWnd = 18, kDetailWnd = 322;
// The menu's messages: an entry, the window that hears the choice, fit.
constexpr int32_t kMenuAddMsg = 31, kMenuTargetMsg = 83, kMenuFitMsg = 30;
constexpr int32_t kTitleBand = 10, kDisplaySummaryTop = 15, kDisplayHighlightHeight = 40;
constexpr uint16_t kDisplayActiveRequest = 0x02B6;

// A row's height by its hunt count; a count above 3 takes the plain height.
int32_t RowHeight(int32_t huntCount) {
    // Hunt lines start 28 below the row top, 13 apart and 12 high: a single line ends at 40 of 50,
    // a third at 66 of 80.
    if (huntCount == 1) return 50;
    if (huntCount == 2 || huntCount == 3) return 80;
    return 40;
}

// Both flags must be exactly 1; any other value keeps the quest out of Rows.
bool InQuestDisplay(const COngoingQuestInfo& quest) { return quest.active == 1 && quest.simpleView == 1; }

}  // namespace

// The index is not checked here, so the caller must keep it within quest.hunts.
std::string UIQuestDisplay::HuntText(const COngoingQuestInfo& quest, int32_t index, bool dropColours) {
    const QuestHuntSlot& slot = quest.hunts[index];
    std::string text;
    // A condition slot does not use its name field; the words come from its flags and level range.
    if (slot.mobId == QuestHuntSlot::kConditionMob) {
        text = CVessaQuestMgr::GetConditionText(slot.conditionFlags, slot.minLevel, slot.maxLevel);
    } else {
        // The name may fill its array with no closing zero, so the length is bounded by the array
        // size.
        const std::string name(slot.name, strnlen(slot.name, sizeof slot.name));
        const int32_t low = slot.minLevel, high = slot.maxLevel;
        // A level of 0 leaves that end open, and a negative one drops the range. For "Wolf", 10
        // and 20 give "Wolf Lv.10~Lv.20", 10 and 0 give "Wolf Lv.10▲", 0 and 20 give "Wolf
        // Lv.20▼".
        if (low < 0 || high < 0 || (low == 0 && high == 0))
            text = name;
        else if (low != 0 && high != 0)
            text = FormatMsg("%s Lv.%d~Lv.%d", name, low, high);
        else if (low != 0)
            text = FormatMsg("%s Lv.%d\xa1\xe3", name, low);  // "▲"
        else
            text = FormatMsg("%s Lv.%d\xa1\xe5", name, high);  // "▼"
    }
    if (dropColours) text = RemoveColorCodesKeepFont(text.c_str());
    // The progress is added after the colour step, so that step never touches it. With a goal of
    // 10, 3 kills add "( 3 / 10 )" and 10 add the words of message 2030; a goal of 0 adds nothing.
    if (slot.goal > 0) {
        if (slot.current == slot.goal)
            text = FormatMsg("%s ( %s )", text, MsgStr(2030));
        else
            text = FormatMsg("%s ( %d / %d )", text, static_cast<int32_t>(slot.current),
                             static_cast<int32_t>(slot.goal));
    }
    return text;
}

std::string UIQuestDisplay::SummaryText(const COngoingQuestInfo& quest) {
    // The description lines only decide whether there is a summary; its text is the subtitle.
    if (quest.descriptionLines.empty()) return {};
    std::string text = RemoveColorCodesKeepFont(quest.subtitle.c_str());
    for (auto strip : {&UIWindow::StripUrlTag, &UIWindow::StripNaviTag, &UIWindow::StripTipboxTag,
                       &UIWindow::StripItemTag, &UIWindow::StripInfoTag})
        text = strip(text.c_str());
    text = UINewChatWnd::ConvertChatTagsIfOpen(text);
    text = CTagMgr::ReplaceNaviLink(text);
    text = StripQuestTag(text.c_str());
    // The cut comes last, so the limit counts the text left after the tags are handled and cannot
    // split a tag. The dots come on top of the 30 bytes, which makes 33 at most.
    if (text.size() > kSummaryBytes)
        text = std::string(CutTextToBytes(text.c_str(), static_cast<int32_t>(kSummaryBytes))) + "...";
    return text;
}

std::vector<UIQuestDisplay::Row> UIQuestDisplay::Rows() const {
    std::vector<Row> rows;
    const CVessaQuestMgr* quests = InstanceCVessaQuestMgr();
    if (!quests) return rows;
    int32_t top = 0;
    for (const auto& [id, quest] : quests->Ongoing()) {
        if (!InQuestDisplay(quest)) continue;
        // The top is the sum of the heights before this row: after quests with one and two hunts,
        // the third row starts at 50 + 80 = 130.
        Row row{id, top, quest.title.empty() ? FormatMsg("Unknown Quest, ID = %d", static_cast<int32_t>(id)) : quest.title,
                SummaryText(quest), {}};
        // A count above 3 lists no hunts at all, which fits the plain height RowHeight gives it.
        if (quest.huntCount >= 1 && quest.huntCount <= 3)
            for (int32_t h = 0; h < quest.huntCount; ++h) row.hunts.push_back(HuntText(quest, h));
        top += RowHeight(quest.huntCount);
        rows.push_back(std::move(row));
        if (static_cast<int32_t>(rows.size()) == kMostQuests) break;
    }
    return rows;
}

void UIQuestDisplay::OnDraw() {
    ClearDC(kDisplayKey);
    for (const Row& row : Rows()) {
        // The box goes down before the text so that the title stays readable on it. It has a fixed
        // height, so in a taller row it ends above the lower hunt lines.
        if (static_cast<int32_t>(row.questId) == m_highlightedQuest)
            FillBox(-12, row.top - 2, m_w - 10, kDisplayHighlightHeight, 0xFF000000u);
        TextOutWithShadow(0, row.top, row.title.c_str(), 0, kTitleColour, kShadowColour, 0, kDisplayFontHeight);
        if (!row.summary.empty())
            TextOutWithShadow(0, row.top + kDisplaySummaryTop, row.summary.c_str(), 0, kDisplayWhite, kShadowColour, 0, kDisplayFontHeight);
        for (size_t h = 0; h < row.hunts.size(); ++h) {
            const auto line = static_cast<int32_t>(h);
            // The dark copy, one pixel right and down, must be drawn first or it would cover the
            // white text.
            TextOut(11, row.top + 29 + 13 * line, row.hunts[h].c_str(), 0, 0, kDisplayFontHeight, kShadowColour);
            TextOut(10, row.top + 28 + 13 * line, row.hunts[h].c_str(), 0, 0, kDisplayFontHeight, kDisplayWhite);
        }
    }
}

// Finds the title under the click and opens the menu for it. A click outside the title bands
// resets the selection to -1 and opens nothing.
void UIQuestDisplay::OnRBtnUp(int32_t, int32_t y) {
    const CVessaQuestMgr* quests = InstanceCVessaQuestMgr();
    int32_t selected = -1, index = 0, top = 0;
    // Every title band counts, also below the fifth quest drawn.
    if (quests) {
        for (const auto& [id, quest] : quests->Ongoing()) {
            if (quest.active != 0 && quest.simpleView != 0) {
                // Both ends count: behind a first quest with one hunt, the second title answers to
                // y from 50 to 60.
                if (y >= top && y <= top + kTitleBand) {
                    selected = index;
                    break;
                }
                top += quest.huntCount >= 2 ? 80 : quest.huntCount == 1 ? 50 : 40;
            }
            // Quests that are not shown are counted too, because RunMenuEntry steps through the
            // whole ongoing list with this number.
            ++index;
        }
    }
    if (selected != m_selectedRow) Invalidate();
    m_selectedRow = selected;
    if (m_selectedRow != -1) SendMsg(nullptr, kOpenMenuMsg);
}

void UIQuestDisplay::OpenMenu() {
    m_menuEntries.clear();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    if (windows->GetWindow(kMenuWnd)) SetShow(0);
    if (m_selectedRow != -1) {
        // The place of an entry here is the index the menu sends back, so the two lists must be
        // filled in the same order.
        m_menuEntries.push_back({MsgStr(1622), kDetailCommand});
        m_menuEntries.push_back({MsgStr(351), kSwitchCommand});
    }
    if (m_menuEntries.empty()) return;
    UIWindow* menu = windows->MakeWindow(kMenuWnd);
    if (!menu) return;
    // The menu gets pointers into m_menuEntries. The vector is complete by now, so no later
    // push_back can move the strings while they are handed over.
    for (const MenuEntry& entry : m_menuEntries)
        menu->SendMsg(nullptr, kMenuAddMsg, reinterpret_cast<intptr_t>(entry.text.c_str()));
    menu->SendMsg(nullptr, kMenuTargetMsg, kWindowId);
    menu->SendMsg(nullptr, kMenuFitMsg);
    // The menu opens one pixel off the cursor but is pulled back at the screen edge: on a screen
    // 800 wide, a menu 100 wide opened at 750 lands at 700. The fit message goes first because
    // this needs the menu's size.
    const int32_t x = std::min(windows->GetScreenWidth() - menu->GetWidth(), std::max(1, g_mouse.GetXPos() + 1));
    const int32_t y = std::min(windows->GetScreenHeight() - menu->GetHeight(), std::max(1, g_mouse.GetYPos() + 1));
    menu->Move(x, y);
}

void UIQuestDisplay::RunMenuEntry(int32_t index) {
    const CVessaQuestMgr* quests = InstanceCVessaQuestMgr();
    // The ongoing list may have shrunk while the menu was open, so the stored row is checked
    // against its present size before std::next walks to it.
    if (!quests || index < 0 || index >= static_cast<int32_t>(m_menuEntries.size()) || m_selectedRow < 0 ||
        m_selectedRow >= static_cast<int32_t>(quests->Ongoing().size()))
        return;
    const auto quest = std::next(quests->Ongoing().begin(), m_selectedRow);
    if (m_menuEntries[static_cast<size_t>(index)].command == kSwitchCommand) {
        // The request is 7 bytes, low byte first: the packet number, the quest id and the wanted
        // state. Id 1001 travels as E9 03 00 00.
        uint8_t request[7] = {static_cast<uint8_t>(kDisplayActiveRequest), static_cast<uint8_t>(kDisplayActiveRequest >> 8)};
        for (int i = 0; i < 4; ++i) request[2 + i] = static_cast<uint8_t>(quest->first >> (8 * i));
        // The wanted state is the opposite of the present one. The local quest is not changed
        // here.
        request[6] = quest->second.active == 0 ? 1 : 0;
        InstanceCTevConnection().SendPacket(CTevConnection::GetPacketSize(kDisplayActiveRequest), request);
        Invalidate();
    } else if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        windows->MakeWindow(kDetailWnd);
        // The cast gives null for a missing window as well as for one of another type, and then
        // nothing is shown.
        if (auto* detail = dynamic_cast<UIVessaDetailQuestInfoWnd*>(windows->GetWindow(kDetailWnd)))
            detail->ShowQuest(quest->first, false);
    }
}

void UIQuestDisplay::StoreInfo() {
    // m_shownRecord points into the layout record, so that record must stay alive as long as the
    // pointer is kept. Before a layout message has set it, nothing is stored.
    if (m_shownRecord) *m_shownRecord = m_show;
}

intptr_t UIQuestDisplay::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                 intptr_t y) {
    switch (message) {
        case windowmsg::LAYOUT_RECORD:
            if (auto* record = reinterpret_cast<LayoutRecord*>(wparam))
                if ((m_shownRecord = record->Field("QUESTDISPLAY"))) SetShow(*m_shownRecord);
            return 0;
        case kOpenMenuMsg: OpenMenu(); return 0;
        case kMenuChosenMsg: RunMenuEntry(static_cast<int32_t>(wparam)); return 0;
        default: return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

void RegisterQuestDisplay() {
    UIWindowMgr::RegisterWindow(UIQuestDisplay::kWindowId, [] { return std::make_unique<UIQuestDisplay>(); });
}
