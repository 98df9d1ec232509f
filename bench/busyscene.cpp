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
// whole cycles (a second untimed cycle counts the floor's quads, below),
// and the counters split one more cycle into the frame's steps
// and give its mean count of primitives. The recorder copies each draw's
// vertices as the GL back end's driver does. A floor in the same loop
// projects and writes as many quads once, by plain code: the least the
// frame's drawing could cost. The argument is the number of workers the
// drawing pass is split over (1: the main thread alone); the frame is timed
// on the wall clock, the floor always on one core.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "effect/effectmemorymgr.h"
#include "effect/effectmgr.h"
#include "effect/teveffect.h"
#include "effectbench_scene.h"
#include "gamemode/gamemode.h"
#include "interleaved.h"
#include "platform/d3ddevice.h"
#include "support/busy_scene.h"

namespace {

using busyscene::BusySceneData;
using busyscene::BusyWorld;
using busyscene::kBusyActors;
using busyscene::kSceneCycleFrames;
constexpr double kBusyFrameMs = 1000.0 / 60.0;

// The draw list of one frame, kept until the next frame starts. Each draw's
// vertices and indices are copied as the GL back end's driver copies the
// client arrays it is given at a draw: into memory of its own, reused from
// frame to frame.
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
        // The GL back end hands the driver each piece where it lies, in its
        // own layout (the renderer's streams, or the batch's own copies).
        batch.ForEachSpan([&](const platform::VertexSpan& span) {
            TakeClientArray(span.data, size_t{span.vertexCount} * span.stride);
            TakeClientArray(span.indices, size_t{span.indexCount} * sizeof(uint32_t));
        });
        draws_.push_back({batch.VertexCount(), batch.primitiveCalls,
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

    void StartFrame() {
        draws_.clear();
        copied_.clear();
    }
    const std::vector<Recorded>& Draws() const { return draws_; }
    // The bytes of client arrays copied this frame.
    size_t CopiedBytes() const { return copied_.size(); }

private:
    void TakeClientArray(const void* bytes, size_t size) {
        if (size == 0) return;
        const size_t at = copied_.size();
        copied_.resize(at + size);
        std::memcpy(copied_.data() + at, bytes, size);
    }

    std::vector<Recorded> draws_;
    std::vector<uint8_t, platform::UninitializedAllocator<uint8_t>> copied_;
};

// The view matrix and the screen's scales and middle, as the renderer
// projects a vertex with them.
struct Projection {
    float m00, m01, m02, m10, m11, m12, m20, m21, m22, tx, ty, tz;
    float xScale, yScale, halfWidth, halfHeight;
};
// Three arrays of coordinates, x, y and z.
struct Coordinates {
    const float* x;
    const float* y;
    const float* z;
};

// Corner (sa, sb) of n quads, centre + sa * a + sb * b, projected as the
// renderer projects a vertex into screen x, y, depth and rhw. A loop over
// arrays that do not overlap, which the compiler vectorises.
void ProjectCorners(size_t n, Coordinates centre, Coordinates a, Coordinates b, float sa, float sb,
                    const Projection& p, float* __restrict sx, float* __restrict sy, float* __restrict sz,
                    float* __restrict sw) {
    constexpr float kDepthScale = 1.0067114f;  // GetDepthFromRhw's
    const float* __restrict cx = centre.x;
    const float* __restrict cy = centre.y;
    const float* __restrict cz = centre.z;
    const float* __restrict ax = a.x;
    const float* __restrict ay = a.y;
    const float* __restrict az = a.z;
    const float* __restrict bx = b.x;
    const float* __restrict by = b.y;
    const float* __restrict bz = b.z;
    const Projection q = p;
    for (size_t i = 0; i < n; ++i) {
        const float x = cx[i] + sa * ax[i] + sb * bx[i];
        const float y = cy[i] + sa * ay[i] + sb * by[i];
        const float z = cz[i] + sa * az[i] + sb * bz[i];
        const float px = x * q.m00 + y * q.m10 + z * q.m20 + q.tx;
        const float py = x * q.m01 + y * q.m11 + z * q.m21 + q.ty;
        const float pz = x * q.m02 + y * q.m12 + z * q.m22 + q.tz;
        const float r = 1.0f / pz;
        sx[i] = px * r * q.xScale + q.halfWidth;
        sy[i] = py * r * q.yScale + q.halfHeight;
        sz[i] = (pz - kViewNear) * kDepthScale * r;
        sw[i] = r;
    }
}

// The floor of a frame's drawing: as many quads as the busy scene draws,
// each projected and written once in the device's vertex form with its six
// indices, by plain code over arrays that the compiler can vectorise: a
// quad is its centre and two half axes in the world, a colour, and four
// fixed texture corners. The quads stand among the busy world's actors.
class FloorQuads {
public:
    explicit FloorQuads(size_t count) : count_(count) {
        for (std::vector<float>* v : {&cx_, &cy_, &cz_, &ax_, &ay_, &az_, &bx_, &by_, &bz_}) v->resize(count);
        colour_.resize(count);
        vertices_.resize(count * 4);
        indices_.resize(count * 6);
        uint32_t x = 12345u;
        const auto next = [&x] {
            x = x * 1664525u + 1013904223u;
            return static_cast<float>(x >> 8) / 16777216.0f;
        };
        for (size_t q = 0; q < count; ++q) {
            const auto actor = static_cast<int>(q % kBusyActors);
            cx_[q] = static_cast<float>(actor % 20) * 5.0f - 50.0f + next() * 4.0f - 2.0f;
            cy_[q] = -next() * 8.0f;
            cz_[q] = static_cast<float>(actor / 20) * 5.0f - 35.0f + next() * 4.0f - 2.0f;
            const float size = 0.5f + next() * 2.0f, turn = next() * 6.2831853f;
            ax_[q] = size * std::cos(turn);
            ay_[q] = 0.0f;
            az_[q] = size * std::sin(turn);
            bx_[q] = 0.0f;
            by_[q] = size;
            bz_[q] = 0.0f;
            colour_[q] = 0x80FFFFFFu ^ static_cast<uint32_t>(q);
        }
    }

    // Projects every quad through the view as the renderer projects a
    // vertex, and writes its four vertices and six indices.
    void Write(const C3dMatrix& m, const CRenderer& renderer) {
        const Projection projection{m.m00, m.m01, m.m02, m.m10, m.m11, m.m12, m.m20, m.m21, m.m22, m.tx, m.ty, m.tz,
                                    renderer.m_xScale, renderer.m_yScale, static_cast<float>(renderer.m_halfWidth),
                                    static_cast<float>(renderer.m_halfHeight)};
        constexpr float kU[4] = {0.0f, 1.0f, 1.0f, 0.0f}, kV[4] = {0.0f, 0.0f, 1.0f, 1.0f};
        constexpr float kSa[4] = {-1.0f, 1.0f, 1.0f, -1.0f}, kSb[4] = {-1.0f, -1.0f, 1.0f, 1.0f};
        for (size_t first = 0; first < count_; first += kBlock) {
            const size_t n = std::min(kBlock, count_ - first);
            // The block's corners projected, corner by corner over arrays.
            for (int k = 0; k < 4; ++k)
                ProjectCorners(n, {cx_.data() + first, cy_.data() + first, cz_.data() + first},
                               {ax_.data() + first, ay_.data() + first, az_.data() + first},
                               {bx_.data() + first, by_.data() + first, bz_.data() + first}, kSa[k], kSb[k], projection,
                               sx_[k], sy_[k], sz_[k], sw_[k]);
            // Each vertex written once, into the stream the device draws.
            platform::BatchVertex* __restrict out = vertices_.data() + first * 4;
            uint32_t* __restrict index = indices_.data() + first * 6;
            for (size_t i = 0; i < n; ++i) {
                for (int k = 0; k < 4; ++k) {
                    platform::BatchVertex& v = out[i * 4 + static_cast<size_t>(k)];
                    v.x = sx_[k][i];
                    v.y = sy_[k][i];
                    v.z = sz_[k][i];
                    v.rhw = sw_[k][i];
                    v.diffuse = colour_[first + i];
                    v.specular = 0xFF000000u;
                    v.u0 = kU[k];
                    v.v0 = kV[k];
                    v.u1 = 0.0f;
                    v.v1 = 0.0f;
                }
                const auto base = static_cast<uint32_t>((first + i) * 4);
                const uint32_t corners[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
                std::memcpy(index + i * 6, corners, sizeof corners);
            }
        }
        benchmark::DoNotOptimize(vertices_.data());
        benchmark::DoNotOptimize(indices_.data());
        benchmark::ClobberMemory();
    }

    size_t Count() const { return count_; }

private:
    static constexpr size_t kBlock = 256;
    size_t count_;
    std::vector<float> cx_, cy_, cz_, ax_, ay_, az_, bx_, by_, bz_;
    std::vector<uint32_t> colour_;
    std::vector<platform::BatchVertex> vertices_;
    std::vector<uint32_t> indices_;
    float sx_[4][kBlock], sy_[4][kBlock], sz_[4][kBlock], sw_[4][kBlock];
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

// The game mode's frame: the effects and the world stepped, the view's
// queueing, the renderer's frame. With steps, each step's time is added to
// them.
void Frame(BusyWorld& busy, RecordedDevice& out, FrameSteps* steps = nullptr) {
    using Clock = std::chrono::steady_clock;
    const auto since = [](Clock::time_point& mark) {
        const Clock::time_point now = Clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - mark).count();
        mark = now;
        return ms;
    };
    busy.MakeCurrent();
    out.recorder->StartFrame();
    Clock::time_point mark = Clock::now();
    g_effectMgr->UpdateAll();
    const double effects = since(mark);
    busy.world.ProcessActors();
    const double objects = since(mark);
    busy.View();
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

void BM_BusySceneOfGameEffectsVsNoEffects(benchmark::State& state) {
    InitTrigTables();
    BusySceneData data;
    if (!data.ready) return state.SkipWithError("the sample world's data did not load");
    RecordedDevice device;
    const auto workers = static_cast<int>(state.range(0));
    device.renderer.SetDrawWorkers(workers);
    {
        // The plain world first: the effects' world is torn down before it,
        // while its effect manager still lives.
        BusyWorld plain;
        CEffectMgr noEffects;
        BusyWorld busy;
        BusyWorld::PlaceMapEffects();
        int64_t frame = 0;
        size_t effects = 0, draws = 0, primitives = 0, copied = 0;
        const auto busyFrame = [&] {
            // Classic effects join the current mode's world: the busy one.
            busy.MakeCurrent();
            busy.Recast(frame++);
            Frame(busy, device);
        };
        const auto plainFrame = [&] {
            CEffectMgr* effectMgr = g_effectMgr;
            g_effectMgr = &noEffects;
            Frame(plain, device);
            g_effectMgr = effectMgr;
        };
        for (int i = 0; i < kSceneCycleFrames; ++i) {
            busyFrame();
            plainFrame();
        }
        // A second untimed cycle counts the quads the floor draws: the mean
        // primitives of its frames.
        size_t cyclePrimitives = 0;
        for (int i = 0; i < kSceneCycleFrames; ++i) {
            busyFrame();
            for (const FrameRecorder::Recorded& draw : device.recorder->Draws()) cyclePrimitives += draw.primitiveCalls;
            plainFrame();
        }
        FloorQuads floor(cyclePrimitives / kSceneCycleFrames);
        const auto floorFrame = [&] { floor.Write(busy.mode.m_view->m_viewMatrix, device.renderer); };
        // The ratio: the busy frame over the same frame of the world without
        // effects; 1 would say the effects cost nothing. The floor ratio:
        // the busy frame over the floor, as many quads projected and written
        // once by plain code; 1 would say the frame does nothing beyond
        // writing the vertices it draws (it also steps the effects and the
        // world, sorts and merges, and its driver copies the vertices). With
        // more than one worker the frame's wall time is set against the
        // floor's one core: a floor ratio of 4 at four workers says the
        // frame takes four times as long as one core takes to write its
        // vertices once.
        effectbench::RunInterleavedSteadyWithFloor(state, [] {}, busyFrame, plainFrame, floorFrame);
        // Where the time goes, over one more cycle of frames with effects:
        // the manager's effects stepped, the world's objects (the classic
        // effects among them) stepped, the view queueing what is seen, the
        // renderer's frame; and the mean counts of a frame.
        FrameSteps steps;
        for (int i = 0; i < kSceneCycleFrames; ++i) {
            busy.MakeCurrent();
            busy.Recast(frame++);
            Frame(busy, device, &steps);
            for (const FrameRecorder::Recorded& draw : device.recorder->Draws()) primitives += draw.primitiveCalls;
            draws += device.recorder->Draws().size();
            copied += device.recorder->CopiedBytes();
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
        state.counters["copied_mb"] = static_cast<double>(copied) / kSceneCycleFrames / 1e6;
        state.counters["floor_quads"] = static_cast<double>(floor.Count());
        state.counters["frame_ms"] = kBusyFrameMs;
        state.counters["workers"] = workers;
        const CRenderer::SplitCounts splits = device.renderer.GetSplitCounts();
        state.counters["split_joined"] = static_cast<double>(splits.joined);
        state.counters["split_redrawn"] = static_cast<double>(splits.redrawn);
        g_effectMgr->Clear();
        busy.world.ClearObjects();
    }
}
// Timed over two whole cycles, with the drawing pass on 1, 2 and 4 workers.
BENCHMARK(BM_BusySceneOfGameEffectsVsNoEffects)
    ->ArgName("workers")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->UseManualTime()
    ->Iterations(2 * kSceneCycleFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace
