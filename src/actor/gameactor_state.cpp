// The actor's state machine: the action each state shows, entering a state,
// the per-frame rules, walking a timed path, the knock-back slide and the
// fade-out.
#include <algorithm>
#include <cmath>

#include "3dlib/pathfinder.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "actor/mercenaryai.h"
#include "app/modemgr.h"
#include "base/msgstringtable.h"
#include "base/random.h"
#include "clientdata/clientdata.h"
#include "contents/replay/replaymgr.h"
#include "gamemode/gamemode.h"
#include "platform/clock.h"
#include "resource/attr.h"

namespace {

constexpr float kStateRadiansToDegrees = 180.0f / 3.141592f;
// SetState stamps m_motionStartTime on entry, and Slide moves the actor for this long after it.
// The hit motion may last longer; the actor then waits where the slide left it until ProcessState
// puts it on the hit point.
constexpr uint32_t kSlideMs = 200;
constexpr uint32_t kEndlessMs = 99999999;
constexpr uint32_t kLongPoseMs = 9999999;
// Messages the actor sends: a dying rider's mount and cart go, the attacker
// hears of the hit, the cast gauge goes.
constexpr int64_t kMsgDropMount = 59;
constexpr int64_t kMsgDropCart = 62;
constexpr int64_t kMsgHitLanded = 87;
constexpr int64_t kMsgCastGaugeEnd = 83;
// The one job whose attack launches its projectile as the attack begins.
constexpr int32_t kArcherStatueJob = 1285;
constexpr float kArcherStatueShotSpeed = 28.0f;

CGameMode* StateGameMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetGameMode() : nullptr;
}

// Callers pass the actor's current height as the fallback, which leaves m_pos.y unchanged when no
// world or ground attributes are there to ask.
float GroundHeight(float x, float z, float fallback) {
    CWorld* world = CurrentWorld();
    const C3dAttr* attr = world ? world->m_attr : nullptr;
    return attr ? attr->GetHeight(x, z) : fallback;
}

bool IsOdd(int value) { return (value & 1) != 0; }

// The casting pose of player jobs whose weapon has a second attack motion.
bool StateSecondAttackMotion(CGameActor& actor) {
    CClientData* data = InstanceCClientData();
    return data && data->UsesSecondAttackMotion(actor.GetDisplayJob(), actor.GetSex(), actor.GetWeapon());
}

// The player's own pet now and then says something while it stands: a
// chance of one in four once its talk time is more than three seconds old;
// the talk time is spent either way.
constexpr uint32_t kStatePetTalkWaitMs = 3000;
constexpr int kStatePetTalkChance = 25;
constexpr int32_t kStatePetIdleSituation = 4;
constexpr int32_t kStatePetTalkMsg = 148;

// ProcessState calls this from state 0. A talk time of zero means nothing is armed. While the
// three seconds are still running the function returns without touching the time, so later frames
// try again.
void TryPetTalk(CGameActor& actor, uint32_t now) {
    if (actor.m_objectType != CGameActor::OBJECT_KIND_PET || actor.m_petTalkTime == 0) return;
    CClientData* data = InstanceCClientData();
    if (!data || data->m_petActorId != actor.GetAID() || now - actor.m_petTalkTime <= kStatePetTalkWaitMs) return;
    if (ClientRand() % 100 < kStatePetTalkChance) {
        const int32_t fullness = CClientData::GetPetFullnessGrade(data->m_petFullness);
        const int32_t intimacy = CClientData::GetPetIntimacyGrade(data->m_petIntimacy);
        if (CGameMode* mode = StateGameMode()) {
            mode->SendMsg(kStatePetTalkMsg, data->MakePetTalkCode(data->m_petJob, kStatePetIdleSituation, fullness));
            mode->SendMsg(kStatePetTalkMsg, data->GetPetEmotion(fullness, intimacy, kStatePetIdleSituation));
        }
    }
    // Zero disarms the talk: the first test above returns early until the time is set again.
    actor.m_petTalkTime = 0;
}

}  // namespace

uint32_t ServerNow() {
    const CClientData* data = InstanceCClientData();
    if (!data) return platform::timeGetTime();
    return data->GetServerTime();
}

// The results are multiples of 8. SetState hands the result to EnterState as u, which passes it on
// as the action of the new motion; a few states, such as 31, use numbers of their own instead.
int32_t CGameActor::GetStateAction(int32_t kind) {
    switch (kind) {
    case 0: case 6: case 7: case 8: case 10: case 14: case 15: case 29: case 31: case 46:
        return 0;
    case 1:
        return 8;
    case 2: case 43: case 44:
        return 80;
    case 3:
        return 64;
    case 4:
        return 48;
    case 5: case 20: case 25:
        return 24;
    case 9: case 18: case 32: case 49:
        return 88;
    case 11:
        return 32;
    case 12: case 19: case 28: case 40: case 42: case 50: case 51:
        return 40;
    case 13:
        return StateSecondAttackMotion(*this) ? 88 : 80;
    case 16: case 17: case 21: case 22: case 23: case 24: case 27: case 30: case 33: case 34: case 35:
    case 36: case 37: case 38: case 39: case 41: case 45: case 47: case 48:
        return 96;
    case 26: {
        const int32_t job = GetDisplayJob();
        return job == 4049 || job == 4227 || job == 4240 || job == 4242 ? 88 : 40;
    }
    default:
        return 0;
    }
}

// SetState uses this instead of GetStateAction while a transform is on. State 3 gives 32 here and
// 64 there, and states above 4 share 16.
int32_t CGameActor::GetTransformStateAction(int32_t kind) {
    switch (kind) {
    case 0: return 0;
    case 1: return 8;
    case 2: return 16;
    case 3: return 32;
    case 4: return 24;
    default: return 16;
    }
}

void CGameActor::AddToPositionMap() {
    CGameMode* mode = StateGameMode();
    if (!mode) return;
    int32_t cx = 0, cy = 0;
    mode->WorldToCell(m_pos.x, m_pos.z, cx, cy);
    mode->SendMsg(CGameMode::MSG_PLACE_ACTOR, m_serverId, cx, cy);
}

void CGameActor::RemoveFromPositionMap() {
    if (CGameMode* mode = StateGameMode()) mode->SendMsg(CGameMode::MSG_REMOVE_ACTOR, m_serverId);
}

CGameActor* CGameActor::FindActorById(int32_t id) {
    CWorld* world = CurrentWorld();
    if (!world) return nullptr;
    return world->GetGameActorByAID(static_cast<uint32_t>(id));
}

// The player is compared first, through the world's own pointer, because the actor list doesn't
// hold the player's character. A player who targets itself keeps its direction, since its own
// position gives none.
void CGameActor::FaceAttackTarget() {
    CWorld* world = CurrentWorld();
    if (!world) return;
    CGameActor* player = reinterpret_cast<CGameActor*>(world->m_player);
    if (player && m_attackTargetId == player->m_serverId) {
        if (player != this) TurnTo(player->m_pos.x, player->m_pos.z);
        return;
    }
    if (CGameActor* target = FindActorById(m_attackTargetId)) TurnTo(target->m_pos.x, target->m_pos.z);
}

void CGameActor::RemoveEveryCopy(int32_t effectId) {
    while (HasEffect(effectId)) SendMsg(nullptr, EFFECT_MSG_REMOVE, effectId);
}

// SetState calls this with u, the action for state k, while m_state still holds the old state. A
// false result refuses the change, and SetState then leaves the state and its start time as they
// were. States without a case, such as 6 or 8, need no setup and are accepted.
bool CGameActor::EnterState(int32_t k, uint8_t u) {
    const auto override = [this](int32_t frames, int32_t a, int32_t s, int32_t l, int32_t fa, int32_t fm,
                                  uint32_t d, int32_t loop) {
        SetFramesPerStep(frames);
        SetActionOverride(a, s, l, fa, fm, 1, d, loop);
    };
    // The ten numbers are five pairs, an action, often u, followed by a small motion number.
    const auto sequence = [this](int32_t frames, const int32_t (&steps)[10], uint32_t d) {
        SetFramesPerStep(frames);
        SetActionSequence(steps[0], steps[1], steps[2], steps[3], steps[4], steps[5], steps[6], steps[7], steps[8],
                          steps[9], 1, d, 0);
    };
    switch (k) {
    case 0:
        UpdateMotionSpeed(u, 0, 0);
        if (!IsSpecialAid(m_serverId)) m_motionFinished = 1;
        AddToPositionMap();
        break;
    case 1:
        if (m_dashFlag == 0) UpdateMotionSpeed(u, 0, 0);
        // A walking actor leaves the position map; entering state 0 at the end of the path files
        // it again under its new cell.
        RemoveFromPositionMap();
        break;
    case 7:
        if (m_state == 6) return false;
        [[fallthrough]];
    case 2:
    case 9:
        UpdateMotionSpeed(u, 0, 1);
        FaceAttackTarget();
        if (GetDisplayJob() == kArcherStatueJob) LaunchRangedAttack(m_attackTargetId, kArcherStatueShotSpeed);
        m_attackFrame = static_cast<float>(FindAttackFrame());
        AddToPositionMap();
        break;
    case 3:
        ReleaseMotionHolds();
        // The test is on body state 2, the one EnterBodyState shows by freezing the motion and
        // tinting the actor blue, so messages 59 and 62 go to an actor that dies in that state.
        // Riding is tracked by option bits in SetStatusWords instead.
        if (m_bodyState == 2) {
            SendMsg(this, kMsgDropMount);
            SendMsg(this, kMsgDropCart);
        }
        m_isLying = 1;
        // ProcessState makes the corpse once m_motionFinished is set, so a flag left over from the
        // motion before has to go first.
        m_motionFinished = 0;
        UpdateMotionSpeed(u, 0, 1);
        break;
    case 4: {
        // A hit doesn't break an active override. The refusal comes before the attacker is looked
        // up, so kMsgHitLanded isn't sent either.
        if (m_override.Active()) return false;
        CWorld* world = CurrentWorld();
        CGameActor* player = world ? reinterpret_cast<CGameActor*>(world->m_player) : nullptr;
        CGameActor* attacker = player && player->m_serverId == m_attackTargetId ? player : FindActorById(m_attackTargetId);
        if (attacker) attacker->SendMsg(this, kMsgHitLanded);
        UpdateMotionSpeed(u, 0, 1);
        const int32_t job = GetDisplayJob();
        if (job != 230 && job != 141) AddToPositionMap();
        break;
    }
    case 5:
        m_subStateStarted = 0;
        m_motionFrozen = 0;
        UpdateMotionSpeed(u, 0, 1);
        break;
    case 11:
    case 45:
        UpdateMotionSpeed(u, 0, 1);
        break;
    case 12:
        UpdateMotionSpeed(u, 0, 1);
        AddToPositionMap();
        break;
    case 13:
        UpdateMotionSpeed(CClientData::IsPlayerJob(GetDisplayJob()) ? u : 16, 0, 1);
        m_motionFrozen = 1;
        break;
    case 16: override(10, u, 1, 3, 0, 0, kEndlessMs, 1); break;
    case 17: override(10, u, 1, 3, u, 1, kEndlessMs, 1); break;
    case 18: override(10, u, 0, 0, u, 0, 3000, 0); break;
    case 19:
        sequence(10, {u, 0, u, 0, u, 0, u, 1, u, 1}, 3000);
        if (!CClientData::IsDoramJob(GetDisplayJob())) {
            // Copies from an earlier entry are taken off first, so entering state 19 again doesn't
            // stack effect 445.
            RemoveEveryCopy(446);
            RemoveEveryCopy(445);
            LaunchEffect(445, C3dVector{}, 0.0f);
            LaunchEffect(411, C3dVector{}, 0.0f);
        }
        break;
    case 20: sequence(10, {u, 1, u, 1, u, 1, u, 1, 8, 5}, 3000); break;
    case 21: case 22: case 23: case 24: case 25: {
        // Indexed by k - 21: state 22 gives motion 2 and state 25 gives motion 1.
        static constexpr int32_t kMotions[] = {0, 2, 3, 4, 1};
        const int32_t m = kMotions[k - 21];
        override(10, u, m, m, u, m, 2000, 0);
        LaunchEffect(449, C3dVector{}, 0.0f);
        break;
    }
    case 26: {
        // GetStateAction gives the same four jobs action 88 for this state and the others 40, so
        // both lists must change together.
        const int32_t job = GetDisplayJob();
        if (job == 4049 || job == 4227 || job == 4240 || job == 4242)
            sequence(4, {u, 4, u, 5, u, 6, u, 7, u, 2}, 500);
        else
            sequence(4, {u, 2, u, 3, u, 4, u, 4, u, 4}, 500);
        break;
    }
    case 27: override(10, u, 5, 5, u, 5, 3000, 0); break;
    case 28: sequence(10, {u, 0, u, 1, u, 2, u, 3, u, 4}, 1000); break;
    case 30: override(10, u, 1, 1, u, 1, 2000, 0); break;
    // GetStateAction returns 0 for state 31, so the steps name action 80 themselves.
    case 31: sequence(5, {80, 3, 80, 5, 80, 7, 80, 8, 80, 2}, 500); break;
    case 32: sequence(5, {u, 4, u, 5, u, 6, u, 7, u, 2}, 500); break;
    case 33: override(10, u, 2, 2, u, 2, 1000, 0); break;
    case 34: override(10, u, 3, 3, u, 3, 1000, 0); break;
    case 35: override(6, u, 0, 1, u, 1, 500, 0); break;
    case 36: override(6, u, 2, 5, u, 5, 1000, 0); break;
    case 37: {
        const int32_t m = IsOdd(ClientRand()) ? 3 : 2;
        override(10, u, m, m, u, m, 500, 0);
        break;
    }
    case 38:
        if (IsOdd(ClientRand()))
            sequence(6, {u, 3, u, 2, u, 1, u, 0, u, 0}, 1000);
        else
            override(6, u, 0, 3, u, 3, 1000, 0);
        break;
    case 39: case 48: override(6, u, 4, 5, u, 5, 500, 0); break;
    case 40: override(6, u, 0, 2, u, 2, 500, 0); break;
    case 41: {
        const int32_t m = IsOdd(ClientRand()) ? 2 : 1;
        override(10, u, m, m, u, m, 500, 0);
        break;
    }
    case 42: override(10, u, 0, 0, u, 0, 500, 0); break;
    case 43: override(10, u, 5, 5, u, 5, 500, 0); break;
    case 44: override(10, u, 4, 4, u, 4, 500, 0); break;
    case 46:
        sequence(20, {u, 0, u, 0, u, 0, u, 1, u, 1}, 3000);
        RemoveEveryCopy(446);
        RemoveEveryCopy(1072);
        LaunchEffect(1072, C3dVector{}, 0.0f);
        LaunchEffect(411, C3dVector{}, 0.0f);
        break;
    case 47: override(6, u, 0, 3, u, 3, kLongPoseMs, 1); break;
    case 49:
        override(6, u, 0, 7, u, 7, 1000, 0);
        // SetState stores 49 as state 7, and ProcessState ends state 7 as soon as m_motionFinished
        // is set; clearing it gives the pose time to play.
        m_motionFinished = 0;
        break;
    case 50: override(10, u, 0, 0, u, 0, kLongPoseMs, 0); break;
    case 51:
        sequence(4, {u, 2, u, 3, u, 4, u, 4, u, 4}, 500);
        m_motionFinished = 0;
        break;
    default:
        break;
    }
    return true;
}

void CGameActor::SetState(int32_t k, int32_t flag) {
    // Whatever a companion was about to do is dropped with any state change.
    CMercenaryAI::s_shared.pendingHomunAction = 0;
    CMercenaryAI::s_shared.pendingMercAction = 0;
    // State 3 can't be left through here, and neither can a state held by m_stateLock. Code that
    // raises an actor, such as status 29 in OnStatusEffect, clears these fields itself before it
    // calls SetState.
    if (m_state == 3 || m_stateLock != 0 || k == -1) return;
    // An unfinished knock-back is completed at once, so the next state starts from the hit point
    // and not from somewhere along the slide.
    if (m_state == 4 && (flag & 0xFF) == 1) {
        m_pos.x = m_hitPointX;
        m_pos.z = m_hitPointZ;
        m_pos.y = GroundHeight(m_pos.x, m_pos.z, m_pos.y);
    }
    const int32_t u = GetTransformId() >= 1 ? GetTransformStateAction(k) : GetStateAction(k);
    if (!EnterState(k, static_cast<uint8_t>(u))) return;
    m_curAction = GetDirection(m_dirAngle) + m_baseAction;
    // Remembers which of states 0 and 6 was left last; leaving another state keeps the older
    // value.
    if (m_state == 0 || m_state == 6) m_prevRestState = m_state;
    m_state = k == 49 ? 7 : k;
    m_motionStartTime = platform::timeGetTime();
}

bool CGameActor::UpdateFadeOut() {
    if (m_fadeOutEndTime == 0) return true;
    const uint32_t now = platform::timeGetTime();
    if (now > m_fadeOutEndTime) return false;
    // Half the milliseconds left become the alpha, capped at 255: 600 ms left gives 255, 300 ms
    // gives 150. The fade therefore shows during the last 510 ms.
    SetArgb(std::min<int32_t>(255, static_cast<int32_t>((m_fadeOutEndTime - now) / 2)), -1, -1, -1);
    return true;
}

// Returns false when the actor is finished, either by a completed fade-out or by a corpse made in
// state 3. The local time now drives the slide, the cast and the timers; the server time s drives
// the walk.
bool CGameActor::ProcessState() {
    const uint32_t now = platform::timeGetTime();
    if (m_freezeEndTime != 0 && now > m_freezeEndTime) {
        m_motionFrozen = 0;
        m_freezeEndTime = 0;
    }
    if (!UpdateFadeOut()) return false;
    const uint32_t s = ServerNow();
    bool moved = false;
    switch (m_state) {
    case 0:
        if (m_playMode == 1 && m_motionFinished) {
            SetState(0, 1);
            break;
        }
        TryPetTalk(*this, now);
        ProcessMotion();
        break;
    case 1:
        moved = FollowPath(s);
        break;
    case 5: case 7: case 45:
        m_subStateStarted = 0;
        [[fallthrough]];
    case 2: case 9: case 12:
        ProcessMotion();
        if (m_motionFinished) SetState(0, 1);
        break;
    case 3:
        ReleaseMotionHolds();
        m_subStateStarted = 0;
        ProcessMotion();
        // Hits still waiting in m_hitList hold the corpse back. Actors that fail the job and type
        // tests below stay lying in state 3.
        if (m_motionFinished && m_hitList.Empty()) {
            if (CGameMode* mode = StateGameMode()) mode->SendMsg(CGameMode::MSG_REMOVE_ACTOR, m_serverId);
            const int32_t job = GetDisplayJob();
            if ((job >= 32 && job <= 999) || IsMonsterJob(job) || m_objectType == 9 ||
                CClientData::IsCompanionJob(job)) {
                MakeCorpse();
                return false;
            }
        }
        break;
    case 4:
        m_subStateStarted = 0;
        ProcessMotion();
        moved = Slide(now);
        if (m_motionFinished) {
            m_pos.x = m_hitPointX;
            m_pos.z = m_hitPointZ;
            SetState(0, 1);
            moved = true;
        }
        break;
    case 8:
        m_subStateStarted = 0;
        ProcessMotion();
        // Time since entry is counted in units of 24 ms, and the test holds for one unit in 34.
        // The actor turns to its target during the first 24 ms and again from 816 ms, 1632 ms and
        // so on.
        if (m_attackTargetId != 0 && ((now - m_motionStartTime) / 24) % 34 == 0) {
            if (CGameActor* target = FindActorById(m_attackTargetId)) TurnTo(target->m_pos.x, target->m_pos.z);
        }
        break;
    case 13:
        // The first frame of the cast sets the casting pose again and holds it still;
        // m_subStateStarted keeps later frames from restarting it, and the end of the cast clears
        // it for the next one.
        if (m_subStateStarted == 0) {
            m_subStateStarted = 1;
            if (CClientData::IsPlayerJob(GetDisplayJob()))
                UpdateMotionSpeed(StateSecondAttackMotion(*this) ? 88 : 80, 0, 1);
            else
                UpdateMotionSpeed(16, 0, 1);
            m_motionFrozen = 1;
        }
        if (now >= m_castEndTime) {
            m_subStateStarted = 0;
            m_motionFrozen = 0;
            SetState(0, 1);
            SendMsg(this, kMsgCastGaugeEnd);
        }
        ProcessMotion();
        break;
    case 6: case 11: case 14: case 15: case 29: case 46:
        break;
    default:
        if (m_state > 51 || m_state < 0) break;
        m_subStateStarted = 0;
        ProcessMotion();
        break;
    }
    // FollowPath and Slide measure the time passed from these two stamps, so they must be written
    // after the switch has used the old values.
    m_lastUpdateTime = now;
    m_lastUpdateServerTime = s;
    if (moved) m_pos.y = GroundHeight(m_pos.x, m_pos.z, m_pos.y);
    return true;
}

bool CGameActor::FollowPath(uint32_t s) {
    if (m_path.IsEmpty()) return false;
    const float oldX = m_pos.x;
    const float oldZ = m_pos.z;
    uint32_t arrival = 0;
    float cellX = 0.0f, cellY = 0.0f;
    const int i = m_path.GetStepAt(s, arrival, cellX, cellY);
    m_pathStep = i;
    float tx = 0.0f, tz = 0.0f;
    if (CGameMode* mode = StateGameMode())
        mode->CellToWorld(static_cast<int32_t>(cellX), static_cast<int32_t>(cellY), tx, tz);
    bool moved = false;
    const int64_t remaining = static_cast<int64_t>(arrival) - static_cast<int64_t>(m_lastUpdateServerTime);
    const int64_t passed = static_cast<int64_t>(s) - static_cast<int64_t>(m_lastUpdateServerTime);
    if (remaining >= 1 && passed >= 1) {
        // This is the share of the way left to the next cell. With the last update at 1000, now at
        // 1050 and arrival at 1200 it is 50 / 200, a quarter. The next frame, at 1100, covers 50 /
        // 150 of the rest, another quarter of the whole, so the pace stays even.
        const float share = static_cast<float>(passed) / static_cast<float>(remaining);
        m_pos.x = oldX + (tx - oldX) * share;
        m_pos.z = oldZ + (tz - oldZ) * share;
        moved = true;
    }
    if (m_slideFlag == 0 && (m_pos.x != oldX || m_pos.z != oldZ)) {
        // Zero degrees points to negative z: a move along positive x gives 90, along positive z
        // 180, and along negative x -90, which becomes 270.
        float angle = std::atan2(m_pos.x - oldX, -(m_pos.z - oldZ)) * kStateRadiansToDegrees;
        if (angle < 0.0f) angle += 360.0f;
        // A tiny negative angle can round to exactly 360 when 360 is added; this brings it back to
        // 0.
        if (angle >= 360.0f) angle -= 360.0f;
        m_dirAngle = angle;
        m_curAction = GetDirection(m_dirAngle) + m_baseAction;
    }
    const float dx = m_pos.x - oldX;
    const float dz = m_pos.z - oldZ;
    m_distanceWalked += std::sqrt(dx * dx + dz * dz);
    if (m_slideFlag == 0) UpdateWalkFrame();
    if (i == -1 && s >= arrival) {
        m_pos.x = tx;
        m_pos.z = tz;
        SetState(0, 1);
        m_slideFlag = 0;
        m_motionFrozen = 0;
        // The closing pose of a dash comes after SetState, because entering state 0 sets a motion
        // of its own.
        if (m_dashFlag != 0) {
            m_dashFlag = 0;
            SetActionOverride(96, 2, 2, 96, 2, 1, 3000, 0);
        }
        if (CGameMode* mode = StateGameMode()) mode->SetTraceTimes(0, 0);
        moved = true;
    }
    return moved;
}

bool CGameActor::Slide(uint32_t now) {
    const uint32_t end = m_motionStartTime + kSlideMs;
    // The signed difference keeps the comparison right when the millisecond clock wraps round.
    if (static_cast<int32_t>(now - end) >= 0) return false;
    const float r = static_cast<float>(end - now);
    const int32_t elapsed = static_cast<int32_t>(now - m_lastUpdateTime);
    const float e = static_cast<float>(std::max(0, elapsed));
    // Closes the share e / r of the distance left: 20 ms since the last update with 100 ms to go
    // moves a fifth of it.
    m_pos.x += (m_hitPointX - m_pos.x) * e / r;
    m_pos.z += (m_hitPointZ - m_pos.z) * e / r;
    return true;
}

bool CGameActor::FindPath(int32_t sx, int32_t sy, int32_t subX, int32_t subY, int32_t dx, int32_t dy,
                          int32_t speed) {
    const CReplayMgr* replay = InstanceCReplayMgr();
    // A replay played at another time scale changes the speed value by the same factor before the
    // path is timed.
    if (replay && replay->GetPlayState() == CReplayMgr::STATE_PLAYING)
        speed = static_cast<int32_t>(static_cast<float>(speed) * replay->GetTimeScale());
    CWorld* world = CurrentWorld();
    CPathFinder* finder = world ? world->GetPathFinder() : nullptr;
    if (!finder) return false;
    if (!finder->FindPath(m_pathStartTime, sx, sy, subX, subY, dx, dy, speed, m_path, m_objectType)) return false;
    uint32_t last = 0;
    m_path.GetEndTime(last);
    const uint32_t now = ServerNow();
    // A path whose end has already passed on the server clock would be over on its first frame. It
    // is found again, starting now and with ten thirteenths of the speed value: 150 becomes 1500 /
    // 13, which is 115.
    if (static_cast<int32_t>(last - now) > 0) return true;
    m_pathStartTime = now;
    return finder->FindPath(m_pathStartTime, sx, sy, subX, subY, dx, dy, speed * 5 * 2 / 13, m_path, m_objectType);
}
