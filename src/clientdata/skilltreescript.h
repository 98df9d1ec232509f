#pragma once
// The skill-tree scripts' functions, which fill the player's skill collections
// (reached through the script links; nothing happens without them).
struct lua_State;

// Registers the two functions below under their own names.
void RegisterSkillTreeLuaFunctions(lua_State* L);
// c_AddSkillList (tree, skill id, name, tree cell, max level, learnable)
int c_AddSkillList(lua_State* L);
// c_AddNeedSkillList (skill id, needed skill id, needed level)
int c_AddNeedSkillList(lua_State* L);
