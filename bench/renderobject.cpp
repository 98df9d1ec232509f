// A frame of 500 sprite objects: each one's motion step and body pass (layer
// quad, culling, colour, sprite cache look-up) on a device-less renderer,
// against filing the same number of quads with CRenderer::AddPrimitive alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/trig.h"
#include "actor/gameactor.h"
#include "platform/clock.h"
#include "resource/resmgr.h"
#include "support/fresh_resources.h"
#include "support/recording_renderer.h"
#include "support/sprite_writer.h"
#include "support/temp_dir.h"

namespace {

constexpr int kObjects = 500;

class Figure : public CGameActor {
public:
    bool OnProcess() override { return true; }
};

// Sprite and action files of eight motions of one 24 x 32 layer each.
struct Stage {
    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    ScopedRecordingRenderer renderer{1024, 768};
    std::vector<std::unique_ptr<Figure>> figures;

    Stage() {
        InitTrigTables();
        MakeFreshResourceManager();
        SprFile spr;
        for (int i = 0; i < 8; ++i) {
            SprPicture picture;
            picture.width = 24;
            picture.height = 32;
            picture.indices.assign(24 * 32, static_cast<uint8_t>(i + 1));
            spr.palettePictures.push_back(picture);
        }
        const std::vector<uint8_t> sprBytes = WriteSpr(spr);
        dir.Write("data/sprite/figure.spr", std::string(sprBytes.begin(), sprBytes.end()));
        ActFile act;
        std::vector<ActMotion> motions(8);
        for (int i = 0; i < 8; ++i) {
            ActClip clip;
            clip.x = -12;
            clip.y = -32;
            clip.sprIndex = i;
            motions[static_cast<size_t>(i)].clips = {clip};
        }
        act.actions.assign(8, motions);
        const std::vector<uint8_t> actBytes = WriteAct(act);
        dir.Write("data/sprite/figure.act", std::string(actBytes.begin(), actBytes.end()));
        for (int i = 0; i < kObjects; ++i) {
            auto figure = std::make_unique<Figure>();
            figure->SetSprName("figure.spr");
            figure->SetActName("figure.act");
            figure->m_hasShadow = 0;
            figure->m_pos = {static_cast<float>(i % 25 * 3 - 36), 0.0f, 400.0f + static_cast<float>(i / 25)};
            figure->m_motionStartTime = static_cast<uint32_t>(i * 37);
            figures.push_back(std::move(figure));
        }
    }
    ~Stage() {
        figures.clear();
        CResMgr::DestroyInstance();
    }
};

void BM_SpriteObjectsMotionAndBody(benchmark::State& state) {
    Stage stage;
    uint32_t now = 10000;
    platform::SetTimeSource([&now] { return now; });
    for (auto _ : state) {
        now += 16;
        for (auto& figure : stage.figures) {
            figure->ProcessMotion();
            figure->RenderBody(C3dMatrix::Identity(), false);
        }
        stage.renderer->ResetLists();
    }
    platform::SetTimeSource({});
    state.SetItemsProcessed(state.iterations() * kObjects);
}
// Read against BM_AddPrimitiveQuadsAlone: this time over its time is 500
// sprite objects' motion step and body pass in filing as many quads directly;
// 1 would say the objects cost nothing beyond filing their quads.
BENCHMARK(BM_SpriteObjectsMotionAndBody)->Unit(benchmark::kMicrosecond);

// The reference: the same number of quads filed directly.
void BM_AddPrimitiveQuadsAlone(benchmark::State& state) {
    ScopedRecordingRenderer renderer{1024, 768};
    for (auto _ : state) {
        for (int i = 0; i < kObjects; ++i) {
            RenderQuadPrim* q = renderer->BorrowQuadPrimitive();
            for (auto& v : q->quad) v.rhw = 0.01f + static_cast<float>(i) * 1e-5f;
            q->kind = 1;
            renderer->AddPrimitive(q, 0x101);
        }
        renderer->ResetLists();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
// The reference of BM_SpriteObjectsMotionAndBody: no ratio of its own, the
// same number of quads filed with AddPrimitive.
BENCHMARK(BM_AddPrimitiveQuadsAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
