// Start-up cost of the client data's tables with scripts that answer every
// id, against as many bare script calls (the Lua interface called directly,
// without the bridge) on the same state in the same loop. Every script
// function counts its calls, so the count is the one the tables made.
#include <benchmark/benchmark.h>
#include <lua5.1/lua.hpp>

#include <memory>
#include <string>

#include "base/filemgr.h"
#include "base/luabridge.h"
#include "clientdata/clientdata.h"
#include "clientdata/mapinfomgr.h"
#include "interleaved.h"
#include "platform/messagebox.h"
#include "platform/path.h"
#include "support/temp_dir.h"

namespace {

constexpr const char* kScripts = R"(
    calls = 0
    function ReqWeaponHitWaveName(t) calls = calls + 1 return "_hit_" .. t .. ".wav" end
    function ReqshadowFactor(j) calls = calls + 1 return 1.0 end
    function ReqAccName(v) calls = calls + 1 return "_acc" .. v end
    function ReqWeaponName(t) calls = calls + 1 return "_weapon" .. t end
    function ReqJobName(j) calls = calls + 1 return "JOB" .. j end
    function Bare(j) calls = calls + 1 return "JOB" .. j end
    function GetTableIntValueForC(t, k) calls = calls + 1 return 0 end
    function GetTableBoolValueForC(t, k) calls = calls + 1 return false end
    function ResetTheHotKey(page, index, key1, key2) calls = calls + 1 end
    function querytransparentiteminfo(index) calls = calls + 1 return 0, 0, 0, 0 end
)";

// The folder with the map music table as the working folder, and the
// client data with its script state, while one benchmark runs.
struct Fixture {
    Fixture() {
        platform::ClearPathCache();
        CFileMgr::Instance().RemoveAllPaks();
        CClientData::CreateInstance();
        CMapInfoMgr::CreateInstance();
        auto bridge = std::make_unique<CLuaBridge>();
        bridge->Init();
        luaL_dostring(bridge->GetState(), kScripts);
        lua_settop(bridge->GetState(), 0);
        InstanceCClientData()->SetLuaBridge(std::move(bridge));
        std::string music;
        for (int i = 0; i < 500; ++i) music += "map" + std::to_string(i) + ".rsw#bgm\\" + std::to_string(i) + ".mp3#\r\n";
        dir.Write("data/mp3NameTable.txt", music);
    }
    ~Fixture() {
        CMapInfoMgr::DestroyInstance();
        CClientData::DestroyInstance();
        platform::ClearPathCache();
    }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    lua_State* State() const { return InstanceCClientData()->GetLuaBridge()->GetState(); }
    // The script calls counted since the last ask.
    int64_t TakeCalls() const {
        lua_State* state = State();
        lua_getglobal(state, "calls");
        const auto calls = static_cast<int64_t>(lua_tointeger(state, -1));
        lua_pop(state, 1);
        lua_pushinteger(state, 0);
        lua_setglobal(state, "calls");
        return calls;
    }

    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    platform::RecordingMessageBoxes boxes;
};

// `count` calls of the script function Bare with a number, each answer
// taken as a string.
void BareCalls(lua_State* state, int64_t count) {
    for (int64_t i = 0; i < count; ++i) {
        lua_getglobal(state, "Bare");
        lua_pushinteger(state, static_cast<lua_Integer>(i));
        if (lua_pcall(state, 1, 1, 0) == 0) {
            size_t length = 0;
            const char* text = lua_tolstring(state, -1, &length);
            std::string answer(text ? text : "", text ? length : 0);
            benchmark::DoNotOptimize(answer.data());
        }
        lua_pop(state, 1);
    }
}

void BM_LoadDataTablesVsBareScriptCalls(benchmark::State& state) {
    Fixture fixture;
    // A counted round first: the reference makes as many calls.
    fixture.TakeCalls();
    InstanceCClientData()->LoadDataTables();
    const int64_t calls = fixture.TakeCalls();
    if (calls == 0) return state.SkipWithError("the tables called no script");
    lua_State* lua = fixture.State();
    effectbench::RunInterleaved(
        state, [] { benchmark::DoNotOptimize(InstanceCClientData()->LoadDataTables()); },
        [&] { BareCalls(lua, calls); });
    state.counters["script_calls"] = static_cast<double>(calls);
}
BENCHMARK(BM_LoadDataTablesVsBareScriptCalls)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
