#pragma once
// The script functions through which map scripts configure the effects placed
// on a map: each finds the index-th map effect of its effect id and sets the
// property whose number follows from the values after it.
struct lua_State;

// Registers the six functions below under their own names.
void RegisterMapEffectLuaFunctions(lua_State* L);

int SetEmitterInfo(lua_State* L);          // effect 974: index, property, values
int SetMagicFloorInfo(lua_State* L);       // effect 1025
int SetEvilsPawInfo(lua_State* L);         // effect 1039
int SetOtherEffectInfo(lua_State* L);      // effect id, index, property, value
int SetAnimatedEmitterInfo(lua_State* L);  // effect 1073
int SetEZ2STRInfo(lua_State* L);           // effect 1412: index, property, number or text
