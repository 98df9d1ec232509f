#pragma once
// The client's C functions that the main script state offers to the data
// scripts, registered by CLuaBridge::Init under their fixed names, followed
// by those of the subsystems above the foundation (through the script links).
struct lua_State;

void RegisterClientLuaFunctions(lua_State* L);

int TraceValue(lua_State* L);
int c_GetMsgString(lua_State* L);
int c_ReqEmotion(lua_State* L);
int c_SetCmdOnOffList(lua_State* L);
int c_GetCmdOnOffValue(lua_State* L);
int RGB(lua_State* L);
int c_ChangeDirectoryOfDatas(lua_State* L);
int add_ingredient(lua_State* L);
int add_ingredient_lapine_upgrade_box(lua_State* L);
int add_cashshop_banner(lua_State* L);
