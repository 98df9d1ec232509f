#include "base/luabudget.h"

#include <lua5.1/lua.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// How often a counted run looks at its steps and its clock: rarely enough to
// cost nothing, often enough that a loop of cheap steps stops on time.
constexpr int32_t kCheckEverySteps = 10'000;
// An allocation this large is slow work in itself (a long string built or
// copied), so the run's clock is looked at then too: a loop of a few such
// steps may take seconds between two step checks.
constexpr size_t kClockCheckBytes = size_t{64} << 10;

int64_t ThreadTimeNs() {
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) return 0;
    return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void StopRun(lua_State* L, lua_Debug* where);

bool PastDeadline(const LuaMemoryBudget& budget) {
    return budget.deadlineNs != 0 && ThreadTimeNs() > budget.deadlineNs;
}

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
    const size_t cap = budget->running ? budget->limit : budget->limit + kClientMemoryReserve;
    if (newSize > held && newSize - held > cap - std::min(cap, budget->used)) return nullptr;
    if (budget->running && !budget->timedOut && newSize - std::min(newSize, held) >= kClockCheckBytes &&
        PastDeadline(*budget)) {
        // The allocation itself goes ahead; the run stops at its next step.
        budget->timedOut = true;
        lua_sethook(budget->running, StopRun, LUA_MASKCOUNT, 1);
    }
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

constexpr const char* kStopMessage = "the script ran too long";
constexpr const char* kStepStopMessage = "the script ran too long (past its step limit)";
constexpr const char* kTimeStopMessage = "the script ran too long (past its time limit)";

LuaMemoryBudget* BudgetOf(lua_State* L) {
    void* ud = nullptr;
    return lua_getallocf(L, &ud) == BudgetAlloc ? static_cast<LuaMemoryBudget*>(ud) : nullptr;
}

void StopRun(lua_State* L, lua_Debug* where) {
    // From now on every instruction fails, so a pcall in the script cannot
    // catch the stop and loop on.
    lua_sethook(L, StopRun, LUA_MASKCOUNT, 1);
    const LuaMemoryBudget* budget = BudgetOf(L);
    const char* message = budget && budget->timedOut ? kTimeStopMessage : kStepStopMessage;
    // Named by the file and line it was running, as the script's own errors.
    if (where && lua_getinfo(L, "Sl", where) && where->currentline > 0)
        luaL_error(L, "%s:%d: %s", where->short_src, where->currentline, message);
    luaL_error(L, "%s", message);
}

// The hook of a counted run on a budgeted state: every kCheckEverySteps
// instructions, the steps left and the clock.
void CountRun(lua_State* L, lua_Debug* where) {
    LuaMemoryBudget* budget = BudgetOf(L);
    if (!budget) return StopRun(L, where);
    budget->stepsLeft -= kCheckEverySteps;
    if (budget->stepsLeft <= 0) return StopRun(L, where);
    if (PastDeadline(*budget)) {
        budget->timedOut = true;
        StopRun(L, where);
    }
}

}  // namespace

lua_State* NewBudgetedLuaState(LuaMemoryBudget& budget) {
    lua_State* L = lua_newstate(BudgetAlloc, &budget);
    if (L) lua_atpanic(L, Panic);
    return L;
}

ScopedStepLimit::ScopedStepLimit(lua_State* L, int32_t steps, int64_t timeMs)
    : m_state(L),
      m_previousHook(lua_gethook(L)),
      m_previousMask(lua_gethookmask(L)),
      m_previousCount(lua_gethookcount(L)),
      // A run inside a run (a client function that calls back into the
      // state) counts against the outer one's steps and clock: setting the
      // hook anew would start the count again each time, and a loop around
      // such a call would never stop.
      m_nested(m_previousHook == StopRun || m_previousHook == CountRun) {
    if (m_nested) return;
    m_budget = BudgetOf(L);
    if (!m_budget) {
        lua_sethook(L, StopRun, LUA_MASKCOUNT, steps);
        return;
    }
    m_budget->running = L;
    m_budget->stepsLeft = steps;
    m_budget->timedOut = false;
    m_budget->deadlineNs = timeMs > 0 ? ThreadTimeNs() + timeMs * 1'000'000 : 0;
    lua_sethook(L, CountRun, LUA_MASKCOUNT, std::min(steps, kCheckEverySteps));
}

ScopedStepLimit::~ScopedStepLimit() {
    if (m_nested) return;
    if (m_budget) {
        m_budget->running = nullptr;
        m_budget->deadlineNs = 0;
        m_budget->timedOut = false;
    }
    lua_sethook(m_state, m_previousHook, m_previousMask, m_previousCount);
}

const char* ScopedStepLimit::Message() { return kStopMessage; }

ScopedMemoryLimit::ScopedMemoryLimit(lua_State* L, LuaMemoryBudget& budget, size_t extra)
    : m_state(L), m_budget(budget), m_previousLimit(budget.limit) {
    const size_t room = budget.used <= budget.limit ? budget.limit - budget.used : 0;
    budget.limit = budget.used + std::min(extra, room);
}

ScopedMemoryLimit::~ScopedMemoryLimit() {
    // The limit goes back first: a collection may make new (smaller) tables
    // of its own, and a refusal here would have no protected call around it.
    m_budget.limit = m_previousLimit;
    lua_gc(m_state, LUA_GCCOLLECT, 0);
}
