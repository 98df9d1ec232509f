#pragma once
// The items not yet placed in a shop, beside the window that fills it: the
// cart for a vending set-up (selector 0, window 42), the inventory items a
// buying store may ask for (selector 1, window 175), and the player's items
// that a browsed buying store wants, at its price (selector 2, window 179).
// The list is the client data's mirror list; an item dragged into the shop
// leaves it, one dragged back returns.
#include <cstdint>

#include "ui/windows/uiitembasewnd.h"

class UIMerchantMirrorItemWnd : public UIItemBaseWnd {
public:
    static constexpr int32_t kCartMirrorId = 42, kBuyingMirrorId = 175, kSellMirrorId = 179;
    enum : int32_t { MSG_LAYOUT = 34, MSG_TAKE_DROP = 38 };

    explicit UIMerchantMirrorItemWnd(int32_t selector);
    void OnCreate(int32_t w, int32_t h) override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    std::vector<uint8_t> GetReplayState() override;

    int32_t GetSelector() const { return m_selector; }
    // The window of a selector (42, 175 or 179).
    static int32_t WindowIdOf(int32_t selector);

protected:
    void ResizeTo(int32_t w, int32_t h) override;

private:
    void Refill();
    void TakeDrop();
    // The drag kind an item of this mirror starts.
    int32_t DragKind() const;

    int32_t m_selector = 0;
};

// The three mirror windows of the factory: 42, 175 and 179.
void RegisterMerchantMirrorWindows();
