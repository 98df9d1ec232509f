/*
 * Shows the items of the player's cart in a grid with item count and weight at the bottom, and
 * moves stacks between the cart, the inventory and the storage. Items and counters are read from
 * the client data: a refill message copies the entries into the grid, while the counters are read
 * afresh at each draw. Moves go the other way, as messages to the current game mode, and the grid
 * is not changed by the request itself. A drop ends in the take-drag message, which reads the
 * mode's current drag; Alt + right click sends its request directly. Open trade, vending set-up or
 * NPC windows block some of these moves.
 */
#include "ui/windows/uimerchantitemwnd.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/mode.h"
#include "app/modemgr.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "platform/keystate.h"
#include "platform/winmsg.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windows/itemwindowsupport.h"
#include "ui/windows/shopwindowsupport.h"
#include "ui/windows/uiitemwnd.h"

namespace {

using itemwindows::kCell;

constexpr int32_t kCartEdge = 15, kCartBarTop = 14;
// Widths snap in whole cells counted from the middle width, not from the minimum.
constexpr int32_t kCartMinWidth = 232, kCartMaxWidth = 320, kCartMidWidth = 280;
constexpr int32_t kCartMinHeight = 120, kCartMaxHeight = 240;
constexpr int32_t kCartWndTitleText = 222, kCartTitleX = 16, kCartTitleY = 2, kCartTitleW = 90, kCartLabelH = 15;
// The count line is placed by its distance up from the bottom edge, so it has to be moved again
// whenever the height changes.
constexpr int32_t kCartCountX = 16, kCartCountUp = 19, kCartCountW = 220;
constexpr int32_t kCartHoverUnitText = 588, kCartHoverOptionsText = 2551;
// The cart counters of the client data: items, their limit, weight, its limit.
enum : size_t { kCartItems = 0, kCartItemLimit = 1, kCartWeight = 2, kCartWeightLimit = 3 };
enum : int32_t {
    kCartMsgEndDrag = 18,
    kCartMsgFromInventory = 76,
    kCartMsgToInventory = 77,
    kCartMsgFromStorage = 78,
    kCartMsgToStorage = 79,
};
constexpr int32_t kCartCountBoxWnd = 15, kCartNpcDialogWnd = 16, kCartNpcMenuWnd = 17, kCartTradeWnd = 31,
                  kCartStorageWnd = 33, kCartVendingSetupWnd = 41;
constexpr int32_t kCartCountBoxAsk = 13;
// Red sits in the low byte of a colour here, so 0xFF is pure red.
constexpr uint32_t kCartGrey = 0x232323, kCartRed = 0xFF, kCartBlack = 0;

// Callers mostly use the result as a yes or no test for an open window; without a window manager
// the answer is no.
UIWindow* CartWindow(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->GetWindow(id) : nullptr;
}

// Outside a game mode the message is dropped and the result is 0.
intptr_t CartModeMsg(int32_t message, intptr_t a = 0, intptr_t b = 0) {
    CGameMode* game = itemwindows::CurrentGameMode();
    return game ? game->SendMsg(message, a, b) : 0;
}

// Without client data each counter reads as 0.
int32_t CartValue(size_t which) {
    const CClientData* data = InstanceCClientData();
    return data ? data->m_cartWindowValues[which] : 0;
}

}  // namespace

UIMerchantItemWnd::UIMerchantItemWnd() { m_barFlag = 1; }

void UIMerchantItemWnd::OnCreate(int32_t w, int32_t h) {
    auto title = std::make_unique<UIStaticText>();
    title->Create(kCartTitleW, kCartLabelH);
    title->Move(kCartTitleX, kCartTitleY);
    title->SetFont(0, 12, 1, 0);
    title->SetText(MsgStr(kCartWndTitleText), 0);
    AddChild(std::move(title));
    auto count = std::make_unique<UIStaticText>();
    count->Create(kCartCountW, kCartLabelH);
    count->Move(kCartCountX, h - kCartCountUp);
    // The raw pointer is taken before ownership passes to the child list; afterwards the local
    // pointer is empty.
    m_countText = count.get();
    AddChild(std::move(count));
    UpdateCountText();
    MakeGrip(kGripCorner, w - kCartEdge, h - kCartEdge);
    MakeScrollBar(w - kCartEdge, kCartBarTop, h - kFrameHeight);
    m_closeButton = MakeCloseButton("Alt+W", w);
    m_columns = (w - kGridX) / kCell;
    // Only whole rows count: a height of kFrameHeight plus three and a half cells gives 3. The
    // clamp keeps a window shorter than its frame at 0 rows.
    m_visibleRows = std::max(0, (h - kFrameHeight) / kCell);
    SendMsg(this, MSG_REFILL);
    // Kept current, but the bar's figures show the counters.
    m_countText->SetShow(0);
}

void UIMerchantItemWnd::SnapCartSize(int32_t& width, int32_t& height) {
    width = std::clamp(width, kCartMinWidth, kCartMaxWidth);
    // The division truncates toward zero, so a width less than a cell from 280 on either side
    // becomes 280: 279 gives -1 / kCell = 0. Clamping comes first, and the step then only moves
    // the width toward 280, so it stays within the limits.
    width = kCartMidWidth + (width - kCartMidWidth) / kCell * kCell;
    height = std::clamp(height, kCartMinHeight, kCartMaxHeight);
    // Heights step up from the minimum and round down, so 121 becomes 120.
    height = kCartMinHeight + (height - kCartMinHeight) / kCell * kCell;
}

void UIMerchantItemWnd::ResizeTo(int32_t w, int32_t h) {
    int32_t width = w, height = h;
    SnapCartSize(width, height);
    ResizeGrid(width, height, kCartBarTop);
    // The children are placed from m_w and m_h, which hold the new size only after the grid has
    // been resized.
    if (m_countText) m_countText->Move(kCartCountX, m_h - kCartCountUp);
    if (m_closeButton) m_closeButton->Move(m_w - 14, 3);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->UpdateSnapRect(this);
}

void UIMerchantItemWnd::Refill() {
    // The count is 0 without client data, and the item getter relies on that: it uses the instance
    // unchecked.
    RefillFrom(InstanceCClientData() ? InstanceCClientData()->GetCartItemCount() : 0,
               [](int32_t n) { return InstanceCClientData()->GetCartItemAt(n); });
}

void UIMerchantItemWnd::UpdateCountText() {
    if (!m_countText) return;
    char text[96];
    // Four numbers of at most 11 characters and 16 fixed ones make 60, so the buffer holds any
    // values.
    std::snprintf(text, sizeof text, "Num: %d/%d Weight: %d/%d", CartValue(kCartItems), CartValue(kCartItemLimit),
                  CartValue(kCartWeight), CartValue(kCartWeightLimit));
    m_countText->SetText(text, 0);
}

// Reaching the limit already counts as full: 100 of 100 is full, 99 of 100 is not. With no client
// data both values are 0, which also reads as full.
bool UIMerchantItemWnd::IsCountFull() const { return CartValue(kCartItems) >= CartValue(kCartItemLimit); }
bool UIMerchantItemWnd::IsWeightFull() const { return CartValue(kCartWeight) >= CartValue(kCartWeightLimit); }

void UIMerchantItemWnd::OnDraw() {
    UIItemBaseWnd::OnDraw();
    // At this height nothing remains below the top of the grid, so the figures are left out.
    if (m_h == kGridY) return;
    // A figure and its limit: the figure red at the limit, the limit black.
    auto figure = [this](int32_t x, int32_t value, int32_t limit, bool full) {
        char first[16], second[16];
        // The returned lengths are passed on to the text calls; they are right because 16 bytes
        // hold any 32-bit number with its slash.
        const int32_t firstLength = std::snprintf(first, sizeof first, "%d", value);
        const int32_t secondLength = std::snprintf(second, sizeof second, "/%d", limit);
        TextOut(x, m_h - 19, first, firstLength, 0, 11, full ? kCartRed : kCartGrey);
        // The limit starts one pixel after the figure, whose width is measured in the same font
        // and size it is drawn in.
        TextOut(x + 1 + GetTextWidth(first, firstLength, 0, 11, false), m_h - 19, second, secondLength, 0, 11,
                kCartBlack);
    };
    DrawBitmap(10, m_h - 22, controls::LoadUIBitmap(controls::UIPath("inventory\\icon_num.bmp")), false);
    figure(23, CartValue(kCartItems), CartValue(kCartItemLimit), IsCountFull());
    DrawBitmap(75, m_h - 20, controls::LoadUIBitmap(controls::UIPath("inventory\\icon_weight.bmp")), false);
    figure(90, CartValue(kCartWeight), CartValue(kCartWeightLimit), IsWeightFull());
}

void UIMerchantItemWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y <= kGridY - 1) UIFrameWnd::OnLBtnDown(x, y);
    if (controls::IsReplayPlaying()) return;
    // An index of 0 means there is no item under the cursor.
    const ITEM_RECORD shown = GetItemAt(x, y);
    const CClientData* data = InstanceCClientData();
    CGameMode* game = itemwindows::CurrentGameMode();
    // The vending set-up copies the cart: nothing leaves it meanwhile.
    if (shown.index == 0 || CartWindow(kCartVendingSetupWnd) || shown.flag2 != 0 || !data || !game) return;
    const ITEM_RECORD item = data->GetCartItemByIndex(shown.index);
    // A move on its way marks the client data's entry; the window's copy is
    // refilled only when the cart changes, so the mark is read there too.
    if (item.flag2 != 0) return;
    game->BeginDragItem(DragState::KIND_CART, item, item.count, -1);
    itemwindows::LinkItemOnShift(shown);
}

void UIMerchantItemWnd::OnMouseHover(int32_t x, int32_t y) {
    const ITEM_RECORD item = GetItemAt(x, y);
    if (item.index == 0) return;
    std::string name;
    item.MakeFullName(name);
    const std::string text = item.isIdentified != 0 && item.optionCount > 0
                                 ? FormatMsg(MsgStr(kCartHoverOptionsText), name, item.optionCount, item.count)
                                 : FormatMsg("%s %d %s", name, item.count, MsgStr(kCartHoverUnitText));
    CModeMgr* modes = InstanceCModeMgr();
    CMode* mode = modes ? modes->GetCurrentMode() : nullptr;
    if (!mode) return;
    // Rounds the cursor down to its cell, so the balloon stays still while the mouse moves within
    // it: x = kGridX + kCell + 5 gives kGridX + kCell. The row is offset by 1 instead of kGridY,
    // which puts the balloon above the cell.
    int32_t sx = (x - kGridX) / kCell * kCell + kGridX, sy = (y - kGridY) / kCell * kCell + 1;
    GetScreenPos(sx, sy);
    mode->ShowBalloonText(text, sx, sy, CClientData::GetItemNameColor(item), 0);
}

void UIMerchantItemWnd::OnRBtnDown(int32_t x, int32_t y) {
    const ITEM_RECORD item = GetItemAt(x, y);
    if (item.index == 0) return;
    // The high bit of the key state means Alt is held down; without it the click only shows the
    // item's details.
    if ((platform::GetKeyState(platform::VK_MENU) & 0x8000) == 0) {
        shopwindows::ShowItemInfo(item);
        return;
    }
    CGameMode* game = itemwindows::CurrentGameMode();
    // A move still waiting for the server's reply holds the next one back, so
    // the same stack is not asked for twice; the reply sets the flag again.
    if (CartWindow(kCartTradeWnd) || CartWindow(kCartVendingSetupWnd) || !game || game->m_itemMoveReady == 0) return;
    int32_t message = 0;
    // An open storage wins over an open inventory, so with both open the stack goes to the
    // storage.
    if (CartWindow(kCartStorageWnd))
        message = kCartMsgToStorage;
    else if (CartWindow(UIItemWnd::kWindowId))
        message = kCartMsgToInventory;
    // With no destination open, leave before the flag is cleared: no request would go out, so no
    // reply would come to set it again.
    if (message == 0) return;
    game->m_itemMoveReady = 0;
    CartModeMsg(message, item.index, item.count);
}

void UIMerchantItemWnd::DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) {
    // The null test comes first because the kind is read from the drag in the same condition.
    if (!drag || CartWindow(kCartTradeWnd) || CartWindow(kCartNpcDialogWnd) || CartWindow(kCartNpcMenuWnd) ||
        (drag->kind != DragState::KIND_INVENTORY && drag->kind != DragState::KIND_STORAGE)) {
        UIFrameWnd::DragAndDrop(x, y, drag);
        return;
    }
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // The worn ammunition stays where it is.
    if (itemwindows::RefuseWornAmmunition()) return;
    // A single piece needs no question about the amount and is taken at once; other counts go
    // through the count box.
    if (drag->count == 1) {
        SendMsg(this, MSG_TAKE_DRAG);
        return;
    }
    if (!windows) return;
    windows->SetWindowShow(kCartCountBoxWnd, 1);
    if (UIWindow* box = windows->GetWindow(kCartCountBoxWnd)) box->SendMsg(this, kCartCountBoxAsk, 8);
}

intptr_t UIMerchantItemWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                    intptr_t y) {
    switch (message) {
        case kCommandMsg:
            if (wparam == kCloseButtonId)
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
            return 0;
        case MSG_GRIP:
            // The grip sends the wanted width in lparam and the wanted height in x; both are
            // snapped before use.
            if (wparam == kGripCorner) ResizeTo(static_cast<int32_t>(lparam), static_cast<int32_t>(x));
            return 0;
        case MSG_REFILL: Refill(); return 0;
        case MSG_LAYOUT: ApplyLayout(reinterpret_cast<LayoutRecord*>(wparam)); return 0;
        case MSG_TAKE_DRAG: {
            // Index and count come from the mode's current drag, not from the record passed to the
            // drop.
            const DragState* drag = itemwindows::CurrentDrag();
            if (drag && drag->kind == DragState::KIND_INVENTORY)
                CartModeMsg(kCartMsgFromInventory, drag->index, drag->count);
            if (drag && drag->kind == DragState::KIND_STORAGE)
                CartModeMsg(kCartMsgFromStorage, drag->index, drag->count);
            // Sent even when there is no drag or its kind fits neither case, so the drag ends
            // either way.
            CartModeMsg(kCartMsgEndDrag);
            return 0;
        }
        case MSG_COUNTERS:
            UpdateCountText();
            // The visible figures are painted in OnDraw, so changing the hidden text alone would
            // not show the new counters.
            Invalidate();
            return 0;
        default: return UIItemBaseWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

void RegisterMerchantItemWindow() {
    // Nothing is built here: the manager gets a function that makes a new window for this id.
    UIWindowMgr::RegisterWindow(UIMerchantItemWnd::kWindowId, [] { return std::make_unique<UIMerchantItemWnd>(); });
}
