#pragma once
// The NPC shop's purchase cart (window 23): the items dragged from the shop
// list with their amounts and the total; Buy turns the whole list into one
// purchase, Cancel closes the shop.
#include <cstdint>
#include <vector>

#include "ui/windows/uiitembasewnd.h"

class UIEditCtrl;

class UIItemPurchaseWnd : public UIItemBaseWnd {
public:
    static constexpr int32_t kWindowId = 23;
    static constexpr int32_t kBuyId = 168, kCancelId = 169, kPointsDoneId = 255;

    UIItemPurchaseWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    std::vector<uint8_t> GetReplayState() override;

    int32_t GetSelection() const { return m_selection; }
    bool IsSpecialCurrency() const { return m_specialCurrency != 0; }
    UIEditCtrl* GetPointsField() const { return m_points; }
    // A points purchase holds at most this many entries.
    static constexpr int32_t kMaxPointEntries = 10;

    // Items of these types are bought one at a time: no count is asked and
    // the cart holds one of each.
    static bool IsSinglePieceType(int32_t type);

protected:
    // The list index of the selected entry; -1 for none.
    int32_t m_selection = -1;
    // The list's length is the window's height less this margin (room for
    // the total and, in the NPC cart, the points line).
    int32_t m_listMargin = 58;

private:
    void Refill();
    void SetSpecialCurrency(int32_t special);
    void ResizeTo(int32_t w, int32_t h) override;
    void PlaceBottomControls();
    void TakeDrop();
    void OnControl(int32_t controlId, intptr_t lparam, intptr_t x, intptr_t y);
    void BuyWithPoints();
    // The points typed, clamped to 0 .. `most` and written back.
    int32_t ClampPoints(int64_t most);
    void RestoreState(intptr_t address, intptr_t count);

    int32_t m_specialCurrency = 0;
    UIEditCtrl* m_points = nullptr;
};
