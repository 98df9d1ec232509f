/*
 * Shows the client data's mirror list as an item grid, in one of three forms picked by the
 * selector given at construction. OnCreate builds the controls, prepares the list for its selector
 * and then asks itself for a refill. A drop goes through DragAndDrop, which asks for a count or
 * sends MSG_TAKE_DROP, and TakeDrop moves the item between the client data's lists. Alt + right
 * click goes the other way: it begins a drag and lets the open set-up window take it. Both ends
 * work on the game mode's current drag, so a drag must have begun before MSG_TAKE_DROP is sent.
 */
#include "ui/windows/uimerchantmirroritemwnd.h"

#include <algorithm>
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
#include "ui/controls/controlservices.h"
#include "ui/controls/uistatic.h"
#include "ui/replaywindowstate.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windows/itemwindowsupport.h"
#include "ui/windows/shopwindowsupport.h"
#include "ui/windows/uiitemdropcntwnd.h"
#include "ui/windows/uimerchantitemwnd.h"

namespace {

using itemwindows::kCell;

constexpr int32_t kMirrorEdge = 15, kMirrorBarTop = 14;
constexpr int32_t kMirrorTitleX = 16, kMirrorTitleY = 2, kMirrorTitleW = 150, kMirrorTitleH = 15;
// Indexed by selector without a further test, so these stay in selector order.
constexpr int32_t kMirrorTitles[3] = {232, 1733, 1738};
constexpr int32_t kMirrorPiecesText = 588, kMirrorOptionsText = 2756;
constexpr int32_t kMirrorMaxHeight = 216;
// The set-up windows the mirrors feed, and the buying store's pick.
constexpr int32_t kMirrorVendingSetupWnd = 41, kMirrorBuyingSetupWnd = 174, kMirrorBuyingPickWnd = 178;
constexpr uint16_t kMirrorStateBegin = 21400, kMirrorStateEnd = 21401;

// Null also stands for a missing window manager; callers treat it as a window that is not open.
UIWindow* MirrorWindow(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->GetWindow(id) : nullptr;
}

bool MirrorAltHeld() { return (platform::GetKeyState(platform::VK_MENU) & 0x8000) != 0; }

}  // namespace

// A selector outside 0 to 2 is pulled into range: 7 acts as 2, -1 as 0.
UIMerchantMirrorItemWnd::UIMerchantMirrorItemWnd(int32_t selector) : m_selector(std::clamp(selector, 0, 2)) {
    m_barFlag = 1;
}

int32_t UIMerchantMirrorItemWnd::WindowIdOf(int32_t selector) {
    return selector == 1 ? kBuyingMirrorId : selector == 2 ? kSellMirrorId : kCartMirrorId;
}

// The kind tells the receiver which list the item left: a vending set-up takes KIND_CART_MIRROR, a
// buying set-up KIND_CART_MIRROR2.
int32_t UIMerchantMirrorItemWnd::DragKind() const {
    return m_selector == 1 ? DragState::KIND_CART_MIRROR2
                           : m_selector == 2 ? DragState::KIND_CART_MIRROR3 : DragState::KIND_CART_MIRROR;
}

void UIMerchantMirrorItemWnd::OnCreate(int32_t w, int32_t h) {
    auto title = std::make_unique<UIStaticText>();
    title->Create(kMirrorTitleW, kMirrorTitleH);
    title->Move(kMirrorTitleX, kMirrorTitleY);
    title->SetFont(0, 12, 1, 0);
    title->SetText(MsgStr(kMirrorTitles[m_selector]), 0);
    AddChild(std::move(title));
    MakeGrip(kGripCorner, w - kMirrorEdge, h - kMirrorEdge);
    MakeScrollBar(w - kMirrorEdge, kMirrorBarTop, h - kFrameHeight);
    // At least one column is kept however narrow the window is; the row count may fall to zero.
    m_columns = std::max(1, (w - kGridX) / kCell);
    m_visibleRows = std::max(0, (h - kFrameHeight) / kCell);
    if (CClientData* data = InstanceCClientData()) {
        // While a replay plays, the cart is not copied over the list the client data already
        // holds. The other two selectors rebuild theirs either way.
        if (m_selector == 0 && !controls::IsReplayPlaying()) data->CopyCartToMirror();
        if (m_selector == 1) data->BuildBuyingStoreItemList();
        if (m_selector == 2) data->BuildBuyingStoreSaleList();
    }
    // Sent after the list is built; an earlier refill would show what the list held before.
    SendMsg(this, MSG_REFILL);
}

void UIMerchantMirrorItemWnd::ResizeTo(int32_t w, int32_t h) {
    // The height is capped before snapping, so a grip pulled to 500 is snapped as 216.
    int32_t width = w, height = std::min(h, kMirrorMaxHeight);
    UIMerchantItemWnd::SnapCartSize(width, height);
    ResizeGrid(width, height, kMirrorBarTop);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->UpdateSnapRect(this);
}

void UIMerchantMirrorItemWnd::Refill() {
    const CClientData* data = InstanceCClientData();
    // Without client data the count passed is 0. The getter relies on that, as it does not test
    // the pointer itself.
    RefillFrom(data ? data->GetMirrorItemCount() : 0, [data](int32_t n) { return data->GetMirrorItemAt(n); });
    UpdateScrollBar();
}

void UIMerchantMirrorItemWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y <= kGridY - 1) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    itemwindows::DragShownEntry(GetItemAt(x, y), &CClientData::GetMirrorItemByIndex, DragKind());
}

void UIMerchantMirrorItemWnd::OnMouseHover(int32_t x, int32_t y) {
    const ITEM_RECORD item = GetItemAt(x, y);
    if (item.index == 0) return;
    std::string name;
    item.MakeFullName(name);
    // An unidentified item gets the plain line even when it has options, so the balloon does not
    // give their number away.
    const std::string text = item.isIdentified != 0 && item.optionCount > 0
                                 ? FormatMsg(MsgStr(kMirrorOptionsText), name, item.optionCount, item.count)
                                 : FormatMsg("%s %d %s", name, item.count, MsgStr(kMirrorPiecesText));
    ShowCellBalloon(x, y, text, CClientData::GetItemNameColor(item));
}

// Alt + right click puts the whole entry into the set-up window beside.
void UIMerchantMirrorItemWnd::OnRBtnDown(int32_t x, int32_t y) {
    const ITEM_RECORD shown = GetItemAt(x, y);
    if (shown.index == 0) return;
    if (!MirrorAltHeld()) {
        shopwindows::ShowItemInfo(shown);
        return;
    }
    const CClientData* data = InstanceCClientData();
    CGameMode* game = itemwindows::CurrentGameMode();
    if (!data || !game) return;
    // The entry is read again from the list by its index, and an index of 0 means it is no longer
    // there.
    const ITEM_RECORD item = data->GetMirrorItemByIndex(shown.index);
    if (item.index == 0) return;
    const struct {
        int32_t window, kind;
    } targets[] = {{kMirrorVendingSetupWnd, DragState::KIND_CART_MIRROR},
                   {kMirrorBuyingSetupWnd, DragState::KIND_CART_MIRROR2}};
    // The first open window takes the item, vending before buying, and the loop stops there so
    // that one click moves it once.
    for (const auto& t : targets)
        if (UIWindow* setUp = MirrorWindow(t.window)) {
            game->BeginDragItem(t.kind, item, item.count, -1);
            setUp->SendMsg(this, MSG_TAKE_DROP);
            return;
        }
}

// A set-up row or a pick row dragged back: a stack asks how many first.
void UIMerchantMirrorItemWnd::DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) {
    if (!drag || shopwindows::TradeWindowOpen()) {
        UIFrameWnd::DragAndDrop(x, y, drag);
        return;
    }
    const bool counted = drag->kind == DragState::KIND_VENDING_SETUP || drag->kind == DragState::KIND_VENDING_PICK2;
    // A stack of 5 opens the count box and returns without ending the drag here; a single piece
    // moves at once.
    if (counted && drag->count != 1) {
        shopwindows::AskCount(m_selector == 2 ? UIItemDropCntWnd::kToBuyingMirror : UIItemDropCntWnd::kToCartMirror);
        return;
    }
    if (counted || drag->kind == DragState::KIND_VENDING_SETUP2) {
        SendMsg(this, MSG_TAKE_DROP);
        return;
    }
    shopwindows::ModeMsg(shopwindows::kModeEndDrag);
}

void UIMerchantMirrorItemWnd::TakeDrop() {
    const DRAG_INFO* drag = itemwindows::CurrentDrag();
    CClientData* data = InstanceCClientData();
    if (drag && data) {
        ITEM_RECORD item;
        item.AssignFromShopEntry(*drag);
        switch (drag->kind) {
            case DragState::KIND_VENDING_SETUP:
                // An item the set-up list no longer holds is not added, otherwise the mirror would
                // gain pieces from nowhere.
                if (data->GetShopMakeItemAmount(item.index) != 0) {
                    data->AddMirrorItem(item, 0, 1);
                    data->RemoveShopMakeItem(item, false);
                }
                break;
            case DragState::KIND_VENDING_SETUP2:
                // The set-up row is removed only once the mirror has accepted the item, so a
                // refusal leaves it in the shop.
                if (data->AddMirrorItem(item, m_selector, 1)) data->RemoveShopMakeItem(item, true);
                break;
            case DragState::KIND_VENDING_PICK2:
                data->AddMirrorItem(item, m_selector, 1);
                data->RemoveMerchantBuyItem(item);
                if (UIWindow* pick = MirrorWindow(kMirrorBuyingPickWnd)) pick->SendMsg(this, MSG_REFILL);
                break;
            default: break;
        }
    }
    // Sent on all paths, even when nothing moved, and last because drag is still read above.
    shopwindows::ModeMsg(shopwindows::kModeEndDrag);
}

std::vector<uint8_t> UIMerchantMirrorItemWnd::GetReplayState() {
    // Just two empty marker blocks are written. The items are not in them: a restore that finds
    // both markers refills from the client data.
    std::vector<uint8_t> state;
    MakeTlvBlock(state, kMirrorStateBegin, {});
    MakeTlvBlock(state, kMirrorStateEnd, {});
    return state;
}

intptr_t UIMerchantMirrorItemWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                          intptr_t x, intptr_t y) {
    switch (message) {
        case MSG_COMMAND: return 0;
        case MSG_GRIP:
            // The grip's new width comes in lparam and its new height in x.
            if (wparam == kGripCorner) ResizeTo(static_cast<int32_t>(lparam), static_cast<int32_t>(x));
            return 0;
        case MSG_REFILL: Refill(); return 0;
        case MSG_LAYOUT: ApplyLayout(reinterpret_cast<LayoutRecord*>(wparam)); return 0;
        case MSG_TAKE_DROP: TakeDrop(); return 0;
        case kRestoreStateMsg:
            if (shopwindows::StateReachesEnd(RestoreStateBytes(wparam, lparam), kMirrorStateBegin, kMirrorStateEnd))
                Refill();
            return 0;
        default: return UIItemBaseWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

// The selector is captured by value, because the window is made long after the loop variable has
// gone.
void RegisterMerchantMirrorWindows() {
    for (int32_t selector = 0; selector < 3; ++selector)
        UIWindowMgr::RegisterWindow(UIMerchantMirrorItemWnd::WindowIdOf(selector),
                                    [selector] { return std::make_unique<UIMerchantMirrorItemWnd>(selector); });
}
