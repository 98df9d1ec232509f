// Blows: the queueing of hit records, the hit family that shows a due blow
// (flash, sound, effects, numbers, pose), misses, numbers and death.
#include <algorithm>

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/gameactor.h"
#include "actor/msgeffect.h"
#include "app/modemgr.h"
#include "base/random.h"
#include "clientdata/clientdata.h"
#include "effect/effect.h"
#include "effect/effectmgr.h"
#include "effect/teveffect.h"
#include "gamemode/gamemode.h"
#include "platform/clock.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr uint32_t kBlueNumber = 0xFF1E90FF;
constexpr int32_t kScatterEffect = 1567;
constexpr int64_t kEffectMsgPlayOnce = 44;
constexpr int64_t kEffectMsgAimAt = 14;

// Message arguments are 64 bits wide, and this keeps the low 32. A colour sent as 0xFFFF0000
// becomes a negative int with the same bits.
int32_t HitWord(int64_t value) { return static_cast<int32_t>(value); }

// OnHitMessage uses this list to decide which numbers replay a HitRecord through OnHit. A hit
// message left out of it makes OnHitMessage return false, and SendMsg then offers it to the
// attachment handler and the effect carrier instead.
bool IsHitFamily(int64_t message) {
    switch (message) {
    case ACTOR_MSG_HIT:
    case ACTOR_MSG_HIT_39:
    case ACTOR_MSG_HIT_93:
    case ACTOR_MSG_HIT_94:
    case ACTOR_MSG_HIT_96:
    case ACTOR_MSG_HIT_97:
    case ACTOR_MSG_HIT_111:
    case ACTOR_MSG_HIT_129:
    case ACTOR_MSG_HIT_132:
    case ACTOR_MSG_HIT_148:
        return true;
    default:
        return false;
    }
}

// Widens IsMonsterJob, which starts at 1001, by the range 45 to 999. Job 1000 lies in neither
// range and counts as not monster-like.
bool IsMonsterLike(int32_t job) { return (job >= 45 && job <= 999) || CGameActor::IsMonsterJob(job); }

CClientData* HitClientData() { return InstanceCClientData(); }

// The "/miss" switch: miss markers over attackers.
bool MissMarkersOn() {
    const CClientData* data = HitClientData();
    return data && data->m_bMakeMissEffect != 0;
}

int32_t PlayerAccountId() {
    const CClientData* data = HitClientData();
    return data ? static_cast<int32_t>(data->m_accountId) : 0;
}

}  // namespace

// Tries the effect manager first and falls back to LaunchEffect when the manager is absent or
// returns null. The scatter effect takes its own path and never reaches the fallback.
void CGameActor::ShowHitEffect(int32_t effectId, CGameActor* attacker, bool second) {
    // Id 0 is the plain hit flash of ordinary blows; negative ids name no
    // effect and are refused by both makers below.
    if (effectId == kScatterEffect) {
        // a and b give the distance on each axis, at most 9 units, and q picks the quadrant. With
        // a = 3, b = 7 and q = 1 the offset is (3, -7); q = 2 would give (-3, 7). The scattered
        // effect is created under id 0, while the ordinary path passes m_serverId.
        const int32_t a = ClientRand() % 10;
        const int32_t b = ClientRand() % 10;
        const int32_t q = ClientRand() % 4;
        const float dx = static_cast<float>(q < 2 ? a : -a);
        const float dy = static_cast<float>(q % 2 == 0 ? b : -b);
        CEffectMgr* manager = InstanceCEffectMgr();
        CEffect* effect = manager ? manager->CreateEffect(0, kScatterEffect, m_pos.x + dx, m_pos.y + dy, m_pos.z) : nullptr;
        if (effect) effect->SetRotation(static_cast<float>(ClientRand() % 360));
        return;
    }
    CEffectMgr* manager = InstanceCEffectMgr();
    if (manager && manager->CreateEffect(m_serverId, effectId, m_pos.x, m_pos.y, m_pos.z)) return;
    CTevEffect* effect = LaunchEffect(effectId, C3dVector{}, 0.0f);
    if (!effect) return;
    effect->SendMsg(this, kEffectMsgPlayOnce, 1);
    // The aim message carries the address of the attacker's own m_pos, not a copy of the
    // coordinates, so the pointer is good only as long as the attacker exists.
    if (second && attacker && (effectId == 216 || effectId == 217))
        effect->SendMsg(this, kEffectMsgAimAt, reinterpret_cast<intptr_t>(&attacker->m_pos));
}

// Completes a death that OnDieAfterHits put off. Two or more queued records keep the actor
// waiting; one or none sends ACTOR_MSG_DIE. Repeated calls do no harm, since the handler of that
// message ignores an actor already in state 3.
void CGameActor::DieAfterHitsCheck() {
    if (m_dieAfterHits && m_hitList.Count() <= 1) SendMsg(nullptr, ACTOR_MSG_DIE);
}

// Handles a blow whose amount is zero. ACTOR_MSG_HIT_94 marks the struck actor itself and so needs
// no attacker. The other misses are reported through the attacker, so without one nothing is
// shown.
void CGameActor::OnMiss(int32_t message, const HitRecord& record, CGameActor* attacker, int32_t attackerJob) {
    if (message == ACTOR_MSG_HIT_94) {
        SendMsg(nullptr, ACTOR_MSG_SHOW_MARKER_95);
        return;
    }
    if (!attacker) return;
    if (IsMonsterLike(attackerJob)) {
        // Status 19 or 104 on the struck world player replaces the miss marker with an effect on
        // that player. In the remaining cases a monster-like attacker gets a white marker, and
        // other attackers get a red one below.
        const CClientData* data = HitClientData();
        if (IsWorldPlayer() && data && (data->IsPlayerStatusActive(19) || data->IsPlayerStatusActive(104)))
            SendMsg(nullptr, ACTOR_MSG_LAUNCH_EFFECT_336);
        else
            attacker->SendMsg(nullptr, ACTOR_MSG_SHOW_MISS, 0xFFFFFFFFll);
        return;
    }
    attacker->SendMsg(nullptr, ACTOR_MSG_SHOW_MISS, 0xFFFF0000ll);
}

// Settles the amount first, because the sign and the zero case decide everything after it: a miss
// leaves early, and a negative amount gets its own number and no hit pose. The record is changed
// on the way, so the caller passes a copy. The death check stands last, after the number and pose
// of this blow are set.
void CGameActor::OnHit(int32_t message, HitRecord& record) {
    if (message == ACTOR_MSG_HIT_96 || message == ACTOR_MSG_HIT_97)
        m_overrideColor = record.secondEffect == 198 ? 0xFF042BA4u
                          : record.secondEffect == 184 ? 0xFF505050u
                                                       : 0xFFFF0000u;
    // 1. Where it landed.
    if (record.hitCellX != -1 && record.hitCellY != -1) {
        // A coordinate of -1 means that no cell was given, and the actor's own position is used.
        // With a cell but no game mode, the hit point keeps its former value.
        CModeMgr* modes = InstanceCModeMgr();
        if (CGameMode* mode = modes ? modes->GetGameMode() : nullptr)
            mode->CellToWorld(record.hitCellX, record.hitCellY, m_hitPointX, m_hitPointZ);
    } else {
        m_hitPointX = m_pos.x;
        m_hitPointZ = m_pos.z;
    }
    // 2. Who struck.
    const int32_t playerId = PlayerAccountId();
    // The player's own blows carry the account id and resolve to world->m_player; other ids are
    // looked up in the world. The attacker may stay null: its job then reads as 0 and its weapon
    // as -1, and the later steps must cope with that.
    CWorld* world = CurrentWorld();
    CGameActor* attacker = nullptr;
    if (world && record.attackerId == playerId && world->m_player)
        attacker = world->m_player;
    else if (world)
        attacker = world->GetGameActorByAID(static_cast<uint32_t>(record.attackerId));
    const int32_t attackerJob = attacker ? attacker->GetDisplayJob() : 0;
    const int64_t weapon = attacker ? attacker->GetWeapon() : -1;
    // 3, 4. The amount.
    if (message == ACTOR_MSG_HIT_94) record.damage = 0;
    // A damage of -250 becomes 250 with the negative flag set. kNoNumber must not be negated,
    // because OnShowNumberMessage compares against it to suppress the number.
    bool negative = false;
    if (record.damage < 0 && record.damage != HitRecord::kNoNumber) {
        record.damage = -record.damage;
        negative = true;
    }
    // A miss skips flash, effects, numbers and pose, but still needs the death check: if the last
    // queued blow is a miss, this is where the postponed death is released.
    if (record.damage == 0) {
        OnMiss(message, record, attacker, attackerJob);
        DieAfterHitsCheck();
        return;
    }
    // 6.
    if (record.attackerId == playerId)
        m_lastPlayerDamage = record.damage;
    else
        m_missCount = 0;
    m_overrideTime = platform::timeGetTime();
    // 7. Flash and sound.
    const int32_t ownJob = GetDisplayJob();
    // kNoFlash turns off the flash and the hit sound together. The effects, numbers and pose below
    // still run.
    if (record.secondEffect == HitRecord::kNoFlash) {
        m_overrideColorActive = 0;
    } else {
        m_overrideColorActive = 1;
        CClientData* data = HitClientData();
        const char* sound = nullptr;
        if (data) {
            // The first match wins: messages 96 and 97 use the default weapon sound, a struck
            // player job uses its own sound, and otherwise the attacker's weapon decides. Weapon
            // values above 1000 are item ids and are turned into view ids first; a value such as 5
            // is used as it is.
            if (message == ACTOR_MSG_HIT_96 || message == ACTOR_MSG_HIT_97) {
                sound = data->GetWeaponHitSound(-1);
            } else if (CClientData::IsPlayerJob(ownJob)) {
                sound = data->GetJobHitSound(ownJob);
            } else if (attackerJob == 12 || attackerJob == 4013 || attackerJob == 4035 || attackerJob == 4059 ||
                       attackerJob == 4065 || attackerJob == 4101) {
                int32_t view = static_cast<int32_t>(weapon);
                if (view > 1000) view = CClientData::GetItemViewId(view);
                sound = data->GetWeaponHitSound(view);
            } else {
                const int32_t view = weapon > 1000 ? CClientData::GetItemViewId(static_cast<int32_t>(weapon))
                                     : weapon >= 0 ? static_cast<int32_t>(weapon)
                                                   : -1;
                sound = data->GetWeaponHitSound(view);
            }
        }
        if (sound && *sound) PlayActorSound(sound);
    }
    // 8, 9. Effects.
    ShowHitEffect(record.hitEffect, attacker, false);
    // Value 122 turns the actor by a quarter instead of showing an effect. An angle of 300 becomes
    // 390 and wraps to 30, while 270 becomes 360 and stays there, because the test is strictly
    // greater.
    if (record.secondEffect == 122) {
        m_dirAngle += 90.0f;
        if (m_dirAngle > 360.0f) m_dirAngle -= 360.0f;
    } else {
        ShowHitEffect(record.secondEffect, attacker, true);
    }
    // 10. Numbers.
    const int64_t v = record.damage;
    const int64_t total = record.total;
    // blueFlag replaces the normal colour of a number. In the ACTOR_MSG_HIT_148 case only the
    // total goes through this, so the single amount stays yellow.
    const auto last = [&record](uint32_t colour) -> int64_t { return record.blueFlag ? kBlueNumber : colour; };
    const bool monster = IsMonsterLike(ownJob);
    // The order of the branches matters: a negative amount overrides the message, and totals
    // appear only over monster-like actors. With v = 120 and total = 600, ACTOR_MSG_HIT_111 shows
    // 120 and 600 over a monster, but only a red 120 over a player.
    if (negative) {
        SendMsg(nullptr, ACTOR_MSG_SHOW_NUMBER, v, last(0x00000072), 0);
    } else if (message == ACTOR_MSG_HIT_93) {
        SendMsg(nullptr, ACTOR_MSG_SHOW_MARKER_92);
        SendMsg(nullptr, ACTOR_MSG_SHOW_NUMBER, v, last(0xFFFFFF00), 16);
    } else if (monster && message == ACTOR_MSG_HIT_129) {
        SendMsg(nullptr, ACTOR_MSG_SHOW_MARKER_131);
        SendMsg(nullptr, ACTOR_MSG_SHOW_NUMBER, total, last(0xFFFFFFFF), 22);
    } else if (monster && message == ACTOR_MSG_HIT_132) {
        SendMsg(nullptr, ACTOR_MSG_SHOW_NUMBER, total, last(0xFFFFFFFF), 22);
    } else if (monster && message == ACTOR_MSG_HIT_111) {
        SendMsg(nullptr, ACTOR_MSG_SHOW_NUMBER, v, last(0xFFFFFFFF), 21);
        SendMsg(nullptr, ACTOR_MSG_SHOW_NUMBER, total, last(0xFFFFFF00), 22);
    } else if (monster && message == ACTOR_MSG_HIT_148) {
        SendMsg(nullptr, ACTOR_MSG_SHOW_MARKER_92);
        SendMsg(nullptr, ACTOR_MSG_SHOW_NUMBER, v, 0xFFFFFF00ll, 16);
        SendMsg(nullptr, ACTOR_MSG_SHOW_NUMBER, total, last(0xFFFFFF00), 22);
    } else if (monster) {
        SendMsg(nullptr, ACTOR_MSG_SHOW_NUMBER, v, last(0xFFFFFFFF), 14);
    } else {
        SendMsg(nullptr, ACTOR_MSG_SHOW_NUMBER, v, last(0xFFFF0000), 14);
    }
    // 11. The hit pose.
    if (!negative) {
        // State 3 must not be replaced by the hit pose, or a dead actor would leave its death
        // state. A player job in state 2 also keeps its pose, as do messages 39 and 97 for any
        // actor.
        const bool keepsPose = m_state == 3 || message == ACTOR_MSG_HIT_39 || message == ACTOR_MSG_HIT_97 ||
                               (CClientData::IsPlayerJob(ownJob) && m_state == 2);
        if (!keepsPose) {
            // A motionFactor above 1 becomes the repeat limit and leaves the speed alone.
            // Otherwise it sets the speed, scaled by m_frameDelay for player jobs: a delay of 4
            // and a factor of 0.5 give 2, where another actor gets 0.5.
            SetState(4, 1);
            if (record.motionFactor > 1.0f)
                m_repeatLimit = record.motionFactor;
            else if (CClientData::IsPlayerJob(ownJob))
                SetMotionSpeed(m_frameDelay * record.motionFactor);
            else
                SetMotionSpeed(record.motionFactor);
        }
    }
    // 12.
    DieAfterHitsCheck();
}

void CGameActor::OnShowNumberMessage(int64_t value, int64_t colour, int64_t kind) {
    const CClientData* data = HitClientData();
    const CWorld* world = CurrentWorld();
    const bool guildWar = (world && world->m_isGuildWarMap) || (data && data->IsMapKind19());
    // On guild war maps numbers are shown only to accounts with privilege 7. Missing client data
    // counts as not having it.
    if (guildWar && !(data && data->HasAccountPrivilege(7))) return;
    if (value == HitRecord::kNoNumber) return;
    // For the world player under status 34 or 347 the real amount is hidden behind a random one,
    // 10000 plus a remainder below 22001, so at most 32000. Only the display changes;
    // m_lastPlayerDamage keeps the real amount.
    int64_t shown = HitWord(value);
    if (IsWorldPlayer() && data && (data->IsPlayerStatusActive(34) || data->IsPlayerStatusActive(347)))
        shown = ClientRand() % 22001 + 10000;
    ShowNumber(shown, HitWord(colour), HitWord(kind));
}

// Runs on the attacker, because OnMiss sends the message there. m_missCount rises only when a
// marker was really made and attached, so with the switch off it does not move.
void CGameActor::OnShowMiss(int64_t colour) {
    if (!MissMarkersOn()) return;
    CModeMgr* modes = InstanceCModeMgr();
    CGameMode* mode = modes ? modes->GetGameMode() : nullptr;
    if (!mode) return;
    CMsgEffect* miss = mode->MakeMsgEffect(m_pos, static_cast<uint32_t>(colour), m_serverId);
    if (!miss) return;
    AttachDisplayObject(miss, nullptr);
    ++m_missCount;
}

// Cleans up after an own homunculus or mercenary, then either dies now or waits for the queued
// blows. The homunculus goes on to the death decision, but the mercenary returns early and gets no
// death state here.
void CGameActor::OnDieAfterHits() {
    CClientData* data = HitClientData();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    CModeMgr* modes = InstanceCModeMgr();
    CGameMode* mode = modes ? modes->GetGameMode() : nullptr;
    if (data && data->IsHomunId(m_serverId)) {
        if (windows) {
            windows->DeleteWindow(113);
            windows->DeleteWindow(114);
        }
        data->ResetHomunInfo();
        // As when the homunculus is let go: the game no longer has one.
        if (mode) mode->m_homunculusFlag = 0;
    }
    if (data && data->IsMercId(m_serverId)) {
        if (windows) {
            windows->DeleteWindow(125);
            windows->DeleteWindow(126);
        }
        data->ResetMerInfo();
        // The game's only mercenary flag: its own mercenary is no longer in view.
        if (mode) mode->m_ownMercPresent = 0;
        return;
    }
    // Actors without a player job wait until their blows have been shown, and DieAfterHitsCheck
    // picks the flag up later. Player jobs die at once, even with records still queued.
    if (!m_hitList.Empty() && !CClientData::IsPlayerJob(GetDisplayJob())) {
        m_dieAfterHits = 1;
        return;
    }
    SetState(3, 1);
}

void CGameActor::OnAttackPose() {
    SetState(2, 1);
    // FindAttackFrame searches the action in m_curAction, so it must run before the direction is
    // added to that field at the end.
    m_attackFrame = static_cast<float>(FindAttackFrame());
    AddToPositionMap();
    m_motionStartTime = platform::timeGetTime();
    m_curMotion = 4;
    SetMotionSpeed(1.0f);
    m_curAction += GetDirection(m_dirAngle);
    DieAfterHitsCheck();
}

// Returning true stops SendMsg from passing the message on. Queue messages return true even for a
// null record, which is dropped without touching the list.
bool CGameActor::OnHitMessage(CGameObject* sender, int64_t message, int64_t arg1, int64_t arg2, int64_t arg3) {
    const auto* given = reinterpret_cast<const HitRecord*>(static_cast<intptr_t>(arg1));
    switch (message) {
    case ACTOR_MSG_QUEUE_HIT:
        if (given) {
            HitRecord record = *given;
            // A non-zero arg2 is the total of a multiple blow. The record is then queued as
            // ACTOR_MSG_HIT_111 so that OnHit can show both numbers, unless it is already 148,
            // which has its own way of showing a total. With zero, message and total stay as
            // given.
            if (arg2 != 0) {
                if (record.message != ACTOR_MSG_HIT_148) record.message = ACTOR_MSG_HIT_111;
                record.total = HitWord(arg2);
            }
            m_hitList.Append(record);
        }
        return true;
    case ACTOR_MSG_QUEUE_HIT_TOTAL:
    case ACTOR_MSG_QUEUE_HIT_TOTAL_133:
        if (given) {
            HitRecord record = *given;
            if (arg2 != 0) {
                record.message = message == ACTOR_MSG_QUEUE_HIT_TOTAL ? ACTOR_MSG_HIT_129 : ACTOR_MSG_HIT_132;
                record.total = HitWord(arg2);
            }
            m_hitList.Append(record);
        }
        return true;
    case ACTOR_MSG_SHOW_NUMBER: OnShowNumberMessage(arg1, arg2, arg3); return true;
    case ACTOR_MSG_SHOW_MISS: OnShowMiss(arg1); return true;
    case ACTOR_MSG_DIE:
        // Without this test a second death message would start state 3 over again.
        if (m_state != 3) SetState(3, 1);
        return true;
    case ACTOR_MSG_DIE_AFTER_HITS: OnDieAfterHits(); return true;
    case ACTOR_MSG_ATTACK_POSE: OnAttackPose(); return true;
    case ACTOR_MSG_ATTACK:
        if (const auto* record = reinterpret_cast<const ACTSTRUCT*>(static_cast<intptr_t>(arg1))) Attack(*record);
        return true;
    default:
        break;
    }
    if (!IsHitFamily(message) || !given) return false;
    // OnHit rewrites the damage, so it works on a copy and the sender's record stays as it was.
    HitRecord record = *given;
    OnHit(static_cast<int32_t>(message), record);
    (void)sender;
    return true;
}
