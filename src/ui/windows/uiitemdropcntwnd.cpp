#include "ui/windows/uiitemdropcntwnd.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "gamemode/packets/itempacketlines.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uistatic.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/itemwindowsupport.h"

namespace {

constexpr int32_t kCountMaxDigits = 6;
constexpr int32_t kCountFieldX = 15, kCountFieldY = 22, kCountFieldW = 80, kCountFieldH = 16;
constexpr int32_t kCountGrey = 232;
constexpr int32_t kCountNameX = 15, kCountNameY = 6, kCountNameH = 15;
constexpr int32_t kCountOkRight = 55, kCountOkBottom = 32;
// The windows that take a confirmed count, and their message.
constexpr int32_t kCountInventoryWnd = 8, kCountStorageWnd = 33, kCountVendingSetupWnd = 41, kCountTradeWnd = 31;
constexpr int32_t kCountShopWnd = 22, kCountPurchaseWnd = 23, kCountSellWnd = 24;
constexpr int32_t kCountExchangeListWnd = 160, kCountExchangeWnd = 161;
constexpr int32_t kCountVendingShopWnd = 43, kCountVendingPickWnd = 44;
// The purchase list's cap of one item, and its chat line.
constexpr int32_t kCountPurchaseCap = 30000, kCountCapText = 1704;
constexpr int32_t kCountTakeMsg = 38;
constexpr int32_t kCountDropMsg = 21;

// What the storage or the cart holds of an index; -1 when it holds none.
int32_t CountStoreAmount(const CClientData& data, int32_t index) {
    const ITEM_RECORD entry = data.GetStoreItemByIndex(index);
    return entry.index != 0 ? entry.count : -1;
}

int32_t CountCartAmount(const CClientData& data, int32_t index) {
    const ITEM_RECORD entry = data.GetCartItemByIndex(index);
    return entry.index != 0 ? entry.count : -1;
}

}  // namespace

UIItemDropCntWnd::UIItemDropCntWnd() : UIFrameWnd(false) {}

void UIItemDropCntWnd::OnCreate(int32_t w, int32_t h) {
    auto number = std::make_unique<UIEditCtrl>();
    number->Create(kCountFieldW, kCountFieldH);
    number->Move(kCountFieldX, kCountFieldY);
    number->m_maxLength = kCountMaxDigits;
    number->SetBackColor(kCountGrey, kCountGrey, kCountGrey);
    m_number = number.get();
    AddChild(std::move(number));
    auto name = std::make_unique<UIStaticText>();
    name->Create(w - 30, kCountNameH);
    name->Move(kCountNameX, kCountNameY);
    m_name = name.get();
    AddChild(std::move(name));
    auto ok = std::make_unique<UIBitmapButton>();
    ok->SetBitmapName(controls::UIPath("btn_ok.bmp").c_str(), UIBitmapButton::BITMAP_NORMAL);
    ok->SetBitmapName(controls::UIPath("btn_ok_a.bmp").c_str(), UIBitmapButton::BITMAP_OVER);
    ok->SetBitmapName(controls::UIPath("btn_ok_b.bmp").c_str(), UIBitmapButton::BITMAP_PRESSED);
    ok->Create(ok->GetLargestWidth(), ok->GetLargestHeight());
    ok->Move(w - kCountOkRight, h - kCountOkBottom);
    ok->SetId(kOkId);
    AddChild(std::move(ok));
    m_defaultControlId = kOkId;
    m_purpose = kGroundDrop;
    FillFromDrag();
}

void UIItemDropCntWnd::OnDraw() { DrawSysBox(0, 0, m_w, m_h); }

// Showing starts the field at the whole dragged count, with the item's name.
void UIItemDropCntWnd::FillFromDrag() {
    const DragState* drag = itemwindows::CurrentDrag();
    CGameMode* game = itemwindows::CurrentGameMode();
    if (m_number) {
        m_number->SetText(std::to_string(drag ? drag->count : 0).c_str());
        m_number->SelectAll();
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_number);
    }
    if (m_name) {
        std::string name;
        const std::string idText = game ? game->GetDragItemName() : std::string();
        if (!idText.empty()) {
            ITEM_RECORD item;
            item.itemIdText = idText;
            item.isIdentified = drag ? drag->identified : 0;
            item.MakeFullName(name);
        }
        m_name->SetText(name.c_str(), 0);
    }
    Invalidate();
}

void UIItemDropCntWnd::SetShow(int32_t show) {
    UIFrameWnd::SetShow(show);
    if (show) FillFromDrag();
}

const std::string& UIItemDropCntWnd::GetNumberText() {
    static const std::string kNone;
    return m_number ? m_number->GetText() : kNone;
}

void UIItemDropCntWnd::SetNumberText(const char* text) {
    if (m_number) m_number->SetText(text);
}

intptr_t UIItemDropCntWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                   intptr_t y) {
    switch (message) {
        case MSG_ASK: m_purpose = static_cast<int32_t>(wparam); return 0;
        case MSG_NAME_TEXT:
            if (wparam && m_name) m_name->SetText(reinterpret_cast<const char*>(wparam), 0);
            Invalidate();
            return 0;
        case kCommandMsg:
            if (wparam == kOkId) {
                if (!GetNumberText().empty()) Confirm();
                return 0;
            }
            break;
        default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// The number goes to the window that asked, lowered to what the source
// holds; a number below 1 moves nothing.
void UIItemDropCntWnd::Confirm() {
    const int32_t value = std::atoi(GetNumberText().c_str());
    RecordCommand(kOkId, 100, value, m_purpose);
    DragState* drag = itemwindows::CurrentDrag();
    CGameMode* game = itemwindows::CurrentGameMode();
    const CClientData* data = InstanceCClientData();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    auto notify = [&](int32_t windowId, intptr_t flag = 0) {
        if (UIWindow* window = windows ? windows->GetWindow(windowId) : nullptr)
            window->SendMsg(this, kCountTakeMsg, flag);
    };
    // The NPC shop's purposes: the count lowered to what the source list holds
    // (none held: nothing), then the window that asked takes the drop.
    auto shopMove = [&](int32_t held, int32_t windowId, intptr_t flag) {
        if (value < 1) itemwindows::EndDrag();
        if (held <= 0) return;
        drag->count = std::min(held, value);
        notify(windowId, flag);
    };
    if (drag && game && data) {
        switch (m_purpose) {
            case kGroundDrop:
                if (value >= 1 && value <= drag->count) game->SendMsg(kCountDropMsg, value);
                break;
            case kToPurchase:
                if (value < 1) break;
                drag->count = std::min(value, kCountPurchaseCap);
                if (value > kCountPurchaseCap - 1)
                    itempackets::ChatLine(FormatMsg(MsgStr(kCountCapText), kCountPurchaseCap), itempackets::kRed, 0,
                                          true);
                notify(kCountPurchaseWnd);
                break;
            case kToSell: shopMove(data->GetShopItemAmount(drag->index), kCountSellWnd, 0); break;
            case kToExchange: shopMove(data->GetShopItemAmount(drag->index), kCountExchangeWnd, 0); break;
            case kBackFromExchange: shopMove(data->GetSellItemAmount(drag->index), kCountExchangeListWnd, 1); break;
            case kBackFromPurchase:
                shopMove(data->GetPurchaseItemAmount(drag->name), kCountShopWnd, 0);
                break;
            case kBackFromSell: shopMove(data->GetSellItemAmount(drag->index), kCountShopWnd, 1); break;
            case kBackToShop:
                shopMove(data->GetMerchantBuyItemAmountByIndex(drag->index), kCountVendingShopWnd, 0);
                break;
            case kToShopPick:
                // The pick cuts the number to what the shop offers.
                if (value < 1) break;
                drag->count = value;
                notify(kCountVendingPickWnd);
                break;
            case kToInventory: {
                if (value < 1) itemwindows::EndDrag();
                int32_t limit = -1;
                if (drag->kind == DragState::KIND_STORAGE) limit = CountStoreAmount(*data, drag->index);
                if (drag->kind == DragState::KIND_CART) limit = CountCartAmount(*data, drag->index);
                if (drag->kind == DragState::KIND_MAIL_ATTACHMENT) limit = drag->count;
                if (limit >= 0) drag->count = std::min(limit, value);
                if (!(drag->kind == DragState::KIND_CART && windows && windows->GetWindow(kCountVendingSetupWnd)))
                    notify(kCountInventoryWnd);
                break;
            }
            case kToTrade:
                // At most what the inventory holds; nothing for an item it lost.
                if (value < 1 || !data->HasInventoryIndex(drag->index)) break;
                drag->count = std::min(value, data->GetInventoryItemByIndex(drag->index).count);
                notify(kCountTradeWnd);
                break;
            case kToStorage: {
                const int32_t wanted = std::max(value, 1);
                int32_t limit = -1;
                if (drag->kind == DragState::KIND_CART) limit = CountCartAmount(*data, drag->index);
                if (drag->kind == DragState::KIND_INVENTORY && data->HasInventoryIndex(drag->index))
                    limit = data->GetInventoryItemByIndex(drag->index).count;
                if (limit < 0) break;
                drag->count = std::min(limit, wanted);
                notify(kCountStorageWnd);
                break;
            }
            default: break;
        }
    }
    itemwindows::EndDrag();
    if (windows) windows->SetWindowShow(kWindowId, 0);
}

void RegisterItemDropCountWindow() {
    UIWindowMgr::RegisterWindow(UIItemDropCntWnd::kWindowId, [] { return std::make_unique<UIItemDropCntWnd>(); });
}
