/*
 * Runs the cart of a sale to an NPC and, when m_exchange is set, the cart of the item exchange.
 * The entries are kept in CClientData's sell list and Refill reads the rows from there, so a
 * changed list needs a refresh to show. A drop from the source list reaches DragAndDrop, which
 * goes on to TakeDrop through MSG_TAKE_DROP or asks for a count first; TakeDrop then moves the
 * entry between the two lists and refreshes both windows. A press on a row starts the drag back.
 * The closing buttons delete both windows and clear the lists.
 */
#include "ui/windows/uiitemsellwnd.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "base/format.h"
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
#include "ui/replaywindowstate.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowactionrecords.h"
#include "ui/windowlayouts.h"
#include "ui/windowmessages.h"
#include "ui/windows/itemwindowsupport.h"
#include "ui/windows/npcwindowsupport.h"
#include "ui/windows/shopwindowsupport.h"
#include "ui/windows/uiitemdropcntwnd.h"

namespace {

// Text numbers: kSaleTitleText shares the value 168 with the button id kSellId, but the two are
// unrelated.
constexpr int32_t kSaleTitleText = 168, kExchangeTitleText = 1569, kExchangeAskText = 1584;
// The yes/no box's answer, and the game mode's exchange and refusal.
constexpr int32_t kExchangeYes = 171, kExchangeMsg = 266, kExchangeRefuseMsg = 267;
// "메시지", the caption of the box.
constexpr const char* kExchangeCaption = "\xb8\xde\xbd\xc3\xc1\xf6";
constexpr int32_t kSaleTitleW = 90;
constexpr int32_t kSaleNameWidth = 100;
// The replay's blocks of an open sale, and of an exchange with its kind.
constexpr uint16_t kSaleStateBegin = 20750, kSaleStateEnd = 20751;
constexpr uint16_t kExchangeStateBegin = 20800, kExchangeStateEnd = 20801, kExchangeStateKind = 20802;
// The list window takes any nonzero wparam of MSG_MODE as sell mode.
constexpr int32_t kSaleSellMode = 1;

// Every entry of the sell list is still in the inventory with its amount.
bool SellListHeld(const CClientData& data) {
    // An empty list gives true. An entry of 5 with 3 left in the inventory gives false, and so
    // does an index the inventory lacks; the index is tested first, so a count is looked up only
    // for an item that is held.
    for (int32_t i = 0; i < data.GetSellItemCount(); ++i) {
        const ITEM_RECORD entry = data.GetSellItemAt(i);
        if (!data.HasInventoryIndex(entry.index) || data.GetInventoryItemByIndex(entry.index).count < entry.count)
            return false;
    }
    return true;
}

}  // namespace

// m_shopListId is the window this cart trades entries with: it is refreshed after a drop, receives
// double-clicked items and is reopened by RestoreState.
UIItemSellWnd::UIItemSellWnd(bool exchange)
    : m_exchange(exchange), m_shopListId(exchange ? 160 : shopwindows::kShopWnd) {
    m_barFlag = 1;
}

// The list's height is the window's less kFrameHeight, the same sum as in ResizeTo, so the two
// must change together.
void UIItemSellWnd::OnCreate(int32_t w, int32_t h) {
    if (m_exchange) {
        MakeCartControls(w, h, h - kFrameHeight, kExchangeTitleText, kSaleTitleW, "btn_exchange", kSellId);
    } else {
        MakeCartControls(w, h, h - kFrameHeight, kSaleTitleText, kSaleTitleW, "btn_sell", kSellId);
        if (m_total) m_total->SetText(shopwindows::TotalText(0, "Dude").c_str(), 0);
    }
    // Entries already in the sell list show at once. The message carries wparam 0, so it leaves
    // m_exchangeKind alone.
    SendMsg(this, shopwindows::MSG_REFRESH);
}

void UIItemSellWnd::Refill() {
    const CClientData* data = InstanceCClientData();
    // Without client data the count is 0, which the lambda relies on, as it uses the pointer
    // unchecked.
    RefillFrom(data ? data->GetSellItemCount() : 0, [data](int32_t i) { return data->GetSellItemAt(i); });
    // The exchange shows no total.
    if (m_total && !m_exchange) m_total->SetTextFitWidth(shopwindows::TotalText(ItemsTotal(), "Dude").c_str());
}

void UIItemSellWnd::ResizeTo(int32_t w, int32_t h) {
    const int32_t width = shopwindows::SnapWidth(w), height = shopwindows::SnapHeight(h);
    // The sizes are snapped before the comparison, so a grip movement that stays within one step
    // does not lay the column out again.
    if (width != m_w || height != m_h) ResizeColumn(width, height, height - kFrameHeight);
    PlaceCartBottom();
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->UpdateSnapRect(this);
}

void UIItemSellWnd::OnDraw() {
    DrawPricedRows(kSaleNameWidth, "Dude", m_selection);
}

// m_selection is private to the base class, hence the getter.
void UIItemSellWnd2::OnDraw() { DrawExchangeRows(GetSelection()); }

void UIItemSellWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (!PressSelects(m_selection, x, y, kGridY)) return;
    ITEM_RECORD item = GetItemAt(x, y);
    // Index 0 means no item under the point. The press then falls back to the selected row and
    // also opens its information window, while a press on the item itself just starts the drag.
    if (item.index == 0) {
        item = GetItemByListIndex(m_selection);
        if (item.index != 0) shopwindows::ShowItemInfo(item, true);
    }
    CGameMode* game = itemwindows::CurrentGameMode();
    const CClientData* data = InstanceCClientData();
    if (item.index == 0 || !game || !data) return;
    // The drag takes the entry and its full count from the sell list itself, not from the window's
    // row.
    const ITEM_RECORD entry = data->GetSellItemByIndex(item.index);
    game->BeginDragItem(DragState::KIND_SELL, entry, entry.count, -1);
}

// With the skip-count flag a double-click sends the item straight back to
// the shop list.
void UIItemSellWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    UIWindow* shop = windows ? windows->GetWindow(m_shopListId) : nullptr;
    if (!windows || !windows->m_skipCountFlag || !shop) return;
    // The press must come first, because it selects the row and begins the drag that CurrentDrag
    // reads. The action is recorded before the drop, since the shop list's TakeDrop ends the drag.
    // If no drag began, the shop list gets null and just sends kModeEndDrag.
    OnLBtnDown(x, y);
    const DRAG_INFO* drag = itemwindows::CurrentDrag();
    if (drag) RecordItemAction(*this, x, y, *drag, m_shopListId);
    shop->DragAndDrop(x, y, drag);
}

void UIItemSellWnd::OnMouseHover(int32_t x, int32_t y) {
    const ITEM_RECORD item = GetItemAt(x, y);
    if (item.index == 0) return;
    // The exchange's balloons know only the two plain forms.
    ShowCellBalloon(x, y, shopwindows::Tooltip(item, true, !m_exchange, "Dude"), CClientData::GetItemNameColor(item));
}

void UIItemSellWnd::OnRBtnDown(int32_t x, int32_t y) {
    const ITEM_RECORD item = GetItemAt(x, y);
    if (item.index != 0) shopwindows::ShowItemInfo(item);
}

void UIItemSellWnd::DragAndDrop(int32_t, int32_t, const DRAG_INFO* drag) {
    if (!shopwindows::CartTakesDrop(drag)) return;
    const UIWindowMgr* windows = InstanceUIWindowMgr();
    // A single piece needs no question, and the skip-count flag moves a whole stack unasked: 30
    // pieces go at once with the flag set and bring up the count box without it.
    if (drag->count == 1 || (windows && windows->m_skipCountFlag))
        SendMsg(this, shopwindows::MSG_TAKE_DROP);
    else
        shopwindows::AskCount(m_exchange ? static_cast<int32_t>(UIItemDropCntWnd::kToExchange)
                                         : static_cast<int32_t>(shopwindows::kCountToSell));
}

// A confirmed drop: the amount moves from the shop list to the sell list
// (never more than the inventory holds).
void UIItemSellWnd::TakeDrop() {
    // The message brings no item, so the drag still in progress is read again here; it must not be
    // ended before this point.
    const DRAG_INFO* drag = itemwindows::CurrentDrag();
    CClientData* data = InstanceCClientData();
    if (drag && data && drag->kind != DragState::KIND_NONE) {
        ITEM_RECORD item;
        item.AssignFromShopEntry(*drag);
        // An item that is not in the source list changes neither list; only the drag is ended.
        if (data->IsInShopList(item.index)) {
            data->AddSellItem(item);
            data->RemoveShopItemByIndex(item);
            UIWindowMgr* windows = InstanceUIWindowMgr();
            // Both lists are already updated here, so the two windows read matching contents. A
            // closed source window is skipped.
            if (UIWindow* shop = windows ? windows->GetWindow(m_shopListId) : nullptr)
                shop->SendMsg(this, shopwindows::MSG_REFRESH);
            Refill();
        }
    }
    shopwindows::ModeMsg(shopwindows::kModeEndDrag);
}

// Exchange: nothing for an empty pick; else the player confirms, and the
// pick (or the refusal) goes with the exchange kind. Cancel refuses.
void UIItemSellWnd::OnExchangeControl(int32_t controlId) {
    CClientData* data = InstanceCClientData();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // An empty cart returns early and leaves the windows and lists as they are. Every other press
    // of the two buttons goes on to the closing code below.
    if (controlId == kSellId) {
        if (!data || data->GetSellItemCount() == 0) return;
        const int32_t answer =
            windows ? windows->ShowModalMessageBox(MsgStr(kExchangeAskText), 2, 1, 0, 0, kExchangeCaption, 280, 120, 0)
                    : 0;
        // Any answer but kExchangeYes refuses the exchange and closes it as well; there is no way
        // back to the cart. Without a window manager the answer is 0, which also refuses.
        shopwindows::ModeMsg(answer == kExchangeYes ? kExchangeMsg : kExchangeRefuseMsg, m_exchangeKind);
    } else if (controlId == kCancelId) {
        shopwindows::ModeMsg(kExchangeRefuseMsg, m_exchangeKind);
    } else {
        return;
    }
    if (windows) {
        windows->DeleteWindow(m_shopListId);
        // This deletes the cart's own window, so m_shopListId is read before it and just the local
        // pointer is used after it.
        windows->DeleteWindow(kExchangeWindowId);
    }
    if (data) data->ClearNpcShopLists();
}

void UIItemSellWnd::OnControl(int32_t controlId, intptr_t lparam, intptr_t x, intptr_t y) {
    if (m_exchange) {
        OnExchangeControl(controlId);
        return;
    }
    // The command is recorded before its id is checked, and for a sale only: the exchange has
    // returned by now.
    RecordCommand(controlId, static_cast<int32_t>(lparam), static_cast<int32_t>(x), static_cast<int32_t>(y));
    if (controlId != kSellId && controlId != kCancelId) return;
    CClientData* data = InstanceCClientData();
    // A sell list the inventory no longer holds is dropped without a sale.
    if (controlId == kSellId && data && SellListHeld(*data)) shopwindows::ModeMsg(shopwindows::kModeSell);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        windows->DeleteWindow(shopwindows::kShopWnd);
        windows->DeleteWindow(kWindowId);
    }
    shopwindows::ModeMsg(shopwindows::kModeEndTalk);
    // The lists are cleared last, because SellListHeld has to read the sell list first.
    if (data) data->ClearNpcShopLists();
}

intptr_t UIItemSellWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                intptr_t y) {
    switch (message) {
        case kCommandMsg: OnControl(static_cast<int32_t>(wparam), lparam, x, y); return 0;
        case shopwindows::MSG_RESIZE:
            // The new width comes in lparam and the new height in x. Other grip directions are
            // swallowed.
            if (wparam == UIResizer::DIR_BOTTOM) ResizeTo(static_cast<int32_t>(lparam), static_cast<int32_t>(x));
            return 0;
        // A refresh with wparam 0, as OnCreate and the shop list send it, keeps the kind set
        // earlier.
        case shopwindows::MSG_REFRESH:
            // The exchange's list packet names its kind.
            if (m_exchange && wparam != 0) m_exchangeKind = static_cast<int32_t>(wparam);
            Refill();
            return 0;
        case windowmsg::LAYOUT_RECORD: ApplyLayout(reinterpret_cast<LayoutRecord*>(wparam)); return 0;
        case shopwindows::MSG_TAKE_DROP: TakeDrop(); return 0;
        case kRestoreStateMsg: RestoreState(wparam, lparam); return 0;
        default: break;
    }
    return UIItemBaseWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// A replay keeps that a sale was open, and an exchange's kind.
std::vector<uint8_t> UIItemSellWnd::GetReplayState() {
    std::vector<uint8_t> state;
    // The entries themselves are not written. The kind has to stand between the begin and end
    // blocks, where RestoreState looks for it.
    if (m_exchange) {
        MakeTlvBlock(state, kExchangeStateBegin, {});
        MakeTlvI32Block(state, kExchangeStateKind, m_exchangeKind);
        MakeTlvBlock(state, kExchangeStateEnd, {});
    } else {
        MakeTlvBlock(state, kSaleStateBegin, {});
        MakeTlvBlock(state, kSaleStateEnd, {});
    }
    return state;
}

void UIItemSellWnd::RestoreState(intptr_t address, intptr_t count) {
    const std::span<const uint8_t> state = RestoreStateBytes(address, count);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    auto openList = [&]() -> UIWindow* {
        UIWindow* list = windows->MakeWindow(m_shopListId);
        if (!list) return nullptr;
        // The mode goes before the refresh, so the list is already in sell mode when it fills.
        list->SendMsg(this, shopwindows::MSG_MODE, kSaleSellMode, 0);
        list->SendMsg(this, shopwindows::MSG_REFRESH);
        return list;
    };
    if (!m_exchange) {
        if (!shopwindows::StateReachesEnd(state, kSaleStateBegin, kSaleStateEnd)) return;
        openList();
        SendMsg(this, shopwindows::MSG_REFRESH);
        return;
    }
    // The tag is read low byte first: 20800 is stored as 0x40, 0x51. The size test keeps the two
    // reads inside the data. The list is opened before the walk so that the callback has a window
    // to refresh.
    if (state.size() < 2 || (state[0] | state[1] << 8) != kExchangeStateBegin) return;
    UIWindow* list = openList();
    shopwindows::StateReachesEnd(state, kExchangeStateBegin, kExchangeStateEnd,
                                 [&](uint16_t tag, const uint8_t* payload, size_t size) {
                                     // A kind block shorter than its int32 is skipped.
                                     if (tag != kExchangeStateKind || size < sizeof(int32_t)) return;
                                     // memcpy is used because the payload may lie at an address
                                     // not aligned for an int32.
                                     std::memcpy(&m_exchangeKind, payload, sizeof m_exchangeKind);
                                     if (list) list->SendMsg(this, shopwindows::MSG_REFRESH);
                                 });
}
