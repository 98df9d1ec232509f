#include "clientdata/skilltreescript.h"

#include <lua5.1/lua.hpp>

#include "base/luabridge.h"
#include "base/scriptlinks.h"
#include "clientdata/skillinfo.h"

// A script function leaves through a long jump when an argument check fails,
// so each one checks all of its arguments before it makes any object.

int c_AddSkillList(lua_State* L) {
    const int treeKey = LuaNumberToInt(luaL_checknumber(L, 1));
    const int skillId = LuaNumberToInt(luaL_checknumber(L, 2));
    const char* name = luaL_checkstring(L, 3);
    const int position = LuaNumberToInt(luaL_checknumber(L, 4));
    const int maxLevel = LuaNumberToInt(luaL_checknumber(L, 5));
    const int learnable = LuaNumberToInt(luaL_checknumber(L, 6));
    if (name[0] == '\0' || position == -1 || maxLevel == -1) return 1;
    CPlayerSkillBundle* bundle = ScriptLinks().GetPlayerSkillBundle();
    if (!bundle) return 1;
    CSkillInfo skill;
    skill.kind = 1;
    skill.id = skillId;
    skill.name = name;  // a copy: the script's string goes with the script value
    skill.treeCell = position;
    skill.maxLevel = maxLevel;
    skill.learnable = learnable;
    bundle->AddTreeSkill(treeKey, skill);
    return 1;
}

int c_AddNeedSkillList(lua_State* L) {
    const int skillId = LuaNumberToInt(luaL_checknumber(L, 1));
    const int needSkillId = LuaNumberToInt(luaL_checknumber(L, 2));
    const int needLevel = LuaNumberToInt(luaL_checknumber(L, 3));
    if (skillId == -1 || needSkillId == -1 || needLevel == -1) return 1;
    CPlayerSkillBundle* bundle = ScriptLinks().GetPlayerSkillBundle();
    CSkillInfo* skill = bundle ? bundle->FindTreeSkill(skillId) : nullptr;
    if (skill && skill->kind != 0) skill->needSkills.emplace_back(needSkillId, needLevel);
    return 1;
}

void RegisterSkillTreeLuaFunctions(lua_State* L) {
    lua_register(L, "c_AddSkillList", c_AddSkillList);
    lua_register(L, "c_AddNeedSkillList", c_AddNeedSkillList);
}
