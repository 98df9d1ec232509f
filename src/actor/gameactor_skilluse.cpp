// Messages 37 and 38: an actor used a skill on another actor or on a cell. The
// user takes the skill's pose and turns, the skill's effects play (the data
// scripts' and the client data's tables first, then the built-in ones here),
// and the blows on the target are queued as hit records.
#include <algorithm>
#include <iterator>

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/gameactor.h"
#include "actor/msgeffect.h"
#include "actor/skill.h"
#include "actor/skillrecords.h"
#include "app/modemgr.h"
#include "app/soundmgr.h"
#include "clientdata/clientdata.h"
#include "clientdata/skillinfo.h"
#include "effect/effect.h"
#include "effect/effectdurations.h"
#include "effect/effectmgr.h"
#include "effect/teveffect.h"
#include "gamemode/gamemode.h"
#include "platform/clock.h"
#include "resource/actres.h"
#include "resource/attr.h"

namespace {

// The spacing of the blows of a multi-hit skill, in ms.
constexpr uint32_t kHitSpacing = 200;
// UseSkillOnTarget treats a hit count outside 1 to 36 as a single blow.
constexpr int32_t kMaxHitCount = 36;
// A skill level of -2 suppresses the casting effect, even for skills that normally show one.
constexpr int32_t kNoCastingEffectLevel = -2;
// Divides the record's hit delay into a factor: 288 gives 1.0 and 576 gives 2.0.
constexpr float kHitDelayScale = 288.0f;

bool IsSkillIn(int32_t skill, std::initializer_list<int32_t> ids) {
    return std::find(ids.begin(), ids.end(), skill) != ids.end();
}

CGameMode* SkillGameMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetGameMode() : nullptr;
}

// Missing client data counts as full effects.
bool SkillMinimalEffects() {
    const CClientData* data = InstanceCClientData();
    return data && data->m_minimalEffects == 1;
}

void PlaySkillUseWave(const char* name, float dy = 0.0f) {
    if (CSoundMgr* sound = InstanceCSoundMgr()) sound->PlayWave(name, 0.0f, dy, 0.0f, 250, 40, 1.0f);
}

void ShakeViewForSkill() {
    if (CGameMode* mode = SkillGameMode()) mode->SendMsg(CGameMode::MSG_SHAKE_VIEW, 0);
}

// Accepts a null actor and then returns null, so callers can pass a target or carrier without
// testing it first.
CTevEffect* LaunchSkillClassic(CGameActor* actor, int32_t effectId) {
    return actor ? actor->LaunchEffect(effectId, C3dVector{}, 0.0f) : nullptr;
}

// Accepts null, so a launch can be passed straight in. The coordinates are a local array sent by
// address, so the receiver has to read them before SendMsg returns.
void AimSkillEffect(CTevEffect* effect, const C3dVector& point) {
    if (!effect) return;
    const float xyz[3] = {point.x, point.y, point.z};
    effect->SendMsg(nullptr, CTevEffect::MSG_TARGET, reinterpret_cast<intptr_t>(xyz));
}

// The milliseconds until the blow of the current attack frame lands.
int32_t AttackFrameDelay(const CGameActor& actor) {
    // With attack frame 5 and frame delay 4 this is 5 * 4 * 24 = 480 ms; any fraction is cut off.
    return static_cast<int32_t>(actor.m_attackFrame * actor.m_frameDelay * 24.0);
}

// A classic effect played at a ground point by an invisible launcher for its
// own duration (plus 10 frames) or a given one.
void LaunchAtPoint(const C3dVector& point, int32_t effectId, int32_t duration) {
    if (CGameMode* mode = SkillGameMode()) mode->MakeDummyEffectLauncher(point, effectId, duration, 0);
}
void LaunchAtPoint(const C3dVector& point, int32_t effectId) {
    LaunchAtPoint(point, effectId, GetEffectDuration(effectId) + 10);
}

// Returns null without an effect manager, so a caller that goes on to use the effect must test it.
CEffect* CreateGroundMapEffect(int32_t effectId, const C3dVector& point, int32_t level = -1) {
    CEffectMgr* manager = InstanceCEffectMgr();
    return manager ? manager->CreateEffect(CEffectMgr::kNoOwner, effectId, point.x, point.y, point.z, 0, level, false)
                   : nullptr;
}

// "effect\mon_맹룡과강.wav" and "effect\맹호경파산.wav".
constexpr const char kDragonWave[] = "effect\\mon_\xb8\xcd\xb7\xe6\xb0\xfa\xb0\xad.wav";
// A hex escape swallows every hex digit that follows it, so the text after the last escape must
// not begin with one; the dot ends it here.
constexpr const char kTigerWave[] = "effect\\\xb8\xcd\xc8\xa3\xb0\xe6\xc6\xc4\xbb\xea.wav";

}  // namespace

// For attack types 5 and 14 a skill with a target normally ends after one short hit record. The
// skills listed here go on through the full path with casting effect, pose and hit effects.
bool CGameActor::IsFullShowSkill(int32_t skillId) {
    return IsSkillIn(skillId, {11, 47, 273, 413, 732, 2258, 2284, 2307, 2328, 2329, 2332, 2337, 2476, 2576, 3006, 3007,
                             5026, 5046});
}

// Finds the target, sends a carrier if the skill has one, then leaves by the short path or goes on
// to the full one. The full path poses the user, queues the first blow, plays the skill's motion
// and then queues the remaining blows. Several exits come before the hits, so a step placed late
// does not run for every type or without a target.
void CGameActor::UseSkillOnTarget(const SKILLSTRUCT& r) {
    const int32_t skill = r.skillId;
    // Keeping n at 1 or more also protects the division below: counts of 0 and 37 both become 1.
    int32_t n = r.hitCount >= 1 && r.hitCount <= kMaxHitCount ? r.hitCount : 1;
    // Skill 56 uses its blow count as the level. It is read before n may be cut to 1 further down,
    // so the original count survives in level.
    const int32_t level = skill == 56 ? n : r.level;
    // Integer division drops the remainder: 1000 over 3 blows gives 333 each, and the running
    // total ends at 999.
    const int32_t perHit = r.damage / n;
    m_attackTargetId = r.targetId;

    // The target: the player, a world actor, or a ground skill object.
    CWorld* world = CurrentWorld();
    const CClientData* data = InstanceCClientData();
    CGameActor* target = nullptr;
    bool targetIsActor = false;
    if (world) {
        // The player is recognised by account id before the world's actors are searched by the
        // same id.
        if (data && world->m_player && static_cast<uint32_t>(r.targetId) == data->m_accountId)
            target = world->m_player;
        else
            target = world->GetGameActorByAID(static_cast<uint32_t>(r.targetId));
        targetIsActor = target != nullptr;
        // A ground skill object can be hit, but targetIsActor stays false for it, so no carrier
        // flies to it.
        if (!target) target = world->GetSkill(static_cast<uint32_t>(r.targetId));
    }
    C3dVector aim = m_pos;
    if (target) {
        aim = target->m_pos;
    } else if (world && world->m_player) {
        const C3dVector& p = world->m_player->m_pos;
        aim = {2.0f * m_pos.x - p.x, 2.0f * m_pos.y - p.y, 2.0f * m_pos.z - p.z};
    }

    if (targetIsActor) {
        CMsgEffect* carrier = nullptr;
        // The slot may be empty, in which case nothing flies. The address of the target's own
        // position is sent, not a copy.
        if (skill == 129 || skill == 381) carrier = m_falconSlot;
        if (skill == 2243 || skill == 2244) carrier = m_cartSlot;
        if (carrier) carrier->SendMsg(nullptr, CMsgEffect::MSG_FLY_TO, reinterpret_cast<intptr_t>(&target->m_pos));
    }

    int32_t type = r.attackType;
    // Only types 8, 9 and 13 keep several blows; every other type continues with a single one.
    if (type != 8 && type != 9 && type != 13) n = 1;
    if (skill == 2288) Slot55(1);

    // Sends one record without any hit effects. It uses target unchecked, so it may only be called
    // where target is known to exist. The record is a local passed by address and is gone once the
    // lambda returns.
    const auto shortHit = [&](int32_t message) {
        HitRecord hit;
        hit.targetId = m_attackTargetId;
        hit.message = message;
        hit.damage = perHit;
        hit.dueTime = platform::timeGetTime() + static_cast<uint32_t>(AttackFrameDelay(*this));
        hit.attackerId = m_serverId;
        hit.hitCellX = r.hitCellX;
        hit.hitCellY = r.hitCellY;
        hit.hitEffect = -1;
        hit.secondEffect = -1;
        hit.total = level;
        hit.motionFactor = static_cast<float>(r.hitDelayValue) / kHitDelayScale;
        target->SendMsg(this, ACTOR_MSG_QUEUE_HIT, reinterpret_cast<intptr_t>(&hit), 0);
    };

    // Types 4, 5, 6, 8, 9, 13 and 14 get past this line. Type 10 from the record is dropped,
    // although skill 170 is switched to it later.
    if (type < 4 || type > 14 || type == 7 || type == 10 || type == 11 || type == 12) return;
    if (type == 5 || type == 14) {
        // These two types launch the target effects early, because the short path returns before
        // the later launch. The test further down keeps the full path from launching them twice.
        CClientData::LaunchSkillTargetEffects(skill, n, this, target);
        if (target) {
            if (!IsFullShowSkill(skill)) {
                shortHit(type == 5 ? ACTOR_MSG_HIT_96 : ACTOR_MSG_HIT_97);
                return;
            }
        } else if (IsSkillIn(skill, {739, 2450}) || (type == 5 && IsSkillIn(skill, {2477, 5030}))) {
            // Without a target these skills stop here, unposed. The others go on, so the user
            // still takes the pose and shows the casting effect.
            return;
        }
    }

    // The full path.
    int32_t castEffect = 16, castState = 7;
    // Effect 16 and state 7 are the defaults that remain if there is no client data.
    if (CClientData* clientData = InstanceCClientData()) clientData->GetSkillBeginEffect(skill, castEffect, castState);
    if (!IsSkillIn(skill, {490, 2256, 2257, 3009})) SetAttackMotionSpeed(r.attackMotionTime);
    // The listed skills are not put into the cast state; 263, 271 and 2328, for example, take an
    // action override in PlaySkillMotion instead.
    if (!IsSkillIn(skill, {143, 263, 271, 272, 273, 371, 2326, 2328, 2329, 2579})) SetState(castState, 1);
    if (ShowsSkillUseEffect(skill) && level != kNoCastingEffectLevel)
        if (CTevEffect* effect = LaunchSkillClassic(this, castEffect)) effect->SendMsg(nullptr, CTevEffect::MSG_LEVEL, n);
    if (type != 5 && type != 14) CClientData::LaunchSkillTargetEffects(skill, n, this, target);
    // A user who targets himself keeps his facing.
    if (target && target != this) TurnTo(aim.x, aim.z);
    // Read after the motion speed and the state have been set, so the delay follows the values now
    // in force for this attack.
    int32_t delay = AttackFrameDelay(*this);
    const int32_t displayJob = GetDisplayJob();
    // These two display jobs land their blow 192 ms later, so a delay of 480 becomes 672.
    if (displayJob == 1016 || displayJob == 1420) delay += 192;
    // Nothing can be hit without a target, so such a use ends with the pose and the casting
    // effect.
    if (!target) return;

    const int32_t useEffect = data ? data->GetSkillEffectValue2(skill) : -1;
    int32_t second = data ? data->GetSkillEffectValue1(skill) : -1;
    // Effect 186 has variants by level: level 2 gives 187 and level 5 gives 190. Level 1 and
    // levels above 5 keep 186.
    if (second == 186 && level >= 2 && level <= 5) second = 185 + level;
    if (CTevEffect* effect = LaunchSkillClassic(this, useEffect)) {
        effect->SendMsg(nullptr, CTevEffect::MSG_LEVEL, n);
        AimSkillEffect(effect, aim);
    }

    // Start value for the overrides below: -1 for skills 411 to 472 and from 493 upward, 0 for the
    // rest. The tests run in order and a later one wins, so skill 2022 starts at -1 and ends at 0.
    int32_t hitEffect = (skill >= 411 && skill <= 472) || skill >= 493 ? -1 : 0;
    if (IsSkillIn(skill, {7, 17, 19})) hitEffect = 49;
    if (IsSkillIn(skill, {14, 15})) hitEffect = 51;
    if (skill == 20) hitEffect = 52;
    // Applies only if the blow does damage; the table's second effect is then dropped in favour of
    // hit effect 152.
    if (skill == 54 && perHit != 0) {
        hitEffect = 152;
        second = -1;
    }
    if (IsSkillIn(skill, {56, 57, 58, 59, 129, 184, 185, 186, 187, 188, 189, 347, 397, 654})) hitEffect = -1;
    if (IsSkillIn(skill, {90, 91, 770})) hitEffect = 147;
    if (IsSkillIn(skill, {136, 2022})) hitEffect = 0;
    // Changing the type here selects message 93 below and also makes the multi-blow test near the
    // end fail, so skill 170 queues one blow.
    if (skill == 170) type = 10;
    if (IsSkillIn(skill, {190, 2600, 2602})) hitEffect = 180;
    if (IsSkillIn(skill, {467, 468})) hitEffect = 549;
    if (skill == 2307) second = 1411;
    if (skill == 2414) hitEffect = 1593;

    // Types 5 and 8 keep this default. The tests use the type as it stands now, after skill 170
    // was changed.
    int32_t message = ACTOR_MSG_HIT_96;
    if (type == 4 || type == 9) message = ACTOR_MSG_HIT_39;
    if (type == 6) message = ACTOR_MSG_HIT_97;
    if (type == 10) message = ACTOR_MSG_HIT_93;
    if (type == 13) message = ACTOR_MSG_HIT_148;

    HitRecord hit;
    hit.targetId = m_attackTargetId;
    hit.message = message;
    hit.damage = perHit;
    hit.dueTime = platform::timeGetTime() + static_cast<uint32_t>(delay);
    hit.attackerId = m_serverId;
    hit.hitCellX = r.hitCellX;
    hit.hitCellY = r.hitCellY;
    hit.hitEffect = hitEffect;
    hit.secondEffect = second;
    hit.total = level;
    hit.motionFactor = static_cast<float>(r.hitDelayValue) / kHitDelayScale;

    // Sends the shared record by address with the values it has at that moment. The record is
    // altered and sent again for later blows, so the receiver must not hold on to the address.
    const auto queue = [&](int64_t queueMessage, int64_t amount) {
        target->SendMsg(this, queueMessage, reinterpret_cast<intptr_t>(&hit), amount);
    };
    // These delays move the first blow. Later blows add their spacing to the same due time, so
    // they shift with it.
    if (skill == 77) hit.dueTime += 500;
    // Skills 2219, 2220 and 2221 land 500 ms apart from one another, while 2218 gets no extra
    // delay.
    if (skill == 2219) hit.dueTime += 500;
    if (skill == 2220) hit.dueTime += 1000;
    if (skill == 2221) hit.dueTime += 1500;
    if (IsSkillIn(skill, {415, 417, 2592, 2593})) hit.dueTime += 300;
    // This group passes the damage of one blow even when there is only one. The fallback below
    // passes 0 for a single blow and the same amount as here for the first of several.
    if (IsSkillIn(skill, {2218, 2219, 2220, 2221, 273, 371, 2328, 2329, 2330}))
        queue(ACTOR_MSG_QUEUE_HIT, perHit);
    else if (IsSkillIn(skill, {413, 419, 421, 2332, 2336, 2342, 2576, 2580, 415, 417, 2592, 2593}))
        queue(ACTOR_MSG_QUEUE_HIT_TOTAL, perHit);
    else
        queue(ACTOR_MSG_QUEUE_HIT, n == 1 ? 0 : perHit);
    // The second effect belongs to the first blow; the loop sets it again only for certain skills.
    hit.secondEffect = -1;

    PlaySkillMotion(r, target, aim);

    // The first blow is already queued, so a single-blow skill is finished here.
    if ((type != 8 && type != 9 && type != 13) || n <= 1) return;
    const bool minimal = SkillMinimalEffects();
    const bool totalMessage =
        IsSkillIn(skill, {413, 415, 417, 419, 421, 2332, 2336, 2342, 2576, 2580, 2592, 2593});
    // Starts with the first blow included, so each later record carries the total so far: with 100
    // per blow and three blows the loop sends 200 and then 300.
    int64_t running = perHit;
    // Runs n - 1 times, because the first blow went out above: n = 5 gives k = 0 to 3.
    for (int32_t k = 0; k + 2 <= n; ++k) {
        // The due time accumulates, so blows come 200 ms apart, or 280 ms for skill 56. Three
        // ordinary blows land at T, T + 200 and T + 400.
        hit.dueTime += kHitSpacing + (skill == 56 ? 80 : 0);
        running += perHit;
        hit.damage = perHit;
        hit.secondEffect = -1;
        hit.message = message;
        if (skill == 272) hit.secondEffect = 122;
        if (skill == 2211) hit.secondEffect = minimal ? -1 : 1298;
        // Effects show on every other extra blow, starting with the first. hitEffect is not reset
        // at the top of the loop, so the odd passes must clear it or they would repeat the
        // previous one.
        if (skill == 2213) {
            if (k % 2 == 0) {
                hit.hitEffect = minimal ? 1537 : 1416;
                hit.secondEffect = minimal ? 1538 : 1417;
            } else {
                hit.hitEffect = -1;
            }
        }
        if (skill == 372) {
            // A copy of the record, with the same due time, goes to the user himself, so he
            // strikes the attack pose as each extra blow lands. Working on a copy leaves the
            // target's record unchanged.
            HitRecord pose = hit;
            pose.message = ACTOR_MSG_ATTACK_POSE;
            SendMsg(this, ACTOR_MSG_QUEUE_HIT, reinterpret_cast<intptr_t>(&pose), 0);
            hit.message = message;
        }
        // Skills that opened with the total message continue with its follow-up message 133; both
        // kinds carry the running total.
        queue(totalMessage ? ACTOR_MSG_QUEUE_HIT_TOTAL_133 : ACTOR_MSG_QUEUE_HIT, running);
    }
}

// Called between the first blow and the rest. It adds the poses, sounds and effects built in for
// certain skills; a skill without a case is left as UseSkillOnTarget posed it.
void CGameActor::PlaySkillMotion(const SKILLSTRUCT& r, CGameActor* target, const C3dVector& aim) {
    const int32_t skill = r.skillId;
    const CClientData* data = InstanceCClientData();
    // Without client data the -1 becomes the largest unsigned value, 4294967295, as the duration.
    const uint32_t serverDuration =
        static_cast<uint32_t>(data ? data->GetActorOverrideDuration(m_serverId) : -1);
    // A frame count of 0 leaves the current frames per step alone, as for skills 272 and 370; the
    // remaining arguments go to the action override.
    const auto pose = [this](int32_t frames, int32_t a, int32_t s, int32_t l, int32_t fa, int32_t fm,
                             uint32_t duration) {
        if (frames > 0) SetFramesPerStep(frames);
        SetActionOverride(a, s, l, fa, fm, 1, duration, 0);
    };
    const C3dVector targetPos = target ? target->m_pos : aim;
    switch (skill) {
    case 263: pose(4, 88, 0, 7, 88, 7, serverDuration); break;
    case 271:
        pose(4, 88, 0, 7, 88, 7, 3500);
        // While this flag is set, OnSlideToCell uses 55 instead of 2 ms per cell for a slide that
        // names no speed.
        m_dashFlag = 1;
        break;
    case 2564: pose(4, 88, 0, 7, 88, 7, 3500); break;
    case 272:
        pose(0, 96, 5, 5, 96, 5, serverDuration);
        LaunchSkillClassic(target, 262);
        LaunchSkillClassic(this, 263);
        LaunchSkillClassic(target, 273);
        break;
    case 273:
        pose(6, 96, 1, 2, 96, 2, serverDuration);
        ShakeViewForSkill();
        PlaySkillUseWave(kDragonWave);
        LaunchSkillClassic(this, 263);
        LaunchSkillClassic(this, 330);
        break;
    case 370:
        pose(0, 96, 3, 4, 96, 4, 1);
        ShakeViewForSkill();
        PlaySkillUseWave(kTigerWave);
        LaunchSkillClassic(target, 376);
        break;
    case 371:
        pose(6, 96, 4, 4, 96, 4, serverDuration);
        ShakeViewForSkill();
        LaunchSkillClassic(this, 377);
        LaunchSkillClassic(this, 263);
        break;
    case 372:
        LaunchSkillClassic(this, 263);
        AimSkillEffect(LaunchSkillClassic(this, 512), targetPos);
        break;
    case 2326: pose(6, 96, 4, 4, 96, 4, serverDuration); break;
    case 2327:
    case 2330: pose(6, 96, 5, 5, 96, 5, serverDuration); break;
    case 2328:
        pose(6, 96, 1, 2, 96, 2, serverDuration);
        // Effect 888 marks the show as already running. Using the skill again renews the pose
        // without stacking shake, sound and effects.
        if (!HasEffect(888)) {
            ShakeViewForSkill();
            PlaySkillUseWave("effect\\SR_EARTHSHAKER.wav");
            LaunchSkillClassic(this, 886);
            LaunchSkillClassic(this, 888);
        }
        break;
    case 2329:
        pose(6, 96, 3, 3, 96, 3, serverDuration);
        ShakeViewForSkill();
        PlaySkillUseWave("effect\\SR_FALLENEMPIRE.wav");
        LaunchSkillClassic(this, 886);
        LaunchSkillClassic(this, 887);
        break;
    case 2332:
        // On oneself this skill has no extra effects, since the user and the aim point would
        // coincide.
        if (target != this) {
            LaunchSkillClassic(target, 549);
            LaunchSkillClassic(target, 550);
            AimSkillEffect(LaunchSkillClassic(this, 891), targetPos);
        }
        break;
    case 2559:
        LaunchSkillClassic(target, 262);
        LaunchSkillClassic(target, 273);
        break;
    case 266:
    case 267:
    case 2518:
        // Doram jobs use action 88 and other jobs action 96 for the same skills, with the same
        // timing.
        if (CClientData::IsDoramJob(GetDisplayJob()))
            pose(10, 88, 4, 5, 88, 5, 1100);
        else
            pose(10, 96, 3, 4, 96, 4, 1100);
        break;
    default: break;
    }
}

// Turns the cell into a world point, poses the user and then plays the effects. Tables are tried
// first and the switch is the fallback. No hit record is queued here.
void CGameActor::UseSkillOnGround(const GROUNDSKILLSTRUCT& r) {
    const int32_t skill = r.skillId;
    int32_t castEffect = 16, castState = 7;
    if (CClientData* data = InstanceCClientData()) data->GetSkillBeginEffect(skill, castEffect, castState);

    CGameMode* mode = SkillGameMode();
    C3dVector point;
    if (mode) mode->CellToWorld(r.cellX, r.cellY, point.x, point.z);
    const CWorld* world = CurrentWorld();
    // Needs the x and z just converted; without map attributes the height is 0.
    const float height = world && world->m_attr ? world->m_attr->GetHeight(point.x, point.z) : 0.0f;
    point.y = height;
    // A cell has no target, so the id left by an earlier skill is cleared.
    m_attackTargetId = 0;

    if (IsSkillIn(skill, {83, 769, 774, 5028, 5042})) {
        // Held on the last motion of the cast action, unturned and in no state,
        // until the next motion step picks the frame again.
        constexpr int32_t kCastAction = 88;
        const CActRes* act = GetActRes();
        m_curAction = kCastAction;
        // Motions count from 0, so six motions give 5. The lower bound turns an empty action into
        // 0 instead of -1, and a missing resource also gives 0.
        m_curMotion = act ? std::max(0, act->GetMotionCount(kCastAction) - 1) : 0;
    } else {
        TurnTo(point.x, point.z);
        SetState(castState, 1);
    }

    // If the tables supplied effects, the built-in ones below must not play as well. The pose
    // above has been taken in either case.
    if (CClientData::LaunchSkillGroundEffects(skill, point.x, point.y, point.z)) return;

    const bool minimal = SkillMinimalEffects();
    switch (skill) {
    case 21: LaunchAtPoint(point, 30); break;
    case 69:
    case 694: LaunchAtPoint(point, 91); break;
    case 70: LaunchAtPoint(point, 83); break;
    case 79: LaunchAtPoint(point, 113); break;
    case 83:
        // With minimal effects a map effect is created at the point, with no launcher and no
        // duration given here.
        if (minimal) CreateGroundMapEffect(1163, point);
        else LaunchAtPoint(point, 92);
        break;
    case 85:
        if (minimal) CreateGroundMapEffect(1162, point);
        else LaunchAtPoint(point, 90);
        break;
    case 87: LaunchAtPoint(point, 74); break;
    case 89:
    // The minimal variant 708 still runs for the duration of effect 89 plus 10, so both settings
    // last equally long.
    case 723: LaunchAtPoint(point, minimal ? 708 : 89, GetEffectDuration(89) + 10); break;
    case 91: LaunchAtPoint(point, 142); break;
    case 92:
        if (minimal) CreateGroundMapEffect(1161, point);
        else LaunchAtPoint(point, 95);
        break;
    case 110:
    case 733:
    case 5006: LaunchAtPoint(point, 102); break;
    case 111:
    case 459: LaunchAtPoint(point, 98); break;
    case 115: LaunchAtPoint(point, 69); break;
    case 130:
        LaunchAtPoint(point, 119);
        // The falcon slot may be empty. The address is that of a local point, so the receiver must
        // read it during the call.
        if (m_falconSlot) m_falconSlot->SendMsg(nullptr, CMsgEffect::MSG_FLY_TO, reinterpret_cast<intptr_t>(&point));
        break;
    case 140: LaunchAtPoint(point, 124); break;
    case 285: LaunchAtPoint(point, 225); break;
    case 286: LaunchAtPoint(point, 236); break;
    case 287: LaunchAtPoint(point, 237); break;
    case 288: LaunchAtPoint(point, 238); break;
    case 478:
        PlaySkillUseWave("assulter_attack.wav", -150.0f);
        // Levels up to 5 show effect 497, levels 6 to 9 show 498, and 10 or more show 499.
        LaunchAtPoint(point, r.level < 6 ? 497 : (r.level < 10 ? 498 : 499));
        break;
    case 483:
        PlaySkillUseWave("effect\\EF_FireWall.wav");
        LaunchAtPoint(point, 223);
        break;
    case 484:
        PlaySkillUseWave("effect\\wizard_earthspike.wav");
        // The duration is fixed at 260, so the effect's own length and the usual 10 extra frames
        // do not apply.
        LaunchAtPoint(point, 522, 260);
        break;
    case 491: LaunchSkillClassic(this, 58); break;
    case 521: PlaySkillUseWave("effect\\\xb1\xd7\xb6\xf3\xbf\xee\xb5\xe5.wav"); break;  // "effect\그라운드.wav"
    case 538: PlaySkillUseWave("effect\\\xbc\xf6\xb5\xd0.wav"); break;                  // "effect\수둔.wav"
    case 710:
        LaunchSkillClassic(this, 135);
        PlaySkillUseWave("effect\\ef_frostdiver.wav");
        break;
    case 717: LaunchSkillClassic(this, 1032); break;
    case 737:
    case 2321:
        LaunchAtPoint(point, 885);
        LaunchAtPoint(point, 377);
        LaunchAtPoint(point, 377);
        PlaySkillUseWave("effect\\LG_RAYOFGENESIS.wav");
        break;
    case 769: {
        // Both effects of this skill start 25 units along y from the ground height found above.
        const C3dVector raised{point.x, height + 25.0f, point.z};
        CreateGroundMapEffect(1255, raised);
        CreateGroundMapEffect(1254, raised);
        PlaySkillUseWave("effect\\wizard_meteor.wav");
        break;
    }
    case 770: LaunchAtPoint(point, 1399); break;
    case 774:
        // The effect may be null without a manager. Skill 2571 uses the same effect 1062 but does
        // not advance it.
        if (CEffect* effect = CreateGroundMapEffect(1062, point)) effect->AdvanceFraction(0.4f);
        break;
    case 2260: AimSkillEffect(LaunchSkillClassic(this, 791), point); break;
    case 2447:
        PlaySkillUseWave("effect\\wl_jackfrost.wav");
        // Two effects form the pair, both switched to their minimal variants together. They
        // receive the skill level, where the other map effects here use the default of -1.
        CreateGroundMapEffect(minimal ? 1450 : 1282, point, r.level);
        CreateGroundMapEffect(minimal ? 1451 : 1283, point, r.level);
        break;
    case 2571: CreateGroundMapEffect(1062, point); break;
    case 5028: CreateGroundMapEffect(1106, point); break;
    case 5042: CreateGroundMapEffect(1112, point); break;
    default: break;
    }
}
