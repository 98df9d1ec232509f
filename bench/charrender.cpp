// The character compositor: one and a hundred player-shaped characters
// (shadow, body and head) drawn through the game view, against the quad
// arithmetic of the same layers alone; and one page of the character
// selection window drawn with three characters on it.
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
#include "clientdata/clientdata.h"
#include "contents/uiresource/uiresourcemgr.h"
#include "gamemode/gamemode.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "resource/actres.h"
#include "resource/resmgr.h"
#include "resource/sprres.h"
#include "support/fresh_resources.h"
#include "support/media_writer.h"
#include "support/recording_renderer.h"
#include "support/sprite_writer.h"
#include "support/temp_dir.h"
#include "3dlib/fontmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/characterrender.h"
#include "ui/windows/loginflowwindows.h"
#include "ui/windows/uinewselectcharwnd.h"

namespace {

// The ground the compositor draws on: loose sprite files, the client data,
// a current game mode with its view and world, a device-less renderer.
struct CharRenderStage {
    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    ScopedRecordingRenderer renderer{1024, 768};
    platform::ScopedFakeClock clock{100000};
    platform::RecordingMessageBoxes boxes;
    UIWindowMgr windows;
    UIWindowMgr* oldWindows = nullptr;
    CWorld world;
    CGameMode mode;

    CharRenderStage() {
        InitTrigTables();
        MakeFreshResourceManager();
        CClientData::DestroyInstance();
        CClientData::CreateInstance();
        if (!InstanceCModeMgr()) CModeMgr::CreateInstance();
        CUIResourceMgr::CreateInstance();
        CFontMgr::CreateInstance();
        InstanceCClientData()->InitJobResourceNameTables();
        windows.SetScreenSize(1024, 768);
        oldWindows = UIWindowMgr::ReplaceInstance(&windows);
        mode.m_view = std::make_unique<CView>();
        mode.m_view->ResetCamera();
        mode.m_world = &world;
        world.m_gameMode = &mode;
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode);
        CClientData* data = InstanceCClientData();
        for (int32_t sex = 0; sex < 2; ++sex) {
            Layer(data->GetBodyActName(0, sex, 0, 0), data->GetBodySprName(0, sex, 0, 0), 24, 32, 0);
            int32_t hair = 1;
            const std::string headAct = data->GetHeadActName(0, sex, hair);
            hair = 1;
            Layer(headAct, data->GetHeadSprName(0, sex, hair), 16, 16, 1);
            const auto layer = [](int32_t priority) {
                return std::vector<std::vector<ImfMotion>>(8, std::vector<ImfMotion>(1, ImfMotion{priority, 0, 0}));
            };
            Write("data/imf/" + data->GetImfName(0, sex), WriteImf(1.01f, {layer(1), layer(0)}));
        }
        Layer("shadow.act", "shadow.spr", 20, 8, 0);
    }
    ~CharRenderStage() {
        windows.DeleteAllWindows();
        windows.ProcessPostDeletes();
        UIWindowMgr::ReplaceInstance(oldWindows);
        world.ClearObjects();
        world.m_gameMode = nullptr;
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_LOGIN, nullptr);
        CFontMgr::DestroyInstance();
        CUIResourceMgr::DestroyInstance();
        CClientData::DestroyInstance();
        CResMgr::DestroyInstance();
    }
    void Write(std::string path, const std::vector<uint8_t>& bytes) {
        std::replace(path.begin(), path.end(), '\\', '/');
        dir.Write(path, std::string(bytes.begin(), bytes.end()));
    }
    // A sprite of one picture and its action file (the head's first clip empty).
    void Layer(const std::string& actName, const std::string& sprName, int w, int h, int emptyClips) {
        const OnePictureLayer layer = WriteOnePictureLayer(w, h, emptyClips);
        Write("data/sprite/" + actName, layer.act);
        Write("data/sprite/" + sprName, layer.spr);
    }
    static std::vector<CCharacterRender> Characters(int count) {
        std::vector<CCharacterRender> characters;
        for (int i = 0; i < count; ++i) {
            CCharacterRender c(0, 0);
            c.m_sex = i % 2;
            c.m_hairStyle = 1;
            c.m_actionIndex = i % 8;
            c.m_x = static_cast<float>(i % 10 - 5) * 10.0f;
            c.m_z = 100.0f + static_cast<float>(i / 10) * 10.0f;
            characters.push_back(c);
        }
        return characters;
    }
};

void CompositorFrame(benchmark::State& state) {
    CharRenderStage stage;
    std::vector<CCharacterRender> characters = CharRenderStage::Characters(static_cast<int>(state.range(0)));
    std::vector<std::pair<uint32_t, RenderPrim*>> pairs;
    size_t layers = 0;
    for (auto _ : state) {
        layers = 0;
        for (CCharacterRender& c : characters) {
            pairs.clear();
            int32_t drawn = 0;
            c.RenderForActor(pairs, false, drawn);
            layers += pairs.size();
            benchmark::DoNotOptimize(drawn);
        }
        stage.renderer->ResetLists();
    }
    // Shadow, body and head of each character on screen.
    state.counters["layers"] = static_cast<double>(layers);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RenderForActor(benchmark::State& state) { CompositorFrame(state); }
BENCHMARK(BM_RenderForActor)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

// Reference: the quads of the same three layers per character, without
// loading, choosing or handing out anything.
void BM_QuadArithmeticAlone(benchmark::State& state) {
    CCharacterRender::QuadDepthValues depth = CCharacterRender::CurrentQuadDepthValues();
    depth.screenWidth = 1024.0f;
    depth.screenHeight = 768.0f;
    CSprClip clip;
    clip.x = -12;
    clip.y = -32;
    CSprImage image;
    image.m_width = 24;
    image.m_height = 32;
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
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
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_QuadArithmeticAlone)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_SelectPageOnDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
