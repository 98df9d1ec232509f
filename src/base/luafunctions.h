#pragma once
// The client's C functions that the main script state offers to the data
// scripts, registered by CLuaBridge::Init under their fixed names.
struct lua_State;

void RegisterClientLuaFunctions(lua_State* L);

int TraceValue(lua_State* L);
int c_GetMsgString(lua_State* L);
int SetSubChatWndList(lua_State* L);
int SetSubChatWndOption(lua_State* L);
int c_ReqEmotion(lua_State* L);
int c_SetCmdOnOffList(lua_State* L);
int c_GetCmdOnOffValue(lua_State* L);
int c_AddSkillList(lua_State* L);
int c_AddNeedSkillList(lua_State* L);
int RGB(lua_State* L);
int c_ChangeDirectoryOfDatas(lua_State* L);
int add_ingredient(lua_State* L);
int add_ingredient_lapine_upgrade_box(lua_State* L);
int add_cashshop_banner(lua_State* L);
