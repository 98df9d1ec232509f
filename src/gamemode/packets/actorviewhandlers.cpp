// The handler operations of the actors in view, joined to the packet id
// table by the names its rows give them.
#include "gamemode/actorviewops.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"

namespace {

// Joins the handler names of the packet id table to the CGameMode operations that show, move,
// remove and update actors, ground items and skill objects. Most rows use this template: the
// member function is a template argument, so each instance is a plain function that hands the
// whole packet, id bytes included, to that member. Two rows use routines of their own that take
// already decoded fields from the arguments instead. The joined names and routines sit in one
// constant table, and the function at the end gives it out as a span. No state is kept here;
// whatever a packet changes is changed through the CGameMode passed in.
template <void (CGameMode::*Handler)(std::span<const uint8_t>)>
void ActorViewPacketRoutine(CGameMode& mode, const GamePacketArgs& args) {
    (mode.*Handler)(args.packet);
}

// 0x0088 and 0x08CD: the actor id, the cell and the flag, as the row reads them.
void ActorViewPlaceRoutine(CGameMode& mode, const GamePacketArgs& a) {
    // The four fields are taken by position, so the packet's row must decode at least four, in the
    // order id, x, y, flag. The id is cast to unsigned and the other three to signed 32-bit
    // values. Unlike the template routine, this one never looks at the raw packet and calls a free
    // function, not a member.
    MoveActorToCell(mode, static_cast<uint32_t>(a[0].value), static_cast<int32_t>(a[1].value),
                    static_cast<int32_t>(a[2].value), static_cast<int32_t>(a[3].value));
}

// 0x0A3A: the skill id, the remaining and the total delay.
void ActorViewDelayRoutine(CGameMode& mode, const GamePacketArgs& a) {
    // Three decoded fields are needed, in this order. Swapping the last two would still compile,
    // since both delays are plain 32-bit integers, but would hand over the total as the remaining
    // time.
    mode.RecvSkillDelayWithTotal(static_cast<int32_t>(a[0].value), static_cast<int32_t>(a[1].value),
                                 static_cast<int32_t>(a[2].value));
}

// Several names may lead to one member: RecvActorStand to RecvActorStand8 all reach
// CGameMode::RecvActorStand. The row's name is not passed on, so such a member has only the packet
// itself to tell the layouts apart. The name on the left and the member on the right are not
// always alike: RecvCooltimeList runs RecvSkillDelay, while RecvCooltimeEntry runs
// RecvSkillDelayList. Go by the pair as written when changing a row. The left-hand string is the
// join key, so it must stay spelled as in the packet id table.
constexpr GameHandlerRoutine kActorViewHandlers[] = {
    // Appearance: stand, spawn and move of every generation.
    {"RecvActorStand", ActorViewPacketRoutine<&CGameMode::RecvActorStand>},
    {"RecvActorStand2", ActorViewPacketRoutine<&CGameMode::RecvActorStand>},
    {"RecvActorStand3", ActorViewPacketRoutine<&CGameMode::RecvActorStand>},
    {"RecvActorStand4", ActorViewPacketRoutine<&CGameMode::RecvActorStand>},
    {"RecvActorStand5", ActorViewPacketRoutine<&CGameMode::RecvActorStand>},
    {"RecvActorStand6", ActorViewPacketRoutine<&CGameMode::RecvActorStand>},
    {"RecvActorStand7", ActorViewPacketRoutine<&CGameMode::RecvActorStand>},
    {"RecvActorStand8", ActorViewPacketRoutine<&CGameMode::RecvActorStand>},
    {"RecvActorSpawn", ActorViewPacketRoutine<&CGameMode::RecvActorSpawn>},
    {"RecvActorSpawn2", ActorViewPacketRoutine<&CGameMode::RecvActorSpawn>},
    {"RecvActorSpawn3", ActorViewPacketRoutine<&CGameMode::RecvActorSpawn>},
    {"RecvActorSpawn4", ActorViewPacketRoutine<&CGameMode::RecvActorSpawn>},
    {"RecvActorSpawn5", ActorViewPacketRoutine<&CGameMode::RecvActorSpawn>},
    {"RecvActorSpawn6", ActorViewPacketRoutine<&CGameMode::RecvActorSpawn>},
    {"RecvActorSpawn7", ActorViewPacketRoutine<&CGameMode::RecvActorSpawn>},
    {"RecvActorSpawn8", ActorViewPacketRoutine<&CGameMode::RecvActorSpawn>},
    {"RecvActorMoveAppear", ActorViewPacketRoutine<&CGameMode::RecvActorMove>},
    {"RecvActorMoveAppear2", ActorViewPacketRoutine<&CGameMode::RecvActorMove>},
    {"RecvActorMoveAppear3", ActorViewPacketRoutine<&CGameMode::RecvActorMove>},
    {"RecvActorMoveAppear4", ActorViewPacketRoutine<&CGameMode::RecvActorMove>},
    {"RecvActorMoveAppear5", ActorViewPacketRoutine<&CGameMode::RecvActorMove>},
    {"RecvActorMoveAppear6", ActorViewPacketRoutine<&CGameMode::RecvActorMove>},
    {"RecvActorMoveAppear7", ActorViewPacketRoutine<&CGameMode::RecvActorMove>},
    // The older NPC-only stand and the player-shaped figures.
    {"RecvNpcStand", ActorViewPacketRoutine<&CGameMode::RecvNpcStand>},
    {"RecvPcLookAppear", ActorViewPacketRoutine<&CGameMode::RecvPcFigure>},
    {"RecvPcLookAppear2", ActorViewPacketRoutine<&CGameMode::RecvPcFigure>},
    // Removal, position and look.
    {"RecvActorVanish", ActorViewPacketRoutine<&CGameMode::RecvActorVanish>},
    {"RecvActorDelete", ActorViewPacketRoutine<&CGameMode::RecvActorRemove>},
    {"RecvActorDeleteList", ActorViewPacketRoutine<&CGameMode::RecvObjectsRemove>},
    {"RecvActorPlace", ActorViewPlaceRoutine},
    {"RecvActorLook", ActorViewPacketRoutine<&CGameMode::RecvLookChange>},
    {"RecvActorLookOld", ActorViewPacketRoutine<&CGameMode::RecvLookChange>},
    {"RecvActorTitle", ActorViewPacketRoutine<&CGameMode::RecvTitleChangeResult>},
    {"RecvNameCopy", ActorViewPacketRoutine<&CGameMode::RecvNameCard>},
    {"RecvActorNameText", ActorViewPacketRoutine<&CGameMode::RecvPositionName>},
    // Gauges, locks, delays and balloons.
    {"RecvActorSignal145", ActorViewPacketRoutine<&CGameMode::RecvActorHpGauge>},
    {"RecvActorSignal145b", ActorViewPacketRoutine<&CGameMode::RecvActorHpGaugeStep>},
    {"RecvSummonInfo", ActorViewPacketRoutine<&CGameMode::RecvTrackedActorStats>},
    {"RecvSummonStatus", ActorViewPacketRoutine<&CGameMode::RecvTrackedActorStat>},
    {"RecvActorSignal", ActorViewPacketRoutine<&CGameMode::RecvCloseShopTitle>},
    {"RecvActorColorOverride", ActorViewPacketRoutine<&CGameMode::RecvActorLock>},
    {"RecvActorTiming", ActorViewPacketRoutine<&CGameMode::RecvActorDelay>},
    {"RecvActorText", ActorViewPacketRoutine<&CGameMode::RecvActorBalloonText>},
    // State words and status changes.
    {"RecvFourValues3", ActorViewPacketRoutine<&CGameMode::RecvActorStateChange>},
    {"RecvActorStatus", ActorViewPacketRoutine<&CGameMode::RecvStatusChange>},
    {"RecvActorStatus2", ActorViewPacketRoutine<&CGameMode::RecvStatusActive>},
    {"RecvActorStatus3", ActorViewPacketRoutine<&CGameMode::RecvStatusChangeWithTotal>},
    {"RecvActorStatus4", ActorViewPacketRoutine<&CGameMode::RecvStatusActiveWithTotal>},
    {"RecvActorStatusList", ActorViewPacketRoutine<&CGameMode::RecvKeyedStatusChange>},
    {"RecvActorStateChange", ActorViewPacketRoutine<&CGameMode::RecvStatusChangeUntimed>},
    // Ground items.
    {"RecvGroundItemAppear", ActorViewPacketRoutine<&CGameMode::RecvGroundItemEntry>},
    {"RecvGroundItemDrop", ActorViewPacketRoutine<&CGameMode::RecvGroundItemFall>},
    {"RecvGroundItemAppear2", ActorViewPacketRoutine<&CGameMode::RecvGroundItemFall>},
    {"RecvGroundItemAppear3", ActorViewPacketRoutine<&CGameMode::RecvGroundItemFall>},
    // Ground skill objects.
    {"RecvSkillUnitAppearOld", ActorViewPacketRoutine<&CGameMode::RecvGroundSkill>},
    {"RecvSkillUnitAppear", ActorViewPacketRoutine<&CGameMode::RecvGroundSkillWithText>},
    {"RecvSkillUnitAppear2", ActorViewPacketRoutine<&CGameMode::RecvGroundSkill2>},
    {"RecvSkillUnitAppear3", ActorViewPacketRoutine<&CGameMode::RecvGroundSkill3>},
    {"RecvSkillUnitAppear4", ActorViewPacketRoutine<&CGameMode::RecvGroundSkill4>},
    // Skill lists and skill delays.
    {"RecvGuildSkillList", ActorViewPacketRoutine<&CGameMode::RecvGuildSkillList>},
    {"RecvSkillInfoUpdate", ActorViewPacketRoutine<&CGameMode::RecvSkillUpdate>},
    {"RecvCooltimeList", ActorViewPacketRoutine<&CGameMode::RecvSkillDelay>},
    {"RecvCooltimeEntry", ActorViewPacketRoutine<&CGameMode::RecvSkillDelayList>},
    {"RecvCooltimeList2", ActorViewPacketRoutine<&CGameMode::RecvSkillDelayListWithTotal>},
    {"RecvCooltimeSet", ActorViewDelayRoutine},
};

}  // namespace

// The span takes its length from the array, so a new row needs no count changed elsewhere. The
// array has static storage, so the view stays valid for the whole run and callers may keep it.
std::span<const GameHandlerRoutine> ActorViewHandlerRoutines() { return kActorViewHandlers; }
