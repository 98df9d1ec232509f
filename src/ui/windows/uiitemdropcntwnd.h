#pragma once
// The item count box (window 15): how many pieces of a dragged stack to
// move. The window that asked names its purpose (message 13); OK writes the
// number into the drag record, hands the drag to that window and ends it.
#include <cstdint>
#include <string>

#include "ui/windows/uiframewnd.h"

class UIEditCtrl;
class UIStaticText;

class UIItemDropCntWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 15;
    static constexpr int32_t kOkId = 168;
    // Purposes: the game mode's drop on the ground, the NPC shop's carts and
    // list, the inventory's and the storage's drops, the pick from another
    // player's vending shop and the way back.
    enum Purpose : int32_t {
        kGroundDrop = 0,
        kToPurchase = 1,
        kToSell = 2,
        kBackFromPurchase = 3,
        kBackFromSell = 4,
        kToTrade = 5,
        kToInventory = 6,
        kToStorage = 7,
        kBackToShop = 11,
        kToShopPick = 12,
        kBackFromExchange = 15,
        kToExchange = 16,
    };
    enum : int32_t { MSG_ASK = 13, MSG_NAME_TEXT = 29 };

    UIItemDropCntWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void SetShow(int32_t show) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    int32_t GetPurpose() const { return m_purpose; }
    const std::string& GetNumberText();
    void SetNumberText(const char* text);

private:
    void FillFromDrag();
    void Confirm();

    UIEditCtrl* m_number = nullptr;
    UIStaticText* m_name = nullptr;
    int32_t m_purpose = kGroundDrop;
};

void RegisterItemDropCountWindow();
