/*
 * Shows the player's carried items in a scrolled grid under four tabs and turns clicks, drags and
 * drops on them into messages to the game mode or into small packets. Refill copies the client
 * data's records that belong to the chosen tab into m_items, and drawing, hit testing and hovering
 * work on that copy through ForEachShown and its cell numbers. Actions that start a move fetch the
 * record again from the client data by its index, since the copy may be older. Tab changes,
 * resizing, layout loading and the buttons come together in SendMsg. The lock, compare and sort
 * settings are globals, so they outlive the window.
 */
#include "ui/windows/uiitemwnd.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "3dlib/screenquads.h"
#include "3dlib/texture.h"
#include "app/mode.h"
#include "app/modemgr.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/inventoryoptions.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "gamemode/packets/itempacketlines.h"
#include "network/connection.h"
#include "platform/clock.h"
#include "platform/keystate.h"
#include "platform/winmsg.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uitabcontrol.h"
#include "ui/controls/uitoggle.h"
#include "ui/skinmgr.h"
#include "ui/snapmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windows/itemwindowsupport.h"
#include "ui/windows/shopwindowsupport.h"
#include "ui/windows/uiequipwnd.h"
#include "ui/windows/uirefiningwnd.h"
#include "ui/windows/uivumalwnds.h"

namespace {

using itemwindows::kCell;
using itemwindows::kIconInset;

// This is also the rolled-up height: m_h equal to it is the test for a minimised window in drawing
// and in ToggleMinimised.
constexpr int32_t kInvTitleHeight = 17;
constexpr int32_t kInvRightMargin = 20;
// Limits for the height asked for by the grip or a saved layout. A tall tab strip can still push
// the result above the maximum, see ResizeToTabs.
constexpr int32_t kInvMinHeight = 102, kInvMaxHeight = 240;
constexpr int32_t kInvTitleText = 106;
constexpr int32_t kInvEdge = 15;
// The tab strip: place, thickness, margin and labels.
constexpr int32_t kInvTabsX = 3, kInvTabsY = 18, kInvTabThickness = 17, kInvTabMargin = 10;
// The tabs are added in this order, so a label's position is the tab number that BelongsToTab and
// MSG_TAB work with.
constexpr int32_t kInvTabLabels[UIItemWnd::kTabs] = {1465, 2050, 1471, 2051};
// The bottom bar's controls hang from the bottom edge.
constexpr int32_t kInvDropLockX = 79, kInvDropLockUp = 16, kInvDropLockW = 14, kInvDropLockH = 11;
constexpr int32_t kInvCompareX = 103, kInvCompareUp = 17, kInvCompareSize = 12;
constexpr int32_t kInvSlotCountX = 23, kInvSlotCountUp = 17;
constexpr int32_t kInvDealLockX = 124, kInvDealLockUp = 19;
constexpr int32_t kInvSortX = 157, kInvSortUp = 19;
constexpr int32_t kInvNoticeX = 30, kInvNoticeUp = 50;
constexpr int32_t kInvDropLockTip = 2843, kInvCompareTip = 2842, kInvSlotCountTip = 3560, kInvDealLockTip = 2952,
                  kInvSortTip = 3007, kInvNoticeText = 2951;
// Mode messages of the item actions.
enum : int32_t {
    // Ends the drag in progress. A branch that still needs the drag state has to read it before
    // sending this.
    kInvMsgEndDrag = 18,
    kInvMsgEquip = 19,
    kInvMsgUnequip = 20,
    kInvMsgUse = 27,
    kInvMsgToTrade = 51,
    kInvMsgToStorage = 55,
    kInvMsgFromStorage = 56,
    kInvMsgToCart = 76,
    kInvMsgFromCart = 77,
    kInvMsgEquipAmmunition = 87,
    kInvMsgCard = 123,
    kInvMsgToSwapSet = 302,
    kInvMsgFromSwapSet = 303,
    kInvMsgSlotCount = 310,
};
// These ids mostly serve to ask whether a window is open, because an open storage, trade, cart or
// refining window changes what a click or a drop does.
constexpr int32_t kInvCountBoxWnd = 15, kInvNpcDialogWnd = 16, kInvNpcMenuWnd = 17,
                  kInvTradeWnd = 31, kInvStorageWnd = 33, kInvCartWnd = 40, kInvCraftWnd = 80,
                  kInvMailComposeWnd = 264, kInvRefineWnd = 295, kInvMenuIconWnd = 307;
constexpr int32_t kInvCountBoxAsk = 13, kInvCountBoxPurpose = 6;
constexpr int32_t kInvMailTakeBackMsg = 104, kInvCraftTakeMsg = 75, kInvRefineTakeMsg = 23;
constexpr int32_t kInvMenuIconCommand = 270, kInvMenuIconValue = 178;
// Items that ask before they are used: a type and one item.
constexpr int32_t kInvAskedType = 18, kInvAskedItem = 12802;
constexpr int32_t kInvAskTypeText = 1226, kInvAskItemText = 2373;
constexpr int32_t kInvYesNoBox = 2;
// The identifying items, the refusal without them, the ammunition's refusal.
constexpr int32_t kInvMagnifier = 611, kInvMagnifier2 = 12325, kInvNoMagnifierText = 2735, kInvAmmoText = 657;
constexpr int32_t kInvHoverOptionsText = 2551, kInvHoverText = 183;
// Text colours hold red in the lowest byte, so 0x0000FF is red and not blue.
constexpr uint32_t kInvCountGrey = 0x232323, kInvCountRed = 0x0000FF, kInvBlack = 0;
constexpr uint32_t kInvLineGrey = 0xFFC0C0C0u, kInvWhite = 0xFFFFFFFFu, kInvSwapBacking = 0x22FFFFFFu;
constexpr int32_t kInvIconSize = 24;
// "메시지"
constexpr const char* kInvBoxTitle = "\xb8\xde\xbd\xc3\xc1\xf6";
constexpr const char* kInvFolder = "inventory\\";
constexpr const char* kInvLockOn = "bt_itemDeal_lock_on";
constexpr const char* kInvLockOff = "bt_itemDeal_lock_off";

// Builds the path from a bare stem: "bt_close" becomes "inventory\bt_close.bmp" before UIPath
// places it among the interface pictures.
std::string InvPicture(const std::string& stem) { return controls::UIPath((kInvFolder + stem + ".bmp").c_str()); }

// The high bit tells that the key is down now. The low bit, which follows toggling, must not
// count, so the result is masked.
bool InvKeyHeld(int32_t key) { return (platform::GetKeyState(key) & 0x8000) != 0; }

// The same four types form group 4 in FavoriteGroup; a type added here belongs there and in the
// list of tab 2 as well.
bool InvIsAmmunitionType(int32_t type) { return type == 10 || type == 16 || type == 17 || type == 19; }

// Without a running game mode the message is dropped and 0 comes back, so callers need no check of
// their own.
intptr_t InvModeMsg(int32_t message, intptr_t a = 0, intptr_t b = 0) {
    CGameMode* game = itemwindows::CurrentGameMode();
    return game ? game->SendMsg(message, a, b) : 0;
}

// Callers read null as "not open", which also covers the time when there is no window manager.
UIWindow* InvWindow(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->GetWindow(id) : nullptr;
}

// With no window manager to ask through, the answer is cancel, so an item that needs a
// confirmation is not used without one.
int32_t InvAsk(const std::string& text) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->ShowModalMessageBox(text, kInvYesNoBox, 1, 0, 0, kInvBoxTitle, 280, 120, 0)
                   : UIWindowMgr::MODAL_CANCEL;
}

// Builds the packet by hand with the low byte first: index 300 (0x012C) goes out as 2C 01. A
// negative flag means the packet has no flag byte, so 4 bytes are sent instead of 5. Indexes above
// 65535 would lose their upper bits.
void InvSendIndexPacket(uint16_t id, int32_t index, int32_t flag) {
    uint8_t packet[5] = {static_cast<uint8_t>(id & 0xFF), static_cast<uint8_t>(id >> 8),
                         static_cast<uint8_t>(index & 0xFF), static_cast<uint8_t>((index >> 8) & 0xFF),
                         static_cast<uint8_t>(flag)};
    InstanceCTevConnection().SendPacket(flag < 0 ? 4 : 5, packet);
}

// Packs a skin colour as an opaque fill with red in the lowest byte: r 10, g 20, b 30 gives
// 0xFF1E140A. With no skin manager the parts stay 0 and the fill is black.
uint32_t InvChipFill(int32_t column, int32_t row) {
    int32_t r = 0, g = 0, b = 0;
    if (CSkinMgr* skin = InstanceCSkinMgr()) skin->GetChipColor(column, row, r, g, b);
    return 0xFF000000u | static_cast<uint32_t>(b) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(r);
}

// Whether the equipment window shows its swap-equipment panel.
bool InvSwapPanelOpen() {
    // A closed window gives null, and the cast of null is null again, so one test covers both a
    // missing window and one of another class.
    const auto* equipment = dynamic_cast<const UIEquipWnd*>(InvWindow(UIEquipWnd::kOwnWindowId));
    return equipment && equipment->IsSwapPanelShown();
}

// The inventory's tab strip takes only the inventory's own items (a drop on
// a tab moves them into or out of the favourites); anything else let go over
// it is a drop on the inventory itself, so a stack from storage or the cart
// is still taken.
class InvTabStrip : public UITabControl {
public:
    // The base class handles the drop when the parent is not an inventory window or there is no
    // drag to look at.
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* dragInfo) override {
        auto* inventory = dynamic_cast<UIItemWnd*>(m_parent);
        if (!inventory || !dragInfo) {
            UITabControl::DragAndDrop(x, y, dragInfo);
            return;
        }
        // The point arrives relative to the strip. DropOnTab gets the tab under it, while the
        // inventory's own handler needs window coordinates, hence the added m_x and m_y in the
        // other branch.
        if (dragInfo->kind == DragState::KIND_INVENTORY)
            inventory->DropOnTab(HitTestTab(x, y));
        else
            inventory->DragAndDrop(x + m_x, y + m_y, dragInfo);
    }
};

}  // namespace

// --- The item-deal lock's notice ---

UINoticeMessageBox_LockSellItem::UINoticeMessageBox_LockSellItem() : UIFrameWnd(false) {
    // The notice's lifetime runs from construction, not from its first drawing, so time spent
    // hidden on another tab counts too.
    m_createdAt = platform::timeGetTime();
}

void UINoticeMessageBox_LockSellItem::OnCreate(int32_t, int32_t) {
    const std::string close = InvPicture("bt_close");
    if (UIBitmapButton* button = AddBitmapButton(*this, kCloseButtonId, close, close, close, nullptr))
        button->Move(229, 4);
}

void UINoticeMessageBox_LockSellItem::OnDraw() {
    DrawBitmap(0, 0, controls::LoadUIBitmap(InvPicture("popup_itemDeal_lock")), false);
    TextOutCentered(0, 5, MsgStr(kInvNoticeText), m_w, 0, 12, 0xFFFFFF);
}

void UINoticeMessageBox_LockSellItem::OnProcess() {
    // Running out of time sends the same command as the close button, so both ways of closing end
    // in the parent's handler.
    if (platform::timeGetTime() - m_createdAt >= kLifeMs) SendMsg(this, kCommandMsg, kCloseButtonId);
}

intptr_t UINoticeMessageBox_LockSellItem::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                                  intptr_t x, intptr_t y) {
    if (message == kCommandMsg && wparam == kCloseButtonId) {
        // The notice does not remove itself. It passes itself as the sender because the
        // inventory's own close button has the same id, and the parent tells the two apart by the
        // sender alone.
        if (m_parent) m_parent->SendMsg(this, kCommandMsg, kCloseButtonId);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// --- The inventory ---

UIItemWnd::UIItemWnd() = default;

// Sets up the frame controls, the grid size and the first item list, then the tab strip and the
// bottom controls. PlaceBottomControls comes last because it moves just those controls that
// already exist.
void UIItemWnd::OnCreate(int32_t w, int32_t h) {
    MakeGrip(kGripCorner, w - kInvEdge, h - kInvEdge);
    MakeScrollBar(w - kInvEdge, kGridY, h - kFrameHeight);
    m_baseButton = MakeBaseButton();
    m_miniButton = MakeMiniButton("Ctrl+E", w);
    m_closeButton = MakeCloseButton("Alt+E", w);
    // Kept so that ToggleMinimised can restore this height after the window has been rolled up.
    m_fullHeight = h;
    m_columns = (w - kGridX) / kCell;
    // A partly visible row does not count, and a height below the frame's gives 0 rows instead of
    // a negative number.
    m_visibleRows = std::max(0, (h - kFrameHeight) / kCell);
    SendMsg(this, MSG_REFRESH);

    auto tabs = std::make_unique<InvTabStrip>();
    tabs->Init(UITabControl::STYLE_VERTICAL_RIGHT, kInvTabThickness, kInvTabMargin, false, false, false, 0, 0, 0, 0,
               0, 0);
    for (int32_t label : kInvTabLabels) tabs->AddTab(MsgStr(label));
    tabs->ResizeToTabs();
    tabs->Move(kInvTabsX, kInvTabsY);
    tabs->SelectTab(m_tab);
    // The plain pointer is taken before the unique_ptr is moved away. The child list owns the
    // strip from then on and m_tabs just refers to it; the controls below follow the same pattern.
    m_tabs = tabs.get();
    AddChild(std::move(tabs));

    auto dropLock = std::make_unique<UICheckBox>();
    dropLock->Create(kInvDropLockW, kInvDropLockH);
    dropLock->SetBitmap(InvPicture("item_drop_lock_on").c_str(), InvPicture("item_drop_lock_off").c_str());
    dropLock->SetCheckNoNotify(g_itemDropLock != 0 ? 1 : 0);
    dropLock->SetToolTip(MsgStr(kInvDropLockTip));
    m_dropLock = dropLock.get();
    AddChild(std::move(dropLock));
    auto compare = std::make_unique<UICheckBox>();
    compare->Create(kInvCompareSize, kInvCompareSize);
    compare->SetBitmap(InvPicture("item_compare_on").c_str(), InvPicture("item_compare_off").c_str());
    compare->SetId(ID_COMPARE);
    // Shows the stored setting without a notification, so building the window does not act like a
    // click by the player.
    compare->SetCheckNoNotify(g_itemCompare != 0 ? 1 : 0);
    compare->SetToolTip(MsgStr(kInvCompareTip));
    m_compare = compare.get();
    AddChild(std::move(compare));

    const std::string count = InvPicture("icon_num");
    m_slotCount = AddBitmapButton(*this, ID_SLOT_COUNT, count, count, count, MsgStr(kInvSlotCountTip));
    m_dealLock = AddBitmapButton(*this, ID_DEAL_LOCK, InvPicture(g_itemDealLock ? kInvLockOn : kInvLockOff),
                                 InvPicture("bt_itemDeal_lock_over"), InvPicture("bt_itemDeal_lock_press"),
                                 MsgStr(kInvDealLockTip));
    m_sort = AddBitmapButton(*this, ID_SORT, InvPicture("bt_sort"), InvPicture("bt_sort_over"),
                             InvPicture("bt_sort_press"), MsgStr(kInvSortTip));
    PlaceBottomControls();
}

// Decides which tab shows an item. A favourite appears on the favourites tab alone, whatever its
// type, and any other item goes by its type and by the tab's filter. A filter value without a case
// shows nothing.
bool UIItemWnd::BelongsToTab(const ITEM_RECORD& item, int32_t tab) const {
    if (item.isFavorite != 0) return tab == kFavoritesTab;
    const int32_t t = item.type;
    switch (tab) {
        case 0:
            switch (m_tabFilters[0]) {
                case 0: return t == 0;
                case 2: return t == 1 || t == 2;
                case 3: return t == 0 || t == 1 || t == 2 || t == 18;
                default: return false;
            }
        case 1: {
            // Types 4 to 15 without 6, 7 and 10 leave 4, 5, 8, 9 and 11 to 15. Filters 0 and 1
            // split this set between them except for type 15, which filter 3 alone lets through.
            const bool equipment = t >= 4 && t <= 15 && t != 6 && t != 7 && t != 10;
            switch (m_tabFilters[1]) {
                case 0: return t == 5 || t == 8 || t == 9;
                case 1: return t == 4 || (t >= 11 && t <= 14);
                case 3: return equipment;
                default: return false;
            }
        }
        case 2:
            // This tab has a single working filter value, 4. With the filters at 3, 3 and 4, each
            // type from 0 to 19 falls into exactly one of the first three tabs; a higher type
            // shows up just as a favourite.
            return m_tabFilters[2] == 4 &&
                   (t == 3 || t == 6 || t == 7 || t == 10 || t == 16 || t == 17 || t == 19);
        default: return false;
    }
}

// Gives the first sort key of the favourites, lower groups coming first. Types without a case get
// 10 and so end up behind the known ones, which stop at 6.
int32_t UIItemWnd::FavoriteGroup(int32_t type) {
    switch (type) {
        case 0: case 1: case 2: return 0;
        case 18: return 1;
        case 4: case 11: case 12: case 13: case 14: return 2;
        case 5: case 8: case 9: case 15: return 3;
        case 10: case 16: case 17: case 19: return 4;
        case 6: return 5;
        case 3: case 7: return 6;
        default: return 10;
    }
}

// Must run again after the inventory or the tab changes, because m_items holds copies and does not
// follow the client data by itself.
void UIItemWnd::Refill() {
    // Once the sort button has set the flag, later refills of this tab go through the sorted path
    // too, so the order survives a change in the inventory.
    if (m_tab == kFavoritesTab && g_favoritesSorted != 0) {
        RebuildFavouritesSorted();
        return;
    }
    // The list is emptied even when there is no client data, which leaves an empty grid. Records
    // with index 0 are empty and are passed over.
    m_items.clear();
    if (const CClientData* data = InstanceCClientData())
        for (const ITEM_RECORD& item : data->m_inventory)
            if (item.index != 0 && BelongsToTab(item, m_tab)) m_items.push_back(item);
    Invalidate();
    UpdateScrollBar();
}

// Collects the favourites with their sort keys, sorts them and replaces m_items. This changes the
// displayed order alone; the client data's inventory stays as it is.
void UIItemWnd::RebuildFavouritesSorted() {
    struct Keyed {
        // The keys are worked out once per item, so the comparison need not build full names again
        // and again while sorting.
        int32_t group;
        std::string name;
        ITEM_RECORD item;
    };
    std::vector<Keyed> favourites;
    if (const CClientData* data = InstanceCClientData())
        for (const ITEM_RECORD& item : data->m_inventory)
            if (item.index != 0 && item.isFavorite != 0) {
                std::string name;
                item.MakeFullName(name);
                favourites.push_back({FavoriteGroup(item.type), std::move(name), item});
            }
    // Names compare byte by byte: a prefix sorts first.
    std::stable_sort(favourites.begin(), favourites.end(), [](const Keyed& a, const Keyed& b) {
        // The group decides before the name: a type 18 item called "A" (group 1) still comes after
        // a type 0 item called "Z" (group 0). Items equal in both keep their inventory order
        // thanks to the stable sort.
        return a.group != b.group ? a.group < b.group : a.name < b.name;
    });
    m_items.clear();
    for (Keyed& entry : favourites) m_items.push_back(std::move(entry.item));
    Invalidate();
    UpdateScrollBar();
}

// A flag other than 0 leaves the marks alone.
void UIItemWnd::ClearNewMarks(int32_t flag) {
    if (flag != 0) return;
    if (CClientData* data = InstanceCClientData())
        for (ITEM_RECORD& item : data->m_inventory) item.isNew = 0;
    // The shown records are copies, so clearing the client data is not enough: the marks would
    // stay in the grid until the next refill.
    for (ITEM_RECORD& item : m_items) item.isNew = 0;
    if (UIWindow* menuIcons = InvWindow(kInvMenuIconWnd))
        menuIcons->SendMsg(this, kCommandMsg, kInvMenuIconCommand, kInvMenuIconValue);
}

// Finds the item under a point given in window coordinates. Callers test for index 0, which stands
// for an empty cell, a point outside the grid or a point over the margin at the right edge.
ITEM_RECORD UIItemWnd::GetItemAt(int32_t x, int32_t y) const {
    if (x < kGridX || x >= m_w - kInvRightMargin || y <= kGridY - 1 || y >= kGridY + kCell * m_visibleRows)
        return ITEM_RECORD{};
    // Cells are numbered row by row from the top row now in view. With 7 columns, a point in the
    // third row and second column gives 2 * 7 + 1 = 15. The divisor and the row length must match
    // those in OnDraw, or clicks would hit other items than the ones drawn.
    const int32_t wanted = (y - kGridY) / kCell * std::max(m_columns, 1) + (x - kGridX) / kCell;
    ITEM_RECORD found;
    ForEachShown([&](const ITEM_RECORD& item, int32_t, int32_t cell) {
        if (cell == wanted) found = item;
    });
    return found;
}

// The locked look needs both the lock and the favourites tab; on the other tabs the lock stays on
// without showing.
bool UIItemWnd::LockLook() const { return g_itemDealLock != 0 && m_tab == kFavoritesTab; }

bool UIItemWnd::IsCarriedCountFull() const {
    const CClientData* data = InstanceCClientData();
    if (!data) return false;
    // Worn items count towards the limit as well as those in the bag. The sum is made in 64 bits
    // so that adding the counts cannot overflow.
    const int64_t carried = static_cast<int64_t>(data->GetInventoryItemCount()) + data->CountEquipItems() +
                            data->CountEquipItems2();
    // Exactly at the limit already counts as full. With no client data the answer is false.
    return carried >= kBaseItemLimit + static_cast<int64_t>(data->m_extraInventorySlots);
}

// Paints from back to front: frame and background, empty cells, new marks, icons, then the slot
// count. Changing the order would hide the marks or icons under the cells.
void UIItemWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(kInvTitleText), 0);
    // A rolled-up window is nothing but its title bar, so the rest is skipped.
    if (m_h == kInvTitleHeight) return;
    const bool lockLook = LockLook();
    DrawGridBorders(m_h > 120);
    if (lockLook)
        FillBox(kInvRightMargin, kGridY, m_w - 21, m_h - kFrameHeight, InvChipFill(0, 8));
    else
        FillGridBackground();
    // The notice and the two favourites buttons follow the tab at drawing time, so a tab change
    // needs no more than the Invalidate that the refill does. Hiding the notice here does not
    // close it.
    if (m_dealNotice) m_dealNotice->SetShow(lockLook ? 1 : 0);
    if (m_dealLock) m_dealLock->Enable(m_tab == kFavoritesTab);
    if (m_sort) m_sort->Enable(m_tab == kFavoritesTab);
    DrawButtonBar(0, 0, 1);
    FillBox(kInvRightMargin, kGridY, 1, m_h - kFrameHeight, kInvLineGrey);
    FillBox(18, m_h - 21, 2, 1, kInvWhite);

    CBitmapRes* lockedCell = lockLook ? controls::LoadUIBitmap(InvPicture("itemwin_mid_lock")) : nullptr;
    const int32_t rows = (m_h - kFrameHeight) / kCell, columns = (m_w - kGridX) / kCell;
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c) {
            if (lockLook) {
                if (lockedCell) DrawBitmap(kGridX + c * kCell, kGridY + r * kCell, lockedCell, false);
            } else {
                DrawItemWinMid(kGridX + c * kCell, kGridY + r * kCell);
            }
        }
    const CClientData* data = InstanceCClientData();
    CBitmapRes* newMark = lockLook ? controls::LoadUIBitmap(InvPicture("itemwin_new_lock")) : nullptr;
    // Drawing divides by this number, so it must not be 0 even when the window is too narrow for a
    // column.
    const int32_t perRow = std::max(m_columns, 1);
    ForEachShown([&](const ITEM_RECORD& item, int32_t, int32_t cell) {
        // The reverse of the sum in GetItemAt: with 7 columns, cell 15 lands in column 15 % 7 = 1
        // and row 15 / 7 = 2, both counted from 0.
        const int32_t left = kGridX + cell % perRow * kCell, top = kGridY + cell / perRow * kCell;
        if (item.isNew != 0) {
            if (lockLook) {
                if (newMark) DrawBitmap(left, top, newMark, false);
            } else {
                DrawNewItemMark(left, top);
            }
        }
        DrawItemIconWithCount(left + kIconInset, top + kIconInset, item, item.isIdentified != 0, false);
    });
    if (!data) return;
    const int64_t carried = static_cast<int64_t>(data->GetInventoryItemCount()) + data->CountEquipItems() +
                            data->CountEquipItems2();
    const int64_t limit = kBaseItemLimit + static_cast<int64_t>(data->m_extraInventorySlots);
    // 24 bytes hold the longest 64-bit number: 20 characters with its sign, the slash and the
    // closing zero make 22.
    char count[24], most[24];
    const int32_t countLength = std::snprintf(count, sizeof count, "%lld", static_cast<long long>(carried));
    const int32_t limitLength = std::snprintf(most, sizeof most, "/%lld", static_cast<long long>(limit));
    TextOut(35, m_h - 15, count, countLength, 0, 11, IsCarriedCountFull() ? kInvCountRed : kInvCountGrey);
    // The limit is a separate text because the count alone turns red when full. It starts one
    // pixel behind the measured end of the count, so it moves along when the count gains a digit.
    TextOut(36 + GetTextWidth(count, countLength, 0, 11, false), m_h - 15, most, limitLength, 0, 11, kInvBlack);
}

// An item of a swap-equipment set: its backing picture over the icon, nearly
// transparent, then the swap mark at its own size, both over the drawn window.
void UIItemWnd::RenderExtra() {
    // The base window's extras come first, so the swap marks lie over them.
    UIItemBaseWnd::RenderExtra();
    const CClientData* data = InstanceCClientData();
    // This pass draws textures at screen positions, so it checks for itself that the window is
    // shown and not rolled up.
    if (!m_show || m_h == kInvTitleHeight || !data || !g_texMgr) return;
    CTexture* backing = g_texMgr->GetTexture(controls::UIPath("swap_equipment\\bg_change.bmp").c_str(), false, false);
    CTexture* mark = g_texMgr->GetTexture(controls::UIPath("swap_equipment\\ico_change.bmp").c_str(), false, false);
    const int32_t perRow = std::max(m_columns, 1);
    ForEachShown([&](const ITEM_RECORD& item, int32_t, int32_t cell) {
        if (!data->IsSwapEquipItem(item.index)) return;
        int32_t x = kGridX + cell % perRow * kCell + kIconInset, y = kGridY + cell / perRow * kCell + kIconInset;
        // Turns the window position into a screen position in place; x and y must not be used as
        // window coordinates after this.
        GetScreenPos(x, y);
        if (backing)
            DrawTexture2D(static_cast<float>(x), static_cast<float>(y), static_cast<float>(kInvIconSize),
                          static_cast<float>(kInvIconSize), kInvSwapBacking, backing);
        if (mark && mark->m_width > 0 && mark->m_height > 0) {
            // A texture can be larger than the picture in it, so the used size is preferred and
            // the full size serves when none is recorded.
            const int32_t w = mark->m_usedWidth ? mark->m_usedWidth : mark->m_width;
            const int32_t h = mark->m_usedHeight ? mark->m_usedHeight : mark->m_height;
            DrawTexture2D(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h),
                          0xFFFFFFFFu, mark);
        }
    });
}

void UIItemWnd::OnProcess() {
    // A child gets no frame of its own: the notice's clock runs from here.
    if (m_dealNotice) m_dealNotice->OnProcess();
}

// A press on the title goes to the frame window; a press on an item starts a drag and, with Shift,
// links the item.
void UIItemWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y <= kInvTitleHeight - 1) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const ITEM_RECORD shown = GetItemAt(x, y);
    // An item on its way elsewhere can be neither dragged nor linked.
    if (shown.index == 0 || shown.flag2 != 0) return;
    const CClientData* data = InstanceCClientData();
    CGameMode* game = itemwindows::CurrentGameMode();
    if (!controls::IsReplayPlaying() && game && data) {
        // The drag gets the current record from the client data, so its count is right even if the
        // shown copy is out of date. The whole stack is offered; a smaller number is chosen at the
        // drop.
        const ITEM_RECORD item = data->GetInventoryItemByIndex(shown.index);
        game->BeginDragItem(DragState::KIND_INVENTORY, item, item.count, -1);
    }
    // Linking stands outside the check above, so it still runs during a replay, where no drag is
    // started.
    itemwindows::LinkItemOnShift(shown);
}

// Rolls the window up or down on the title, and elsewhere uses, inserts or equips the item
// according to its type.
void UIItemWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    if (y < kInvTitleHeight) {
        ToggleMinimised();
        return;
    }
    // Shift already means linking in OnLBtnDown, so a quick second click with Shift held must not
    // use the item as well.
    if (InvKeyHeld(platform::VK_SHIFT)) return;
    const ITEM_RECORD item = GetItemAt(x, y);
    if (item.index == 0) return;
    const int32_t type = item.type;
    const bool ctrl = InvKeyHeld(platform::VK_CONTROL);
    if (type == 0 || type == 1 || type == 2) {
        // Just one item id asks here; the others of these three types are used at once. Cancelling
        // leaves the item untouched.
        if (item.GetItemId() == kInvAskedItem && InvAsk(MsgStr(kInvAskItemText)) == UIWindowMgr::MODAL_CANCEL)
            return;
        InvModeMsg(kInvMsgUse, item.index);
    } else if (type == 3 || type == 7 || type > 19) {
        // Types 3, 7 and those above 19 have no double-click action.
        return;
    } else if (type == 6) {
        InvModeMsg(kInvMsgCard, item.index);
    } else if (InvIsAmmunitionType(type)) {
        // Ammunition that is already worn is not sent again.
        if (item.wornLocation != 0) return;
        // Ctrl counts only while the swap panel is visible. With the panel closed, Ctrl and a
        // double click equip the ammunition in the normal way.
        InvModeMsg(ctrl && InvSwapPanelOpen() ? kInvMsgToSwapSet : kInvMsgEquipAmmunition, item.index,
                   static_cast<intptr_t>(item.wearLocation));
    } else if (type == kInvAskedType) {
        const CClientData* data = InstanceCClientData();
        // A negative value ends the action before the question appears, so the player is not asked
        // about something that would not be done.
        if (data && data->m_statusValue4 < 0) return;
        std::string name;
        item.MakeFullName(name);
        if (InvAsk(FormatMsg(MsgStr(kInvAskTypeText), name)) == UIWindowMgr::MODAL_OK)
            InvModeMsg(kInvMsgUse, item.index);
    } else if (item.isIdentified != 0 &&
               ((item.wearLocation != 0 && item.wornLocation == 0) || IsPetAccessory(item.GetItemId()))) {
        // Of the types 0 to 19, just 4, 5, 8, 9 and 11 to 15 get this far. The swap set comes
        // first, then an open refining window, and the item is equipped when neither applies. A
        // pet accessory passes the test above even without a wear location.
        if (ctrl && InvSwapPanelOpen())
            InvModeMsg(kInvMsgToSwapSet, item.index, static_cast<intptr_t>(item.wearLocation));
        else if (UIWindow* refine = InvWindow(kInvRefineWnd))
            refine->SendMsg(this, kInvRefineTakeMsg, item.index);
        else
            InvModeMsg(kInvMsgEquip, item.index, static_cast<intptr_t>(item.wearLocation));
    }
}

// Shows the name and count in a balloon. Nothing appears over an empty cell or without a current
// mode to show it.
void UIItemWnd::OnMouseHover(int32_t x, int32_t y) {
    const ITEM_RECORD item = GetItemAt(x, y);
    CModeMgr* modes = InstanceCModeMgr();
    CMode* mode = modes ? modes->GetCurrentMode() : nullptr;
    if (item.index == 0 || !mode) return;
    std::string name;
    item.MakeFullName(name);
    // The text with options takes an extra number, so its arguments are name, option count, item
    // count. An unidentified item gets the shorter text, which keeps its options from showing.
    const std::string text = item.isIdentified != 0 && item.optionCount > 0
                                 ? FormatMsg(MsgStr(kInvHoverOptionsText), name, item.optionCount, item.count)
                                 : FormatMsg(MsgStr(kInvHoverText), name, item.count);
    // Dividing and multiplying again drops the part inside the cell, so the balloon stays at the
    // cell's corner while the mouse moves within it. It is placed 16 pixels above the cell.
    // GetItemAt has ruled out points left of or above the grid, so the division sees no negative
    // values.
    int32_t sx = (x - kGridX) / kCell * kCell + kGridX, sy = (y - kGridY) / kCell * kCell + kGridY - 16;
    GetScreenPos(sx, sy);
    mode->ShowBalloonText(text, sx, sy, CClientData::GetItemNameColor(item), 0);
}

// A plain right click shows the item's description, Alt moves the item and Ctrl is for
// identifying. Alt is tested first and wins when both keys are held.
void UIItemWnd::OnRBtnDown(int32_t x, int32_t y) {
    const ITEM_RECORD item = GetItemAt(x, y);
    if (item.index == 0) return;
    const bool alt = InvKeyHeld(platform::VK_MENU), ctrl = InvKeyHeld(platform::VK_CONTROL);
    if (alt) {
        // While an NPC's dialogue or menu is open, the click is swallowed and nothing is moved or
        // shown.
        if (!InvWindow(kInvNpcDialogWnd) && !InvWindow(kInvNpcMenuWnd)) QuickMove(item);
        return;
    }
    if (!ctrl) {
        shopwindows::ShowItemInfo(item);
        return;
    }
    // Pet eggs take no part in identifying, so they leave before the magnifiers are looked up.
    if (CClientData::IsPetEggItem(static_cast<uint32_t>(item.GetItemId()))) return;
    const CClientData* data = InstanceCClientData();
    // Two different item ids serve as magnifiers, and one of either is enough.
    const int64_t magnifiers =
        data ? static_cast<int64_t>(data->FindInventoryItemByItemId(kInvMagnifier, false).count) +
                   data->FindInventoryItemByItemId(kInvMagnifier2, false).count
             : 0;
    if (magnifiers < 1) itempackets::ChatLineMsg(kInvNoMagnifierText, itempackets::kRed, 0, true);
    if (m_tab == 1 && item.isIdentified == 0) InvSendIndexPacket(kIdentifyPacket, item.index, -1);
}

// Alt + right-click moves the item at once to the open storage, trade or
// cart.
void UIItemWnd::QuickMove(const ITEM_RECORD& shown) {
    // Both the game mode and the client data are needed, and without either nothing starts.
    CGameMode* game = itemwindows::CurrentGameMode();
    const CClientData* data = InstanceCClientData();
    if (!game || !data) return;
    const ITEM_RECORD item = data->GetInventoryItemByIndex(shown.index);
    game->BeginDragItem(DragState::KIND_INVENTORY, item, item.count, -1);
    // The ammunition in use may not be moved: the drag just begun is ended again and a message box
    // gives the reason. The test for index 0 keeps an empty record from matching an unset
    // ammunition index.
    if (item.index != 0 && item.index == data->m_ammoIndex) {
        InvModeMsg(kInvMsgEndDrag);
        if (UIWindowMgr* windows = InstanceUIWindowMgr())
            windows->ShowModalMessageBox(MsgStr(kInvAmmoText), 0, 1, 1, 0, kInvBoxTitle, 280, 120, 0);
        return;
    }
    // One move at a time: the server's reply to the move sets the flag again,
    // so a second click before it cannot send the same stack twice.
    if (game->m_itemMoveReady == 0) return;
    int32_t message = 0;
    // With several of these windows open, storage comes before the trade and the trade before the
    // cart.
    if (InvWindow(kInvStorageWnd))
        message = kInvMsgToStorage;
    else if (InvWindow(kInvTradeWnd))
        message = kInvMsgToTrade;
    else if (InvWindow(kInvCartWnd))
        message = kInvMsgToCart;
    if (message == 0) return;
    // The flag is lowered only once a target is known. Lowering it earlier would block later
    // moves, as no request would go out whose reply could raise it again.
    game->m_itemMoveReady = 0;
    InvModeMsg(message, item.index, item.count);
}

// Flag 0 makes the dragged item a favourite and 1 takes it out again. The item comes from the
// current drag state, as the parameter names just the tab. During a trade no packet is sent, but
// the drag still ends.
void UIItemWnd::DropOnTab(int32_t tab) {
    const DragState* drag = itemwindows::CurrentDrag();
    if (drag && drag->kind == DragState::KIND_INVENTORY && !InvWindow(kInvTradeWnd))
        InvSendIndexPacket(kFavoritePacket, drag->index, tab == kFavoritesTab ? 0 : 1);
    InvModeMsg(kInvMsgEndDrag);
}

void UIItemWnd::DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) {
    // While a trade is open the inventory takes no drops, and the base window deals with them.
    if (!drag || InvWindow(kInvTradeWnd)) {
        UIFrameWnd::DragAndDrop(x, y, drag);
        return;
    }
    switch (drag->kind) {
        case DragState::KIND_STORAGE:
        case DragState::KIND_CART:
        case DragState::KIND_MAIL_ATTACHMENT:
            // A count other than 1 needs the count box. The drag is left running on this path,
            // because TakeDraggedItem later reads kind, index and count from it.
            if (drag->count != 1) {
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
                    // The box is shown first because the lookup that follows has to find it open.
                    windows->SetWindowShow(kInvCountBoxWnd, 1);
                    if (UIWindow* box = windows->GetWindow(kInvCountBoxWnd))
                        box->SendMsg(this, kInvCountBoxAsk, kInvCountBoxPurpose);
                }
                return;
            }
            SendMsg(this, MSG_TAKE_DRAG);
            return;
        // Worn items and swap set items come back whole, so no count is asked.
        case DragState::KIND_WORN:
        case DragState::KIND_SWAP_SET:
        case DragState::KIND_SWAP_SET2:
        case DragState::KIND_WORN2: SendMsg(this, MSG_TAKE_DRAG); return;
        case DragState::KIND_CRAFT_MATERIAL:
            // The message carries a plain pointer into the drag's name. It has to go out before
            // the drag is ended, and the receiver must not keep the pointer after the call.
            if (UIWindow* craft = InvWindow(kInvCraftWnd))
                craft->SendMsg(this, kInvCraftTakeMsg, reinterpret_cast<intptr_t>(drag->name.c_str()));
            InvModeMsg(kInvMsgEndDrag);
            return;
        case DragState::KIND_REFINE:
            // The refine window's item dragged back: it lets the item go.
            if (auto* refine = dynamic_cast<UIRefiningWnd*>(InvWindow(kInvRefineWnd))) refine->ClearItem();
            InvModeMsg(kInvMsgEndDrag);
            return;
        // Other kinds, among them an item of the inventory dropped back on its own grid, change
        // nothing and just end the drag.
        default: InvModeMsg(kInvMsgEndDrag); return;
    }
}

// The dragged item comes into the inventory by the request of its source.
void UIItemWnd::TakeDraggedItem() {
    // Reads the game's drag state instead of taking the drag as a parameter, so MSG_TAKE_DRAG can
    // be sent without data, from DragAndDrop or from elsewhere.
    const DragState* drag = itemwindows::CurrentDrag();
    if (!drag) return;
    switch (drag->kind) {
        // Worn and swap set items are named by the drag's extra value, not by an index, and the
        // last number (0 or 1) tells the two kinds of each pair apart. Storage, cart and mail pass
        // index and count.
        case DragState::KIND_WORN: InvModeMsg(kInvMsgUnequip, drag->extra, 0); break;
        case DragState::KIND_WORN2: InvModeMsg(kInvMsgUnequip, drag->extra, 1); break;
        case DragState::KIND_STORAGE: InvModeMsg(kInvMsgFromStorage, drag->index, drag->count); break;
        case DragState::KIND_CART: InvModeMsg(kInvMsgFromCart, drag->index, drag->count); break;
        case DragState::KIND_SWAP_SET: InvModeMsg(kInvMsgFromSwapSet, drag->extra, 0); break;
        case DragState::KIND_SWAP_SET2: InvModeMsg(kInvMsgFromSwapSet, drag->extra, 1); break;
        case DragState::KIND_MAIL_ATTACHMENT:
            if (UIWindow* mail = InvWindow(kInvMailComposeWnd))
                mail->SendMsg(this, kInvMailTakeBackMsg, drag->index, drag->count);
            break;
        default: break;
    }
    // Must stay last: drag points to the current drag state, which is read up to here. It also
    // runs for kinds without a case, so the drag does not stay stuck to the mouse.
    InvModeMsg(kInvMsgEndDrag);
}

// Switches between the title bar alone and the remembered full height.
void UIItemWnd::ToggleMinimised() {
    const int32_t old = m_h;
    if (m_h == kInvTitleHeight) {
        Resize(m_w, m_fullHeight);
    } else {
        // Saved before the resize, since m_h is overwritten by it and the way back would be lost.
        m_fullHeight = m_h;
        Resize(m_w, kInvTitleHeight);
    }
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        windows->UpdateSnapRect(this);
        windows->BringToTop(this);
    }
    // Windows attached to this one shift by the change in height. Rolling up from 200 gives 17 -
    // 200 = -183, and opening again gives +183, which brings them back.
    if (m_h != old) InstanceSnapMgr().MoveAttachedWindows(this, 0, m_h - old, 3);
    Invalidate();
}

void UIItemWnd::ResizeTo(int32_t w, int32_t h) { ResizeToTabs(w, h); }

// The width snaps to whole cells; the height to the tab strip and whole rows
// below it.
void UIItemWnd::ResizeToTabs(int32_t w, int32_t h) {
    // SnapGridSize adjusts a width and a height together. The height follows another rule here, so
    // a throwaway value is passed in its place.
    int32_t width = w, ignored = kInvMinHeight;
    SnapGridSize(width, ignored);
    const int32_t strip = m_tabs ? m_tabs->GetHeight() : 0;
    // The height is clamped to 102 to 240 first, then raised if the tab strip and frame need more.
    // In that order the strip is never cut off, even if it needs more than 240.
    const int32_t wanted = std::max(std::clamp(h, kInvMinHeight, kInvMaxHeight), strip + kFrameHeight);
    // Counts the whole rows that fit below the strip: space for two and a half cells gives two
    // rows, and the window shrinks to them.
    const int32_t rows = (wanted - strip - kFrameHeight) / kCell;
    const int32_t height = strip + kFrameHeight + rows * kCell;
    if (width != m_w || height != m_h) {
        Resize(width, height);
        m_columns = (width - kGridX) / kCell;
        // The cells beside the tab strip belong to the grid too, so its height is included. This
        // equals the new height without the frame, divided by the cell size, as in OnCreate.
        m_visibleRows = (strip + rows * kCell) / kCell;
        if (m_grip) m_grip->Move(width - kInvEdge, height - kInvEdge);
        if (m_scrollBar) {
            m_scrollBar->Move(width - kInvEdge, kGridY);
            m_scrollBar->Resize(m_scrollBar->GetWidth(), height - kFrameHeight);
        }
        // Comes after the new column and row counts and after the bar has its new length, because
        // the scroll range depends on how much is visible.
        UpdateScrollBar();
        Invalidate();
        if (m_baseButton) m_baseButton->Move(3, 3);
        if (m_miniButton) m_miniButton->Move(width - 28, 3);
        if (m_closeButton) m_closeButton->Move(width - 14, 3);
    }
    // The result is always an open height, so rolling up after a resize returns to the new size
    // and not to an older one.
    m_fullHeight = m_h;
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->UpdateSnapRect(this);
    PlaceBottomControls();
}

// The offsets count up from the bottom edge: at height 240 the drop lock sits at y 224 and the
// notice at 190. Must be called after a change of height. The checks are needed since the notice
// exists only for a while.
void UIItemWnd::PlaceBottomControls() {
    if (m_dropLock) m_dropLock->Move(kInvDropLockX, m_h - kInvDropLockUp);
    if (m_compare) m_compare->Move(kInvCompareX, m_h - kInvCompareUp);
    if (m_slotCount) m_slotCount->Move(kInvSlotCountX, m_h - kInvSlotCountUp);
    if (m_dealLock) m_dealLock->Move(kInvDealLockX, m_h - kInvDealLockUp);
    if (m_sort) m_sort->Move(kInvSortX, m_h - kInvSortUp);
    if (m_dealNotice) m_dealNotice->Move(kInvNoticeX, m_h - kInvNoticeUp);
}

// Swaps the normal, hover and pressed pictures together, so the button does not flash the other
// state's picture under the mouse. The hover and pressed names for "off" have no "off" in them,
// unlike the normal one.
void UIItemWnd::SetDealLockPictures(bool on) {
    if (!m_dealLock) return;
    m_dealLock->SetBitmapName(InvPicture(on ? kInvLockOn : kInvLockOff).c_str(), UIBitmapButton::BITMAP_NORMAL);
    m_dealLock->SetBitmapName(InvPicture(on ? "bt_itemDeal_lock_on_over" : "bt_itemDeal_lock_over").c_str(),
                              UIBitmapButton::BITMAP_OVER);
    m_dealLock->SetBitmapName(InvPicture(on ? "bt_itemDeal_lock_on_press" : "bt_itemDeal_lock_press").c_str(),
                              UIBitmapButton::BITMAP_PRESSED);
    m_dealLock->Invalidate();
}

// Turns the lock on with a notice, or off again with the notice removed. The notice closing by
// itself does not end the lock.
void UIItemWnd::ToggleDealLock() {
    if (g_itemDealLock != 0) {
        CloseDealNotice();
        g_itemDealLock = 0;
        SetDealLockPictures(false);
    } else {
        // Guards against a second notice, which would leave the first one in the child list with
        // no pointer to it.
        if (!m_dealNotice) {
            auto notice = std::make_unique<UINoticeMessageBox_LockSellItem>();
            notice->Create(UINoticeMessageBox_LockSellItem::kWidth, UINoticeMessageBox_LockSellItem::kHeight);
            notice->Move(kInvNoticeX, m_h - kInvNoticeUp);
            m_dealNotice = notice.get();
            AddChild(std::move(notice));
        }
        g_itemDealLock = 1;
        SetDealLockPictures(true);
    }
    Invalidate();
}

// The notice closes while its own frame may still run (it pressed its own
// button): it leaves through the deferred deletion, never in place.
void UIItemWnd::CloseDealNotice() {
    if (!m_dealNotice) return;
    // RemoveChild hands the ownership back, so the notice stays alive in this variable until the
    // window manager takes it over.
    std::unique_ptr<UIWindow> notice = RemoveChild(m_dealNotice, false);
    // Cleared at once, because OnDraw, OnProcess and PlaceBottomControls go through this pointer
    // and would otherwise reach a notice that is about to be deleted.
    m_dealNotice = nullptr;
    if (UIWindowMgr* windows = InstanceUIWindowMgr(); windows && notice) windows->PostDelete(std::move(notice));
    Invalidate();
}

// Restores size, tab, rolled-up state and place from a saved record. The window is first brought
// to its full height and only then rolled up, so that ToggleMinimised remembers the right height.
void UIItemWnd::ApplySavedLayout(LayoutRecord* record) {
    // Remembered even before the check, since StoreInfo writes into the same record later; a null
    // record switches the saving off.
    m_layout = record;
    if (!record) return;
    record->Check(ScreenLayoutContext());
    const int32_t* fullHeight = record->Field("ORGHEIGHT");
    const int32_t* tab = record->Field("CURTAB");
    // H may be the rolled-up 17, so the separate full height is preferred. The message passes the
    // width in lparam and the height in x, and the size is snapped and clamped on the way.
    SendMsg(this, MSG_GRIP, kGripCorner, record->W(), fullHeight ? *fullHeight : record->H());
    // A saved tab outside the strip's range is pulled to the nearest one, and a record without the
    // field opens tab 0.
    m_tab = tab ? std::clamp(*tab, 0, kTabs - 1) : 0;
    if (m_tabs) m_tabs->SelectTab(m_tab);
    m_tabFilters[0] = 3, m_tabFilters[1] = 3, m_tabFilters[2] = 4;
    Invalidate();
    // Needed after the tab and filters are set, because the list still holds the items of the
    // earlier tab.
    SendMsg(this, MSG_REFRESH);
    // Differing heights mean that the window was saved rolled up, for example H 17 with a full
    // height of 200.
    if (fullHeight && record->H() != *fullHeight) ToggleMinimised();
    Move(record->X(), record->Y());
}

void UIItemWnd::StoreInfo() {
    if (!m_layout) return;
    // H is the present height, 17 when rolled up, and ORGHEIGHT the open one. ApplySavedLayout
    // compares the two, so they have to be written together. Fields that the record lacks are
    // skipped.
    m_layout->X() = m_x, m_layout->Y() = m_y, m_layout->W() = m_w, m_layout->H() = m_h;
    if (int32_t* fullHeight = m_layout->Field("ORGHEIGHT")) *fullHeight = m_fullHeight;
    if (int32_t* tab = m_layout->Field("CURTAB")) *tab = m_tab;
    const char* filters[3] = {"CURRADIO1", "CURRADIO2", "CURRADIO3"};
    for (int32_t i = 0; i < 3; ++i)
        if (int32_t* filter = m_layout->Field(filters[i])) *filter = m_tabFilters[i];
}

intptr_t UIItemWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                            intptr_t y) {
    switch (message) {
        case MSG_TAB:
            // The value is clamped before it is used, so m_tab stays a valid tab number whatever
            // the sender passes.
            m_tab = std::clamp(static_cast<int32_t>(wparam), 0, kTabs - 1);
            SendMsg(this, MSG_REFRESH);
            return 0;
        case MSG_REFRESH: Refill(); return 0;
        case MSG_LAYOUT: ApplySavedLayout(reinterpret_cast<LayoutRecord*>(wparam)); return 0;
        case MSG_TAKE_DRAG: TakeDraggedItem(); return 0;
        case MSG_GRIP:
            if (wparam == kGripCorner) ResizeToTabs(static_cast<int32_t>(lparam), static_cast<int32_t>(x));
            return 0;
        case kCommandMsg:
            switch (wparam) {
                case kCloseButtonId:
                    // The notice's close button and the window's own one share an id. Without this
                    // test, closing the notice would close the whole inventory.
                    if (sender && sender == m_dealNotice) {
                        CloseDealNotice();
                    } else if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
                        // The window may be gone after this call, so nothing below it may touch a
                        // member.
                        windows->DeleteWindow(kWindowId);
                    }
                    return 0;
                case kMiniButtonId: ToggleMinimised(); return 0;
                case ID_DROP_LOCK:
                    g_itemDropLock = g_itemDropLock != 0 ? 0 : 1;
                    if (CClientData* data = InstanceCClientData()) data->m_bLockItemDropFromItemWnd = g_itemDropLock;
                    return 0;
                case ID_SORT:
                    if (m_tab == kFavoritesTab) {
                        // Set before the rebuild so that later refills keep sorting; the button
                        // sorts but does not switch the sorting off.
                        g_favoritesSorted = 1;
                        RebuildFavouritesSorted();
                    }
                    return 0;
                case ID_COMPARE: g_itemCompare = m_compare && m_compare->GetCheck() != 0 ? 1 : 0; return 0;
                case ID_DEAL_LOCK: ToggleDealLock(); return 0;
                case ID_SLOT_COUNT: InvModeMsg(kInvMsgSlotCount); return 0;
                // Commands without a case end here and do not reach the base window; only messages
                // not handled above are passed on to it.
                default: return 0;
            }
        default: break;
    }
    return UIItemBaseWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void RegisterItemWindow() {
    // Registers a maker function and builds nothing yet. It has to run before the window manager
    // is asked to open this id.
    UIWindowMgr::RegisterWindow(UIItemWnd::kWindowId, [] { return std::make_unique<UIItemWnd>(); });
}
