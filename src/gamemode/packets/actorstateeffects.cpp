// The three state words of an actor in view as what the player sees: the
// effects the option and effect-state words attach, the grey frozen look,
// and the state packet 0x028A that changes the words.
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/bytereader.h"
#include "effect/teveffect.h"
#include "gamemode/gamemode.h"

namespace {

constexpr uint32_t kHiddenBits = 0x2 | 0x4;
constexpr uint32_t kGreyLookBit = 0x20;
// The tint message of an effect: a fixed mode and the tint code.
constexpr int64_t kEffectTintMessage = 44;
constexpr int64_t kEffectTintMode = 0xFFFF;
constexpr int32_t kTintedEffect = 166;

struct StateEffectRow {
    uint32_t bit;
    int32_t effects[2];  // 0: none
};

// Player characters: the first set bit of the chain counts, then every row.
struct TintRow {
    uint32_t bit;
    int32_t effect;
    int32_t tint;  // 0: none
};
constexpr TintRow kPcTintChain[] = {{0x1, kTintedEffect, 130}, {0x2, kTintedEffect, 128}, {0x4, kTintedEffect, 169},
                                    {0x4000, 617, 0}};
constexpr StateEffectRow kPcStateRows[] = {
    {0x8, {203, 0}},    {0x10, {254, 1132}}, {0x1000, {418, 544}}, {0x2000, {419, 0}}, {0x8000, {424, 0}},
    {0x20000, {586, 0}}, {0x10000, {655, 0}}, {0x40, {474, 0}},     {0x100, {382, 0}},  {0x80, {368, 0}},
    {0x200, {394, 0}},  {0x400, {396, 0}},
};
// The grey look comes between the rows above and the last one.
constexpr StateEffectRow kPcLastRow = {0x800, {375, 0}};
constexpr int32_t kPcHiddenRemovals[] = {203, 254, 1132, 418, 586};
constexpr int32_t kOtherHiddenRemovals[] = {203, 254, 1132, 418};
// Jobs whose grey look is a held pose instead of a frozen motion.
constexpr int32_t kPosedGreyJobs[] = {15, 4016, 4038, 4070, 4077, 4106};

// Other actors: each row follows its bit both ways.
struct SyncedStateRow {
    uint32_t bit;
    int32_t effects[2];
    int32_t followUp;  // launched on each removal (0: none)
};
constexpr SyncedStateRow kOtherStateRows[] = {
    {0x2, {420, 0}, 540},  {0x4, {427, 0}, 0},   {0x10, {254, 1132}, 0},
    {0x10000, {655, 0}, 656}, {0x8000, {667, 0}, 0}, {0x800, {375, 0}, 0},
};

CTevEffect* LaunchOn(CGameActor& actor, int32_t effectId) { return actor.LaunchEffect(effectId, C3dVector{}, 0.0f); }

void RemoveOne(CGameActor& actor, int32_t effectId) {
    actor.SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_REMOVE, effectId);
}

void LaunchRowOnce(CGameActor& actor, const int32_t (&effects)[2]) {
    if (actor.HasEffect(effects[0])) return;
    for (int32_t id : effects)
        if (id != 0) LaunchOn(actor, id);
}

void GreyLook(CGameActor& actor, bool posed) {
    if (posed)
        actor.SetActionOverride(96, 4, 4, 96, 4, 1, 99999999u, -1);
    else
        actor.m_motionFrozen = 1;
    actor.m_colorLocked = 1;
    actor.SetArgb(-1, 64, 64, 64);
}

}  // namespace

void CGameMode::UpdateActorStateEffects(uint32_t actorId, uint32_t option, int32_t jobState, uint32_t effectState) {
    CGameActor* actor = m_world ? m_world->GetGameActorByAID(actorId) : nullptr;
    if (!actor) return;
    actor->m_baseLevel = static_cast<int16_t>(jobState);
    // Bit 6 of the words passed in keeps the level aura as it is.
    if ((option & 0x40u) == 0) actor->UpdateMaxLevelAura();
    const int32_t job = actor->GetDisplayJob();
    const bool pc = CGameActor::IsPcJob(job);
    const bool hidden = (static_cast<uint32_t>(actor->m_optionWord) & kHiddenBits) != 0;
    if (hidden) {
        if (pc)
            for (int32_t id : kPcHiddenRemovals) RemoveOne(*actor, id);
        else
            for (int32_t id : kOtherHiddenRemovals) RemoveOne(*actor, id);
        return;
    }
    if (pc) {
        for (const TintRow& row : kPcTintChain) {
            if ((effectState & row.bit) == 0) continue;
            if (!actor->HasEffect(row.effect)) {
                CTevEffect* effect = LaunchOn(*actor, row.effect);
                if (effect && row.tint != 0) effect->SendMsg(actor, kEffectTintMessage, kEffectTintMode, row.tint);
            }
            break;
        }
        for (const StateEffectRow& row : kPcStateRows)
            if (effectState & row.bit) LaunchRowOnce(*actor, row.effects);
        if (effectState & kGreyLookBit) {
            bool posed = false;
            for (int32_t posedJob : kPosedGreyJobs) posed = posed || posedJob == job;
            GreyLook(*actor, posed);
        }
        if (effectState & kPcLastRow.bit) LaunchRowOnce(*actor, kPcLastRow.effects);
        return;
    }
    if (effectState & kGreyLookBit) GreyLook(*actor, false);
    for (const SyncedStateRow& row : kOtherStateRows) {
        if (effectState & row.bit) {
            LaunchRowOnce(*actor, row.effects);
            continue;
        }
        // Bounded by the effects attached: each pass removes one of them.
        for (size_t guard = actor->GetAttachedEffects().size() + 1; guard > 0 && actor->HasEffect(row.effects[0]); --guard) {
            for (int32_t id : row.effects)
                if (id != 0) RemoveOne(*actor, id);
            if (row.followUp != 0) LaunchOn(*actor, row.followUp);
        }
    }
}

void CGameMode::RecvActorStateChange(std::span<const uint8_t> packet) {
    ByteReader r(packet);
    r.Skip(2);
    const uint32_t actorId = r.U32();
    const uint32_t option = r.U32();
    const int32_t jobState = r.I32();
    const uint32_t effectState = r.U32();
    if (!r.Ok()) return;
    UpdateActorStateEffects(actorId, option, jobState, effectState);
}
