// Effects that change their pictures every frame: the level-150 aura's
// bubble band (every drawn segment), rich's coins (every coin), the thunder
// flash and the fireworks (two passes of every lit spark). Absolute only:
// the frame of the effects as they run, their textures chosen through the
// handles found when they started. The frame with every drawn picture also
// looked up by its name (as effects that looked their pictures up per frame
// did, the texture manager holding a map's worth of others) is no bound of
// it, only work the client no longer does: it runs once, untimed, to check
// that the frames draw named pictures and that each name finds the texture
// drawn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/trig.h"
#include "effect/circlingquadeffects.h"
#include "effect/effecttextureset.h"
#include "effect/level150effects.h"
#include "effect/particle.h"
#include "effect/shapedquadeffects.h"
#include "effect/sparkstareffects.h"
#include "effectbench_scene.h"
#include "queued_prims.h"
#include "support/effect_allocators.h"
#include "support/recording_renderer.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kOtherTextures = 400;

// Owners in a grid in front of the camera.
C3dVector GridPlace(int i) {
    return {static_cast<float>(i % 10) * 6.0f - 30.0f, 0.0f, static_cast<float>(i / 10) * 6.0f - 30.0f};
}

// One frame of the effects, stepped and drawn.
void Frame() {
    g_effectMgr->UpdateAll();
    g_effectMgr->RenderAll();
    g_renderer->ResetLists();
}

// The frame with names: the same frame, and before its lists go, the
// picture of every primitive it queued written out as a name and looked up
// in the texture manager, one lookup per drawn picture. The lookups are
// added up, and those that found another texture than the one drawn.
struct NamedFrames {
    void operator()() {
        g_effectMgr->UpdateAll();
        g_effectMgr->RenderAll();
        effectbench::ForEachQueuedPrim(*g_renderer, [&](const RenderPrim& prim) {
            if (!prim.texture || prim.texture->m_name.empty()) return;
            std::snprintf(name, sizeof name, "%s", prim.texture->m_name.c_str());
            const CTexture* found = g_texMgr->GetTexture(name, false, false);
            benchmark::DoNotOptimize(found);
            ++lookups;
            if (found != prim.texture) ++strays;
        });
        g_renderer->ResetLists();
        ++frames;
    }
    // The mean lookups of a frame, and whether each found what was drawn.
    void Report(benchmark::State& state) const {
        if (frames > 0) state.counters["lookups_per_frame"] = static_cast<double>(lookups) / static_cast<double>(frames);
        if (lookups == 0) state.SkipWithError("the frames drew no named picture");
        if (strays > 0) state.SkipWithError("a lookup found another texture than the one drawn");
    }
    char name[128] = {};
    int64_t frames = 0, lookups = 0, strays = 0;
};

// Times the frames (prepare() untimed before each), after one frame with
// names, untimed, for its counters.
template <class Prepare>
void TimeFrames(benchmark::State& state, Prepare&& prepare, NamedFrames& named) {
    using Clock = std::chrono::steady_clock;
    prepare();
    named();
    for (auto _ : state) {
        prepare();
        const Clock::time_point start = Clock::now();
        Frame();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    named.Report(state);
}

// Effects of one id on `owners` actors of their own, after their pictures
// were written to the data folder.
template <class Effect>
std::vector<Effect*> MakeOnOwners(effectbench::EffectBenchScene& scene, int32_t effectId, int owners,
                                  int32_t firstId) {
    std::vector<Effect*> made;
    for (int i = 0; i < owners; ++i) {
        const C3dVector at = GridPlace(i);
        scene.AddStandingActor(firstId + i, at);
        auto* effect = dynamic_cast<Effect*>(g_effectMgr->CreateEffect(firstId + i, effectId, at.x, at.y, at.z));
        if (effect) made.push_back(effect);
    }
    return made;
}

void WriteNames(effectbench::EffectBenchTextures& textures, const std::vector<std::string>& names) {
    for (const std::string& name : names) textures.Write(name);
}

// 40 actors wearing the blue aura: 40 x 168 drawn segments a frame.
void BM_Level150AuraFrameNamesVsHandles(benchmark::State& state) {
    effectbench::EffectBenchTextures textures;
    if (!textures.ready) return state.SkipWithError("no texture manager");
    WriteNames(textures, EffectTextureSet::NumberedNames("effect\\W_bubble", 1, CLevel150Effect::kBubblePictures, 2, ".tga"));
    textures.Write("effect\\cir0002.tga");
    textures.Write("effect\\emp shock.tga");
    textures.LoadOthers(kOtherTextures);
    InitTrigTables();
    ScopedRecordingRenderer renderer{1024, 768};
    {
        effectbench::EffectBenchScene scene;
        const std::vector<CLevel150Effect*> auras = MakeOnOwners<CLevel150Effect>(scene, 978, 40, 500000);
        if (auras.empty()) return state.SkipWithError("no aura made");
        NamedFrames named;
        TimeFrames(state, [] {}, named);
    }
    state.counters["frame_ms"] = kFrameMs;
}
// Absolute only: the aura's frame.
BENCHMARK(BM_Level150AuraFrameNamesVsHandles)->UseManualTime()->Unit(benchmark::kMicrosecond);

// 100 actors with eight coins reported: five coins and three lights each.
void BM_RichsCoinFrameNamesVsHandles(benchmark::State& state) {
    effectbench::EffectBenchTextures textures;
    if (!textures.ready) return state.SkipWithError("no texture manager");
    WriteNames(textures, EffectTextureSet::NumberedNames("effect\\rl_richs_coin_b\\rcoin", 1,
                                                          CRichsCoinEffect::kCoinPictureCount, 0, ".bmp"));
    textures.Write("effect\\rl_richs_coin_b\\light.bmp");
    textures.LoadOthers(kOtherTextures);
    InitTrigTables();
    ScopedRecordingRenderer renderer{1024, 768};
    {
        effectbench::EffectBenchScene scene;
        const std::vector<CRichsCoinEffect*> coins = MakeOnOwners<CRichsCoinEffect>(scene, 1135, 100, 510000);
        if (coins.empty()) return state.SkipWithError("no coins made");
        for (CRichsCoinEffect* effect : coins) {
            effect->m_coinCount = 8;
            effect->Init();
        }
        NamedFrames named;
        TimeFrames(state, [] {}, named);
    }
    state.counters["frame_ms"] = kFrameMs;
}
// Absolute only: the coins' frame.
BENCHMARK(BM_RichsCoinFrameNamesVsHandles)->UseManualTime()->Unit(benchmark::kMicrosecond);

// 200 thunder flashes past their ten waiting frames.
void BM_ThunderFlashFrameNamesVsHandles(benchmark::State& state) {
    effectbench::EffectBenchTextures textures;
    if (!textures.ready) return state.SkipWithError("no texture manager");
    const std::vector<std::string> pictures = {"effect\\thunder_plazma_blast_a.bmp", "effect\\thunder_plazma_blast_b.bmp",
                                               "effect\\thunder_ball_d.bmp", "effect\\thunder_ball_e.bmp",
                                               "effect\\thunder_ball_f.bmp"};
    WriteNames(textures, pictures);
    textures.LoadOthers(kOtherTextures);
    InitTrigTables();
    ScopedRecordingRenderer renderer{1024, 768};
    {
        effectbench::EffectBenchScene scene;
        const std::vector<CJupitelThunderHit*> flashes = MakeOnOwners<CJupitelThunderHit>(scene, 1200, 200, 520000);
        if (flashes.empty()) return state.SkipWithError("no flash made");
        for (int i = 0; i < 12; ++i) Frame();
        NamedFrames named;
        TimeFrames(state, [] {}, named);
    }
    state.counters["frame_ms"] = kFrameMs;
}
// Absolute only: the flashes' frame.
BENCHMARK(BM_ThunderFlashFrameNamesVsHandles)->UseManualTime()->Unit(benchmark::kMicrosecond);

// 20 fireworks with every spark bursting: 20 x 640 sparks drawn in two
// passes. No effect id names the fireworks: the benchmark registers them.
constexpr int32_t kFireworksBenchId = 47;

void BM_PokJukFrameNamesVsHandles(benchmark::State& state) {
    effectbench::EffectBenchTextures textures;
    if (!textures.ready) return state.SkipWithError("no texture manager");
    const std::vector<std::string> pictures = {"effect\\pok1.tga", "effect\\pok3.tga", "effect\\pok2.tga"};
    WriteNames(textures, pictures);
    textures.LoadOthers(kOtherTextures);
    InitTrigTables();
    ScopedRecordingRenderer renderer{1024, 768};
    {
        effectbench::EffectBenchScene scene;
        testsupport::PlaceEffectClass(*g_effectMgr, kFireworksBenchId, [] { return std::make_unique<CPokJukEffect>(); });
        const std::vector<CPokJukEffect*> shows = MakeOnOwners<CPokJukEffect>(scene, kFireworksBenchId, 20, 520000);
        if (shows.empty()) return state.SkipWithError("no fireworks made");
        // Past the wait, into the burst and the flicker window.
        const auto burst = [&] {
            for (CPokJukEffect* show : shows)
                for (CParticle* p : show->m_particles) {
                    p->m_age = 170;
                    p->m_alpha = 200;
                }
        };
        NamedFrames named;
        TimeFrames(state, burst, named);
    }
    state.counters["frame_ms"] = kFrameMs;
}
// Absolute only: the fireworks' frame (two passes of every lit spark).
BENCHMARK(BM_PokJukFrameNamesVsHandles)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
