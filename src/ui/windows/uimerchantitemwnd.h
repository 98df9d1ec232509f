#pragma once
// The merchant cart window (window 40): the cart's items in the item grid,
// its item count and weight against their limits in the bottom bar. Items
// come in from the inventory or storage by a drop (a stack through the count
// box) and go out by a drag or Alt + right-click; while the vending set-up
// window is open nothing leaves the cart.
#include <cstdint>

#include "ui/windows/uiitembasewnd.h"

class UIBitmapButton;
class UIStaticText;

class UIMerchantItemWnd : public UIItemBaseWnd {
public:
    static constexpr int32_t kWindowId = 40;
    enum : int32_t { MSG_LAYOUT = 34, MSG_TAKE_DRAG = 38, MSG_COUNTERS = 55 };

    UIMerchantItemWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* dragInfo) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // The cart's size snapped: width 248, 280 or 312, height 120 to 216.
    static void SnapCartSize(int32_t& width, int32_t& height);
    // Whether the item count and the weight are at their limits (drawn red).
    bool IsCountFull() const;
    bool IsWeightFull() const;
    UIStaticText* GetCountText() const { return m_countText; }

protected:
    void ResizeTo(int32_t w, int32_t h) override;

private:
    void Refill();
    void UpdateCountText();

    UIBitmapButton* m_closeButton = nullptr;
    UIStaticText* m_countText = nullptr;
};

void RegisterMerchantItemWindow();
