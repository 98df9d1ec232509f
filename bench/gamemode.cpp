// The game mode's packet dispatcher taking 10,000 small packets, against a
// memcpy of their bytes; and one world step of the game mode with 500
// walking actors, against the 16.7 ms frame it has to fit into.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "3dlib/trig.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "gamemode/gamemode.h"
#include "network/connection.h"
#include "platform/clock.h"

namespace {

constexpr int kPackets = 10000;
constexpr int kActors = 500;
constexpr double kFrameMs = 1000.0 / 60.0;

// 0x0187: an id the game mode takes and drops, 6 bytes.
std::vector<uint8_t> SmallPackets() {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < kPackets; ++i) bytes.insert(bytes.end(), {0x87, 0x01, 1, 2, 3, 4});
    return bytes;
}

void BM_DispatchSmallPackets(benchmark::State& state) {
    const std::vector<uint8_t> stream = SmallPackets();
    CGameMode mode;
    CTevConnection& connection = InstanceCTevConnection();
    for (auto _ : state) {
        connection.InjectRecv(static_cast<int>(stream.size()), stream.data());
        while (connection.RecvQueueSize() > 0) mode.ProcessPackets();
    }
    DestroyCTevConnection();
    state.SetItemsProcessed(state.iterations() * kPackets);
}
// Read against BM_MemcpySmallPackets: this time over its time is the
// dispatcher's cost per small packet in memcpy of its 6 bytes; 1 would say
// the dispatch costs no more than the copy.
BENCHMARK(BM_DispatchSmallPackets)->Unit(benchmark::kMicrosecond);

// The reference: the same bytes copied packet by packet into a buffer.
void BM_MemcpySmallPackets(benchmark::State& state) {
    const std::vector<uint8_t> stream = SmallPackets();
    std::vector<uint8_t> buffer(kPacketBufferSize);
    for (auto _ : state) {
        for (size_t at = 0; at < stream.size(); at += 6) std::memcpy(buffer.data(), stream.data() + at, 6);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * kPackets);
}
// The reference of BM_DispatchSmallPackets: no ratio of its own, the same
// bytes copied packet by packet.
BENCHMARK(BM_MemcpySmallPackets)->Unit(benchmark::kMicrosecond);

class Walker : public CGameActor {
public:
    bool OnProcess() override {
        ProcessState();
        return true;
    }
};

// One world step of the frame (the world's objects, then the camera) with
// 500 walkers; the frame budget is shown beside it.
void BM_WorldStep500Actors(benchmark::State& state) {
    InitTrigTables();
    uint32_t now = 10000;
    platform::SetTimeSource([&now] { return now; });
    {
        CWorld world;
        CGameMode mode;
        mode.m_world = &world;
        world.m_gameMode = &mode;
        for (int i = 0; i < kActors; ++i) {
            auto walker = std::make_unique<Walker>();
            walker->SetAID(100000 + i);
            for (int c = 0; c < 20; ++c)
                walker->m_path.cells.push_back({i % 40 + c, i / 40, 0, now + static_cast<uint32_t>(c) * 100000});
            walker->SetState(1, 1);
            world.AddActor(std::move(walker));
        }
        for (auto _ : state) {
            now += 16;
            world.ProcessActors();
        }
        world.ClearObjects();
        world.m_gameMode = nullptr;
        mode.m_world = nullptr;
    }
    platform::SetTimeSource({});
    state.counters["frame_ms"] = kFrameMs;
    state.SetItemsProcessed(state.iterations() * kActors);
}
// No reference: the world step's time read against frame_ms, the 16.7 ms
// frame it has to fit into; the step's share of the frame is time / frame_ms.
BENCHMARK(BM_WorldStep500Actors)->Unit(benchmark::kMicrosecond);

}  // namespace
