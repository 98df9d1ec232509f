// A player character's states: the actions its own poses start from, the
// state change with the attack's kind, timing and projectile, and the
// per-frame rules of the states it plays its own way.
#include <algorithm>
#include <initializer_list>

#include "3dlib/view.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/modemgr.h"
#include "base/random.h"
#include "clientdata/clientdata.h"
#include "clientdata/datascript.h"
#include "gamemode/gamemode.h"
#include "platform/clock.h"
#include "resource/attr.h"

namespace {

// True when job is in the list; the calls below spell out short job lists in place.
bool PcStateJobIn(int32_t job, std::initializer_list<int32_t> jobs) {
    return std::find(jobs.begin(), jobs.end(), job) != jobs.end();
}

// Null when there is no mode manager or no mode, so each caller tests the result before using it.
CGameMode* PcStateGameMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetGameMode() : nullptr;
}

// The mounted jobs whose attacks pick their second motion by chance.
bool PcPicksSecondAttackByChance(int32_t displayJob) {
    return PcStateJobIn(displayJob, {4046, 4047, 4048, 4225, 4226, 4238, 4239, 4243, 4241, 4244});
}

// Jobs whose local player pulls the camera in to 400 when standing.
bool PcPullsCameraIn(int32_t displayJob) { return PcStateJobIn(displayJob, {4047, 4226, 4239, 4241}); }

constexpr float kPcNearCameraDistance = 400.0f;
// The attack delay of the special pose 7.
constexpr float kPcPoseAttackDelay = 6.0f;
// The attack delay grows by this many frames (at speed 1) per projectile.
constexpr float kPcProjectileDelay = 8.0f;

// Without a world or its height data the fallback comes back; SetState passes the present height,
// so the character then stays at the height it had.
float PcGroundHeight(float x, float z, float fallback) {
    CWorld* world = CurrentWorld();
    const C3dAttr* attr = world ? world->m_attr : nullptr;
    return attr ? attr->GetHeight(x, z) : fallback;
}

// An arrow (or a Doram's second projectile) toward the character's target.
void PcLaunchAttackProjectile(const CGameActor& pc, float delay, int32_t sourceJob) {
    // Without a game mode nothing is launched, but the caller still lengthens its attack delay.
    if (CGameMode* mode = PcStateGameMode()) mode->LaunchArrow(pc.m_pos, pc.m_attackTargetId, delay, sourceJob);
}

}  // namespace

// Gives the first action of a pose. The numbers returned are multiples of 8, and SetState adds the
// facing from GetDirection to the base action at its end. Kinds without a case, 2 and 9 among
// them, give 0; for those SetState leaves the motion to CGameActor::SetState and does not use this
// number.
int32_t CPc::GetStateAction(int32_t kind) {
    const int32_t job = GetDisplayJob();
    switch (kind) {
    case 0:
        return 32;
    case 6:
        return 16;
    case 7:
        if (PcStateJobIn(job, {19, 20, 14, 4042, 4043, 4037, 4046, 4047, 4048, 24, 4225, 4226, 4238, 4228, 4239,
                               4243, 4241, 4244}))
            return 32;
        if (job >= 4218 && job <= 4221) return 80;
        return 96;
    case 8:
        // Jobs 4219 and 4221 share action 80 with 4218 and 4220 in state 7, but here they take 96
        // like the other jobs.
        return job == 4218 || job == 4220 ? 40 : 96;
    default:
        return 0;
    }
}

// A false result comes from the fade-out or from CGameActor::ProcessState. The states with a case
// here return true after stamping both update clocks.
bool CPc::ProcessState() {
    const uint32_t now = platform::timeGetTime();
    // An end time of 0 means that no timed freeze is running, so it is cleared together with the
    // frozen flag.
    if (m_freezeEndTime != 0 && now > m_freezeEndTime) {
        m_motionFrozen = 0;
        m_freezeEndTime = 0;
    }
    if (!UpdateFadeOut()) return false;
    switch (m_state) {
    case 2:
    case 7:
    case 45:
        ProcessMotion();
        if (m_motionFinished) SetState(0, 1);
        break;
    case 3:
        // There is no way out of state 3 here or through SetState, which returns at once while
        // m_state is 3.
        ReleaseMotionHolds();
        ProcessMotion();
        break;
    case 6:
        // SetState enters state 6 with m_motionFinished already 1, so this case must not use that
        // flag to go back to standing as the case above does.
        ProcessMotion();
        break;
    case 8:
        ProcessMotion();
        // Time since the state began is counted in steps of 24 ms, and the facing is refreshed in
        // one step out of 34, about every 816 ms. At 820 ms the step is 34 and the character
        // turns; at 840 ms it is 35 and it does not. A frame gap longer than 24 ms can jump over
        // the step.
        if (m_attackTargetId != 0 && ((now - m_motionStartTime) / 24) % 34 == 0) {
            CWorld* world = CurrentWorld();
            // A target that is gone is not faced.
            if (CGameActor* target = world ? world->GetGameActorByAID(static_cast<uint32_t>(m_attackTargetId))
                                           : nullptr)
                TurnTo(target->m_pos.x, target->m_pos.z);
        }
        break;
    case 51:
        ProcessMotion();
        // Writes the state directly instead of calling SetState, so no new attack motion,
        // projectile or start time comes with it. From the next frame the first case above takes
        // over.
        if (m_motionFinished) m_state = 2;
        break;
    default:
        return CGameActor::ProcessState();
    }
    // The walk that follows interpolates from this frame.
    m_lastUpdateTime = now;
    m_lastUpdateServerTime = ServerNow();
    return true;
}

// Changes state unless the character is in state 3, is locked, or kind is -1. Kinds 0, 1, 2 and 9
// go through CGameActor::SetState and then share the closing lines with 6, 7 and 8; other kinds
// are left wholly to CGameActor.
void CPc::SetState(int32_t kind, int32_t flag) {
    if (m_state == 3 || m_stateLock != 0 || kind == -1) return;
    const int32_t previous = m_state;
    // Leaving state 4 with a low flag byte of 1 puts the character on its hit point. x and z come
    // first because the ground height is looked up at the new place.
    if (previous == 4 && (flag & 0xFF) == 1) {
        m_pos.x = m_hitPointX;
        m_pos.z = m_hitPointZ;
        m_pos.y = PcGroundHeight(m_pos.x, m_pos.z, m_pos.y);
    }
    const int32_t actionBase = GetTransformId() >= 1 ? GetTransformStateAction(kind) : GetStateAction(kind);
    const int32_t displayJob = GetDisplayJob();
    switch (kind) {
    case 0: {
        CGameActor::SetState(0, flag);
        // The camera is only pulled in, not pushed out: a distance of 500 becomes 400, while 300
        // stays.
        if (PcPullsCameraIn(displayJob) && IsWorldPlayer()) {
            CGameMode* mode = PcStateGameMode();
            if (mode && mode->m_view && mode->m_view->m_distance > kPcNearCameraDistance)
                mode->m_view->m_distance = kPcNearCameraDistance;
        }
        m_curMotion = m_headDirection;
        // Back from a blow, an attack or a pose: the battle stance.
        if (previous == 4 || previous == 2 || previous == 8 || m_pickGroup != 0)
            UpdateMotionSpeed(actionBase, 4, 0);
        break;
    }
    case 1:
        // Body states 1 and 2 keep the motion frozen even when a walk starts; other body states
        // let it run again. The attack case below follows the same rule.
        if (m_bodyState != 1 && m_bodyState != 2) m_motionFrozen = 0;
        m_headDirection = 0;
        CGameActor::SetState(1, flag);
        break;
    case 2:
    case 9: {
        if (m_bodyState != 1 && m_bodyState != 2) m_motionFrozen = 0;
        CClientData* data = InstanceCClientData();
        bool second = data && data->UsesSecondAttackMotion(displayJob, m_sex, GetWeapon());
        // For these jobs the draw replaces the client data's choice: remainders 0 to 6 take the
        // second motion, 7 to 9 the first. Kind 9 keeps the client data's choice.
        if (kind == 2 && PcPicksSecondAttackByChance(displayJob)) second = ClientRand() % 10 < 7;
        // The 9 or 2 passed here picks the motion. The closing lines then store the requested kind
        // in m_state, so a kind 2 attack with the second motion still ends in state 2.
        CGameActor::SetState(second ? 9 : 2, flag);
        // A character's blow falls at its job's attack frame for the chosen
        // motion, whatever frame the action file marks.
        const int64_t weaponValue = GetWeapon();
        const int32_t weaponType =
            data ? data->GetAttackWeaponType(displayJob, weaponValue) : static_cast<int32_t>(weaponValue);
        m_attackFrame = CClientData::GetMotionFactor(displayJob, m_sex, weaponType, second ? 1 : 0);
        // A factor of 0 or less counts as 1, which keeps the divisions below from dividing by
        // zero.
        const float factor = m_attackSpeedFactor > 0.0f ? m_attackSpeedFactor : 1.0f;
        if (kind == 2) {
            // Numbers up to 105 serve as view ids as they are; larger ones are item ids that must
            // be translated first.
            const int32_t view = m_weapon <= 105 ? m_weapon : CClientData::GetItemViewId(m_weapon);
            bool arrow = false;
            if (data && CallDataScript(*data, "IsItemUsingArrow", "d>b", view, &arrow) && arrow) {
                // A skip flag of 1 is used up by one attack: the arrow is not launched, yet the
                // blow is still delayed as if it were.
                if (m_skipArrow == 1)
                    m_skipArrow = 0;
                else
                    PcLaunchAttackProjectile(*this, factor * m_attackFrame, 0);
                // Launch delays are frames times factor, so the added frames are divided by it.
                // With frame 6 and factor 2 the arrow gets delay 12; the frame becomes 6 + 4 = 10,
                // and 10 * 2 = 20 is 8 later.
                m_attackFrame += kPcProjectileDelay / factor;
            }
            // If an arrow was handled above, m_attackFrame has already grown, so this projectile
            // leaves that much later and puts the blow back once more.
            if (CClientData::IsDoramJob(displayJob) && m_secondProjectile == 1) {
                PcLaunchAttackProjectile(*this, factor * m_attackFrame, displayJob);
                m_attackFrame += kPcProjectileDelay / factor;
            }
        } else {
            // Kind 9 decides by weapon value alone: it neither asks the script nor looks at
            // m_skipArrow.
            if (weaponValue == 13 || weaponValue == 14) {
                PcLaunchAttackProjectile(*this, m_attackFrame * factor, 0);
                m_attackFrame += kPcProjectileDelay / factor;
            }
        }
        break;
    }
    case 6:
        AddToPositionMap();
        UpdateMotionSpeed(actionBase, 4, 1);
        m_motionFinished = 1;
        m_curMotion = m_headDirection;
        break;
    case 7:
        // Returns before the closing lines, so a refused pose leaves state, action and start time
        // as they were.
        if (m_motionFrozen == 1 || previous == 6) return;
        UpdateMotionSpeed(actionBase, 6, 1);
        SetFramesPerStep(4);
        if (PcStateJobIn(displayJob, {4020, 4021, 4015, 4066, 4073, 15, 4016, 4038, 4070, 4077, 4106}))
            SetActionOverride(96, 0, 0, 96, 0, 1, 400, 0);
        else if (PcStateJobIn(displayJob, {25, 4222}))
            SetActionOverride(96, 2, 5, 96, 5, 1, 1000, 0);
        else if (PcStateJobIn(displayJob, {24, 4228}))
            SetActionOverride(96, 0, 3, 96, 3, 1, 1000, 0);
        m_attackFrame = kPcPoseAttackDelay;
        break;
    case 8:
        AddToPositionMap();
        UpdateMotionSpeed(actionBase, 6, 1);
        m_motionFinished = 1;
        break;
    default:
        CGameActor::SetState(kind, flag);
        return;
    }
    m_curAction = GetDirection(m_dirAngle) + m_baseAction;
    // Only kinds from 6 up record where they came from, and only when that was 0 or 6. Going 0 to
    // 8 stores 0; going on from 8 to 7 keeps that 0.
    if (kind >= 6 && (previous == 0 || previous == 6)) m_prevRestState = previous;
    m_state = kind;
    m_motionStartTime = platform::timeGetTime();
}
