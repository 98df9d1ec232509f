#pragma once
// The small animated marker on the ground where the player clicked. The game
// mode makes one when it starts and puts it into the world; afterwards it only
// sends it message 1 (show at a point) and message 2 (hide, now or after some
// frames).
#include <cstdint>

#include "actor/renderobject.h"

class CMousePointer : public CRenderObject {
public:
    enum : int64_t { MSG_SHOW_AT = 1, MSG_HIDE = 2 };
    // The marker's action in "cursors.act".
    static constexpr int32_t kMarkerAction = 3;

    CMousePointer();

    // Animates (hidden or not) and counts the frames left down; never leaves
    // the world by itself.
    bool OnProcess() override;
    // 1: argument 1 points to two floats (x, z), argument 2 non-zero shows it
    // red. 2: argument 1 non-zero hides it after that many updates, zero at once.
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1 = 0, int64_t arg2 = 0, int64_t arg3 = 0,
                 int64_t arg4 = 0) override;

    int32_t m_framesLeft = 0;  // 0: no countdown
};
