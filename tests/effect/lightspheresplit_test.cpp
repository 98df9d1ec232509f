// The light spheres' rays stepped by the manager over the renderer's
// workers: the rays and the random sequence after every tick are what the
// main thread alone makes of them, with other effects drawing numbers
// before and after the spheres, a sphere that moves, one retired and one
// destroyed in the middle of a tick.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "base/random.h"
#include "effect/lightsphereeffect.h"
#include "effect_fixture.h"

namespace effecttest {
namespace {

constexpr uint32_t kOwner = 440901;
constexpr int32_t kDiceId = 59901;
constexpr int kSpheres = 5;  // 3,200 rays a tick: enough to be split
constexpr int kTicks = 12;

// An effect that draws a few numbers each step and notes them: the
// sequence's place when it steps. It can retire an effect, and destroy the
// retired ones at once, in the middle of the tick.
class DiceEffect : public CEffect {
public:
    bool IsAlive() override { return true; }  // with an owner or without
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

// Every field a ray's step writes, bit for bit.
void NoteRays(const CLightSphereEffect& sphere, std::vector<uint32_t>& out) {
    const auto bits = [&out](float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        out.push_back(u);
    };
    for (const CParticle* p : sphere.m_rays) {
        bits(p->m_pos.x);
        bits(p->m_pos.y);
        bits(p->m_pos.z);
        bits(p->m_size);
        out.push_back(static_cast<uint32_t>(p->m_alpha));
        out.push_back(static_cast<uint32_t>(p->m_age));
        out.push_back(static_cast<uint32_t>(p->m_work[2].i));
        for (const TLVertex& corner : p->m_corners) {
            bits(corner.x);
            bits(corner.y);
            bits(corner.z);
        }
    }
}

struct SphereRun {
    std::vector<std::vector<uint32_t>> rays;  // a tick's rays of every sphere alive
    std::vector<int> before, after, owned;    // the dice's numbers
    std::vector<int> next;                    // the sequence after the last tick
    CEffectMgr::SplitStepCounts splits;
};

class LightSphereSplitTest : public EffectBench {
protected:
    void SetUp() override {
        EffectBench::SetUp();
        if (HasFatalFailure()) return;
        testsupport::PlaceEffectClass(*g_effectMgr, kDiceId, [] { return std::make_unique<DiceEffect>(); });
        owner_ = AddMonster(kOwner, PlayerPos() + C3dVector{3.0f, 0.0f, 3.0f});
        ASSERT_NE(owner_, nullptr);
    }

    DiceEffect* Dice(int32_t owner) {
        const C3dVector at = PlayerPos();
        return dynamic_cast<DiceEffect*>(g_effectMgr->CreateEffect(owner, kDiceId, at.x, at.y, at.z));
    }
    CLightSphereEffect* Sphere(int32_t owner, int32_t id, float dx) {
        const C3dVector at = PlayerPos() + C3dVector{dx, 0.0f, 0.0f};
        return dynamic_cast<CLightSphereEffect*>(g_effectMgr->CreateEffect(owner, id, at.x, at.y, at.z));
    }

    // The map's dice, its spheres and another dice; the monster's dice and
    // sphere (which follows the monster as it walks).
    SphereRun Ticks(int workers, bool destroyMidTick) {
        g_renderer->SetDrawWorkers(workers);
        ClientSrand(20261231u);
        owner_->m_pos = PlayerPos() + C3dVector{3.0f, 0.0f, 3.0f};
        SphereRun run;
        DiceEffect* before = Dice(CEffectMgr::kNoOwner);
        std::vector<CLightSphereEffect*> spheres;
        for (int i = 0; i < kSpheres; ++i) spheres.push_back(Sphere(CEffectMgr::kNoOwner, 1197 + i % 3, 2.0f * i));
        DiceEffect* after = Dice(CEffectMgr::kNoOwner);
        DiceEffect* owned = Dice(static_cast<int32_t>(kOwner));
        spheres.push_back(Sphere(static_cast<int32_t>(kOwner), 1199, 0.0f));
        for (CEffect* e : std::vector<CEffect*>{before, after, owned}) EXPECT_NE(e, nullptr);
        for (CLightSphereEffect* s : spheres) EXPECT_NE(s, nullptr);
        if (HasFailure()) return run;
        const CEffectMgr::SplitStepCounts start = g_effectMgr->GetSplitStepCounts();
        for (int tick = 0; tick < kTicks; ++tick) {
            if (tick % 3 == 1) owner_->m_pos.x += 0.25f;
            // The dice after the spheres retires one that has stepped this
            // tick, and on another tick destroys one at once.
            if (tick == 4) after->retire = spheres[1];
            if (tick == 7 && destroyMidTick) {
                after->retire = spheres[3];
                after->destroyNow = true;
            }
            Tick();
            after->destroyNow = false;
            // The destroyed one is gone; the retired one stepped this tick.
            if (tick == 7 && destroyMidTick) spheres.erase(spheres.begin() + 3);
            std::vector<uint32_t> rays;
            for (const CLightSphereEffect* s : spheres) NoteRays(*s, rays);
            run.rays.push_back(std::move(rays));
            if (tick == 4) {
                spheres.erase(spheres.begin() + 1);
                g_effectMgr->FlushDeleted();
            }
        }
        run.before = before->drawn;
        run.after = after->drawn;
        run.owned = owned->drawn;
        for (int i = 0; i < 4; ++i) run.next.push_back(ClientRand());
        const CEffectMgr::SplitStepCounts end = g_effectMgr->GetSplitStepCounts();
        run.splits = {end.split - start.split, end.serial - start.serial};
        g_effectMgr->Clear();
        return run;
    }

    CGameActor* owner_ = nullptr;
};

void ExpectSameRun(const SphereRun& serial, const SphereRun& split) {
    ASSERT_EQ(serial.rays.size(), split.rays.size());
    for (size_t tick = 0; tick < serial.rays.size(); ++tick) {
        EXPECT_EQ(serial.rays[tick].size(), split.rays[tick].size()) << "tick " << tick;
        EXPECT_TRUE(serial.rays[tick] == split.rays[tick]) << "tick " << tick;
    }
    EXPECT_EQ(serial.before, split.before);
    EXPECT_EQ(serial.after, split.after);
    EXPECT_EQ(serial.owned, split.owned);
    EXPECT_EQ(serial.next, split.next);
}

TEST_F(LightSphereSplitTest, RaysSteppedOnWorkersAreTheRaysAndNumbersOfOneThread) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "a sphere destroyed in a tick" : "spheres retired between ticks");
        const SphereRun serial = Ticks(1, destroy);
        ASSERT_FALSE(HasFailure());
        // One worker: every sphere's rays step in its own update.
        EXPECT_EQ(serial.splits.split + serial.splits.serial, 0u);
        for (const int workers : {2, 4, 8}) {
            SCOPED_TRACE(workers);
            const SphereRun split = Ticks(workers, destroy);
            ExpectSameRun(serial, split);
            // Every tick's rays went to the workers.
            EXPECT_EQ(split.splits.split, static_cast<uint64_t>(kTicks));
        }
    }
}

// The rays of the monster's sphere alone are too few to wake the workers:
// they step on this thread, at the end of the tick, all the same.
TEST_F(LightSphereSplitTest, AShortTickStepsItsRaysOnThisThread) {
    const auto ticks = [this](int workers) {
        g_renderer->SetDrawWorkers(workers);
        ClientSrand(7u);
        DiceEffect* first = Dice(static_cast<int32_t>(kOwner));
        CLightSphereEffect* sphere = Sphere(static_cast<int32_t>(kOwner), 1198, 0.0f);
        DiceEffect* last = Dice(static_cast<int32_t>(kOwner) + 1);
        SphereRun run;
        if (!first || !sphere || !last) {
            ADD_FAILURE() << "effects not made";
            return run;
        }
        const CEffectMgr::SplitStepCounts start = g_effectMgr->GetSplitStepCounts();
        for (int tick = 0; tick < 3; ++tick) {
            Tick();
            run.rays.emplace_back();
            NoteRays(*sphere, run.rays.back());
        }
        run.before = first->drawn;
        run.after = last->drawn;
        run.next.push_back(ClientRand());
        const CEffectMgr::SplitStepCounts end = g_effectMgr->GetSplitStepCounts();
        run.splits = {end.split - start.split, end.serial - start.serial};
        g_effectMgr->Clear();
        return run;
    };
    const SphereRun serial = ticks(1);
    const SphereRun shortTicks = ticks(4);
    ExpectSameRun(serial, shortTicks);
    EXPECT_EQ(shortTicks.splits.split, 0u);
    EXPECT_EQ(shortTicks.splits.serial, 3u);
}

}  // namespace
}  // namespace effecttest
