/*
 * Turns item tags in chat text into labels and looks after the link buttons that sit on the rows
 * of a chat history box. MakeRowLinkButtons makes the buttons of one row and files them as a group
 * in the item list or the navi list; the box holds the same buttons as children. From then on each
 * button is tied to its text by its row index alone. When rows drop off the top the shift methods
 * lower those indexes and discard groups, and PlaceLinkButtons turns them into positions. The
 * lists hold plain pointers, so a button must leave the box and its list together.
 */
#include <string>
#include <vector>

#include "clientdata/itemrecord.h"
#include "ui/controls/chatlinkbuttons.h"
#include "ui/controls/uichathisbox.h"
#include "ui/controls/uitextbutton.h"

namespace {
constexpr const char* kChatItemLinkOpen = "<ITEML>";
constexpr const char* kChatItemLinkClose = "</ITEML>";

// Moves the groups up by count rows. One button above row 0 is enough to remove its whole group:
// with count 3, buttons on rows 2 and 3 go to -1 and 0, and both are removed.
template <typename Button>
void ShiftGroups(UIChatHisBox& box, std::list<std::vector<Button*>>& groups, int32_t count) {
    for (auto group = groups.begin(); group != groups.end();) {
        bool gone = false;
        for (Button* button : *group) {
            button->m_rowIndex -= count;
            if (button->m_rowIndex < 0) gone = true;
        }
        if (!gone) {
            ++group;
            continue;
        }
        // The buttons leave the box while the group still names them; erase then gives the next
        // group, so the loop must not advance by itself here.
        for (Button* button : *group) box.RemoveChild(button, true);
        group = groups.erase(group);
    }
}

// Serves one row per call, so the caller has to go through the visible rows. Buttons outside top
// to last - 1 are parked off the box at (-100, -100); visible buttons of other rows keep their
// place until their own row comes. With top 5 and row height 14, a button on row 7 gets y = 2 * 14
// + 2 = 30.
template <typename Button>
void PlaceGroups(std::list<std::vector<Button*>>& groups, int32_t row, int32_t top, int32_t last, int32_t rowHeight) {
    for (auto& group : groups)
        for (Button* button : group) {
            if (button->m_rowIndex < top || button->m_rowIndex >= last)
                button->Move(-100, -100);
            else if (button->m_rowIndex == row)
                button->Move(button->m_xInRow + 1, (row - top) * rowHeight + 2);
        }
}
}  // namespace

// Replaces each closed item tag by the label of its item. In "a<ITEML>X</ITEML>b" the opening tag
// is found at 1 and the closing one at 9, so the body is the 9 - 1 - 7 = 1 character "X" and the
// scan goes on at 17 with "b".
std::string UIChatHisBox::ConvertItemLinks(const std::string& text) {
    if (text.find(kChatItemLinkOpen) == std::string::npos) return text;
    const std::string open = kChatItemLinkOpen, close = kChatItemLinkClose;
    std::string out;
    size_t pos = 0;
    while (true) {
        const size_t start = text.find(open, pos);
        if (start == std::string::npos) break;
        const size_t end = text.find(close, start + open.size());
        // An opening tag that is never closed ends the scan; the tag and all that follows are
        // copied as they stand by the append after the loop.
        if (end == std::string::npos) break;
        out.append(text, pos, start - pos);
        const std::string body = text.substr(start + open.size(), end - start - open.size());
        ITEM_RECORD item;
        if (ItemFromLinkValues(DecodeItemLinkBody(body), item)) {
            std::string fullName;
            item.MakeFullName(fullName);
            out += MakeLinkLabel(fullName);
        } else {
            // A body that gives no item keeps its raw text, both tags included, so nothing of the
            // message is lost.
            out.append(text, start, end + close.size() - start);
        }
        pos = end + close.size();
    }
    out.append(text, pos, std::string::npos);
    return out;
}

std::string UIChatHisBox::MakeRowLinkButtons(const std::string& row, std::string& tagged, bool items) {
    ChatLinkRow links;
    links.box = this;
    links.textOffsetX = m_hOffset;
    // The index is the present row count, which is the place the next row takes. The row must
    // therefore be added after this call and before any other row.
    links.rowIndex = GetItemCount();
    const std::string shown =
        items ? MakeItemLinkButtons(links, row, tagged) : MakeNaviLinkButtons(links, row, tagged);
    // A row without buttons adds no empty group: a group leaves the list only
    // when its buttons' rows scroll out of the history, so empty ones would
    // pile up for as long as the chat runs.
    if (links.buttons.empty()) return shown;
    if (items) {
        auto& group = m_itemLinkGroups.emplace_back();
        // The cast is unchecked: it relies on the items flag having chosen both the maker of the
        // buttons and the list they go into.
        for (UITextButton* button : links.buttons) group.push_back(static_cast<UIItemTagButton*>(button));
    } else {
        auto& group = m_naviLinkGroups.emplace_back();
        for (UITextButton* button : links.buttons) group.push_back(static_cast<UINaviLinkButton*>(button));
    }
    return shown;
}

void UIChatHisBox::ShiftItemLinkButtons(int32_t count) { ShiftGroups(*this, m_itemLinkGroups, count); }
void UIChatHisBox::ShiftNaviLinkButtons(int32_t count) { ShiftGroups(*this, m_naviLinkGroups, count); }

// Both lists are walked before either is cleared, as they are the only record here of which
// children are link buttons.
void UIChatHisBox::RemoveLinkButtons() {
    for (const auto& group : m_itemLinkGroups)
        for (UIItemTagButton* button : group) RemoveChild(button, true);
    for (const auto& group : m_naviLinkGroups)
        for (UINaviLinkButton* button : group) RemoveChild(button, true);
    m_itemLinkGroups.clear();
    m_naviLinkGroups.clear();
}

// lastRow is exclusive: a button on that row is already parked out of sight.
void UIChatHisBox::PlaceLinkButtons(int32_t row, int32_t lastRow) {
    PlaceGroups(m_naviLinkGroups, row, m_topRow, lastRow, m_rowHeight);
    PlaceGroups(m_itemLinkGroups, row, m_topRow, lastRow, m_rowHeight);
}

// The captions come from the source lines again, now with the name the
// dictionary holds.
void UIChatHisBox::ResolveLinkNames(const char*) { Rewrap(); }

int32_t UIChatHisBox::GetLinkButtonCount() const {
    // Settle has to come before the counting, so that the number is taken from the lists as it
    // leaves them.
    Settle();
    size_t count = 0;
    for (const auto& group : m_itemLinkGroups) count += group.size();
    for (const auto& group : m_naviLinkGroups) count += group.size();
    return static_cast<int32_t>(count);
}
