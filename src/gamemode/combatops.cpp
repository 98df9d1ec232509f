/*
 * Turns the ids and cells of a fight into actors and world points, and puts effects, numbers,
 * sounds and motions on them. The functions keep no state of their own: they look the client data
 * and the managers up on each call and pass most of the work on as messages to an actor, an effect
 * or the game mode. A missing manager or client data ends the step quietly with null, false or
 * nothing done.
 */
#include "gamemode/combatops.h"

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/gameactor.h"
#include "app/soundmgr.h"
#include "clientdata/clientdata.h"
#include "effect/effect.h"
#include "effect/effectmgr.h"
#include "effect/teveffect.h"
#include "gamemode/gamemode.h"
#include "resource/attr.h"

namespace combat {

namespace {

// The kind of the floating numbers of recoveries and skills.
constexpr int64_t kCombatNumberKind = 114;
// The sound manager's default distances and volume.
constexpr int kCombatWaveRange = 250;
constexpr int kCombatWaveFullVolume = 40;
constexpr float kCombatWaveVolume = 1.0f;
// The game mode's message that shows a skill's call-out.
constexpr int32_t kCombatCallOutMsg = 86;

}  // namespace

// Without client data no id counts as the player's own, and FindActor then asks the world's list
// for every id.
bool IsOwnId(uint32_t id) {
    const CClientData* data = InstanceCClientData();
    return data && data->m_accountId == id;
}

CGameActor* FindActor(const CGameMode& mode, uint32_t id) {
    if (!mode.m_world) return nullptr;
    if (IsOwnId(id)) return mode.m_world->m_player;
    return mode.m_world->GetGameActorByAID(id);
}

// The test of the actor itself matters: without it a null actor would equal a player that is still
// null and pass as the local one.
bool IsLocalPlayer(const CGameMode& mode, const CGameActor* actor) {
    return actor && mode.m_world && actor == mode.m_world->m_player;
}

C3dVector CellPoint(const CGameMode& mode, int32_t cellX, int32_t cellY) {
    C3dVector point;
    mode.CellToWorld(cellX, cellY, point.x, point.z);
    // The height is read at the x and z that CellToWorld has just written, so this must stay after
    // it. Without a ground attribute y keeps its default.
    if (mode.m_world && mode.m_world->m_attr) point.y = mode.m_world->m_attr->GetHeight(point.x, point.z);
    return point;
}

bool AlternateEffects() {
    const CClientData* data = InstanceCClientData();
    return data && data->m_minimalEffects == 1;
}

CTevEffect* Launch(CGameActor* actor, int32_t effectId) {
    return actor ? actor->LaunchEffect(effectId, C3dVector{}, 0.0f) : nullptr;
}

// The message carries the address of a local array, so the effect has to take the three values out
// during the call.
void Aim(CTevEffect* effect, const C3dVector& point) {
    if (!effect) return;
    const float xyz[3] = {point.x, point.y, point.z};
    effect->SendMsg(nullptr, CTevEffect::MSG_TARGET, reinterpret_cast<intptr_t>(xyz));
}

// A float holds whole numbers exactly only up to 16777216; the id 16777217 would arrive as
// 16777216. That is why the second id is also stored as an integer.
void AimAtActors(CTevEffect* effect, uint32_t firstId, uint32_t secondId) {
    if (!effect) return;
    Aim(effect, {static_cast<float>(firstId), static_cast<float>(secondId), 0.0f});
    effect->m_targetActorId = secondId;
}

void SetEffectLevel(CTevEffect* effect, int32_t value) {
    if (effect) effect->SendMsg(nullptr, CTevEffect::MSG_LEVEL, value);
}

CEffect* Create(CGameActor* owner, int32_t effectId, const C3dVector& at, int32_t secondId, int32_t param) {
    CEffectMgr* manager = InstanceCEffectMgr();
    if (!owner || !manager) return nullptr;
    return manager->CreateEffect(owner->GetAID(), effectId, at.x, at.y, at.z, secondId, param, false);
}

CEffect* CreateMapEffect(int32_t effectId, const C3dVector& at, int32_t param) {
    CEffectMgr* manager = InstanceCEffectMgr();
    return manager ? manager->CreateEffect(CEffectMgr::kNoOwner, effectId, at.x, at.y, at.z, 0, param, false)
                   : nullptr;
}

void RemoveOne(CGameActor* actor, int32_t effectId) {
    if (actor) actor->SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_REMOVE, effectId);
}

void RemoveAll(CGameActor* actor, int32_t effectId) {
    if (!actor) return;
    while (actor->HasEffect(effectId)) {
        const size_t before = actor->GetAttachedEffects().size();
        RemoveOne(actor, effectId);
        if (actor->GetAttachedEffects().size() >= before) return;
    }
}

void ShowNumber(CGameActor* actor, int64_t value, uint32_t colour) {
    if (actor) actor->SendMsg(nullptr, ACTOR_MSG_SHOW_NUMBER, value, static_cast<int64_t>(colour), kCombatNumberKind);
}

void PlayWave(const char* name, const C3dVector& at) {
    if (CSoundMgr* sound = InstanceCSoundMgr())
        sound->PlayWave(name, at.x, at.y, at.z, kCombatWaveRange, kCombatWaveFullVolume, kCombatWaveVolume);
}

// A sound at (110, 50) heard from (100, 80) is played at (10, 0, -30).
void PlayWaveFrom(const char* name, const CGameActor& where, const CGameActor& from) {
    PlayWave(name, {where.m_pos.x - from.m_pos.x, 0.0f, where.m_pos.z - from.m_pos.z});
}

void SkillCallOut(CGameMode& mode, int32_t skillId, CGameActor* user, int32_t value) {
    mode.SendMsg(kCombatCallOutMsg, skillId, reinterpret_cast<intptr_t>(user), value, 0);
}

bool PlayMonsterSkillMotion(CGameActor& monster, int32_t skillId) {
    CClientData* data = InstanceCClientData();
    if (!data) return false;
    int32_t action = -1, loopType = 0;
    data->GetMonsterSkillInfo(data->LookupJobSpriteName(monster.GetDisplayJob(), -1), skillId, &action, &loopType);
    if (action == -1) return false;
    // Actions count from 1 and take eight motions each, so action 3 starts at motion 16. Loop type
    // 0 is passed on as 1 and any other type as 0.
    monster.UpdateMotionSpeed((action - 1) * 8, 1, loopType == 0 ? 1 : 0);
    return true;
}

void Shake(CGameMode& mode) { mode.SendMsg(CGameMode::MSG_SHAKE_VIEW, 0); }

// One subtraction is enough while both angles are below 360: a facing of 300 with a camera turn of
// 90 gives 390, then 30.
float FacingWithCamera(const CGameMode& mode, const CGameActor& actor) {
    float angle = actor.m_dirAngle + mode.GetCameraRotation();
    if (angle >= 360.0f) angle -= 360.0f;
    return angle;
}

}  // namespace combat
