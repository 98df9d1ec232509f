// The classic effects' primitives, each measured in the same loop as its
// reference: 10,000 primitives launched by an actor's effect and destroyed
// by the world, against malloc, memset and free of a primitive's size each;
// the quad writer, against the six vertex projections and the copy of two
// triangle records it cannot do without; and one world pass (update and
// view) of 1,000 primitives on 500 actors' effects, with the owner and
// draw-test lookups, against the same primitives updated and drawn from a
// vector; and 1,000 camera-facing primitives (homing bolts and pulsing
// squares) on 500 actors' effects, each bolt homing on an actor, against the
// same primitives on the player's effects with bolts that look no actor up;
// and one update and drawing of one primitive of every id, against as many
// primitives that only count their frames, with its share of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/trig.h"
#include "effect/effectprim.h"
#include "effect/effectprim_billboards.h"
#include "effect/teveffect.h"
#include "effectbench_scene.h"
#include "interleaved.h"
#include "queued_prims.h"
#include "support/recording_renderer.h"

namespace {

// An id without a step: its effect only counts its frames and launches no
// primitive of its own, so the primitives measured are the benchmark's.
constexpr int32_t kQuietEffect = 511;
// A primitive id that only counts its frames, and the level square.
constexpr int32_t kCountingPrim = 17;
constexpr int32_t kLevelSquare = 26;
constexpr int kBatch = 1000;
constexpr int kBatches = 10;

CTevEffect* LaunchQuietEffect(CGameActor* owner) {
    CTevEffect* effect = owner->LaunchEffect(kQuietEffect, C3dVector{}, 0.0f);
    if (effect) effect->SetDuration(CTevEffect::kEndless);
    return effect;
}

void BM_EffectPrimLaunchAndDestroy10000(benchmark::State& state) {
    InitTrigTables();
    ScopedRecordingRenderer renderer{1024, 768};
    effectbench::EffectBenchScene scene;
    CGameActor* actor = scene.AddStandingActor(100000, C3dVector{});
    CTevEffect* effect = LaunchQuietEffect(actor);
    if (!effect) {
        state.SkipWithError("no effect launched");
        return;
    }
    std::vector<void*> blocks(kBatch);
    // In batches of 1,000: the effect lets them go and the next world pass
    // deletes them, as at the effect's end.
    const auto launchAndDestroy = [&] {
        for (int b = 0; b < kBatches; ++b) {
            for (int i = 0; i < kBatch; ++i)
                benchmark::DoNotOptimize(effect->LaunchEffectPrim(kCountingPrim, 0.0f, 0.0f, 0.0f));
            effect->SendMsg(nullptr, CTevEffect::MSG_PRIM_GONE, 1);
            scene.world.ProcessActors();
        }
    };
    const auto mallocMemsetFree = [&] {
        for (int b = 0; b < kBatches; ++b) {
            for (void*& block : blocks) {
                block = std::malloc(sizeof(CEffectPrim));
                if (block) std::memset(block, 0, sizeof(CEffectPrim));
                benchmark::DoNotOptimize(block);
            }
            for (void* block : blocks) std::free(block);
        }
    };
    effectbench::RunInterleaved(state, launchAndDestroy, mallocMemsetFree);
    state.SetItemsProcessed(state.iterations() * kBatch * kBatches);
}
// Ratio: 10,000 primitives launched by an effect and deleted by the world over
// malloc, memset and free of as many blocks of a primitive's size; 1 would
// say a primitive's life costs no more than its memory.
BENCHMARK(BM_EffectPrimLaunchAndDestroy10000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DrawPrimQuad(benchmark::State& state) {
    constexpr int kQuads = 250;  // about all the records of one primitive hold
    InitTrigTables();
    ScopedRecordingRenderer renderer{1024, 768};
    effectbench::EffectBenchScene scene;
    CTevEffect* effect = LaunchQuietEffect(scene.AddStandingActor(100000, C3dVector{}));
    CEffectPrim* prim = effect ? effect->LaunchEffectPrim(kLevelSquare, 0.0f, 0.0f, 0.0f) : nullptr;
    if (!prim) {
        state.SkipWithError("no primitive launched");
        return;
    }
    const C3dMatrix view = scene.ViewMatrix();
    const C3dVector p0{-5.0f, -2.0f, -5.0f}, p1{5.0f, -2.0f, -5.0f}, p2{5.0f, -2.0f, 5.0f}, p3{-5.0f, -2.0f, 5.0f};
    const auto drawQuads = [&] {
        int32_t count = 0;
        for (int q = 0; q < kQuads; ++q)
            prim->DrawPrimQuad(&count, 200, p0, p1, p2, p3, &view, 0, 0, false, 255, 255, 255, 0.0f, 1.0f, 0.0f,
                               1.0f, 0);
        g_renderer->ResetLists();
    };
    PrimTriangle from[2], to[2];
    const auto projectAndCopy = [&] {
        for (int q = 0; q < kQuads; ++q) {
            MakeScreenVertex(&from[0].vertices[0], &view, p0);
            MakeScreenVertex(&from[0].vertices[1], &view, p1);
            MakeScreenVertex(&from[0].vertices[2], &view, p2);
            MakeScreenVertex(&from[1].vertices[0], &view, p3);
            MakeScreenVertex(&from[1].vertices[1], &view, p2);
            MakeScreenVertex(&from[1].vertices[2], &view, p0);
            std::memcpy(static_cast<void*>(to), from, sizeof to);
            benchmark::DoNotOptimize(static_cast<const PrimTriangle*>(to));
            benchmark::ClobberMemory();
        }
    };
    effectbench::RunInterleaved(state, drawQuads, projectAndCopy);
    state.SetItemsProcessed(state.iterations() * kQuads);
}
// Ratio: 250 quads through the quad writer over the six vertex projections
// and the copy of two triangle records each quad cannot do without; 1 would
// say the writer does nothing beyond them.
BENCHMARK(BM_DrawPrimQuad)->UseManualTime();

void BM_WorldPassOf1000PrimsOn500Actors(benchmark::State& state) {
    constexpr int kActors = 500;
    InitTrigTables();
    ScopedRecordingRenderer renderer{1024, 768};
    // The least run split over the workers: the renderer's own, or 1 (every
    // run of the world's primitives between two actors split, a hand-off
    // each), which shows what the guard saves where cores are many.
    g_renderer->SetLeastSplitItems(static_cast<size_t>(state.range(0)));
    effectbench::EffectBenchScene scene;
    std::vector<CEffectPrim*> prims;
    for (int i = 0; i < kActors; ++i) {
        const C3dVector at{static_cast<float>(i % 25) * 6.0f - 75.0f, 0.0f, static_cast<float>(i / 25) * 6.0f - 60.0f};
        CTevEffect* effect = LaunchQuietEffect(scene.AddStandingActor(100000 + i, at));
        for (int k = 0; effect && k < 2; ++k) {
            CEffectPrim* prim = effect->LaunchEffectPrim(kLevelSquare, 0.0f, 0.0f, 0.0f);
            if (!prim) continue;
            prim->m_lifeFrames = std::numeric_limits<int32_t>::max();
            PrimImage& image = prim->m_images[0];
            image.active = 1;
            image.alpha = 0x5A;
            image.reach = 4.0f;
            prims.push_back(prim);
        }
    }
    if (prims.size() != 2u * kActors) {
        state.SkipWithError("the primitives were not launched");
        return;
    }
    size_t queued = 0, referenceQueued = 0;
    const auto worldPass = [&] {
        scene.world.ProcessActors();
        scene.mode.m_view->OnProcess();
        queued = effectbench::QueuedPrimCount(*g_renderer);
        g_renderer->ResetLists();
    };
    const C3dMatrix view = scene.ViewMatrix();
    const auto vectorPass = [&] {
        for (CEffectPrim* prim : prims) prim->OnProcess();
        for (CEffectPrim* prim : prims) prim->Render(view);
        referenceQueued = effectbench::QueuedPrimCount(*g_renderer);
        g_renderer->ResetLists();
    };
    // The ratio: a world pass (the actors, their effects and the primitives
    // stepped through the world's object list, then the view's drawing walk
    // with its owner and draw-test lookups) over the same 1,000 primitives
    // stepped and drawn straight from a vector. Both queue the same
    // primitives (the counters); 1 would say the world's walk and lookups
    // cost nothing.
    effectbench::RunInterleavedSteady(state, [] {}, worldPass, vectorPass);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(prims.size()));
    state.counters["queued"] = static_cast<double>(queued);
    state.counters["reference_queued"] = static_cast<double>(referenceQueued);
}
BENCHMARK(BM_WorldPassOf1000PrimsOn500Actors)
    ->ArgName("least_split")
    ->Arg(static_cast<int64_t>(CRenderer::kLeastSplitItems))
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_HomingBillboardsOn500Actors(benchmark::State& state) {
    constexpr int kActors = 500;
    constexpr int32_t kHomingBolt = 122, kPulsingSquare = 33;
    InitTrigTables();
    ScopedRecordingRenderer renderer{1024, 768};
    effectbench::EffectBenchScene scene;
    std::vector<CEffectPrim*> onActors, onPlayer;
    // Each pair at its actor's place: the player's pairs stand where the
    // actors' do, so that both draw the same quads at the same places.
    const auto launchPair = [](CTevEffect* effect, uint32_t target, const C3dVector& at,
                               std::vector<CEffectPrim*>& into) {
        for (int32_t id : {kHomingBolt, kPulsingSquare}) {
            CEffectPrim* prim = effect ? effect->LaunchEffectPrim(id, 0.0f, 0.0f, 0.0f) : nullptr;
            if (!prim) continue;
            prim->m_pos = at;
            prim->m_lifeFrames = std::numeric_limits<int32_t>::max();
            PrimImage& image = prim->m_images[0];
            image.active = 1;
            image.alpha = 200;
            image.reach = 4.0f;
            image.value = std::numeric_limits<int16_t>::max();  // the square's life
            image.values[1] = 1.0f;
            image.values[7] = 1.0f;
            image.marks[2] = 7;
            image.points[0] = prim->m_pos;
            if (id == kHomingBolt) billboard::SetTargetId(prim->m_offset.y, image.targetId, target);
            into.push_back(prim);
        }
    };
    // The player carries the account id, as in the game (no client data
    // here: 0), so that the draw test of its primitives knows it at once; a
    // player of no known id would be looked for among the 500 actors at
    // every draw.
    scene.world.m_player->SetAID(0);
    for (int i = 0; i < kActors; ++i) {
        const C3dVector at{static_cast<float>(i % 25) * 6.0f - 75.0f, 0.0f, static_cast<float>(i / 25) * 6.0f - 60.0f};
        launchPair(LaunchQuietEffect(scene.AddStandingActor(100000 + i, at)), 100000 + (i + 1) % kActors, at,
                   onActors);
        launchPair(LaunchQuietEffect(scene.world.m_player), 0, at, onPlayer);
    }
    if (onActors.size() != 2u * kActors || onPlayer.size() != 2u * kActors) {
        state.SkipWithError("the primitives were not launched");
        return;
    }
    // The bolts stay in their middle updates: homing on their actor, or
    // (with no target) turning about their own place.
    const auto rewind = [&] {
        for (std::vector<CEffectPrim*>* prims : {&onActors, &onPlayer})
            for (CEffectPrim* prim : *prims) {
                PrimImage& image = prim->m_images[0];
                image.active = 1;
                image.counter = 10;
                image.alpha = 200;
                image.points[0] = prim->m_pos;
                if (prim->m_primId == kHomingBolt) image.marks[1] = prims == &onActors ? 0 : 20;
            }
    };
    const C3dMatrix view = scene.ViewMatrix();
    size_t queued = 0, referenceQueued = 0;
    const auto pass = [&view](const std::vector<CEffectPrim*>& prims, size_t& count) {
        for (CEffectPrim* prim : prims) prim->OnProcess();
        for (CEffectPrim* prim : prims) prim->Render(view);
        count = effectbench::QueuedPrimCount(*g_renderer);
        g_renderer->ResetLists();
    };
    // The ratio: the primitives on the actors' effects (each bolt looking
    // its target actor up, each draw asking whether the owner is shown)
    // over the same primitives at the same places on the player's effects,
    // whose bolts steer by the same arithmetic towards their own place and
    // whose draws need no actor. 1 would say the actor lookups cost nothing.
    effectbench::RunInterleavedPrepared(
        state, rewind, [&] { pass(onActors, queued); }, [&] { pass(onPlayer, referenceQueued); });
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(onActors.size()));
    state.counters["queued"] = static_cast<double>(queued);
    state.counters["reference_queued"] = static_cast<double>(referenceQueued);
}
BENCHMARK(BM_HomingBillboardsOn500Actors)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_EveryPrimIdUpdateAndDraw(benchmark::State& state) {
    constexpr double kFrameSeconds = 1.0 / 60.0;
    InitTrigTables();
    ScopedRecordingRenderer renderer{1024, 768};
    effectbench::EffectBenchScene scene;
    CTevEffect* effect = LaunchQuietEffect(scene.AddStandingActor(100000, C3dVector{}));
    if (!effect) {
        state.SkipWithError("no effect launched");
        return;
    }
    // Every record alive with the members the effect steps commonly give:
    // a closed ring of some reach and height, half bright, one texture.
    std::vector<CEffectPrim*> shapes, counters;
    for (int32_t id = 0; id < CEffectPrim::kPrimIdCount; ++id) {
        CEffectPrim* prim = effect->LaunchEffectPrim(id, 0.0f, 0.0f, 0.0f);
        CEffectPrim* counter = effect->LaunchEffectPrim(kCountingPrim, 0.0f, 0.0f, 0.0f);
        if (!prim || !counter) continue;
        for (CEffectPrim* p : {prim, counter}) p->m_lifeFrames = std::numeric_limits<int32_t>::max();
        prim->AllocTextures(4);
        prim->m_spriteFrameCount = 4;
        for (PrimImage& image : prim->m_images) {
            image.active = 1;
            image.alpha = 150;
            image.spin = 360;
            image.reach = 5.0f;
            image.scale = 3.0f;
            image.counter = 10;
            image.tilt = 60;
            image.points[1] = {5.0f, 12.0f, 0.0f};
            for (float& value : image.values) value = 2.0f;
        }
        shapes.push_back(prim);
        counters.push_back(counter);
    }
    if (shapes.size() != static_cast<size_t>(CEffectPrim::kPrimIdCount)) {
        state.SkipWithError("the primitives were not launched");
        return;
    }
    const C3dMatrix view = scene.ViewMatrix();
    const auto pass = [&](const std::vector<CEffectPrim*>& prims) {
        for (CEffectPrim* prim : prims) prim->OnProcess();
        for (CEffectPrim* prim : prims) prim->Render(view);
        g_renderer->ResetLists();
    };
    double workSeconds = 0.0;
    const auto everyId = [&] {
        const auto start = std::chrono::steady_clock::now();
        pass(shapes);
        workSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    effectbench::RunInterleaved(state, everyId, [&] { pass(counters); });
    if (state.iterations() > 0)
        state.counters["frame_share"] = workSeconds / static_cast<double>(state.iterations() + 1) / kFrameSeconds;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(shapes.size()));
}
// Ratio: one primitive of every id stepped and drawn over as many primitives
// that only count their frames; 1 would say the ids' steps and drawings cost
// nothing beyond a primitive's bookkeeping. frame_share is the pass's share
// of a 60 Hz frame.
BENCHMARK(BM_EveryPrimIdUpdateAndDraw)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
