#include "ui/windows/uiitempurchasewnd.h"

#include <algorithm>
#include <memory>

#include "base/format.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windowmessages.h"
#include "ui/windows/itemwindowsupport.h"
#include "ui/windows/npcwindowsupport.h"
#include "ui/windows/shopwindowsupport.h"

namespace {

constexpr int32_t kCartTitleText = 166, kCartOneOnlyText = 119, kCartCapText = 1704, kCartNoMoneyText = 55;
constexpr int32_t kCartLabelW = 160;
// The list area leaves room for the total and the points line under it.
constexpr int32_t kCartListMargin = 58;
constexpr int32_t kCartPointsW = 64, kCartPointsH = 16, kCartPointsDigits = 9, kCartPointsGrey = 232;
constexpr int32_t kCartPointsX = 110, kCartPointsBottom = 50, kCartPointsAway = -100;
constexpr int32_t kCartNameWidth = 95;

}  // namespace

UIItemPurchaseWnd::UIItemPurchaseWnd() { m_barFlag = 1; }

bool UIItemPurchaseWnd::IsSinglePieceType(int32_t type) {
    return type == 4 || type == 5 || type == 8 || type == 9 || (type >= 11 && type <= 15);
}

void UIItemPurchaseWnd::OnCreate(int32_t w, int32_t h) {
    auto points = std::make_unique<UIEditCtrl>();
    points->Create(kCartPointsW, kCartPointsH);
    points->m_maxLength = kCartPointsDigits;
    points->SetBackColor(kCartPointsGrey, kCartPointsGrey, kCartPointsGrey);
    points->SetText("0");
    points->Move(kCartPointsAway, kCartPointsAway);
    m_points = points.get();
    AddChild(std::move(points));
    m_defaultControlId = kPointsDoneId;
    MakeCartControls(w, h, h - kCartListMargin, kCartTitleText, kCartLabelW, "btn_buy", kBuyId);
    SendMsg(this, shopwindows::MSG_REFRESH);
}

void UIItemPurchaseWnd::Refill() {
    const CClientData* data = InstanceCClientData();
    RefillFrom(data ? data->GetPurchaseItemCount() : 0, [data](int32_t i) { return data->GetPurchaseItemAt(i); });
    const std::string unit = shopwindows::CurrencyWord(m_specialCurrency != 0);
    if (m_total) m_total->SetTextFitWidth(shopwindows::TotalText(ItemsTotal(), unit).c_str());
}

void UIItemPurchaseWnd::SetSpecialCurrency(int32_t special) {
    m_specialCurrency = special;
    PlaceBottomControls();
    const std::string unit = shopwindows::CurrencyWord(special != 0);
    if (m_total) m_total->SetTextFitWidth(FormatMsg("Total : %d %s", 0, unit).c_str());
    // The points field takes the typing only where it shows.
    if (UIWindowMgr* windows = InstanceUIWindowMgr(); windows && special && m_points) windows->SetFocus(m_points);
}

void UIItemPurchaseWnd::PlaceBottomControls() {
    PlaceCartBottom();
    if (m_points) {
        if (m_specialCurrency)
            m_points->Move(kCartPointsX, m_h - kCartPointsBottom);
        else
            m_points->Move(kCartPointsAway, kCartPointsAway);
    }
}

void UIItemPurchaseWnd::ResizeTo(int32_t w, int32_t h) {
    const int32_t width = shopwindows::SnapWidth(w), height = shopwindows::SnapHeight(h);
    if (width != m_w || height != m_h) ResizeColumn(width, height, height - kCartListMargin);
    PlaceBottomControls();
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->UpdateSnapRect(this);
}

void UIItemPurchaseWnd::OnDraw() {
    DrawPricedRows(kCartNameWidth, shopwindows::CurrencyWord(m_specialCurrency != 0), m_selection);
}

void UIItemPurchaseWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (!PressSelects(m_selection, x, y, kGridY)) return;
    const ITEM_RECORD entry = GetItemByListIndex(m_selection);
    CGameMode* game = itemwindows::CurrentGameMode();
    const CClientData* data = InstanceCClientData();
    if (entry.index == 0 || !game || !data) return;
    game->BeginDragItem(DragState::KIND_PURCHASE, data->GetPurchaseItemById(entry.itemIdText), entry.count, -1);
}

void UIItemPurchaseWnd::OnMouseHover(int32_t x, int32_t y) {
    const ITEM_RECORD item = GetItemAt(x, y);
    if (item.index == 0) return;
    ShowCellBalloon(x, y, shopwindows::Tooltip(item, true, false, shopwindows::CurrencyWord(m_specialCurrency != 0)));
}

void UIItemPurchaseWnd::OnRBtnDown(int32_t x, int32_t y) { ShowInfoAt(m_selection, x, y); }

void UIItemPurchaseWnd::DragAndDrop(int32_t, int32_t, const DRAG_INFO* drag) {
    if (!shopwindows::CartTakesDrop(drag)) return;
    if (IsSinglePieceType(drag->itemType))
        SendMsg(this, shopwindows::MSG_TAKE_DROP);
    else
        shopwindows::AskCount(shopwindows::kCountToPurchase);
}

// A confirmed drop from the shop list: the item joins the purchase list
// unless it is a second single piece, passes the amount cap or the money.
void UIItemPurchaseWnd::TakeDrop() {
    const DRAG_INFO* drag = itemwindows::CurrentDrag();
    CClientData* data = InstanceCClientData();
    if (!drag || !data || drag->kind == DragState::KIND_NONE) {
        shopwindows::ModeMsg(shopwindows::kModeEndDrag);
        return;
    }
    if (IsSinglePieceType(drag->itemType) && data->GetPurchaseItemById(drag->name).index != 0) {
        shopwindows::ModeMsg(shopwindows::kModeEndDrag);
        shopwindows::RefusalLine(MsgStr(kCartOneOnlyText));
        return;
    }
    ITEM_RECORD item;
    item.AssignFromShopEntry(*drag);
    const int64_t total = ItemsTotal() + static_cast<int64_t>(item.count) * item.secondAmount;
    const int32_t held = data->GetPurchaseItemAmount(item.itemIdText);
    if (static_cast<int64_t>(held) + item.count > shopwindows::kMaxPurchaseAmount) {
        item.count = shopwindows::kMaxPurchaseAmount - held;
        shopwindows::RefusalLine(FormatMsg(MsgStr(kCartCapText), shopwindows::kMaxPurchaseAmount));
    }
    if (item.count > 0) {
        if (static_cast<int64_t>(data->m_dude) < total) {
            shopwindows::RefusalLine(MsgStr(kCartNoMoneyText));
        } else {
            data->AddPurchaseItem(item);
            Refill();
        }
    }
    shopwindows::ModeMsg(shopwindows::kModeEndDrag);
}

void UIItemPurchaseWnd::OnControl(int32_t controlId, intptr_t lparam, intptr_t x, intptr_t y) {
    RecordCommand(controlId, static_cast<int32_t>(lparam), static_cast<int32_t>(x), static_cast<int32_t>(y));
    CClientData* data = InstanceCClientData();
    switch (controlId) {
        case kBuyId:
            // The points purchase waits for the cash-point list that opens it.
            if (m_specialCurrency) return;
            shopwindows::ModeMsg(shopwindows::kModeBuy);
            shopwindows::ModeMsg(shopwindows::kModeEndTalk);
            if (data) data->ClearNpcShopLists();
            return;
        case kCancelId:
            if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
                windows->DeleteWindow(shopwindows::kShopWnd);
                windows->DeleteWindow(kWindowId);
            }
            shopwindows::ModeMsg(shopwindows::kModeEndTalk);
            if (data) data->ClearNpcShopLists();
            return;
        default: return;
    }
}

intptr_t UIItemPurchaseWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                    intptr_t x, intptr_t y) {
    switch (message) {
        case kCommandMsg: OnControl(static_cast<int32_t>(wparam), lparam, x, y); return 0;
        case shopwindows::MSG_RESIZE:
            if (wparam == UIResizer::DIR_BOTTOM) ResizeTo(static_cast<int32_t>(lparam), static_cast<int32_t>(x));
            return 0;
        case shopwindows::MSG_REFRESH: Refill(); return 0;
        case windowmsg::LAYOUT_RECORD: ApplyLayout(reinterpret_cast<LayoutRecord*>(wparam)); return 0;
        case shopwindows::MSG_MODE: SetSpecialCurrency(static_cast<int32_t>(wparam)); return 0;
        case shopwindows::MSG_TAKE_DROP: TakeDrop(); return 0;
        default: break;
    }
    return UIItemBaseWnd::SendMsg(sender, message, wparam, lparam, x, y);
}
