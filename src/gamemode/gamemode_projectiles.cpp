// The game mode's projectile objects (arrows and the plant attack) and the
// table of actor cells.
#include <memory>

#include "3dlib/matrix.h"
#include "actor/arroweffect.h"
#include "gamemode/gamemode.h"

// Launches projectile effects as game objects and answers where a blocking actor stands. Each
// launcher hands a new object to AddGameObject, which takes ownership, then starts it with one
// SendMsg through the returned pointer; a null pointer ends the launch. Positions and delays
// travel as addresses cast to integers, and the delay's address points at the launcher's own
// parameter, so it is valid only until the launcher returns.
void CGameMode::LaunchArrow(const C3dVector& from, int32_t targetId, float delay, int32_t sourceJob) {
    if (targetId == 0) return;
    auto* arrow = static_cast<CArrowEffect*>(AddGameObject(std::make_unique<CArrowEffect>()));
    if (!arrow) return;
    arrow->SendMsg(nullptr, CArrowEffect::MSG_SHOOT_AT_ACTOR, reinterpret_cast<intptr_t>(&from), targetId,
                   reinterpret_cast<intptr_t>(&delay), sourceJob);
}

void CGameMode::LaunchArrowEffect(const C3dVector& from, const C3dVector& to, float delay) {
    auto* arrow = static_cast<CArrowEffect*>(AddGameObject(std::make_unique<CArrowEffect>()));
    if (!arrow) return;
    arrow->SendMsg(nullptr, CArrowEffect::MSG_SHOOT_AT_POINT, reinterpret_cast<intptr_t>(&from),
                   reinterpret_cast<intptr_t>(&to), reinterpret_cast<intptr_t>(&delay));
}

void CGameMode::LaunchMandraAttackEffect(int32_t targetId, int32_t sourceJob, float delay) {
    auto* attack = static_cast<CMandraAttackEffect*>(AddGameObject(std::make_unique<CMandraAttackEffect>()));
    if (!attack) return;
    attack->SendMsg(nullptr, CMandraAttackEffect::MSG_PLAY_AT_TARGET, targetId, reinterpret_cast<intptr_t>(&delay),
                    sourceJob);
}

// Looks the actor up in m_blockingActors. When the id is absent the result is false and both
// outputs keep the caller's values, so test the result first.
bool CGameMode::GetActorCell(int32_t actorId, int32_t& cellX, int32_t& cellY) const {
    const auto it = m_blockingActors.find(actorId);
    if (it == m_blockingActors.end()) return false;
    cellX = it->second.first;
    cellY = it->second.second;
    return true;
}
