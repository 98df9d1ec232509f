// The effects' split steps run on the renderer's workers while the world
// steps: an object of the world whose step reaches the manager or an
// effect whose walk is still in flight (asks its state, adds an effect,
// retires one, looks one up) gets what the main thread alone gets, and
// the rays and the random sequence after every tick are one thread's.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "3dlib/drawworkers.h"
#include "actor/gameobject.h"
#include "base/random.h"
#include "effect/level150effects.h"
#include "effect/lightsphereeffect.h"
#include "effect_fixture.h"

namespace effecttest {
namespace world_step_split {
namespace {

constexpr int kSpheres = 5;  // 3,200 rays a tick: enough to be split
constexpr int kTicks = 8;

// A world object whose step does what it is given, and leaves the world
// once told to.
class AskingObject : public CGameObject {
public:
    bool OnProcess() override {
        if (leave) return false;
        if (ask) ask();
        return true;
    }
    std::function<void()> ask;
    bool leave = false;
};

void NoteBits(const void* from, size_t bytes, std::vector<uint32_t>& out) {
    for (size_t k = 0; k + sizeof(uint32_t) <= bytes; k += sizeof(uint32_t)) {
        uint32_t u;
        std::memcpy(&u, static_cast<const char*>(from) + k, sizeof u);
        out.push_back(u);
    }
}

// Every field a ray's or a core's step writes, bit for bit.
void NoteSphere(const CLightSphereEffect& sphere, std::vector<uint32_t>& out) {
    for (const auto* list : {&sphere.m_cores, &sphere.m_rays}) {
        for (const CParticle* p : *list) {
            NoteBits(&p->m_pos, sizeof p->m_pos, out);
            NoteBits(&p->m_size, sizeof p->m_size, out);
            NoteBits(&p->m_alpha, sizeof p->m_alpha, out);
            NoteBits(&p->m_age, sizeof p->m_age, out);
            NoteBits(&p->m_work, sizeof p->m_work, out);
            NoteBits(&p->m_matrix, sizeof p->m_matrix, out);
            for (const TLVertex& corner : p->m_corners) {
                NoteBits(&corner.x, sizeof corner.x, out);
                NoteBits(&corner.y, sizeof corner.y, out);
                NoteBits(&corner.z, sizeof corner.z, out);
            }
        }
    }
}

struct TickRun {
    std::vector<std::vector<uint32_t>> spheres;  // a tick's particles of every sphere listed
    std::vector<int64_t> answers;                // what the world's object was told
    std::vector<int> next;                       // the sequence after the last tick
    CEffectMgr::SplitStepCounts splits;
};

// What the world's object does in its step, in the middle of the tick's
// run: with the spheres made so far and the answers it notes.
struct Asking {
    const char* name;
    std::function<void(std::vector<CLightSphereEffect*>& spheres, int tick, std::vector<int64_t>& answers)> ask;
    // Ticks whose run the world's step joined (it reached the effects
    // then); the others' runs end with the step.
    uint64_t joinedByTheStep;
};

const std::vector<Asking>& Askings() {
    static const std::vector<Asking> kAskings = {
        {"asks a sphere whether it lives",
         [](std::vector<CLightSphereEffect*>& spheres, int tick, std::vector<int64_t>& answers) {
             answers.push_back(spheres[static_cast<size_t>(tick) % spheres.size()]->IsAlive() ? 1 : 0);
         },
         kTicks},
        {"adds a sphere",
         [](std::vector<CLightSphereEffect*>& spheres, int tick, std::vector<int64_t>& answers) {
             if (tick % 3 != 0) return;
             CEffect* made = g_effectMgr->CreateEffect(CEffectMgr::kNoOwner, 1198, 5.0f, 0.0f, static_cast<float>(tick));
             auto* sphere = dynamic_cast<CLightSphereEffect*>(made);
             answers.push_back(sphere ? static_cast<int64_t>(sphere->m_rays.size()) : -1);
             if (sphere) spheres.push_back(sphere);
         },
         3},
        {"retires a sphere",
         [](std::vector<CLightSphereEffect*>& spheres, int tick, std::vector<int64_t>& answers) {
             if (tick != 2 && tick != 5) return;
             g_effectMgr->DeleteEffect(spheres[1]);
             spheres.erase(spheres.begin() + 1);
             answers.push_back(static_cast<int64_t>(g_effectMgr->EffectCount()));
         },
         2},
        {"colours an aura and looks up a sphere",
         [](std::vector<CLightSphereEffect*>& spheres, int tick, std::vector<int64_t>& answers) {
             if (CEffect* aura = g_effectMgr->FindEffect(CEffectMgr::kNoOwner, 978))
                 aura->SetColor(10 * tick, 255 - 10 * tick, 40);
             const CEffect* found = g_effectMgr->FindEffect(CEffectMgr::kNoOwner, 1199);
             answers.push_back(found == spheres[2] ? 1 : 0);
         },
         kTicks},
        {"does nothing of the effects", [](std::vector<CLightSphereEffect*>&, int, std::vector<int64_t>&) {}, 0},
    };
    return kAskings;
}

class WorldStepSplitTest : public EffectBench {
protected:
    TickRun Ticks(const Asking& asking, int workers) {
        // Fresh pools: a recycled particle keeps words its last effect
        // wrote, so each run starts from the same particles.
        CEffectMemoryMgr::DestroyInstance();
        EXPECT_TRUE(CEffectMemoryMgr::CreateInstance());
        g_renderer->SetDrawWorkers(workers);
        ClientSrand(20261231u);
        TickRun run;
        std::vector<CLightSphereEffect*> spheres;
        for (int i = 0; i < kSpheres; ++i) {
            const C3dVector at = PlayerPos() + C3dVector{2.0f * static_cast<float>(i), 0.0f, 0.0f};
            spheres.push_back(dynamic_cast<CLightSphereEffect*>(
                g_effectMgr->CreateEffect(CEffectMgr::kNoOwner, 1197 + i % 3, at.x, at.y, at.z)));
            EXPECT_NE(spheres.back(), nullptr);
        }
        const C3dVector at = PlayerPos();
        EXPECT_NE(g_effectMgr->CreateEffect(CEffectMgr::kNoOwner, 978, at.x, at.y, at.z), nullptr);
        if (HasFailure()) return run;
        auto* asker = static_cast<AskingObject*>(World().AddGameObject(std::make_unique<AskingObject>()));
        int tick = 0;
        asker->ask = [&] { asking.ask(spheres, tick, run.answers); };
        const CEffectMgr::SplitStepCounts start = g_effectMgr->GetSplitStepCounts();
        for (; tick < kTicks; ++tick) {
            // The game mode's tick: the effects, the world, the end of its step.
            g_effectMgr->UpdateAll();
            World().ProcessActors();
            g_effectMgr->EndWorldStep();
            std::vector<uint32_t> noted;
            for (const CLightSphereEffect* s : spheres) NoteSphere(*s, noted);
            run.spheres.push_back(std::move(noted));
            // The frame's end destroys what was retired.
            g_effectMgr->FlushDeleted();
        }
        const CEffectMgr::SplitStepCounts end = g_effectMgr->GetSplitStepCounts();
        run.splits = {end.split - start.split, end.serial - start.serial, end.joinedEarly - start.joinedEarly};
        asker->leave = true;
        World().ProcessActors();
        for (int i = 0; i < 4; ++i) run.next.push_back(ClientRand());
        g_effectMgr->Clear();
        return run;
    }
};

TEST_F(WorldStepSplitTest, AWorldStepReachingEffectsInFlightGetsWhatOneThreadGets) {
    for (const Asking& asking : Askings()) {
        SCOPED_TRACE(asking.name);
        const TickRun serial = Ticks(asking, 1);
        ASSERT_FALSE(HasFailure());
        ASSERT_EQ(serial.spheres.size(), static_cast<size_t>(kTicks));
        EXPECT_EQ(serial.splits.split + serial.splits.serial, 0u);
        for (const int workers : {2, 4, 8}) {
            SCOPED_TRACE(workers);
            const TickRun split = Ticks(asking, workers);
            ASSERT_EQ(split.spheres.size(), serial.spheres.size());
            for (size_t t = 0; t < serial.spheres.size(); ++t) {
                EXPECT_EQ(serial.spheres[t].size(), split.spheres[t].size()) << "tick " << t;
                EXPECT_TRUE(serial.spheres[t] == split.spheres[t]) << "tick " << t;
            }
            EXPECT_EQ(serial.answers, split.answers);
            EXPECT_EQ(serial.next, split.next);
            // Every tick went to the workers and ran beside the world's
            // step: joined where the step reached the effects, else at its end.
            EXPECT_EQ(split.splits.split, static_cast<uint64_t>(kTicks));
            EXPECT_EQ(split.splits.joinedEarly, asking.joinedByTheStep);
        }
    }
}

// The game mode's frame: the run of each world step ends with that step,
// before the view (which reads the rays) and before the next step's
// effects, not later by whatever reaches the manager next.
TEST_F(WorldStepSplitTest, TheGameModesFrameEndsTheRunWithTheWorldStep) {
    g_renderer->SetDrawWorkers(4);
    for (int i = 0; i < kSpheres; ++i) {
        const C3dVector at = PlayerPos() + C3dVector{2.0f * static_cast<float>(i), 0.0f, 0.0f};
        ASSERT_NE(g_effectMgr->CreateEffect(CEffectMgr::kNoOwner, 1197 + i % 3, at.x, at.y, at.z), nullptr);
    }
    const CEffectMgr::SplitStepCounts start = g_effectMgr->GetSplitStepCounts();
    for (int frame = 0; frame < 3; ++frame) {
        mode_.OnUpdate();
        EXPECT_FALSE(g_effectMgr->SplitStepsRunning()) << "frame " << frame;
    }
    const CEffectMgr::SplitStepCounts end = g_effectMgr->GetSplitStepCounts();
    EXPECT_GE(end.split - start.split, 3u);
    EXPECT_EQ(end.joinedEarly - start.joinedEarly, 0u);
    g_effectMgr->Clear();
}

// A manager ended (a map's teardown, the program's shutdown) while its run
// is in flight joins it first: the workers never step particles of effects
// gone, and the pool holds no join of a manager that is no more.
TEST_F(WorldStepSplitTest, AManagerEndedWhileItsRunIsInFlightJoinsItFirst) {
    g_renderer->SetDrawWorkers(4);
    for (const bool clearFirst : {false, true}) {
        SCOPED_TRACE(clearFirst ? "cleared, then ended" : "ended");
        auto manager = std::make_unique<CEffectMgr>();
        ASSERT_TRUE(manager->IsInitialised());
        for (int i = 0; i < kSpheres; ++i) {
            const C3dVector at = PlayerPos() + C3dVector{2.0f * static_cast<float>(i), 0.0f, 0.0f};
            ASSERT_NE(manager->CreateEffect(CEffectMgr::kNoOwner, 1197 + i % 3, at.x, at.y, at.z), nullptr);
        }
        manager->UpdateAll();
        ASSERT_TRUE(manager->SplitStepsRunning());
        EXPECT_TRUE(g_renderer->WorkerPool().InBackground());
        if (clearFirst) {
            manager->Clear();
            EXPECT_FALSE(manager->SplitStepsRunning());
            EXPECT_EQ(manager->EffectCount(), 0u);
        }
        manager.reset();
        EXPECT_FALSE(g_renderer->WorkerPool().InBackground());
        // The pool goes on with other rounds.
        int shares = 0;
        g_renderer->WorkerPool().Run(1, 3, [&shares](int) { ++shares; });
        EXPECT_EQ(shares, 3);
    }
}

}  // namespace
}  // namespace world_step_split
}  // namespace effecttest
