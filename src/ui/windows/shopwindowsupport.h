#pragma once
// What the NPC shop windows share: their ids, the size snapping of their
// grips, the price and currency texts, the count box they ask, and the
// chat lines of a refused drop.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

struct DragState;
struct ITEM_RECORD;

namespace shopwindows {

constexpr int32_t kItemInfoWnd = 12, kCountBoxWnd = 15, kShopWnd = 22, kPurchaseWnd = 23, kSellWnd = 24,
                  kChooseWnd = 25, kTradeWnd = 31;
// Messages of the shop windows and of the game mode they send.
enum : int32_t {
    MSG_REFRESH = 23,
    MSG_ITEM_INFO = 24,
    MSG_RESIZE = 14,
    MSG_MODE = 36,
    MSG_TAKE_DROP = 38,
    MSG_ASK_COUNT = 13,
};
enum : int32_t { kModeEndDrag = 18, kModeBuy = 34, kModeSell = 35, kModeEndTalk = 40, kModeBuyWithPoints = 249 };
// The count box's purposes for the shop windows.
enum : int32_t { kCountToPurchase = 1, kCountToSell = 2, kCountBackFromPurchase = 3, kCountBackFromSell = 4 };
// The largest amount of one item the purchase list holds.
constexpr int32_t kMaxPurchaseAmount = 30000;

// Widths snap to 248, 280 or 312 (or more rows of 32 up to a wider
// `maxWidth`); heights to 120 + whole rows of 32, at most 336.
constexpr int32_t kShopMaxWidth = 320;
int32_t SnapWidth(int32_t width, int32_t maxWidth = kShopMaxWidth);
int32_t SnapHeight(int32_t height);

// An account that came through the partner portal (the client data's
// publishing partner 1): it may not buy with points, and the cash points
// of the home service carry the partner's coin name.
bool IsPartnerPortalAccount();
// The currency of the shop: the letter of the shop list and the word of the
// carts and the balloons ("Dude" unless the special currency is on).
std::string CurrencyLetter(bool special);
std::string CurrencyWord(bool special);
// " 1,350 Z" for equal prices, " 1500 -> 1,350 Z" when the second differs.
std::string PriceText(const ITEM_RECORD& item, const std::string& unit);
// "Total : 1,350 Dude".
std::string TotalText(int64_t total, const std::string& unit);
// The word the cart's total line ends with: the currency word, but for cash
// points of the home service's own accounts, which the total calls "캐시".
std::string TotalUnit(bool special);
// The balloon of an item in a shop window; `withCount` for the player's own
// items (the sell side and the carts); `optionForms` names the options of
// an identified item that has some.
std::string Tooltip(const ITEM_RECORD& item, bool withCount, bool optionForms, const std::string& unit);

// The count box asks the amount for the window that holds `purpose`.
void AskCount(int32_t purpose);
bool TradeWindowOpen();
// A cart takes only a row dragged from the shop list, and none while a trade
// is open; a refused drop ends the drag.
bool CartTakesDrop(const DragState* drag);
// A refusal line in red, the chat window opened first.
void RefusalLine(const std::string& text);
// The item information window shows the item. A right click asks it plainly,
// so that a second one on the same item closes it again; a sale list's left
// click only refreshes what it shows.
void ShowItemInfo(const ITEM_RECORD& item, bool refresh = false);
intptr_t ModeMsg(int32_t message, intptr_t a = 0, intptr_t b = 0);
// A shop window's recorded state: its blocks begin with `begin` and reach
// the block `end` (each block: u16 tag, i32 length, payload); `onBlock` sees
// the blocks between them. Foreign, cut or broken bytes never reach the end.
bool StateReachesEnd(std::span<const uint8_t> state, uint16_t begin, uint16_t end,
                     const std::function<void(uint16_t, const uint8_t*, size_t)>& onBlock = {});

}  // namespace shopwindows

// The NPC shop's windows of the factory: the buy-or-sell box, the shop list,
// the purchase cart and the sell cart.
void RegisterShopWindows();
