#pragma once
// The item count box (window 15): how many pieces of a dragged stack to
// move. The window that asked names its purpose (message 13); OK writes the
// number into the drag record, hands the drag to that window and ends it.
#include <cstdint>
#include <string>

#include "ui/windows/uiframewnd.h"

#include "ui/controls/uieditctrl.h"

class UIStaticText;

// A number field that hands the wheel to the window around it, so that
// turning the wheel over the field scrolls that window.
class UIEditCtrlWheel : public UIEditCtrl {
public:
    void OnWheel(int32_t delta) override;
};

class UIItemDropCntWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 15;
    static constexpr int32_t kOkId = 168;
    // Purposes: which window asked, and so where the count goes.
    enum Purpose : int32_t {
        kGroundDrop = 0,
        kToPurchase = 1,
        kToSell = 2,
        kBackFromPurchase = 3,
        kBackFromSell = 4,
        kToTrade = 5,
        kToInventory = 6,
        kToStorage = 7,
        kToCart = 8,
        kToVendingSetup = 9,
        kToCartMirror = 10,
        kBackToShop = 11,
        kToShopPick = 12,
        kToMailCompose = 13,
        kBackFromExchange = 15,
        kToExchange = 16,
        kToBuyingPick = 17,
        kToBuyingMirror = 18,
        kToCashShop = 19,
        kCashShopCount = 20,
        kToParaPurchase = 21,
        kBackToParaShop = 22,
        kBackToBarter = 23,
        kToBarterPurchase = 24,
        kBackToExpandedBarter = 25,
        kToExpandedBarterPurchase = 26,
    };
    // The highest count of one purchase line, and of one cash-shop line.
    static constexpr int32_t kPurchaseCap = 30000, kCashShopCap = 100;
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
    // The purposes of the vending, mail, cash-shop, para-shop and barter
    // windows; false for a purpose that is none of them.
    bool ConfirmOther(int32_t value);

protected:
    // The one field and the label above it, which the chat room password box
    // built on this window uses as well.
    UIEditCtrl* m_number = nullptr;
    UIStaticText* m_name = nullptr;

private:
    int32_t m_purpose = kGroundDrop;
};

void RegisterItemDropCountWindow();
