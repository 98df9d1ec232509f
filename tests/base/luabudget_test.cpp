// The bounds of a script run on a state the client makes.
#include "base/luabudget.h"

#include <gtest/gtest.h>
#include <lua5.1/lua.hpp>

#include <string>

namespace {

class LuaBudgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        state = NewBudgetedLuaState(budget);
        ASSERT_NE(state, nullptr);
        luaL_openlibs(state);
    }
    void TearDown() override { lua_close(state); }

    // Runs the chunk under a limit; the error text, empty when it ran.
    std::string Run(const char* chunk, int32_t steps, int64_t timeMs) {
        if (luaL_loadstring(state, chunk) != 0) return lua_tostring(state, -1);
        int status = 0;
        {
            const ScopedStepLimit limit(state, steps, timeMs);
            status = lua_pcall(state, 0, 0, 0);
        }
        std::string text = status != 0 && lua_isstring(state, -1) ? lua_tostring(state, -1) : "";
        lua_settop(state, 0);
        return text;
    }

    LuaMemoryBudget budget;
    lua_State* state = nullptr;
};

TEST_F(LuaBudgetTest, ALoopOfSlowLibraryCallsStopsAtTheTimeLimit) {
    // Each turn is a handful of steps but copies megabytes: within a step
    // limit of millions it would run for minutes.
    const std::string text =
        Run("local s = string.rep('x', 4 * 1024 * 1024) while true do local t = s .. 'y' end", 50'000'000, 200);
    EXPECT_NE(text.find("the script ran too long (past its time limit)"), std::string::npos) << text;
    // The state goes on serving runs, with a fresh clock.
    EXPECT_EQ(Run("n = 0 for i = 1, 1000 do n = n + i end", 50'000'000, 200), "");
}

TEST_F(LuaBudgetTest, StepsStillStopACheapLoopAndNestedRunsCountAgainstTheOuterOne) {
    const std::string text = Run("while true do end", 100'000, 60'000);
    EXPECT_NE(text.find("the script ran too long (past its step limit)"), std::string::npos) << text;
    // A protected call in the script does not swallow the stop.
    const std::string caught = Run("while true do pcall(function() while true do end end) end", 100'000, 60'000);
    EXPECT_NE(caught.find("ran too long"), std::string::npos) << caught;
    EXPECT_EQ(Run("n = 0 for i = 1, 1000 do n = n + i end", 100'000, 60'000), "");
}

TEST_F(LuaBudgetTest, OutsideARunTheClientKeepsRoomPastTheScriptsLimit) {
    // A script filled the state to its limit: the run fails as a script error,
    // and the client's own reads and writes afterwards still have room (a
    // refusal there would end the program).
    budget.limit = budget.used + (size_t{8} << 20);
    const std::string text = Run("t = {} for i = 1, 1e9 do t[i] = i end", 1'000'000'000, 60'000);
    EXPECT_NE(text.find("not enough memory"), std::string::npos) << text;
    lua_getglobal(state, "t");
    ASSERT_TRUE(lua_istable(state, -1));
    const std::string large(size_t{9} << 20, 'z');
    lua_pushlstring(state, large.data(), large.size());
    lua_setfield(state, -2, "taken");
    EXPECT_GT(budget.used, budget.limit);
    lua_settop(state, 0);
}

}  // namespace
