#pragma once
// The NPC shop list (window 22): in buy mode the NPC's wares with their
// prices, in sell mode the player's items the NPC buys. Items are dragged
// out of it into the purchase or the sell cart, and dropped back on it.
#include <cstdint>

#include "ui/windows/uiitembasewnd.h"

class UICheckBox;
class UIStaticText;

class UIItemShopWnd : public UIItemBaseWnd {
public:
    static constexpr int32_t kWindowId = 22;
    // The item exchange's source list (always in sell mode), beside its cart 161.
    static constexpr int32_t kExchangeWindowId = 160;
    static constexpr int32_t kSkipCountBoxId = 197;
    static constexpr int32_t kBarHeight = 29;
    static constexpr int32_t kSpecialExtraHeight = 20;

    UIItemShopWnd() : UIItemShopWnd(false) {}
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    bool IsSellMode() const { return m_sellMode != 0; }
    bool IsSpecialCurrency() const { return m_specialCurrency != 0; }
    int32_t GetSelection() const { return m_selection; }
    UIStaticText* GetTitle() const { return m_title; }
    UICheckBox* GetSkipCountBox() const { return m_skipCountBox; }

protected:
    // `exchange`: the item exchange's list, whose sell cart is window 161.
    explicit UIItemShopWnd(bool exchange);

    // The list index of the selected entry; -1 for none.
    int32_t m_selection = -1;

    void SetMode(int32_t mode, int32_t special);

private:
    int32_t ListHeight() const { return m_h - m_extraHeight - kBarHeight - kGridY; }
    void Refill();
    void ResizeTo(int32_t w, int32_t h) override;
    void TakeDrop(int32_t fromSell);

    UIStaticText* m_title = nullptr;
    UICheckBox* m_skipCountBox = nullptr;
    int32_t m_sellMode = 0;
    int32_t m_extraHeight = 0;
    int32_t m_specialCurrency = 0;
    bool m_exchange = false;
    int32_t m_sellCartId = 24;
};

// The item exchange's source list (window 160): the shop list always in sell
// mode beside the exchange's cart 161, its names in coloured pieces and no
// prices, as nothing is paid.
class UIItemShopWnd2 : public UIItemShopWnd {
public:
    UIItemShopWnd2() : UIItemShopWnd(true) {}
    void OnDraw() override;
};
