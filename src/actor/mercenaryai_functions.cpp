// The functions a companion script may call: queries of the world and the
// companions, the requests that move and attack with the companion or use
// its skills, and the trace. Every argument is checked by Lua's own checks,
// so a wrong one raises a script error, never more.
#include <lua5.1/lua.hpp>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <string>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "actor/mercenaryai.h"
#include "base/luabridge.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/skillinfo.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamemodemsgs.h"
#include "gamemode/gamerequest.h"
#include "platform/clock.h"
#include "platform/debugoutput.h"
#include "platform/plainfile.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/guildinfo.h"

namespace {

// One of these bits is enough: the actor then answers 0 to IsMonster and -1, -1 to GetV kinds 1
// and 13, and Attack and SkillObject refuse it. The player is exempt in GetV and SkillObject.
constexpr int32_t kAiFnHiddenOptionBits = 0x2 | 0x4 | 0x40;  // option bits 1, 2 and 6
constexpr int32_t kAiFnMaxMoveCells = 24;
constexpr int32_t kAiFnNoTargetText = 3286;
constexpr int32_t kAiFnNoCellText = 3287;
constexpr int32_t kAiFnRedLine = 255;
constexpr int32_t kAiFnTraceColour = 65535;
constexpr int32_t kAiFnTraceLineKind = 4;

// RegisterFunctions stores the host pointer as upvalue 1 of each closure. A function registered
// any other way would dereference null here.
CMercenaryAI& AiFnHost(lua_State* L) { return *static_cast<CMercenaryAI*>(lua_touserdata(L, lua_upvalueindex(1))); }
bool AiFnIsHomunHost(lua_State* L) { return AiFnHost(L).GetKind() == CMercenaryAI::KIND_HOMUNCULUS; }

// Ids are unsigned 32-bit; other numbers are truncated to integers.
uint32_t AiFnCheckId(lua_State* L, int index) {
    const double value = luaL_checknumber(L, index);
    // NaN, infinities and values outside the 32-bit range become id 0. The step through int64_t
    // makes negative numbers wrap in a defined way: -1 gives 4294967295, and 150.9 gives 150.
    if (!std::isfinite(value) || value <= -4294967296.0 || value >= 4294967296.0) return 0;
    return static_cast<uint32_t>(static_cast<int64_t>(value));
}
int32_t AiFnCheckInt(lua_State* L, int index) { return LuaNumberToInt(luaL_checknumber(L, index)); }

CWorld* AiFnWorld() { return CurrentWorld(); }
CGameMode* AiFnMode() {
    CWorld* world = AiFnWorld();
    return world ? world->m_gameMode : nullptr;
}
CClientData& AiFnData() { return *InstanceCClientData(); }
// AiFnData, AiFnHomunId, AiFnMercId, AiFnCellOf and the target test dereference their singletons
// unchecked, so a script function has to pass this test before it calls one of them.
bool AiFnHaveWorld() { return AiFnWorld() && AiFnMode() && InstanceCClientData(); }

uint32_t AiFnPlayerId() { return InstanceCClientData() ? InstanceCClientData()->m_accountId : 0; }
uint32_t AiFnHomunId() { return static_cast<uint32_t>(AiFnData().m_homun.actorId); }
uint32_t AiFnMercId() { return static_cast<uint32_t>(AiFnData().m_merc.actorId); }

// The player for the player's own id, else the actor of the world's list.
CGameActor* AiFnActorOf(uint32_t id) {
    CWorld* world = AiFnWorld();
    if (!world) return nullptr;
    // The player is held in m_player and is looked up there first; with no m_player the id falls
    // through to the list.
    if (id == AiFnPlayerId() && world->m_player) return world->m_player;
    return world->GetGameActorByAID(id);
}

void AiFnCellOf(const CGameActor& actor, int32_t& x, int32_t& y) { AiFnMode()->WorldToCell(actor.m_pos.x, actor.m_pos.z, x, y); }

void AiFnRedLine(int32_t text) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(1, reinterpret_cast<intptr_t>(MsgStr(text)), kAiFnRedLine, 0);
}

// The homunculus's target test; `ownIds` counts the player and the homunculus.
bool AiFnPassesTargetTest(uint32_t id, bool ownIds = true) {
    // The tests run in a fixed order: own ids, the world's target ids, then the map's rules.
    // AiFnSkillObject passes false for `ownIds`, so there the homunculus's own id has to qualify
    // by one of the later tests.
    if (ownIds && (id == AiFnPlayerId() || id == AiFnHomunId())) return true;
    CWorld* world = AiFnWorld();
    if (world->IsTargetId(id)) return true;
    CGameActor* actor = world->GetGameActorByAID(id);
    // With map mode flag 3 set the team alone decides. Party and guild are not asked, and an id
    // without an actor fails.
    if (world->m_mapModeFlags[3]) return actor && actor->m_team == AiFnMode()->m_ownTeam;
    if (AiFnData().IsPartyMember(static_cast<int32_t>(id), true)) return true;
    const bool guildWar = world->m_mapModeFlags[1] != 0 || world->m_isGuildWarMap != 0;
    // The guild is read from the actor, so an id that has no actor in the list can pass by party
    // but not by guild.
    return guildWar && actor && (AiFnData().IsMyGuild(actor->GetGuildId()) || g_guildInfo.IsAllyGuild(actor->GetGuildId()));
}

// A range widened to the location radius of the homunculus's current target.
int32_t AiFnWidenedRange(int32_t range) {
    CWorld* world = AiFnWorld();
    // The homunculus's command record is used for a mercenary host as well. A range of 1 against a
    // radius of 3 gives 3, a range of 5 stays 5, and without a homunculus or a target the range
    // comes back unchanged.
    CGameActor* homun = world->GetGameActorByAID(AiFnHomunId());
    if (!homun) return range;
    CGameActor* target = world->GetGameActorByAID(homun->GetAiCommand(0)->targetId);
    if (!target) return range;
    const int32_t radius = target->GetNpcLocationRadius();
    return range < radius ? radius : range;
}

void AiFnSendCompanionMove(uint32_t id, int32_t x, int32_t y) {
    uint8_t cell[3];
    PackMoveCell(x, y, cell);
    // The offsets count from the start of the packet: two bytes of opcode, four of id, then the
    // three packed cell bytes at 6 to 8.
    GameRequest(0x0232).U32(2, id).U8(6, cell[0]).U8(7, cell[1]).U8(8, cell[2]).Send();
}

int AiFnGetActors(lua_State* L) {
    lua_newtable(L);
    // Keys start at 1 without gaps so that Lua's length operator and ipairs work. Three listed
    // actors give four entries, the player last; without a world the player's id is the one entry.
    int key = 1;
    if (CWorld* world = AiFnWorld())
        for (const CGameActor* actor : world->m_actorList) {
            // The cast through uint32_t keeps ids from 2147483648 up positive, and a Lua number
            // holds every 32-bit id exactly.
            lua_pushnumber(L, static_cast<lua_Number>(static_cast<uint32_t>(actor->GetAID())));
            lua_rawseti(L, -2, key++);
        }
    lua_pushnumber(L, static_cast<lua_Number>(AiFnPlayerId()));
    lua_rawseti(L, -2, key);
    return 1;
}

int AiFnTrace(lua_State* L) {
    luaL_checkstring(L, 1);
    return 0;
}

int AiFnGetTick(lua_State* L) {
    lua_pushnumber(L, static_cast<lua_Number>(platform::timeGetTime()));
    return 1;
}

// "%d년 %d월 %d일 %d시 %d분 %d초 "
constexpr const char* kAiFnTraceStamp = "%d\xB3\xE2 %d\xBF\xF9 %d\xC0\xCF %d\xBD\xC3 %d\xBA\xD0 %d\xC3\xCA ";

}  // namespace

std::string CMercenaryAI::TraceFilePath() {
    // The error_code overload does not throw. If the working folder can't be read the path is
    // empty and the file name stays relative. "/games/client/data/ai" gives
    // "/games/client/TraceAI.txt".
    std::error_code error;
    std::string folder = std::filesystem::current_path(error).string();
    if (const size_t data = folder.find("/data"); data != std::string::npos) folder.resize(data);
    return (std::filesystem::path(folder) / "TraceAI.txt").string();
}

namespace {

int AiFnTraceAI(lua_State* L) {
    const char* text = luaL_checkstring(L, 1);
    CMercenaryAI::Shared& shared = CMercenaryAI::s_shared;
    // The last line is shared by both hosts and compared with the new one alone: A, A, B, A writes
    // A, B, A. While the switch is off the stored line does not change.
    if (!shared.traceOn || shared.lastTrace == text) return 0;
    shared.lastTrace = text;
    platform::OutputDebugStringA((std::string(text) + "\n").c_str());
    const std::time_t seconds = static_cast<std::time_t>(platform::CalendarTimeNow());
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[96];
    // tm counts years from 1900 and months from 0, hence the two additions.
    std::snprintf(stamp, sizeof stamp, kAiFnTraceStamp, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min, local.tm_sec);
    // The script's text is joined on here instead of going through the format above, so the stamp
    // buffer doesn't cut it and a percent sign in it stays plain text.
    platform::WritePlainFile(CMercenaryAI::TraceFilePath(), std::string(stamp) + text + "\r\n",
                             platform::PlainWrite::kAppend);
    return 0;
}

int AiFnTraceValue(lua_State* L) {
    const char* text = luaL_checkstring(L, 1);
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(1, reinterpret_cast<intptr_t>(text), kAiFnTraceColour, kAiFnTraceLineKind);
    // Handing the argument back lets a script wrap a value inside an expression. luaL_checkstring
    // converts a number in place, so TraceValue(5) returns the string "5".
    lua_pushvalue(L, 1);
    return 1;
}

int AiFnIsMonster(lua_State* L) {
    const uint32_t id = AiFnCheckId(L, 1);
    CGameActor* actor = AiFnHaveWorld() ? AiFnWorld()->GetGameActorByAID(id) : nullptr;
    int result = 0;
    // An id without an actor in the list answers 0. The player's own id is looked up in that list
    // too, not through AiFnActorOf.
    if (actor) {
        const int32_t job = actor->GetDisplayJob();
        bool test = false;
        if (CGameActor::IsMonsterJob(job) && actor->m_objectType != 7) {
            test = actor->m_objectType != 9 && actor->m_objectType != 10;
        } else if (CClientData::IsPlayerJob(job)) {
            CWorld* world = AiFnWorld();
            // Player jobs count as monsters on certain maps alone. Flags 0 and 2 come first and
            // make everyone outside the party a target; flag 1 or a guild war map does so for
            // everyone outside the guild. On other maps the answer is 0.
            if (world->m_mapModeFlags[0] || world->m_mapModeFlags[2]) test = !AiFnData().IsPartyMember(actor->GetAID(), true);
            else if (world->m_mapModeFlags[1] || world->m_isGuildWarMap) test = !AiFnData().IsMyGuild(actor->GetGuildId());
        }
        result = test && (actor->m_optionWord & kAiFnHiddenOptionBits) == 0 ? 1 : 0;
    }
    lua_pushnumber(L, result);
    return 1;
}

// Pushes the message record of a side as a table and consumes it.
int AiFnPushCommand(lua_State* L, bool reserved) {
    const uint32_t id = AiFnCheckId(L, 1);
    if (!AiFnHaveWorld()) return 0;
    const int32_t side = AiFnIsHomunHost(L) ? 0 : 1;
    // A host can read the record of its own companion and no other. Any other id returns no value,
    // which the script sees as nil, and leaves the record untouched.
    if (id != (side == 0 ? AiFnHomunId() : AiFnMercId()) || id == 0) return 0;
    CGameActor* companion = AiFnWorld()->GetGameActorByAID(id);
    if (!companion) return 0;
    AI_COMMAND* record = reserved ? companion->GetAiReservedCommand(side) : companion->GetAiCommand(side);
    const AI_COMMAND command = *record;
    // A mercenary's commands pass unchecked. A homunculus's command needs a non-zero target that
    // passes the test, also for the cell commands 4 and 8, whose target id is not handed to the
    // script.
    const bool passes = side == 1 || (command.targetId != 0 && AiFnPassesTargetTest(command.targetId));
    const auto put = [L](int key, lua_Number value) {
        lua_pushnumber(L, value);
        lua_rawseti(L, -2, key);
    };
    lua_newtable(L);
    // Key 1 is the command number and the meaning of the later keys depends on it. An empty record
    // gives a table holding just 0.
    put(1, command.command);
    switch (command.command) {
    case 1:
    case 5:
        put(2, command.x);
        put(3, command.y);
        break;
    case 3:
        // A refused command still reaches the script under its number, with zeros for its values:
        // command 3 becomes {3, 0}, and the player sees the red line.
        put(2, passes ? command.targetId : 0);
        if (!passes) AiFnRedLine(kAiFnNoTargetText);
        break;
    case 4:
        put(2, passes ? command.x : 0);
        put(3, passes ? command.y : 0);
        if (!passes) AiFnRedLine(kAiFnNoCellText);
        break;
    case 7:
        put(2, passes ? command.skillLevel : 0);
        put(3, passes ? command.skillId : 0);
        put(4, passes ? command.targetId : 0);
        if (!passes) AiFnRedLine(kAiFnNoTargetText);
        break;
    case 8:
        put(2, passes ? command.skillLevel : 0);
        put(3, passes ? command.skillId : 0);
        put(4, passes ? command.x : 0);
        put(5, passes ? command.y : 0);
        if (!passes) AiFnRedLine(kAiFnNoCellText);
        break;
    default:
        break;
    }
    // Clearing the number alone consumes the command, so the next call returns {0}. The target id
    // has to stay, because AiFnWidenedRange reads it from this record afterwards.
    record->command = 0;
    return 1;
}

int AiFnGetMsg(lua_State* L) { return AiFnPushCommand(L, false); }
int AiFnGetResMsg(lua_State* L) { return AiFnPushCommand(L, true); }

// The test for 0 keeps an id of 0 from matching a companion slot that holds 0.
bool AiFnIsOwnCompanion(uint32_t id) { return id != 0 && (id == AiFnHomunId() || id == AiFnMercId()); }

int AiFnMove(lua_State* L) {
    const uint32_t id = AiFnCheckId(L, 1);
    // Arguments are read before any state is tested, so a wrong type raises its script error even
    // when there is no world.
    int32_t x = AiFnCheckInt(L, 2), y = AiFnCheckInt(L, 3);
    if (!AiFnHaveWorld() || !AiFnIsOwnCompanion(id)) return 0;
    CGameActor* companion = AiFnWorld()->GetGameActorByAID(id);
    if (!companion) return 0;
    // The second search runs when the cell itself can't be walked to. If both fail, the call ends
    // without a request.
    if (!AiFnMode()->CanMoveTo(x, y) && !AiFnMode()->FindReachableCellOnLine(x, y)) return 0;
    int32_t cx = 0, cy = 0;
    AiFnCellOf(*companion, cx, cy);
    // The limit is on the sum of both axes, not the straight distance: 10 and 14 cells make 24 and
    // are sent, 13 and 12 make 25 and are dropped without an error.
    if (std::abs(cx - x) + std::abs(cy - y) > kAiFnMaxMoveCells) return 0;
    AiFnSendCompanionMove(id, x, y);
    return 0;
}

int AiFnMoveToOwner(lua_State* L) {
    const uint32_t id = AiFnCheckId(L, 1);
    if (!AiFnHaveWorld() || !AiFnIsOwnCompanion(id) || !AiFnWorld()->GetGameActorByAID(id)) return 0;
    // The request carries the id and no cell, and unlike AiFnMove there is no distance limit here.
    GameRequest(0x0234).U32(2, id).Send();
    return 0;
}

// The companion's attack delay in ms: the last of the eight combat values
// the server reported for it.
int32_t AiFnAttackDelay(int32_t side) {
    const CClientData& data = AiFnData();
    return side == 0 ? data.m_homunValues.values[7] : data.m_mercValues.values[7];
}

int AiFnAttack(lua_State* L) {
    const uint32_t id = AiFnCheckId(L, 1);
    const uint32_t target = AiFnCheckId(L, 2);
    if (!AiFnHaveWorld()) return 0;
    const int32_t side = AiFnIsHomunHost(L) ? 0 : 1;
    if (side == 0) {
        // A homunculus may not attack the mercenary and its target must pass the target test. The
        // test for a non-zero mercenary id keeps a missing mercenary from matching target 0.
        if (id != AiFnHomunId() || (AiFnMercId() != 0 && target == AiFnMercId()) || !AiFnPassesTargetTest(target)) return 0;
    } else {
        // A mercenary host has no target test; its one forbidden target is the homunculus.
        if (id != AiFnMercId() || (AiFnHomunId() != 0 && target == AiFnHomunId())) return 0;
    }
    CGameActor* companion = AiFnWorld()->GetGameActorByAID(id);
    CGameActor* victim = AiFnActorOf(target);
    if (!companion || !victim || (victim->m_optionWord & kAiFnHiddenOptionBits) != 0) return 0;
    CMercenaryAI::Shared& shared = CMercenaryAI::s_shared;
    const uint32_t now = platform::timeGetTime();
    const uint32_t delay = static_cast<uint32_t>(AiFnAttackDelay(side));
    // The signed difference keeps working when the millisecond clock wraps. With a last attack at
    // 1000 and a delay of 500, a call at 1500 sends nothing and one at 1501 does. A call that
    // comes too early leaves the stored time alone, so a script may ask every step without pushing
    // its next attack back.
    if (static_cast<int32_t>(now - (shared.lastAttack[side] + delay)) > 0) {
        GameRequest(0x0233).U32(2, id).U32(6, target).U8(10, 0).Send();
        shared.lastAttack[side] = now;
    }
    return 0;
}

bool AiFnCompanionSkill(int32_t skill) { return CClientData::IsHomunSkill(skill) || CClientData::IsMercSkill(skill); }

bool AiFnCompanionActing(const CGameActor& companion) {
    return companion.m_state == 0 || companion.m_state == 1 || companion.m_state == 4;
}

int AiFnSkillObject(lua_State* L) {
    const uint32_t id = AiFnCheckId(L, 1);
    const int32_t level = AiFnCheckInt(L, 2);
    const int32_t skill = AiFnCheckInt(L, 3);
    const uint32_t target = AiFnCheckId(L, 4);
    if (!AiFnHaveWorld() || AiFnData().GetSkillInfo(skill).kind == 0 || !AiFnIsOwnCompanion(id) || !AiFnCompanionSkill(skill))
        return 0;
    CGameActor* victim = AiFnActorOf(target);
    if (target != AiFnPlayerId()) {
        // A target equal to the player skips both this test and the hidden test, so skills on the
        // owner aren't refused here.
        if (AiFnIsHomunHost(L) && !AiFnPassesTargetTest(target, false)) return 0;
        if (victim && (victim->m_optionWord & kAiFnHiddenOptionBits) != 0) return 0;
    }
    CGameActor* companion = AiFnWorld()->GetGameActorByAID(id);
    if (victim && companion && AiFnCompanionActing(*companion)) AiFnMode()->SendMsg(69, skill, target, level, 0);
    // This message goes out even if the skill above was held back because the victim or companion
    // is missing or the companion is in another state.
    AiFnMode()->SendMsg(26);
    // The result tells the script about the kind of skill, not whether the skill was sent.
    if (!IsPlayerTargetSkill(skill)) return 0;
    lua_pushnumber(L, 1);
    return 1;
}

int AiFnSkillGround(lua_State* L) {
    const uint32_t id = AiFnCheckId(L, 1);
    const int32_t level = AiFnCheckInt(L, 2);
    const int32_t skill = AiFnCheckInt(L, 3);
    const int32_t x = AiFnCheckInt(L, 4), y = AiFnCheckInt(L, 5);
    if (!AiFnHaveWorld() || !AiFnIsOwnCompanion(id) || !AiFnCompanionSkill(skill)) return 0;
    // A cell has no owner to test, so a homunculus needs at least one target id in the world
    // before it may use a ground skill. A mercenary does not.
    if (AiFnIsHomunHost(L) && AiFnWorld()->m_targetIds.empty()) {
        AiFnRedLine(kAiFnNoCellText);
        return 0;
    }
    CGameActor* companion = AiFnWorld()->GetGameActorByAID(id);
    // The order differs from the script's arguments, where the level comes first. The array lives
    // on this stack frame, so its address holds for the length of the SendMsg call and no longer.
    int32_t record[4] = {skill, x, y, level};
    if (companion && AiFnCompanionActing(*companion)) AiFnMode()->SendMsg(70, reinterpret_cast<intptr_t>(record));
    AiFnMode()->SendMsg(26);
    return 0;
}

// AiFnGetV kind 13: the target's cell moved toward the companion by a skill's range.
void AiFnMoveCellBySkillRange(lua_State* L, uint32_t targetId, int32_t skill, int32_t level, int32_t& x, int32_t& y) {
    const uint32_t companionId = AiFnIsHomunHost(L) ? AiFnHomunId() : AiFnMercId();
    CGameActor* companion = AiFnWorld()->GetGameActorByAID(companionId);
    // For the player and the own companions the caller's x and y stay as they are: the actor's own
    // cell.
    if (targetId == AiFnPlayerId() || AiFnData().IsOwnCompanionId(static_cast<int32_t>(targetId)) || !companion) return;
    int32_t cx = 0, cy = 0;
    AiFnCellOf(*companion, cx, cy);
    // Skill 0 has no range of its own, but the location radius may still widen it. If the reach
    // stays 0 the target's own cell is the answer.
    const int32_t reach = AiFnWidenedRange(skill == 0 ? 0 : AiFnMode()->GetSkillRange(skill, level));
    if (reach <= 0) return;
    const float dx = static_cast<float>(cx - x), dy = static_cast<float>(y - cy);
    const float distance = std::sqrt(dx * dx + dy * dy);
    int32_t nx = cx, ny = cy;
    // A companion on the target's own cell has no direction (the angle would
    // be NaN and its cell garbage): it keeps its own cell, already in range.
    if (distance > 0.0f) {
        const float angle = std::acos(dx / distance);
        nx = static_cast<int32_t>(static_cast<float>(x) + std::cos(angle) * static_cast<float>(reach));
        ny = static_cast<int32_t>(static_cast<float>(y) - std::sin(angle) * static_cast<float>(reach));
    }
    if (distance > 0.0f && (AiFnMode()->CanMoveTo(nx, ny) || AiFnMode()->FindReachableCellOnLine(nx, ny))) {
        x = nx;
        y = ny;
    } else {
        x = cx;
        y = cy;
    }
}

int AiFnGetV(lua_State* L) {
    const int32_t kind = AiFnCheckInt(L, 1);
    const uint32_t id = AiFnCheckId(L, 2);
    if (!AiFnHaveWorld()) return 0;
    const bool homun = AiFnIsHomunHost(L);
    CGameActor* actor = AiFnActorOf(id);
    const bool isPlayer = id == AiFnPlayerId();
    // Its 1 is the count of results that a C function returns to Lua, so a case can return
    // number(...) directly.
    const auto number = [L](lua_Number value) {
        lua_pushnumber(L, value);
        return 1;
    };
    const int32_t side = homun ? 0 : 1;
    const COMPANION_STATE& companion = homun ? AiFnData().m_homun : AiFnData().m_merc;
    const bool isCompanion = id != 0 && id == static_cast<uint32_t>(companion.actorId);
    switch (kind) {
    case 0:
        return number(AiFnPlayerId());
    case 1:
    case 13: {
        // The pair -1, -1 stands for an actor that is missing, hidden or, for a homunculus host,
        // refused by the target test. Two values are returned in every case.
        int32_t x = -1, y = -1;
        const bool hidden = actor && !isPlayer && (actor->m_optionWord & kAiFnHiddenOptionBits) != 0;
        const bool refused = homun && !isPlayer && id != AiFnHomunId() && !AiFnPassesTargetTest(id);
        if (actor && !hidden && !refused) {
            AiFnCellOf(*actor, x, y);
            if (kind == 13) AiFnMoveCellBySkillRange(L, id, AiFnCheckInt(L, 3), AiFnCheckInt(L, 4), x, y);
        }
        lua_pushnumber(L, x);
        lua_pushnumber(L, y);
        return 2;
    }
    case 2:
        lua_pushvalue(L, lua_gettop(L));
        return 1;
    case 3:
        return number(actor ? actor->m_state : -1);
    case 4: {
        const int32_t range = CMercenaryAI::s_shared.attackRange[side];
        return number(!actor || range == 0 ? -1 : range);
    }
    case 5:
        // With the actor in state 3 a mercenary host gets -1, while a homunculus host still gets
        // the stored target id.
        if (!actor || (!homun && actor->m_state == 3)) return number(-1);
        return number(static_cast<uint32_t>(actor->m_attackTargetId));
    case 6: {
        const int32_t skill = AiFnCheckInt(L, 3);
        const CSkillInfo info = homun ? AiFnData().FindHomunSkillInfo(skill) : AiFnData().FindMercSkillInfo(skill);
        // A skill without information answers 1 and is not widened.
        return number(info.kind == 0 ? 1 : AiFnWidenedRange(info.range));
    }
    case 7:
        if (!homun) return 0;
        // The remainder takes the offset off the job number: 6001 gives 1. A mercenary host gets
        // no value for this kind.
        return number(actor ? actor->GetDisplayJob() % 6000 : -1);
    case 8:
    case 9:
    case 10:
    case 11: {
        const CClientData& data = AiFnData();
        // Both arrays follow the kinds, 8 for hp, 9 for sp, 10 and 11 for their maxima, and must
        // keep this order because kind - 8 is the index.
        const int32_t own[4] = {data.m_hp, data.m_sp, data.m_maxHp, data.m_maxSp};
        const int32_t its[4] = {companion.hp, companion.sp, companion.maxHp, companion.maxSp};
        if (isPlayer) return number(own[kind - 8]);
        return number(isCompanion ? its[kind - 8] : -1);
    }
    case 12: {
        if (homun) return 0;
        if (!actor) return number(-1);
        const int32_t job = actor->GetDisplayJob();
        // Job 6018 gives 2 and job 6052 gives 36. Anything outside the range gives 1, which is
        // also what the formula would give for 6017.
        return number(job >= 6018 && job <= 6052 ? job % 6017 + 1 : 1);
    }
    case 14:
        return number(AiFnWidenedRange(AiFnMode()->GetSkillRange(AiFnCheckInt(L, 3), AiFnCheckInt(L, 4))));
    default:
        return 0;
    }
}

}  // namespace

void CMercenaryAI::RegisterFunctions() {
    if (!m_state) return;
    struct Entry {
        const char* name;
        lua_CFunction function;
    };
    // These names are the interface that user scripts call; a renamed entry is nil in the script
    // and calling it raises an error.
    const Entry entries[] = {{"GetActors", AiFnGetActors}, {"Trace", AiFnTrace},     {"GetTick", AiFnGetTick},
                             {"SkillGround", AiFnSkillGround}, {"IsMonster", AiFnIsMonster}, {"TraceAI", AiFnTraceAI},
                             {"MoveToOwner", AiFnMoveToOwner}, {"Move", AiFnMove},       {"GetMsg", AiFnGetMsg},
                             {"GetResMsg", AiFnGetResMsg},   {"SkillObject", AiFnSkillObject}, {"GetV", AiFnGetV},
                             {"Attack", AiFnAttack},         {"TraceValue", AiFnTraceValue}};
    for (const Entry& entry : entries) {
        // A light userdata is a bare pointer that Lua neither owns nor frees, so the host must
        // stay at its address as long as the state can run these functions.
        lua_pushlightuserdata(m_state, this);
        lua_pushcclosure(m_state, entry.function, 1);
        lua_setglobal(m_state, entry.name);
    }
}
