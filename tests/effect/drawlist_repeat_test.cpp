// The whole draw list of a frame (every batch the device hands its back end:
// states, textures, vertices and indices, in order) hashed frame by frame,
// for scenes of real effects run twice from one seed: the second run must
// draw every frame as the first did. A drawing pass run another way (split
// over workers) is held to the same frames by handing it in as the pass.
// The second busy-scene run starts with the sprites cached by the first:
// a cache hit must draw what the miss drew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "base/random.h"
#include "effect_fixture.h"
#include "support/busy_scene.h"
#include "support/busy_scene_hash.h"
#include "support/draw_list_hash.h"

namespace effecttest {
namespace {

// Small enough for the sanitizer builds, busy enough to draw thousands of
// the effects' primitives a frame.
constexpr int kActors = 60;
constexpr int kFrames = 8;

void ExpectSameFrames(const std::vector<uint64_t>& first, const std::vector<uint64_t>& second) {
    ASSERT_EQ(first.size(), second.size());
    for (size_t frame = 0; frame < first.size(); ++frame)
        EXPECT_EQ(first[frame], second[frame]) << "frame " << frame << std::hex << ": " << first[frame] << " then "
                                               << second[frame];
}

TEST(BusySceneDrawList, TwoRunsFromOneSeedDrawTheSameFrames) {
    InitTrigTables();
    busyscene::BusySceneData data;
    ASSERT_TRUE(data.ready);
    // Each run on a renderer made afresh: its records lie elsewhere, and
    // primitives of equal depth must still be drawn as they were submitted.
    busyscene::HashedFrames first, second;
    {
        HashedDevice device;
        first = busyscene::HashBusyFrames(device, 1571u, kActors, kFrames);
    }
    {
        HashedDevice device;
        second = busyscene::HashBusyFrames(device, 1571u, kActors, kFrames, SerialDrawingPass);
    }
    ExpectSameFrames(first.hashes, second.hashes);
    EXPECT_EQ(first.primitiveCalls, second.primitiveCalls);
    for (size_t frame = 0; frame < first.primitiveCalls.size(); ++frame)
        EXPECT_GT(first.primitiveCalls[frame], 2000u) << "frame " << frame;
    // The frames move: no two hash alike.
    std::vector<uint64_t> sorted = first.hashes;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    // And the hash sees the effects' random draws: another seed, other frames.
    HashedDevice device;
    const busyscene::HashedFrames other = busyscene::HashBusyFrames(device, 1572u, kActors, kFrames);
    EXPECT_NE(first.hashes, other.hashes);
}

// The blended lists drawn from their streams (the effects' triangles written
// straight into them) and drawn from records, as with the streams off, on
// one device: every frame alike, bit for bit.
TEST(BusySceneDrawList, StreamedAndRecordedListsDrawTheSameFrames) {
    InitTrigTables();
    busyscene::BusySceneData data;
    ASSERT_TRUE(data.ready);
    HashedDevice device;
    // A first run fills the sprite cache, which both runs compared then find full.
    busyscene::HashBusyFrames(device, 1573u, kActors, 1);
    const busyscene::HashedFrames streamed = busyscene::HashBusyFrames(device, 1573u, kActors, kFrames);
    device.Renderer().SetStreamedLists(false);
    const busyscene::HashedFrames recorded = busyscene::HashBusyFrames(device, 1573u, kActors, kFrames);
    device.Renderer().SetStreamedLists(true);
    ExpectSameFrames(streamed.hashes, recorded.hashes);
    EXPECT_EQ(streamed.primitiveCalls, recorded.primitiveCalls);
}

// The effects' quads built eight at a time with AVX2 and a quad at a time
// with SSE2, on one device: every frame's whole draw list alike, bit for
// bit. Where the processor has no AVX2 both runs take SSE2.
TEST(BusySceneDrawList, WideAndNarrowVertexBuildingDrawTheSameFrames) {
    InitTrigTables();
    busyscene::BusySceneData data;
    ASSERT_TRUE(data.ready);
    HashedDevice device;
    busyscene::HashBusyFrames(device, 1574u, kActors, 1);
    device.Renderer().SetWideVertexBuilding(true);
    const busyscene::HashedFrames wide = busyscene::HashBusyFrames(device, 1574u, kActors, kFrames);
    device.Renderer().SetWideVertexBuilding(false);
    EXPECT_FALSE(device.Renderer().WideVertexBuilding());
    const busyscene::HashedFrames narrow = busyscene::HashBusyFrames(device, 1574u, kActors, kFrames);
    device.Renderer().SetWideVertexBuilding(true);
    ExpectSameFrames(wide.hashes, narrow.hashes);
    EXPECT_EQ(wide.primitiveCalls, narrow.primitiveCalls);
}

// The drawing pass split over workers, each count on a renderer made
// afresh, draws the frames the main thread alone draws. The workers' parts
// are joined, not drawn again on the main thread: after the first frames
// (whose new pictures only the main thread loads or places in the sprite
// cache) the effects need nothing the workers are refused.
TEST(BusySceneDrawList, APassSplitOverWorkersDrawsTheSerialFrames) {
    InitTrigTables();
    busyscene::BusySceneData data;
    ASSERT_TRUE(data.ready);
    busyscene::HashedFrames serial;
    {
        HashedDevice device;
        serial = busyscene::HashBusyFrames(device, 1571u, kActors, kFrames, SerialDrawingPass);
    }
    EXPECT_EQ(serial.joinedPasses + serial.redrawnPasses, 0u);
    EXPECT_LE(serial.splitSteps, 1u) << "only the first frame's, stepped before the pass sets one worker";
    for (const int workers : {2, 4, 8}) {
        SCOPED_TRACE(workers);
        HashedDevice device;
        const busyscene::HashedFrames split =
            busyscene::HashBusyFrames(device, 1571u, kActors, kFrames, WorkerDrawingPass(workers));
        ExpectSameFrames(serial.hashes, split.hashes);
        EXPECT_EQ(serial.primitiveCalls, split.primitiveCalls);
        // The light spheres' rays stepped over the workers too (the first
        // frame steps before the pass sets the workers, with the renderer's
        // own count), and the sequence is left where one thread leaves it.
        EXPECT_GE(split.splitSteps, static_cast<uint64_t>(kFrames - 1));
        EXPECT_EQ(serial.sequenceAfter, split.sequenceAfter);
        // One split a frame: the classic effects among the world's objects
        // (one run at the list's end: the actors come first) and the
        // manager's effects after them, handed over and joined as one pass.
        EXPECT_EQ(split.joinedPasses + split.redrawnPasses, static_cast<uint64_t>(kFrames));
        EXPECT_GE(split.joinedPasses, static_cast<uint64_t>(kFrames - 2)) << split.redrawnPasses << " drawn again";
    }
}

// Actors that join the world after its effects were cast (from the pass's
// first frame): the world's list is then actors, effects, actors and the
// effects cast since. The view's split of the first effects is closed and
// joined before the actors after them are drawn here, and the last ones go
// with the manager's effects; with short runs split too, every run that
// the walk hands over share by share meets the actors' drawing in order.
DrawingPass WithActorsJoiningAfterTheEffects(DrawingPass pass) {
    auto joined = std::make_shared<bool>(false);
    return [pass = std::move(pass), joined](CView& view) {
        if (!*joined) {
            *joined = true;
            for (uint32_t i = 0; i < 20; ++i) {
                auto actor = std::make_unique<busyscene::StandingActor>();
                actor->SetAID(busyscene::kFirstBusyActor + 5000 + i);
                actor->m_pos = {static_cast<float>(i) * 4.0f - 40.0f, 0.0f, -20.0f};
                view.GetWorld()->AddActor(std::move(actor));
            }
        }
        g_renderer->SetLeastSplitItems(8);
        pass(view);
    };
}

TEST(BusySceneDrawList, RunsSplitBetweenActorsDrawTheSerialFrames) {
    InitTrigTables();
    busyscene::BusySceneData data;
    ASSERT_TRUE(data.ready);
    busyscene::HashedFrames serial;
    {
        HashedDevice device;
        serial = busyscene::HashBusyFrames(device, 1571u, kActors, kFrames,
                                           WithActorsJoiningAfterTheEffects(SerialDrawingPass));
    }
    for (const int workers : {2, 4, 8}) {
        SCOPED_TRACE(workers);
        HashedDevice device;
        const busyscene::HashedFrames split = busyscene::HashBusyFrames(
            device, 1571u, kActors, kFrames, WithActorsJoiningAfterTheEffects(WorkerDrawingPass(workers)));
        ExpectSameFrames(serial.hashes, split.hashes);
        EXPECT_EQ(serial.primitiveCalls, split.primitiveCalls);
        // Two splits a frame: the effects before the joining actors, then
        // those after them with the manager's.
        EXPECT_EQ(split.joinedPasses + split.redrawnPasses, static_cast<uint64_t>(2 * kFrames));
    }
}

// The soak's scene of every effect the manager has a class for, around
// owners with targets of their own, through a device.
class RegisteredEffectsDrawList : public EffectBench {
protected:
    std::vector<uint64_t> HashTicks(uint32_t seed, int ticks, const DrawingPass& pass = SerialDrawingPass) {
        std::vector<int32_t> ids;
        for (int32_t id = 0; id <= CEffectMgr::kMaxEffectId; ++id)
            if (g_effectMgr->IsRegistered(id)) ids.push_back(id);
        HashedDevice device(640, 480);
        ClientSrand(seed);
        constexpr uint32_t kOwnerBase = 471000, kTargetBase = 472000, kPairs = 8;
        for (uint32_t pair = 0; pair < kPairs; ++pair) {
            const C3dVector at = PlayerPos() + C3dVector{static_cast<float>(pair % 4) * 20.0f - 30.0f, 0.0f,
                                                         static_cast<float>(pair / 4) * 20.0f - 10.0f};
            AddMonster(kOwnerBase + pair, at);
            AddMonster(kTargetBase + pair, pair % 2 ? at : at + C3dVector{12.0f, 0.0f, -8.0f});
        }
        for (size_t n = 0; n < ids.size(); ++n) {
            const auto pair = static_cast<uint32_t>(n % kPairs);
            g_effectMgr->CreateEffect(n % 5 == 0 ? CEffectMgr::kNoOwner : static_cast<int32_t>(kOwnerBase + pair),
                                      ids[n], PlayerPos().x, PlayerPos().y, PlayerPos().z,
                                      static_cast<int32_t>(kTargetBase + pair));
        }
        for (int tick = 0; tick < ticks; ++tick) {
            Tick();
            device.Hasher().StartFrame();
            pass(*mode_.m_view);
            device.Renderer().DrawScene();
            device.Renderer().Flip(0);
        }
        g_effectMgr->Clear();
        for (uint32_t pair = 0; pair < kPairs; ++pair) {
            mode_.m_world->RemoveActor(kOwnerBase + pair);
            mode_.m_world->RemoveActor(kTargetBase + pair);
        }
        return device.Hasher().FrameHashes();
    }
};

TEST_F(RegisteredEffectsDrawList, TwoRunsFromOneSeedDrawTheSameFrames) {
    const std::vector<uint64_t> first = HashTicks(600u, 120);
    const std::vector<uint64_t> second = HashTicks(600u, 120);
    ASSERT_EQ(first.size(), 120u);
    ExpectSameFrames(first, second);
    // And with the pass split over workers.
    ExpectSameFrames(first, HashTicks(600u, 120, WorkerDrawingPass(4)));
}

}  // namespace
}  // namespace effecttest
