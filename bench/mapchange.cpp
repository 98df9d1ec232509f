// A map change for the map effects: the effect manager cleared of a full
// map's effects, the new map's placed emitters, floors and paws made, and
// its effect script read (a first visit: the file is loaded and run, then
// the sample data's readers tune every effect), against one frame of the
// same effects.
#include <benchmark/benchmark.h>
#include <lua5.1/lua.hpp>

#include <string>

#include "3dlib/renderer.h"
#include "3dlib/trig.h"
#include "app/programlinks.h"
#include "clientdata/clientdata.h"
#include "effect/emittereffect.h"
#include "effectbench_scene.h"
#include "interleaved.h"
#include "support/data_script.h"
#include "support/recording_renderer.h"
#include "support/sampleworld_parts.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kEmitters = 30, kFloors = 8, kPaws = 4;
constexpr int32_t kMagicFloor = 1025, kEvilsPaw = 1039;
constexpr const char* kBenchMap = "benchvale.rsw";

// Every emitter, floor and paw of the map tuned, each its own values.
std::string BenchMapScript() {
    std::string emitters, floors, paws;
    for (int i = 0; i < kEmitters; ++i) {
        const std::string grey = std::to_string(120 + i * 4);
        emitters += "{ {6, " + grey + ", " + grey + ", " + grey + ", 255}, {7, 10, 20}, {8, 3, 6}, {10, \"smoke2.bmp\"}, "
                    "{14, " + std::to_string(20 + i % 20) + "}, {0} },\n";
    }
    for (int i = 0; i < kFloors; ++i)
        floors += "{ {42, " + std::to_string(6 + i) + "}, {17, " + std::to_string(i * 40) + "}, {19, 120}, {0} },\n";
    for (int i = 0; i < kPaws; ++i) paws += "{ {8, " + std::to_string(i) + ", 0, 0} },\n";
    return "_benchvale_effect_version = 2\n_benchvale_emitterInfo = {\n" + emitters + "}\n_benchvale_magicfloorInfo = {\n" +
           floors + "}\n_benchvale_evilsPawInfo = {\n" + paws + "}\n";
}

// Where the map places its effects: around the player.
C3dVector MapPlace(int i) {
    return {static_cast<float>(i % 8) * 9.0f - 36.0f, 0.0f, static_cast<float>(i / 8) * 9.0f - 27.0f};
}

void MakeMapEffects() {
    int place = 0;
    const auto make = [&](int32_t effectId, int count) {
        for (int i = 0; i < count; ++i, ++place) {
            const C3dVector at = MapPlace(place);
            g_effectMgr->CreateEffect(CEffectMgr::kNoOwner, effectId, at.x, at.y, at.z);
        }
    };
    make(CEmitterEffect::kEffectId, kEmitters);
    make(kMagicFloor, kFloors);
    make(kEvilsPaw, kPaws);
}

void BM_MapChangeVsFrame(benchmark::State& state) {
    effectbench::EffectBenchTextures textures;
    if (!textures.ready) return state.SkipWithError("no texture manager");
    textures.Write("smoke2.bmp");
    textures.LoadOthers(200);
    textures.dir.Write("data/LuaFiles514/Lua Files/EffectTool/benchvale.lua", BenchMapScript());
    platform::ClearPathCache();
    InitTrigTables();
    ScopedRecordingRenderer renderer{1024, 768};
    ScopedProgramScriptLinks links;
    CClientData::DestroyInstance();
    if (!CClientData::CreateInstance()) return state.SkipWithError("no client data");
    if (!testsupport::InstallDataScript(*InstanceCClientData(), sample::SampleEffectToolScript()).empty()) {
        CClientData::DestroyInstance();
        return state.SkipWithError("the readers did not run");
    }
    lua_State* L = testsupport::DataScriptState(*InstanceCClientData());
    {
        effectbench::EffectBenchScene scene;
        scene.mode.SetWorldName(kBenchMap);
        const int32_t loadsBefore = g_effectMgr->MapEffectLoads();
        effectbench::RunInterleavedPrepared(
            state,
            [&] {
                // A first visit: the script's globals are not in the state yet.
                luaL_dostring(L, "_benchvale_effect_version = nil _benchvale_emitterInfo = nil "
                                 "_benchvale_magicfloorInfo = nil _benchvale_evilsPawInfo = nil");
                lua_settop(L, 0);
            },
            [&] {
                g_effectMgr->Clear();
                MakeMapEffects();
                g_effectMgr->LoadMapEffects(1);
            },
            [&] {
                g_effectMgr->UpdateAll();
                g_effectMgr->RenderAll();
                g_renderer->ResetLists();
            });
        // The script must have tuned the emitters, or the work measured is not a map change's.
        const auto* first =
            dynamic_cast<const CEmitterEffect*>(g_effectMgr->GetMapEffect(CEmitterEffect::kEffectId, 0));
        if (!first || first->m_color[0] != 120 || first->m_particleCount != 20) state.SkipWithError("the map's script did not tune it");
        state.counters["effects"] = static_cast<double>(g_effectMgr->EffectCount());
        state.counters["loads"] = static_cast<double>(g_effectMgr->MapEffectLoads() - loadsBefore);
    }
    CClientData::DestroyInstance();
    state.counters["frame_ms"] = kFrameMs;
}
// Ratio: a map change for the map effects (the manager cleared, the new map's
// effects made, its effect script loaded and run) over one frame of the same
// effects; the ratio says how many frames a map change costs.
BENCHMARK(BM_MapChangeVsFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
