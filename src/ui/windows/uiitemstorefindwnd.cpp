/*
 * Lists storage entries in one column with their names beside the icons, either those that match a
 * search text or, in the derived windows, those of one kind. Rebuild copies the matching records
 * out of the client data's storage, sorts them by the shared order and applies the search text;
 * drawing and hit tests then work on that copy. The storage window drives refills, sorting and
 * filtering by messages, so a new text has to be set before the refill is sent. Dragging, right
 * clicks and drops into a kind window go through helpers shared with the storage window.
 */
#include "ui/windows/uiitemstorefindwnd.h"

#include <algorithm>
#include <memory>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitoggle.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windowmessages.h"
#include "ui/windows/itemnamesegments.h"
#include "ui/windows/itemwindowsupport.h"
#include "ui/windows/shopwindowsupport.h"
#include "ui/windows/uiitemstorewnd.h"

namespace {

constexpr int32_t kFindEdge = 15, kFindBarY = 14, kFindFrame = 38;
constexpr int32_t kFindTitleX = 16, kFindTitleY = 2, kFindTitleMargin = 32, kFindTitleH = 15;
// Height steps are counted from 160 but added to 145, so 160 itself still gives 145 and the first
// extra row comes at 160 plus one cell.
constexpr int32_t kFindMinW = 140, kFindMaxW = 320, kFindMinH = 145, kFindMaxH = 336, kFindFirstStep = 160;
constexpr int32_t kFindNameDy = 12, kFindNameMargin = 76;
constexpr int32_t kFindOptionNameText = 2600;
// A kind window's "stored/capacity" at its bottom left.
constexpr int32_t kSubCountX = 16, kSubCountBottom = 20;

// Only rows that fit whole are counted, and a height below the frame's 38 gives 0 rather than a
// negative count.
int32_t FindRows(int32_t height) { return std::max(0, (height - kFindFrame) / itemwindows::kCell); }

}  // namespace

// The title is kept as a message number and looked up in OnCreate. The 3 rows are a starting value
// that OnCreate replaces with the count for the real height.
UIItemStoreFindWnd::UIItemStoreFindWnd(int32_t titleText, bool withClose)
    : m_titleText(titleText), m_withClose(withClose) {
    m_columns = 1;
    m_visibleRows = 3;
}

// Both sizes are changed in place. The upper limit is applied before rounding down to whole cells,
// so the result cannot pass it: a width of 320 is 180 above the minimum, which rounds down to 160
// and gives 300.
void UIItemStoreFindWnd::SnapSize(int32_t& width, int32_t& height) {
    width = std::min(width, kFindMaxW);
    width = width < kFindMinW ? kFindMinW : kFindMinW + (width - kFindMinW) / itemwindows::kCell * itemwindows::kCell;
    height = std::clamp(height, kFindMinH, kFindMaxH);
    height = height < kFindFirstStep
                 ? kFindMinH
                 : kFindMinH + (height - kFindFirstStep) / itemwindows::kCell * itemwindows::kCell;
}

void UIItemStoreFindWnd::OnCreate(int32_t w, int32_t h) {
    MakeScrollBar(w - kFindEdge, kFindBarY, h - kFindFrame);
    auto title = std::make_unique<UIStaticText>();
    title->Create(w - kFindTitleMargin, kFindTitleH);
    title->Move(kFindTitleX, kFindTitleY);
    title->SetTextEllipsis(MsgStr(m_titleText));
    m_title = title.get();
    AddChild(std::move(title));
    MakeGrip(UIResizer::DIR_RIGHT_BOTTOM, w - kFindEdge, h - kFindEdge);
    // Kind windows are made without the button, so m_close stays null there and ResizeTo has to
    // test it.
    if (m_withClose) m_close = MakeCloseButton(nullptr, w - 2);
    m_visibleRows = FindRows(h);
}

void UIItemStoreFindWnd::ResizeTo(int32_t w, int32_t h) {
    SnapSize(w, h);
    if (w != m_w || h != m_h) {
        // The list goes back to its first row, as an offset kept from the old height could leave
        // empty rows at the end of a taller window.
        m_scrollRow = 0;
        ResizeColumn(w, h, h - kFindFrame);
        if (m_close) m_close->Move(w - 16, 3);
    }
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->UpdateSnapRect(this);
}

// Index 0 marks an empty record and is skipped. Lists is virtual, so this one loop serves the
// search window and the kind windows. Without client data the list simply ends up empty.
void UIItemStoreFindWnd::Rebuild() {
    m_items.clear();
    if (const CClientData* data = InstanceCClientData())
        for (const ITEM_RECORD& item : data->m_storage)
            if (item.index != 0 && Lists(item)) m_items.push_back(item);
    // Names are needed for the order and the search alike.
    for (ITEM_RECORD& entry : m_items) m_names.Name(entry);
    itemstore::SortByName(m_items, itemstore::GetSortOrder());
    // The filter's result is not needed here: the redraw and the scroll bar update must follow
    // whether or not it dropped entries.
    if (!m_searchText.empty()) itemstore::FilterByName(m_items, m_searchText);
    Invalidate();
    UpdateScrollBar();
}

// A sorted list no longer knows the storage's own order, so "none" has to read the storage again.
// Any other order sorts the records in place; they were already named by the last Rebuild.
void UIItemStoreFindWnd::SortAgain() {
    if (itemstore::GetSortOrder() == itemstore::kSortNone) {
        Rebuild();
        return;
    }
    itemstore::SortByName(m_items, itemstore::GetSortOrder());
    Invalidate();
    UpdateScrollBar();
}

// Narrows the present list and cannot bring back entries an earlier text removed, so a changed
// text needs a refill first.
bool UIItemStoreFindWnd::Filter() {
    if (m_searchText.empty()) return false;
    for (ITEM_RECORD& entry : m_items) m_names.Name(entry);
    if (!itemstore::FilterByName(m_items, m_searchText)) return false;
    Invalidate();
    UpdateScrollBar();
    return true;
}

void UIItemStoreFindWnd::OnDraw() {
    DrawTitleBar(true, nullptr, 0);
    FillRectColor(SkinChipFill(2, 2), 0, kGridY, m_w, m_h - kFindFrame + kGridY);
    DrawButtonBar(0, m_w, 1);
    const int32_t rows = FindRows(m_h);
    // Cell frames are drawn for all rows that fit, also those below the last entry.
    for (int32_t r = 0; r < rows; ++r) DrawItemWinMid(kColumnX, kGridY + r * itemwindows::kCell);
    ForEachShown([&](const ITEM_RECORD& item, int32_t, int32_t row) {
        const int32_t top = kGridY + row * itemwindows::kCell;
        DrawItemIconWithCount(kColumnX + itemwindows::kIconInset, top + itemwindows::kIconInset, item,
                              item.isIdentified != 0, false);
        // The name's room follows the width: at 300 it is 300 - 76 = 224, from 50 to 274, which
        // ends before the scroll bar at 285.
        DrawItemName(*this, kNameX, top + kFindNameDy, m_w - kFindNameMargin, item, 12);
    });
}

ITEM_RECORD UIItemStoreFindWnd::GetColumnItemAt(int32_t x, int32_t y) const {
    if (x < kColumnX || x > kColumnX + itemwindows::kCell - 1 || y <= kGridY - 1 ||
        y >= kGridY + itemwindows::kCell * m_visibleRows)
        return {};
    // The row is counted from the top of the view, as ForEachShown counts it, so scrolling needs
    // no correction. A cell below the last entry matches nothing and leaves the record empty.
    const int32_t wanted = (y - kGridY) / itemwindows::kCell;
    ITEM_RECORD found;
    ForEachShown([&](const ITEM_RECORD& item, int32_t, int32_t row) {
        if (row == wanted) found = item;
    });
    return found;
}

void UIItemStoreFindWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y <= kGridY - 1) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    // A point beside the column or on an empty cell hands on the empty record.
    itemwindows::DragStorageEntry(GetColumnItemAt(x, y));
}

// The storage's own right button: the item's information, or with Alt the
// quick move out to the open inventory or cart.
void UIItemStoreFindWnd::OnRBtnDown(int32_t x, int32_t y) { UIItemStoreWnd::ShowOrQuickMove(GetColumnItemAt(x, y)); }

void UIItemStoreFindWnd::OnMouseHover(int32_t x, int32_t y) {
    const ITEM_RECORD item = GetColumnItemAt(x, y);
    if (item.index == 0) return;
    std::string name;
    item.MakeFullName(name);
    // An unidentified item shows its name without the number of options.
    if (item.isIdentified != 0 && item.optionCount > 0) name = FormatMsg(MsgStr(kFindOptionNameText), name, item.optionCount);
    ShowCellBalloon(x, y, name, CClientData::GetItemNameColor(item));
}

// Nothing is put into the storage through its search.
void UIItemStoreFindWnd::DragAndDrop(int32_t, int32_t, const DRAG_INFO*) {
    shopwindows::ModeMsg(shopwindows::kModeEndDrag);
}

intptr_t UIItemStoreFindWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                     intptr_t x, intptr_t y) {
    switch (message) {
        case kCommandMsg:
            if (wparam == kCloseButtonId) {
                // The window may be gone after this call, so the handler returns at once without
                // touching a member.
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
                return 0;
            }
            break;
        case MSG_GRIP:
            // The grip sends the wanted width in lparam and the height in x.
            if (wparam == UIResizer::DIR_RIGHT_BOTTOM) ResizeTo(static_cast<int32_t>(lparam), static_cast<int32_t>(x));
            return 0;
        case MSG_REFILL: Rebuild(); return 0;
        case windowmsg::LAYOUT_RECORD: ApplyLayout(reinterpret_cast<LayoutRecord*>(wparam)); return 0;
        case MSG_SORTED: SortAgain(); return 0;
        case MSG_FILTER: Filter(); return 0;
        default: break;
    }
    return UIItemBaseWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// --- The kind windows -------------------------------------------------------------

UIItemStoreSubWnd::UIItemStoreSubWnd(int32_t kind)
    : UIItemStoreFindWnd(kTitleTexts[std::clamp(kind, 0, itemstore::kKindCount - 1)], false),
      m_kind(std::clamp(kind, 0, itemstore::kKindCount - 1)) {}

// The ids are not consecutive, so the kind is the place in the table: 146 gives 0, 309 gives 7,
// and 153, the search window, gives -1.
int32_t UIItemStoreSubWnd::KindOfWindow(int32_t id) {
    const auto* found = std::find(std::begin(kWindowIds), std::end(kWindowIds), id);
    return found == std::end(kWindowIds) ? -1 : static_cast<int32_t>(found - std::begin(kWindowIds));
}

bool UIItemStoreSubWnd::Lists(const ITEM_RECORD& item) const { return itemstore::KindOf(item) == m_kind; }

void UIItemStoreSubWnd::DragAndDrop(int32_t, int32_t, const DRAG_INFO* drag) {
    // This window is the target, so a single item's MSG_TAKE_DROP comes back to SendMsg below; a
    // stack's count box answers the storage window instead.
    UIItemStoreWnd::DropInto(*this, drag);
}

void UIItemStoreSubWnd::OnDraw() {
    // The base drawing fills the background and has to come first, or it would cover the count.
    UIItemStoreFindWnd::OnDraw();
    TextOut(kSubCountX, m_h - kSubCountBottom, m_countText.c_str(), static_cast<int32_t>(m_countText.size()), 0, 12,
            0);
}

intptr_t UIItemStoreSubWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                    intptr_t x, intptr_t y) {
    switch (message) {
        case MSG_TAKE_DROP: UIItemStoreWnd::PutInDragged(); return 0;
        case MSG_UNSORTED: Rebuild(); return 0;
        case MSG_COUNTS:
            // Counts of 12 and 600 become "12/600". The text stays empty until the first such
            // message.
            m_countText =
                std::to_string(static_cast<int32_t>(wparam)) + "/" + std::to_string(static_cast<int32_t>(lparam));
            Invalidate();
            return 0;
        default: break;
    }
    return UIItemStoreFindWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void RegisterItemStoreFindWindow() {
    UIWindowMgr::RegisterWindow(UIItemStoreFindWnd::kWindowId, [] { return std::make_unique<UIItemStoreFindWnd>(); });
    // Each factory captures its kind by value, as the loop variable no longer exists when a window
    // is made.
    for (int32_t kind = 0; kind < itemstore::kKindCount; ++kind)
        UIWindowMgr::RegisterWindow(UIItemStoreSubWnd::kWindowIds[kind],
                                    [kind] { return std::make_unique<UIItemStoreSubWnd>(kind); });
}
