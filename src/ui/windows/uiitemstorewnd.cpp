/*
 * Shows the open storage one kind at a time in a single column, and keeps its search window and
 * kind windows up to date. Rebuild copies the current tab's records from the client data, sorts
 * them by the order all storage windows share, and passes the refresh on to those that are open.
 * Drops, quick moves and closing only send mode messages; the list itself changes when a refresh
 * message arrives. The kind boxes open and close the kind windows and record them as bits in the
 * saved layout. OnCreate must make the controls before it places them, fills the list and applies
 * the sort order.
 */
#include "ui/windows/uiitemstorewnd.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "platform/keystate.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uicombobox.h"
#include "ui/controls/uicomboboxwnd.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitoggle.h"
#include "resource/bitmapres.h"
#include "ui/replaywindowstate.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windowmessages.h"
#include "ui/windows/itemnamesegments.h"
#include "ui/windows/itemwindowsupport.h"
#include "ui/windows/npcwindowsupport.h"
#include "ui/windows/shopwindowsupport.h"
#include "ui/windows/uiitemdropcntwnd.h"
#include "ui/windows/uiitemstorefindwnd.h"

namespace {

constexpr int32_t kStoreTitleX = 16, kStoreTitleY = 2, kStoreTitleW = 70, kStoreTitleH = 15;
constexpr int32_t kStoreTitleText = 169, kStoreAlternativeTitleText = 2500;
constexpr int32_t kStoreNameX = 80, kStoreNameDy = 12, kStoreNameW = 180;
// The scroll bar along the right edge: its top, and how much shorter than
// the window it is made (the resize keeps it as long as the rows).
constexpr int32_t kStoreBarTop = 14, kStoreBarFirstMargin = 69;
// Mode messages: closing the storage (request to the server), putting in
// from the inventory and from the cart.
constexpr int32_t kStoreCloseMsg = 57, kStoreFromInventoryMsg = 55, kStoreFromCartMsg = 79;
// Mode messages of Alt + right-click: out to the bag, out to the cart.
constexpr int32_t kStoreToInventoryMsg = 56, kStoreToCartMsg = 78;
// Which of these two windows is open decides where Alt + right-click sends an item.
constexpr int32_t kStoreInventoryWnd = 8, kStoreCartWnd = 40;
// The waiting notice: a framed panel with its picture and three texts
// centred in a band, each at its height, size, weight and colour.
struct StoreWaitLine {
    int32_t text, y, height;
    bool bold;
    uint32_t colour;
};
constexpr StoreWaitLine kStoreWaitLines[] = {
    {3540, 210, 12, false, 0x000000}, {3191, 236, 15, true, 0xC89482}, {3603, 272, 12, true, 0x6464DC}};
// The band's middle, 20 + 257 / 2 = 148.5, is also the middle of the frame drawn at 55 with a
// width of 187, so the texts sit centred in the panel. Moving one means moving the other.
constexpr int32_t kStoreWaitBandX = 20, kStoreWaitBandW = 257, kStoreWaitPictureX = 116, kStoreWaitPictureY = 151;
constexpr uint32_t kStoreWaitFrame = 0xFFCE9484u, kStoreWaitPanel = 0xFFFFE7DEu, kStoreWaitInner = 0xFFFFFFFFu;
// Text colours hold red in the lowest byte, so 0x0000FF is red and not blue.
constexpr uint32_t kStoreDarkGrey = 0x232323, kStoreRed = 0x0000FF;
// The used slots' picture and numbers at the bottom left.
constexpr int32_t kStoreCountIconX = 6, kStoreCountIconBottom = 21, kStoreCountX = 22, kStoreCountBottom = 19;
// The tab strip's look: "tab_item_01" to "tab_item_08".
constexpr int32_t kStoreTabLook = 3;
constexpr int32_t kStoreSearchX = 65, kStoreSearchBottom = 23, kStoreSearchW = 122, kStoreSearchH = 18;
// A resize puts the search field a little further right than it was made.
constexpr int32_t kStoreResizedSearchX = 77;
// The storage's own button bar pieces.
constexpr int32_t kStoreButtonBarVariant = 3;
constexpr int32_t kStoreOptionNameText = 2600;
constexpr int32_t kStoreSearchButtonX = 185, kStoreCloseX = 220;
// The grip at the bottom changes the height only; it and the scroll bar sit
// this far from the right and bottom edges.
constexpr int32_t kStoreEdge = 15;
// The kind boxes' pictures under "basic_interface\": checked "<kind>-1", unchecked "<kind>-2".
constexpr const char* kStoreKindLooks[itemstore::kKindCount] = {
    "\xbc\xd2\xba\xf1",          // 소비
    "\xc4\xb3\xbd\xc3",          // 캐시
    "\xb9\xe6\xbe\xee\xb1\xb8",  // 방어구
    "\xb9\xab\xb1\xe2",          // 무기
    "\xc0\xc7\xbb\xf3",          // 의상
    "\xc5\xf5\xbb\xe7\xc3\xbc",  // 투사체
    "\xc4\xab\xb5\xe5",          // 카드
    "\xb1\xe2\xc5\xb8",          // 기타
};
// A refused drop into the alternative storage: locked, or no permission.
constexpr int32_t kStoreLockedText = 2498, kStoreNoPermissionText = 2501;
// The replay's blocks of an open storage.
constexpr uint16_t kStoreStateBegin = 20900, kStoreStateEnd = 20901;
// Must stay equal to UIItemStoreFindWnd::MSG_SORTED, which the kind windows inherit; with another
// number they would no longer sort again when the order changes.
constexpr int32_t kStoreSortedMsg = 348;
// The sort box: its place and size, its entries' texts by order (none, ascending, descending).
constexpr int32_t kStoreSortX = 214, kStoreSortBottom = 52, kStoreSortW = 62, kStoreSortH = 18;
// An entry's place in this table is the order value the box reports, so the sequence must match
// the values SetSortOrder takes.
constexpr int32_t kStoreSortTexts[] = {3276, 3274, 3275};

// Counts whole rows only; a window lower than the bottom margin has none.
int32_t StoreRows(int32_t height) {
    return std::max(0, (height - UIItemStoreWnd::kBottomMargin) / itemwindows::kCell);
}

}  // namespace

UIItemStoreWnd::UIItemStoreWnd() {
    m_barFlag = 1;
    m_columns = 1;
}

UIItemStoreWnd::~UIItemStoreWnd() {
    // The alternative storage's flag ends with the window. Left set, it would give the next
    // storage window the alternative title and put its drops through the permission test in
    // DropInto.
    if (CClientData* data = InstanceCClientData()) data->m_storageAccess[0] = 0;
}

void UIItemStoreWnd::OnCreate(int32_t w, int32_t h) {
    auto title = std::make_unique<UIStaticText>();
    title->Create(kStoreTitleW, kStoreTitleH);
    title->Move(kStoreTitleX, kStoreTitleY);
    const CClientData* data = InstanceCClientData();
    // The title is chosen once, so the access flag has to be set before the window is made.
    // SetStoreName can replace the text later.
    title->SetText(MsgStr(data && data->m_storageAccess[0] ? kStoreAlternativeTitleText : kStoreTitleText), 0);
    // The plain pointer is taken before AddChild receives the ownership; the other controls below
    // follow the same pattern.
    m_title = title.get();
    AddChild(std::move(title));
    auto tabs = std::make_unique<UITab>();
    tabs->Create(kTabW, kTabH);
    tabs->Move(kTabX, kTabY);
    tabs->SetTabs(itemstore::kKindCount, kStoreTabLook);
    tabs->SendMsg(this, UIRadioBtn::kMsgSetState, 0);
    m_tabs = tabs.get();
    AddChild(std::move(tabs));
    MakeScrollBar(w - kStoreEdge, kStoreBarTop, h - kStoreBarFirstMargin);
    m_visibleRows = StoreRows(h);
    auto search = std::make_unique<UIBitmapEditCtrl>();
    search->Create(kStoreSearchW, kStoreSearchH);
    search->SetBitmap(controls::UIPath("bg_search.bmp").c_str());
    search->Move(kStoreSearchX, h - kStoreSearchBottom);
    search->m_maxLength = kSearchLimit;
    m_search = search.get();
    AddChild(std::move(search));
    auto button = npcwindows::MakeButtonOfLooks("bt_search_normal", "bt_search_over", "bt_search_press", kSearchId);
    button->Move(kStoreSearchButtonX, h - kStoreSearchBottom);
    m_searchButton = button.get();
    AddChild(std::move(button));
    auto close = npcwindows::MakeButton("btn_close", kCloseButtonId);
    close->Move(kStoreCloseX, h - kStoreSearchBottom);
    m_closeButton = close.get();
    AddChild(std::move(close));
    MakeGrip(UIResizer::DIR_BOTTOM, w - kStoreEdge, h - kStoreEdge);
    for (int32_t kind = 0; kind < itemstore::kKindCount; ++kind) {
        auto box = std::make_unique<UICheckBox>();
        box->Create(kKindBoxSize, kKindBoxSize);
        const std::string look = std::string("basic_interface\\") + kStoreKindLooks[kind];
        box->SetBitmap(controls::UIPath((look + "-1.bmp").c_str()).c_str(),
                       controls::UIPath((look + "-2.bmp").c_str()).c_str());
        // Each box carries the id of the window it opens. Its command message brings that id back,
        // and KindOfWindow turns it into the kind.
        box->SetId(static_cast<uint32_t>(UIItemStoreSubWnd::kWindowIds[kind]));
        box->SetToolTip(MsgStr(UIItemStoreSubWnd::kTitleTexts[kind]));
        m_kindBoxes[kind] = box.get();
        AddChild(std::move(box));
    }
    m_defaultControlId = kSearchId;
    MakeCloseButton(nullptr, 0);
    auto sort = std::make_unique<UIItemStoreComboBoxWnd>();
    sort->Create(kStoreSortW, kStoreSortH);
    m_sortBox = sort.get();
    AddChild(std::move(sort));
    for (int32_t text : kStoreSortTexts) m_sortBox->AddItem(MsgStr(text), 0);
    // The kind boxes and the sort box have had no position until now, so this has to follow their
    // creation.
    PlaceBottomControls();
    Rebuild();
    // The box shows the order every storage window shares.
    const int32_t order = itemstore::GetSortOrder();
    m_sortBox->SetCurSel(order);
    // Sends the choice to itself as if the user had made it, so the list and the other open
    // storage windows take the shared order. The box is passed as sender because SendMsg ignores a
    // choice from any other control.
    SendMsg(m_sortBox, dropdown::MSG_CHOSEN, order);
}

// Works from m_w and m_h, so a resize must have set the new size before the call. Controls that
// are not made yet are passed over.
void UIItemStoreWnd::PlaceBottomControls() {
    if (m_search) m_search->Move(kStoreSearchX, m_h - kStoreSearchBottom);
    if (m_searchButton) m_searchButton->Move(kStoreSearchButtonX, m_h - kStoreSearchBottom);
    if (m_closeButton) m_closeButton->Move(kStoreCloseX, m_h - kStoreSearchBottom);
    if (m_grip) m_grip->Move(m_w - kStoreEdge, m_h - kStoreEdge);
    for (int32_t kind = 0; kind < itemstore::kKindCount; ++kind)
        if (m_kindBoxes[kind]) m_kindBoxes[kind]->Move(kKindBoxX + kKindBoxStep * kind, m_h - kKindBoxBottom);
    // An open box places itself above its row.
    if (m_sortBox && !m_sortBox->IsOpen()) m_sortBox->Move(kStoreSortX, m_h - kStoreSortBottom);
}

// The height is held to seven tenths of the screen and then rounded down to whole cells above the
// minimum: a screen of 1080 allows 1080 * 7 / 10 = 756 before rounding. The minimum is tested last
// and wins even where the screen's share is smaller.
int32_t UIItemStoreWnd::SnapHeight(int32_t wanted, int32_t screenHeight) {
    const int32_t height = std::min(wanted, screenHeight * 7 / 10);
    if (height < kMinHeight) return kMinHeight;
    return kMinHeight + (height - kMinHeight) / itemwindows::kCell * itemwindows::kCell;
}

void UIItemStoreWnd::ResizeHeight(int32_t wanted) {
    const int32_t height = SnapHeight(wanted, ScreenLayoutContext().screenHeight);
    if (height != m_h) {
        // The size is set first, as the placing of the bottom controls reads it.
        Resize(m_w, height);
        m_visibleRows = StoreRows(height);
        if (m_scrollBar) {
            m_scrollBar->Move(m_w - kStoreEdge, kStoreBarTop);
            m_scrollBar->Resize(m_scrollBar->GetWidth(), height - kBottomMargin);
        }
        PlaceBottomControls();
        // Has to follow PlaceBottomControls, which has just put the field at 65; this moves it to
        // 77.
        if (m_search) m_search->Move(kStoreResizedSearchX, m_h - kStoreSearchBottom);
        // Comes after the new row count and bar length are set, since how far the list can scroll
        // depends on them.
        UpdateScrollBar();
    }
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->UpdateSnapRect(this);
}

// Points straight into the layout record, so writing through it changes the saved layout. It is
// null while no layout has been given, and callers must test for that.
int32_t* UIItemStoreWnd::SubWindowMask() const { return m_layout ? m_layout->Field("subWnd") : nullptr; }

UICheckBox* UIItemStoreWnd::GetKindBox(int32_t kind) const {
    return kind >= 0 && kind < itemstore::kKindCount ? m_kindBoxes[kind] : nullptr;
}

// A checked box opens its kind's window and keeps it in the saved mask; an
// unchecked one closes it.
void UIItemStoreWnd::OnKindBox(int32_t kind, int32_t state) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    // The kind indexes the table without a test; SendMsg passes on only what KindOfWindow has
    // found.
    const int32_t id = UIItemStoreSubWnd::kWindowIds[kind];
    int32_t* mask = SubWindowMask();
    if (state) {
        if (UIWindow* sub = windows->MakeWindow(id)) {
            // A new kind window starts with no entries and no counts, so both are sent right after
            // it is made.
            sub->SendMsg(this, MSG_REFRESH);
            sub->SendMsg(this, UIItemStoreSubWnd::MSG_COUNTS, m_stored, m_capacity);
        }
        // Kind 3 sets 1 << 3 = 8. The bit is set even when no window could be made, so the choice
        // is still kept for the next visit.
        if (mask) *mask |= 1 << kind;
        return;
    }
    // The same bit is cleared and the others are left as they are: a mask of 9 without kind 3
    // becomes 1.
    if (mask) *mask &= ~(1 << kind);
    if (windows->GetWindow(id)) windows->DeleteWindow(id);
}

// A kind out of range finds no box and is ignored, and a box already in the wanted state is left
// alone, so a repeated call changes nothing.
void UIItemStoreWnd::SetKindCheck(int32_t kind, int32_t state) {
    if (UICheckBox* box = GetKindBox(kind); box && box->GetCheck() != state) box->SetCheck(state);
}

// Looks the windows up without making them, so a closed kind window stays closed.
void UIItemStoreWnd::TellKindWindows(int32_t message) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    for (int32_t id : UIItemStoreSubWnd::kWindowIds)
        if (UIWindow* sub = windows->GetWindow(id)) sub->SendMsg(this, message);
}

// The kind windows show the storage's counts as it does.
void UIItemStoreWnd::TellKindWindowsCounts() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    for (int32_t id : UIItemStoreSubWnd::kWindowIds)
        if (UIWindow* sub = windows->GetWindow(id))
            sub->SendMsg(this, UIItemStoreSubWnd::MSG_COUNTS, m_stored, m_capacity);
}

// The kind windows close with the storage, but the mask keeps them, so the
// same ones open with the next visit.
void UIItemStoreWnd::Close() {
    int32_t* mask = SubWindowMask();
    // The mask is copied before the windows go and written back afterwards, so bits cleared while
    // they close are not lost.
    const int32_t kept = mask ? *mask : 0;
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        for (int32_t id : UIItemStoreSubWnd::kWindowIds) windows->DeleteWindow(id);
        windows->DeleteWindow(UIItemStoreFindWnd::kWindowId);
    }
    if (mask) *mask = kept;
    // Only the request is sent; this method does not delete the storage window itself.
    controls::SendModeMsg(kStoreCloseMsg, 0, 0);
}

void UIItemStoreWnd::ApplyStoreLayout(LayoutRecord* record) {
    // The record is kept by pointer and not copied, so it has to outlive its use here. A null
    // record drops the old one and leaves the window as it is.
    m_layout = record;
    if (!record) return;
    // The check against the present screen comes before the position and height are read from the
    // record. The width is not taken, as only the height can change.
    record->Check(ScreenLayoutContext());
    Move(record->X(), record->Y());
    ResizeHeight(record->H());
    // Only the eight kinds' bits count.
    const int32_t mask = SubWindowMask() ? *SubWindowMask() : 0;
    // Runs on a copy of the mask, since changing a box can write to the saved one. A mask of 5
    // checks kinds 0 and 2; a clear bit does not uncheck a box.
    for (int32_t kind = 0; kind < itemstore::kKindCount; ++kind)
        if (mask & (1 << kind)) SetKindCheck(kind, 1);
    Invalidate();
}

// The state is just an empty begin block and an empty end block. They only show that the storage
// was open; on restoring, SendMsg looks for the pair and fills the list from the client data.
std::vector<uint8_t> UIItemStoreWnd::GetReplayState() {
    std::vector<uint8_t> state;
    MakeTlvBlock(state, kStoreStateBegin, {});
    MakeTlvBlock(state, kStoreStateEnd, {});
    return state;
}

// The search window takes the text, lists what holds it, and the field is
// emptied for the next search. An empty field searches nothing.
void UIItemStoreWnd::Search() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    const std::string text = m_search ? m_search->GetText() : std::string();
    if (text.empty() || !windows) return;
    // The cast gives null for a failed creation as well as for a window of another type, so one
    // test covers both.
    auto* found = dynamic_cast<UIItemStoreFindWnd*>(windows->MakeWindow(UIItemStoreFindWnd::kWindowId));
    if (!found) return;
    found->SetSearchText(text);
    // The refill starts again from the whole storage, which undoes the narrowing of an earlier
    // search; the filter message then applies the new text. The text must already be set by then.
    found->SendMsg(this, UIItemStoreFindWnd::MSG_REFILL, UIItemStoreFindWnd::MSG_FILTER);
    found->SendMsg(this, UIItemStoreFindWnd::MSG_FILTER);
    // The field exists here, as without it the text would have been empty and the method would
    // have returned.
    m_search->SetText("");
}

void UIItemStoreWnd::DragAndDrop(int32_t, int32_t, const DRAG_INFO* drag) { DropInto(*this, drag); }

// Serves the storage window and the kind windows, with the window dropped on as target. The
// alternative storage's refusals come first, then the source of the drag and an open trade, then
// worn ammunition, and only after these is the item taken or its count asked for.
void UIItemStoreWnd::DropInto(UIWindow& target, const DRAG_INFO* drag) {
    if (const CClientData* data = InstanceCClientData(); data && data->m_storageAccess[0]) {
        if (data->m_storageAccess[1] == 1 || data->m_storageCounter == 0) {
            // When the storage is locked and permission is missing as well, the locked text is the
            // one shown.
            shopwindows::RefusalLine(MsgStr(data->m_storageAccess[1] == 1 ? kStoreLockedText : kStoreNoPermissionText));
            return;
        }
    }
    // Only drags from the inventory or the cart are taken. An entry dragged out of the storage and
    // dropped back on it just ends its drag, as does a missing drag.
    const bool taken = drag && (drag->kind == DragState::KIND_INVENTORY || drag->kind == DragState::KIND_CART);
    if (!taken || shopwindows::TradeWindowOpen()) {
        shopwindows::ModeMsg(shopwindows::kModeEndDrag);
        return;
    }
    if (itemwindows::RefuseWornAmmunition()) return;
    // A stack's count box answers the storage window itself.
    if (drag->count == 1)
        target.SendMsg(&target, MSG_TAKE_DROP);
    else
        shopwindows::AskCount(UIItemDropCntWnd::kToStorage);
}

// The storage has one column: the grid's cell under the point, scrolled.
ITEM_RECORD UIItemStoreWnd::GetColumnItemAt(int32_t x, int32_t y) const { return GetItemAt(x, y); }

void UIItemStoreWnd::OnLBtnDown(int32_t x, int32_t y) {
    // Above the grid the frame handles the press; from there down it starts a drag of the entry
    // under the point.
    if (y < kGridY) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    itemwindows::DragStorageEntry(GetColumnItemAt(x, y));
}

void UIItemStoreWnd::OnRBtnDown(int32_t x, int32_t y) { ShowOrQuickMove(GetColumnItemAt(x, y)); }

void UIItemStoreWnd::OnMouseHover(int32_t x, int32_t y) {
    const ITEM_RECORD item = GetColumnItemAt(x, y);
    if (item.index == 0) return;
    std::string name;
    item.MakeFullName(name);
    // Only an identified item tells how many options it has.
    if (item.isIdentified != 0 && item.optionCount > 0)
        name = FormatMsg(MsgStr(kStoreOptionNameText), name, item.optionCount);
    ShowCellBalloon(x, y, name, CClientData::GetItemNameColor(item));
}

// Also serves the search and kind windows, so it works only from the record it is given. An empty
// record, from a click beside the entries, does nothing.
void UIItemStoreWnd::ShowOrQuickMove(const ITEM_RECORD& shown) {
    if (shown.index == 0) return;
    // The high bit tells whether the key is held down now; the low bit is a toggle state and must
    // not count.
    if ((platform::GetKeyState(platform::VK_MENU) & 0x8000) == 0) {
        shopwindows::ShowItemInfo(shown);
        return;
    }
    UIWindowMgr* windows = InstanceUIWindowMgr();
    CGameMode* game = itemwindows::CurrentGameMode();
    if (!windows || !game) return;
    // The inventory goes before the cart when both are open, and with neither open nothing is
    // sent.
    const bool toBag = windows->GetWindow(kStoreInventoryWnd) != nullptr;
    if (!toBag && !windows->GetWindow(kStoreCartWnd)) return;
    // The answer to the last move sets the flag again.
    if (game->m_itemMoveReady == 0) return;
    game->m_itemMoveReady = 0;
    // The whole stack is moved, without asking for a count.
    shopwindows::ModeMsg(toBag ? kStoreToInventoryMsg : kStoreToCartMsg, shown.index, shown.count);
}

// The drop confirmed (at once, or by the count box with its count).
void UIItemStoreWnd::TakeDrop() { PutInDragged(); }

void UIItemStoreWnd::PutInDragged() {
    // The message that leads here carries no item, so the drag in progress supplies the source,
    // index and count.
    const DRAG_INFO* drag = itemwindows::CurrentDrag();
    if (drag && drag->kind == DragState::KIND_INVENTORY)
        shopwindows::ModeMsg(kStoreFromInventoryMsg, drag->index, drag->count);
    else if (drag && drag->kind == DragState::KIND_CART)
        shopwindows::ModeMsg(kStoreFromCartMsg, drag->index, drag->count);
    // Sent in every case, also when the drag came from elsewhere, and last, because the messages
    // above still read the drag.
    shopwindows::ModeMsg(shopwindows::kModeEndDrag);
}

void UIItemStoreWnd::SetStoreName(const std::string& name) {
    if (m_title) m_title->SetTextEllipsis(name.c_str());
    Invalidate();
}

// Gives the whole name, even where the title shows it shortened with an ellipsis.
std::string UIItemStoreWnd::GetStoreName() const { return m_title ? m_title->GetFullText() : std::string(); }

void UIItemStoreWnd::SetListComplete(bool complete) {
    // Until this is true, OnDraw shows the waiting notice in place of the entries and hides the
    // scroll bar.
    m_listComplete = complete;
    Invalidate();
}

// The reason is the refresh message's wparam; only the search id has a meaning here, and any other
// value gives the plain list of the tab.
void UIItemStoreWnd::Rebuild(intptr_t reason) {
    m_items.clear();
    if (const CClientData* data = InstanceCClientData())
        for (const ITEM_RECORD& item : data->m_storage)
            if (item.index != 0 && itemstore::KindOf(item) == m_tab) m_items.push_back(item);
    // Sorting comes before the text filter, so both ways out of this method work on the ordered
    // list.
    SortEntries();
    // A refill for a search keeps only the entries that hold the field's text;
    // an empty tab has nothing to show or to pass on.
    const std::string text = m_search ? m_search->GetText() : std::string();
    if (reason == kSearchId && !text.empty()) {
        for (ITEM_RECORD& entry : m_items) m_names.Name(entry);
        if (!itemstore::FilterByName(m_items, text)) return;
        UpdateScrollBar();
        Invalidate();
        TellKindWindows(MSG_REFRESH);
        if (UIWindow* found = SearchWindow()) found->SendMsg(this, MSG_REFRESH);
        return;
    }
    // The other windows read the storage themselves, so they are told to refresh rather than given
    // this tab's entries.
    TellKindWindows(MSG_REFRESH);
    if (UIWindow* found = SearchWindow()) found->SendMsg(this, MSG_REFRESH);
    Invalidate();
    UpdateScrollBar();
}

// Finds the search window only if it is open and never makes it; callers must expect null.
UIWindow* UIItemStoreWnd::SearchWindow() const {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->GetWindow(UIItemStoreFindWnd::kWindowId) : nullptr;
}

// Names are made only when an order asks for them.
void UIItemStoreWnd::SortEntries() {
    const itemstore::SortOrder order = itemstore::GetSortOrder();
    if (order == itemstore::kSortNone) return;
    for (ITEM_RECORD& entry : m_items) m_names.Name(entry);
    itemstore::SortByName(m_items, order);
}

// The order is read back after it is set, so the stored value decides and not the argument. For
// "none" the list must be read again, as the storage's own order is lost once the entries are
// sorted; any other order sorts what is already there and tells the open windows to do the same.
void UIItemStoreWnd::ChooseSortOrder(int32_t order) {
    itemstore::SetSortOrder(order);
    if (itemstore::GetSortOrder() == itemstore::kSortNone) {
        Rebuild();
        return;
    }
    SortEntries();
    TellKindWindows(kStoreSortedMsg);
    if (UIWindow* found = SearchWindow()) found->SendMsg(this, UIItemStoreFindWnd::MSG_SORTED);
    Invalidate();
    UpdateScrollBar();
}

intptr_t UIItemStoreWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                 intptr_t y) {
    switch (message) {
        case MSG_REFRESH: Rebuild(wparam); return 0;
        case MSG_TAKE_DROP: TakeDrop(); return 0;
        case MSG_TAB:
            // Tab numbers are kind numbers, and a value outside the range takes the nearest tab.
            m_tab = std::clamp(static_cast<int32_t>(wparam), 0, itemstore::kKindCount - 1);
            Invalidate();
            Rebuild();
            return 0;
        case MSG_COUNTS:
            // Both counts are kept as well as passed on, since a kind window opened later is given
            // them by OnKindBox.
            m_stored = static_cast<int32_t>(wparam);
            m_capacity = static_cast<int32_t>(lparam);
            Invalidate();
            TellKindWindowsCounts();
            return 0;
        case dropdown::MSG_CHOSEN:
            // A choice from any other sender is taken without effect.
            if (sender && sender == m_sortBox) ChooseSortOrder(static_cast<int32_t>(wparam));
            return 0;
        case MSG_GRIP:
            // The grip's x holds the wanted height; the width it sends is ignored.
            if (wparam == UIResizer::DIR_BOTTOM) ResizeHeight(static_cast<int32_t>(x));
            return 0;
        case windowmsg::LAYOUT_RECORD: ApplyStoreLayout(reinterpret_cast<LayoutRecord*>(wparam)); return 0;
        case kRestoreStateMsg:
            // The list is refilled only when the restored bytes run from the begin block to the
            // end block.
            if (shopwindows::StateReachesEnd(RestoreStateBytes(wparam, lparam), kStoreStateBegin, kStoreStateEnd))
                Rebuild();
            return 0;
        case kCommandMsg:
            if (wparam == kCloseButtonId) {
                Close();
                return 0;
            }
            // For a kind box wparam is the id of its window and lparam the new check state.
            if (const int32_t kind = UIItemStoreSubWnd::KindOfWindow(static_cast<int32_t>(wparam)); kind >= 0) {
                OnKindBox(kind, static_cast<int32_t>(lparam));
                return 0;
            }
            if (wparam == kSearchId) {
                Search();
                return 0;
            }
            break;
        default: break;
    }
    return UIItemBaseWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void UIItemStoreWnd::DrawWaitingNotice() {
    const int32_t columns = (m_w - kGridX) / itemwindows::kCell, rows = StoreRows(m_h);
    // Covers the whole grid first, so no cells or names show around the panel.
    FillBox(kGridX, kGridY, itemwindows::kCell * columns, itemwindows::kCell * rows, SkinChipFill(2, 2));
    // Three shapes lie on each other from the outside in. The second starts one further in and is
    // two narrower, 185 against 187, which leaves an edge of 1; the third starts five further in
    // and is ten narrower, which leaves a border of 5. Drawn in another order, the larger ones
    // would hide the smaller.
    DrawRoundRect(55, 131, 187, 139, kStoreWaitFrame);
    FillRoundRect(56, 132, 185, 137, kStoreWaitPanel);
    FillRoundRect(61, 137, 175, 127, kStoreWaitInner);
    if (CBitmapRes* picture = controls::LoadUIBitmap(controls::UIPath("basic_interface\\notice_zadiro.bmp")))
        DrawBitmap(kStoreWaitPictureX, kStoreWaitPictureY, picture, false);
    for (const StoreWaitLine& line : kStoreWaitLines)
        TextOutCentered(kStoreWaitBandX, line.y, MsgStr(line.text), kStoreWaitBandW, 0, line.height, line.colour,
                        line.bold);
}

void UIItemStoreWnd::OnDraw() {
    DrawTitleBar(false, nullptr, 0);
    // At this height only the title bar is left, and there is nothing below it to draw.
    if (m_h == kGridY) return;
    DrawGridBorders(true);
    FillGridBackground();
    DrawButtonBar(kStoreButtonBarVariant, m_w, 1);
    const bool waiting = !m_listComplete;
    // Set on each drawing, so the bar comes back once the list is complete.
    if (m_scrollBar) m_scrollBar->SetShow(waiting ? 0 : 1);
    if (waiting) {
        DrawWaitingNotice();
        return;
    }
    const int32_t rows = StoreRows(m_h);
    for (int32_t r = 0; r < rows; ++r) DrawItemWinMid(kGridX, kGridY + r * itemwindows::kCell);
    // Fills the grid to the right of the icon column, one cell less than its full width, as the
    // ground for the names. It has to come before the entries, or it would cover them.
    FillBox(kGridX + itemwindows::kCell, kGridY, itemwindows::kCell * ((m_w - kGridX) / itemwindows::kCell - 1),
            itemwindows::kCell * rows, SkinChipFill(2, 2));
    ForEachShown([&](const ITEM_RECORD& item, int32_t, int32_t row) {
        const int32_t top = kGridY + row * itemwindows::kCell;
        DrawItemIconWithCount(kGridX + itemwindows::kIconInset, top + itemwindows::kIconInset, item,
                              item.isIdentified != 0, false);
        DrawItemName(*this, kStoreNameX, top + kStoreNameDy, kStoreNameW, item, 12);
    });
    // The used slots (red when full), then "/" and the capacity in black.
    if (CBitmapRes* icon = controls::LoadUIBitmap(controls::UIPath("inventory\\icon_num.bmp")))
        DrawBitmap(kStoreCountIconX, m_h - kStoreCountIconBottom, icon, false);
    // Sixteen characters hold the longest number, 11 with its sign, with the slash and the closing
    // zero, so n and c are the true text lengths.
    char stored[16], capacity[16];
    const int32_t n = std::snprintf(stored, sizeof stored, "%d", m_stored);
    const int32_t c = std::snprintf(capacity, sizeof capacity, "/%d", m_capacity);
    // Red starts when the two are equal: 599 of 600 is grey and 600 of 600 is red, and so is 0 of
    // 0.
    TextOut(kStoreCountX, m_h - kStoreCountBottom, stored, n, 0, 11, m_stored < m_capacity ? kStoreDarkGrey : kStoreRed);
    // The capacity starts one past the measured width of the first number, so it moves right as
    // that number grows.
    TextOut(kStoreCountX + GetStdStringWidth(stored, n) + 1, m_h - kStoreCountBottom, capacity, c, 0, 11, 0);
}

// Registers the storage window alone; the search and kind windows it opens have their own
// registration function.
void RegisterItemStoreWindow() {
    UIWindowMgr::RegisterWindow(UIItemStoreWnd::kWindowId, [] { return std::make_unique<UIItemStoreWnd>(); });
}
