#pragma once
// The barter market: an NPC's offers paid with other items (window 334) and
// the purchase list the player drags together from them (window 335). Both
// draw straight from the barter manager; offers go to the purchase list as
// drags of kind 31 and come back as drags of kind 4. Buy checks the list
// against the inventory, sends it and closes the market; Cancel only closes.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/uibutton.h"
#include "ui/windows/uiitempurchasewnd.h"
#include "ui/windows/uiitemshopwnd.h"

class CBarterItemInfo;

namespace barterwindows {

// The drag kinds of the barter windows: an offer of either market on its
// way to a purchase window, an entry of the barter purchase window on its
// way back, an entry of the expanded purchase window on its way back.
constexpr int32_t kOfferDrag = 31, kBackToMarketDrag = 4, kBackToExpandedDrag = 32;
// The most pieces of one item (or one offer) a purchase list may hold.
constexpr int32_t kPieceCap = 30000;
// The frame's bottom bar of all four barter windows: the second bitmap
// variant, two rows high.
constexpr int32_t kButtonBarVariant = 2, kButtonBarRows = 2;
// The longest balloon of totals: this many lines, then "...".
constexpr int32_t kBarterTotalLines = 29, kExpandedTotalLines = 30;

// A refusal as a red chat line, the chat window opened first when asked.
void Refuse(int32_t msgId, bool openChat);
void RefuseText(const std::string& text, bool openChat);
// The identified name of an item id ("" when the tables do not know it).
std::string ItemName(int32_t itemId);
// A balloon at the window's point, in the colour given.
void ShowBalloon(UIWindow& window, const std::string& text, int32_t x, int32_t y, uint32_t colour);
// The count of the first inventory record of the item; 0 when none.
int32_t FirstStackCount(int32_t itemId);
// Whether the player can take on one more inventory record after the
// records, the worn items and the new ones counted in `slots`.
bool SlotsFit(int64_t slots);
// The inventory records, worn items and second-table worn items.
int64_t InventorySlotsUsed();
void OpenChat();
// The skin's chip colour as a fill colour.
uint32_t ChipColour(int32_t column, int32_t row);
// An open window rebuilds its list (message 23).
void RefreshWindow(int32_t id);
// Lines joined by "\n"; past `most` lines the text ends with "..." and
// `shown` is most + 1.
std::string JoinTotals(const std::vector<std::string>& lines, int32_t most, int32_t& shown);

}  // namespace barterwindows

// Window 334: the offers of the barter market, one row each.
class UIBartermarketWnd : public UIItemShopWnd {
public:
    static constexpr int32_t kWindowId = 334;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // The offer of the row under the point; false and an empty offer when none.
    bool GetItemAt(int32_t x, int32_t y, CBarterItemInfo& out) const;
    // Right of the icon cell the row stands for its price item (type 20).
    bool GetItemOrPriceAt(int32_t x, int32_t y, CBarterItemInfo& out) const;

private:
    void ResizeTo(int32_t w, int32_t h) override;
    void Rebuild();
    void TakeBack();
};

// The buy button of window 335: its balloon lists what the purchase costs.
class UIPurchaseButton : public UIBitmapButton {
public:
    void OnMouseHover(int32_t x, int32_t y) override;
    // The balloon's text: one line per price item, at most 29, then "...";
    // `lines` gets the number of lines the balloon stands above the button.
    static std::string TotalsText(int32_t& lines);
};

// Window 335: the offers the player chose, with their counts and prices.
class UIBarterItemPurchaseWnd : public UIItemPurchaseWnd {
public:
    static constexpr int32_t kWindowId = 335;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    bool GetItemAt(int32_t x, int32_t y, CBarterItemInfo& out) const;
    bool GetItemOrPriceAt(int32_t x, int32_t y, CBarterItemInfo& out) const;
    // Whether the inventory takes the purchase; a failure cancels the trade.
    bool CheckPurchase();
    // A replay does not reopen a barter market.
    std::vector<uint8_t> GetReplayState() override { return {}; }

private:
    void ResizeTo(int32_t w, int32_t h) override;
    void Rebuild();
    void TakeOffer();
    void Buy();
    void Cancel();
};

// The barter windows of the factory: 334, 335, 341 and 342.
void RegisterBarterWindows();
