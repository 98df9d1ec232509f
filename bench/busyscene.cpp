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
// whole cycles (a second untimed cycle gives the floor its draw list, below),
// and the counters split one more cycle into the frame's steps
// and give its mean count of primitives. The recorder copies each draw's
// client arrays as the GL back end's driver does (the vertices the renderer
// put in the scene's upload are in the driver's memory already). A floor in
// the same loop projects and writes as many quads once, by plain code: the
// least the frame's drawing could cost. The argument is the number of workers the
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
#include "support/busy_floor.h"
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
        // Vertices in the scene's upload are in the driver's memory already:
        // only their indices are client arrays.
        batch.ForEachSpan([&](const platform::VertexSpan& span) {
            const size_t bytes = size_t{span.vertexCount} * span.stride;
            if (uploadRanges_.empty() || !platform::FindUploaded(uploadRanges_, span.data, bytes))
                TakeClientArray(span.data, bytes);
            // The shared indices lie in a buffer object of the back end's:
            // only the others are client arrays.
            if (!platform::SharedIndices().Holds(span.indices))
                TakeClientArray(span.indices, size_t{span.indexCount} * sizeof(uint32_t));
        });
        // Reading the list's shape (which pieces are classic quads) is the
        // benchmark's own work, not the frame's: only the untimed cycle
        // that gives the floor its list asks for it.
        if (takeShape_) shape_.Add(batch);
        draws_.push_back({batch.VertexCount(), batch.primitiveCalls,
                          state.render[platform::D3DRENDERSTATE_SRCBLEND], state.render[platform::D3DRENDERSTATE_DESTBLEND]});
    }
    // The GL back end's buffer object, filled by the renderer before the
    // scene is drawn: memory of the driver's that the draws read in place.
    uint8_t* MapVertexUpload(size_t bytes) override {
        upload_.resize(bytes);
        uploadRanges_.clear();
        return upload_.data();
    }
    void UnmapVertexUpload(const std::vector<platform::UploadedRange>& ranges) override {
        uploadRanges_ = ranges;
        uploaded_ += upload_.size();
    }
    void DropVertexUpload() override { uploadRanges_.clear(); }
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
        uploaded_ = 0;
        shape_ = {};
    }
    // Whether the frames from now on have their draw list's shape read.
    void TakeShape(bool on) { takeShape_ = on; }
    // The shape of this frame's draw list (while TakeShape is on).
    const busyfloor::DrawListShape& Shape() const { return shape_; }
    const std::vector<Recorded>& Draws() const { return draws_; }
    // The bytes of client arrays copied this frame, and of vertices the
    // renderer put in the upload.
    size_t CopiedBytes() const { return copied_.size(); }
    size_t UploadedBytes() const { return uploaded_; }

private:
    void TakeClientArray(const void* bytes, size_t size) {
        if (size == 0) return;
        const size_t at = copied_.size();
        copied_.resize(at + size);
        std::memcpy(copied_.data() + at, bytes, size);
    }

    std::vector<Recorded> draws_;
    std::vector<uint8_t, platform::UninitializedAllocator<uint8_t>> copied_;
    std::vector<uint8_t, platform::UninitializedAllocator<uint8_t>> upload_;
    std::vector<platform::UploadedRange> uploadRanges_;
    size_t uploaded_ = 0;
    busyfloor::DrawListShape shape_;
    bool takeShape_ = false;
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
    // As the game mode's frame: the effects' split steps end with the
    // world's step at the latest.
    g_effectMgr->EndWorldStep();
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
        size_t effects = 0, draws = 0, primitives = 0, copied = 0, uploaded = 0;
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
        // A second untimed cycle gives the floor its draw list: the mean
        // shape of the cycle's frames.
        busyfloor::DrawListShape cycle;
        device.recorder->TakeShape(true);
        for (int i = 0; i < kSceneCycleFrames; ++i) {
            busyFrame();
            const busyfloor::DrawListShape& shape = device.recorder->Shape();
            cycle.vertices += shape.vertices;
            cycle.wideVertices += shape.wideVertices;
            cycle.indices += shape.indices;
            cycle.pairs += shape.pairs;
            plainFrame();
        }
        device.recorder->TakeShape(false);
        busyfloor::DrawListShape mean;
        mean.vertices = cycle.vertices / kSceneCycleFrames;
        mean.wideVertices = cycle.wideVertices / kSceneCycleFrames;
        mean.indices = cycle.indices / kSceneCycleFrames;
        mean.pairs = std::min(cycle.pairs / kSceneCycleFrames, mean.vertices / 6);
        busyfloor::FloorList floor(mean);
        using Clock = std::chrono::steady_clock;
        double ordinarySeconds = 0.0, streamedSeconds = 0.0;
        int floors = 0;
        const auto floorFrame = [&] {
            // Ordinary stores, then the same list with streaming stores,
            // each timed on its own.
            const Clock::time_point start = Clock::now();
            floor.Write(busy.mode.m_view->m_viewMatrix, device.renderer, busyfloor::Stores::Ordinary);
            benchmark::ClobberMemory();
            const Clock::time_point between = Clock::now();
            floor.Write(busy.mode.m_view->m_viewMatrix, device.renderer, busyfloor::Stores::Streaming);
            benchmark::ClobberMemory();
            ordinarySeconds += std::chrono::duration<double>(between - start).count();
            streamedSeconds += std::chrono::duration<double>(Clock::now() - between).count();
            ++floors;
        };
        // The ratio: the busy frame over the same frame of the world without
        // effects; 1 would say the effects cost nothing. The floor ratio:
        // the busy frame over the floor, its own draw list written once
        // with ordinary stores; 1 would say the frame does nothing beyond
        // writing the vertices it draws (it also steps the effects and the
        // world, sorts and merges, and its driver copies the vertices). With
        // more than one worker the frame's wall time is set against the
        // floor's one core: a floor ratio of 4 at four workers says the
        // frame takes four times as long as one core takes to write its
        // vertices once.
        effectbench::RunInterleavedSteadyWithFloor(state, [] {}, busyFrame, plainFrame, floorFrame);
        // The floor counters as the two writes were timed apart (the warming
        // rounds among them): floor_us and floor_ratio for ordinary stores,
        // streamed_floor_us and streamed_floor_ratio for streaming ones.
        if (floors > 0 && state.counters.count("floor_ratio")) {
            const double workUs = state.counters["floor_ratio"] * state.counters["floor_us"];
            const double ordinaryUs = ordinarySeconds / floors * 1e6, streamedUs = streamedSeconds / floors * 1e6;
            state.counters["floor_us"] = ordinaryUs;
            state.counters["floor_ratio"] = workUs / ordinaryUs;
            state.counters["streamed_floor_us"] = streamedUs;
            state.counters["streamed_floor_ratio"] = workUs / streamedUs;
        }
        // Where the time goes, over one more cycle of frames with effects:
        // the manager's effects stepped, the world's objects (the classic
        // effects among them) stepped, the view queueing what is seen, the
        // renderer's frame; and the mean counts of a frame.
        FrameSteps steps;
        const CEffectMgr::SplitStepCounts splitsBefore = g_effectMgr->GetSplitStepCounts();
        for (int i = 0; i < kSceneCycleFrames; ++i) {
            busy.MakeCurrent();
            busy.Recast(frame++);
            Frame(busy, device, &steps);
            for (const FrameRecorder::Recorded& draw : device.recorder->Draws()) primitives += draw.primitiveCalls;
            draws += device.recorder->Draws().size();
            copied += device.recorder->CopiedBytes();
            uploaded += device.recorder->UploadedBytes();
        }
        state.counters["effects_ms"] = steps.effects / kSceneCycleFrames;
        state.counters["objects_ms"] = steps.objects / kSceneCycleFrames;
        state.counters["view_ms"] = steps.view / kSceneCycleFrames;
        state.counters["renderer_ms"] = steps.renderer / kSceneCycleFrames;
        // The ticks whose split steps ran beside the world's step, and of
        // those, the ones the step had to join before its end (it reached
        // the effects): each such join costs the overlap.
        const CEffectMgr::SplitStepCounts splitsAfter = g_effectMgr->GetSplitStepCounts();
        state.counters["split_steps"] = static_cast<double>(splitsAfter.split - splitsBefore.split) / kSceneCycleFrames;
        state.counters["split_steps_joined_early"] =
            static_cast<double>(splitsAfter.joinedEarly - splitsBefore.joinedEarly) / kSceneCycleFrames;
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
        state.counters["uploaded_mb"] = static_cast<double>(uploaded) / kSceneCycleFrames / 1e6;
        state.counters["floor_vertices"] = static_cast<double>(floor.VertexCount());
        state.counters["floor_corners"] = static_cast<double>(floor.Corners());
        state.counters["floor_mb"] = static_cast<double>(floor.Bytes()) / 1e6;
        state.counters["wide_path"] = busyfloor::HasWidePath() ? 1.0 : 0.0;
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
