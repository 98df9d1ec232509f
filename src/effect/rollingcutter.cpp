// The spinning blade effect: the owner turns while it runs and gets its
// facing back when the last overlapping spin ends.
#include <string>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/soundmgr.h"
#include "effect/teveffect.h"

namespace {

const std::string kSpinStartSound = "effect\\EF_BeginSpell.wav";
constexpr float kSpinSoundHeight = -100.0f;

}  // namespace

// Only a spin that runs its full length counts itself off and may restore
// the facing; one released early leaves the owner's values as they are.
void CRollingCutterTevEffect::EndSpin(CAbleToMakeEffect* owner) {
    auto* actor = dynamic_cast<CGameActor*>(owner);
    if (!actor) return;
    const int64_t running = static_cast<int64_t>(actor->GetInstantValue(kRunningSpinsKey)) - 1;
    actor->m_instantVar.SetValue(kRunningSpinsKey, running);
    if (actor->GetInstantValue(kRunningSpinsKey) < 1)
        actor->m_dirAngle = static_cast<float>(actor->GetInstantValue(kSavedFacingKey)) / 1000.0f;
}

bool CRollingCutterTevEffect::OnProcess() {
    CAbleToMakeEffect* owner = GetOwner();
    if (!owner) return false;
    if ((owner->m_renderFlagsConsumed & 0xFF) == 1) {
        owner->m_renderFlags = 0;
        owner->m_renderFlagsConsumed &= ~0xFF;
    }
    m_pos = owner->m_pos;
    if (m_frameCount == 0) {
        CSoundMgr* sound = InstanceCSoundMgr();
        CWorld* world = CurrentWorld();
        const CRenderObject* player = world ? world->m_player : nullptr;
        if (sound) {
            const float px = player ? player->m_pos.x : 0.0f;
            const float pz = player ? player->m_pos.z : 0.0f;
            sound->PlayWave(kSpinStartSound, m_pos.x - px, kSpinSoundHeight, m_pos.z - pz, 250, 40, 1.0f);
        }
    }
    owner->m_dirAngle += kDegreesPerFrame;
    if (owner->m_dirAngle >= 360.0f) owner->m_dirAngle -= 360.0f;
    ++m_frameCount;
    if (m_frameCount < GetDuration()) return true;
    EndSpin(owner);
    return false;
}
