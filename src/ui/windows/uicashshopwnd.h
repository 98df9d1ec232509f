#pragma once
// The cash shop window (318): a rotating banner, nine category tabs over a
// grid of nine item cells a page, a name search over the categories, the
// player's cash and point balances, a cart of up to eight entries and the
// buy button. It shows copies of the client data's ten cash-shop lists (tab
// 8: sale items with a stock and an end time; tab 9: the last search) and
// sends the purchase as one request.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "clientdata/itemrecord.h"
#include "ui/windows/uiframewnd.h"

class UIBmpRadioBtn;
class UIBmpTextButton;
class UIEditCtrl;
class UIEditCtrl_Custom;
class UICashShopWnd_Banner;
class UICashShopWnd_Cart;
class UICashShopWnd_Item;
class UIWindowMgr;

namespace cashshop {

// Every picture of the shop lies in this folder ("유저인터페이스\cashshop\").
std::string Picture(const std::string& name);
// An item's icon in the collection folder; null when it is missing.
std::string IconPath(const ITEM_RECORD& item);
// "h:mm:ss" of the time a sale has left at `now`; "0:00:00" once it ended.
std::string TimeLeftText(int32_t endTime, uint32_t now);
// The shop's boxes: "메시지", 280 x 120; the answer.
int32_t MessageBox(const std::string& text, int32_t kind);
// The points a player typed: digits only, at most ten of them, and no more
// than an int holds; anything else counts 0.
int32_t PointsOf(const std::string& text);
// Opens a web address through the platform (http and https only).
void OpenPage(const std::string& address);
// The shop key and the menu's shop command: closes an open shop, or asks the
// server for it.
void ToggleShop(UIWindowMgr& windows);
// A captioned picture button of the shop ("_normal" for the normal look,
// "_press" for hover and pressed) added to the parent at (x, y), its caption
// message string centred on the picture.
UIBmpTextButton* CaptionButton(UIWindow& parent, int32_t id, int32_t x, int32_t y, const char* stem,
                               int32_t caption);

}  // namespace cashshop

class UICashShopWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 318;
    static constexpr int32_t kTabs = 10, kSaleTab = 8, kSearchTab = 9;
    static constexpr int32_t kCellsPerPage = 9, kColumns = 3;
    // Controls.
    enum : int32_t {
        ID_CLOSE = 185,
        ID_TAB = 199,
        ID_BUY = 208,
        ID_CHARGE = 268,
        ID_PREV_PAGE = 300,
        ID_NEXT_PAGE = 301,
        ID_SEARCH = 305,
        ID_EMPTY_CART = 370,
        ID_FIRST_PAGE = 371,
        ID_LAST_PAGE = 372,
        ID_REFRESH = 399,
    };
    // Messages.
    enum : int32_t {
        MSG_ENTER = 0,
        MSG_COMMAND = 6,
        MSG_REBUILD = 23,
        MSG_ADD_TO_CART = 31,
        MSG_LOAD_BANNERS = 34,
        MSG_DROPPED = 38,
        MSG_OPEN = 120,
        MSG_BALANCES = 122,
        MSG_CART_TOTAL = 155,
    };
    static constexpr uint16_t kPurchaseRequest = 0x0848, kStockRequest = 0x09C3;
    static constexpr size_t kMostRequest = 2048;

    UICashShopWnd();
    ~UICashShopWnd() override;

    bool NeedsRefresh() override { return true; }
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    void RefreshPage();

    // The purchase request of the cart with the points spent; empty when it
    // would pass the request's limit.
    std::vector<uint8_t> BuildPurchaseRequest(int32_t points) const;
    // The page line under the grid.
    std::string PageText() const;

    std::vector<ITEM_RECORD> m_shown;
    UICashShopWnd_Banner* m_banner = nullptr;
    std::map<int32_t, UIBmpRadioBtn*> m_tabButtons;
    int32_t m_currentTab = 0;
    int32_t m_currentPage = 0;
    int32_t m_pageCount = 0;
    UIEditCtrl* m_searchEdit = nullptr;
    UIBmpTextButton* m_refresh = nullptr;
    int32_t m_cash = 0;
    int32_t m_points = 0;
    int64_t m_cartTotal = 0;
    UIEditCtrl_Custom* m_pointsEdit = nullptr;
    std::vector<UICashShopWnd_Item*> m_cells;
    UICashShopWnd_Cart* m_cart = nullptr;

private:
    void Command(UIWindow* sender, int32_t controlId);
    void MakeTab(int32_t tab);
    void MakeControls();
    void ShowTab(int32_t tab);
    void SelectTab(UIWindow* sender);
    void RebuildShown();
    void SetPageCount();
    void SetBalances(int32_t cash, int32_t points);
    void EmptyCart();
    void Search();
    void Buy();
    void RefreshStock();
    void Dropped();
};

void RegisterCashShopWnd();
