#pragma once
// The set-up of the player's own shop (window 41 a vending shop, 174 a
// buying store): the shop's title, one row per item of the client data's
// set-up list with its price (and, for a buying store, the amount wanted),
// and OK or Cancel, which ask the game mode to open the shop or give the
// set-up up. Items come from the mirror window beside it (42 the cart, 175
// the inventory) by drag and drop or Alt + right click. The server's
// opening tells it how many rows it may hold, and whether the shop will
// stand on a cell the player chooses.
#include <cstdint>
#include <string>
#include <vector>

#include "clientdata/itemrecord.h"
#include "ui/windows/uiframewnd.h"

class LayoutRecord;
class UIButton;
class UICheckBox;
class UIEditCtrl;
class UIScrollBar;

class UIMerchantShopMakeWnd : public UIFrameWnd {
public:
    static constexpr int32_t kVendingId = 41, kBuyingId = 174;
    static constexpr int32_t kOkId = 168, kCancelId = 169, kLoadId = 544, kShopInfoId = 327, kConfirmBoxId = 197;
    enum : int32_t { MSG_SCROLL_BY = 7, MSG_PAGE_UP = 9, MSG_PAGE_DOWN = 10, MSG_REFRESH = 23, MSG_LAYOUT = 34,
                     MSG_TAKE_DROP = 38 };
    static constexpr int32_t kRowHeight = 42, kFirstRowY = 54;
    // Prices: a vending price above this asks first; a buying price may not pass the second.
    static constexpr int64_t kVendingMostPrice = 1000000000, kBuyingMostPrice = 99990000;
    static constexpr int32_t kMostPiecesPerRow = 30000, kMostHeld = 9999;

    explicit UIMerchantShopMakeWnd(int32_t kind);
    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) override;
    void StoreInfo() override;
    std::vector<uint8_t> GetReplayState() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // What the shop keeps of a price: 5 % of a price above 10,000,000.
    static int64_t Commission(int64_t price);
    // The number an edit's text reads as (commas allowed, saturating, below
    // 1 read as 0); false when it holds anything but digits and blanks.
    static bool ReadPriceText(const std::string& text, int64_t& value);
    // The price check of the whole run: prices at or above the confirmation
    // threshold are spelled out before they are taken.
    static bool PriceConfirmOn() { return s_priceConfirm != 0; }
    static void SetPriceConfirm(bool on) { s_priceConfirm = on ? 1 : 0; }

    // The row item under the point (icon column only); an empty record for none.
    ITEM_RECORD GetItemAt(int32_t x, int32_t y) const;
    // Checks the price row the focus leaves; false when it was refused.
    bool CommitPriceRow(int32_t newRow);
    void UpdateLayout();

    // The shop on a chosen cell: the server allowed it (EnablePlaceMode with
    // the cart indices that may be sold), OK hides both windows while the
    // player picks the cell, the picked cell is confirmed or picked again.
    void EnablePlaceMode(int32_t count, const std::vector<uint16_t>& indices);
    void SetPlaceMode(bool on);
    void SetPlaceCell(int16_t x, int16_t y);
    bool HasPlaceCell() const { return m_placeX >= 0 && m_placeY >= 0; }
    void SendPlacedOpenRequest();
    // A click on the ground in place mode: the cell is asked about; Yes opens
    // the shop there (true), No picks again.
    bool ChoosePlaceCell(int16_t x, int16_t y);
    bool IsPlaceCapable() const { return m_placeCapable != 0; }
    bool IsInPlaceMode() const { return m_inPlaceMode != 0; }
    std::pair<int16_t, int16_t> GetPlaceCell() const { return {m_placeX, m_placeY}; }

    // The button that loads the last shop's copy from the web.
    void AddLoadButton();
    // Fills the title, the set-up list and its prices (and amounts) from the
    // loaded copy of the last shop; a copy without a title only enables the
    // button again.
    void RestoreSavedShop();
    // The opened shop's items and prices into the chat.
    void PrintSaleList();
    void PrintBuyList();

    int32_t GetKind() const { return m_kind; }
    int32_t GetRows() const { return m_rows; }
    int32_t GetShownRows() const { return m_shownRows; }
    const std::vector<ITEM_RECORD>& GetItems() const { return m_items; }
    const std::vector<uint16_t>& GetAllowedValues() const { return m_allowed; }
    UIEditCtrl* GetTitleEdit() const { return m_titleEdit; }
    UIEditCtrl* GetPriceEdit(int32_t row) const;
    UIEditCtrl* GetAmountEdit(int32_t row) const;
    UIEditCtrl* GetTotalEdit() const { return m_totalEdit; }
    UIButton* GetLoadButton() const { return m_loadButton; }

private:
    void DrawBuyingBar(int32_t barRow);
    void Refill(int32_t removedRow);
    void TakeDrop();
    void Open();
    void GiveUp();
    void LoadStoreBackup();
    void OpenShopNote();
    void WatchPrice();
    void UpdateBuyingTotal();
    int32_t FocusedPriceRow() const;
    void SetPriceText(UIEditCtrl* edit, int64_t value);
    int32_t Box(const std::string& text, bool yesNo = false);
    int32_t Scroll(int32_t by);
    UIWindow* Partner() const;
    std::string ItemName(int32_t row, bool full) const;

    static inline uint8_t s_priceConfirm = 0;

    int32_t m_kind = 0;
    int32_t m_rows = 0;
    UIEditCtrl* m_titleEdit = nullptr;
    int32_t m_priceRow = -1;
    UICheckBox* m_confirmBox = nullptr;
    std::vector<UIEditCtrl*> m_priceEdits;
    std::vector<UIEditCtrl*> m_amountEdits;
    UIEditCtrl* m_totalEdit = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    int32_t m_topRow = 0;
    int32_t m_scrollActive = 0;
    std::vector<ITEM_RECORD> m_items;
    LayoutRecord* m_layout = nullptr;
    int32_t m_baseHeight = 0;
    int32_t m_fittingRows = 0;
    int32_t m_shownRows = 4;
    UIButton* m_okButton = nullptr;
    UIButton* m_cancelButton = nullptr;
    UIButton* m_loadButton = nullptr;
    int32_t m_lastPriceLength = 0;
    std::string m_lastGoodPrice;
    std::vector<uint16_t> m_allowed;
    uint8_t m_placeCapable = 0;
    uint8_t m_inPlaceMode = 0;
    int16_t m_placeX = -1, m_placeY = -1;
    bool m_asking = false;
};

// The set-up windows of the factory (41 and 174) with their mirrors (42, 175, 179).
void RegisterShopMakeWindows();
