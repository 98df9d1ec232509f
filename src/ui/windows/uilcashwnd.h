#pragma once
// The cash shop window (184): the items the server offers for cash points in
// ten categories (tabs down the left edge, eight items a page), a cart column
// on the right that is the client data's purchase list, the special offers
// with their stock and time left, and a search that gathers matching items
// into the last category. The window shows copies of the client data's
// lists and sends its requests itself.
#include <cstdint>
#include <string>
#include <vector>

#include "clientdata/itemrecord.h"
#include "ui/windows/uiitembasewnd.h"

class UIBitmapButton;
class UIEditCtrl2;
class UIScrollBar;
class UIStaticText;
struct LayoutRecord;

class UILCashWnd : public UIItemBaseWnd {
public:
    static constexpr int32_t kWindowId = 184;
    static constexpr int32_t kCategories = 10, kOfferCategory = 8, kSearchCategory = 9;
    static constexpr int32_t kPageItems = 8, kMostCartEntries = 8, kCartRows = 4;
    // The list columns end here; right of it lies the cart.
    static constexpr int32_t kCartColumnX = 444;
    // Controls.
    static constexpr int32_t kFirstTab = 373, kFirstPage = 371, kLastPage = 372, kPrevPage = 300, kNextPage = 301;
    static constexpr int32_t kBuyButton = 208, kCancelButton = 370, kCloseButton = 185, kFindButton = 349;
    static constexpr int32_t kRefreshButton = 399;
    // Messages.
    enum : int32_t {
        MSG_CART_SCROLL = 7,
        MSG_CART_ROW_UP = 9,
        MSG_CART_ROW_DOWN = 10,
        MSG_LAYOUT = 34,
        MSG_DROPPED = 38,
        MSG_REBUILD = 60,
        MSG_OPEN = 120,
        MSG_RECOUNT = 121,
        MSG_BALANCES = 122,
    };
    static constexpr uint16_t kPurchaseRequest = 0x0848, kCloseRequest = 0x084A, kStockRequest = 0x09C3;
    static constexpr size_t kMostRequest = 2048;
    // The count window's purposes: into the cart, out of the cart.
    static constexpr int32_t kCountIntoCart = 19, kCountOutOfCart = 20;

    UILCashWnd();
    ~UILCashWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) override;
    void StoreInfo() override;
    bool NeedsRefresh() override { return true; }
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // The item under the point: a list cell of the page or a cart row (an
    // empty record for none); the hit slot tells which.
    ITEM_RECORD GetItemAt(int32_t x, int32_t y);

    // The purchase request of the cart with the amount paid from the bonus
    // balance; empty for an empty cart or one past the request's limit.
    static std::vector<uint8_t> BuildPurchaseRequest(int32_t bonusAmount);
    // The stored category, 0 when there is none, clamped into 0-9.
    static int32_t ReadStoredCategory();
    static bool StoreCategory(int32_t category);
    // The stock line of an offer ("??" while the server has not told it).
    static std::string StockText(const ITEM_RECORD& item);
    // The time an offer has left at `now` (ms), "h:mm:ss"; 0 once it ended.
    static std::string TimeLeftText(const ITEM_RECORD& item, uint32_t now);

    int32_t GetCategory() const { return m_category; }
    int32_t GetPage() const { return m_page; }
    int32_t GetPageCount() const { return m_pageCount; }
    int32_t GetHitSlot() const { return m_hitSlot; }
    int32_t GetCartScroll() const { return m_cartScroll; }
    int64_t GetCartTotal() const { return m_cartTotal; }
    const std::vector<ITEM_RECORD>& GetShown() const { return m_items; }
    const std::vector<ITEM_RECORD>& GetCartMirror() const { return m_cartMirror; }
    UIBitmapButton* GetButton(int32_t controlId) const;
    UIEditCtrl2* GetAmountEdit() const { return m_amountEdit; }
    UIEditCtrl2* GetSearchEdit() const { return m_searchEdit; }
    UIScrollBar* GetCartScrollBar() const { return m_cartBar; }

private:
    void ResizeTo(int32_t, int32_t) override {}
    void Command(int32_t controlId);
    void Open(int32_t cash, int32_t bonus);
    void ShowCategory(int32_t category);
    void PlaceRefreshButton();
    void RebuildShown();
    void RebuildCartMirror();
    void EmptyCart();
    void Buy();
    void Search();
    void RefreshStock();
    void Dropped();
    void AfterCartShrank();
    void SyncCartBar(bool shown);
    void EndDrag();
    int32_t CategoryLimit() const;

    UIEditCtrl2* m_amountEdit = nullptr;
    UIEditCtrl2* m_searchEdit = nullptr;
    std::vector<ITEM_RECORD> m_cartMirror;
    LayoutRecord* m_layout = nullptr;
    std::vector<UIBitmapButton*> m_buttons;  // the tabs, then the other buttons
    UIScrollBar* m_cartBar = nullptr;
    UIStaticText* m_title = nullptr;
    int32_t m_cartScroll = 0;
    int32_t m_hitSlot = 0;
    int32_t m_pageCount = 1;
    int32_t m_page = 1;
    int32_t m_category = 0;
    int32_t m_cash = 0;
    int64_t m_cartTotal = 0;
    int32_t m_draggedCategory = 0;
    int32_t m_bonus = 0;
    int32_t m_rowPitch = 106;
    int32_t m_firstRow = 56;
    int32_t m_tabBase = 32;
};

void RegisterCashShopWindow();
