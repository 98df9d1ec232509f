#pragma once
// The small party-member windows: one placed on the left of the screen per
// member the player dragged out of the party list, and the one that follows
// the mouse while such a member is dragged. Each keeps a copy of its
// member's record (message 23 hands it over).
#include <cstdint>

#include "clientdata/partymemberinfo.h"
#include "ui/uiwindow.h"

class UIMiniPartyWnd : public UIWindow {
public:
    static constexpr int32_t kWidth = 174, kHeight = 52;
    enum : int32_t { MSG_MEMBER_RECORD = 23 };

    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    const CPartyMemberInfo& Member() const { return m_member; }
    int32_t GetSlot() const { return m_slot; }
    void SetSlot(int32_t slot) { m_slot = slot; }

protected:
    CPartyMemberInfo m_member;
    int32_t m_slot = 0;
};

class UIDragMiniPartyWnd : public UIWindow {
public:
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    const CPartyMemberInfo& Member() const { return m_member; }
    void SetGrab(int32_t x, int32_t y) { m_grabX = x, m_grabY = y; }
    int32_t GetGrabX() const { return m_grabX; }
    int32_t GetGrabY() const { return m_grabY; }
    bool IsBeingDragged() const { return m_dragging != 0; }
    void SetDragging(bool dragging) { m_dragging = dragging ? 1 : 0; }
    bool IsReleased() const { return m_released != 0; }
    void SetReleased() { m_released = 1; }

protected:
    CPartyMemberInfo m_member;
    int32_t m_grabX = 0, m_grabY = 0;
    uint8_t m_dragging = 1;
    uint8_t m_released = 0;
};
