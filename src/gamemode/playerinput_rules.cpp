// The input pass's shared rules: modifier keys, friend or foe, and the
// companion commands the player gives with ALT.
#include "3dlib/actorpicktree.h"
#include "3dlib/mappropertymgr.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/mouse.h"
#include "clientdata/clientdata.h"
#include "clientdata/skillinfo.h"
#include "gamemode/gamemode.h"
#include "gamemode/playerinput.h"
#include "platform/keystate.h"
#include "platform/winmsg.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/guildinfo.h"
#include "ui/windows/uimacroreporterwnd.h"

namespace playerinput {

namespace {

// Bit 15 of the key state means the key is down now, and bit 0 only that it was pressed since an
// earlier query. The mask keeps the high byte, so 0x8000 counts as held and 0x0001 does not.
bool RulesKeyHeld(int32_t key) { return (static_cast<uint16_t>(platform::GetAsyncKeyState(key)) & 0xFF00u) != 0; }

// Map rule flags: the world's PvP, guild-war, second PvP and battleground.
bool RulesPvpMap(const CGameMode& mode) { return mode.m_world && mode.m_world->m_mapModeFlags[CWorld::kPvpFlag] != 0; }
bool RulesSecondPvpMap(const CGameMode& mode) { return mode.m_world && mode.m_world->m_mapModeFlags[CWorld::kSecondPvpFlag] != 0; }
bool RulesBattlegroundMap(const CGameMode& mode) { return mode.m_world && mode.m_world->m_mapModeFlags[CWorld::kBattlegroundFlag] != 0; }

}  // namespace

// Without client data or a property manager each property reads as unset, so callers fall through
// to their ordinary rules.
bool MapHasProperty(int32_t property) {
    const CClientData* data = InstanceCClientData();
    const CMapPropertyMgr* properties = InstanceCMapPropertyMgr();
    return data && properties && properties->GetProperty(data->m_mapType, property) != 0;
}

namespace {

// A null actor counts as no member. PlayerHostile negates this result, so there a null actor is
// treated like a stranger.
bool RulesCountedPartyMember(const CGameActor* actor) {
    const CClientData* data = InstanceCClientData();
    return actor && data && data->IsPartyMember(actor->GetAID(), true);
}

bool RulesMyGuild(const CGameActor* actor) {
    const CClientData* data = InstanceCClientData();
    return actor && data && data->IsMyGuild(actor->GetGuildId());
}

// The player's own guild or one allied with it.
bool RulesFriendGuild(const CGameActor* actor) {
    return actor && (RulesMyGuild(actor) || g_guildInfo.IsAllyGuild(actor->GetGuildId()));
}

// An ally-target skill aimed with the no-shift switch or SHIFT makes a
// friend a valid target.
bool RulesAllyTargetAimed(const CGameMode& mode) {
    // SHIFT alone is not enough: the pending skill must be aimed at an actor and be of the
    // optional-target sort too.
    return SkillAim(mode) && IsOptionalPlayerTargetSkill(mode.m_skillTarget.skillId) &&
           (mode.m_noShift || ShiftHeld());
}

bool RulesCompanionPresent(int32_t side) { return CompanionPresent(side); }

}  // namespace

// Asks only for a nonzero actor id. The actor itself may still be absent from the world, which
// CompanionWithAi checks.
bool CompanionPresent(int32_t side) {
    const CClientData* data = InstanceCClientData();
    if (!data) return false;
    return side == 0 ? data->m_homun.actorId != 0 : data->m_merc.actorId != 0;
}

bool GuildWarOwnerSpares(const CGameMode& mode, const CGameActor* companion) {
    if (!companion || !IsGuildWarMap(mode) || !mode.m_world) return false;
    const CGameActor* owner = mode.m_world->GetGameActorByAID(static_cast<uint32_t>(companion->m_ownerId));
    const CClientData* data = InstanceCClientData();
    // When the owner's actor is not in the world its guild can't be read, so only the player's own
    // companion is recognised, by account id; one of any other absent owner is not spared.
    const bool spared = owner ? RulesFriendGuild(owner)
                              : data && static_cast<uint32_t>(companion->m_ownerId) == data->m_accountId;
    return spared && !RulesAllyTargetAimed(mode);
}

bool ButtonPressed(int32_t state) { return state == CMouse::kPressed || state == CMouse::kDoubleClick; }

bool ShiftHeld() { return RulesKeyHeld(platform::VK_SHIFT); }
bool CtrlHeld() { return RulesKeyHeld(platform::VK_CONTROL); }
bool AltHeld() { return RulesKeyHeld(platform::VK_MENU); }

bool SkillAim(const CGameMode& mode) { return mode.m_skillTarget.useKind == 2 || mode.m_skillTarget.useKind == 4; }

bool IsGuildWarMap(const CGameMode& mode) {
    return (mode.m_world && mode.m_world->m_mapModeFlags[1] != 0) || (mode.m_world && mode.m_world->m_isGuildWarMap);
}

// The later tests override the earlier ones, so their order matters. A monster is hostile unless
// SHIFT is held; a player-target skill turns that round, so it needs SHIFT; the no-shift switch
// then forces true; a monster of the player's own guild on a guild map ends as false whatever came
// before.
bool MonsterHostile(const CGameMode& mode, CGameActor* actor) {
    const bool shift = ShiftHeld();
    bool hostile = !shift;
    if (SkillAim(mode) && IsPlayerTargetSkill(mode.m_skillTarget.skillId)) hostile = shift;
    if (mode.m_noShift) hostile = true;
    if ((MapHasProperty(8) || IsGuildWarMap(mode)) && RulesMyGuild(actor)) hostile = false;
    return hostile;
}

// The SHIFT default is the reverse of MonsterHostile: another player is spared unless SHIFT is
// held, or, with a player-target skill aimed, unless it is not.
bool PlayerHostile(const CGameMode& mode, const ActorPickEntry* pick, CGameActor* actor) {
    const bool shift = ShiftHeld();
    const bool aim = SkillAim(mode);
    bool hostile = shift;
    if (aim && IsPlayerTargetSkill(mode.m_skillTarget.skillId)) hostile = !shift;
    // Battlegrounds go by team alone and return before the null check of the pick, so party and
    // guild rules don't apply there.
    if (RulesBattlegroundMap(mode)) return hostile || (actor && actor->m_team != mode.m_ownTeam);
    if (!pick) return hostile;
    // The two battle properties can only raise the result to hostile; a party or guild mate keeps
    // what SHIFT decided.
    if (MapHasProperty(7)) {
        if (!RulesCountedPartyMember(actor)) hostile = true;
    } else if (MapHasProperty(8)) {
        if (actor && !RulesMyGuild(actor)) hostile = true;
    }
    if (!IsGuildWarMap(mode)) {
        if ((pick->extra != 0 || RulesPvpMap(mode) || RulesSecondPvpMap(mode) || mode.m_pkFlag) && !RulesCountedPartyMember(actor))
            hostile = true;
    } else if (actor) {
        // Assigns rather than adds, so all earlier results are dropped on a guild-war map. With
        // SHIFT held on an allied player and no skill aimed, hostile enters as true and leaves as
        // false.
        hostile = !RulesFriendGuild(actor) || RulesAllyTargetAimed(mode);
    }
    return hostile;
}

// Looser than PlayerHostile: party, guild and team are not asked, and the no-shift switch is
// enough by itself.
bool DirectClickHostile(const CGameMode& mode, const ActorPickEntry& pick) {
    bool hostile = ShiftHeld();
    if (SkillAim(mode) && IsPlayerTargetSkill(mode.m_skillTarget.skillId)) hostile = !ShiftHeld();
    return hostile || pick.extra != 0 || RulesPvpMap(mode) || mode.m_pkFlag != 0 || mode.m_noShift != 0;
}

CGameActor* CompanionWithAi(const CGameMode& mode, int32_t side) {
    const CClientData* data = InstanceCClientData();
    if (!data || !mode.m_world) return nullptr;
    const int32_t id = side == 0 ? data->m_homun.actorId : data->m_merc.actorId;
    if (id == 0) return nullptr;
    CGameActor* actor = mode.m_world->GetGameActorByAID(static_cast<uint32_t>(id));
    if (!actor) return nullptr;
    return (side == 0 ? actor->HasHomunAi() : actor->HasMercAi()) ? actor : nullptr;
}

namespace {

// The command's fields run: command number, cell x, cell y, skill level, skill id, target id. With
// no scripted companion the command is dropped silently, while the callers still report the press
// as used.
void RulesWriteCommand(const CGameMode& mode, int32_t side, const AI_COMMAND& command, bool reserved) {
    CGameActor* companion = CompanionWithAi(mode, side);
    if (!companion) return;
    if (reserved) companion->SetAiReservedCommand(command, side);
    else companion->SetAiCommand(command, side);
}

// The press of the side's button this frame (the homunculus the right, the
// mercenary the left).
bool RulesSidePressed(int32_t side) { return ButtonPressed(side == 0 ? g_mouse.GetRBtn() : g_mouse.GetLBtn()); }

}  // namespace

bool CompanionActorSelect(CGameMode& mode, int32_t side, uint32_t targetId) {
    if (!AltHeld() || !RulesCompanionPresent(side) || !RulesSidePressed(side)) return false;
    CGameMode::CompanionSelection& selection = mode.m_companionSelection[side];
    if (!ShiftHeld()) {
        // Attacking takes two presses. The first on actor 500 selects it, the second on 500 sends
        // command 3 and clears the selection; a press on 600 in between only moves the selection
        // to 600.
        if (selection.selected == 0 || selection.targetId != targetId) {
            if (side == 0 && mode.m_world) mode.m_world->AddTargetId(targetId);
            mode.SetCursorType(11);
            selection.targetId = targetId;
            selection.cellX = 0;
            selection.cellY = 0;
            selection.moveMarker = 0;
            selection.selected = 1;
        } else {
            RulesWriteCommand(mode, side, AI_COMMAND{3, 0, 0, 0, 0, selection.targetId}, false);
            selection.selected = 0;
        }
    } else {
        // With SHIFT the target is queued as a reserved command at once, and the current selection
        // stays untouched.
        RulesWriteCommand(mode, side, AI_COMMAND{3, 0, 0, 0, 0, targetId}, true);
    }
    // Tells CompanionGroundCommand that this press was spent on an actor, so that it does not also
    // send the companion walking to the cell beneath.
    selection.consumed = 1;
    return true;
}

bool CompanionActorCommand(CGameMode& mode, uint32_t targetId, bool hostile) {
    bool used = false;
    // The call stands left of the || so that side 1 is still handled when side 0 has used its
    // press.
    for (int32_t side = 0; side < 2; ++side) used = CompanionActorSelect(mode, side, targetId) || used;
    // A companion skill aimed at the actor.
    if (!ButtonPressed(g_mouse.GetLBtn())) return used;
    const int32_t skill = mode.m_skillTarget.skillId;
    if (CClientData::IsHomunSkill(skill) && RulesCompanionPresent(0)) {
        RulesWriteCommand(mode, 0, AI_COMMAND{7, 0, 0, mode.m_skillTarget.level, skill, targetId}, false);
        return true;
    }
    // The mercenary's skill needs a hostile target; the homunculus's skill above does not.
    if (CClientData::IsMercSkill(skill) && hostile && RulesCompanionPresent(1)) {
        RulesWriteCommand(mode, 1, AI_COMMAND{7, 0, 0, mode.m_skillTarget.level, skill, targetId}, false);
        return true;
    }
    return used;
}

bool CompanionGroundCommand(CGameMode& mode, int32_t x, int32_t y) {
    const bool shift = ShiftHeld();
    if (AltHeld()) {
        bool ends = false;
        for (int32_t side = 0; side < 2; ++side) {
            if (!RulesCompanionPresent(side) || !RulesSidePressed(side)) continue;
            CGameMode::CompanionSelection& selection = mode.m_companionSelection[side];
            // Set before the consumed test, so a press already spent on an actor ends the ground
            // step as well.
            ends = true;
            if (selection.consumed) {
                selection.consumed = 0;
                continue;
            }
            if (!shift) {
                selection.cellX = x;
                selection.cellY = y;
                selection.targetId = 0;
                selection.selected = 0;
                RulesWriteCommand(mode, side, AI_COMMAND{1, x, y, 0, 0, 0}, false);
                selection.moveMarker = 1;
            } else {
                RulesWriteCommand(mode, side, AI_COMMAND{1, x, y, 0, 0, 0}, true);
            }
        }
        return ends;
    }
    // Pressing a companion's button without ALT resets its whole selection, the consumed mark
    // included.
    if (RulesCompanionPresent(0) && RulesSidePressed(0)) mode.m_companionSelection[0] = {};
    if (RulesCompanionPresent(1) && RulesSidePressed(1)) {
        mode.m_companionSelection[1] = {};
        const int32_t skill = mode.m_skillTarget.skillId;
        CGameActor* merc = CompanionWithAi(mode, 1);
        // The cell skill is sent only in these three actor states; otherwise the press falls
        // through and false lets the ground step go on.
        if (mode.m_skillTarget.useKind == 1 && CClientData::IsMercSkill(skill) && merc &&
            (merc->m_state == 0 || merc->m_state == 1 || merc->m_state == 4)) {
            merc->SetAiCommand(AI_COMMAND{8, x, y, mode.m_skillTarget.level, skill, 0}, 1);
            return true;
        }
    }
    return false;
}

UIMacroReporterWnd* PickingReporter(int32_t kind) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // The cast yields null for a missing window as well as for one of another type, so the test
    // below covers both.
    auto* reporter =
        windows ? dynamic_cast<UIMacroReporterWnd*>(windows->GetWindow(UIMacroReporterWnd::kWindowId)) : nullptr;
    return reporter && reporter->IsPicking() && reporter->GetKind() == kind ? reporter : nullptr;
}

}  // namespace playerinput
