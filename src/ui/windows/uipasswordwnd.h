#pragma once
// The password box of a private chat room (window 29): a double click on the
// room's board opens it with the room's id; OK hands the id and the typed
// password to the game mode, which asks to join, and closes the box. It is
// the item count box's frame with a masked field; none of the count box's
// behaviour is kept.
#include <cstdint>

#include "ui/windows/uiitemdropcntwnd.h"

class UIPasswordWnd : public UIItemDropCntWnd {
public:
    static constexpr int32_t kWindowId = 29;
    // The room the password is for (wparam: the room's id).
    static constexpr int32_t kMsgRoomId = 47;
    // The game mode's join request (the room's id, the password).
    static constexpr int32_t kModeMsgJoin = 45;
    static constexpr int32_t kPasswordBytes = 8;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void SetShow(int32_t show) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    int32_t GetRoomId() const { return m_roomId; }
    UIEditCtrl* GetPasswordEdit() const { return m_number; }

private:
    int32_t m_roomId = 0;
};

void RegisterPasswordWindow();
