/*
 * Asks how many pieces of a dragged stack to move and passes the answer on. The asking window sets
 * the purpose with MSG_ASK, showing the box fills the field from the current drag, and OK arrives
 * through SendMsg in Confirm. Confirm deals with the ground, NPC shop, trade, inventory and
 * storage purposes and leaves the others to ConfirmOther. Both write the lowered number into the
 * shared drag record before they message the receiving window, and the drag is ended after that,
 * so the order of these steps matters.
 */
#include "ui/windows/uiitemdropcntwnd.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "contents/barter/bartermarketitemmgr.h"
#include "contents/barter/expandedbartermarketitemmgr.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "gamemode/packets/itempacketlines.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uistatic.h"
#include "ui/numberstring.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/itemwindowsupport.h"

namespace {

// Six digits let the player type up to 999999, which is above both purchase caps, so confirming
// still has to lower or refuse the number.
constexpr int32_t kCountMaxDigits = 6;
constexpr int32_t kCountFieldX = 15, kCountFieldY = 22, kCountFieldW = 80, kCountFieldH = 16;
constexpr int32_t kCountGrey = 232;
constexpr int32_t kCountNameX = 15, kCountNameY = 6, kCountNameH = 15;
// Distances of the OK button's left and top edges from the window's right and bottom edges.
constexpr int32_t kCountOkRight = 55, kCountOkBottom = 32;
// The windows that take a confirmed count, and their message.
constexpr int32_t kCountInventoryWnd = 8, kCountStorageWnd = 33, kCountVendingSetupWnd = 41, kCountTradeWnd = 31;
constexpr int32_t kCountShopWnd = 22, kCountPurchaseWnd = 23, kCountSellWnd = 24;
constexpr int32_t kCountExchangeListWnd = 160, kCountExchangeWnd = 161;
constexpr int32_t kCountVendingShopWnd = 43, kCountVendingPickWnd = 44;
constexpr int32_t kCountCartWnd = 40, kCountCartMirrorWnd = 42, kCountMailComposeWnd = 264;
constexpr int32_t kCountBuyingPickWnd = 178, kCountBuyingMirrorWnd = 179, kCountCashShopWnd = 318;
constexpr int32_t kCountParaShopWnd = 254, kCountParaPurchaseWnd = 255;
constexpr int32_t kCountBarterWnd = 334, kCountBarterPurchaseWnd = 335;
constexpr int32_t kCountExpandedBarterWnd = 341, kCountExpandedBarterPurchaseWnd = 342;
constexpr int32_t kCountChatWnd = 1, kCountChatTakesFocus = 54;
// The purchase list's cap of one item, and its chat line; the barter's
// refusal of a count over the cap.
constexpr int32_t kCountPurchaseCap = UIItemDropCntWnd::kPurchaseCap, kCountCapText = 1704, kCountTooManyText = 807;
// The one purpose for which MSG_ASK also brings a starting number.
constexpr int32_t kCountSetValuePurpose = UIItemDropCntWnd::kCashShopCount;
// "메시지"
constexpr const char* kCountBoxTitle = "\xb8\xde\xbd\xc3\xc1\xf6";
// Sent to the receiving window once the drag record is ready. A ground drop has no receiving
// window and uses the next message, to the game mode, with the count as its argument.
constexpr int32_t kCountTakeMsg = 38;
constexpr int32_t kCountDropMsg = 21;
// The mark of a confirmation recorded for a replay: the number and the
// purpose follow it.
constexpr intptr_t kReplayedCommand = 100;

// The number typed, read as a decimal number: leading blanks and a sign,
// then digits up to the first other character; none reads as 0 and a
// number past the int's range saturates.
int32_t CountValue(const std::string& text) {
    // For example " -12a" skips the blank, notes the sign, reads 12, stops at the letter and gives
    // -12.
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    int64_t value = 0;
    // Capping at each digit keeps value * 10 far inside 64 bits however long the text is. The cap
    // lies one above INT32_MAX so that the negative side can still reach INT32_MIN.
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = std::min<int64_t>(value * 10 + (text[at] - '0'), int64_t{INT32_MAX} + 1);
    if (negative) value = -value;
    // "9999999999" stops at 2147483648 in the loop and becomes 2147483647 here; with a minus sign
    // it becomes -2147483648.
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// What the storage or the cart holds of an index; -1 when it holds none.
int32_t CountStoreAmount(const CClientData& data, int32_t index) {
    // A record with index 0 stands for no entry. Returning -1 keeps that case apart from an entry
    // whose count is 0.
    const ITEM_RECORD entry = data.GetStoreItemByIndex(index);
    return entry.index != 0 ? entry.count : -1;
}

// Follows the same rule as the storage lookup, so callers can test either result for being
// negative.
int32_t CountCartAmount(const CClientData& data, int32_t index) {
    const ITEM_RECORD entry = data.GetCartItemByIndex(index);
    return entry.index != 0 ? entry.count : -1;
}

}  // namespace

// The base handler is not called, so the field itself does nothing with the wheel; a field without
// a parent drops the turn.
void UIEditCtrlWheel::OnWheel(int32_t delta) {
    if (m_parent) m_parent->OnWheel(delta);
}

UIItemDropCntWnd::UIItemDropCntWnd() : UIFrameWnd(false) {}

void UIItemDropCntWnd::OnCreate(int32_t w, int32_t h) {
    auto number = std::make_unique<UIEditCtrl>();
    number->Create(kCountFieldW, kCountFieldH);
    number->Move(kCountFieldX, kCountFieldY);
    number->m_maxLength = kCountMaxDigits;
    number->SetBackColor(kCountGrey, kCountGrey, kCountGrey);
    // The plain pointer is taken before the move, because the unique_ptr is empty afterwards. The
    // child list owns the control, and m_number must not be used once that child is gone.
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
    // The button takes its size from its bitmaps, so their names have to be set before this.
    ok->Create(ok->GetLargestWidth(), ok->GetLargestHeight());
    ok->Move(w - kCountOkRight, h - kCountOkBottom);
    ok->SetId(kOkId);
    AddChild(std::move(ok));
    m_defaultControlId = kOkId;
    // The purpose is not reset when the box is hidden: the last MSG_ASK stays in force until the
    // next one, so a window that opens the box has to name its purpose.
    m_purpose = kGroundDrop;
    // Comes last because it writes through m_number and m_name, which are null until the controls
    // above exist.
    FillFromDrag();
}

void UIItemDropCntWnd::OnDraw() { DrawSysBox(0, 0, m_w, m_h); }

// Showing starts the field at the whole dragged count, with the item's name.
void UIItemDropCntWnd::FillFromDrag() {
    const DragState* drag = itemwindows::CurrentDrag();
    CGameMode* game = itemwindows::CurrentGameMode();
    if (m_number) {
        // Without a drag the field shows 0, which most purposes treat as a request to move
        // nothing.
        m_number->SetText(std::to_string(drag ? drag->count : 0).c_str());
        // The whole number is selected so that the first digit typed replaces it instead of being
        // appended.
        m_number->SelectAll();
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_number);
    }
    if (m_name) {
        std::string name;
        // The drag names its item by id text. A temporary record with that id and the identified
        // state is enough for MakeFullName to build the label.
        const std::string idText = game ? game->GetDragItemName() : std::string();
        if (!idText.empty()) {
            ITEM_RECORD item;
            item.itemIdText = idText;
            item.isIdentified = drag ? drag->identified : 0;
            item.MakeFullName(name);
        }
        // Runs for an empty name too, so that the label of an earlier drag does not stay behind.
        m_name->SetText(name.c_str(), 0);
    }
    Invalidate();
}

// The box is hidden and shown again as one object, so each showing has to read the drag anew. On
// hiding, focus passes to the chat window just when the number field still holds it; focus that
// has already moved elsewhere is left alone.
void UIItemDropCntWnd::SetShow(int32_t show) {
    UIFrameWnd::SetShow(show);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (show) {
        FillFromDrag();
        if (windows) windows->UpdateSnapRect(this);
        return;
    }
    if (!windows) return;
    // The chat line takes the keyboard back from the number field.
    if (m_number && windows->GetFocus() == m_number)
        if (UIWindow* chat = windows->GetWindow(kCountChatWnd)) chat->SendMsg(this, kCountChatTakesFocus);
    windows->RemoveSnapRect(this);
}

// The result is a reference, so the fallback is a static string that outlives the call.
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
        case MSG_ASK:
            m_purpose = static_cast<int32_t>(wparam);
            // The cash shop's number comes in lparam and replaces the one taken from the drag. The
            // box has to be shown before this message is sent, since showing it fills the field
            // from the drag again.
            if (m_purpose == kCountSetValuePurpose && m_number)
                m_number->SetText(MakeNumberString(static_cast<int32_t>(lparam), 0).c_str());
            return 0;
        case MSG_NAME_TEXT:
            // wparam is a pointer to C text that takes the place of the name derived from the
            // drag; null keeps the present label.
            if (wparam && m_name) m_name->SetText(reinterpret_cast<const char*>(wparam), 0);
            Invalidate();
            return 0;
        case kCommandMsg:
            if (wparam == kOkId) {
                // A replayed confirmation brings its own number and purpose.
                if (controls::IsReplayPlaying() && lparam == kReplayedCommand) {
                    // x and y carry the number and the purpose in the order in which Confirm
                    // records them. The number goes through the field so that the replay takes the
                    // same path as a typed one.
                    if (m_number) m_number->SetText(std::to_string(static_cast<int32_t>(x)).c_str());
                    m_purpose = static_cast<int32_t>(y);
                    if (CGameMode* game = itemwindows::CurrentGameMode()) game->m_dragResult = 0;
                }
                // With an empty field OK does nothing and the box stays open. A field with "0" is
                // not empty: it goes to Confirm and the box closes.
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
    // Recomputed limits come from the client data at this moment, not from when the drag began,
    // since the source may have changed while the box was open.
    const int32_t value = CountValue(GetNumberText());
    // Records the number as typed, before any lowering, so that a replay runs through the same
    // limits again.
    RecordCommand(kOkId, kReplayedCommand, value, m_purpose);
    DragState* drag = itemwindows::CurrentDrag();
    CGameMode* game = itemwindows::CurrentGameMode();
    const CClientData* data = InstanceCClientData();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // A receiving window that is not open is skipped. The flag travels in wparam.
    auto notify = [&](int32_t windowId, intptr_t flag = 0) {
        if (UIWindow* window = windows ? windows->GetWindow(windowId) : nullptr)
            window->SendMsg(this, kCountTakeMsg, flag);
    };
    // The NPC shop's purposes: the count lowered to what the source list holds
    // (none held: nothing), then the window that asked takes the drop.
    auto shopMove = [&](int32_t held, int32_t windowId, intptr_t flag) {
        // With 5 held, 8 is lowered to 5 and 3 stays 3. A number below 1 ends the drag first, and
        // the window is still told as long as the source holds something.
        if (value < 1) itemwindows::EndDrag();
        if (held <= 0) return;
        drag->count = std::min(held, value);
        notify(windowId, flag);
    };
    // If one of the three is missing, nothing is moved and the box just closes.
    if (drag && game && data) {
        switch (m_purpose) {
            // The count goes out as the message's argument and drag->count is not changed. With a
            // stack of 7, a typed 7 is dropped and 8 is refused, not lowered.
            case kGroundDrop:
                // More than the stack drops nothing.
                if (value >= 1 && value <= drag->count) game->SendMsg(kCountDropMsg, value);
                break;
            case kToPurchase:
                if (value < 1) break;
                drag->count = std::min(value, kCountPurchaseCap);
                // The notice already appears at the cap itself: 29999 passes silently, while 30000
                // and 45000 both give 30000 and the chat line.
                if (value > kCountPurchaseCap - 1)
                    itempackets::ChatLine(FormatMsg(MsgStr(kCountCapText), kCountPurchaseCap), itempackets::kRed, 0,
                                          true);
                notify(kCountPurchaseWnd);
                break;
            case kToSell: shopMove(data->GetShopItemAmount(drag->index), kCountSellWnd, 0); break;
            case kToExchange: shopMove(data->GetShopItemAmount(drag->index), kCountExchangeWnd, 0); break;
            case kBackFromExchange: shopMove(data->GetSellItemAmount(drag->index), kCountExchangeListWnd, 1); break;
            case kBackFromPurchase:
                // The purchase list is searched by the item id text in drag->name, whereas the
                // shop and sell lists are searched by index.
                shopMove(data->GetPurchaseItemAmount(drag->name), kCountShopWnd, 0);
                break;
            // The shop window gets flag 1 for a stack from the sell list and 0 for one from the
            // purchase list, which lets it tell the two apart.
            case kBackFromSell: shopMove(data->GetSellItemAmount(drag->index), kCountShopWnd, 1); break;
            case kToShopPick:
                // The pick cuts the number to what the shop offers.
                if (value < 1) break;
                drag->count = value;
                notify(kCountVendingPickWnd);
                break;
            case kToInventory: {
                if (value < 1) itemwindows::EndDrag();
                // -1 means that no limit was found. The drag then keeps its own count and the
                // inventory is still told. With 50 in storage, a typed 80 becomes 50.
                int32_t limit = -1;
                if (drag->kind == DragState::KIND_STORAGE) limit = CountStoreAmount(*data, drag->index);
                if (drag->kind == DragState::KIND_CART) limit = CountCartAmount(*data, drag->index);
                // An attachment has no list to look up here, so the count the drag started with is
                // the limit.
                if (drag->kind == DragState::KIND_MAIL_ATTACHMENT) limit = drag->count;
                if (limit >= 0) drag->count = std::min(limit, value);
                // While the vending setup window is open, a stack from the cart is not handed to
                // the inventory; the drag simply ends.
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
                // Unlike the inventory case, a number below 1 counts as 1 here: 0 typed for a cart
                // stack of 20 moves one piece.
                const int32_t wanted = std::max(value, 1);
                int32_t limit = -1;
                if (drag->kind == DragState::KIND_CART) limit = CountCartAmount(*data, drag->index);
                if (drag->kind == DragState::KIND_INVENTORY && data->HasInventoryIndex(drag->index))
                    limit = data->GetInventoryItemByIndex(drag->index).count;
                // A drag from a source other than cart or inventory, or of an item no longer
                // there, still has -1 and moves nothing.
                if (limit < 0) break;
                drag->count = std::min(limit, wanted);
                notify(kCountStorageWnd);
                break;
            }
            // The result is not used: an unknown purpose moves nothing and the box closes as
            // usual.
            default: ConfirmOther(value); break;
        }
    }
    // Must stay behind the notifications, because the receiving window is handed its item and
    // count through the drag record. The early returns of ConfirmOther also end up here.
    itemwindows::EndDrag();
    if (windows) windows->SetWindowShow(kWindowId, 0);
}

// Also returns false when the drag, the client data or the window manager is missing. A purpose it
// knows gives true even if no window was told.
bool UIItemDropCntWnd::ConfirmOther(int32_t value) {
    DragState* drag = itemwindows::CurrentDrag();
    const CClientData* data = InstanceCClientData();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!drag || !data || !windows) return false;
    auto notify = [&](int32_t windowId, intptr_t flag = 0) {
        if (UIWindow* window = windows->GetWindow(windowId)) window->SendMsg(this, kCountTakeMsg, flag);
    };
    // The count lowered to what the source holds (a number below 1 taken
    // as 1); nothing when the source holds none.
    auto atLeastOne = [&](bool fromSource, int32_t held, int32_t windowId) {
        // With 3 held, a typed 0 becomes 1 and a typed 9 becomes 3. A drag from the wrong kind of
        // source leaves the record untouched.
        if (!fromSource || held <= 0) return;
        drag->count = std::min(held, std::max(value, 1));
        notify(windowId);
    };
    // The count lowered to the limit; a number below 1 ends the drag first,
    // so that the window finds none.
    auto limited = [&](int32_t limit, int32_t windowId, intptr_t flag = 0) {
        if (value < 1) itemwindows::EndDrag();
        // A limit of 0 stands for a source that has nothing left, so no window is told. With a
        // limit of 10, 25 becomes 10.
        if (limit <= 0) return;
        drag->count = std::min(limit, value);
        notify(windowId, flag);
    };
    const int32_t kind = drag->kind;
    switch (m_purpose) {
        case kToCart: {
            // Stays -1 for a drag from neither inventory nor storage, which atLeastOne then
            // refuses; that is why its first argument can simply be true.
            int32_t held = -1;
            if (kind == DragState::KIND_INVENTORY && data->HasInventoryIndex(drag->index))
                held = data->GetInventoryItemByIndex(drag->index).count;
            if (kind == DragState::KIND_STORAGE) held = CountStoreAmount(*data, drag->index);
            atLeastOne(true, held, kCountCartWnd);
            return true;
        }
        // This purpose and the next four each accept a single kind of drag and ignore others,
        // since the lookup used for the limit fits that source alone.
        case kToVendingSetup:
            atLeastOne(kind == DragState::KIND_CART_MIRROR, data->GetMirrorItemAmount(drag->index),
                       kCountVendingSetupWnd);
            return true;
        case kToCartMirror:
            atLeastOne(kind == DragState::KIND_VENDING_SETUP, data->GetShopMakeItemAmount(drag->index),
                       kCountCartMirrorWnd);
            return true;
        case kBackToShop:
            // Looked up by the dragged entry's index, not its item id: the
            // selection may hold two stacks of one item from the shop, and the
            // first of them would give the other one's count as the limit.
            atLeastOne(kind == DragState::KIND_VENDING_PICK, data->GetMerchantBuyItemAmountByIndex(drag->index),
                       kCountVendingShopWnd);
            return true;
        case kToBuyingPick:
            atLeastOne(kind == DragState::KIND_CART_MIRROR3, data->GetMirrorItemAmount(drag->index),
                       kCountBuyingPickWnd);
            return true;
        case kToBuyingMirror:
            atLeastOne(kind == DragState::KIND_VENDING_PICK2, data->GetMerchantBuyItemAmountByIndex(drag->index),
                       kCountBuyingMirrorWnd);
            return true;
        case kToMailCompose:
            // An item that has left the inventory gives the limit 0, so the mail window is not
            // told.
            limited(data->HasInventoryIndex(drag->index) ? data->GetInventoryItemByIndex(drag->index).count : 0,
                    kCountMailComposeWnd);
            return true;
        case kToCashShop:
            if (value < 1) return true;
            // 99 is handed to the cash shop; from 100 on the message box appears in place of the
            // notification.
            drag->count = std::min(value, kCashShopCap);
            if (value < kCashShopCap)
                notify(kCountCashShopWnd);
            else
                windows->ShowModalMessageBox(FormatMsg(MsgStr(kCountCapText), kCashShopCap), 0, 1, 1, 0,
                                             kCountBoxTitle, 280, 120, 0);
            return true;
        case kCashShopCount:
            // A dragged entry limits the number to its own count. With no count in the drag, a
            // number of at least 1 is announced without being written to the record and can be
            // read from the field with GetNumberText.
            if (drag->count > 0) {
                limited(drag->count, kCountCashShopWnd);
            } else if (value >= 1) {
                notify(kCountCashShopWnd);
            }
            return true;
        case kToParaPurchase:
            if (value < 1) return true;
            // The window gets the lowered count in the record and the typed number as the flag:
            // 45000 gives a count of 30000 and a flag of 45000.
            drag->count = std::min(value, kCountPurchaseCap);
            if (value > kCountPurchaseCap - 1)
                itempackets::ChatLine(FormatMsg(MsgStr(kCountCapText), kCountPurchaseCap), itempackets::kRed, 0,
                                      true);
            notify(kCountParaPurchaseWnd, value);
            return true;
        case kBackToParaShop: limited(data->GetPurchaseItemAmount(drag->name), kCountParaShopWnd); return true;
        case kBackToBarter:
        case kBackToExpandedBarter: {
            // Stays 0 when the manager is missing or the chosen entry is not found, and limited
            // then tells no window.
            int32_t held = 0;
            if (m_purpose == kBackToBarter) {
                if (const CBarterMarketItemMgr* barter = InstanceCBarterMarketItemMgr())
                    held = barter->GetPurchaseCount(drag->barterValue);
            } else if (const CExpandedBarterMarketItemMgr* barter = InstanceCBarterMarketItem2Mgr()) {
                CExpandedBarterItemInfo chosen;
                if (barter->FindPurchaseItem(drag->barterValue, chosen)) held = chosen.count;
            }
            limited(held, m_purpose == kBackToBarter ? kCountBarterWnd : kCountExpandedBarterWnd);
            return true;
        }
        case kToBarterPurchase:
        case kToExpandedBarterPurchase: {
            const int32_t windowId =
                m_purpose == kToBarterPurchase ? kCountBarterPurchaseWnd : kCountExpandedBarterPurchaseWnd;
            if (value < 1) itemwindows::EndDrag();
            // Over the cap the barter refuses instead of lowering: 30000 goes on, 30001 gives the
            // chat line and no notification.
            if (value > kCountPurchaseCap) {
                itempackets::ChatLineMsg(kCountTooManyText, itempackets::kRed, 0, true);
                return true;
            }
            int32_t offered = 0;
            if (m_purpose == kToBarterPurchase) {
                if (const CBarterMarketItemMgr* barter = InstanceCBarterMarketItemMgr())
                    offered = barter->GetMarketCount(drag->barterValue);
            } else if (const CExpandedBarterMarketItemMgr* barter = InstanceCBarterMarketItem2Mgr()) {
                offered = barter->GetMarketCount(drag->barterValue);
            }
            // An offer without a limit sells up to the cap; no offer leaves the count.
            if (offered < 0) offered = kCountPurchaseCap;
            // An offer of 20 lowers a typed 500 to 20; a negative offer was just turned into
            // 30000, so 500 stays 500.
            if (offered > 0) drag->count = std::min(offered, value);
            if (!windows->GetWindow(windowId)) return true;
            notify(windowId, value);
            return true;
        }
        default: return false;
    }
}

// Has to run before the window manager is asked for window 15, as the manager creates the box
// through this factory.
void RegisterItemDropCountWindow() {
    UIWindowMgr::RegisterWindow(UIItemDropCntWnd::kWindowId, [] { return std::make_unique<UIItemDropCntWnd>(); });
}
