#pragma once
// The NPC sell cart (window 24): the player's items dragged from the shop
// list in sell mode, with their amounts and the total the NPC pays; Sell
// turns the list into one sale when the inventory still holds it.
#include <cstdint>
#include <vector>

#include "ui/windows/uiitembasewnd.h"

class UIItemSellWnd : public UIItemBaseWnd {
public:
    static constexpr int32_t kWindowId = 24;
    // The item exchange's cart: Exchange hands the picked items in.
    static constexpr int32_t kExchangeWindowId = 161;
    static constexpr int32_t kSellId = 168, kCancelId = 169;

    UIItemSellWnd() : UIItemSellWnd(false) {}
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    std::vector<uint8_t> GetReplayState() override;

    int32_t GetSelection() const { return m_selection; }
    int32_t GetExchangeKind() const { return m_exchangeKind; }

protected:
    // `exchange`: the item exchange's cart beside the source list 160.
    explicit UIItemSellWnd(bool exchange);

private:
    void Refill();
    void ResizeTo(int32_t w, int32_t h) override;
    void TakeDrop();
    void OnControl(int32_t controlId, intptr_t lparam, intptr_t x, intptr_t y);
    void OnExchangeControl(int32_t controlId);
    void RestoreState(intptr_t address, intptr_t count);

    int32_t m_selection = -1;
    bool m_exchange = false;
    int32_t m_shopListId = 22;
    int32_t m_exchangeKind = 0;
};

// The item exchange's cart (window 161): the picked items without prices or
// total; Exchange hands them in for the exchange kind the list packet gave.
class UIItemSellWnd2 : public UIItemSellWnd {
public:
    UIItemSellWnd2() : UIItemSellWnd(true) {}
    void OnDraw() override;
};
