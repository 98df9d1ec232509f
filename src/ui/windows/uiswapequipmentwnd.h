#pragma once
// The equipment swap panel in its least form: a child panel of the
// equipment window that shows one table of the swap set (ten positions and
// the ammunition), takes inventory items dropped on it into the set, gives
// them back on a double-click and asks for the exchange with the worn set.
#include <cstdint>

#include "clientdata/itemrecord.h"
#include "ui/windows/uiframewnd.h"

class UISwapEquipmentWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWidth = 280, kHeight = 179;
    static constexpr int32_t kSwapId = 492, kCloseId = 169;
    static constexpr int32_t kAmmunitionSlot = 15;
    enum : int32_t { MSG_REFRESH = 60 };

    UISwapEquipmentWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* dragInfo) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // 1 the first swap table, 2 the second.
    void SetTable(int32_t table) { m_table = table; }
    int32_t GetTable() const { return m_table; }
    // The slot under a panel point (-1 none): positions 0-9 and 15.
    int32_t GetSlotAt(int32_t x, int32_t y) const;
    ITEM_RECORD GetSlotItem(int32_t slot) const;

private:
    int32_t m_table = 1;
};
