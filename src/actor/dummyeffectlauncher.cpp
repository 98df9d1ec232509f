/*
 * Starts an effect at a point, trying the effect manager first and falling back to a classic
 * effect attached to this object. From then on only the clock decides how long the object lives;
 * messages other than the start go to the base class.
 */
#include "actor/dummyeffectlauncher.h"

#include "3dlib/matrix.h"
#include "effect/effectmgr.h"
#include "effect/teveffect.h"
#include "platform/clock.h"

void CDummyEffectLauncher::SendMsg(CGameObject* sender, int64_t message, int64_t arg1, int64_t arg2, int64_t arg3,
                                   int64_t arg4) {
    if (message != kMsgStart) {
        CAbleToMakeEffect::SendMsg(sender, message, arg1, arg2, arg3, arg4);
        return;
    }
    // A null position leaves the object where it is.
    if (const auto* position = reinterpret_cast<const C3dVector*>(arg1)) m_pos = *position;
    m_isVisible = 0;
    m_startTime = platform::timeGetTime();
    const int32_t effectId = static_cast<int32_t>(arg2);
    // An effect of the manager needs no anchor; the launcher then just ends
    // with its default lifetime.
    if (CEffectMgr* effects = InstanceCEffectMgr();
        effects && effects->CreateEffect(0, effectId, m_pos.x, m_pos.y, m_pos.z))
        return;
    CTevEffect* effect = LaunchEffect(effectId, C3dVector{0.0f, 0.0f, 0.0f}, 0.0f);
    const int32_t lifetime = static_cast<int32_t>(arg3);
    m_lifetime = lifetime == 0 ? kDefaultLifetime : lifetime;
    if (lifetime == kValueLifetime && effect) {
        // The array lives on this stack frame, so the pointer holds only during the call.
        const float value[3] = {static_cast<float>(static_cast<int32_t>(arg4)), 0.0f, 0.0f};
        effect->SendMsg(this, CTevEffect::MSG_TARGET, reinterpret_cast<int64_t>(value));
    }
}

bool CDummyEffectLauncher::OnProcess() {
    // Unsigned subtraction keeps the age right when the millisecond clock wraps.
    const uint32_t frames = (platform::timeGetTime() - m_startTime) / 24;
    return static_cast<int64_t>(frames) <= m_lifetime;
}
