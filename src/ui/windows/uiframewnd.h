#pragma once
// The base of every draggable top-level window: dragging with the left button
// (faded to half alpha while held), snapping onto screen and window edges,
// the snap group dragged along with its root, and Enter/Escape pressing the
// default and cancel controls.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/uiwindow.h"

class UIFrameWnd : public UIWindow {
public:
    // The command a control reports to its window (wparam = control id).
    static constexpr int32_t kCommandMsg = 6;

    explicit UIFrameWnd(bool composite = false);

    bool IsFrameWnd() const override { return true; }
    void Move(int32_t x, int32_t y) override;
    void SaveOrigin() override;
    void MoveFromOrigin(int32_t dx, int32_t dy) override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override {}
    void OnLBtnUp(int32_t x, int32_t y) override;
    void Snap() override;
    // Messages 0 and 1 press the default and the cancel control.
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    int32_t GetWindowType() override { return 1; }

    // Replay records of this window's own actions, written only while a
    // replay is being recorded: a control command (before it is carried out),
    // the title of a vending shop being opened, an event with its payload
    // (nothing for an empty one), a message to the quest window (not while
    // a replay plays back).
    void RecordCommand(int32_t controlId, int32_t lparam, int32_t x, int32_t y);
    void RecordMerchantShopText(int32_t value, const std::string& title);
    void RecordUiEvent(uint16_t subCode, const std::vector<uint8_t>& payload);
    void RecordQuestCommand(int32_t message, int32_t wparam, int32_t lparam, int32_t x, int32_t y);

    int32_t GetDefaultControlId() const { return m_defaultControlId; }
    int32_t GetCancelControlId() const { return m_cancelControlId; }

protected:
    int32_t m_dragStartX = 0, m_dragStartY = 0;
    int32_t m_originX = 0, m_originY = 0;
    int32_t m_defaultControlId = static_cast<int32_t>(kNoId);
    int32_t m_cancelControlId = static_cast<int32_t>(kNoId);
};
