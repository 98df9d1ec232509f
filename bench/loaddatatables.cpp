// Start-up cost of the client data's tables with scripts that answer every
// id (about 61,000 script calls), against the same number of bare script
// calls on the same state.
#include <benchmark/benchmark.h>
#include <lua5.1/lua.hpp>

#include <memory>
#include <string>

#include "base/filemgr.h"
#include "base/luabridge.h"
#include "clientdata/clientdata.h"
#include "clientdata/mapinfomgr.h"
#include "platform/messagebox.h"
#include "platform/path.h"
#include "support/temp_dir.h"

namespace {

constexpr const char* kScripts = R"(
    function ReqWeaponHitWaveName(t) return "_hit_" .. t .. ".wav" end
    function ReqshadowFactor(j) return 1.0 end
    function ReqAccName(v) return "_acc" .. v end
    function ReqWeaponName(t) return "_weapon" .. t end
    function ReqJobName(j) return "JOB" .. j end
    function Bare(j) return "JOB" .. j end
)";

// ReqWeaponHitWaveName, ReqshadowFactor, ReqAccName, ReqWeaponName, ReqJobName.
constexpr int kScriptCalls = 105 + 32001 + 1999 + 105 + 25657;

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
    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    platform::RecordingMessageBoxes boxes;
};

Fixture& GetFixture() {
    static Fixture fixture;
    return fixture;
}

void BM_LoadDataTables(benchmark::State& state) {
    GetFixture();
    for (auto _ : state) benchmark::DoNotOptimize(InstanceCClientData()->LoadDataTables());
    state.counters["script_calls"] = kScriptCalls;
}
BENCHMARK(BM_LoadDataTables)->Unit(benchmark::kMillisecond);

void BM_BareScriptCalls(benchmark::State& state) {
    GetFixture();
    CLuaBridge* bridge = InstanceCClientData()->GetLuaBridge();
    for (auto _ : state) {
        for (int i = 0; i < kScriptCalls; ++i) {
            std::string text;
            benchmark::DoNotOptimize(bridge->Call("Bare", "d>s", i, &text));
        }
    }
    state.counters["script_calls"] = kScriptCalls;
}
BENCHMARK(BM_BareScriptCalls)->Unit(benchmark::kMillisecond);

}  // namespace
