// The fight handler operations, joined to the packet id table by the names
// their rows give them.
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"

namespace {

// Bridges the packet dispatcher to the fight members of CGameMode. Dispatch needs one plain
// function signature, while the members take either the raw packet, the packet with a version, or
// a list of decoded fields, so small adapters convert the GamePacketArgs into the form a member
// expects. The table at the end pairs an operation name with its adapter, and the accessor below
// it hands that table out for the join with the packet rows. Nothing here keeps state; the effects
// of a packet happen in the CGameMode member.
template <void (CGameMode::*Handler)(std::span<const uint8_t>)>
void CombatPacketRoutine(CGameMode& mode, const GamePacketArgs& args) {
    (mode.*Handler)(args.packet);
}

// The packet and the row's version number.
template <void (CGameMode::*Handler)(std::span<const uint8_t>, int32_t)>
void CombatVersionRoutine(CGameMode& mode, const GamePacketArgs& a) {
    (mode.*Handler)(a.packet, static_cast<int32_t>(a[1].value));
}

// Narrows a decoded field to a signed 32-bit value, so a field holding 0xFFFFFFFF arrives as -1.
int32_t CombatWord(const GamePacketArg& arg) { return static_cast<int32_t>(arg.value); }

// 0x008A, 0x02E1, 0x08C8: the ten fields of the action.
void CombatActionRoutine(CGameMode& mode, const GamePacketArgs& a) {
    // The fields are taken by position, so a row using this routine must supply ten of them in
    // this order. Three packet ids share it because their layouts are already reduced to the same
    // field list. The last field becomes a flag: any nonzero value is true.
    mode.RecvActorAction(static_cast<uint32_t>(a[0].value), static_cast<uint32_t>(a[1].value),
                         static_cast<uint32_t>(a[2].value), CombatWord(a[3]), CombatWord(a[4]), CombatWord(a[5]),
                         CombatWord(a[6]), CombatWord(a[7]), CombatWord(a[8]), a[9].value != 0);
}

// 0x011A, 0x09CB: skill, level, source, target, result.
void CombatSkillUseRoutine(CGameMode& mode, const GamePacketArgs& a) {
    // Source and target are passed unsigned as ids; the other three fields keep their sign.
    mode.RecvSkillUse(CombatWord(a[0]), CombatWord(a[1]), static_cast<uint32_t>(a[2].value),
                      static_cast<uint32_t>(a[3].value), CombatWord(a[4]));
}

// 0x0A41: actor, skill, level, cell and duration.
void CombatSkillScaleRoutine(CGameMode& mode, const GamePacketArgs& a) {
    mode.RecvSkillScale(static_cast<uint32_t>(a[0].value), CombatWord(a[1]), CombatWord(a[2]), CombatWord(a[3]),
                        CombatWord(a[4]), static_cast<uint32_t>(a[5].value));
}

// The strings are the join keys and must equal the names in the packet rows exactly. The adapter
// must also fit the row: CombatVersionRoutine reads a[1], so such a row needs at least two fields.
constexpr GameHandlerRoutine kCombatHandlers[] = {
    // Actions and skill hits.
    {"RecvActorAction", CombatActionRoutine},
    {"RecvSkillHit", CombatPacketRoutine<&CGameMode::RecvSkillHit>},
    {"RecvSkillHitAtPosition", CombatPacketRoutine<&CGameMode::RecvSkillHitAtPosition>},
    {"RecvSkillHitWithEffects", CombatPacketRoutine<&CGameMode::RecvSkillHitWithEffects>},
    {"RecvGroundSkillUse", CombatPacketRoutine<&CGameMode::RecvGroundSkillUse>},
    {"RecvSkillUse", CombatSkillUseRoutine},
    // Warning squares, fast moves and counted effects.
    {"RecvSkillScale", CombatSkillScaleRoutine},
    {"RecvActorFastMove", CombatPacketRoutine<&CGameMode::RecvActorFastMove>},
    {"RecvCounterEffect", CombatPacketRoutine<&CGameMode::RecvCounterEffect>},
    // Casting.
    {"RecvSkillCasting", CombatVersionRoutine<&CGameMode::RecvSkillCasting>},
    {"RecvSkillCastingWithValue", CombatPacketRoutine<&CGameMode::RecvSkillCastingWithValue>},
    // Effect, sound and count events.
    {"RecvActorSpecialEffect", CombatPacketRoutine<&CGameMode::RecvActorSpecialEffect>},
    {"RecvActorEffect", CombatPacketRoutine<&CGameMode::RecvActorEffect>},
    {"RecvActorEffectWithValue", CombatPacketRoutine<&CGameMode::RecvActorEffectWithValue>},
    {"RecvActorEffectWithValue64", CombatPacketRoutine<&CGameMode::RecvActorEffectWithValue64>},
    {"RecvRecovery", CombatVersionRoutine<&CGameMode::RecvRecovery>},
    {"RecvRemoveActorEffect", CombatPacketRoutine<&CGameMode::RecvRemoveActorEffect>},
    {"RecvActorFixedEffect", CombatPacketRoutine<&CGameMode::RecvActorFixedEffect>},
    {"RecvActorRank", CombatPacketRoutine<&CGameMode::RecvActorRank>},
    {"RecvPlaySound", CombatPacketRoutine<&CGameMode::RecvPlaySound>},
    {"RecvCountEffect", CombatPacketRoutine<&CGameMode::RecvCountEffect>},
    {"RecvCountEffectShow", CombatPacketRoutine<&CGameMode::RecvCountEffectShow>},
    {"RecvCountEffectUpdate", CombatPacketRoutine<&CGameMode::RecvCountEffectUpdate>},
    {"RecvDevotionLinks", CombatPacketRoutine<&CGameMode::RecvDevotionLinks>},
};

}  // namespace

// The span views a constant array with static storage, so it stays valid for the whole run.
std::span<const GameHandlerRoutine> CombatHandlerRoutines() { return kCombatHandlers; }
