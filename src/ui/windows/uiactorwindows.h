#pragma once
// The small windows that hang over an actor: its guild emblem and its word
// display. The game mode makes them and tells them their actor with message
// 34 (actor id, and the emblem data for the emblem window); the actor and the
// game mode keep plain pointers, the window manager owns them. They draw
// nothing yet.
#include <cstdint>

#include "ui/uiwindow.h"

class UIActorWindow : public UIWindow {
public:
    // Message 34: actor id, then (emblem window) the emblem data.
    static constexpr int32_t kMsgSetActor = 34;

    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    void OnDraw() override {}

    int32_t m_actorId = 0;
    const void* m_data = nullptr;
};

class UIEmblemWnd : public UIActorWindow {};
class UIWordDisplayWnd : public UIActorWindow {};
