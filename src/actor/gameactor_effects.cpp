// The effects an actor wears by its looks, level and status: hat effects,
// the maximum-level aura, property auras, elemental balls, and the
// projectiles of monsters that attack from afar.
#include <algorithm>
#include <array>
#include <type_traits>

#include "3dlib/world.h"
#include "actor/actorrareparts.h"
#include "actor/gameactor.h"
#include "app/modemgr.h"
#include "base/luabridge.h"
#include "clientdata/clientdata.h"
#include "effect/effectmgr.h"
#include "effect/orbitingeffects.h"
#include "effect/tetraballeffect.h"
#include "effect/teveffect.h"
#include "gamemode/gamemode.h"

namespace {

// The hat effect shown or toggled by the effect words of player characters.
constexpr int32_t kToggledHatEffect = 254;
constexpr int32_t kHatEffectBit = 0x10;
// The scripts number hat effects from this hat id on.
constexpr int32_t kFirstScriptedHat = 1861;

// Messages that show the aura of the maximum level.
constexpr int64_t kMsgAuraBase = 125;
constexpr int64_t kMsgAuraUpper = 146;
constexpr int64_t kMsgAuraHomun = 147;
constexpr int64_t kMsgAuraThird = 150;

constexpr uint32_t kHiddenOrCloaked = 0x2 | 0x4;
// Indexed by kind minus 1, so kind 1 is 737 and kind 3 is 735. The order matters.
constexpr int32_t kPropertyAuraEffects[] = {737, 738, 735, 736};
constexpr int32_t kPropertyAuraDefault = 228;
constexpr int32_t kEffectsPartyMarker = 160;

constexpr int32_t kTetraBallsInSearchOrder[] = {1262, 1263, 1264, 1265};
// Ball element by kind modulo 4.
constexpr int32_t kTetraBallOfKind[] = {1262, 1264, 1263, 1265};

struct JobRange {
    int32_t first, last;
};
constexpr JobRange kArrowJobs[] = {
    {1016, 1016}, {1189, 1189}, {1253, 1253}, {1258, 1258}, {1276, 1276}, {1282, 1282}, {1285, 1285},
    {1410, 1410}, {1412, 1412}, {1420, 1420}, {1453, 1453}, {1455, 1455}, {1473, 1473}, {1495, 1495},
    {1498, 1498}, {1500, 1500}, {1531, 1531}, {1550, 1550}, {1555, 1555}, {1664, 1667}, {1688, 1688},
    {1865, 1865}, {2021, 2021}, {2364, 2364}, {2475, 2475}, {3882, 3882}, {6017, 6026}, {20274, 20275},
    {20279, 20279}, {20368, 20368}, {20575, 20575}, {20578, 20578}, {20585, 20585}};
constexpr JobRange kPlantAttackJobs[] = {{1020, 1020}, {1068, 1068}, {1704, 1704}, {1709, 1709}, {1781, 1781},
                                         {1884, 1884}, {1886, 1886}, {1957, 1961}, {1988, 1988}, {3732, 3732},
                                         {3791, 3791}, {20491, 20491}};

// Both ends of a range belong to it; a single job is written as a range with equal ends.
template <size_t N>
bool InJobRanges(const JobRange (&ranges)[N], int32_t job) {
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [job](const JobRange& r) { return job >= r.first && job <= r.last; });
}

CGameMode* EffectsGameMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetGameMode() : nullptr;
}

// The whole set of balls lives in one effect, registered under the id of the ball that was created
// first. Later balls of other elements join it, so all four ids have to be tried to find it.
CTetraBallEffect* FindTetraBalls(CEffectMgr& manager, int32_t ownerId) {
    for (int32_t id : kTetraBallsInSearchOrder)
        if (auto* balls = dynamic_cast<CTetraBallEffect*>(manager.FindEffect(ownerId, id))) return balls;
    return nullptr;
}

}  // namespace

// Asks the scripts which effect belongs to the hat, takes off a running copy, and then shows it
// again if wanted. Removing first means that a repeated "on" does not stack two copies.
void CPc::ShowHatEffect(int32_t hatId, int32_t on) {
    int32_t effectId = 0;
    const CClientData* data = InstanceCClientData();
    CLuaBridge* bridge = data ? data->GetLuaBridge() : nullptr;
    if (bridge && bridge->IsOpen() && !bridge->Call("GetHatEffectID", "d>d", hatId - kFirstScriptedHat, &effectId))
        effectId = 0;
    CEffectMgr* manager = InstanceCEffectMgr();
    // The answer -1 means that the hat id itself serves as the effect id, and that only the effect
    // manager handles it.
    if (effectId == -1) {
        if (!manager) return;
        if (on)
            manager->CreateEffect(m_serverId, hatId, 0.0f, 0.0f, 0.0f);
        else
            manager->DeleteEffectById(m_serverId, hatId);
        return;
    }
    // The effect may be held by the manager or by the actor, since the launch below falls back to
    // the actor when the manager cannot create it. Both places are checked for that reason.
    if (manager && manager->HasEffect(m_serverId, effectId))
        manager->DeleteEffectById(m_serverId, effectId);
    else if (HasEffect(effectId))
        SendMsg(this, EFFECT_MSG_REMOVE, effectId);

    bool show = on != 0;
    const bool ownCharacter = data && static_cast<uint32_t>(m_serverId) == data->m_charId;
    if (effectId == kToggledHatEffect && (ownCharacter || CClientData::IsPlayerJob(m_job))) {
        if (on)
            m_effectVisibility |= kHatEffectBit;
        else
            m_effectVisibility ^= kHatEffectBit;
        // For this effect the bits decide, not the argument alone: if m_effectMask has the bit,
        // the effect is shown again even after an "off".
        show = (m_effectMask & kHatEffectBit) != 0 || (m_effectVisibility & kHatEffectBit) != 0;
    }
    if (!show) return;
    if (!manager || !manager->CreateEffect(m_serverId, effectId, 0.0f, 0.0f, 0.0f))
        LaunchEffect(effectId, C3dVector{}, 0.0f);
}

// Looks up the actor by id, which may be this one, and returns it only if it is a CPc; others are
// left alone and give null.
CGameActor* CGameActor::ShowHatEffectOf(int32_t actorId, int32_t hatId, int32_t on) {
    CGameActor* actor = actorId == m_serverId ? this : FindActorById(actorId);
    auto* pc = dynamic_cast<CPc*>(actor);
    if (!pc) return nullptr;
    pc->ShowHatEffect(hatId, on);
    return pc;
}

// Picks the level cap and aura message that fit the job, then sends the message to the actor
// itself once its base level has reached the cap. A nonzero "/aura2" option stops all of this. The
// job tests form a chain in which the first match wins, so their order counts.
void CGameActor::UpdateMaxLevelAura() {
    CClientData* data = InstanceCClientData();
    if (!data || data->GetOptionValue("/aura2", 0) != 0) return;
    const LevelCaps& caps = data->Tables().levelCaps;
    const int32_t job = GetDisplayJob();
    int32_t cap = caps.baseLevel;
    int64_t message = kMsgAuraBase;
    if (CClientData::IsLevelCapGroup1Job(job)) {
        cap = caps.baseLevel3rd;
        message = kMsgAuraThird;
    } else if (CClientData::IsSuperNovice2Job(job)) {
        cap = caps.baseLevelExtend2;
        message = kMsgAuraUpper;
    } else if (CClientData::IsUpperJob(job)) {
        cap = caps.baseLevelUpperJob;
        message = kMsgAuraUpper;
    } else if (CClientData::IsHomunJob(job)) {
        // Below this cap, jobs 6048 to 6052 get no aura, while the other jobs of this branch are
        // still measured against the ordinary base level cap.
        if (caps.baseLevelHomun > 0 && m_baseLevel >= caps.baseLevelHomun) {
            SendMsg(this, kMsgAuraHomun);
            return;
        }
        if (job >= 6048 && job <= 6052) cap = 0;
    } else if (CClientData::IsDoramJob(job)) {
        cap = caps.baseLevelDoram;
        message = kMsgAuraUpper;
    }
    // A cap the scripts did not give (0) is never reached.
    if (cap > 0 && m_baseLevel >= cap) {
        SendMsg(this, message);
        return;
    }
    // Reached only when no aura message was sent; both sending paths return earlier and leave the
    // flag as it was.
    m_auraPending = 0;
}

// The four listed auras are removed before the value is checked, so a call with value 0, or for a
// hidden or cloaked actor, takes them off and shows nothing new.
void CGameActor::ShowPropertyAura(int32_t kind, int32_t value) {
    for (int32_t id : kPropertyAuraEffects) SendMsg(this, EFFECT_MSG_REMOVE, id);
    if (value < 1 || (static_cast<uint32_t>(m_optionWord) & kHiddenOrCloaked) != 0) return;
    m_counterKind = kind;
    m_counterCount = value;
    CEffectMgr* manager = InstanceCEffectMgr();
    if (manager && manager->IsRegistered(kPropertyAuraDefault)) {
        // With the manager's auras in use, kinds 1 to 4 take the table, 5 takes the default, and
        // other kinds show nothing. The path further down instead gives the default to every kind
        // outside 1 to 4.
        if (kind < 1 || kind > 5) return;
        const int32_t id = kind == 5 ? kPropertyAuraDefault : kPropertyAuraEffects[kind - 1];
        // The manager's aura is a ring of orbs, one for each unit of the value.
        if (auto* orbs = dynamic_cast<CEnergyOrbEffect*>(manager->CreateEffect(m_serverId, id, m_pos.x, m_pos.y, m_pos.z)))
            orbs->SetOrbCount(value);
        return;
    }
    const int32_t id = kind >= 1 && kind <= 4 ? kPropertyAuraEffects[kind - 1] : kPropertyAuraDefault;
    if (CTevEffect* effect = LaunchEffect(id, C3dVector{}, 0.0f)) {
        // The effect reads three values through the reference; the aura's
        // value travels in the first.
        const float values[3] = {static_cast<float>(value), 0.0f, 0.0f};
        // The array lives on the stack, so the effect has to read it during this call and must not
        // keep the address.
        effect->SendMsg(this, CTevEffect::MSG_TARGET, reinterpret_cast<int64_t>(values));
    }
}

// Sets or clears one ball slot and keeps the stored kind in step with the effect. The kind is
// recorded even when there is no manager to draw it, so GetTetraBall still answers.
void CGameActor::UpdateTetraBall(int32_t index, int32_t on, int32_t kind) {
    // The index comes from the server's status number: one outside the
    // slots would write past the actor's ball values.
    if (index < 0 || index >= CTetraBallEffect::kSlotCount) return;
    int32_t& value = RareParts().tetraBalls[index];
    CEffectMgr* manager = InstanceCEffectMgr();
    CTetraBallEffect* balls = manager ? FindTetraBalls(*manager, m_serverId) : nullptr;
    if (on != 1) {
        if (balls) {
            // Removing the last ball deletes the whole effect, so no empty one stays behind for
            // FindTetraBalls to find.
            if (balls->GetBallCount() < 2)
                manager->DeleteEffect(balls);
            else
                balls->RemoveBall(index);
        }
        value = 0;
        return;
    }
    if (kind == 0 || kind == value) return;
    // The double modulo keeps the index within 0 to 3 for negative kinds as well: -1 gives 3 and
    // ball 1265, while 5 gives 1 and ball 1264.
    const int32_t ball = kTetraBallOfKind[((kind % 4) + 4) % 4];
    if (balls) {
        balls->AddBall(ball, index);
    } else if (manager) {
        // A new effect starts with one ball, which is then moved to the slot that was asked for.
        if (auto* made = dynamic_cast<CTetraBallEffect*>(
                manager->CreateEffect(m_serverId, ball, m_pos.x, m_pos.y, m_pos.z)))
            made->MoveFirstBallTo(index);
    }
    value = kind;
}

int32_t CGameActor::GetPropertyAuraKind() const { return m_counterKind; }

// Reads without creating the rare parts: an actor that has none, or an index outside the slots,
// gives 0.
int32_t CGameActor::GetTetraBall(int32_t index) const {
    // Stops the build if the array and the effect's slot count drift apart, because the index
    // checks use the slot count as the bound of the array.
    static_assert(std::extent_v<decltype(ActorRareParts::tetraBalls)> == CTetraBallEffect::kSlotCount);
    if (index < 0 || index >= CTetraBallEffect::kSlotCount || !m_rareParts) return 0;
    return m_rareParts->tetraBalls[index];
}

// Adds the marker when the account is in the party list, and at most once. This method does not
// take it off again.
void CGameActor::ShowPartyMarker(int32_t accountId) {
    const CWorld* world = CurrentWorld();
    // The maps where party members are told apart: the two player-fight
    // flags, on which whoever is not in the party is a foe.
    if (!world || (world->m_mapModeFlags[0] == 0 && world->m_mapModeFlags[2] == 0)) return;
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    const int32_t count = data->GetPartyMemberCount();
    for (int32_t i = 0; i < count; ++i) {
        if (data->GetPartyMemberAt(i).accountId != accountId) continue;
        if (!HasEffect(kEffectsPartyMarker)) LaunchEffect(kEffectsPartyMarker, C3dVector{0.0f, 0.0f, 0.0f}, 0.0f);
        return;
    }
}

// The displayed job decides the projectile, and jobs in neither table launch nothing. The speed
// reaches arrows only; the plant attack is always given 0.
void CGameActor::LaunchRangedAttack(int32_t targetId, float speed) {
    const int32_t job = GetDisplayJob();
    CGameMode* mode = EffectsGameMode();
    if (!mode) return;
    if (InJobRanges(kArrowJobs, job))
        mode->LaunchArrow(m_pos, targetId, speed, job);
    else if (InJobRanges(kPlantAttackJobs, job))
        mode->LaunchMandraAttackEffect(targetId, job, 0.0f);
}
