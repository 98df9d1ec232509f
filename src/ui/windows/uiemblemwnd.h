#pragma once
// Small windows that follow an actor on the screen: the guild emblem over a
// character (in a frame when the emblem-frame option is on; shown on guild-war
// maps only) and the battlefield enemy marker. Both place themselves every
// frame from their actor's screen position.
#include <cstdint>
#include <string>

#include "ui/uiwindow.h"
#include "ui/windows/uiframewnd.h"

class CGameActor;

// Where a window over an actor goes: x less (screen width x across / 640) x
// scale, y less (screen height x 100 / 480) x scale; the divisions are whole,
// the rest in floating point truncated toward zero.
void PlaceOverActor(int32_t actorX, int32_t actorY, float scale, int32_t screenW, int32_t screenH, int32_t across,
                    int32_t* x, int32_t* y);

class UIEmblemWnd : public UIWindow {
public:
    enum : int32_t { MSG_SET_ACTOR = 34, MSG_EMBLEM_CHANGED = 60 };
    static constexpr int32_t kPlainSize = 24, kFramedSize = 28;
    // Where the window waits while its actor is not in the world.
    static constexpr int32_t kOffScreen = -100;

    UIEmblemWnd();
    void OnCreate(int32_t, int32_t) override {}
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    int32_t GetActorId() const { return m_actorId; }
    int32_t GetGuildId() const { return m_guildId; }

private:
    int32_t m_lastX = 0, m_lastY = 0;
    int32_t m_actorId = 0;
    int32_t m_guildId = 0;
};

class UIWordDisplayWnd : public UIFrameWnd {
public:
    enum : int32_t { MSG_SET_ACTOR = 34 };
    static constexpr int32_t kSize = 24;

    UIWordDisplayWnd();
    void OnCreate(int32_t, int32_t) override {}
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    int32_t GetActorId() const { return m_actorId; }

private:
    int32_t m_lastX = 0, m_lastY = 0;
    std::string m_text;  // kept, never shown
    int32_t m_actorId = 0;
};
