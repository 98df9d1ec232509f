// A busy scene of the game's own effects: 300 actors, each wearing three
// effects (skill rows of the classic effect object and effect classes of the
// manager, mixed), and a few map effects, on the sample world's data. One
// frame is what the game mode runs: the effects and the world stepped, the
// view queueing the objects and the effects, and the renderer's whole frame
// (sort, merge, draw) through a device to a back end that records the
// frame's draw list. An effect that ended is cast again, as a crowd keeps
// casting: each actor is looked at once every kRecastFrames frames. Beside
// it, in the same loop, the same frame of a second world whose 300 actors
// wear no effects, with an effect manager of its own that holds none.
// The crowd's casting repeats itself: with the effects' lives and the
// recasting, the scene swings between about 110 and 160 thousand primitives
// and comes back to nearly the same frame every kSceneCycleFrames. So the first
// cycle runs untimed (its first frames launch the most), the timed frames are
// whole cycles, and the counters split one more cycle into the frame's steps
// and give its mean count of primitives.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/modemgr.h"
#include "base/filemgr.h"
#include "effect/effectmemorymgr.h"
#include "effect/effectmgr.h"
#include "effect/teveffect.h"
#include "effectbench_scene.h"
#include "gamemode/gamemode.h"
#include "interleaved.h"
#include "platform/d3ddevice.h"
#include "platform/messagebox.h"
#include "platform/path.h"
#include "resource/resmgr.h"
#include "support/fresh_resources.h"
#include "support/sampleworld.h"
#include "support/sprite_writer.h"
#include "support/temp_dir.h"

namespace {

constexpr int kBusyActors = 300;
constexpr uint32_t kFirstBusyActor = 700000;
constexpr int kRecastFrames = 30;
// Frames after which the scene is the same again: four rounds of recasting.
constexpr int kSceneCycleFrames = 4 * kRecastFrames;
constexpr double kBusyFrameMs = 1000.0 / 60.0;

// Classic rows: the sample world's Strike (its lightning and red cut), the
// heaviest rows of the tables, a readied portal and a venom mark.
constexpr std::array<int32_t, 10> kClassicRows = {29, 122, 229, 515, 882, 343, 349, 411, 316, 788};
// Effect classes of the manager: auras, coins, light spheres, healing light,
// orbs, rotating items and lines, scatters.
constexpr std::array<int32_t, 10> kManagerEffects = {978, 200, 1135, 1197, 253, 1013, 984, 986, 228, 1002};
// Map effects (owner 0): the sample field's smoke column, magic floor and
// glow, and cherry petals.
struct MapEffectPlace {
    int32_t effectId;
    float x, z;
};
constexpr MapEffectPlace kMapEffects[] = {{974, -20.0f, 10.0f}, {1025, 15.0f, -5.0f}, {1412, 0.0f, 20.0f},
                                          {1013, 30.0f, 30.0f}, {974, 40.0f, -20.0f}, {1025, -35.0f, 25.0f}};

// The sprites the petal and smoke effects draw, in the effects' sprite folder
// ("이팩트/sakura01", "이팩트/굴뚝연기").
constexpr const char* kDriftSprites[] = {"\xC0\xCC\xC6\xD1\xC6\xAE/sakura01",
                                         "\xC0\xCC\xC6\xD1\xC6\xAE/\xB1\xBC\xB6\xD2\xBF\xAC\xB1\xE2"};

// The draw list of one frame, kept until the next frame starts.
class FrameRecorder : public platform::Rasterizer {
public:
    struct Recorded {
        uint32_t vertices;
        uint32_t primitiveCalls;
        uint32_t srcBlend, destBlend;
    };
    bool CreateTargets(uint32_t, uint32_t, uint32_t) override { return true; }
    void Clear(const platform::D3DVIEWPORT7&, uint32_t, uint32_t, float) override {}
    void Draw(const platform::DeviceState& state, const platform::DrawBatch& batch) override {
        draws_.push_back({static_cast<uint32_t>(batch.vertices.size()), batch.primitiveCalls,
                          state.render[platform::D3DRENDERSTATE_SRCBLEND], state.render[platform::D3DRENDERSTATE_DESTBLEND]});
    }
    void ReadPixels(uint32_t*, uint32_t) override {}
    void WritePixels(const uint32_t*, uint32_t) override {}
    bool Present(const platform::RECT&, const platform::RECT&) override { return true; }
    void ForgetTexture(const platform::Texture*) override {}
    uint64_t DrawCount() const override { return draws_.size(); }
    uint32_t CreateOffscreenTarget(uint32_t, uint32_t) override { return 0; }
    void DeleteOffscreenTarget(uint32_t) override {}
    void SelectTarget(uint32_t) override {}
    uint32_t SelectedTarget() const override { return 0; }

    void StartFrame() { draws_.clear(); }
    const std::vector<Recorded>& Draws() const { return draws_; }

private:
    std::vector<Recorded> draws_;
};

// A renderer drawing through a device to the frame recorder, installed as
// g_renderer while it lives.
struct RecordedDevice {
    RecordedDevice() {
        recorder->CreateTargets(1024, 768, 16);
        renderer.SetSize(1024, 768);
        renderer.m_device = &device;
        previous = g_renderer;
        g_renderer = &renderer;
    }
    ~RecordedDevice() { g_renderer = previous; }
    RecordedDevice(const RecordedDevice&) = delete;
    RecordedDevice& operator=(const RecordedDevice&) = delete;

    std::shared_ptr<FrameRecorder> recorder = std::make_shared<FrameRecorder>();
    platform::RenderTargetSurface target{1024, 768, platform::DDSCAPS_3DDEVICE, recorder};
    platform::Direct3DDevice device{recorder, &target, platform::D3DDEVICEDESC7{}};
    CRenderer renderer{nullptr, 4};
    CRenderer* previous = nullptr;
};

// Where a frame's time went: milliseconds of each step of the game mode's
// frame.
struct FrameSteps {
    double effects = 0.0, objects = 0.0, view = 0.0, renderer = 0.0;
};

// A world with the player, standing actors in a grid before the camera, and
// the game mode that views it.
struct BusyWorld {
    CWorld world;
    CGameMode mode;
    std::vector<CGameActor*> actors;

    BusyWorld() {
        effectbench::LinkWorldWithPlayerAndView(world, mode);
        for (int i = 0; i < kBusyActors; ++i) {
            auto actor = std::make_unique<effectbench::StandingActor>();
            actor->SetAID(kFirstBusyActor + static_cast<uint32_t>(i));
            actor->m_pos = {static_cast<float>(i % 20) * 5.0f - 50.0f, 0.0f, static_cast<float>(i / 20) * 5.0f - 35.0f};
            actors.push_back(world.AddActor(std::move(actor)));
        }
    }
    ~BusyWorld() {
        world.ClearObjects();
        world.m_player = nullptr;
        mode.m_view.reset();
        mode.m_world = nullptr;
    }
    BusyWorld(const BusyWorld&) = delete;
    BusyWorld& operator=(const BusyWorld&) = delete;

    // The game mode's frame: the effects and the world stepped, the view's
    // queueing, the renderer's frame.
    // With steps, each step's time is added to them.
    void Frame(RecordedDevice& out, FrameSteps* steps = nullptr) {
        using Clock = std::chrono::steady_clock;
        const auto since = [](Clock::time_point& mark) {
            const Clock::time_point now = Clock::now();
            const double ms = std::chrono::duration<double, std::milli>(now - mark).count();
            mark = now;
            return ms;
        };
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode);
        out.recorder->StartFrame();
        Clock::time_point mark = Clock::now();
        g_effectMgr->UpdateAll();
        const double effects = since(mark);
        world.ProcessActors();
        const double objects = since(mark);
        mode.m_view->BuildViewMatrix();
        mode.m_view->OnProcess();
        const double view = since(mark);
        out.renderer.DrawScene();
        out.renderer.Flip(0);
        const double renderer = since(mark);
        if (steps) {
            steps->effects += effects;
            steps->objects += objects;
            steps->view += view;
            steps->renderer += renderer;
        }
    }
};

// The effect of an actor's slot k (0 to 2): the first a classic row, the
// second the manager's, the third either.
struct Cast {
    bool classic;
    int32_t effectId;
};
Cast CastOf(int actor, int slot) {
    switch (slot) {
        case 0: return {true, kClassicRows[static_cast<size_t>(actor) % kClassicRows.size()]};
        case 1: return {false, kManagerEffects[static_cast<size_t>(actor / 2) % kManagerEffects.size()]};
        default: {
            const auto k = static_cast<size_t>(actor / 3 + 5);
            return actor % 2 ? Cast{true, kClassicRows[k % kClassicRows.size()]}
                             : Cast{false, kManagerEffects[k % kManagerEffects.size()]};
        }
    }
}

// Casts again what has ended on this frame's share of the actors.
void Recast(BusyWorld& busy, int64_t frame) {
    for (int i = static_cast<int>(frame % kRecastFrames); i < kBusyActors; i += kRecastFrames) {
        CGameActor* actor = busy.actors[static_cast<size_t>(i)];
        for (int slot = 0; slot < 3; ++slot) {
            const Cast cast = CastOf(i, slot);
            const auto owner = static_cast<int32_t>(actor->GetAID());
            if (cast.classic) {
                if (!actor->HasEffect(cast.effectId)) actor->LaunchEffect(cast.effectId, C3dVector{}, 0.0f);
            } else if (!g_effectMgr->HasEffect(owner, cast.effectId)) {
                g_effectMgr->CreateEffect(owner, cast.effectId, actor->m_pos.x, actor->m_pos.y, actor->m_pos.z);
            }
        }
    }
}

// The sample world's data (its archive and loose files) read through the
// resource and texture managers with the actors' ground shadow beside it,
// and the singletons the frame asks for.
struct SampleData {
    TempDir dir;
    bool ready = false;
    std::unique_ptr<ScopedWorkingDir> cwd;
    platform::RecordingMessageBoxes boxes;

    SampleData() {
        if (!sample::WriteSampleWorld(dir.Path())) return;
        // The ground shadow every actor stands on, and the sprites of the
        // petals and the smoke column, which the game's data has: a sprite
        // missing from the data would be looked for on disk at every cast.
        const OnePictureLayer shadow = WriteOnePictureLayer(20, 8, 0);
        dir.Write("data/sprite/shadow.act", std::string(shadow.act.begin(), shadow.act.end()));
        dir.Write("data/sprite/shadow.spr", std::string(shadow.spr.begin(), shadow.spr.end()));
        const OnePictureLayer drift = WriteOnePictureLayer(16, 16, 0, 0xF0C0D0);
        for (const char* stem : kDriftSprites) {
            dir.Write(std::string("data/sprite/") + stem + ".act", std::string(drift.act.begin(), drift.act.end()));
            dir.Write(std::string("data/sprite/") + stem + ".spr", std::string(drift.spr.begin(), drift.spr.end()));
        }
        cwd = std::make_unique<ScopedWorkingDir>(dir.Path());
        ready = MakeFreshResourceManager() && CFileMgr::Instance().AddPak("data.vrf") && CTexMgr::CreateInstance();
        CModeMgr::CreateInstance();
        CEffectMgr::CreateInstance();
        CEffectMemoryMgr::CreateInstance();
    }
    ~SampleData() {
        CEffectMgr::DestroyInstance();
        CEffectMemoryMgr::DestroyInstance();
        if (InstanceCModeMgr()) InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_LOGIN, nullptr);
        CModeMgr::DestroyInstance();
        // The resources first: they give their textures back to the manager.
        CResMgr::DestroyInstance();
        CTexMgr::DestroyInstance();
        CFileMgr::Instance().RemoveAllPaks();
        platform::ClearPathCache();
    }
    SampleData(const SampleData&) = delete;
    SampleData& operator=(const SampleData&) = delete;
};

void BM_BusySceneOfGameEffectsVsNoEffects(benchmark::State& state) {
    InitTrigTables();
    SampleData data;
    if (!data.ready) return state.SkipWithError("the sample world's data did not load");
    RecordedDevice device;
    {
        // The plain world first: the effects' world is torn down before it,
        // while its effect manager still lives.
        BusyWorld plain;
        CEffectMgr noEffects;
        BusyWorld busy;
        for (const MapEffectPlace& place : kMapEffects)
            g_effectMgr->CreateEffect(CEffectMgr::kNoOwner, place.effectId, place.x, 0.0f, place.z);
        int64_t frame = 0;
        size_t effects = 0, draws = 0, primitives = 0;
        const auto busyFrame = [&] {
            // Classic effects join the current mode's world: the busy one.
            InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &busy.mode);
            Recast(busy, frame++);
            busy.Frame(device);
        };
        const auto plainFrame = [&] {
            CEffectMgr* effectMgr = g_effectMgr;
            g_effectMgr = &noEffects;
            plain.Frame(device);
            g_effectMgr = effectMgr;
        };
        for (int i = 0; i < kSceneCycleFrames; ++i) {
            busyFrame();
            plainFrame();
        }
        effectbench::RunInterleavedSteady(state, [] {}, busyFrame, plainFrame);
        // Where the time goes, over one more cycle of frames with effects:
        // the manager's effects stepped, the world's objects (the classic
        // effects among them) stepped, the view queueing what is seen, the
        // renderer's frame; and the mean counts of a frame.
        FrameSteps steps;
        for (int i = 0; i < kSceneCycleFrames; ++i) {
            InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &busy.mode);
            Recast(busy, frame++);
            busy.Frame(device, &steps);
            for (const FrameRecorder::Recorded& draw : device.recorder->Draws()) primitives += draw.primitiveCalls;
            draws += device.recorder->Draws().size();
        }
        state.counters["effects_ms"] = steps.effects / kSceneCycleFrames;
        state.counters["objects_ms"] = steps.objects / kSceneCycleFrames;
        state.counters["view_ms"] = steps.view / kSceneCycleFrames;
        state.counters["renderer_ms"] = steps.renderer / kSceneCycleFrames;
        // The effects alive after the last frame.
        effects = g_effectMgr->EffectCount();
        size_t classic = 0;
        for (const auto& object : busy.world.m_gameObjectList)
            if (dynamic_cast<const CTevEffect*>(object.get())) ++classic;
        state.counters["manager_effects"] = static_cast<double>(effects);
        state.counters["classic_effects"] = static_cast<double>(classic);
        state.counters["draws"] = static_cast<double>(draws) / kSceneCycleFrames;
        state.counters["primitives"] = static_cast<double>(primitives) / kSceneCycleFrames;
        state.counters["frame_ms"] = kBusyFrameMs;
        g_effectMgr->Clear();
        busy.world.ClearObjects();
    }
}
// Timed over two whole cycles.
BENCHMARK(BM_BusySceneOfGameEffectsVsNoEffects)
    ->UseManualTime()
    ->Iterations(2 * kSceneCycleFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace
