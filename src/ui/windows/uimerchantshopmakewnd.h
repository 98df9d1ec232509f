#pragma once
// The set-up of the player's own shop (window 41 a vending shop, 174 a
// buying store): the shop's title, one row per item of the client data's
// set-up list with its price (and, for a buying store, the amount wanted),
// and OK or Cancel, which ask the game mode to open the shop or give the
// set-up up. The server's opening tells it how many rows it may hold.
#include <cstdint>
#include <string>
#include <vector>

#include "clientdata/itemrecord.h"
#include "ui/windows/uiframewnd.h"

class UIButton;
class UIEditCtrl;

class UIMerchantShopMakeWnd : public UIFrameWnd {
public:
    static constexpr int32_t kVendingId = 41, kBuyingId = 174;
    static constexpr int32_t kOkId = 168, kCancelId = 169, kExtraId = 544, kShopInfoId = 327;
    enum : int32_t { MSG_REFRESH = 23 };
    static constexpr int32_t kRowHeight = 42, kFirstRowY = 54;

    explicit UIMerchantShopMakeWnd(int32_t kind);
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // The values the server allows for a vending shop's opening (kept as given).
    void SetAllowedItems(int32_t count, const std::vector<uint16_t>& values);
    void SetPlaceMode(bool on) { m_placeMode = on ? 1 : 0; }
    bool IsPlaceMode() const { return m_placeMode != 0; }
    // The older buying store opening adds a button of its own: it loads the
    // last shop's copy from the web.
    void AddExtraButton();
    // Fills the title, the set-up list and its prices (and amounts) from the
    // loaded copy of the last shop; a copy without a title is not applied.
    void ApplyStoreBackup();

    int32_t GetKind() const { return m_kind; }
    int32_t GetRows() const { return m_rows; }
    const std::vector<ITEM_RECORD>& GetItems() const { return m_items; }
    const std::vector<uint16_t>& GetAllowedValues() const { return m_allowed; }
    UIEditCtrl* GetTitleEdit() const { return m_titleEdit; }
    UIEditCtrl* GetPriceEdit(int32_t row) const;
    UIEditCtrl* GetAmountEdit(int32_t row) const;

private:
    void Refill();
    void Open();
    void GiveUp();
    void LoadStoreBackup();
    void OpenShopNote();
    bool Box(int32_t msgId, const std::string& text = {});

    int32_t m_kind = 0;
    int32_t m_rows = 0;
    UIEditCtrl* m_titleEdit = nullptr;
    std::vector<UIEditCtrl*> m_priceEdits;
    std::vector<UIEditCtrl*> m_amountEdits;
    std::vector<ITEM_RECORD> m_items;
    std::vector<uint16_t> m_allowed;
    uint8_t m_placeMode = 0;
    UIButton* m_extraButton = nullptr;
};

// The set-up windows of the factory: 41 and 174.
void RegisterShopMakeWindows();
