// A frame of 200 player characters with body, head and three headgears each,
// drawn layer by layer on a device-less renderer with the headgear order
// asked of the layer script, against the same 600 script calls alone and
// against the same frame with the headgears' order answered by a native
// function in the script's place.
#include <benchmark/benchmark.h>
#include <lua5.1/lua.hpp>

#include <memory>
#include <string>
#include <vector>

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

int NativeLayerPriority(lua_State* state) {
    lua_pushinteger(state, 10 + luaL_checkinteger(state, 2));
    return 1;
}

struct PcStage {
    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    ScopedRecordingRenderer renderer{1024, 768};
    std::vector<std::unique_ptr<CPc>> characters;

    explicit PcStage(bool scripted) {
        InitTrigTables();
        MakeFreshResourceManager();
        CClientData::DestroyInstance();
        CClientData::CreateInstance();
        CClientData& data = *InstanceCClientData();
        if (scripted) {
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
        for (int i = 0; i < kCharacters; ++i) {
            auto pc = std::make_unique<CPc>();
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
};

void BM_CharacterLayers(benchmark::State& state) {
    PcStage stage(true);
    for (auto _ : state) stage.Frame();
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_CharacterLayers)->Unit(benchmark::kMicrosecond);

// The same frame with the order answered natively (no script run).
void BM_CharacterLayersNativePriority(benchmark::State& state) {
    PcStage stage(false);
    for (auto _ : state) stage.Frame();
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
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
BENCHMARK(BM_LayerPriorityScriptCallsAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
