// The classic effects' own drawings, each measured in the same loop as its
// reference: a sprite-layer primitive drawing one layer at each of its 50
// part records, against 50 actors drawing the same sprite through their
// body pass on the same sprite cache (the ratio is per layer); and a frame
// of 20,000 quads from the sprite layers, tubes and spheres into the
// recording back end, against filing as many quads there directly, with the
// frame's share of a 60 Hz frame (16.7 ms) as a counter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/trig.h"
#include "actor/gameactor.h"
#include "effect/effectprim.h"
#include "effect/teveffect.h"
#include "effectbench_scene.h"
#include "interleaved.h"
#include "resource/resmgr.h"
#include "support/fresh_resources.h"
#include "support/recording_renderer.h"
#include "support/sprite_writer.h"
#include "support/temp_dir.h"

namespace {

// An id whose step only counts frames, the primitive ids drawn, and the
// time of one frame at 60 Hz.
constexpr int32_t kQuietEffect = 511;  // no step: it launches no primitive of its own
constexpr int32_t kSpriteLayers = 5, kTube = 13, kSphere = 14;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kFrameQuads = 20000;

class Figure : public CGameActor {
public:
    bool OnProcess() override { return true; }
};

// One 24 x 32 picture in "figure.spr" / "figure.act", loose files read by
// a fresh resource manager, and the effects' game mode on top.
struct SpriteStage {
    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    ScopedRecordingRenderer renderer{1024, 768};
    bool resources = MakeFreshResourceManager();
    std::unique_ptr<effectbench::EffectBenchScene> scene;
    CTevEffect* effect = nullptr;

    SpriteStage() {
        InitTrigTables();
        SprFile spr;
        SprPicture picture;
        picture.width = 24;
        picture.height = 32;
        picture.indices.assign(24 * 32, 3);
        spr.palettePictures.push_back(picture);
        const std::vector<uint8_t> sprBytes = WriteSpr(spr);
        dir.Write("data/sprite/figure.spr", std::string(sprBytes.begin(), sprBytes.end()));
        ActFile act;
        ActClip clip;
        clip.x = -12;
        clip.y = -32;
        clip.sprIndex = 0;
        act.actions.assign(1, std::vector<ActMotion>(1));
        act.actions[0][0].clips = {clip};
        const std::vector<uint8_t> actBytes = WriteAct(act);
        dir.Write("data/sprite/figure.act", std::string(actBytes.begin(), actBytes.end()));
        scene = std::make_unique<effectbench::EffectBenchScene>();
        effect = scene->AddStandingActor(100000, C3dVector{})->LaunchEffect(kQuietEffect, C3dVector{}, 0.0f);
        if (effect) effect->SetDuration(CTevEffect::kEndless);
    }
    ~SpriteStage() {
        scene.reset();
        CResMgr::DestroyInstance();
    }
    // The k-th of n places in front of the camera, in rows of 25.
    static C3dVector Place(int k) {
        return {static_cast<float>(k % 25) * 3.0f - 36.0f, 0.0f, 40.0f + static_cast<float>(k / 25) * 2.0f};
    }
    CEffectPrim* Launch(int32_t primId) { return effect ? effect->LaunchEffectPrim(primId, 0.0f, 0.0f, 0.0f) : nullptr; }
    CEffectPrim* LaunchSpriteLayers() {
        CEffectPrim* prim = Launch(kSpriteLayers);
        if (!prim) return nullptr;
        prim->SetPrimSprite("figure");
        prim->m_partCount = CEffectPrim::kPartCount;
        for (int k = 0; k < CEffectPrim::kPartCount; ++k) {
            prim->m_parts[k].pos = Place(k);
            prim->m_parts[k].size = 1.0f;
            prim->m_parts[k].color = 0xFFFFFFFFu;
        }
        return prim;
    }
};

void BM_SpriteLayerPrimitivePerLayer(benchmark::State& state) {
    SpriteStage stage;
    CEffectPrim* prim = stage.resources ? stage.LaunchSpriteLayers() : nullptr;
    if (!prim || !prim->GetSprRes() || !prim->GetActRes()) {
        state.SkipWithError("no sprite-layer primitive");
        return;
    }
    std::vector<std::unique_ptr<Figure>> figures;
    for (int k = 0; k < CEffectPrim::kPartCount; ++k) {
        auto figure = std::make_unique<Figure>();
        figure->SetSprName("figure.spr");
        figure->SetActName("figure.act");
        figure->m_hasShadow = 0;
        figure->m_pos = SpriteStage::Place(k);
        figures.push_back(std::move(figure));
    }
    const C3dMatrix view = stage.scene->ViewMatrix();
    const auto layers = [&] {
        prim->Render(view);
        stage.renderer->ResetLists();
    };
    const auto actors = [&] {
        for (auto& figure : figures) figure->RenderBody(view, false);
        stage.renderer->ResetLists();
    };
    effectbench::RunInterleaved(state, layers, actors);
    state.SetItemsProcessed(state.iterations() * CEffectPrim::kPartCount);
}
// Ratio: a sprite-layer primitive drawing one layer at each of its 50 part
// records over 50 actors drawing the same sprite through their body pass on
// the same sprite cache; 1 would say a layer costs what an actor's body does.
BENCHMARK(BM_SpriteLayerPrimitivePerLayer)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FrameOf20000EffectQuads(benchmark::State& state) {
    SpriteStage stage;
    std::vector<CEffectPrim*> prims;
    // 200 sprite-layer primitives of 50 layers (10,000 quads), 250 tubes of
    // 20 segments (5,000) and 100 spheres of 50 cells (5,000): 20,000.
    for (int i = 0; i < 200 && stage.resources; ++i) prims.push_back(stage.LaunchSpriteLayers());
    for (int i = 0; i < 250; ++i) {
        CEffectPrim* tube = stage.Launch(kTube);
        if (!tube) break;
        tube->m_pos = SpriteStage::Place(i);
        tube->m_segmentAngle = 18.0f;
        tube->m_extentX = 3.0f;
        tube->m_extentY = 5.0f;
        tube->m_length = 6.0f;
        prims.push_back(tube);
    }
    for (int i = 0; i < 100; ++i) {
        CEffectPrim* sphere = stage.Launch(kSphere);
        if (!sphere) break;
        sphere->m_pos = SpriteStage::Place(i);
        sphere->m_radius = 4.0f;
        sphere->m_segmentAngle = 36.0f;
        prims.push_back(sphere);
    }
    if (prims.size() != 550u || std::find(prims.begin(), prims.end(), nullptr) != prims.end()) {
        state.SkipWithError("the primitives were not launched");
        return;
    }
    // What one frame queued, as quads (a sprite layer is one, two
    // triangles are one), checked once before the timing.
    const C3dMatrix view = stage.scene->ViewMatrix();
    for (CEffectPrim* prim : prims) prim->Render(view);
    double queuedQuads = 0.0;
    for (size_t list = 0; list < kPrimListCount; ++list)
        for (const KeyedPrim& keyed : stage.renderer->GetList(static_cast<RenderList>(list)))
            queuedQuads += keyed.prim->vertexCount == 3 ? 0.5 : 1.0;
    stage.renderer->ResetLists();
    const auto frame = [&] {
        for (CEffectPrim* prim : prims) prim->Render(view);
        stage.renderer->ResetLists();
    };
    const auto direct = [&] {
        for (int i = 0; i < kFrameQuads; ++i) {
            RenderQuadPrim* q = stage.renderer->BorrowQuadPrimitive();
            for (auto& v : q->quad) v.rhw = 0.01f + static_cast<float>(i) * 1e-6f;
            q->kind = 1;
            stage.renderer->AddPrimitive(q, 0x101);
        }
        stage.renderer->ResetLists();
    };
    effectbench::RunInterleaved(state, frame, direct);
    const double frameSeconds = state.counters["ratio"].value * state.counters["reference_us"].value / 1e6;
    state.counters["frame_share"] = frameSeconds / kFrameSeconds;
    state.counters["quads_drawn"] = queuedQuads;
    state.SetItemsProcessed(state.iterations() * kFrameQuads);
}
// Ratio: a frame of 20,000 quads from sprite layers, tubes and spheres over
// filing as many quads on the renderer directly; 1 would say the primitives
// cost nothing beyond queueing their quads. frame_share is the frame's share
// of a 60 Hz frame.
BENCHMARK(BM_FrameOf20000EffectQuads)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
