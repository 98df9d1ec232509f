// Script calls through CLuaBridge::Call against the same calls made directly
// on the Lua state in the same loop, and message-text look-ups.
#include <benchmark/benchmark.h>
#include <lua5.1/lua.hpp>

#include <string>

#include "base/clientinfo.h"
#include "base/filemgr.h"
#include "base/luabridge.h"
#include "base/msgstringtable.h"
#include "interleaved.h"
#include "platform/path.h"
#include "support/temp_dir.h"

namespace {

struct Host {
    Host() {
        bridge.Init();
        luaL_dostring(bridge.GetState(), R"(
            function noop() end
            names = {}
            for i = 0, 999 do names[i] = "item" .. i end
            function name(id) return names[id % 1000] end
            function add(a, b) return a + b end
            function pos(id) return id, id + 1, id + 2, id + 3 end
        )");
        lua_settop(bridge.GetState(), 0);
    }
    CLuaBridge bridge;
};

// Each bridge call beside the same call made directly on the state, in one
// loop (the ratio counter is bridge / bare). A round is a batch of calls so
// that the clock's own cost stays small beside it.
constexpr int kCallsPerRound = 100;

void BM_BridgeEmptyVsBare(benchmark::State& state) {
    Host host;
    lua_State* L = host.bridge.GetState();
    effectbench::RunInterleaved(
        state,
        [&] {
            for (int i = 0; i < kCallsPerRound; ++i) benchmark::DoNotOptimize(host.bridge.Call("noop", ""));
        },
        [&] {
            for (int i = 0; i < kCallsPerRound; ++i) {
                lua_getglobal(L, "noop");
                benchmark::DoNotOptimize(lua_pcall(L, 0, 0, 0));
            }
        });
    state.SetItemsProcessed(state.iterations() * kCallsPerRound);
}
// Ratio: a batch of empty script calls through the bridge over the same calls
// made directly on the Lua state; 1 would say the bridge adds nothing.
BENCHMARK(BM_BridgeEmptyVsBare)->UseManualTime();

void BM_BridgeIntToTextVsBare(benchmark::State& state) {
    Host host;
    lua_State* L = host.bridge.GetState();
    int32_t id = 0;
    effectbench::RunInterleaved(
        state,
        [&] {
            for (int i = 0; i < kCallsPerRound; ++i) {
                const char* text = nullptr;
                host.bridge.Call("name", "d>s", ++id, &text);
                benchmark::DoNotOptimize(text);
            }
        },
        [&] {
            for (int i = 0; i < kCallsPerRound; ++i) {
                lua_getglobal(L, "name");
                lua_pushnumber(L, ++id);
                lua_pcall(L, 1, 1, 0);
                benchmark::DoNotOptimize(lua_tostring(L, -1));
                lua_settop(L, 0);
            }
        });
    state.SetItemsProcessed(state.iterations() * kCallsPerRound);
}
// Ratio: a batch of number-to-text script calls through the bridge over the
// same calls made directly on the state, the answer taken as a string; 1
// would say the bridge adds nothing.
BENCHMARK(BM_BridgeIntToTextVsBare)->UseManualTime();

void BM_BridgeTwoIntsToIntVsBare(benchmark::State& state) {
    Host host;
    lua_State* L = host.bridge.GetState();
    int32_t sum = 0;
    effectbench::RunInterleaved(
        state,
        [&] {
            for (int i = 0; i < kCallsPerRound; ++i) {
                host.bridge.Call("add", "dd>d", 3, sum & 0xFFFF, &sum);
                benchmark::DoNotOptimize(sum);
            }
        },
        [&] {
            for (int i = 0; i < kCallsPerRound; ++i) {
                lua_getglobal(L, "add");
                lua_pushnumber(L, 3);
                lua_pushnumber(L, sum & 0xFFFF);
                lua_pcall(L, 2, 1, 0);
                sum = static_cast<int32_t>(lua_tonumber(L, -1));
                lua_settop(L, 0);
                benchmark::DoNotOptimize(sum);
            }
        });
    state.SetItemsProcessed(state.iterations() * kCallsPerRound);
}
// Ratio: a batch of two-numbers-to-number script calls through the bridge
// over the same calls made directly on the state; 1 would say the bridge adds
// nothing.
BENCHMARK(BM_BridgeTwoIntsToIntVsBare)->UseManualTime();

void BM_BridgeIntToFourInts(benchmark::State& state) {
    Host host;
    int32_t a = 0, b = 0, c = 0, d = 0;
    for (auto _ : state) {
        host.bridge.Call("pos", "d>dddd", a & 0xFF, &a, &b, &c, &d);
        benchmark::DoNotOptimize(d);
    }
}
// No reference: one bridge call answering four numbers, read against the
// other bridge calls' times.
BENCHMARK(BM_BridgeIntToFourInts);

// The message table of a service other than Korea, with and without tags.
struct Messages {
    Messages() : cwd(dir.Path()) {
        std::string file;
        for (int i = 0; i < kMsgStringCount; ++i) file += "message number " + std::to_string(i) + "#";
        dir.Write("data/msgStringTable.txt", file + "\r\n");
        platform::ClearPathCache();
        g_serviceType = kServiceGermany;
        SetLanguageByServiceType();
        LoadMsgStringTable();
    }
    ~Messages() {
        g_charsetTag = false;
        g_serviceType = kServiceKorea;
        platform::ClearPathCache();
    }
    TempDir dir;
    ScopedWorkingDir cwd;
};

void BM_MsgStr(benchmark::State& state) {
    Messages messages;
    g_charsetTag = state.range(0) != 0;
    int32_t id = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MsgStr(id));
        id = (id + 7) % kMsgStringCount;
    }
}
// No reference: one message-text look-up, with and without the charset tags;
// the two arguments compare with each other.
BENCHMARK(BM_MsgStr)->Arg(0)->Arg(1);

}  // namespace
