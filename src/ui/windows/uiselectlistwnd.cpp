/*
 * Shows lists from which the player picks one row, for identifying, inserting a card, hatching an
 * egg, making items and choosing a spell, and tells the current mode what was picked. The identify
 * window holds the shared machinery, and the others replace how rows are added, drawn or answered.
 * Messages pass through SendMsg to ListMsg, which fills, scrolls or empties the list; a button
 * press goes on to OnPress and from there to Answer, which sends its message before closing the
 * window. The rows, their inventory indexes and, in some lists, an array of ids run in parallel,
 * and the selected row indexes them all.
 */
#include "ui/windows/uiselectlistwnd.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "app/mode.h"
#include "app/modemgr.h"
#include "base/bytereader.h"
#include "base/bytewriter.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/skillinfo.h"
#include "contents/replay/replaymgr.h"
#include "gamemode/gamemode.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/replaywindowstate.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windowmessages.h"
#include "ui/windows/itemnamesegments.h"
#include "ui/windows/itemwindowsupport.h"
#include "ui/windows/npcwindowsupport.h"

namespace {

// These distances are taken from the right and bottom edges, so bar and buttons follow the size
// the window is created with.
constexpr int32_t kSelectBarMargin = 15, kSelectBarBottom = 55;
constexpr int32_t kSelectOkRight = 92, kSelectCancelRight = 46, kSelectButtonBottom = 24;
constexpr int32_t kSelectRowLeft = 4, kSelectRowRightMargin = 14, kSelectTitleBar = 16;
// The bottom bar behind OK and Cancel is two rows of the plain pieces.
constexpr int32_t kSelectButtonBarRows = 2;
// The Dy values are added to a row's y, which starts at 0 for the first visible row. They
// therefore already include the space above the list.
constexpr int32_t kSelectIconX = 8, kSelectNameX = 40, kSelectIconDy = 34, kSelectSpellNameDy = 38;
constexpr int32_t kSelectMarkX = 5, kSelectMarkDy = 31, kSelectMarkMargin = 24, kSelectMarkH = 30;
// Game-mode answers: identify, card, egg, arrow making, other making, spell
// of the plain kind, spell of another kind.
constexpr int32_t kSelectIdentifyMsg = 121, kSelectCardMsg = 124, kSelectEggMsg = 146, kSelectArrowMsg = 153,
                  kSelectMakeMsg = 207, kSelectSpellMsg = 163, kSelectSpellKindMsg = 256;
constexpr int32_t kSelectIdentifyTitle = 521, kSelectCardTitle = 522, kSelectEggTitle = 599, kSelectSpellTitle = 697;

CClientData* SelectData() { return InstanceCClientData(); }

}  // namespace

UIItemIdentifyWnd::UIItemIdentifyWnd() : UIFrameWnd(false) {}
UIItemIdentifyWnd::~UIItemIdentifyWnd() = default;

void UIItemIdentifyWnd::OnCreate(int32_t w, int32_t h) {
    m_title = MsgStr(kSelectIdentifyTitle);
    m_firstRow = 0, m_selectedRow = -1, m_columns = 1, m_visibleRows = kVisibleRows, m_scrolling = false;
    // The child list owns the bar; m_bar is only a borrowed pointer and has to be taken before the
    // move empties the smart pointer.
    auto bar = std::make_unique<UIScrollBar>();
    bar->CreateAt(w - kSelectBarMargin, kListTop, UIScrollBar::ORIENT_VERTICAL, h - kSelectBarBottom);
    m_bar = bar.get();
    AddChild(std::move(bar));
    // Must follow the creation of the bar, or its range would not be set until the first row
    // arrives.
    UpdateScrollBar();
    // The two ids come back as the command value that OnPress compares.
    auto ok = npcwindows::MakeButton("btn_ok", kOkId);
    ok->Move(w - kSelectOkRight, h - kSelectButtonBottom);
    AddChild(std::move(ok));
    auto cancel = npcwindows::MakeButton("btn_cancel", kCancelId);
    cancel->Move(w - kSelectCancelRight, h - kSelectButtonBottom);
    AddChild(std::move(cancel));
    m_defaultControlId = kOkId;
}

void UIItemIdentifyWnd::DrawRow(int32_t row, int32_t y) {
    const ITEM_RECORD& item = m_rows[static_cast<size_t>(row)];
    // An unidentified item is drawn with the flag false, so the icon call can tell both states
    // apart.
    DrawItemIcon(kSelectIconX, y + kSelectIconDy, item, item.isIdentified != 0);
    DrawItemNameSegments(*this, kSelectNameX, y + kSelectIconDy, item, 0, true);
}

void UIItemIdentifyWnd::OnDraw() {
    const int32_t top = DrawTitleBar(ShowsTitleIcon(), m_title.c_str(), m_w);
    DrawBody(top, m_w, nullptr);
    DrawButtonBar(0, m_w, kSelectButtonBarRows);
    // Stops at the first row past the end, so a short list leaves the rest of the body blank.
    for (int32_t i = 0; i < m_visibleRows; ++i) {
        const int32_t row = m_firstRow + i;
        if (row < 0 || row >= GetRowCount()) break;
        const int32_t y = i * kRowHeight;
        // The mark is filled before the row is drawn, so icon and name lie on top of it.
        if (row == m_selectedRow)
            FillRectColor(SkinChipFill(6, 2), kSelectMarkX, y + kSelectMarkDy, kSelectMarkX + m_w - kSelectMarkMargin,
                          y + kSelectMarkDy + kSelectMarkH);
        DrawRow(row, y);
    }
}

void UIItemIdentifyWnd::OnLBtnDown(int32_t x, int32_t y) {
    // Presses on the title bar belong to the frame and leave the selection alone.
    if (y <= kSelectTitleBar) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    // In playback the selection comes from the recorded press in OnPress, not from the mouse.
    if (ReplayPlaybackFlag) return;
    if (x < kSelectRowLeft || x > m_w - kSelectRowRightMargin || y < kListTop || y >= m_visibleRows * kRowHeight + kListTop)
        return;
    // With first row 3, a press one row height below the list's top gives row 4. If the list has
    // just four rows, that is blank space and the selection is cleared to -1.
    const int32_t row = m_firstRow + (y - kListTop) / kRowHeight;
    const int32_t selected = row < GetRowCount() ? row : -1;
    if (selected == m_selectedRow) return;
    m_selectedRow = selected;
    Invalidate();
}

void UIItemIdentifyWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    // The first call selects the row under the pointer, so the OK that follows answers for that
    // row.
    OnLBtnDown(x, y);
    SendMsg(this, kCommandMsg, kOkId);
}

void UIItemIdentifyWnd::OnWheel(int32_t delta) {
    if (!m_scrolling) return;
    // Moves three rows at most, and fewer in a low list so that one row stays in view: two visible
    // rows scroll by one. A positive delta goes up.
    const int32_t rows = std::min(m_visibleRows - 1, 3);
    SendMsg(this, MSG_SCROLL, delta > 0 ? -rows : rows);
}

void UIItemIdentifyWnd::StoreInfo() {
    // The record arrives with the layout message. Without one there is nowhere to store the place.
    if (!m_layout) return;
    m_layout->W() = m_w, m_layout->H() = m_h, m_layout->X() = m_x, m_layout->Y() = m_y;
}

bool UIItemIdentifyWnd::GetItem(int32_t row, ITEM_RECORD& item) const {
    // The output is reset on failure too, so a caller's earlier item does not linger in it.
    if (row < 0 || row >= GetRowCount()) {
        item = ITEM_RECORD();
        return false;
    }
    item = m_rows[static_cast<size_t>(row)];
    return true;
}

bool UIItemIdentifyWnd::RowFound(int32_t row, ITEM_RECORD& item) const {
    if (!GetItem(row, item)) return false;
    const CClientData* data = SelectData();
    // The list keeps copies, so an item may have left the inventory since its row was added.
    // Asking again here keeps a stale index from being sent.
    return data && data->HasInventoryIndex(m_indexes[static_cast<size_t>(row)]);
}

void UIItemIdentifyWnd::UpdateScrollBar() {
    const int32_t count = GetRowCount();
    // Rounds up to whole rows: 7 entries in 2 columns take 4. m_columns must not be 0.
    const int32_t total = count / m_columns + (count % m_columns ? 1 : 0);
    const int32_t hidden = std::max(total - m_visibleRows, 0);
    m_scrolling = hidden > 0;
    if (m_scrolling) {
        // With 8 rows and 5 visible, 3 are hidden and the first row may be 0 to 3. This clamp is
        // what lets Scroll add without checking.
        m_firstRow = std::clamp(m_firstRow, 0, total - m_visibleRows);
        if (m_bar) {
            m_bar->SetRange(hidden, m_visibleRows, total);
            m_bar->SetPos(m_firstRow);
        }
    } else {
        // When everything fits, the list goes back to its top, or rows could stay hidden with no
        // way to scroll to them.
        m_firstRow = 0;
        if (m_bar) m_bar->SetRange(0, m_visibleRows, total);
    }
    if (m_bar) m_bar->Invalidate();
}

int32_t UIItemIdentifyWnd::Scroll(int32_t rows) {
    // Returns the distance really moved: at row 2 with a limit of 3, a scroll by 3 is cut back to
    // row 3 and gives 1.
    const int32_t before = m_firstRow;
    m_firstRow += rows;
    UpdateScrollBar();
    Invalidate();
    return m_firstRow - before;
}

void UIItemIdentifyWnd::ModeMsg(int32_t message, intptr_t a, intptr_t b) {
    // Without a mode manager or a current mode the answer is dropped.
    CModeMgr* modes = InstanceCModeMgr();
    if (CMode* mode = modes ? modes->GetCurrentMode() : nullptr) mode->SendMsg(message, a, b);
}

void UIItemIdentifyWnd::DeleteSelf() {
    // Deletes by the window's own id, so the lists built on this one close themselves with the
    // same method. Callers touch no member afterwards, because the object may be gone.
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(static_cast<int32_t>(GetId()));
}

// The inventory lists take the item at the index (an empty one when gone).
void UIItemIdentifyWnd::AddRow(intptr_t, intptr_t lparam) {
    const auto index = static_cast<int32_t>(lparam);
    const CClientData* data = SelectData();
    // An item that is gone still gets an empty row, which keeps m_rows and m_indexes the same
    // length.
    m_rows.push_back(data && data->HasInventoryIndex(index) ? data->GetInventoryItemByIndex(index) : ITEM_RECORD());
    m_indexes.push_back(index);
    SendMsg(this, MSG_REFRESH);
}

void UIItemIdentifyWnd::Answer(bool ok) {
    // Cancel is reported as index -1. OK without a selection leaves the window open, while OK on
    // an item that has since gone closes it without a message.
    if (!ok) {
        ModeMsg(kSelectIdentifyMsg, -1);
        return DeleteSelf();
    }
    if (m_selectedRow < 0) return;
    ITEM_RECORD item;
    if (RowFound(m_selectedRow, item)) ModeMsg(kSelectIdentifyMsg, m_indexes[static_cast<size_t>(m_selectedRow)]);
    DeleteSelf();
}

// The selected row goes into a recorded press, and a played-back press
// brings it back.
void UIItemIdentifyWnd::OnPress(int32_t controlId, intptr_t lparam, intptr_t x, intptr_t y) {
    // Tells which value of a press carries the row: with 2 the selected row takes the place of x,
    // with 3 that of y, and with a lower number neither is replaced.
    const int32_t slot = RecordedRowSlot();
    RecordCommand(controlId, static_cast<int32_t>(lparam), slot == 2 ? m_selectedRow : static_cast<int32_t>(x),
                  slot == 3 ? m_selectedRow : static_cast<int32_t>(y));
    // The recorded row has to be set before Answer runs below, as Answer reads m_selectedRow.
    if (ReplayPlaybackFlag && slot >= 2) {
        m_selectedRow = static_cast<int32_t>(slot == 2 ? x : y);
        Invalidate();
    }
    // Other ids are recorded but get no answer. This stays the last step because Answer may delete
    // the window.
    if (controlId == kOkId || controlId == kCancelId) Answer(controlId == kOkId);
}

bool UIItemIdentifyWnd::ListMsg(int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x, intptr_t y,
                                intptr_t& result) {
    // Whether a message was handled is the return value and its answer is a separate output, since
    // 0 is also a proper answer, as from a scroll that could not move.
    result = 0;
    switch (message) {
        case kCommandMsg: OnPress(static_cast<int32_t>(wparam), lparam, x, y); return true;
        case MSG_SCROLL: result = Scroll(static_cast<int32_t>(wparam)); return true;
        // A page is one row less than the visible ones, so a row of the old page stays in view:
        // with 5 visible it moves 4.
        case MSG_PAGE_UP: result = Scroll(-(m_visibleRows - 1)); return true;
        case MSG_PAGE_DOWN: result = Scroll(m_visibleRows - 1); return true;
        case MSG_ADD: AddRow(wparam, lparam); return true;
        case MSG_REFRESH:
            UpdateScrollBar();
            Invalidate();
            return true;
        // Neither the bar nor the picture is updated here; that waits for the next added row or
        // refresh.
        case MSG_CLEAR:
            // The rows only: the selection and the first visible row are the
            // scroll update's, so a list sent again keeps its row selected.
            m_rows.clear();
            m_indexes.clear();
            return true;
        default: return false;
    }
}

std::vector<uint8_t> UIItemIdentifyWnd::GetReplayState() {
    const StateTags tags = GetStateTags();
    ByteWriter packet;
    // The length counts the four bytes of id and length as well: three rows give 4 + 6 = 10. Each
    // index is cut to 16 bits, the width RefillRows expects from the list packet.
    packet.U16(StatePacketId()).U16(static_cast<uint16_t>(4 + 2 * m_indexes.size()));
    for (int32_t index : m_indexes) packet.I16(static_cast<int16_t>(index));
    // The row block stands between an empty begin and an empty end block, whose tags the restoring
    // walk is given as its limits.
    std::vector<uint8_t> state;
    MakeTlvBlock(state, tags.begin, {});
    MakeTlvBlock(state, tags.rows, packet.Take());
    MakeTlvBlock(state, tags.end, {});
    return state;
}

// A row block is the list packet the rows came with; the game mode fills
// the list from it again as the packet did. Its stated length must lie
// within the block.
void UIItemIdentifyWnd::RestoreBlock(uint16_t tag, const uint8_t* payload, size_t size) {
    if (tag != GetStateTags().rows || !RestoresRows()) return;
    ByteReader reader(payload, size);
    // The reads must keep this order, as the id comes before the length in the packet.
    const uint16_t id = reader.U16();
    const uint16_t length = reader.U16();
    // A length below 4 could not even cover its own header. Bytes of the block beyond the length
    // are cut off: 10 in a block of 12 passes on 10.
    if (reader.Failed() || id != StatePacketId() || length < 4 || length > size) return;
    if (CGameMode* game = itemwindows::CurrentGameMode()) RefillRows(*game, std::span<const uint8_t>(payload, length));
}

void UIItemIdentifyWnd::RefillRows(CGameMode& game, std::span<const uint8_t> packet) {
    game.FillIdentifyCandidates(packet);
}

intptr_t UIItemIdentifyWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                    intptr_t y) {
    intptr_t result = 0;
    // The list messages come first, and one that is handled does not reach the frame.
    if (ListMsg(message, wparam, lparam, x, y, result)) return result;
    if (message == kRestoreStateMsg) {
        const StateTags tags = GetStateTags();
        // RestoreBlock is called for the blocks the walk finds, so a list with other blocks needs
        // to replace only that method.
        WalkTlvBlocks(RestoreStateBytes(wparam, lparam), tags.begin, tags.end,
                      [this](uint16_t tag, const uint8_t* payload, size_t size) { RestoreBlock(tag, payload, size); });
        return 0;
    }
    if (message == windowmsg::LAYOUT_RECORD) {
        // The pointer is kept, not a copy, because StoreInfo writes size and place back through
        // it. The record must therefore outlive the window.
        m_layout = reinterpret_cast<LayoutRecord*>(wparam);
        npcwindows::PlaceAtLayout(*this, m_layout);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// --- Card insertion -----------------------------------------------------------------

void UIItemCompositionWnd::RefillRows(CGameMode& game, std::span<const uint8_t> packet) {
    // Card lists are filled by a call of their own; the check and unpacking of the saved packet
    // are shared.
    game.FillCardCandidates(packet);
}

void UIItemCompositionWnd::OnCreate(int32_t w, int32_t h) {
    // The shared creation sets the identify title, so the card title has to be set after it. The
    // card index is reset here too, which is why its message must come after creation.
    UIItemIdentifyWnd::OnCreate(w, h);
    m_title = MsgStr(kSelectCardTitle);
    m_cardIndex = 0;
}

void UIItemCompositionWnd::Answer(bool ok) {
    if (!ok) {
        ModeMsg(kSelectCardMsg, -1, -1);
        return DeleteSelf();
    }
    if (m_selectedRow < 0) return;
    ITEM_RECORD item;
    // Unlike the identify list, a chosen item that is gone is reported as a cancel, with -1 for
    // both values.
    if (RowFound(m_selectedRow, item))
        ModeMsg(kSelectCardMsg, m_indexes[static_cast<size_t>(m_selectedRow)], m_cardIndex);
    else
        ModeMsg(kSelectCardMsg, -1, -1);
    DeleteSelf();
}

intptr_t UIItemCompositionWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                       intptr_t x, intptr_t y) {
    if (message == MSG_CARD_INDEX) {
        m_cardIndex = static_cast<int32_t>(wparam);
        const CClientData* data = SelectData();
        // Index 0 stands for no card. The index is kept even if its item is not found; only the
        // title then stays as it was. Otherwise the title gets the card's full name in brackets.
        if (m_cardIndex != 0 && data && data->HasInventoryIndex(m_cardIndex)) {
            std::string card;
            data->GetInventoryItemByIndex(m_cardIndex).MakeFullName(card);
            m_title = FormatMsg("%s (%s)", MsgStr(kSelectCardTitle), card.c_str());
        }
        return 0;
    }
    return UIItemIdentifyWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// --- Pet eggs -----------------------------------------------------------------------

void UIPetEggListWnd::OnDraw() {
    // Set on each painting, because this list uses the shared creation, which leaves the identify
    // title.
    m_title = MsgStr(kSelectEggTitle);
    UIItemIdentifyWnd::OnDraw();
}

// OK hatches the egg and leaves the list until the server answers.
void UIPetEggListWnd::Answer(bool ok) {
    // Cancel closes without telling the mode, and a selection of -1 needs no test of its own, as
    // RowFound refuses it.
    if (!ok) return DeleteSelf();
    ITEM_RECORD item;
    if (RowFound(m_selectedRow, item)) ModeMsg(kSelectEggMsg, m_indexes[static_cast<size_t>(m_selectedRow)]);
}

intptr_t UIPetEggListWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                  intptr_t y) {
    intptr_t result = 0;
    // Only list messages are handled. The rest, the restore and layout messages among them, are
    // answered with 0 and do not reach the shared SendMsg.
    if (ListMsg(message, wparam, lparam, x, y, result)) return result;
    return 0;
}

// --- Item making --------------------------------------------------------------------

void UIMakingArrowListWnd::OnDraw() {
    // Replaces the identify title before the shared painting reads it.
    m_title = "LIST";
    UIItemIdentifyWnd::OnDraw();
}

void UIMakingArrowListWnd::AddItemId(uint32_t itemId) {
    // Builds a record from the id alone, marked as identified so that it is drawn that way. The 0
    // is a filler that keeps m_indexes in step with the rows; the id to send is kept in m_itemIds.
    ITEM_RECORD item;
    item.SetItemId(static_cast<int32_t>(itemId));
    item.isIdentified = 1;
    m_rows.push_back(item);
    m_indexes.push_back(0);
    m_itemIds.push_back(itemId);
    SendMsg(this, MSG_REFRESH);
}

// The handler hands a pointer to the packet's four bytes of the id.
void UIMakingArrowListWnd::AddRow(intptr_t wparam, intptr_t) {
    // wparam is an address here, so 0 means there is nothing to read and no row is added.
    if (!wparam) return;
    ByteReader reader(reinterpret_cast<const uint8_t*>(wparam), sizeof(uint32_t));
    AddItemId(reader.U32());
}

void UIMakingArrowListWnd::Answer(bool ok) {
    if (!ok) {
        // Arrow making has a message of its own; for other kinds the kind goes along as the second
        // value. Cancel sends -1 in place of the item id.
        if (m_kind == kArrowKind)
            ModeMsg(kSelectArrowMsg, -1);
        else
            ModeMsg(kSelectMakeMsg, -1, m_kind);
        return DeleteSelf();
    }
    ITEM_RECORD item;
    // OK without a usable row sends nothing and leaves the window open.
    if (!RowFound(m_selectedRow, item)) return;
    const auto itemId = static_cast<intptr_t>(m_itemIds[static_cast<size_t>(m_selectedRow)]);
    if (m_kind == kArrowKind)
        ModeMsg(kSelectArrowMsg, itemId, 0);
    else
        ModeMsg(kSelectMakeMsg, itemId, m_kind);
    DeleteSelf();
}

std::vector<uint8_t> UIMakingArrowListWnd::GetReplayState() {
    const StateTags tags = GetStateTags();
    std::vector<uint8_t> state;
    MakeTlvBlock(state, tags.begin, {});
    // Each id gets its own four-byte block instead of one packet for the whole list, so
    // RestoreBlock can add them one by one.
    for (uint32_t itemId : m_itemIds) MakeTlvI32Block(state, tags.rows, static_cast<int32_t>(itemId));
    // RestoreBlock looks for this same tag and width, so the two places must change together.
    MakeTlvBlock(state, 22102, ByteWriter().I16(m_kind).Take());
    MakeTlvBlock(state, tags.end, {});
    return state;
}

// An id block shorter than its four bytes, or a kind shorter than two, is
// passed over; longer ones are cut.
void UIMakingArrowListWnd::RestoreBlock(uint16_t tag, const uint8_t* payload, size_t size) {
    if (tag == GetStateTags().rows && size >= sizeof(uint32_t)) {
        // Goes the same way as a row from the handler, so the arrays and the scroll bar stay in
        // step.
        AddItemId(ByteReader(payload, size).U32());
    } else if (tag == 22102 && size >= sizeof(int16_t)) {
        m_kind = ByteReader(payload, size).I16();
    }
}

intptr_t UIMakingArrowListWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                       intptr_t x, intptr_t y) {
    if (message == MSG_KIND) {
        // Kept for Answer, which chooses its message by it.
        m_kind = static_cast<int16_t>(wparam);
        return 0;
    }
    // ListMsg empties just the rows and indexes. Without this line the old ids would stay in
    // front, and a newly selected row 0 would send the first id of the previous list. The message
    // then goes on to ListMsg.
    if (message == MSG_CLEAR) m_itemIds.clear();
    intptr_t result = 0;
    if (ListMsg(message, wparam, lparam, x, y, result)) return result;
    // Restoring uses the shared walk, which comes back to this list's own RestoreBlock. Messages
    // left over after this are answered with 0.
    if (message == kRestoreStateMsg) return UIItemIdentifyWnd::SendMsg(sender, message, wparam, lparam, x, y);
    return 0;
}

// --- Spells -------------------------------------------------------------------------

void UISpellListWnd::OnCreate(int32_t w, int32_t h) {
    UIItemIdentifyWnd::OnCreate(w, h);
    // Comes after the shared creation, which would otherwise overwrite it with the identify title.
    m_title = MsgStr(kSelectSpellTitle);
}

void UISpellListWnd::AddRow(intptr_t wparam, intptr_t) {
    // wparam is the skill id itself, not an address. The empty record and the 0 are fillers so
    // that the shared row arrays grow along with m_skillIds.
    m_skillIds.push_back(static_cast<int32_t>(wparam));
    m_rows.emplace_back();
    m_indexes.push_back(0);
    SendMsg(this, MSG_REFRESH);
}

void UISpellListWnd::DrawRow(int32_t row, int32_t y) {
    const CClientData* data = SelectData();
    CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr;
    // The icon's file name and the shown name both come from the Lua side, so without it the row
    // stays blank, though its selection mark is still drawn.
    if (!lua) return;
    const int32_t skill = m_skillIds[static_cast<size_t>(row)];
    const std::string icon = FormatMsg("item\\%s.bmp", GetSkillIdName(*lua, skill).c_str());
    // A missing icon does not hold back the name below.
    if (CBitmapRes* bitmap = controls::LoadUIBitmap(controls::UIPath(icon.c_str())))
        DrawBitmap(kSelectIconX, y + kSelectIconDy, bitmap, false);
    const std::string name = GetSkillName(*lua, skill);
    TextOut(kSelectNameX, y + kSelectSpellNameDy, name.c_str(), static_cast<int32_t>(name.size()), 0, 12, 0);
}

// The list closes with either answer; OK without a choice sends nothing.
void UISpellListWnd::Answer(bool ok) {
    // Tests the row against both arrays, since the id is read from m_skillIds and not from the
    // rows.
    const bool chosen = m_selectedRow >= 0 && m_selectedRow < GetRowCount() &&
                        static_cast<size_t>(m_selectedRow) < m_skillIds.size();
    // Cancel is sent as skill 0.
    const int32_t skill = ok && chosen ? m_skillIds[static_cast<size_t>(m_selectedRow)] : 0;
    if (ok && !chosen) {
        DeleteSelf();
        return;
    }
    // Kind 0 uses the message without a kind; other kinds are sent along with the skill.
    if (m_kind == 0)
        ModeMsg(kSelectSpellMsg, skill);
    else
        ModeMsg(kSelectSpellKindMsg, skill, m_kind);
    DeleteSelf();
}

intptr_t UISpellListWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                 intptr_t y) {
    if (message == MSG_KIND) {
        // Only the low 16 bits are kept, so a value of 65536 would count as kind 0.
        m_kind = static_cast<uint16_t>(wparam);
        return 0;
    }
    // No emptying message: a list asked again while open gets its rows appended.
    intptr_t result = 0;
    // Just these messages are passed on. Others, such as restore and layout, end with the answer
    // 0.
    if (message == kCommandMsg || message == MSG_SCROLL || message == MSG_PAGE_UP ||
        message == MSG_PAGE_DOWN || message == MSG_ADD || message == MSG_REFRESH)
        ListMsg(message, wparam, lparam, x, y, result);
    return result;
}

void RegisterSelectListWindows() {
    // Each list has its own window id, and DeleteSelf closes by that id. The factories build a
    // window when it is asked for.
    UIWindowMgr::RegisterWindow(UIItemIdentifyWnd::kWindowId, [] { return std::make_unique<UIItemIdentifyWnd>(); });
    UIWindowMgr::RegisterWindow(UIItemCompositionWnd::kWindowId, [] { return std::make_unique<UIItemCompositionWnd>(); });
    UIWindowMgr::RegisterWindow(UIPetEggListWnd::kWindowId, [] { return std::make_unique<UIPetEggListWnd>(); });
    UIWindowMgr::RegisterWindow(UIMakingArrowListWnd::kWindowId, [] { return std::make_unique<UIMakingArrowListWnd>(); });
    UIWindowMgr::RegisterWindow(UISpellListWnd::kWindowId, [] { return std::make_unique<UISpellListWnd>(); });
}
