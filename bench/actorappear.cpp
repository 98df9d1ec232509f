// The newest stand packet (0x09FF) handled for actors already in view: its
// decoding through the offset table, the actor's look-up and the placement,
// per packet, against a plain copy of its 90 bytes; and one 0x0B30 removing
// 500 ids from a world of 500 actors, against the 500 id look-ups alone.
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
#include "support/handlerbench.h"

namespace {

constexpr int kActors = 500;
constexpr uint32_t kFirstId = 100000;

class BenchActor : public CGameActor {
public:
    bool OnProcess() override { return true; }
};

void FillWorld(CWorld& world) {
    for (int i = 0; i < kActors; ++i) {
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
BENCHMARK(BM_CopyStandPackets)->Unit(benchmark::kMicrosecond);

std::vector<uint8_t> RemovalList() {
    ByteWriter w;
    w.U16(0x0B30).U16(static_cast<uint16_t>(4 + 4 * kActors));
    for (int i = 0; i < kActors; ++i) w.U32(kFirstId + static_cast<uint32_t>(i));
    return w.Take();
}

void BM_RemoveFiveHundredActors(benchmark::State& state) {
    CGameMode mode;
    CWorld world;
    mode.m_world = &world;
    const auto packet = RemovalList();
    for (auto _ : state) {
        state.PauseTiming();
        FillWorld(world);
        state.ResumeTiming();
        mode.RecvObjectsRemove(packet);
    }
    mode.m_world = nullptr;
    state.SetItemsProcessed(state.iterations() * kActors);
}
BENCHMARK(BM_RemoveFiveHundredActors)->Unit(benchmark::kMicrosecond);

// The reference: the look-ups of the same ids in the full world.
void BM_LookUpFiveHundredIds(benchmark::State& state) {
    CWorld world;
    FillWorld(world);
    for (auto _ : state)
        for (int i = 0; i < kActors; ++i)
            benchmark::DoNotOptimize(world.GetGameActorByAID(kFirstId + static_cast<uint32_t>(i)));
    state.SetItemsProcessed(state.iterations() * kActors);
}
BENCHMARK(BM_LookUpFiveHundredIds)->Unit(benchmark::kMicrosecond);

}  // namespace
