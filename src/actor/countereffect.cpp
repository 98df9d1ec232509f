// The counted effects of an actor (spheres or charges with their count):
// one at a time, shown by the effect manager when it has the family's
// class, else as a classic effect told its count.
#include <cstdint>

#include "actor/gameactor.h"
#include "effect/effect.h"
#include "effect/effectmgr.h"
#include "effect/orbitingeffects.h"
#include "effect/teveffect.h"

namespace {

// The effects of kinds 1 to 5.
constexpr int32_t kCounterEffects[] = {737, 738, 735, 736, 228};
constexpr int32_t kCounterDefault = 228;
// Option bits that hide an actor.
constexpr uint32_t kCounterHiddenBits = (1u << 1) | (1u << 2);

}  // namespace

void CAbleToMakeEffect::SetCounterEffect(int32_t kind, int32_t count) {
    for (int32_t id : {737, 738, 735, 736}) SendMsg(this, EFFECT_MSG_REMOVE, id);
    const auto* actor = dynamic_cast<const CGameActor*>(this);
    if (count < 1 || (actor && (static_cast<uint32_t>(actor->m_optionWord) & kCounterHiddenBits) != 0)) return;
    m_counterKind = kind;
    m_counterCount = count;
    const bool known = kind >= 1 && kind <= 5;
    CEffectMgr* manager = InstanceCEffectMgr();
    if (manager && manager->IsRegistered(kCounterDefault)) {
        if (!known) return;
        if (auto* orbs = dynamic_cast<CEnergyOrbEffect*>(
                manager->CreateEffect(m_serverId, kCounterEffects[kind - 1], m_pos.x, m_pos.y, m_pos.z)))
            orbs->SetOrbCount(count);
        return;
    }
    const int32_t classic = known && kind <= 4 ? kCounterEffects[kind - 1] : kCounterDefault;
    if (CTevEffect* effect = LaunchEffect(classic, C3dVector{}, 0.0f)) {
        const float value[3] = {static_cast<float>(count), 0.0f, 0.0f};
        effect->SendMsg(nullptr, CTevEffect::MSG_TARGET, reinterpret_cast<intptr_t>(value));
    }
}
