// A frame of 200 player characters with body, head and three headgears each,
// drawn layer by layer on a device-less renderer with the headgear order
// asked of the layer script, against the same 600 script calls alone and
// against the same frame with the headgears' order answered by a native
// function in the script's place.
// Then whole characters as the world draws them (shadow, layers, garment in
// its two passes): 300 a frame with the layer scripts' functions, against
// the same frame with each function's answers remembered per argument list
// (garment, sex, job, action, motion for the garment's side), and the
// allocations a frame makes.
#include <benchmark/benchmark.h>
#include <lua5.1/lua.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "3dlib/renderer.h"
#include "3dlib/trig.h"
#include "actor/gameactor.h"
#include "clientdata/characterlayers.h"
#include "clientdata/clientdata.h"
#include "resource/resmgr.h"
#include "support/data_script.h"
#include "support/fresh_resources.h"
#include "support/media_writer.h"
#include "support/recording_renderer.h"
#include "support/sprite_writer.h"
#include "support/temp_dir.h"

namespace {

constexpr int kCharacters = 200;
constexpr int kWholeCharacters = 300;

// The layer scripts as the data folder gives them: tables looked up per call.
constexpr const char* kPcBenchLayerScript = R"(
local robeTop = { [1] = { [0] = true, [1] = false }, [2] = { [0] = false, [1] = true } }
function DrawOnTop(robe, sex, job, action, motion)
  local bySex = robeTop[robe % 3]
  if bySex == nil then return true end
  local dir = action % 8
  if dir >= 2 and dir <= 5 then return bySex[sex] == true end
  return bySex[sex] ~= true
end
function GetLayerPriority(dir, layer, id)
  local order = { 10, 20, 30, 40, 50 }
  return order[layer] or 10 + layer
end
)";
constexpr const char* kPcBenchScriptFunctions[] = {"DrawOnTop", "GetLayerPriority"};

// A function's answers remembered per argument list (up to five numbers);
// the script runs once per new list.
struct PcBenchAnswer {
    int count = 0;
    std::array<int, 3> types{};
    std::array<lua_Number, 3> values{};
};
using PcBenchMemo = std::map<std::array<lua_Number, 6>, PcBenchAnswer>;

int PcBenchRememberedCall(lua_State* state) {
    auto* memo = static_cast<PcBenchMemo*>(lua_touserdata(state, lua_upvalueindex(2)));
    const int args = lua_gettop(state);
    std::array<lua_Number, 6> key{};
    key[0] = args;
    for (int i = 1; i <= args && i <= 5; ++i) key[static_cast<size_t>(i)] = lua_tonumber(state, i);
    auto found = memo->find(key);
    if (found == memo->end()) {
        lua_pushvalue(state, lua_upvalueindex(1));
        for (int i = 1; i <= args; ++i) lua_pushvalue(state, i);
        if (lua_pcall(state, args, LUA_MULTRET, 0) != 0) return lua_error(state);
        PcBenchAnswer answer;
        answer.count = std::min(lua_gettop(state) - args, 3);
        for (int r = 0; r < answer.count; ++r) {
            const int at = args + 1 + r;
            answer.types[static_cast<size_t>(r)] = lua_type(state, at);
            answer.values[static_cast<size_t>(r)] =
                lua_isboolean(state, at) ? lua_toboolean(state, at) : lua_tonumber(state, at);
        }
        lua_settop(state, args);
        found = memo->emplace(key, answer).first;
    }
    const PcBenchAnswer& answer = found->second;
    for (int r = 0; r < answer.count; ++r) {
        if (answer.types[static_cast<size_t>(r)] == LUA_TBOOLEAN)
            lua_pushboolean(state, answer.values[static_cast<size_t>(r)] != 0);
        else if (answer.types[static_cast<size_t>(r)] == LUA_TNUMBER)
            lua_pushnumber(state, answer.values[static_cast<size_t>(r)]);
        else
            lua_pushnil(state);
    }
    return answer.count;
}

void PcBenchRememberAnswers(lua_State* state, PcBenchMemo& memo) {
    for (const char* name : kPcBenchScriptFunctions) {
        lua_getglobal(state, name);
        lua_pushlightuserdata(state, &memo);
        lua_pushcclosure(state, PcBenchRememberedCall, 2);
        lua_setglobal(state, name);
    }
}

int NativeLayerPriority(lua_State* state) {
    lua_pushinteger(state, 10 + luaL_checkinteger(state, 2));
    return 1;
}

struct PcStage {
    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    ScopedRecordingRenderer renderer{1024, 768};
    std::vector<std::unique_ptr<CPc>> characters;

    PcBenchMemo memo;

    enum class Scripts { Plain, Native, Layers, Remembered };
    explicit PcStage(bool scripted, int count = kCharacters) : PcStage(scripted ? Scripts::Plain : Scripts::Native, count) {}
    PcStage(Scripts scripts, int count) {
        InitTrigTables();
        MakeFreshResourceManager();
        CClientData::DestroyInstance();
        CClientData::CreateInstance();
        CClientData& data = *InstanceCClientData();
        const bool whole = scripts == Scripts::Layers || scripts == Scripts::Remembered;
        if (whole) {
            testsupport::InstallDataScript(data, kPcBenchLayerScript);
            if (scripts == Scripts::Remembered) PcBenchRememberAnswers(testsupport::DataScriptState(data), memo);
        } else if (scripts == Scripts::Plain) {
            testsupport::InstallDataScript(data, "function GetLayerPriority(d, layer, id) return 10 + layer end");
        } else {
            testsupport::InstallDataScript(data, "");
            lua_register(testsupport::DataScriptState(data), "GetLayerPriority", NativeLayerPriority);
        }

        const std::vector<std::vector<ImfMotion>> order(8, std::vector<ImfMotion>(1, ImfMotion{}));
        std::vector<std::vector<ImfMotion>> body = order, head = order;
        for (auto& action : body) action[0].priority = 1;
        const std::vector<uint8_t> imf = WriteImf(1.01f, {body, head});
        dir.Write("data/imf/pc.imf", std::string(imf.begin(), imf.end()));
        for (int layer = 0; layer < 5; ++layer) {
            SprFile spr;
            SprPicture picture;
            picture.width = 24;
            picture.height = 32;
            picture.indices.assign(24 * 32, static_cast<uint8_t>(1 + layer));
            spr.palettePictures.push_back(picture);
            ActFile act;
            for (int a = 0; a < 8; ++a) {
                ActMotion motion;
                ActClip clip;
                clip.sprIndex = 0;
                if (layer == 1) motion.clips.push_back(ActClip{});
                motion.clips.push_back(clip);
                motion.attach = {ActAttach{0, -20, 1}};
                act.actions.push_back({motion});
            }
            const std::string stem = "layer" + std::to_string(layer);
            const std::vector<uint8_t> sprBytes = WriteSpr(spr), actBytes = WriteAct(act);
            dir.Write("data/sprite/" + stem + ".spr", std::string(sprBytes.begin(), sprBytes.end()));
            dir.Write("data/sprite/" + stem + ".act", std::string(actBytes.begin(), actBytes.end()));
        }
        for (int i = 0; i < count; ++i) {
            auto pc = std::make_unique<CPc>();
            if (whole) {
                pc->SetSex(i % 2);
                pc->m_job = 1 + i % 6;
                pc->m_garmentId = 1 + i % 4;
            }
            for (int layer = 0; layer < 5; ++layer) {
                pc->SetLayerAct(layer, "layer" + std::to_string(layer) + ".act");
                pc->SetLayerSpr(layer, "layer" + std::to_string(layer) + ".spr");
            }
            pc->m_imfName = "pc.imf";
            pc->m_accessoryBottom = 10 + i % 7;
            pc->m_accessoryTop = 20 + i % 5;
            pc->m_accessoryMid = 30 + i % 3;
            pc->m_curAction = i % 8;
            pc->m_hasShadow = 0;
            pc->m_pos = {static_cast<float>(i % 20 - 10) * 2.0f, 0.0f, 100.0f + static_cast<float>(i / 20)};
            characters.push_back(std::move(pc));
        }
    }
    ~PcStage() {
        characters.clear();
        CClientData::DestroyInstance();
        CResMgr::DestroyInstance();
    }
    void Frame() {
        for (auto& pc : characters) pc->RenderLayers(C3dMatrix::Identity(), 0, 0);
        renderer->ResetLists();
    }
    void WholeFrame() {
        for (auto& pc : characters) pc->Render(C3dMatrix::Identity());
        renderer->ResetLists();
    }
};

// Whole characters (items are characters), and the allocations of one frame.
void PcBenchWholeCharacters(benchmark::State& state, PcStage::Scripts scripts) {
    PcStage stage(scripts, kWholeCharacters);
    stage.WholeFrame();  // the files are read and the answers remembered
    const int64_t before = g_benchAllocations.load();
    stage.WholeFrame();
    const int64_t perFrame = g_benchAllocations.load() - before;
    for (auto _ : state) stage.WholeFrame();
    state.SetItemsProcessed(state.iterations() * kWholeCharacters);
    state.counters["allocations/frame"] = static_cast<double>(perFrame);
}

void BM_WholeCharactersWithTheLayerScripts(benchmark::State& state) {
    PcBenchWholeCharacters(state, PcStage::Scripts::Layers);
}
// Read against BM_WholeCharactersWithRememberedAnswers: this time over its
// time is 300 whole characters drawn asking the layer scripts in the same
// frame with each function's answers remembered; 1 would say the script
// calls cost nothing.
BENCHMARK(BM_WholeCharactersWithTheLayerScripts)->Unit(benchmark::kMicrosecond);

void BM_WholeCharactersWithRememberedAnswers(benchmark::State& state) {
    PcBenchWholeCharacters(state, PcStage::Scripts::Remembered);
}
// The reference of BM_WholeCharactersWithTheLayerScripts: no ratio of its
// own, the same frame with the scripts' answers remembered per argument list.
BENCHMARK(BM_WholeCharactersWithRememberedAnswers)->Unit(benchmark::kMicrosecond);

void BM_CharacterLayers(benchmark::State& state) {
    PcStage stage(true);
    for (auto _ : state) stage.Frame();
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
// Read against BM_CharacterLayersNativePriority and
// BM_LayerPriorityScriptCallsAlone: this time over the first's is the cost of
// asking the headgear order of the script rather than natively (1: none);
// this time less the second's is the drawing beyond the 600 script calls.
BENCHMARK(BM_CharacterLayers)->Unit(benchmark::kMicrosecond);

// The same frame with the order answered natively (no script run).
void BM_CharacterLayersNativePriority(benchmark::State& state) {
    PcStage stage(false);
    for (auto _ : state) stage.Frame();
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
// A reference of BM_CharacterLayers: no ratio of its own, the same frame with
// the order answered natively.
BENCHMARK(BM_CharacterLayersNativePriority)->Unit(benchmark::kMicrosecond);

// Reference: the frame's 600 script calls alone.
void BM_LayerPriorityScriptCallsAlone(benchmark::State& state) {
    PcStage stage(true);
    const CClientData& data = *InstanceCClientData();
    for (auto _ : state) {
        int32_t sum = 0;
        for (int i = 0; i < kCharacters; ++i)
            for (int layer = 2; layer <= 4; ++layer) sum += charlayers::GetLayerPriority(data, i % 8, layer, 10 + i);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
// A reference of BM_CharacterLayers: no ratio of its own, the frame's 600
// script calls alone.
BENCHMARK(BM_LayerPriorityScriptCallsAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
