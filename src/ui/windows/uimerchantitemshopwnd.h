#pragma once
// The list windows of the players' shops: another player's shop being
// browsed (`UIMerchantItemShopWnd`: a vending shop's offer, window 43, or a
// buying store's wants with its budget, window 177) and the player's own
// open shop (`UIMerchantItemMyShopWnd`: window 45 vending, 176 buying), with
// the shop's remaining time. One priced row per item; the rows come from
// the client data's browsed and own shop lists on message 23. Beside
// another player's shop stand the player's pick from it
// (`UIMerchantItemPurchaseWnd`: 44 for a vending shop, 178 for a buying
// store) and the vending purchase's confirmation (window 230).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/windows/shopwindowsupport.h"
#include "ui/windows/uiitembasewnd.h"

class UICheckBox;
class UIStaticText;

class UIMerchantListWnd : public UIItemBaseWnd {
public:
    enum : int32_t { MSG_REFRESH = 23, MSG_IDENTITY = 28, MSG_BUDGET = 119 };
    static constexpr int32_t kBarHeight = 29;

    explicit UIMerchantListWnd(int32_t kind);
    void OnProcess() override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    // A replay keeps that the window was open (and a budget): empty blocks
    // between the window's own begin and end tags.
    std::vector<uint8_t> GetReplayState() override;

    // The time the shop has left, from now (0: none shown).
    void SetRemainingTime(uint32_t ms);
    // The remaining time as the window shows it ("" when none is left).
    std::string RemainingText() const;
    int32_t GetKind() const { return m_kind; }
    uint32_t GetOwnerId() const { return m_ownerId; }
    int32_t GetBudget() const { return m_budget; }
    const UIStaticText* GetLimitText() const { return m_limit; }
    const UIStaticText* GetTitle() const { return m_title; }

protected:
    void MakeListControls(int32_t w, int32_t h, int32_t titleText);
    void ResizeTo(int32_t w, int32_t h) override;
    // Shared messages: the identity, the budget and the saved layout.
    bool TakeListMsg(int32_t message, intptr_t wparam);
    // The shop and pick windows grow with their list: max(4, items) rows.
    void GrowToList();
    // The replay tags of the window: its begin and end blocks.
    virtual std::pair<uint16_t, uint16_t> ReplayTags() const = 0;
    // A recorded state handed back (message 123); true when it was the window's.
    bool RestoreState(intptr_t address, intptr_t count);
    int32_t m_extraHeight = 0;
    // The widest the window snaps to.
    int32_t m_maxWidth = shopwindows::kShopMaxWidth;
    virtual void Refill() = 0;

    int32_t m_kind = 0;
    uint32_t m_ownerId = 0;
    int32_t m_budget = 0;
    int32_t m_selection = -1;
    uint32_t m_timeStamp = 0, m_duration = 0;
    UIStaticText* m_title = nullptr;
    UIStaticText* m_limit = nullptr;
};

class UIMerchantItemShopWnd : public UIMerchantListWnd {
public:
    static constexpr int32_t kVendingId = 43, kBuyingId = 177;
    // A buying shop's rows show the wanted count beside a plain icon, and
    // the window may grow wider to hold it.
    static constexpr int32_t kBuyingMaxWidth = 426;
    explicit UIMerchantItemShopWnd(int32_t kind) : UIMerchantListWnd(kind) {
        m_countFlag = kind == 0 ? 1 : 0;
        if (kind == 1) m_maxWidth = kBuyingMaxWidth;
    }
    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    // A vending shop's row is picked one piece at a time.
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    // Alt + right click moves the whole offer into the pick at once.
    void OnRBtnDown(int32_t x, int32_t y) override;
    // The title as drawn: the label and the seller's name once it is known.
    std::string TitleText(bool* nameKnown = nullptr) const;
    // A row of the pick dragged back leaves the pick.
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

private:
    void Refill() override;
    std::pair<uint16_t, uint16_t> ReplayTags() const override;
};

class UIMerchantItemMyShopWnd : public UIMerchantListWnd {
public:
    static constexpr int32_t kVendingId = 45, kBuyingId = 176;
    static constexpr int32_t kCloseId = 185, kSoundBoxId = 197, kPlacedCloseId = 490;
    enum : int32_t { MSG_SHOP_TITLE = 36 };
    explicit UIMerchantItemMyShopWnd(int32_t kind) : UIMerchantListWnd(kind) {}
    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    // The shop's items in a grid, and the time the shop has left.
    void OnDraw() override;
    // Only the frame moves: the items stay in the shop.
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    // The shop stands on a chosen cell: its own close button (asking first)
    // takes the sale sound's place; closing it asks the server nothing more.
    void UsePlacedShopButton();
    bool IsPlaced() const { return m_placed != 0; }
    // Whether a sale plays its sound (one switch for the whole run).
    static bool SaleSoundOn() { return s_saleSound != 0; }
    static void SetSaleSound(bool on) { s_saleSound = on ? 1 : 0; }
    UICheckBox* GetSoundBox() const { return m_soundBox; }

private:
    void Refill() override;
    void ResizeTo(int32_t w, int32_t h) override;
    std::pair<uint16_t, uint16_t> ReplayTags() const override;
    void CloseShop();
    void ClosePlacedShop();
    void PlaceBottomControls();

    UIWindow* m_closeButton = nullptr;

    static inline uint8_t s_saleSound = 0;
    uint8_t m_placed = 0;
    UICheckBox* m_soundBox = nullptr;
};

// The player's pick from another player's shop: what to buy from a vending
// shop, or to sell to a buying store, with the total. Buy opens the
// confirmation; Cancel closes the shop's windows.
class UIMerchantItemPurchaseWnd : public UIMerchantListWnd {
public:
    static constexpr int32_t kVendingId = 44, kBuyingId = 178;
    static constexpr int32_t kBuyId = 168, kCancelId = 169;
    // The pick starts empty.
    explicit UIMerchantItemPurchaseWnd(int32_t kind);
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    // Alt + right click sends the picked row back to the vending shop.
    void OnRBtnDown(int32_t x, int32_t y) override;
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    uint32_t GetStoreId() const { return m_storeId; }

private:
    void Refill() override;
    std::pair<uint16_t, uint16_t> ReplayTags() const override;
    void ResizeTo(int32_t w, int32_t h) override;
    void TakeDrop();
    void OnControl(int32_t controlId, intptr_t lparam, intptr_t x, intptr_t y);

    uint32_t m_storeId = 0;
};

// The vending purchase's confirmation (window 230): the pick's total; Buy
// sends the purchase, either button empties the shop's lists.
class UIMerchantItemPurchaseMSGWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 230;
    static constexpr int32_t kBuyId = 168, kCancelId = 169;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    // The shop bought from, and the pick's total shown.
    void SetPurchase(uint32_t sellerId, uint32_t storeId);
    const std::string& GetTotalText() const;

private:
    uint32_t m_sellerId = 0, m_storeId = 0;
    UIStaticText* m_lines[3] = {};
};

// The shop list windows of the factory: 43, 177, 45, 176, 44, 178 and 230.
void RegisterMerchantListWindows();
