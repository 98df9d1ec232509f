#pragma once
// The invisible effect anchor: an object at a point that holds one effect
// for a time. Message 14 places it (argument 1: a pointer to the position,
// then effect id, lifetime in 24 ms frames, extra value) and starts it.
#include <cstdint>

#include "actor/renderobject.h"

class CDummyEffectLauncher : public CAbleToMakeEffect {
public:
    static constexpr int64_t kMsgStart = 14;
    static constexpr int32_t kDefaultLifetime = 300;
    // The lifetime that hands the extra value on to the launched effect.
    static constexpr int32_t kValueLifetime = 333;

    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1 = 0, int64_t arg2 = 0, int64_t arg3 = 0,
                 int64_t arg4 = 0) override;
    // True while the lifetime has not passed.
    bool OnProcess() override;

    int32_t m_lifetime = kDefaultLifetime;
    uint32_t m_startTime = 0;
};
