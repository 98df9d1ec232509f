/*
 * Shows mergeable inventory entries as a scrolling grid with check boxes and sends the ticked ones
 * to the server. MSG_LIST fills m_boxes and m_indexes side by side, and drawing, clicking and
 * sending rely on equal positions in both. SnapSize turns a wanted size into columns and rows,
 * UpdateScrollBar derives the scroll range from them and m_count, and OnDraw and HitTestCell map
 * the cells on show to entries from m_firstRow on. MSG_MERGED later writes a merge result into the
 * inventory. The controls are handed over with AddChild, and the members keep plain pointers to
 * them.
 */
#include "ui/windows/mergeitemwnd.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/bytewriter.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "network/connection.h"
#include "platform/keystate.h"
#include "platform/winmsg.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uitoggle.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"

namespace {

using MergeWnd = CMergeItemWnd;

constexpr int32_t kMergeMsgTitle = 2169, kMergeMsgTooFew = 2170, kMergeMsgItemTip = 183;
constexpr uint32_t kMergeRefusalColour = 255;
constexpr int32_t kMergeGridX = 10, kMergeGridY = 20;
// The smallest and largest inner size, before the frame's 10 x 30.
constexpr int32_t kMergeMinW = 185, kMergeMaxW = 360, kMergeMinH = 125, kMergeMaxH = 230;
constexpr int32_t kMergeGripSize = 16;
constexpr uint32_t kMergeGripColour = 0xFFFF00FFu;
// A click counts for a cell only this close to its centre.
constexpr float kMergeHitRadius = 10.0f;
// The width the close button is placed for when the controls are made.
constexpr int32_t kMergeCloseButtonWidth = 240;

void SendMergePacket(std::vector<uint8_t> packet) {
    InstanceCTevConnection().SendPacket(static_cast<int>(packet.size()), packet.data());
}

}  // namespace

CMergeItemWnd::CMergeItemWnd() : UIFrameWnd(false) {}

CMergeItemWnd::~CMergeItemWnd() = default;

void CMergeItemWnd::CreateControls() {
    m_ok = AddBitmapButton(*this, ID_OK, controls::UIPath("btn_ok.bmp"), controls::UIPath("btn_ok_a.bmp"),
                           controls::UIPath("btn_ok_b.bmp"), nullptr);
    m_cancel = AddBitmapButton(*this, ID_CANCEL, controls::UIPath("btn_cancel.bmp"),
                               controls::UIPath("btn_cancel_a.bmp"), controls::UIPath("btn_cancel_b.bmp"), nullptr);
    m_close = MakeCloseButton("", kMergeCloseButtonWidth);
    auto grip = std::make_unique<UIResizer>();
    grip->Create(kMergeGripSize, kMergeGripSize);
    grip->SetBitmap(controls::UIPath("btn_resize.bmp").c_str());
    grip->SetColors(kMergeGripColour, kMergeGripColour);
    grip->SetDirection(UIResizer::DIR_RIGHT_BOTTOM);
    // The plain pointer is taken before the move, because `grip` is empty afterwards; the scroll
    // bar below follows the same order.
    m_grip = grip.get();
    AddChild(std::move(grip));
    auto bar = std::make_unique<UIScrollBar>();
    bar->CreateAtWithSize(1, 1, 1, UIScrollBar::ORIENT_VERTICAL, UIScrollBar::kDefaultArrowSize,
                          UIScrollBar::kDefaultThickness);
    m_scrollBar = bar.get();
    AddChild(std::move(bar));
}

// The size passed in is ignored. SnapSize(1, 1) falls to the lower limits, 185 + 10 by 125 + 30,
// so the window opens at 195 x 155 with 5 columns and 3 rows. The controls come first so that the
// Resize inside can place them.
void CMergeItemWnd::OnCreate(int32_t, int32_t) {
    CreateControls();
    SnapSize(1, 1);
}

void CMergeItemWnd::Resize(int32_t w, int32_t h) {
    UIWindow::Resize(w, h);
    if (m_ok) m_ok->Move(w - 110, h - 25);
    if (m_cancel) m_cancel->Move(w - 60, h - 25);
    if (m_close) m_close->Move(w - 14, 3);
    if (m_grip) m_grip->Move(w - 15, h - 15);
    if (m_scrollBar) {
        m_scrollBar->Move(w - 15, 17);
        // Keeps the bar at least 1 high: a window height of 155 gives 117, one below 39 gives 1.
        m_scrollBar->Resize(m_scrollBar->GetWidth(), std::max(1, h - 38));
    }
    UpdateScrollBar();
}

void CMergeItemWnd::SnapSize(int32_t width, int32_t height) {
    if (height <= 0) return;
    // Rounds down to whole cells. A width of 320 gives 300 / 35 = 8 cells, so 290 inside and 300
    // with the frame; a height of 200 gives 4 cells, so 160 inside and 190 with the frame. The
    // upper limits come to 10 columns and 6 rows.
    const int32_t w = std::clamp((width - 20) / kCell * kCell + 10, kMergeMinW, kMergeMaxW);
    const int32_t h = std::clamp((height - 50) / kCell * kCell + 20, kMergeMinH, kMergeMaxH);
    // Dragging within the same cell step changes nothing, so the layout is left alone.
    if (w + 10 != m_w || h + 30 != m_h) {
        Resize(w + 10, h + 30);
        // These counts read m_w and m_h, so they follow Resize. Resize has already updated the
        // scroll bar with the old row count, hence the second call below.
        m_columns = (m_w - 20) / kCell;
        m_visibleRows = (m_h - 50) / kCell;
        m_visibleCells = m_columns * m_visibleRows;
        UpdateScrollBar();
    }
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->UpdateSnapRect(this);
}

void CMergeItemWnd::UpdateScrollBar() {
    if (!m_scrollBar) return;
    // Worked out from the width instead of read from m_columns, which is still the old value when
    // Resize calls this. The minimum of 1 keeps the division below from dividing by zero.
    const int32_t columns = std::max(1, (m_w - 20) / kCell);
    // A count that fills whole lines gets one more, empty line to scroll to.
    const int32_t whole = m_count / columns;
    // With 5 columns and 3 visible rows, 12 entries give 2 + 1 = 3 lines and no scrolling, while
    // 20 entries give 4 + 1 = 5 lines and a scroll maximum of 2. Fewer entries than columns count
    // as 0 lines.
    const int32_t lines = whole > 0 ? whole + 1 : whole;
    m_scrollMax = std::max(lines - m_visibleRows, 0);
    // Callers may move m_firstRow past either end; this brings it back into range.
    m_firstRow = m_scrollMax > 0 ? std::clamp(m_firstRow, 0, m_scrollMax) : 0;
    m_scrollBar->SetRange(m_scrollMax, m_visibleRows, lines);
    m_scrollBar->SetPos(m_firstRow);
    m_scrollBar->Invalidate();
}

int32_t CMergeItemWnd::GetItemId(int32_t index) {
    const CClientData* data = InstanceCClientData();
    if (!data) return 0;
    const ITEM_RECORD item = data->GetInventoryItemByIndex(index);
    return item.index != 0 ? item.GetItemId() : 0;
}

void CMergeItemWnd::OnDraw() {
    DrawTitleBar(false, MsgStr(kMergeMsgTitle), 0);
    int32_t red = 0, green = 0, blue = 0;
    if (CSkinMgr* skin = InstanceCSkinMgr()) skin->GetChipColor(2, 2, red, green, blue);
    // The colour is packed with red in the lowest byte: red 0x12, green 0x34 and blue 0x56 give
    // 0xFF563412.
    FillBox(0, 17, m_w, m_h,
            0xFF000000u | static_cast<uint32_t>(blue) << 16 | static_cast<uint32_t>(green) << 8 |
                static_cast<uint32_t>(red));
    for (int32_t i = 0; i < m_visibleCells; ++i)
        DrawItemWinMid(i % m_columns * kCell + kMergeGridX, i / m_columns * kCell + kMergeGridY);
    // Scrolling moves entries off the grid, so every box is hidden first and only those drawn
    // below are shown again.
    for (UICheckBox* box : m_boxes) box->SetHidden(true);
    const CClientData* data = InstanceCClientData();
    for (int32_t i = 0; i < m_visibleCells; ++i) {
        // With m_firstRow 2 and 5 columns, cell 3 shows entry 13.
        const int32_t entry = m_firstRow * m_columns + i;
        if (entry >= m_count || entry >= static_cast<int32_t>(m_boxes.size())) break;
        const ITEM_RECORD item = data ? data->GetInventoryItemByIndex(m_indexes[static_cast<size_t>(entry)]) : ITEM_RECORD();
        // An entry that has left the inventory keeps its cell, empty and without a box, so the
        // entries after it do not shift.
        if (item.index == 0) continue;
        // The y here leaves out the grid's top margin, which the offsets below include. Cell 7 of
        // 5 columns gives x 80 and y 35, so its box goes to (80, 75) and its icon to (85, 57).
        const int32_t x = i % m_columns * kCell + kMergeGridX, y = i / m_columns * kCell;
        UICheckBox* box = m_boxes[static_cast<size_t>(entry)];
        box->SetHidden(false);
        box->Move(x, y + 40);
        DrawItemIconWithCount(x + 5, y + 22, item, item.isIdentified != 0, false);
    }
    DrawButtonBar(2, m_w, 1);
}

int32_t CMergeItemWnd::HitTestCell(int32_t x, int32_t y) const {
    if (m_columns <= 0 || x < kMergeGridX || y < kMergeGridY) return -1;
    const int32_t column = (x - kMergeGridX) / kCell, row = (y - kMergeGridY) / kCell;
    // Only the cells on show: a point right of the grid is not a cell of the next line.
    if (column >= m_columns || row >= m_visibleRows) return -1;
    const int32_t cell = (m_firstRow + row) * m_columns + column;
    if (cell >= m_count || cell >= static_cast<int32_t>(m_indexes.size())) return -1;
    // The centre of column 1, row 0 is (60, 32). A click at (65, 40) is about 9.4 away and counts;
    // (66, 40) is exactly 10 away and does not.
    const float dx = static_cast<float>(x - (column * kCell + 25)), dy = static_cast<float>(y - (row * kCell + 32));
    if (std::sqrt(dx * dx + dy * dy) >= kMergeHitRadius) return -1;
    // The result is an inventory index, not a position in m_boxes.
    return m_indexes[static_cast<size_t>(cell)];
}

void CMergeItemWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y <= 16) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    // Off every cell nothing toggles, but a Ctrl-click there clears every box.
    const int32_t index = HitTestCell(x, y);
    for (size_t i = 0; index >= 0 && i < m_boxes.size(); ++i)
        if (m_indexes[i] == index) m_boxes[i]->SetCheck(m_boxes[i]->GetCheck() ? 0 : 1);
    // Runs after the toggle, because it reads the new state of the clicked box.
    SelectSameItems(index);
}

void CMergeItemWnd::SelectSameItems(int32_t index) {
    // The high bit tells that the key is down at this moment; without Ctrl the boxes stay as they
    // are.
    if ((platform::GetAsyncKeyState(platform::VK_CONTROL) & 0x8000) == 0) return;
    // An entry the inventory no longer holds has no item: it matches nothing.
    const int32_t id = GetItemId(index);
    int32_t flag = 0;
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        if (id == 0 || GetItemId(m_indexes[i]) != id) continue;
        // The flag becomes 1 when the clicked box is now ticked or another box of the same item is
        // not. With three ticked stacks, a Ctrl-click on one unticks it, finds the others ticked
        // and clears all three; had one of the others been unticked, all three would be ticked.
        if (m_indexes[i] == index ? m_boxes[i]->GetCheck() != 0 : m_boxes[i]->GetCheck() == 0) flag = 1;
    }
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        // Boxes of other items are cleared as well, so a Ctrl-click leaves at most one kind of
        // item ticked.
        const bool same = id != 0 && GetItemId(m_indexes[i]) == id;
        m_boxes[i]->SetCheck(same ? flag : 0);
    }
}

std::vector<uint16_t> CMergeItemWnd::TickedIndexes() const {
    std::vector<uint16_t> ticked;
    for (size_t i = 0; i < m_boxes.size(); ++i)
        if (m_boxes[i]->GetCheck() != 0) ticked.push_back(static_cast<uint16_t>(m_indexes[i]));
    return ticked;
}

void CMergeItemWnd::SendMergeRequest() {
    const std::vector<uint16_t> ticked = TickedIndexes();
    // A merge needs at least two stacks; with fewer the player gets a message and no packet is
    // sent.
    if (ticked.size() < 2) {
        if (UIWindowMgr* windows = InstanceUIWindowMgr())
            windows->SendMsg(1, reinterpret_cast<intptr_t>(MsgStr(kMergeMsgTooFew)), kMergeRefusalColour, 0, 0);
        return;
    }
    ByteWriter writer;
    // The length counts the two leading 16-bit fields as well: three ticked entries give 4 + 2 * 3
    // = 10 bytes.
    writer.U16(kMergeRequest).U16(static_cast<uint16_t>(4 + 2 * ticked.size()));
    for (const uint16_t index : ticked) writer.U16(index);
    SendMergePacket(writer.Take());
}

void CMergeItemWnd::OnMouseHover(int32_t x, int32_t y) {
    const int32_t index = HitTestCell(x, y);
    const CClientData* data = InstanceCClientData();
    if (index < 0 || !data) return;
    const ITEM_RECORD item = data->GetInventoryItemByIndex(index);
    if (item.index == 0) return;
    std::string name;
    item.MakeFullName(name);
    controls::ShowBalloonAt(*this, FormatMsg(MsgStr(kMergeMsgItemTip), name.c_str(), item.count), x, y,
                            CClientData::GetItemNameColor(item));
}

void CMergeItemWnd::OnWheel(int32_t delta) {
    if (m_scrollMax <= 0) return;
    // With 3 visible rows the wheel moves 2, so one row stays in view as a guide; from 4 rows on
    // it moves 3. A negative delta scrolls down, and a step past the end is clamped by
    // UpdateScrollBar.
    const int32_t step = m_visibleRows < 4 ? m_visibleRows - 1 : 3;
    SendMsg(this, MSG_SCROLL, delta < 0 ? step : -step);
}

intptr_t CMergeItemWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                intptr_t y) {
    switch (message) {
        case MSG_BOX: SelectSameItems(static_cast<int32_t>(wparam)); break;
        case kCommandMsg:
            if (wparam == ID_OK) {
                SendMergeRequest();
            } else if (wparam == ID_CANCEL || wparam == ID_CLOSE) {
                ByteWriter writer;
                writer.U16(kMergeCancel);
                SendMergePacket(writer.Take());
                // Nothing after this call touches a member, so the window may be destroyed inside
                // it. The cancel packet has to go out first.
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
            }
            break;
        case MSG_SCROLL:
            if (wparam != 0) {
                m_firstRow += static_cast<int32_t>(wparam);
                UpdateScrollBar();
                Invalidate();
            }
            break;
        case MSG_RESIZE:
            // lparam and x carry the wanted width and height, which SnapSize rounds to whole
            // cells.
            if (wparam == UIResizer::DIR_RIGHT_BOTTOM) SnapSize(static_cast<int32_t>(lparam), static_cast<int32_t>(x));
            break;
        case MSG_LIST: {
            // The list is given once.
            if (!m_boxes.empty() || wparam == 0 || lparam <= 0) break;
            // wparam is the address of lparam 16-bit indexes. They are copied into m_indexes, so
            // the sender's array is needed only during this call.
            const auto* indexes = reinterpret_cast<const uint16_t*>(wparam);
            m_count = static_cast<int32_t>(lparam);
            for (int32_t i = 0; i < m_count; ++i) {
                auto box = std::make_unique<UICheckBox>();
                box->Create(120, 12);
                box->SetBitmap(controls::UIPath("checkbox_1.bmp").c_str(), controls::UIPath("checkbox_0.bmp").c_str());
                // Each index is read as signed, so 0xFFFF would be kept as -1; TickedIndexes
                // narrows it back to the same 16 bits when sending.
                const int32_t index = static_cast<int16_t>(indexes[i]);
                box->SetGroup(index, 1);
                // A box has no place yet, so it stays hidden until OnDraw moves it under its cell.
                box->SetHidden(true);
                m_boxes.push_back(box.get());
                m_indexes.push_back(index);
                AddChild(std::move(box));
            }
            SnapSize(m_w, m_h);
            // SnapSize skips the scroll bar when the size is already right, but m_count has
            // changed, so the range must be worked out anew here.
            UpdateScrollBar();
            break;
        }
        case MSG_MERGED: {
            CClientData* data = InstanceCClientData();
            const int32_t index = static_cast<int32_t>(wparam);
            ITEM_RECORD item = data ? data->GetInventoryItemByIndex(index) : ITEM_RECORD();
            if (item.index == 0) break;
            // The whole stack is taken out and the copied record put back with lparam as its
            // count. lparam is therefore the new total: a stack of 30 with lparam 50 ends at 50,
            // not 80.
            data->RemoveInventoryItem(index, item.count);
            item.count = static_cast<int32_t>(lparam);
            data->AddInventoryItem(item, true);
            break;
        }
        default: break;
    }
    return 0;
}

void RegisterMergeItemWindow() {
    UIWindowMgr::RegisterWindow(MergeWnd::kWindowId, [] { return std::make_unique<CMergeItemWnd>(); });
}
