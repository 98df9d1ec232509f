/*
 * Holds two stores that live in function-local statics, built on first use, and lets Lua scripts
 * fill them through global functions registered by RegisterMapServiceLuaFunctions.
 */
#include "ui/mapservicelist.h"

#include <lua5.1/lua.hpp>

#include "base/luabridge.h"

std::map<std::string, std::vector<std::string>>& ServiceMapList() {
    static std::map<std::string, std::vector<std::string>> list;
    return list;
}

std::map<std::string, std::pair<float, float>>& ExceptionMiniMapPosList() {
    static std::map<std::string, std::pair<float, float>> list;
    return list;
}

int AddItmeTozovidServiceMapList(lua_State* L) {
    // Every argument is read before any object is made: an argument error
    // leaves this function by a long jump.
    const char* key = luaL_checkstring(L, 1);
    const char* destination = luaL_checkstring(L, 2);
    // The first route of a key creates its list; later ones append in call order, and duplicates
    // stay.
    ServiceMapList()[key].emplace_back(destination);
    return 0;
}

int AddItmeToExceptionMiniMapPosList(lua_State* L) {
    const char* map = luaL_checkstring(L, 1);
    float x = static_cast<float>(LuaNumberToInt(luaL_checknumber(L, 2)));
    float y = static_cast<float>(LuaNumberToInt(luaL_checknumber(L, 3)));
    // One position per map: a later call for the same map replaces the earlier one.
    ExceptionMiniMapPosList()[map] = {x, y};
    return 0;
}

void RegisterMapServiceLuaFunctions(lua_State* L) {
    lua_register(L, "AddItmeTozovidServiceMapList", AddItmeTozovidServiceMapList);
    lua_register(L, "AddItmeToExceptionMiniMapPosList", AddItmeToExceptionMiniMapPosList);
}
