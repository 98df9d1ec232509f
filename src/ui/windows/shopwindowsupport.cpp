/*
 * Serves the shop windows with their size steps, price and currency texts, messages to other
 * windows and a check of saved state. The texts build on each other: the service type and the
 * account choose the currency, its word or letter is passed on as the unit, and the price, total
 * and tooltip functions put it behind the amounts. No state is kept here; the answers depend on
 * the arguments, the client data, the service type and the window manager. The function at the end
 * tells the window factory how to make each shop window.
 */
#include "ui/windows/shopwindowsupport.h"

#include <algorithm>
#include <memory>

#include "app/shellglobals.h"
#include "base/format.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "gamemode/draginfo.h"
#include "gamemode/packets/itempacketlines.h"
#include "ui/controls/controlservices.h"
#include "ui/replaywindowstate.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uichoosesellbuywnd.h"
#include "ui/windows/uiitempurchasewnd.h"
#include "ui/windows/uiitemsellwnd.h"
#include "ui/windows/uiitemshopwnd.h"

namespace shopwindows {

namespace {

constexpr int32_t kShopMinWidth = 232, kShopBaseWidth = 280;
constexpr int32_t kShopMinHeight = 120, kShopMaxHeight = 336;
constexpr int32_t kShopRow = 32;
constexpr int32_t kShopPiecesText = 588, kShopCashWord = 1307;
constexpr int32_t kShopOptionBuyEqual = 2761, kShopOptionBuyDiffer = 2760;
constexpr int32_t kShopOptionOwnEqual = 2759, kShopOptionOwnDiffer = 2758;
constexpr int32_t kShopKoinService = 6;
constexpr int32_t kShopPartnerPortal = 1;
// The partner's coin: "한코인".
constexpr const char* kShopPartnerCoin = "\xc7\xd1\xc4\xda\xc0\xce";
// "캐시", the cash points in the cart's total line.
constexpr const char* kShopCashTotalWord = "\xc4\xb3\xbd\xc3";

std::string Separated(int32_t value) {
    char buffer[kFormatNumberBufferSize];
    return FormatNumber(value, buffer);
}

}  // namespace

int32_t SnapWidth(int32_t width, int32_t maxWidth) {
    // The inner max keeps the upper limit from falling below the lower one, for which std::clamp
    // is undefined.
    const int32_t clamped = std::clamp(width, kShopMinWidth, std::max(maxWidth, kShopMinWidth));
    // Steps of 32 are counted from 280, and the division drops the remainder toward zero. So 330
    // gives 312, 250 gives 280, and the lowest clamped width, 232, gives 248.
    return kShopBaseWidth + (clamped - kShopBaseWidth) / kShopRow * kShopRow;
}

int32_t SnapHeight(int32_t height) {
    const int32_t capped = std::min(height, kShopMaxHeight);
    if (capped < kShopMinHeight) return kShopMinHeight;
    // Steps are counted up from 120 and rounded down: 200 gives 184. The cap of 336 is not itself
    // a step, so the tallest result is 312.
    return kShopMinHeight + (capped - kShopMinHeight) / kShopRow * kShopRow;
}

bool IsPartnerPortalAccount() {
    const CClientData* data = InstanceCClientData();
    // Without client data the answer is false, and the currency functions then fall back to the
    // ordinary cash wording.
    return data && data->m_channelCopId == kShopPartnerPortal;
}

// The service type is asked first, and the account matters only when that type is 0. CurrencyWord
// follows the same order, so a change to one belongs in the other as well.
std::string CurrencyLetter(bool special) {
    if (!special) return "Z";
    const int service = ShellServiceType();
    if (service == kShopKoinService) return "K";
    if (service != 0) return "P";
    return IsPartnerPortalAccount() ? "H" : "C";
}

std::string CurrencyWord(bool special) {
    if (!special) return "Dude";
    const int service = ShellServiceType();
    if (service == kShopKoinService) return "Koin";
    if (service != 0) return "Point";
    return IsPartnerPortalAccount() ? kShopPartnerCoin : MsgStr(kShopCashWord);
}

std::string TotalUnit(bool special) {
    // This is the one case where the total line differs from CurrencyWord: special currency,
    // service type 0 and no partner account.
    if (special && ShellServiceType() == 0 && !IsPartnerPortalAccount()) return kShopCashTotalWord;
    return CurrencyWord(special);
}

std::string PriceText(const ITEM_RECORD& item, const std::string& unit) {
    if (item.price == item.secondAmount) return FormatMsg(" %s %s", Separated(item.secondAmount), unit);
    return FormatMsg(" %d -> %s %s", item.price, Separated(item.secondAmount), unit);
}

std::string TotalText(int64_t total, const std::string& unit) {
    char buffer[kFormatNumber64BufferSize];
    return FormatMsg("Total : %s %s", FormatNumber64(total, buffer, sizeof buffer), unit);
}

// Three choices pick one of eight forms: with or without the count, with or without options, and
// one price or two. An item "Potion" with count 5, price 100, second amount 90 and unit "Z" reads
// "Potion 5", the word of message 588, then "100 -> 90 Z".
std::string Tooltip(const ITEM_RECORD& item, bool withCount, bool optionForms, const std::string& unit) {
    std::string name;
    item.MakeFullName(name);
    const bool equal = item.price == item.secondAmount;
    const std::string second = Separated(item.secondAmount);
    // An item that is not identified gets the plain form even if it has options, so the tooltip
    // does not give their number away.
    const bool options = optionForms && item.isIdentified != 0 && item.optionCount > 0;
    if (!withCount) {
        // The option forms come from the message table, so the placeholders of those messages must
        // match the order and types of the arguments here; the plain forms are fixed in the code.
        if (options)
            return equal ? FormatMsg(MsgStr(kShopOptionBuyEqual), name, item.optionCount, second, unit)
                         : FormatMsg(MsgStr(kShopOptionBuyDiffer), name, item.optionCount, item.price, second, unit);
        return equal ? FormatMsg("%s %s %s", name, second, unit)
                     : FormatMsg("%s %d -> %s %s", name, item.price, second, unit);
    }
    const char* pieces = MsgStr(kShopPiecesText);
    if (options)
        return equal ? FormatMsg(MsgStr(kShopOptionOwnEqual), name, item.optionCount, item.count, pieces, second, unit)
                     : FormatMsg(MsgStr(kShopOptionOwnDiffer), name, item.optionCount, item.count, pieces, item.price,
                                 second, unit);
    return equal ? FormatMsg("%s %d %s %s %s", name, item.count, pieces, second, unit)
                 : FormatMsg("%s %d %s %d -> %s %s", name, item.count, pieces, item.price, second, unit);
}

void AskCount(int32_t purpose) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    // The box is shown first and looked up afterwards; if the manager has none to return, the
    // question is dropped. The purpose goes along in the message so that the box knows what the
    // count is for.
    windows->SetWindowShow(kCountBoxWnd, 1);
    if (UIWindow* box = windows->GetWindow(kCountBoxWnd)) box->SendMsg(nullptr, MSG_ASK_COUNT, purpose);
}

bool TradeWindowOpen() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // Being known to the manager is enough to count as open; whether the window is visible is not
    // asked.
    return windows && windows->GetWindow(kTradeWnd) != nullptr;
}

// On true the drag is still running, and the caller has to finish it. On false it has already been
// ended here, also for a null drag or while a trade window exists.
bool CartTakesDrop(const DragState* drag) {
    if (drag && !TradeWindowOpen() && drag->kind == DragState::KIND_SHOP_LIST) return true;
    ModeMsg(kModeEndDrag);
    return false;
}

void RefusalLine(const std::string& text) { itempackets::ChatLine(text, itempackets::kRed, 0, true); }

void ShowItemInfo(const ITEM_RECORD& item, bool refresh) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // The item's address travels as an integer, so the record must stay alive while the message is
    // handled.
    if (UIWindow* info = windows ? windows->MakeWindow(kItemInfoWnd) : nullptr)
        info->SendMsg(nullptr, MSG_ITEM_INFO, reinterpret_cast<intptr_t>(&item), refresh ? 1 : 0);
}

intptr_t ModeMsg(int32_t message, intptr_t a, intptr_t b) { return controls::SendModeMsg(message, a, b); }

// Tells whether the blocks run without a gap up to a real end block. The callback sees each block
// during the walk, before the end is checked, so a caller must be ready to discard what it took
// when the result is false.
bool StateReachesEnd(std::span<const uint8_t> state, uint16_t begin, uint16_t end,
                     const std::function<void(uint16_t, const uint8_t*, size_t)>& onBlock) {
    constexpr size_t kHeader = 6;
    size_t lastEnd = kHeader;  // past the begin block's header
    const int32_t stop = WalkTlvBlocks(state, begin, end, [&](uint16_t tag, const uint8_t* payload, size_t size) {
        // Turns the payload pointer into an offset in state, so after the walk this is where the
        // end block's header should begin.
        lastEnd = static_cast<size_t>(payload - state.data()) + size;
        if (onBlock) onBlock(tag, payload, size);
    });
    // The walk stops just past the end block's header only when it met one.
    if (stop < 0 || static_cast<size_t>(stop) != lastEnd + kHeader) return false;
    // The tag is read low byte first. The test above has placed the stop six bytes further on, so
    // both bytes lie within what was walked.
    return (state[lastEnd] | state[lastEnd + 1] << 8) == end;
}

}  // namespace shopwindows

// Each entry stores a function that makes the window, so nothing is built until the factory is
// asked for that id. The exchange windows are classes of their own, but their ids are constants of
// the ordinary shop and sell windows.
void RegisterShopWindows() {
    UIWindowMgr::RegisterWindow(UIChooseSellBuyWnd::kWindowId, [] { return std::make_unique<UIChooseSellBuyWnd>(); });
    UIWindowMgr::RegisterWindow(UIItemShopWnd::kWindowId, [] { return std::make_unique<UIItemShopWnd>(); });
    UIWindowMgr::RegisterWindow(UIItemPurchaseWnd::kWindowId, [] { return std::make_unique<UIItemPurchaseWnd>(); });
    UIWindowMgr::RegisterWindow(UIItemSellWnd::kWindowId, [] { return std::make_unique<UIItemSellWnd>(); });
    UIWindowMgr::RegisterWindow(UIItemShopWnd::kExchangeWindowId, [] { return std::make_unique<UIItemShopWnd2>(); });
    UIWindowMgr::RegisterWindow(UIItemSellWnd::kExchangeWindowId, [] { return std::make_unique<UIItemSellWnd2>(); });
}
