// An attack reported by the server (message 11) and the numbers shown over
// an actor (message 88).
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/gameactor.h"
#include "actor/msgeffect.h"
#include "actor/skill.h"
#include "app/modemgr.h"
#include "clientdata/clientdata.h"
#include "effect/teveffect.h"
#include "gamemode/gamemode.h"
#include "platform/clock.h"

namespace {

// The spacing of a player's blows; monsters use half of it, and a quarter
// more for the left hand.
constexpr uint32_t kBlowSpacingMs = 200;
// Attack treats a hitCount outside 1 to 36 as a single blow, so the divisor of the damage is never
// zero and the blow loops stay short.
constexpr int32_t kMaxHits = 36;
constexpr int32_t kEffectPending = 131;
// Codes 10 and 11 lie just above the digits 0 to 9, so ShowNumber can keep symbols and digits in
// one list.
constexpr int32_t kSymbolThousands = 10;
constexpr int32_t kSymbolMillions = 11;
constexpr int32_t kComboTotalKind = 22;

bool AttackJobIn(int32_t job, int32_t first, int32_t last) { return job >= first && job <= last; }

// Milliseconds added to the time of the first blow for a few jobs. The further blows are timed
// from the first, so they move with it.
uint32_t ExtraHitDelay(int32_t job) {
    if (job == 1016 || job == 1420) return 192;
    if (job == 1285 || job == 1830) return 912;
    if (job == 1286 || job == 1829 || job == 1287) return 408;
    return 0;
}

}  // namespace

// Turns one attack record into the attacker's motion and a series of timed hits queued on the
// target. The attacker's side comes first and does not need a target: with none found the actor
// still turns and plays its motion, and only the hits are left out.
void CGameActor::Attack(const ACTSTRUCT& record) {
    CWorld* world = CurrentWorld();
    const CClientData* data = InstanceCClientData();
    const int32_t playerId = data ? static_cast<int32_t>(data->m_accountId) : 0;
    // 1. The target and the point aimed at.
    CGameActor* target = nullptr;
    if (world) {
        if (record.targetId == playerId && world->m_player)
            target = world->m_player;
        else if (CGameActor* actor = world->GetGameActorByAID(static_cast<uint32_t>(record.targetId)))
            target = actor;
        else
            target = world->GetSkill(static_cast<uint32_t>(record.targetId));
    }
    // Stored before the type is looked at, so records that only change the state, or are ignored,
    // set it too.
    m_attackTargetId = record.targetId;
    float aimX = m_pos.x, aimZ = m_pos.z;
    if (target) {
        aimX = target->m_pos.x;
        aimZ = target->m_pos.z;
    } else if (world && world->m_player) {
        // With no target the aim is the player's position mirrored through the actor, so it turns
        // away from the player: actor at x 10 and player at x 4 give an aim of 16.
        aimX = 2.0f * m_pos.x - world->m_player->m_pos.x;
        aimZ = 2.0f * m_pos.z - world->m_player->m_pos.z;
    }
    // 2. Blows.
    const int32_t type = record.attackType;
    int32_t count = record.hitCount >= 1 && record.hitCount <= kMaxHits ? record.hitCount : 1;
    // Only types 8, 9 and 13 may split their damage; for the others the hit count of the record is
    // ignored.
    if (type != 8 && type != 9 && type != 13) count = 1;
    // Whole-number division: 100 damage over 3 blows gives 33 each, and the running total ends at
    // 99.
    const int32_t perHit = record.damage / count;
    // 3.
    switch (type) {
    case 1: SetState(5, 1); return;
    case 2: SetState(6, 1); return;
    case 3: SetState(0, 1); return;
    case 0:
    case 4:
    case 8:
    case 9:
    case 10:
    case 11:
    case 13: break;
    default: return;
    }
    // 4.
    if (m_pendingEffect) {
        if (CTevEffect* effect = LaunchEffect(kEffectPending, C3dVector{}, 0.0f))
            effect->SendMsg(this, CMsgEffect::MSG_ATTACH);
        m_pendingEffect = 0;
    }
    // 5 to 7.
    SetAttackMotionSpeed(record.attackMotionTime);
    const bool self = record.targetId == m_serverId;
    // An attack aimed at the actor itself does not put it into state 2.
    if (!self) SetState(2, 1);
    TurnTo(aimX, aimZ);
    // 8.
    const int32_t job = GetDisplayJob();
    // Time until the first blow, with the fraction cut off. An attack frame of 6 and a frame delay
    // of 3 give 6 * 3 * 24 = 432 ms; job 1016 adds 192 and waits 624.
    const uint32_t delay = static_cast<uint32_t>(m_attackFrame * m_frameDelay * 24.0f) + ExtraHitDelay(job);
    // 9.
    HitRecord hit;
    // This one local record is changed and sent again for each blow, and it dies when the method
    // returns. Whoever receives ACTOR_MSG_QUEUE_HIT must therefore copy it before SendMsg comes
    // back.
    hit.targetId = record.targetId;
    hit.attackerId = m_serverId;
    hit.hitCellX = record.hitCellX;
    hit.hitCellY = record.hitCellY;
    hit.total = 1;
    // A hitDelayValue of 288 gives a factor of 1.0, and 432 gives 1.5.
    hit.motionFactor = static_cast<float>(record.hitDelayValue) / 288.0f;
    hit.blueFlag = record.blueFlag;
    hit.hitEffect = -1;
    switch (type) {
    case 4:
    case 9: hit.message = ACTOR_MSG_HIT_39; break;
    case 10:
        hit.message = ACTOR_MSG_HIT_93;
        hit.hitEffect = 1;
        break;
    case 11: hit.message = ACTOR_MSG_HIT_94; break;
    case 13:
        hit.message = ACTOR_MSG_HIT_148;
        hit.hitEffect = 1;
        break;
    default: hit.message = ACTOR_MSG_HIT; break;
    }
    // 10.
    if (!target) return;
    if (self)
        hit.secondEffect = HitRecord::kNoFlash;
    else if (AttackJobIn(job, 4046, 4048) || job == 4225 || job == 4226 || AttackJobIn(job, 4238, 4244))
        hit.secondEffect = 434;
    else
        hit.secondEffect = 0;
    // 11. The first blow.
    const uint32_t first = platform::timeGetTime() + delay;
    hit.dueTime = first;
    hit.damage = perHit;
    // The last argument is the running total of the series; 0 marks a single blow, which has none.
    target->SendMsg(this, ACTOR_MSG_QUEUE_HIT, reinterpret_cast<intptr_t>(&hit), count == 1 ? 0 : perHit);
    // 12. The further blows.
    int64_t running = perHit;
    const bool sideHand = record.secondDamage != 0 && (CClientData::IsNpcJob(job) || job > 4000 || job == 12);
    if (sideHand) {
        for (int32_t i = 2; i <= count; ++i) {
            running += perHit;
            hit.dueTime = first + kBlowSpacingMs / 2;
            target->SendMsg(this, ACTOR_MSG_QUEUE_HIT, reinterpret_cast<intptr_t>(&hit), running);
        }
        hit.damage = record.secondDamage;
        // The second-hand blow comes at first + 200 + 100 + 50 = 350 ms, behind the others, which
        // share first + 100. With 200 damage in 2 blows and a second damage of 50, the totals sent
        // are 100, 200 and 250.
        hit.dueTime = first + kBlowSpacingMs + kBlowSpacingMs / 2 + kBlowSpacingMs / 4;
        target->SendMsg(this, ACTOR_MSG_QUEUE_HIT, reinterpret_cast<intptr_t>(&hit),
                        count == 1 ? 0 : running + record.secondDamage);
        return;
    }
    // Three blows of 100 fall due at first, first + 200 and first + 400, with totals of 100, 200
    // and 300.
    for (int32_t i = 2; i <= count; ++i) {
        running += perHit;
        hit.dueTime = first + kBlowSpacingMs * static_cast<uint32_t>(i - 1);
        target->SendMsg(this, ACTOR_MSG_QUEUE_HIT, reinterpret_cast<intptr_t>(&hit), running);
    }
}

// Splits the value into digits and makes one effect object for each, placed side by side over the
// actor. Negative values are shown as 0.
void CGameActor::ShowNumber(int64_t value, int64_t colour, int32_t kind) {
    int64_t v = std::max<int64_t>(value, 0);
    std::vector<int32_t> entries;
    // The graphics window's "bExtendDamage" option: large numbers shortened
    // to thousands or millions with a symbol instead of capped.
    const CClientData* data = InstanceCClientData();
    if (!data || data->m_bExtendDamage) {
        // Examples: 1234567 becomes 1234 with the thousands symbol, 123456789 becomes 123 with the
        // millions symbol, and anything from 2100000000 up shows as 99999 millions.
        if (v >= 2100000000) {
            entries.push_back(kSymbolMillions);
            v = 99999;
        } else if (v >= 100000000) {
            entries.push_back(kSymbolMillions);
            v /= 1000000;
        } else if (v >= 1000000) {
            entries.push_back(kSymbolThousands);
            v /= 1000;
        }
    } else {
        v = std::min<int64_t>(v, 999999);
    }
    // Digits are stored from the lowest up, after the symbol if there is one, so entry 0 is the
    // rightmost. Running the body before the test gives the value 0 its single digit.
    do {
        entries.push_back(static_cast<int32_t>(v % 10));
        v /= 10;
    } while (v > 0);

    CWorld* world = CurrentWorld();
    if (kind == kComboTotalKind) {
        // At most one combo total per actor.
        for (size_t i = 0; i < m_attachedObjects.size();) {
            CMsgEffect* object = m_attachedObjects[i];
            if (object->m_kind != kComboTotalKind) {
                ++i;
                continue;
            }
            // The object is detached from the actor before the world removes it, so the list keeps
            // no pointer to it. The index stays put because erase moves the next object into this
            // place.
            ClearDisplaySlot(object);
            object->SendMsg(this, CAbleToMakeEffect::EFFECT_MSG_RELEASE_ALL);
            m_attachedObjects.erase(m_attachedObjects.begin() + static_cast<std::ptrdiff_t>(i));
            object->ForgetOwner();
            if (world) world->RemoveGameObject(object);
        }
    }

    CModeMgr* modes = InstanceCModeMgr();
    CGameMode* mode = modes ? modes->GetGameMode() : nullptr;
    if (!mode) return;
    const int32_t n = static_cast<int32_t>(entries.size());
    for (int32_t i = 0; i < n; ++i) {
        auto digit = std::make_unique<CMsgEffect>();
        CMsgEffect* raw = digit.get();
        raw->m_value = colour;
        raw->SendMsg(nullptr, CMsgEffect::MSG_BIND, m_serverId, kind);
        // The offset centres the row with steps of 8: three entries get 8, 0 and -8, and a single
        // one gets 0.
        raw->SendMsg(nullptr, CMsgEffect::MSG_PLACE_DIGIT, reinterpret_cast<intptr_t>(&m_pos), entries[i],
                     (n - 2 * i) * 4 - 4);
        raw->SendMsg(this, CMsgEffect::MSG_ATTACH);
        raw->m_byteFlag = 0;
        if (kind == kComboTotalKind) raw->m_scale = 0.5f;
        // Ownership passes to the game mode here. The actor's list holds only a plain pointer, and
        // only for objects the mode accepted.
        if (!mode->AddGameObject(std::move(digit))) continue;
        m_attachedObjects.push_back(raw);
    }
}
