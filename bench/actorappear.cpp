// The newest stand packet (0x09FF) handled for actors already in view: its
// decoding through the offset table, the actor's look-up and the placement,
// per packet, against a plain copy of its 90 bytes; and one 0x0B30 removing
// every id of a world of 50, 500 and 5,000 actors, against the id look-ups
// alone in the same loop.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "3dlib/world.h"
#include "actor/actornamecard.h"
#include "actor/gameactor.h"
#include "base/bytewriter.h"
#include "gamemode/actorappearlayouts.h"
#include "gamemode/gamemode.h"
#include "allocation_count.h"
#include "interleaved.h"
#include "support/handlerbench.h"

namespace {

constexpr int kActors = 500;
constexpr uint32_t kFirstId = 100000;

class BenchActor : public CGameActor {
public:
    bool OnProcess() override { return true; }
};

void FillWorld(CWorld& world, int count = kActors) {
    for (int i = 0; i < count; ++i) {
        auto actor = std::make_unique<BenchActor>();
        actor->SetAID(static_cast<int32_t>(kFirstId + static_cast<uint32_t>(i)));
        actor->m_objectType = 5;
        world.AddActor(std::move(actor));
    }
}

std::vector<std::vector<uint8_t>> StandPackets() {
    std::vector<std::vector<uint8_t>> packets;
    for (int i = 0; i < kActors; ++i) {
        ActorAppearFields f;
        f.objectType = 5;
        f.actorId = kFirstId + static_cast<uint32_t>(i);
        f.job = 1002;
        f.maxHp = -1;
        f.hp = -1;
        f.name = "Grell";
        f.position[0] = static_cast<uint8_t>(i % 64);
        packets.push_back(testsupport::BuildAppearPacket(0x09FF, f));
        packets.back().resize(90);  // the benchmark's packet size
    }
    return packets;
}

void BM_StandPacketsOfActorsInView(benchmark::State& state) {
    CGameMode mode;
    CWorld world;
    mode.m_world = &world;
    FillWorld(world);
    const auto packets = StandPackets();
    for (auto _ : state)
        for (const auto& packet : packets) mode.RecvActorStand(packet);
    mode.m_world = nullptr;
    state.SetItemsProcessed(state.iterations() * kActors);
}
// Read against BM_CopyStandPackets: this time over its time is the cost of
// handling a stand packet (decoding, look-up, placement) in plain copies of
// its 90 bytes; 1 would say the handling costs no more than the copy.
BENCHMARK(BM_StandPacketsOfActorsInView)->Unit(benchmark::kMicrosecond);

// The reference: each packet's bytes copied once.
void BM_CopyStandPackets(benchmark::State& state) {
    const auto packets = StandPackets();
    std::vector<uint8_t> buffer(90);
    for (auto _ : state) {
        for (const auto& packet : packets) std::memcpy(buffer.data(), packet.data(), 90);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * kActors);
}
// The reference of BM_StandPacketsOfActorsInView: no ratio of its own, the
// time of copying the same 500 packets once each.
BENCHMARK(BM_CopyStandPackets)->Unit(benchmark::kMicrosecond);

std::vector<uint8_t> RemovalList(int count) {
    ByteWriter w;
    w.U16(0x0B30).U16(static_cast<uint16_t>(4 + 4 * count));
    for (int i = 0; i < count; ++i) w.U32(kFirstId + static_cast<uint32_t>(i));
    return w.Take();
}

// One 0x0B30 removing every actor of a world of n (its ids in the order the
// actors came), against the look-ups of the same ids in a full world, in the
// same loop. The counters give the cost per id, which stays flat from 50 to
// 4,096 actors (the most a world holds, CWorld::kMaxActors) when a removal
// does not depend on how many actors there are.
void BM_RemoveAllActorsOfAWorld(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    CGameMode mode;
    CWorld world, full;
    mode.m_world = &world;
    FillWorld(full, count);
    const auto packet = RemovalList(count);
    effectbench::RunInterleavedPrepared(
        state, [&] { FillWorld(world, count); }, [&] { mode.RecvObjectsRemove(packet); },
        [&] {
            for (int i = 0; i < count; ++i)
                benchmark::DoNotOptimize(full.GetGameActorByAID(kFirstId + static_cast<uint32_t>(i)));
        });
    mode.m_world = nullptr;
    if (!world.m_gameObjectList.empty()) state.SkipWithError("the packet left actors behind");
    {
        const int64_t before = g_benchAllocations.load();
        FillWorld(world, count);
        state.counters["allocations_per_actor"] = static_cast<double>(g_benchAllocations.load() - before) / count;
    }
    const double referenceNsPerId = state.counters["reference_us"] * 1000.0 / count;
    state.counters["reference_ns_per_id"] = referenceNsPerId;
    state.counters["work_ns_per_id"] = referenceNsPerId * state.counters["ratio"];
    state.SetItemsProcessed(state.iterations() * count);
}
// Ratio: the removal packet handled for a world of n actors over the look-ups
// of the same n ids in a world of n; 1 would say a removal costs no more than
// finding its actors. The ratio staying flat over n says a removal does not
// grow with the world.
BENCHMARK(BM_RemoveAllActorsOfAWorld)
    ->Arg(50)
    ->Arg(500)
    ->Arg(static_cast<int64_t>(CWorld::kMaxActors))
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
