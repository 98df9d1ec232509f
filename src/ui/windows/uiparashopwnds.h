#pragma once
// The para shop: an NPC shop with requests of its own whose wares and chosen
// items live in the client data's NPC shop and purchase lists. The list
// window (254) and the purchase window (255) are the NPC shop's list and
// cart with their own drops, drawing and buttons; the result window (256)
// lists what a purchase bought and its total, and its OK ends the visit.
#include <cstdint>

#include "clientdata/priceditementry.h"
#include "ui/windows/uiitembasewnd.h"
#include "ui/windows/uiitempurchasewnd.h"
#include "ui/windows/uiitemshopwnd.h"

class UIBitmapButton;
class UIStaticText;

class UIParaItemShopWnd : public UIItemShopWnd {
public:
    static constexpr int32_t kWindowId = 254;
    ~UIParaItemShopWnd() override;
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

private:
    void TakeBack();
    void SetListMode(intptr_t mode);
};

class UIParaItemPurchaseWnd : public UIItemPurchaseWnd {
public:
    static constexpr int32_t kWindowId = 255;
    // Mode messages: the purchase by item id, by inventory index, the closing.
    enum : int32_t { kModeBuyById = 262, kModeBuyByIndex = 263, kModeShopClosed = 292, kModeCloseShops = 40 };
    UIParaItemPurchaseWnd();
    ~UIParaItemPurchaseWnd() override;
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // Whether one request can carry the purchase list (its first entry
    // decides which request it is).
    static bool PurchaseListFits();

private:
    void TakeDrop(intptr_t typed);
    void OnButton(int32_t controlId, intptr_t lparam, intptr_t x, intptr_t y);
};

class UIParaResultWnd : public UIItemBaseWnd {
public:
    static constexpr int32_t kWindowId = 256;
    static constexpr int32_t kOkId = 168;
    enum : int32_t { MSG_TOTAL = 23, MSG_RESET_TOTAL = 34, MSG_HEIGHT = 36, MSG_RESIZE = 14 };
    static constexpr int32_t kBottomArea = 29;

    UIParaResultWnd();
    ~UIParaResultWnd() override;
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    virtual void AddPricedItem(const PRICED_ITEM_ENTRY& entry, int32_t count);
    void AddItem(const ITEM_RECORD& item);

    int32_t GetSelection() const { return m_selection; }
    UIStaticText* GetTotalText() const { return m_totalText; }
    // The height the result handlers ask for n bought items.
    static int32_t HeightFor(int32_t items);

private:
    void ResizeTo(int32_t w, int32_t h) override;

    UIStaticText* m_titleText = nullptr;
    UIStaticText* m_totalText = nullptr;
    UIBitmapButton* m_ok = nullptr;
    int32_t m_selection = -1;
    int32_t m_extraBottom = 0;
};

void RegisterParaShopWindows();
