// The character compositor: one and a hundred player-shaped characters
// (shadow, body and head, every layer drawn) through the game view, against
// the quad arithmetic of the same layers alone in the same loop; and one
// page of the character selection window drawn with three characters on it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "app/loginrecords.h"
#include "app/loginshared.h"
#include "app/modemgr.h"
#include "charbench_stage.h"
#include "clientdata/clientdata.h"
#include "contents/uiresource/uiresourcemgr.h"
#include "gamemode/gamemode.h"
#include "interleaved.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "resource/actres.h"
#include "resource/resmgr.h"
#include "resource/sprres.h"
#include "support/recording_renderer.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/characterrender.h"
#include "ui/windows/loginflowwindows.h"
#include "ui/windows/uinewselectcharwnd.h"

namespace {

// The ground the compositor draws on: the character stage (heads of hair
// style 1) with a shadow, and a current game mode with its view and world.
struct CharRenderStage : charbench::CharacterBenchStage {
    CWorld world;
    CGameMode mode;

    CharRenderStage() : CharacterBenchStage(1) {
        InitTrigTables();
        if (!InstanceCModeMgr()) CModeMgr::CreateInstance();
        mode.m_view = std::make_unique<CView>();
        mode.m_view->ResetCamera();
        mode.m_world = &world;
        world.m_gameMode = &mode;
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode);
        Layer("shadow.act", "shadow.spr", 20, 8, 0);
    }
    ~CharRenderStage() {
        CloseWindows();
        world.ClearObjects();
        world.m_gameMode = nullptr;
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_LOGIN, nullptr);
    }
    static std::vector<CCharacterRender> Characters(int count) {
        std::vector<CCharacterRender> characters;
        for (int i = 0; i < count; ++i) {
            CCharacterRender c(0, 0);
            c.m_sex = i % 2;
            c.m_hairStyle = 1;
            c.m_actionIndex = i % 8;
            c.m_x = static_cast<float>(i % 10 - 5);
            c.m_z = 100.0f + static_cast<float>(i / 10);
            characters.push_back(c);
        }
        return characters;
    }
};

// The compositor's frame for `count` characters beside the quad arithmetic
// of the same three layers per character alone (without loading, choosing
// or handing out anything), in the same loop. Every character stands on
// screen and every one of its layers is drawn: the layer count is checked.
void BM_RenderForActorVsQuadArithmetic(benchmark::State& state) {
    CharRenderStage stage;
    const int count = static_cast<int>(state.range(0));
    std::vector<CCharacterRender> characters = CharRenderStage::Characters(count);
    std::vector<std::pair<uint32_t, RenderPrim*>> pairs;
    size_t layers = 0;
    bool everyLayerDrawn = true;
    std::string missing;  // the first character drawn short: which, and how many layers

    CCharacterRender::QuadDepthValues depth = CCharacterRender::CurrentQuadDepthValues();
    CSprClip clip;
    clip.x = -12;
    clip.y = -32;
    CSprImage image;
    image.m_width = 24;
    image.m_height = 32;

    effectbench::RunInterleaved(
        state,
        [&] {
            layers = 0;
            for (CCharacterRender& c : characters) {
                pairs.clear();
                int32_t drawn = 0;
                c.RenderForActor(pairs, false, drawn);
                // Shadow, body and head.
                if (everyLayerDrawn && pairs.size() != 3)
                    missing = "character " + std::to_string(&c - characters.data()) + " had " +
                              std::to_string(pairs.size()) + " layers";
                everyLayerDrawn = everyLayerDrawn && pairs.size() == 3;
                layers += pairs.size();
                benchmark::DoNotOptimize(drawn);
            }
            stage.renderer->ResetLists();
        },
        [&] {
            for (int i = 0; i < count; ++i) {
                CCharacterRender::LayerQuad quads[3];
                const float x = 512.0f + static_cast<float>(i % 10 - 5) * 20.0f;
                const float y = 384.0f + static_cast<float>(i / 10) * 5.0f;
                CCharacterRender::BuildShadowQuad(depth, clip, image, x, y, 1.0f, 1.0f, 300.0f, quads[0]);
                for (int n = 1; n < 3; ++n)
                    CCharacterRender::BuildLayerQuad(depth, n, 1.0f, clip, x, y, 300.0f, 0.0f, image, 0, 0, quads[n]);
                CCharacterRender::AdjustBodyLayerDepth(1, quads[2], 300.0f, 0);
                benchmark::DoNotOptimize(quads);
            }
        });
    state.counters["layers"] = static_cast<double>(layers);
    if (!everyLayerDrawn)
        state.SkipWithError(("a character was drawn without its shadow, body or head: " + missing).c_str());
    state.SetItemsProcessed(state.iterations() * count);
}
// Ratio: the compositor's frame of n characters (choosing, loading and
// queueing their shadow, body and head) over the quad arithmetic of the same
// three layers each alone; 1 would say the compositor does nothing beyond
// building its quads.
BENCHMARK(BM_RenderForActorVsQuadArithmetic)->Arg(1)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A login-mode stand-in holding the page's characters by slot.
class BenchCharacterListMode : public CMode {
public:
    intptr_t SendMsg(int32_t message, intptr_t value1, intptr_t, intptr_t, intptr_t) override {
        if (message != 8) return 0;
        auto found = characters.find(static_cast<int32_t>(value1));
        return found == characters.end() ? 0 : reinterpret_cast<intptr_t>(&found->second);
    }
    std::map<int32_t, CHARACTER_INFO> characters;
};

// One select page with three characters, drawn as a frame draws it.
void BM_SelectPageOnDraw(benchmark::State& state) {
    CharRenderStage stage;
    platform::ScopedRegistryFile registry{stage.dir.Path() / "registry.json"};
    BenchCharacterListMode login;
    for (int32_t slot = 0; slot < 3; ++slot) {
        CHARACTER_INFO& c = login.characters[slot];
        c = CHARACTER_INFO{};
        c.charId = 150000u + static_cast<uint32_t>(slot);
        c.slot = static_cast<uint8_t>(slot);
        std::strncpy(c.name, "Hero", sizeof c.name - 1);
        c.sex = static_cast<uint8_t>(slot % 2);
        c.hairStyle = 1;
        c.baseLevel = 12;
    }
    ResetLoginShared();
    g_login.normalSlots = 9;
    g_login.validSlots = 9;
    g_login.producibleSlots = 9;
    InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_LOGIN, &login);
    RegisterLoginFlowWindows();
    auto* select = dynamic_cast<UINewSelectCharWnd*>(stage.windows.MakeWindow(UINewSelectCharWnd::kWindowId));
    if (!select) {
        state.SkipWithError("the select window was not made");
        return;
    }
    for (auto _ : state) {
        select->Invalidate();
        select->OnDraw();
        stage.renderer->ResetLists();
    }
    stage.windows.DeleteAllWindows();
    stage.windows.ProcessPostDeletes();
    ResetLoginShared();
}
// No reference: the time of one draw of the select page with three
// characters, read against a 16.7 ms frame.
BENCHMARK(BM_SelectPageOnDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
