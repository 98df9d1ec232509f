#pragma once
// The quick slot bar (window 159): two slots beside the shortcut bar that
// hold the client data's two quick slots. It keeps its own copies of them,
// filtered at each refresh to what the character can use; items and skills
// are dropped on a slot, used by a double click, dragged out and inspected
// with a right click, and a running skill delay shows as a clock.
#include <array>
#include <cstdint>
#include <string>

#include "clientdata/clientdatatypes.h"
#include "ui/windows/uiframewnd.h"

class LayoutRecord;

class UIQuikSlotWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 159;
    static constexpr int32_t kSlotCount = 2;
    enum : int32_t { MSG_REFRESH = 23, MSG_LAYOUT = 34, MSG_USE = 41 };

    UIQuikSlotWnd();
    void OnCreate(int32_t, int32_t) override {}
    void OnDraw() override;
    void OnProcess() override { Invalidate(); }
    void StoreInfo() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // The icon of slot i stands at (GetSlotX(i), 5); -1 for another number.
    static int32_t GetSlotX(int32_t slot) { return slot == 0 || slot == 1 ? 5 + 29 * slot : -1; }
    // The slot under a point, -1 for none (x 31-32 is the gap between them).
    int32_t HitTestSlot(int32_t x, int32_t y) const;
    const SHORTCUT_SLOT& GetCopy(int32_t slot) const { return m_copies[static_cast<size_t>(slot)]; }
    std::string ToolTipText(int32_t slot) const;

private:
    void Refresh();
    void UseSlot(int32_t slot);
    void DropSkill(int32_t slot, const DRAG_INFO& drag);
    // Points right of the slots drag the window itself.
    bool IsWindowGrip(int32_t x) const { return x >= 60 && x <= m_w - 1; }

    int32_t m_hovered = -1;
    LayoutRecord* m_layout = nullptr;
    std::array<SHORTCUT_SLOT, kSlotCount> m_copies{};
    int32_t m_describedSkill = 0;
};

void RegisterQuikSlotWindow();
