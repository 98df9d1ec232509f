// Effects whose particle walks the manager steps over the renderer's
// workers at the end of the tick, one row a class: after every tick the
// particles and the random sequence are what the main thread alone makes
// of them, with effects drawing numbers before and after, and one that
// moves every stepped effect and turns the camera after they stepped (a
// deferred walk must use the place and camera of its own update).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "base/random.h"
#include "effect/effectmemorymgr.h"
#include "effect/healeffect.h"
#include "effect/level150effects.h"
#include "effect/lightsphereeffect.h"
#include "effect/moteeffects.h"
#include "effect/petalsmokeeffects.h"
#include "effect/spriteparticle.h"
#include "effect/ribboneffects.h"
#include "effect_fixture.h"

namespace effecttest {
namespace split_walks {
namespace {

constexpr uint32_t kOwner = 440902;
constexpr int32_t kDiceId = 59911;
constexpr int32_t kShifterId = 59912;
constexpr int kTicks = 9;

using Particles = std::vector<const CParticle*>;

// An effect that draws a few numbers each step and notes them: the
// sequence's place when it steps. It can retire an effect, and destroy the
// retired ones at once, in the middle of the tick.
class DiceEffect : public CEffect {
public:
    bool IsAlive() override { return true; }
    void Update() override {
        for (int i = 0; i < 3; ++i) drawn.push_back(ClientRand());
        if (retire && Manager()) {
            Manager()->DeleteEffect(retire);
            retire = nullptr;
            if (destroyNow) Manager()->FlushDeleted();
        }
    }
    std::vector<int> drawn;
    CEffect* retire = nullptr;
    bool destroyNow = false;
};

// Stepped after the effects under test: moves them and turns the camera.
class ShifterEffect : public CEffect {
public:
    bool IsAlive() override { return true; }
    void Update() override {
        for (CEffect* e : moved) e->m_pos.x += 0.5f;
        if (view) view->m_rotation += 7.0f;
    }
    std::vector<CEffect*> moved;
    CView* view = nullptr;
};

// Every field a particle's step may write, bit for bit.
void NoteParticles(const Particles& particles, std::vector<uint32_t>& out) {
    const auto bits = [&out](const void* from, size_t bytes) {
        for (size_t k = 0; k < bytes; k += sizeof(uint32_t)) {
            uint32_t u;
            std::memcpy(&u, static_cast<const char*>(from) + k, sizeof u);
            out.push_back(u);
        }
    };
    for (const CParticle* p : particles) {
        bits(&p->m_pos, sizeof p->m_pos);
        bits(&p->m_size, sizeof p->m_size);
        bits(&p->m_alpha, sizeof p->m_alpha);
        bits(&p->m_age, sizeof p->m_age);
        bits(&p->m_angle, sizeof p->m_angle);
        bits(&p->m_work, sizeof p->m_work);
        bits(&p->m_matrix, sizeof p->m_matrix);
        for (const TLVertex& corner : p->m_corners) {
            bits(&corner.x, sizeof corner.x);
            bits(&corner.y, sizeof corner.y);
            bits(&corner.z, sizeof corner.z);
        }
    }
}

struct SplitClass {
    const char* name;
    std::vector<int32_t> ids;  // made in turn
    int count;                 // enough particles for the tick to be split
    std::function<Particles(CEffect&)> particles;
    // Sets a fresh effect up (none: as made).
    std::function<void(CEffect&)> prepare = {};
};

Particles Concat(const std::vector<CParticle*>& a, const std::vector<CParticle*>& b) {
    Particles all(a.begin(), a.end());
    all.insert(all.end(), b.begin(), b.end());
    return all;
}

const std::vector<SplitClass>& Classes() {
    static const std::vector<SplitClass> kClasses = {
        {"light spheres", {1197, 1198, 1199}, 5,
         [](CEffect& e) {
             auto& s = dynamic_cast<CLightSphereEffect&>(e);
             return Concat(s.m_cores, s.m_rays);
         }},
        {"level auras", {978, 1022, 1226}, 26,
         [](CEffect& e) {
             auto& a = dynamic_cast<CLevel150Effect&>(e);
             return Concat(a.GetBubbles(), a.GetRings());
         }},
        {"level crowns", {CLevel99Effect::kEffectId}, 32,
         [](CEffect& e) {
             auto& a = dynamic_cast<CLevel99Effect&>(e);
             return Concat(a.GetGlitter(), a.GetCrown());
         }},
        {"scattered petals", {CScatterEffect::kEffectId}, 42,
         [](CEffect& e) {
             const auto& petals = dynamic_cast<CScatterEffect&>(e).m_particles;
             return Particles(petals.begin(), petals.end());
         }},
    };
    return kClasses;
}

struct WalkRun {
    std::vector<std::vector<uint32_t>> particles;  // a tick's particles of every effect
    std::vector<int> before, after;                // the dice's numbers
    std::vector<int> next;                         // the sequence after the last tick
    CEffectMgr::SplitStepCounts splits;
};

// An effect under test taken out in the middle of a tick by the dice after
// it, once it has stepped: retired (stepped to the tick's end, destroyed
// between ticks) or destroyed at once.
enum class MidTick { kNone, kRetired, kDestroyed };
constexpr int kRetireTick = 4;
constexpr size_t kRetired = 1;  // the second effect made

class EffectSplitTest : public EffectBench {
protected:
    void SetUp() override {
        EffectBench::SetUp();
        if (HasFatalFailure()) return;
        testsupport::PlaceEffectClass(*g_effectMgr, kDiceId, [] { return std::make_unique<DiceEffect>(); });
        testsupport::PlaceEffectClass(*g_effectMgr, kShifterId, [] { return std::make_unique<ShifterEffect>(); });
        owner_ = AddMonster(kOwner, PlayerPos() + C3dVector{3.0f, 0.0f, 3.0f});
        ASSERT_NE(owner_, nullptr);
    }

    CEffect* Make(int32_t owner, int32_t id, float dx) {
        const C3dVector at = PlayerPos() + C3dVector{dx, 0.0f, 0.0f};
        return g_effectMgr->CreateEffect(owner, id, at.x, at.y, at.z);
    }

    // The map's dice, the effects, the shifter and another dice; one more
    // effect on the monster, which walks.
    WalkRun Ticks(const SplitClass& c, int workers, MidTick midTick = MidTick::kNone) {
        // Fresh pools: a recycled particle keeps words its last effect
        // wrote, so each run starts from the same particles.
        CEffectMemoryMgr::DestroyInstance();
        EXPECT_TRUE(CEffectMemoryMgr::CreateInstance());
        g_renderer->SetDrawWorkers(workers);
        ClientSrand(20261231u);
        owner_->m_pos = PlayerPos() + C3dVector{3.0f, 0.0f, 3.0f};
        const float rotation = mode_.m_view->m_rotation;
        WalkRun run;
        auto* before = dynamic_cast<DiceEffect*>(Make(CEffectMgr::kNoOwner, kDiceId, 0.0f));
        std::vector<CEffect*> effects;
        for (int i = 0; i < c.count; ++i)
            effects.push_back(Make(CEffectMgr::kNoOwner, c.ids[static_cast<size_t>(i) % c.ids.size()],
                                   0.1f * static_cast<float>(i)));
        auto* shifter = dynamic_cast<ShifterEffect*>(Make(CEffectMgr::kNoOwner, kShifterId, 0.0f));
        auto* after = dynamic_cast<DiceEffect*>(Make(CEffectMgr::kNoOwner, kDiceId, 0.0f));
        effects.push_back(Make(static_cast<int32_t>(kOwner), c.ids.back(), 0.0f));
        EXPECT_NE(before, nullptr);
        EXPECT_NE(shifter, nullptr);
        EXPECT_NE(after, nullptr);
        for (CEffect* e : effects) EXPECT_NE(e, nullptr);
        // Only what this run made decides: a row failed before leaves the
        // others to run.
        if (!before || !shifter || !after || std::find(effects.begin(), effects.end(), nullptr) != effects.end())
            return run;
        if (c.prepare)
            for (CEffect* e : effects) c.prepare(*e);
        shifter->moved.assign(effects.begin(), effects.end() - 1);
        shifter->view = mode_.m_view.get();
        const CEffectMgr::SplitStepCounts start = g_effectMgr->GetSplitStepCounts();
        for (int tick = 0; tick < kTicks; ++tick) {
            if (tick % 3 == 1) owner_->m_pos.x += 0.25f;
            const bool retiring = tick == kRetireTick && midTick != MidTick::kNone;
            if (retiring) {
                CEffect* const leaving = effects[kRetired];
                after->retire = leaving;
                after->destroyNow = midTick == MidTick::kDestroyed;
                std::erase(shifter->moved, leaving);
            }
            Tick();
            after->destroyNow = false;
            // The destroyed one is gone; the retired one stepped this tick.
            if (retiring && midTick == MidTick::kDestroyed) effects.erase(effects.begin() + kRetired);
            std::vector<uint32_t> noted;
            for (CEffect* e : effects) NoteParticles(c.particles(*e), noted);
            run.particles.push_back(std::move(noted));
            if (retiring && midTick == MidTick::kRetired) {
                effects.erase(effects.begin() + kRetired);
                g_effectMgr->FlushDeleted();
            }
        }
        run.before = before->drawn;
        run.after = after->drawn;
        for (int i = 0; i < 4; ++i) run.next.push_back(ClientRand());
        const CEffectMgr::SplitStepCounts end = g_effectMgr->GetSplitStepCounts();
        run.splits = {end.split - start.split, end.serial - start.serial};
        g_effectMgr->Clear();
        mode_.m_view->m_rotation = rotation;
        return run;
    }

    // The class's runs at 2, 4 and 8 workers against its run at one.
    void ExpectWorkersStepAsOne(const SplitClass& c, MidTick midTick = MidTick::kNone) {
        const WalkRun serial = Ticks(c, 1, midTick);
        ASSERT_EQ(serial.particles.size(), static_cast<size_t>(kTicks));
        // One worker: every walk steps in its own effect's update.
        EXPECT_EQ(serial.splits.split + serial.splits.serial, 0u);
        for (const int workers : {2, 4, 8}) {
            SCOPED_TRACE(workers);
            const WalkRun split = Ticks(c, workers, midTick);
            ASSERT_EQ(split.particles.size(), serial.particles.size());
            for (size_t tick = 0; tick < serial.particles.size(); ++tick) {
                EXPECT_EQ(serial.particles[tick].size(), split.particles[tick].size()) << "tick " << tick;
                EXPECT_TRUE(serial.particles[tick] == split.particles[tick]) << "tick " << tick;
            }
            EXPECT_EQ(serial.before, split.before);
            EXPECT_EQ(serial.after, split.after);
            EXPECT_EQ(serial.next, split.next);
            // Every tick's walks went to the workers.
            EXPECT_EQ(split.splits.split, static_cast<uint64_t>(kTicks));
        }
    }

    CGameActor* owner_ = nullptr;
};

TEST_F(EffectSplitTest, WalksSteppedOnWorkersAreTheParticlesAndNumbersOfOneThread) {
    for (const SplitClass& c : Classes()) {
        SCOPED_TRACE(c.name);
        ExpectWorkersStepAsOne(c);
    }
}

// ---- the ribbon bands and the motes: bands carry values (and their edge)
// from segment to segment, and the motes' numbers depend on their values ----

// Motes spread over their drift, so that within the run some start again
// (drawing their numbers) and the rest sway (drawing one near a target).
void SpreadMotes(CEffect& e) {
    auto& motes = dynamic_cast<CMoteEffect&>(e);
    for (size_t k = 0; k < motes.m_moteOffsets.size(); ++k)
        motes.m_moteOffsets[k].y = -0.5f - 2.3f * static_cast<float>(k);
    // Some pairs start near their targets.
    for (size_t i = 0; i < motes.m_particles.size(); i += 3) {
        CParticle* p = motes.m_particles[i];
        p->m_work[5].f = p->m_work[3].f + static_cast<float>(i % 5) - 2.0f;
        p->m_work[6].f = p->m_work[4].f + 2.0f;
    }
}

// Bands at ages past their rise, so that their size and alpha run on too.
void AgeBands(CEffect& e) {
    for (CParticle* p : dynamic_cast<CRotateLineEffect&>(e).GetParticles())
        p->m_age = p->m_group == 1 ? 20 : p->m_group == 2 ? 49 : p->m_group == 3 ? 70 : 0;
}

const std::vector<SplitClass>& BandAndMoteClasses() {
    static const std::vector<SplitClass> kClasses = {
        {"cloud bands", {986, 1000}, 28,
         [](CEffect& e) {
             const auto& segments = dynamic_cast<CRotateLineEffect&>(e).GetParticles();
             return Particles(segments.begin(), segments.end());
         },
         AgeBands},
        {"chain rings", {CMapChainEffect::kEffectId}, 3,
         [](CEffect& e) {
             const auto& segments = dynamic_cast<CMapChainEffect&>(e).GetParticles();
             return Particles(segments.begin(), segments.end());
         }},
        {"heal curtains and cones", {313, 325, 1113, 253}, 36,
         [](CEffect& e) {
             auto& heal = dynamic_cast<CHealEffect&>(e);
             Particles all = Concat(heal.GetCurtains(), heal.GetCones());
             all.insert(all.end(), heal.GetSparkles().begin(), heal.GetSparkles().end());
             return all;
         }},
        {"motes", {1013, 976, 977}, 140,
         [](CEffect& e) {
             const auto& motes = dynamic_cast<CMoteEffect&>(e).m_particles;
             return Particles(motes.begin(), motes.end());
         },
         SpreadMotes},
    };
    return kClasses;
}

TEST_F(EffectSplitTest, BandsAndMotesSteppedOnWorkersAreTheParticlesAndNumbersOfOneThread) {
    for (const SplitClass& c : BandAndMoteClasses()) {
        SCOPED_TRACE(c.name);
        for (const MidTick midTick : {MidTick::kNone, MidTick::kRetired, MidTick::kDestroyed}) {
            SCOPED_TRACE(static_cast<int>(midTick));
            ExpectWorkersStepAsOne(c, midTick);
        }
    }
}

}  // namespace
}  // namespace split_walks
}  // namespace effecttest
