// The game mode's part in ranged monster attacks and in the table of actor
// cells.
#include "3dlib/matrix.h"
#include "gamemode/gamemode.h"

namespace {
// Shots not yet taken by a projectile object; older ones give way.
constexpr size_t kMaxWaitingShots = 64;

void KeepShot(std::vector<CGameMode::RangedShot>& shots, const CGameMode::RangedShot& shot) {
    if (shots.size() >= kMaxWaitingShots) shots.erase(shots.begin());
    shots.push_back(shot);
}
}  // namespace

void CGameMode::ShootArrow(const C3dVector& from, int32_t targetId, float speed) {
    RangedShot shot;
    shot.x = from.x;
    shot.y = from.y;
    shot.z = from.z;
    shot.targetId = targetId;
    shot.speed = speed;
    KeepShot(m_arrowShots, shot);
}

void CGameMode::ShootMandraAttack(int32_t targetId, int32_t job, float delay) {
    RangedShot shot;
    shot.targetId = targetId;
    shot.job = job;
    shot.delay = delay;
    KeepShot(m_plantAttacks, shot);
}

bool CGameMode::GetActorCell(int32_t actorId, int32_t& cellX, int32_t& cellY) const {
    const auto it = m_blockingActors.find(actorId);
    if (it == m_blockingActors.end()) return false;
    cellX = it->second.first;
    cellY = it->second.second;
    return true;
}
