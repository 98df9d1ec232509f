#pragma once
// Bounds on what one script run may take: a step limit (Lua instructions), a
// time limit and a memory cap. Scripts come from data files, the player's
// saved files and shared companion AI files, so an endless loop, a string
// grown without end or a loop of slow library calls must end as a script
// error, never as a hang or the machine's whole memory.
#include <cstddef>
#include <cstdint>

struct lua_State;
struct lua_Debug;

// A data script or a script function the client calls: generous, far beyond
// the largest table script (a few million steps), and still ends a runaway
// loop within a second or so.
constexpr int32_t kScriptStepLimit = 100'000'000;
// A file the client wrote itself and reads back: plain assignments, a few
// thousand steps.
constexpr int32_t kSavedFileStepLimit = 10'000'000;
// What one script state may hold in all: far above the largest data tables
// (tens of megabytes), below what would take the machine's memory.
constexpr size_t kScriptMemoryLimit = size_t{512} << 20;
// A saved file's run may hold this much more script memory than before it
// started; a saved file larger than this is not read at all.
constexpr size_t kSavedFileMemoryLimit = size_t{32} << 20;
// The processor time one run may take, besides its steps: a few library calls
// (string.rep, concatenation, table.concat) do a great deal of work in one
// step each, so a loop of them stays far under the step limit for minutes.
// Counted in the thread's own processor time, so a loaded machine never stops
// a sound script.
constexpr int64_t kScriptTimeLimitMs = 10'000;
constexpr int64_t kSavedFileTimeLimitMs = 2'000;
// Outside a script run the client itself reads and writes the state (tables
// it reads, a saved file's settings it takes over). A refused allocation there
// has no protected call to catch it and would end the program, so the client
// may go this far past the limit a script is held to.
constexpr size_t kClientMemoryReserve = size_t{64} << 20;

// The allocator of a state: counts what the state holds and refuses to grow
// past the limit while a script runs, past the limit and the client's reserve
// otherwise (shrinking and freeing always succeed). It also keeps the count
// and the clock of the run in progress.
struct LuaMemoryBudget {
    size_t used = 0;
    size_t limit = kScriptMemoryLimit;
    // Set by ScopedStepLimit for the outermost run in progress.
    lua_State* running = nullptr;
    int64_t stepsLeft = 0;
    int64_t deadlineNs = 0;  // thread processor time
    bool timedOut = false;
};

// A new state that allocates through the budget (which must outlive it), with
// the same panic handler as luaL_newstate; null when it cannot be made.
lua_State* NewBudgetedLuaState(LuaMemoryBudget& budget);

// While it lives, the state's runs stop with a script error after `steps`
// instructions or, on a state made by NewBudgetedLuaState, after `timeMs` of
// the thread's processor time; once stopped, every further instruction of the
// run fails too, so a protected call inside the script cannot swallow the
// stop. The previous hook comes back at the end. Within a limited run it
// changes nothing.
class ScopedStepLimit {
public:
    ScopedStepLimit(lua_State* L, int32_t steps, int64_t timeMs = kScriptTimeLimitMs);
    ~ScopedStepLimit();
    ScopedStepLimit(const ScopedStepLimit&) = delete;
    ScopedStepLimit& operator=(const ScopedStepLimit&) = delete;

    // The start of the error text of a stopped run (by steps or by time).
    static const char* Message();

private:
    lua_State* m_state;
    LuaMemoryBudget* m_budget = nullptr;
    void (*m_previousHook)(lua_State*, lua_Debug*);
    int m_previousMask;
    int m_previousCount;
    bool m_nested;
};

// While it lives, the budget's state may hold at most `extra` bytes more than
// when it began; afterwards the state's garbage is collected and the previous
// limit comes back.
class ScopedMemoryLimit {
public:
    ScopedMemoryLimit(lua_State* L, LuaMemoryBudget& budget, size_t extra);
    ~ScopedMemoryLimit();
    ScopedMemoryLimit(const ScopedMemoryLimit&) = delete;
    ScopedMemoryLimit& operator=(const ScopedMemoryLimit&) = delete;

private:
    lua_State* m_state;
    LuaMemoryBudget& m_budget;
    size_t m_previousLimit;
};
