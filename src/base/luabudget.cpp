#include "base/luabudget.h"

#include <lua5.1/lua.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

void* BudgetAlloc(void* ud, void* block, size_t oldSize, size_t newSize) {
    auto* budget = static_cast<LuaMemoryBudget*>(ud);
    if (newSize == 0) {
        std::free(block);
        budget->used -= oldSize;
        return nullptr;
    }
    // The state passes the old size only for a block it holds; a new block
    // comes with a type tag in its place.
    const size_t held = block ? oldSize : 0;
    if (newSize > held && newSize - held > budget->limit - std::min(budget->limit, budget->used)) return nullptr;
    void* grown = std::realloc(block, newSize);
    // A failed shrink keeps the old block, which the state may go on using.
    if (!grown) return newSize <= held ? block : nullptr;
    budget->used = budget->used - held + newSize;
    return grown;
}

int Panic(lua_State* L) {
    std::fprintf(stderr, "PANIC: unprotected error in call to Lua API (%s)\n", lua_tostring(L, -1));
    return 0;
}

constexpr const char* kStopMessage = "the script ran too long (past its step limit)";

void StopRun(lua_State* L, lua_Debug* where) {
    // From now on every instruction fails, so a pcall in the script cannot
    // catch the stop and loop on.
    lua_sethook(L, StopRun, LUA_MASKCOUNT, 1);
    // Named by the file and line it was running, as the script's own errors.
    if (where && lua_getinfo(L, "Sl", where) && where->currentline > 0)
        luaL_error(L, "%s:%d: %s", where->short_src, where->currentline, kStopMessage);
    luaL_error(L, "%s", kStopMessage);
}

}  // namespace

lua_State* NewBudgetedLuaState(LuaMemoryBudget& budget) {
    lua_State* L = lua_newstate(BudgetAlloc, &budget);
    if (L) lua_atpanic(L, Panic);
    return L;
}

ScopedStepLimit::ScopedStepLimit(lua_State* L, int32_t steps)
    : m_state(L),
      m_previousHook(lua_gethook(L)),
      m_previousMask(lua_gethookmask(L)),
      m_previousCount(lua_gethookcount(L)),
      // A run inside a run (a client function that calls back into the
      // state) counts against the outer one's steps: setting the hook anew
      // would start the count again each time, and a loop around such a call
      // would never stop.
      m_nested(m_previousHook == StopRun) {
    if (!m_nested) lua_sethook(L, StopRun, LUA_MASKCOUNT, steps);
}

ScopedStepLimit::~ScopedStepLimit() {
    if (!m_nested) lua_sethook(m_state, m_previousHook, m_previousMask, m_previousCount);
}

const char* ScopedStepLimit::Message() { return kStopMessage; }

ScopedMemoryLimit::ScopedMemoryLimit(lua_State* L, LuaMemoryBudget& budget, size_t extra)
    : m_state(L), m_budget(budget), m_previousLimit(budget.limit) {
    const size_t room = budget.used <= budget.limit ? budget.limit - budget.used : 0;
    budget.limit = budget.used + std::min(extra, room);
}

ScopedMemoryLimit::~ScopedMemoryLimit() {
    lua_gc(m_state, LUA_GCCOLLECT, 0);
    m_budget.limit = m_previousLimit;
}
