/*
 * Holds the list of goods the player is about to buy from an NPC shop, paid in Dude or, with the
 * special currency, in cash and free points. The list itself lives in the client data; the window
 * copies it through Refill, which must follow each change. A drop from the shop goes through
 * DragAndDrop, perhaps the count box, and then TakeDrop, which checks the limits and the money.
 * Buttons arrive in OnControl, where a points purchase branches off to BuyWithPoints.
 */
#include "ui/windows/uiitempurchasewnd.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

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
#include "ui/replaywindowstate.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windowmessages.h"
#include "ui/windows/itemwindowsupport.h"
#include "ui/windows/npcwindowsupport.h"
#include "ui/windows/shopwindowsupport.h"

namespace {

constexpr int32_t kCartTitleText = 166, kCartOneOnlyText = 119, kCartCapText = 1704, kCartNoMoneyText = 55;
constexpr int32_t kCartLabelW = 160;
constexpr int32_t kCartPointsW = 64, kCartPointsH = 16, kCartPointsDigits = 9, kCartPointsGrey = 232;
// The points field is 64 by 16, so at -100 it lies wholly outside the window. It is parked there
// instead of being destroyed.
constexpr int32_t kCartPointsX = 110, kCartPointsBottom = 50, kCartPointsAway = -100;
constexpr int32_t kCartNameWidth = 95;
// The points purchase: its refusals, its questions and the box's caption "메시지".
constexpr int32_t kCartNoPointsText = 1254, kCartPointsOnlyText = 1329, kCartAskCashText = 3771,
                  kCartAskMixedText = 3772;
constexpr int32_t kCartPointsLabelText = 1306, kCartPointsUnitText = 1307;
constexpr const char* kCartBoxTitle = "\xb8\xde\xbd\xc3\xc1\xf6";
constexpr int32_t kCartBoxOk = 0, kCartBoxYesNo = 2, kCartBoxYes = 171, kCartBoxW = 280, kCartBoxH = 120;
// "한 번에 10개 이상 구매 할 수 없습니다."
constexpr const char* kCartTooManyLine =
    "\xc7\xd1 \xb9\xf8\xbf\xa1 10\xb0\xb3 \xc0\xcc\xbb\xf3 \xb1\xb8\xb8\xc5 \xc7\xd2 \xbc\xf6 "
    "\xbe\xf8\xbd\xc0\xb4\xcf\xb4\xd9.";
constexpr int32_t kCartPointsLabelX = 12, kCartPointsUnitX = 179, kCartPointsTextBottom = 48;
// The box is one pixel larger than the points field on each side (66 by 18 around 64 by 16), which
// makes it a border.
constexpr int32_t kCartPointsBoxX = 109, kCartPointsBoxBottom = 51, kCartPointsBoxW = 66, kCartPointsBoxH = 18;
constexpr uint32_t kCartPointsBoxColour = 0x8E8E8E;
// The replay's blocks of an open purchase.
constexpr uint16_t kCartStateBegin = 20700, kCartStateEnd = 20701;
constexpr int32_t kCartShopList = 22, kCartBuyMode = 0;

// The purchase list's total in 64 bits, whatever the window shows yet.
int64_t PurchaseTotal(const CClientData& data) {
    // The count is widened before the multiplication: 30000 pieces at 1000000 each come to
    // 30000000000, which an int32_t cannot hold.
    int64_t total = 0;
    for (int32_t i = 0; i < data.GetPurchaseItemCount(); ++i) {
        const ITEM_RECORD item = data.GetPurchaseItemAt(i);
        total += static_cast<int64_t>(item.count) * item.secondAmount;
    }
    return total;
}

}  // namespace

UIItemPurchaseWnd::UIItemPurchaseWnd() { m_barFlag = 1; }

// These types skip the count box in DragAndDrop and may be in the list once; TakeDrop refuses a
// second piece of the same item. Both places must use this one test to agree.
bool UIItemPurchaseWnd::IsSinglePieceType(int32_t type) {
    return type == 4 || type == 5 || type == 8 || type == 9 || (type >= 11 && type <= 15);
}

void UIItemPurchaseWnd::OnCreate(int32_t w, int32_t h) {
    auto points = std::make_unique<UIEditCtrl>();
    points->Create(kCartPointsW, kCartPointsH);
    // Nine digits reach 999999999 at most, which still fits an int32_t.
    points->m_maxLength = kCartPointsDigits;
    points->SetBackColor(kCartPointsGrey, kCartPointsGrey, kCartPointsGrey);
    points->SetText("0");
    points->Move(kCartPointsAway, kCartPointsAway);
    m_points = points.get();
    AddChild(std::move(points));
    // The points field holds the typing from the start, off the window until points are spent.
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_points);
    // The default control settles the typed points and does not start the purchase.
    m_defaultControlId = kPointsDoneId;
    // The list starts over the whole frame; the first resize leaves room for the points line.
    MakeCartControls(w, h, h - kFrameHeight, kCartTitleText, kCartLabelW, "btn_buy", kBuyId);
    // Sent after the controls are made, because Refill writes into the total label.
    SendMsg(this, shopwindows::MSG_REFRESH);
}

void UIItemPurchaseWnd::Refill() {
    const CClientData* data = InstanceCClientData();
    // With no client data the count is 0, so there is no row for which the lambda would need the
    // pointer.
    RefillFrom(data ? data->GetPurchaseItemCount() : 0, [data](int32_t i) { return data->GetPurchaseItemAt(i); });
    const std::string unit = shopwindows::TotalUnit(m_specialCurrency != 0);
    if (m_total) m_total->SetTextFitWidth(shopwindows::TotalText(ItemsTotal(), unit).c_str());
}

// Any value but 0 means payment in points. The total is written as 0 without looking at the list,
// so a caller whose list may hold items has to send MSG_REFRESH afterwards, as RestoreState does.
void UIItemPurchaseWnd::SetSpecialCurrency(int32_t special) {
    m_specialCurrency = special;
    PlaceBottomControls();
    const std::string unit = shopwindows::TotalUnit(special != 0);
    if (m_total) m_total->SetTextFitWidth(FormatMsg("Total : %d %s", 0, unit).c_str());
}

// The points field's place depends on both the height and the currency, so this has to run after a
// change of either.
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
    // The column is rebuilt just when the snapped size differs, which spares the work while the
    // mouse moves within one step. m_listMargin keeps room under the list for the bottom controls.
    if (width != m_w || height != m_h) ResizeColumn(width, height, height - m_listMargin);
    PlaceBottomControls();
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->UpdateSnapRect(this);
}

void UIItemPurchaseWnd::OnDraw() {
    DrawPricedRows(kCartNameWidth, shopwindows::CurrencyWord(m_specialCurrency != 0), m_selection);
    if (!m_specialCurrency) return;
    const std::string label = MsgStr(kCartPointsLabelText), unit = MsgStr(kCartPointsUnitText);
    TextOut(kCartPointsLabelX, m_h - kCartPointsTextBottom, label.c_str(), static_cast<int32_t>(label.size()), 0, 12, 0);
    TextOut(kCartPointsUnitX, m_h - kCartPointsTextBottom, unit.c_str(), static_cast<int32_t>(unit.size()), 0, 12, 0);
    FillBox(kCartPointsBoxX, m_h - kCartPointsBoxBottom, kCartPointsBoxW, kCartPointsBoxH, kCartPointsBoxColour);
}

void UIItemPurchaseWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (!PressSelects(m_selection, x, y, kGridY)) return;
    const ITEM_RECORD entry = GetItemByListIndex(m_selection);
    CGameMode* game = itemwindows::CurrentGameMode();
    const CClientData* data = InstanceCClientData();
    // Index 0 marks an empty record, so a press that finds no entry starts no drag.
    if (entry.index == 0 || !game || !data) return;
    // The drag starts with the entry's whole count, which is also what the count box shows first
    // when the entry is carried back to the shop.
    game->BeginDragItem(DragState::KIND_PURCHASE, data->GetPurchaseItemById(entry.itemIdText), entry.count, -1);
}

void UIItemPurchaseWnd::OnMouseHover(int32_t x, int32_t y) {
    const ITEM_RECORD item = GetItemAt(x, y);
    if (item.index == 0) return;
    ShowCellBalloon(x, y, shopwindows::Tooltip(item, true, false, shopwindows::CurrencyWord(m_specialCurrency != 0)),
                    CClientData::GetItemNameColor(item));
}

void UIItemPurchaseWnd::OnRBtnDown(int32_t x, int32_t y) { ShowInfoAt(m_selection, x, y); }

void UIItemPurchaseWnd::DragAndDrop(int32_t, int32_t, const DRAG_INFO* drag) {
    if (!shopwindows::CartTakesDrop(drag)) return;
    // A single piece needs no question and is taken at once. For other types the count box opens,
    // and the drop is taken when the player confirms the number.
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
    // The drag may have ended while the count box was open, for instance on a number below 1, so
    // it is checked again here.
    if (!drag || !data || drag->kind == DragState::KIND_NONE) {
        shopwindows::ModeMsg(shopwindows::kModeEndDrag);
        return;
    }
    // The lookup goes by item id, so a second piece is refused even when it comes from a new drag.
    if (IsSinglePieceType(drag->itemType) && data->GetPurchaseItemById(drag->name).index != 0) {
        shopwindows::ModeMsg(shopwindows::kModeEndDrag);
        shopwindows::RefusalLine(MsgStr(kCartOneOnlyText));
        return;
    }
    int64_t money = data->m_dude;
    if (m_specialCurrency) {
        // The limit counts entries of the list, not pieces, and applies to points purchases alone.
        if (data->GetPurchaseItemCount() >= kMaxPointEntries) {
            shopwindows::RefusalLine(kCartTooManyLine);
            return;
        }
        // Cash and free points are added in 64 bits, as two large balances together could pass the
        // int range.
        money = static_cast<int64_t>(data->m_cashPoints) + data->m_freePoints;
    }
    ITEM_RECORD item;
    item.AssignFromShopEntry(*drag);
    const int64_t total = PurchaseTotal(*data) + static_cast<int64_t>(item.count) * item.secondAmount;
    const int32_t held = data->GetPurchaseItemAmount(item.itemIdText);
    if (static_cast<int64_t>(held) + item.count > shopwindows::kMaxPurchaseAmount) {
        // Adds just what still fits: under a cap of 100 with 95 held, a drop of 20 is lowered to 5
        // and the player is told of the cap.
        item.count = shopwindows::kMaxPurchaseAmount - held;
        shopwindows::RefusalLine(FormatMsg(MsgStr(kCartCapText), shopwindows::kMaxPurchaseAmount));
    }
    // An entry already at the cap leaves a count of 0, and nothing is added.
    if (item.count > 0) {
        if (money < total) {
            shopwindows::RefusalLine(MsgStr(m_specialCurrency ? kCartNoPointsText : kCartNoMoneyText));
        } else {
            data->AddPurchaseItem(item);
            // Rows and total are copies of the client data's list and would show the old state
            // without this.
            Refill();
        }
    }
    shopwindows::ModeMsg(shopwindows::kModeEndDrag);
}

void UIItemPurchaseWnd::OnControl(int32_t controlId, intptr_t lparam, intptr_t x, intptr_t y) {
    // Recorded before the command acts, since some branches close the window or return early.
    RecordCommand(controlId, static_cast<int32_t>(lparam), static_cast<int32_t>(x), static_cast<int32_t>(y));
    CClientData* data = InstanceCClientData();
    switch (controlId) {
        case kBuyId:
            if (m_specialCurrency) {
                BuyWithPoints();
                return;
            }
            // The message carries no items, so the shop lists are cleared only after it has been
            // sent.
            shopwindows::ModeMsg(shopwindows::kModeBuy);
            shopwindows::ModeMsg(shopwindows::kModeEndTalk);
            if (data) data->ClearNpcShopLists();
            return;
        case kCancelId:
            if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
                windows->DeleteWindow(shopwindows::kShopWnd);
                // This may destroy the window itself. What follows uses the local data pointer and
                // free functions, and must not touch members.
                windows->DeleteWindow(kWindowId);
            }
            shopwindows::ModeMsg(shopwindows::kModeEndTalk);
            if (data) data->ClearNpcShopLists();
            return;
        case kPointsDoneId:
            if (!m_specialCurrency) return;
            // Limits the typed number to the free points the player owns; the limit by the list's
            // total follows in BuyWithPoints.
            ClampPoints(data ? data->m_freePoints : 0);
            if (UIWindowMgr* windows = InstanceUIWindowMgr(); windows && windows->GetFocus() == m_points)
                windows->SetFocus(nullptr);
            return;
        default: return;
    }
}

// Reads the field, forces the number into 0 to most and writes it back so that the player sees
// what will be spent. With most at 500, "750" becomes 500, and "-3" or text without digits becomes
// 0. A negative most counts as 0.
int32_t UIItemPurchaseWnd::ClampPoints(int64_t most) {
    const std::string& typed = m_points ? m_points->GetText() : std::string();
    // The field holds nine characters at most, but its text is the player's: read it saturating.
    const int64_t value = std::clamp<int64_t>(std::strtoll(typed.c_str(), nullptr, 10), 0, std::max<int64_t>(most, 0));
    if (m_points) m_points->SetText(std::to_string(value).c_str());
    return static_cast<int32_t>(value);
}

// Points buy with the free points typed, the rest in cash points; the player
// confirms the split first and the windows stay open for the next purchase.
void UIItemPurchaseWnd::BuyWithPoints() {
    CClientData* data = InstanceCClientData();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!data || !windows || data->GetPurchaseItemCount() == 0) return;
    const int64_t total = PurchaseTotal(*data);
    // Limited by the total as well as by the balance, so the cash share total - spend cannot be
    // negative. For a total of 1200 with 500 free points, a typed 900 becomes 500 and leaves 700
    // in cash points.
    const int32_t spend = ClampPoints(std::min<int64_t>(data->m_freePoints, total));
    if (static_cast<int64_t>(data->m_freePoints) + data->m_cashPoints < total) {
        shopwindows::RefusalLine(MsgStr(kCartNoPointsText));
        return;
    }
    // Both balances together would do, but no free points were typed and cash alone falls short:
    // cash 300, free 900, total 1000 gets this hint instead of a purchase.
    if (spend == 0 && data->m_cashPoints < total) {
        windows->ShowModalMessageBox(MsgStr(kCartPointsOnlyText), kCartBoxOk, 1, 1, 0, kCartBoxTitle, kCartBoxW,
                                     kCartBoxH, 0);
        return;
    }
    // The mixed question names the cash share first and the free points second.
    const std::string question = spend == 0 ? FormatMsg(MsgStr(kCartAskCashText), total)
                                            : FormatMsg(MsgStr(kCartAskMixedText), total - spend, spend);
    // Any answer but yes leaves the list as it was and the limited number in the field.
    if (windows->ShowModalMessageBox(question, kCartBoxYesNo, 1, 1, 0, kCartBoxTitle, kCartBoxW, kCartBoxH, 0) !=
        kCartBoxYes)
        return;
    if (m_points) m_points->SetText("0");
    // The message carries just the free points' share. It is held in spend, so clearing the field
    // beforehand does not affect it.
    shopwindows::ModeMsg(shopwindows::kModeBuyWithPoints, spend);
    Refill();
}

// A replay keeps only that a purchase was open: it opens again empty, in Dude.
std::vector<uint8_t> UIItemPurchaseWnd::GetReplayState() {
    // Two empty blocks, begin and end, are enough, as RestoreState looks for the markers and reads
    // no content.
    std::vector<uint8_t> state;
    MakeTlvBlock(state, kCartStateBegin, {});
    MakeTlvBlock(state, kCartStateEnd, {});
    return state;
}

void UIItemPurchaseWnd::RestoreState(intptr_t address, intptr_t count) {
    // State bytes in which the end marker is not reached restore nothing, and no window is opened.
    if (!shopwindows::StateReachesEnd(RestoreStateBytes(address, count), kCartStateBegin, kCartStateEnd)) return;
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        if (UIWindow* shop = windows->MakeWindow(kCartShopList)) {
            shop->SendMsg(this, shopwindows::MSG_MODE, kCartBuyMode, 0);
            shop->SendMsg(this, shopwindows::MSG_REFRESH);
        }
    // The mode goes first: it resets the total label to 0, and the refresh then writes the real
    // total.
    SendMsg(this, shopwindows::MSG_MODE, 0);
    SendMsg(this, shopwindows::MSG_REFRESH);
}

intptr_t UIItemPurchaseWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                    intptr_t x, intptr_t y) {
    switch (message) {
        case kCommandMsg: OnControl(static_cast<int32_t>(wparam), lparam, x, y); return 0;
        case shopwindows::MSG_RESIZE:
            // Just the bottom grip resizes this window. The new width comes in lparam and the new
            // height in x.
            if (wparam == UIResizer::DIR_BOTTOM) ResizeTo(static_cast<int32_t>(lparam), static_cast<int32_t>(x));
            return 0;
        case shopwindows::MSG_REFRESH: Refill(); return 0;
        case windowmsg::LAYOUT_RECORD: ApplyLayout(reinterpret_cast<LayoutRecord*>(wparam)); return 0;
        case shopwindows::MSG_MODE: SetSpecialCurrency(static_cast<int32_t>(wparam)); return 0;
        case shopwindows::MSG_TAKE_DROP: TakeDrop(); return 0;
        case kRestoreStateMsg: RestoreState(wparam, lparam); return 0;
        default: break;
    }
    return UIItemBaseWnd::SendMsg(sender, message, wparam, lparam, x, y);
}
