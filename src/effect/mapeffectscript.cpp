/*
 * Turns calls from map scripts into effect settings. Each script function supplies a setter kind
 * and an effect id; SetInfo then checks the arguments, copies the values and passes them on
 * through ScriptLinks. Scripts can call the functions by name once RegisterMapEffectLuaFunctions
 * has run on their Lua state.
 */
#include "effect/mapeffectscript.h"

#include <lua5.1/lua.hpp>

#include <vector>

#include "base/luabridge.h"
#include "base/scriptlinks.h"

namespace {

constexpr int kMaxValues = 64;

// Reads index, property and the values from `first` on and hands them to the
// effect framework.
int SetInfo(lua_State* L, MapEffectSetter setter, int32_t effectId, int first) {
    // Everything is checked before an object is made: an argument error leaves
    // by a long jump.
    const int32_t index = LuaNumberToInt(luaL_checknumber(L, first));
    const int32_t property = LuaNumberToInt(luaL_checknumber(L, first + 1));
    int top = lua_gettop(L);
    // With first = 1 the values start at argument 3, so 64 of them end at argument 66; later ones
    // are dropped unchecked.
    if (top > first + 1 + kMaxValues) top = first + 1 + kMaxValues;
    for (int i = first + 2; i <= top; ++i) {
        if (lua_type(L, i) != LUA_TSTRING) luaL_checknumber(L, i);
    }
    std::vector<ScriptValue> values;
    for (int i = first + 2; i <= top; ++i) {
        ScriptValue v;
        // The Lua type decides, not whether the text could be read as a number: a string such as
        // "12" stays text.
        if (lua_type(L, i) == LUA_TSTRING) {
            v.isText = true;
            v.text = lua_tostring(L, i);
        } else {
            v.number = lua_tonumber(L, i);
        }
        values.push_back(std::move(v));
    }
    ScriptLinks().SetMapEffectInfo(setter, effectId, index, property, values);
    return 0;
}

}  // namespace

int SetEmitterInfo(lua_State* L) { return SetInfo(L, MapEffectSetter::Emitter, 974, 1); }
int SetMagicFloorInfo(lua_State* L) { return SetInfo(L, MapEffectSetter::MagicFloor, 1025, 1); }
int SetEvilsPawInfo(lua_State* L) { return SetInfo(L, MapEffectSetter::EvilsPaw, 1039, 1); }
int SetOtherEffectInfo(lua_State* L) {
    // The effect id takes argument 1, which moves the index to 2, the property to 3 and the values
    // to 4 onwards.
    return SetInfo(L, MapEffectSetter::Other, LuaNumberToInt(luaL_checknumber(L, 1)), 2);
}
int SetAnimatedEmitterInfo(lua_State* L) { return SetInfo(L, MapEffectSetter::AnimatedEmitter, 1073, 1); }
int SetEZ2STRInfo(lua_State* L) { return SetInfo(L, MapEffectSetter::EZ2STR, 1412, 1); }

void RegisterMapEffectLuaFunctions(lua_State* L) {
    lua_register(L, "SetEmitterInfo", SetEmitterInfo);
    lua_register(L, "SetMagicFloorInfo", SetMagicFloorInfo);
    lua_register(L, "SetEvilsPawInfo", SetEvilsPawInfo);
    lua_register(L, "SetOtherEffectInfo", SetOtherEffectInfo);
    lua_register(L, "SetAnimatedEmitterInfo", SetAnimatedEmitterInfo);
    lua_register(L, "SetEZ2STRInfo", SetEZ2STRInfo);
}
