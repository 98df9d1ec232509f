// Script calls through CLuaBridge::Call against the same calls made directly
// on the Lua state, and message-text look-ups.
#include <benchmark/benchmark.h>
#include <lua5.1/lua.hpp>

#include <string>

#include "base/clientinfo.h"
#include "base/filemgr.h"
#include "base/luabridge.h"
#include "base/msgstringtable.h"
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

void BM_BridgeEmpty(benchmark::State& state) {
    Host host;
    for (auto _ : state) benchmark::DoNotOptimize(host.bridge.Call("noop", ""));
}
BENCHMARK(BM_BridgeEmpty);

void BM_BareEmpty(benchmark::State& state) {
    Host host;
    lua_State* L = host.bridge.GetState();
    for (auto _ : state) {
        lua_getglobal(L, "noop");
        benchmark::DoNotOptimize(lua_pcall(L, 0, 0, 0));
    }
}
BENCHMARK(BM_BareEmpty);

void BM_BridgeIntToText(benchmark::State& state) {
    Host host;
    int32_t id = 0;
    const char* text = nullptr;
    for (auto _ : state) {
        host.bridge.Call("name", "d>s", ++id, &text);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_BridgeIntToText);

void BM_BareIntToText(benchmark::State& state) {
    Host host;
    lua_State* L = host.bridge.GetState();
    int32_t id = 0;
    for (auto _ : state) {
        lua_getglobal(L, "name");
        lua_pushnumber(L, ++id);
        lua_pcall(L, 1, 1, 0);
        benchmark::DoNotOptimize(lua_tostring(L, -1));
        lua_settop(L, 0);
    }
}
BENCHMARK(BM_BareIntToText);

void BM_BridgeTwoIntsToInt(benchmark::State& state) {
    Host host;
    int32_t sum = 0;
    for (auto _ : state) {
        host.bridge.Call("add", "dd>d", 3, sum & 0xFFFF, &sum);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_BridgeTwoIntsToInt);

void BM_BareTwoIntsToInt(benchmark::State& state) {
    Host host;
    lua_State* L = host.bridge.GetState();
    int32_t sum = 0;
    for (auto _ : state) {
        lua_getglobal(L, "add");
        lua_pushnumber(L, 3);
        lua_pushnumber(L, sum & 0xFFFF);
        lua_pcall(L, 2, 1, 0);
        sum = static_cast<int32_t>(lua_tonumber(L, -1));
        lua_settop(L, 0);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_BareTwoIntsToInt);

void BM_BridgeIntToFourInts(benchmark::State& state) {
    Host host;
    int32_t a = 0, b = 0, c = 0, d = 0;
    for (auto _ : state) {
        host.bridge.Call("pos", "d>dddd", a & 0xFF, &a, &b, &c, &d);
        benchmark::DoNotOptimize(d);
    }
}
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
BENCHMARK(BM_MsgStr)->Arg(0)->Arg(1);

}  // namespace
