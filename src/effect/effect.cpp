#include "effect/effect.h"

#include <cmath>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "actor/skill.h"

CRenderObject* GetEffectOwnerActor(int32_t ownerId) {
    CWorld* world = CurrentWorld();
    if (!world || ownerId == 0) return nullptr;
    const auto id = static_cast<uint32_t>(ownerId);
    if (world->m_player && world->m_player->m_serverId == ownerId) return world->m_player;
    if (CGameActor* actor = world->GetGameActorByAID(id)) return actor;
    return world->GetSkill(id);
}

void CEffect::SetParam(int32_t value) {
    if (value == m_param) return;
    m_param = value;
    Init();
}

bool CEffect::IsOwnerPresent() const { return m_ownerId == 0 || GetEffectOwnerActor(m_ownerId) != nullptr; }

bool CEffect::CheckDistance() {
    // Without a player nothing is far: the effect plays where it stands.
    CWorld* world = CurrentWorld();
    if (!world || !world->m_player) {
        m_isFar = false;
        return m_isFar;
    }
    const C3dVector& p = world->m_player->m_pos;
    const float dx = p.x - m_pos.x, dy = p.y - m_pos.y, dz = p.z - m_pos.z;
    m_isFar = std::sqrt(dx * dx + dy * dy + dz * dz) >= kEffectFarDistance;
    return m_isFar;
}

void CEffect::Step(int32_t ownerId) {
    if (CRenderObject* owner = GetEffectOwnerActor(ownerId)) m_pos = owner->m_pos;
    if (CheckDistance()) return;
    Update();
    ++m_frameCount;
}
