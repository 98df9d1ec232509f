/*
 * Gives Lua scripts a set of global functions for messages, options, colours, folder moves and
 * shop data. Each takes its arguments from stack index 1 upward and returns how many results it
 * leaves for the script. Several only check their arguments and pass them to the object behind
 * ScriptLinks(). RegisterClientLuaFunctions has to run on a state before a script there can call
 * them.
 */
#include "base/luafunctions.h"

#include <lua5.1/lua.hpp>

#include <cstring>
#include <string>

#include "base/file.h"
#include "base/folderutil.h"
#include "base/luabridge.h"
#include "base/msgstringtable.h"
#include "base/random.h"
#include "base/scriptlinks.h"
#include "platform/folderops.h"
#include "platform/messagebox.h"
#include "platform/pathrename.h"

// A script function leaves through a long jump when an argument check fails,
// so each one checks all of its arguments before it makes any object.

namespace {

// A numeric string such as "12" passes too, as luaL_checknumber converts it; anything else raises
// a script error and does not return here.
int CheckInt(lua_State* L, int index) { return LuaNumberToInt(luaL_checknumber(L, index)); }

// The message a mode answers with an emotion request.
constexpr int kModeMsgReqEmotion = 31;

// A folder name from a script that may be renamed: relative, without a drive
// and without any ".." step, so it stays inside the program's folder.
bool IsInsideProgramFolder(const std::string& path) { return !path.empty() && CFile::IsSafeDataName(path); }

}  // namespace

int TraceValue(lua_State* L) {
    const char* text = luaL_checkstring(L, 1);
    platform::MessageBoxA(nullptr, text, "Lua error", platform::MB_OK);
    // Nothing is pushed, so the result is whatever lies on top of the stack: with a single
    // argument, the text itself.
    return 1;
}

int c_GetMsgString(lua_State* L) {
    const int id = CheckInt(L, 1);
    // A negative id never reaches the message table and gives an empty string.
    lua_pushstring(L, id >= 0 ? MsgStr(id) : "");
    return 1;
}

int c_ReqEmotion(lua_State* L) {
    int emotion = CheckInt(L, 1);
    if (emotion >= 0) {
        // Two numbers stand for a group, from which one is drawn: 58 gives 58 to 63 and 81 gives
        // 81 to 87 for a non-negative draw. A draw of 9 turns 58 into 61, as 9 % 6 is 3.
        if (emotion == 58) {
            emotion += ClientRand() % 6;
        } else if (emotion == 81) {
            emotion += ClientRand() % 7;
        }
        ScriptLinks().SendModeMsg(kModeMsgReqEmotion, emotion, 0, 0, 0);
    }
    // The script gets the number after the draw, the same one that was sent; a negative request
    // comes back unchanged with nothing sent.
    lua_pushnumber(L, emotion);
    return 1;
}

int c_SetCmdOnOffList(lua_State* L) {
    const char* command = luaL_checkstring(L, 1);
    const int value = CheckInt(L, 2);
    ScriptLinks().SetCmdOption(command, value);
    return 0;
}

int c_GetCmdOnOffValue(lua_State* L) {
    const char* command = luaL_checkstring(L, 1);
    lua_pushnumber(L, ScriptLinks().FindCmdOptionValue(command));
    return 1;
}

int RGB(lua_State* L) {
    // Only the low eight bits count, so 256 becomes 0 and -1 becomes 255, and no component can
    // spill into its neighbour.
    const uint32_t red = static_cast<uint32_t>(CheckInt(L, 1)) & 0xFF;
    const uint32_t green = static_cast<uint32_t>(CheckInt(L, 2)) & 0xFF;
    const uint32_t blue = static_cast<uint32_t>(CheckInt(L, 3)) & 0xFF;
    // Red takes the lowest byte: (255, 128, 0) gives 255 + 128 * 256 = 33023.
    lua_pushnumber(L, red | green << 8 | blue << 16);
    return 1;
}

// Moves the folder `name` from one parent folder to another. The script gets no result in any
// case, whether the folder moved or not.
int c_ChangeDirectoryOfDatas(lua_State* L) {
    const char* nameArg = luaL_checkstring(L, 1);
    const char* fromArg = luaL_checkstring(L, 2);
    const char* toArg = luaL_checkstring(L, 3);
    const std::string name = nameArg;
    const std::string from = fromArg;
    const std::string to = toArg;
    if (!IsInsideProgramFolder(name) || !IsInsideProgramFolder(from) || !IsInsideProgramFolder(to)) return 0;
    const std::string source = from + "\\" + name;
    const std::string target = to + "\\" + name;
    // An existing target is left alone, which also makes a repeated call harmless once the folder
    // has moved.
    if (platform::PathExists(target)) return 0;
    if (!platform::PathExists(source)) return 0;
    // Comes after both existence checks, so a call with nothing to move creates no empty folders.
    if (!MakeDirectories(to)) return 0;
    platform::RenamePath(source, target);
    return 0;
}

int add_ingredient(lua_State* L) {
    const int itemId = CheckInt(L, 1);
    // Both arguments are checked before the call, so an incomplete entry adds nothing.
    const int amount = CheckInt(L, 2);
    ScriptLinks().AddLapineIngredient(itemId, amount);
    return 0;
}

int add_ingredient_lapine_upgrade_box(lua_State* L) {
    const int itemId = CheckInt(L, 1);
    ScriptLinks().AddLapineUpgradeIngredient(itemId);
    return 0;
}

int add_cashshop_banner(lua_State* L) {
    const char* image = luaL_checkstring(L, 1);
    const char* link = luaL_checkstring(L, 2);
    ScriptLinks().AddCashShopBanner(image, link);
    return 0;
}

void RegisterClientLuaFunctions(lua_State* L) {
    struct Entry {
        const char* name;
        lua_CFunction function;
    };
    // The strings are the names scripts use; renaming one here breaks those scripts only when they
    // run.
    static constexpr Entry kFunctions[] = {
        {"TraceValue", TraceValue},
        {"c_GetMsgString", c_GetMsgString},
        {"c_ReqEmotion", c_ReqEmotion},
        {"c_SetCmdOnOffList", c_SetCmdOnOffList},
        {"c_GetCmdOnOffValue", c_GetCmdOnOffValue},
        {"RGB", RGB},
        {"c_ChangeDirectoryOfDatas", c_ChangeDirectoryOfDatas},
        {"add_ingredient", add_ingredient},
        {"add_ingredient_lapine_upgrade_box", add_ingredient_lapine_upgrade_box},
        {"add_cashshop_banner", add_cashshop_banner},
    };
    for (const Entry& e : kFunctions) lua_register(L, e.name, e.function);
    // Runs last, so a global it sets under one of the names above would replace that entry.
    ScriptLinks().RegisterScriptFunctions(L);
}
