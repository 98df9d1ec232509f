#pragma once
// The second step of crafting (window 80): the chosen target item with the
// lines the material list gives for it, and three slots that take additives
// dragged from the inventory; OK asks the server to make the target with
// them, Cancel asks for nothing and gives the additives back. And the small
// result window (81) that names an item and whether making it worked.
#include <array>
#include <cstdint>
#include <vector>

#include "clientdata/itemrecord.h"
#include "ui/windows/uiframewnd.h"

class UIMakeTargetProcessWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 80;
    static constexpr int32_t kOkId = 168, kCancelId = 169;
    static constexpr size_t kSlots = 3;
    enum : int32_t { MSG_SET_TARGET = 40, MSG_TAKE_BACK = 75 };
    // Mode messages: the request, a drag of a slot's item, the end of a drag.
    enum : int32_t { kModeMake = 130, kModeDragMaterial = 134, kModeEndDrag = 18 };
    // The left edges of the slots and the band of their row above the bottom.
    static constexpr int32_t kSlotX0 = 8, kSlotStep = 32;
    static constexpr int32_t kSlotBandTop = 56, kSlotBandBottom = 32;

    ~UIMakeTargetProcessWnd() override;
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    std::vector<uint8_t> GetReplayState() override;

    // Targets that take no materials: no slots, no drops.
    static bool IsSpecialTarget(int32_t itemId) { return itemId >= 994 && itemId <= 1000; }
    int32_t GetTarget() const { return m_target; }
    const std::array<ITEM_RECORD, kSlots>& GetSlots() const { return m_slots; }
    // A copy of the slot under (x, y), or an empty record.
    ITEM_RECORD GetSlotItemAt(int32_t x, int32_t y) const;

private:
    static bool IsFilled(const ITEM_RECORD& slot) { return slot.index != 0; }
    void TakeBack(const char* itemIdText);
    void Answer(bool ok);
    void DrawNameLine(int32_t y, int32_t textMsgId);

    int32_t m_target = 0;
    std::array<ITEM_RECORD, kSlots> m_slots{};
    // OK or Cancel ran: closing then gives nothing back.
    bool m_answered = false;
};

class UIMakeTargetResultWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 81;
    static constexpr int32_t kOkId = 168;
    enum : int32_t { MSG_SET_RESULT = 40 };

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    int32_t GetItemId() const { return m_itemId; }
    bool Succeeded() const { return m_success != 0; }

private:
    int32_t m_itemId = 0;
    uint8_t m_success = 0;
};

// The crafting material and result windows of the factory.
void RegisterCraftingWindows();
