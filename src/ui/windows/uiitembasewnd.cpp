/*
 * Keeps a copied list of items and shows it as a scrolling grid of 32-pixel cells or as one column
 * of rows. RefillFrom fills the list, UpdateScrollBar then fits the scroll row to it, and
 * ForEachShown turns scroll row, columns and hidden entries into cell numbers that drawing and hit
 * tests share, so a click finds what was drawn. Scroll messages and the grip arrive through
 * SendMsg, which moves the scroll row or resizes the grid. After a change to the list, m_columns
 * or m_visibleRows, UpdateScrollBar has to run, or the scroll row can point past the end.
 */
#include "ui/windows/uiitembasewnd.h"

#include <algorithm>
#include <memory>

#include "clientdata/clientdata.h"
#include "base/msgstringtable.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uitoggle.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windows/itemnamesegments.h"
#include "ui/windows/itemwindowsupport.h"
#include "ui/windows/npcwindowsupport.h"
#include "ui/windows/shopwindowsupport.h"

namespace {

constexpr int32_t kBaseRightMargin = 20;
constexpr int32_t kBaseGripSize = 16;
constexpr uint32_t kBaseGripColour = 0xFFFF00FFu;
// A priced row: the highlight box right of the icon, the name's and the
// price's base line, the price's right edge.
constexpr int32_t kBaseRowX = 72, kBaseHighlightW = 191, kBaseHighlightH = 28;
constexpr uint32_t kBaseHighlightColour = 0xC6D6EF;
constexpr int32_t kBaseTextDy = 12, kBasePriceRight = 18;
// The edge pieces and the carts' controls.
constexpr int32_t kBaseEdge = 15, kBaseBarY = 14;
constexpr int32_t kBaseTitleX = 16, kBaseTitleY = 2, kBaseLabelW = 160, kBaseLabelH = 15;
constexpr int32_t kBaseTotalX = 12, kBaseTotalBottom = 20;
constexpr int32_t kBaseFirstRight = 106, kBaseCancelRight = 61, kBaseButtonBottom = 24;
constexpr int32_t kBaseCancelId = 169;
// The grid's snapped sizes: the width's range and its middle size, the
// height's range, the band left of the grid and the border pieces' step.
constexpr int32_t kBaseMinWidth = 232, kBaseMaxWidth = 320, kBaseMidWidth = 280;
constexpr int32_t kBaseMinHeight = 102, kBaseMaxHeight = 240;
constexpr int32_t kBaseBandX = 20, kBaseBorderStep = 8;
constexpr const char* kBaseLeftBorder = "basic_interface\\itemwin_left.bmp";
constexpr const char* kBaseRightBorder = "basic_interface\\itemwin_right.bmp";

// Packs the skin colour with red in the lowest byte and full alpha on top: r 1, g 2, b 3 gives
// 0xFF030201. Without a skin manager the fill is opaque black.
uint32_t BaseChipFill(int32_t column, int32_t row) {
    int32_t r = 0, g = 0, b = 0;
    if (CSkinMgr* skin = InstanceCSkinMgr()) skin->GetChipColor(column, row, r, g, b);
    return 0xFF000000u | static_cast<uint32_t>(b) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(r);
}

}  // namespace

UIItemBaseWnd::UIItemBaseWnd() : UIFrameWnd(false) {}

// A pet egg with its damaged field set stays in the list but takes no cell. Drawing and hit tests
// skip it, while GetItemByListIndex and the scroll bar's row count still include it.
bool UIItemBaseWnd::IsHidden(const ITEM_RECORD& item) {
    return item.isDamaged != 0 && CClientData::IsPetEggItem(static_cast<uint32_t>(item.GetItemId()));
}

void UIItemBaseWnd::ForEachShown(const std::function<void(const ITEM_RECORD&, int32_t, int32_t)>& visit) const {
    // The start counts list entries, hidden ones included: scroll row 2 with 7 columns starts at
    // list index 14. The limit counts cells, so a later entry moves up into the cell a hidden one
    // would have had.
    const int32_t first = m_scrollRow * std::max(m_columns, 1);
    const int32_t cells = m_visibleRows * std::max(m_columns, 1);
    int32_t cell = 0;
    for (int32_t i = first; i < static_cast<int32_t>(m_items.size()) && cell < cells; ++i) {
        const ITEM_RECORD& item = m_items[static_cast<size_t>(i)];
        if (IsHidden(item)) continue;
        visit(item, i, cell++);
    }
}

// Turns the point into a cell number and lets ForEachShown find the entry drawn there. With 7
// columns and scroll row 0, point (110, 60) is column 70 / 32 = 2 and row 43 / 32 = 1, hence cell
// 9; with one hidden entry before it the result is list index 10.
int32_t UIItemBaseWnd::GetItemIndexAt(int32_t x, int32_t y) const {
    // Checked first because integer division rounds toward zero: a point just left of or above the
    // grid would otherwise count as column or row 0.
    if (x < kGridX || y < kGridY || y >= kGridY + itemwindows::kCell * m_visibleRows) return -1;
    const int32_t columns = std::max(m_columns, 1);
    const int32_t column = std::min((x - kGridX) / itemwindows::kCell, columns - 1);
    const int32_t wanted = (y - kGridY) / itemwindows::kCell * columns + column;
    int32_t found = -1;
    ForEachShown([&](const ITEM_RECORD&, int32_t listIndex, int32_t cell) {
        if (cell == wanted) found = listIndex;
    });
    return found;
}

ITEM_RECORD UIItemBaseWnd::GetItemAt(int32_t x, int32_t y) const {
    // Stricter than GetItemIndexAt, which pulls a point right of the grid into the last column:
    // here such a point yields an empty record.
    if (x >= m_w - kBaseRightMargin || x < kGridX || (x - kGridX) / itemwindows::kCell > m_columns - 1) return {};
    const int32_t at = GetItemIndexAt(x, y);
    return at < 0 ? ITEM_RECORD{} : m_items[static_cast<size_t>(at)];
}

ITEM_RECORD UIItemBaseWnd::GetItemByListIndex(int32_t n) const {
    return n >= 0 && n < static_cast<int32_t>(m_items.size()) ? m_items[static_cast<size_t>(n)] : ITEM_RECORD{};
}

void UIItemBaseWnd::UpdateScrollBar() {
    if (!m_scrollBar) return;
    const int32_t columns = std::max(m_columns, 1);
    // Rounded up so a part-filled last row counts: 20 entries in 7 columns are 3 rows, and with 2
    // visible the scroll row may reach 1.
    const int32_t total = (static_cast<int32_t>(m_items.size()) + columns - 1) / columns;
    const int32_t most = std::max(0, total - m_visibleRows);
    m_scrollActive = most != 0 ? 1 : 0;
    if (most > 0) {
        m_scrollBar->SetRange(most, m_visibleRows, total);
        m_scrollRow = std::clamp(m_scrollRow, 0, total - m_visibleRows);
        m_scrollBar->SetPos(m_scrollRow);
    } else {
        m_scrollRow = 0;
        m_scrollBar->SetRange(0, m_visibleRows, total);
    }
    m_scrollBar->Invalidate();
}

// A notch scrolls three rows; a short grid one page less a row.
void UIItemBaseWnd::OnWheel(int32_t delta) {
    if (!m_scrollActive) return;
    const int32_t step = m_visibleRows <= 3 ? m_visibleRows - 1 : 3;
    SendMsg(m_scrollBar, MSG_SCROLL_BY, delta < 0 ? step : -step);
}

void UIItemBaseWnd::SnapGridSize(int32_t& width, int32_t& height) {
    width = std::clamp(width, kBaseMinWidth, kBaseMaxWidth);
    height = std::clamp(height, kBaseMinHeight, kBaseMaxHeight);
    // The division rounds toward zero from the middle width, so 249 to 311 all give 280. Heights
    // count from the frame: 240 gives 38 + 202 / 32 * 32 = 230.
    width = kBaseMidWidth + (width - kBaseMidWidth) / itemwindows::kCell * itemwindows::kCell;
    height = kFrameHeight + (height - kFrameHeight) / itemwindows::kCell * itemwindows::kCell;
}

bool UIItemBaseWnd::ResizeGrid(int32_t width, int32_t height, int32_t barTop) {
    if (width == m_w && height == m_h) return false;
    Resize(width, height);
    // Width 248 gives 6 columns, 280 gives 7 and 312 gives 8. Fewer columns make more rows of the
    // same list, so UpdateScrollBar has to run after this.
    m_columns = (width - kGridX) / itemwindows::kCell;
    m_visibleRows = std::max(0, (height - kFrameHeight) / itemwindows::kCell);
    if (m_grip) m_grip->Move(width - kBaseEdge, height - kBaseEdge);
    if (m_scrollBar) {
        m_scrollBar->Move(width - kBaseEdge, barTop);
        m_scrollBar->Resize(m_scrollBar->GetWidth(), height - kFrameHeight);
    }
    UpdateScrollBar();
    return true;
}

void UIItemBaseWnd::DrawGridBorders(bool left) { DrawGridBorders(left, m_h - kFrameHeight); }

void UIItemBaseWnd::DrawGridBorders(bool left, int32_t body) {
    CBitmapRes* leftPiece = controls::LoadUIBitmap(controls::UIPath(kBaseLeftBorder));
    CBitmapRes* rightPiece = controls::LoadUIBitmap(controls::UIPath(kBaseRightBorder));
    // Rounded up, so a body of 60 gets 8 pieces covering 64. The overhang reaches into the button
    // bar, which OnDraw paints afterwards.
    const int32_t pieces = (body + kBaseBorderStep - 1) / kBaseBorderStep;
    for (int32_t i = 0; i < pieces; ++i) {
        const int32_t y = kGridY + i * kBaseBorderStep;
        if (left && leftPiece) DrawBitmap(0, y, leftPiece, false);
        if (rightPiece) DrawBitmap(m_w - rightPiece->m_width, y, rightPiece, false);
    }
}

void UIItemBaseWnd::FillGridBackground() {
    const uint32_t fill = BaseChipFill(2, 2);
    const int32_t body = m_h - kFrameHeight;
    // For the snapped widths this strip is 28 pixels wide, from x 20 to 48. It reaches 8 pixels
    // under the first column, so the cells must be drawn after it.
    FillBox(kBaseBandX, kGridY, (m_w - 60) % itemwindows::kCell, body, fill);
    FillBox(kBaseBandX, kGridY + itemwindows::kCell * (body / itemwindows::kCell), m_w - 24,
            body % itemwindows::kCell, fill);
}

void UIItemBaseWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    if (m_h == kGridY) return;
    DrawGridBorders(true);
    FillGridBackground();
    DrawButtonBar(m_barFlag ? 2 : 0, m_w, 1);
    // The cell backgrounds follow the window's size and not the list, so empty cells are drawn
    // too; the icons come in a second pass on top.
    const int32_t rows = (m_h - kFrameHeight) / itemwindows::kCell, columns = (m_w - kGridX) / itemwindows::kCell;
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c)
            DrawItemWinMid(kGridX + c * itemwindows::kCell, kGridY + r * itemwindows::kCell);
    const int32_t perRow = std::max(m_columns, 1);
    ForEachShown([&](const ITEM_RECORD& item, int32_t, int32_t cell) {
        const int32_t x = kGridX + itemwindows::kIconInset + cell % perRow * itemwindows::kCell;
        const int32_t y = kGridY + itemwindows::kIconInset + cell / perRow * itemwindows::kCell;
        if (m_countFlag)
            DrawItemIconWithCount(x, y, item, item.isIdentified != 0, false);
        else
            DrawItemIcon(x, y, item, item.isIdentified != 0);
    });
}

intptr_t UIItemBaseWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                intptr_t y) {
    int32_t wanted = m_scrollRow;
    switch (message) {
        case MSG_PAGE_UP_KEY:
        case MSG_PAGE_DOWN_KEY:
            // The page keys move a full page, while MSG_PAGE_UP and MSG_PAGE_DOWN keep one row in
            // view. The keys go back through MSG_SCROLL_BY, so one path does the clamping.
            if (m_scrollActive)
                SendMsg(m_scrollBar, MSG_SCROLL_BY, message == MSG_PAGE_UP_KEY ? -m_visibleRows : m_visibleRows);
            return 0;
        // Control commands and refills are the derived window's business.
        case MSG_COMMAND:
        case MSG_REFILL: return 0;
        case MSG_GRIP:
            if (wparam == kGripCorner) {
                int32_t width = static_cast<int32_t>(lparam), height = static_cast<int32_t>(x);
                SnapGridSize(width, height);
                ResizeGrid(width, height, kGridY);
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->UpdateSnapRect(this);
            }
            return 0;
        case MSG_SCROLL_BY: wanted = m_scrollRow + static_cast<int32_t>(wparam); break;
        case MSG_PAGE_UP: wanted = m_scrollRow - (m_visibleRows - 1); break;
        case MSG_PAGE_DOWN: wanted = m_scrollRow + (m_visibleRows - 1); break;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
    const int32_t old = m_scrollRow;
    if (wanted == old) return 0;
    // The lower bound is applied here, the upper one in UpdateScrollBar. With a largest row of 3,
    // scrolling by 5 from row 2 asks for 7, ends at 3 and returns 1, the rows really moved.
    m_scrollRow = std::max(wanted, 0);
    UpdateScrollBar();
    Invalidate();
    return m_scrollRow - old;
}

UIScrollBar* UIItemBaseWnd::MakeScrollBar(int32_t x, int32_t y, int32_t length) {
    auto bar = std::make_unique<UIScrollBar>();
    bar->CreateAtWithSize(x, y, length, UIScrollBar::ORIENT_VERTICAL, UIScrollBar::kDefaultArrowSize,
                          UIScrollBar::kDefaultThickness);
    // The pointer is taken before the move, which leaves the unique_ptr empty. From AddChild on
    // the bar belongs to the child list and m_scrollBar merely borrows it.
    m_scrollBar = bar.get();
    AddChild(std::move(bar));
    return m_scrollBar;
}

UIResizer* UIItemBaseWnd::MakeGrip(int32_t direction, int32_t x, int32_t y) {
    auto grip = std::make_unique<UIResizer>();
    grip->Create(kBaseGripSize, kBaseGripSize);
    grip->SetBitmap(controls::UIPath("btn_resize.bmp").c_str());
    grip->SetColors(kBaseGripColour, kBaseGripColour);
    grip->SetDirection(direction);
    grip->Move(x, y);
    m_grip = grip.get();
    AddChild(std::move(grip));
    return m_grip;
}

void UIItemBaseWnd::DrawListFrame() {
    DrawTitleBar(false, nullptr, 0);
    if (m_h == kGridY) return;
    DrawBody(kGridY, m_w, nullptr);
    DrawButtonBar(m_barFlag ? 2 : 0, m_w, 1);
}

void UIItemBaseWnd::DrawPricedRows(int32_t nameWidth, const std::string& unit, int32_t selection) {
    DrawRows(selection, [this, nameWidth, &unit](const ITEM_RECORD& item, int32_t top) {
        DrawItemName(*this, kBaseRowX + 4, top + kBaseTextDy, nameWidth, item, 12);
        const std::string price = shopwindows::PriceText(item, unit);
        TextOutRightAligned(m_w - kBasePriceRight, top + kBaseTextDy, price.c_str(),
                            static_cast<int32_t>(price.size()), 0, 12, 0);
    });
}

void UIItemBaseWnd::DrawExchangeRows(int32_t selection) {
    DrawRows(selection, [this](const ITEM_RECORD& item, int32_t top) {
        DrawItemNameSegments(*this, kBaseRowX + 4, top + kBaseTextDy, item, 0, true);
    });
}

void UIItemBaseWnd::DrawRows(int32_t selection, const std::function<void(const ITEM_RECORD&, int32_t)>& drawText) {
    DrawListFrame();
    if (m_h == kGridY) return;
    for (int32_t r = 0; r < m_visibleRows; ++r) DrawItemWinMid(kGridX, kGridY + r * itemwindows::kCell);
    ForEachShown([&](const ITEM_RECORD& item, int32_t listIndex, int32_t row) {
        const int32_t top = kGridY + row * itemwindows::kCell;
        // The selection is a list index and not a cell, so the highlight stays with its entry when
        // the list scrolls; -1 matches none.
        if (listIndex == selection)
            FillBox(kBaseRowX, top + 2, kBaseHighlightW, kBaseHighlightH, kBaseHighlightColour);
        if (m_countFlag)
            DrawItemIconWithCount(kGridX + itemwindows::kIconInset, top + itemwindows::kIconInset, item,
                                  item.isIdentified != 0, false);
        else
            DrawItemIcon(kGridX + itemwindows::kIconInset, top + itemwindows::kIconInset, item,
                         item.isIdentified != 0);
        drawText(item, top);
    });
}

// Below the title bar the answer can be true although no item was hit; the selection is then -1.
bool UIItemBaseWnd::PressSelects(int32_t& selection, int32_t x, int32_t y, int32_t titleBottom) {
    if (y < titleBottom) {
        UIFrameWnd::OnLBtnDown(x, y);
        return false;
    }
    SelectAt(selection, x, y);
    return !controls::IsReplayPlaying();
}

void UIItemBaseWnd::SelectAt(int32_t& selection, int32_t x, int32_t y) {
    const int32_t picked = GetItemIndexAt(x, y);
    if (picked == selection) return;
    selection = picked;
    Invalidate();
}

void UIItemBaseWnd::ShowInfoAt(int32_t& selection, int32_t x, int32_t y) {
    SelectAt(selection, x, y);
    // A press on an empty cell has set the selection to -1, for which this gives an empty record
    // with index 0, so no information window opens.
    const ITEM_RECORD entry = GetItemByListIndex(selection);
    if (entry.index != 0) shopwindows::ShowItemInfo(entry);
}

// Snaps the point to its cell, so the balloon keeps its place while the mouse moves within it:
// (110, 60) gives (104, 33), 16 pixels above the cell's top at 49.
void UIItemBaseWnd::ShowCellBalloon(int32_t x, int32_t y, const std::string& text, uint32_t colour) {
    controls::ShowBalloonAt(*this, text, (x - kGridX) / itemwindows::kCell * itemwindows::kCell + kGridX,
                            (y - kGridY) / itemwindows::kCell * itemwindows::kCell + 1, colour);
}

void UIItemBaseWnd::ApplyLayout(LayoutRecord* record) {
    // The record is borrowed and StoreInfo writes back to it, so it must live until then. Null
    // detaches the window: it keeps its place and StoreInfo does nothing.
    m_layout = record;
    if (!record) return;
    record->Check(ScreenLayoutContext());
    ResizeTo(record->W(), record->H());
    Move(record->X(), record->Y());
}

void UIItemBaseWnd::StoreInfo() {
    if (!m_layout) return;
    m_layout->X() = m_x, m_layout->Y() = m_y, m_layout->W() = m_w, m_layout->H() = m_h;
}

void UIItemBaseWnd::ResizeColumn(int32_t width, int32_t height, int32_t listHeight) {
    Resize(width, height);
    m_columns = 1;
    m_visibleRows = std::max(0, listHeight / itemwindows::kCell);
    if (m_grip) m_grip->Move(width - kBaseEdge, height - kBaseEdge);
    if (m_scrollBar) {
        m_scrollBar->Move(width - kBaseEdge, kBaseBarY);
        m_scrollBar->Resize(m_scrollBar->GetWidth(), listHeight);
    }
    UpdateScrollBar();
}

// The label and the buttons are kept in members because PlaceCartBottom moves them after a resize;
// the title stays where it is put. The scroll bar gets its range from the next UpdateScrollBar,
// such as the one in RefillFrom.
void UIItemBaseWnd::MakeCartControls(int32_t w, int32_t h, int32_t listHeight, int32_t titleText,
                                     int32_t titleWidth, const char* firstStem, int32_t firstId) {
    auto total = std::make_unique<UIStaticText>();
    total->Create(kBaseLabelW, kBaseLabelH);
    total->Move(kBaseTotalX, h - kBaseTotalBottom - 1);
    m_total = total.get();
    AddChild(std::move(total));
    auto title = std::make_unique<UIStaticText>();
    title->Create(titleWidth, kBaseLabelH);
    title->Move(kBaseTitleX, kBaseTitleY);
    title->SetText(MsgStr(titleText), 0);
    AddChild(std::move(title));
    MakeGrip(UIResizer::DIR_BOTTOM, w - kBaseEdge, h - kBaseEdge);
    MakeScrollBar(w - kBaseEdge, kBaseBarY, listHeight);
    auto first = npcwindows::MakeButton(firstStem, firstId);
    first->Move(w - kBaseFirstRight, h - kBaseButtonBottom);
    m_firstButton = first.get();
    AddChild(std::move(first));
    auto cancel = npcwindows::MakeButton("btn_cancel", kBaseCancelId);
    cancel->Move(w - kBaseCancelRight, h - kBaseButtonBottom);
    m_cancelButton = cancel.get();
    AddChild(std::move(cancel));
    m_columns = 1;
    m_visibleRows = std::max(0, listHeight / itemwindows::kCell);
}

void UIItemBaseWnd::PlaceCartBottom() {
    if (m_total) m_total->Move(kBaseTotalX, m_h - kBaseTotalBottom);
    if (m_firstButton) m_firstButton->Move(m_w - kBaseFirstRight, m_h - kBaseButtonBottom);
    if (m_cancelButton) m_cancelButton->Move(m_w - kBaseCancelRight, m_h - kBaseButtonBottom);
}

// Entries with index 0 are dropped and the list closes up: if the second of three is empty, list
// index 1 is the third. The scroll row is kept and merely pulled back into range.
void UIItemBaseWnd::RefillFrom(int32_t count, const std::function<ITEM_RECORD(int32_t)>& entryAt) {
    m_items.clear();
    for (int32_t i = 0; i < count; ++i) {
        ITEM_RECORD entry = entryAt(i);
        if (entry.index != 0) m_items.push_back(std::move(entry));
    }
    Invalidate();
    UpdateScrollBar();
}

int64_t UIItemBaseWnd::ItemsTotal() const {
    int64_t total = 0;
    // Widened before the multiplication: 30000 pieces at 100000 make 3000000000, past the 32-bit
    // limit of 2147483647. Hidden entries count too.
    for (const ITEM_RECORD& item : m_items) total += static_cast<int64_t>(item.count) * item.secondAmount;
    return total;
}
