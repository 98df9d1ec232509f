// Effects the game mode launches for actors: an effect of one actor aimed at
// another.
#include "actor/gameactor.h"
#include "effect/effect.h"
#include "effect/effectmgr.h"
#include "effect/teveffect.h"
#include "gamemode/gamemode.h"

namespace {
// The manager's effect that brings a second one along.
constexpr int32_t kPairedEffect = 539;
constexpr int32_t kPairedEffectPartner = 980;
constexpr int32_t kNoEffectLevel = -1;
}  // namespace

// Takes one of two paths. An id registered with the manager is created there from the two actors'
// ids; any other id is launched by the source actor and aimed by messages. False means a null
// actor or no effect.
bool CGameMode::LaunchEffectOnActor(int32_t effectId, CGameActor* source, CGameActor* target, int32_t level) {
    if (!source || !target) return false;
    CEffectMgr* manager = InstanceCEffectMgr();
    if (manager && manager->IsRegistered(effectId)) {
        const C3dVector& at = source->m_pos;
        CEffect* effect = manager->CreateEffect(source->GetAID(), effectId, at.x, at.y, at.z, target->GetAID(), -1);
        if (!effect) return false;
        // A level of -1 means none was given, and the effect keeps its own value.
        if (level != kNoEffectLevel) effect->m_launchValue = level;
        // The partner gets no level, and its creation does not change the answer.
        if (effectId == kPairedEffect)
            manager->CreateEffect(source->GetAID(), kPairedEffectPartner, at.x, at.y, at.z, target->GetAID(), -1);
        return true;
    }
    CTevEffect* effect = source->LaunchEffect(effectId, C3dVector{0.0f, 0.0f, 0.0f}, 0.0f);
    if (!effect) return false;
    // This path hands over the target's position at launch, not its id.
    const float point[3] = {target->m_pos.x, target->m_pos.y, target->m_pos.z};
    effect->SendMsg(nullptr, CTevEffect::MSG_TARGET, reinterpret_cast<intptr_t>(point));
    if (level != kNoEffectLevel) effect->SendMsg(nullptr, CTevEffect::MSG_LEVEL, level);
    return true;
}
