// One frame of the overlay drawing over the game: 40 cool-down clocks laid
// out, advanced and handed to the renderer, and 30 mini-map marks placed and
// queued, against 40 copies of a screen quad into a renderer's list in the
// same rounds; and the allocations such a frame makes once the renderer's
// pools are warm.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/world.h"
#include "gamemode/cooltimermgr.h"
#include "gamemode/gamemode.h"
#include "gamemode/minimapmarks.h"
#include "allocation_count.h"
#include "interleaved.h"
#include "platform/clock.h"
#include "resource/attr.h"

namespace {

constexpr int kClocks = 40;
constexpr int kMarks = 30;

class HudStage {
public:
    HudStage() : renderer_(nullptr, 4) {
        renderer_.SetSize(800, 600);
        previous_ = g_renderer;
        g_renderer = &renderer_;
        CCooltimerMgr::CreateInstance();
        attr_.width = attr_.height = 200;
        world_.m_attr = &attr_;
        mode_.m_world = &world_;
        const uint32_t now = platform::timeGetTime();
        for (int i = 0; i < kClocks; ++i)
            clocks_.emplace_back(i, 16 + 29 * (i % 9), 4, 30000, now, 0, i % 2);
        window_[0] = 0.0f, window_[1] = 0.0f, window_[2] = 1.0f, window_[3] = 1.0f;
    }
    ~HudStage() {
        mode_.m_world = nullptr;
        world_.m_attr = nullptr;
        CCooltimerMgr::DestroyInstance();
        g_renderer = previous_;
    }
    void Frame() {
        renderer_.ResetLists();
        CCooltimerMgr& manager = *InstanceCCooltimerMgr();
        for (CCooltimer& clock : clocks_) {
            if (clock.style == 0) {
                manager.DrawCooltimer(0, 0, 12, 12, clock, 37, 200, 500);
            } else {
                clock.x = 700, clock.y = 200;
                manager.DrawCooltimer(0, 0, 16, 16, clock, 0, 0, 0);
            }
        }
        manager.FlushClocks();
        manager.FlushTopClocks();
        MiniMapMark mark;
        mark.textureWindow = window_;
        mark.halfSize = 3;
        for (int i = 0; i < kMarks; ++i) {
            mark.x = 20 + i * 5;
            mark.y = 30 + i * 4;
            mark.kind = i % 2 == 0 ? 1 : 2;
            mark.colour = 0xFF00FF00u;
            mode_.DrawMiniMapMark(mark);
        }
    }
    CRenderer& Renderer() { return renderer_; }

private:
    CRenderer renderer_;
    CRenderer* previous_ = nullptr;
    C3dAttr attr_;
    CWorld world_;
    CGameMode mode_;
    std::vector<CCooltimer> clocks_;
    float window_[4];
};

// The frame against its reference, round for round: 40 ready quads copied
// into borrowed primitives of a renderer of their own and queued.
void BM_HudOverlayFrame(benchmark::State& state) {
    HudStage stage;
    stage.Frame();  // the renderer's pools grow once
    const int64_t before = g_benchAllocations.load();
    stage.Frame();
    const int64_t perFrame = g_benchAllocations.load() - before;
    CRenderer reference(nullptr, 4);
    reference.SetSize(800, 600);
    RenderQuadPrim source;
    const auto fortyQuadCopies = [&] {
        reference.ResetLists();
        for (int i = 0; i < kClocks; ++i) {
            RenderQuadPrim* quad = reference.BorrowQuadPrimitive();
            *quad = source;
            reference.AddPrimitive(quad, kScreenOverlayFlags);
        }
        benchmark::DoNotOptimize(reference.GetList(RenderList::Overlay).data());
    };
    effectbench::RunInterleaved(state, [&] { stage.Frame(); }, fortyQuadCopies);
    state.counters["allocations_per_frame"] = static_cast<double>(perFrame);
    state.SetItemsProcessed(state.iterations() * (kClocks + kMarks));
}
// Ratio: the overlay's frame (40 cool-down clocks and 30 mini-map marks laid
// out and queued) over 40 ready screen quads copied into borrowed primitives
// and queued; 1 would say the overlay costs no more than queueing 40 quads.
BENCHMARK(BM_HudOverlayFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
