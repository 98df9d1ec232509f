// Start-up cost of the client data's tables with scripts that answer every
// id, against the same script calls made through the Lua interface directly
// (without the bridge) on the same state, with the one table file the folder
// holds read plainly, in the same loop. Every script function counts its
// calls, so each is called as often as the tables called it.
#include <benchmark/benchmark.h>
#include <lua5.1/lua.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/filemgr.h"
#include "base/luabridge.h"
#include "clientdata/clientdata.h"
#include "clientdata/mapinfomgr.h"
#include "interleaved.h"
#include "platform/messagebox.h"
#include "platform/path.h"
#include "support/temp_dir.h"

namespace {

// Every script function counts its own calls in the table `calls`.
constexpr const char* kScripts = R"(
    calls = {}
    local function count(name) calls[name] = (calls[name] or 0) + 1 end
    function ReqWeaponHitWaveName(t) count("ReqWeaponHitWaveName") return "_hit_" .. t .. ".wav" end
    function ReqshadowFactor(j) count("ReqshadowFactor") return 1.0 end
    function ReqAccName(v) count("ReqAccName") return "_acc" .. v end
    function ReqWeaponName(t) count("ReqWeaponName") return "_weapon" .. t end
    function ReqJobName(j) count("ReqJobName") return "JOB" .. j end
    function GetTableIntValueForC(t, k) count("GetTableIntValueForC") return 0 end
    function GetTableBoolValueForC(t, k) count("GetTableBoolValueForC") return false end
    function ResetTheHotKey(page, index, key1, key2) count("ResetTheHotKey") end
    function querytransparentiteminfo(index) count("querytransparentiteminfo") return 0, 0, 0, 0 end
)";

// A script function as the tables call it: what it is given (a number,
// two texts or four numbers) and what its answer is taken as.
enum class Given { Number, TwoTexts, FourNumbers };
enum class Answer { Text, Number, Flag, None, FourNumbers };
struct ScriptFunction {
    const char* name;
    Given given;
    Answer answer;
};
constexpr ScriptFunction kScriptFunctions[] = {
    {"ReqWeaponHitWaveName", Given::Number, Answer::Text},
    {"ReqshadowFactor", Given::Number, Answer::Number},
    {"ReqAccName", Given::Number, Answer::Text},
    {"ReqWeaponName", Given::Number, Answer::Text},
    {"ReqJobName", Given::Number, Answer::Text},
    {"GetTableIntValueForC", Given::TwoTexts, Answer::Number},
    {"GetTableBoolValueForC", Given::TwoTexts, Answer::Flag},
    {"ResetTheHotKey", Given::FourNumbers, Answer::None},
    {"querytransparentiteminfo", Given::Number, Answer::FourNumbers},
};
constexpr size_t kScriptFunctionCount = std::size(kScriptFunctions);
using CallCounts = std::array<int64_t, kScriptFunctionCount>;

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
    // The calls of each script function counted since the last ask.
    CallCounts TakeCalls() const {
        lua_State* state = State();
        CallCounts counts{};
        lua_getglobal(state, "calls");
        for (size_t f = 0; f < kScriptFunctionCount; ++f) {
            lua_getfield(state, -1, kScriptFunctions[f].name);
            counts[f] = static_cast<int64_t>(lua_tointeger(state, -1));
            lua_pop(state, 1);
        }
        lua_pop(state, 1);
        lua_newtable(state);
        lua_setglobal(state, "calls");
        return counts;
    }

    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    platform::RecordingMessageBoxes boxes;
};

// Each script function called as often as the tables called it, through
// the Lua interface directly (without the bridge), given what the tables
// give and its answer taken as they take it.
void PlainCalls(lua_State* state, const CallCounts& counts) {
    for (size_t f = 0; f < kScriptFunctionCount; ++f) {
        const ScriptFunction& function = kScriptFunctions[f];
        for (int64_t i = 0; i < counts[f]; ++i) {
            lua_getglobal(state, function.name);
            int given = 1;
            switch (function.given) {
                case Given::Number: lua_pushinteger(state, static_cast<lua_Integer>(i)); break;
                case Given::TwoTexts:
                    lua_pushstring(state, "MakeableRace");
                    lua_pushstring(state, "Doram");
                    given = 2;
                    break;
                case Given::FourNumbers:
                    for (lua_Integer n : {2, 132, 192, 18}) lua_pushinteger(state, n);
                    given = 4;
                    break;
            }
            const int answers = function.answer == Answer::FourNumbers ? 4 : function.answer == Answer::None ? 0 : 1;
            if (lua_pcall(state, given, answers, 0) != 0) {
                lua_pop(state, 1);
                continue;
            }
            switch (function.answer) {
                case Answer::Text: {
                    size_t length = 0;
                    const char* text = lua_tolstring(state, -1, &length);
                    std::string answer(text ? text : "", text ? length : 0);
                    benchmark::DoNotOptimize(answer.data());
                    break;
                }
                case Answer::Number: benchmark::DoNotOptimize(lua_tonumber(state, -1)); break;
                case Answer::Flag: benchmark::DoNotOptimize(lua_toboolean(state, -1)); break;
                case Answer::None: break;
                case Answer::FourNumbers:
                    for (int k = -4; k < 0; ++k) benchmark::DoNotOptimize(lua_tonumber(state, k));
                    break;
            }
            lua_pop(state, answers);
        }
    }
}

// The one table file the folder holds read plainly: the whole file, cut
// into fields at '#' (line ends skipped), paired and sorted by map name.
size_t PlainMusicTable(std::vector<std::pair<std::string, std::string>>& pairs) {
    pairs.clear();
    std::FILE* file = std::fopen("data/mp3NameTable.txt", "rb");
    if (!file) return 0;
    std::string text;
    char block[4096];
    for (size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) text.append(block, got);
    std::fclose(file);
    std::vector<std::string> fields;
    std::string field;
    for (char c : text) {
        if (c == '#') {
            fields.push_back(std::move(field));
            field.clear();
        } else if (c != '\r' && c != '\n') {
            field += c;
        }
    }
    for (size_t i = 0; i + 1 < fields.size(); i += 2) pairs.emplace_back(std::move(fields[i]), std::move(fields[i + 1]));
    std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return pairs.size();
}

void BM_LoadDataTablesVsBareScriptCalls(benchmark::State& state) {
    Fixture fixture;
    // A counted round first: the reference makes as many calls of each.
    fixture.TakeCalls();
    InstanceCClientData()->LoadDataTables();
    const CallCounts calls = fixture.TakeCalls();
    int64_t total = 0;
    for (int64_t count : calls) total += count;
    if (total == 0) return state.SkipWithError("the tables called no script");
    lua_State* lua = fixture.State();
    std::vector<std::pair<std::string, std::string>> music;
    // The ratio: the client data's tables loaded over the same script calls
    // (each function as often, given and answering the same) made through
    // the Lua interface directly, with the one table file the folder holds
    // read, cut and sorted plainly. 1 would say the bridge, the look-ups of
    // the table files the folder lacks and the tables' building cost
    // nothing beyond the calls and the one file.
    effectbench::RunInterleaved(
        state, [] { benchmark::DoNotOptimize(InstanceCClientData()->LoadDataTables()); },
        [&] {
            PlainCalls(lua, calls);
            benchmark::DoNotOptimize(PlainMusicTable(music));
        });
    state.counters["script_calls"] = static_cast<double>(total);
    state.counters["music_pairs"] = static_cast<double>(music.size());
}
BENCHMARK(BM_LoadDataTablesVsBareScriptCalls)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
