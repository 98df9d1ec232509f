// Count effects kept in step with the server: the spheres or coins an actor
// carries (0x0440, 0x01E1, 0x01D0), shown by a classic effect told its
// count or, for some jobs, by an effect of the manager; and the link lines
// of a devotion (0x01CF).
#include <span>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/bytereader.h"
#include "effect/circlingquadeffects.h"
#include "effect/effect.h"
#include "effect/effectmgr.h"
#include "effect/teveffect.h"
#include "gamemode/combatops.h"
#include "gamemode/gamemode.h"

namespace {

// Handles four packets that draw effects on an actor from numbers the server sends. Each handler
// reads its whole packet before it changes anything, so a short packet has no effect, then finds
// the actor and removes, launches or restarts its effect. The count handlers share ReadCountPacket
// and IsCountHidden, and the actor's display job picks the effect in two of them.
// RecvCountEffectUpdate alone works without m_effectsOn and also reaches effects held by the
// effect manager.
constexpr int32_t kCountDefault = 228;
constexpr int32_t kCountCoins = 504;      // job 4038
// RecvCountEffectShow uses this for all four jobs, while GroupOfJob puts just 24 and 4228 in
// Charges and sends 4215 and 4229 to kCountManaged.
constexpr int32_t kCountCharges = 629;    // jobs 24, 4215, 4228, 4229
constexpr int32_t kCountManaged = 1135;   // jobs 4215 and 4229 (effect manager)
constexpr int32_t kCountManaged2 = 1225;  // jobs 4240 and 4242 (effect manager)
constexpr int32_t kDevotionLink = 232;
constexpr int32_t kDevotionLinks = 5;
constexpr uint32_t kCountHiddenBits = (1u << 1) | (1u << 2);

bool IsCountHidden(const CGameActor& actor) {
    // The mask is 6, so either bit is enough: an option word of 5 gives 5 & 6 = 4 and hides the
    // count, while 1 gives 0 and does not.
    return (static_cast<uint32_t>(actor.m_optionWord) & kCountHiddenBits) != 0;
}

// Effect message 14 with (count, 0, 0).
void TellCount(CTevEffect* effect, int32_t count) { combat::Aim(effect, {static_cast<float>(count), 0.0f, 0.0f}); }

// Sets a managed count effect's count and starts it again: the coins keep
// theirs in a field of their own, the souls in the effect's parameter.
void RestartWithCount(CEffect* effect, int32_t count) {
    if (!effect) return;
    if (auto* coins = dynamic_cast<CRichsCoinEffect*>(effect))
        coins->m_coinCount = count;
    else
        effect->m_param = count;
    // Init runs after the count is stored, so that the restarted effect begins with the new
    // number.
    effect->Init();
}

void DeleteManaged(const CGameActor& actor, int32_t effectId) {
    // Managed effects are found by the actor's AID and the effect id, not through the actor as
    // with combat::RemoveOne.
    if (CEffectMgr* manager = InstanceCEffectMgr()) manager->DeleteEffectById(actor.GetAID(), effectId);
}

enum class CountGroup { Coins, Charges, Managed, Managed2, Default };

// Used by RecvCountEffectUpdate alone; RecvCountEffectShow has its own choice by job. A job added
// here may need adding there too.
CountGroup GroupOfJob(int32_t job) {
    switch (job) {
    case 4038: return CountGroup::Coins;
    case 24:
    case 4228: return CountGroup::Charges;
    case 4215:
    case 4229: return CountGroup::Managed;
    case 4240:
    case 4242: return CountGroup::Managed2;
    default: return CountGroup::Default;
    }
}

struct CountPacket {
    uint32_t actorId = 0;
    int32_t count = 0;
    int32_t mode = 0;
};

// The id is at offset 2, the count at 6 and the mode at 8, so 8 bytes are needed, or 10 with the
// mode. The count is signed. Failure is checked once after all reads, so out may be partly filled
// when this returns false and must then be ignored.
bool ReadCountPacket(std::span<const uint8_t> packet, CountPacket& out, bool withMode) {
    ByteReader reader(packet);
    reader.Skip(2);
    out.actorId = reader.U32();
    out.count = reader.I16();
    if (withMode) out.mode = reader.I16();
    return !reader.Failed();
}

}  // namespace

void CGameMode::RecvCountEffect(std::span<const uint8_t> packet) {
    CountPacket p;
    if (!ReadCountPacket(packet, p, true) || !m_effectsOn) return;
    CGameActor* actor = combat::FindActor(*this, p.actorId);
    if (!actor) return;
    // Tested before the mode, so a hidden actor loses the effect whatever the mode says.
    if (IsCountHidden(*actor)) {
        combat::RemoveOne(actor, kCountDefault);
        return;
    }
    // Mode 0 replaces the effect, so a new count takes over from the old. Mode 1 launches it if
    // the actor has none and leaves a running one alone. Other modes change nothing.
    if (p.mode == 0) {
        combat::RemoveOne(actor, kCountDefault);
    } else if (p.mode != 1 || actor->HasEffect(kCountDefault)) {
        return;
    }
    TellCount(combat::Launch(actor, kCountDefault), p.count);
}

void CGameMode::RecvCountEffectShow(std::span<const uint8_t> packet) {
    CountPacket p;
    if (!ReadCountPacket(packet, p, false) || !m_effectsOn) return;
    CGameActor* actor = combat::FindActor(*this, p.actorId);
    if (!actor) return;
    const int32_t job = actor->GetDisplayJob();
    const int32_t effectId =
        job == 4038 ? kCountCoins : (job == 24 || job == 4215 || job == 4228 || job == 4229) ? kCountCharges : kCountDefault;
    if (IsCountHidden(*actor)) {
        combat::RemoveOne(actor, effectId);
        return;
    }
    // A running effect keeps the count it was launched with; RecvCountEffectUpdate is the handler
    // that replaces it.
    if (actor->HasEffect(effectId) || p.actorId == 0) return;
    TellCount(combat::Launch(actor, effectId), p.count);
}

void CGameMode::RecvCountEffectUpdate(std::span<const uint8_t> packet) {
    CountPacket p;
    if (!ReadCountPacket(packet, p, false) || !m_world) return;
    CGameActor* actor = m_world->GetActor(p.actorId);
    if (!actor) return;
    const CountGroup group = GroupOfJob(actor->GetDisplayJob());
    // Takes off the effect that belongs to the actor's group. Managed2 is left out on purpose: its
    // effect is looked up and restarted further down, so deleting it here would force a new one
    // for each update.
    const auto removeOwn = [&] {
        switch (group) {
        case CountGroup::Coins: combat::RemoveOne(actor, kCountCoins); return;
        case CountGroup::Charges: combat::RemoveOne(actor, kCountCharges); return;
        case CountGroup::Managed: DeleteManaged(*actor, kCountManaged); return;
        case CountGroup::Managed2: return;
        case CountGroup::Default: combat::RemoveOne(actor, kCountDefault); return;
        }
    };
    // Removal comes before the launch, so repeated updates do not stack effects: a count going
    // from 3 to 5 ends with one effect told 5.
    removeOwn();
    if (p.actorId == 0) return;
    if (IsCountHidden(*actor)) {
        // removeOwn does nothing for Managed2, so its effect has to be deleted here by id or it
        // would stay on a hidden actor.
        if (group == CountGroup::Managed2)
            DeleteManaged(*actor, kCountManaged2);
        else
            removeOwn();
        return;
    }
    CEffectMgr* manager = InstanceCEffectMgr();
    switch (group) {
    case CountGroup::Coins: TellCount(combat::Launch(actor, kCountCoins), p.count); return;
    case CountGroup::Charges: TellCount(combat::Launch(actor, kCountCharges), p.count); return;
    case CountGroup::Managed: RestartWithCount(combat::Create(actor, kCountManaged, actor->m_pos), p.count); return;
    case CountGroup::Managed2: {
        // Reuses the effect if the manager still has it and creates one otherwise; both ways end
        // in RestartWithCount, which accepts null.
        CEffect* effect = manager ? manager->FindEffect(actor->GetAID(), kCountManaged2) : nullptr;
        if (!effect) effect = combat::Create(actor, kCountManaged2);
        RestartWithCount(effect, p.count);
        return;
    }
    case CountGroup::Default: TellCount(combat::Launch(actor, kCountDefault), p.count); return;
    }
}

void CGameMode::RecvDevotionLinks(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint32_t actorId = reader.U32();
    uint32_t linked[kDevotionLinks] = {};
    // Five ids are read every time, which makes the packet 26 bytes: 2 + 4 + 5 * 4. Unused places
    // hold 0.
    for (uint32_t& id : linked) id = reader.U32();
    if (reader.Failed() || !m_effectsOn) return;
    CGameActor* actor = combat::FindActor(*this, actorId);
    // The packet carries the full set of links, so the old ones go first. RemoveOne is called once
    // for each possible link, and a packet with five zero ids therefore just clears them.
    for (int32_t i = 0; i < kDevotionLinks; ++i) combat::RemoveOne(actor, kDevotionLink);
    for (uint32_t id : linked) {
        // Zero ids may stand between used ones, so the loop goes on: 7, 0, 9, 0, 0 launches two
        // links.
        if (id == 0 || !actor) continue;
        combat::AimAtActors(combat::Launch(actor, kDevotionLink), actorId, id);
    }
}
