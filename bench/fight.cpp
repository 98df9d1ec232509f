// A fight of 200 actors: action reports (0x008A) and skill hits with their
// effects (0x01DE) handed to the dispatcher one packet at a time, each
// finding its actors, handing over its record and launching what it shows;
// against copying a packet's (at most) 32 bytes and one map look-up of an actor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "3dlib/trig.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/modemgr.h"
#include "base/bytewriter.h"
#include "effect/effectmgr.h"
#include "gamemode/gamemode.h"

namespace {

constexpr int kFighters = 200;
constexpr uint32_t kFirstFighter = 100000;
// The blows and effects the packets leave are cleared this often, outside
// the timing.
constexpr int kRoundsPerSweep = 50;

class Fighter : public CGameActor {
public:
    bool OnProcess() override { return true; }
};

uint32_t FighterId(int i) { return kFirstFighter + static_cast<uint32_t>(i % kFighters); }

// Each fighter hits the next: a normal attack, then a skill (2239, which
// puts its effect on the target).
std::vector<std::vector<uint8_t>> FightPackets() {
    std::vector<std::vector<uint8_t>> packets;
    for (int i = 0; i < kFighters; ++i) {
        ByteWriter action;
        action.U16(0x008A).U32(FighterId(i)).U32(FighterId(i + 1)).U32(5000).I32(400).I32(300);
        action.I16(25).I16(1).U8(0).I16(0);
        packets.push_back(action.Take());
        ByteWriter hit;
        hit.U16(0x01DE).U16(2239).U32(FighterId(i)).U32(FighterId(i + 1)).U32(5000).I32(400).I32(300);
        hit.I32(120).I16(5).I16(1).U8(8);
        packets.push_back(hit.Take());
    }
    return packets;
}

// What the fight leaves behind: the queued blows and the launched effects.
void Sweep(CWorld& world) {
    for (CGameActor* actor : world.m_actorList) {
        actor->m_hitList.Clear();
        actor->DetachEffects();
    }
    std::vector<CGameObject*> launched;
    for (const auto& object : world.m_gameObjectList)
        if (!dynamic_cast<CGameActor*>(object.get())) launched.push_back(object.get());
    for (CGameObject* object : launched) world.RemoveGameObject(object);
}

void BM_FightPackets(benchmark::State& state) {
    InitTrigTables();
    const bool madeModes = !InstanceCModeMgr() && CModeMgr::CreateInstance();
    const bool madeEffects = CEffectMgr::CreateInstance();
    {
        CGameMode mode;
        CWorld world;
        mode.m_world = &world;
        world.m_gameMode = &mode;
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode);
        for (int i = 0; i < kFighters; ++i) {
            auto fighter = std::make_unique<Fighter>();
            fighter->SetAID(static_cast<int32_t>(FighterId(i)));
            fighter->m_pos = {static_cast<float>(i % 20) * 5.0f, 0.0f, static_cast<float>(i / 20) * 5.0f};
            world.AddActor(std::move(fighter));
        }
        const auto packets = FightPackets();
        int rounds = 0;
        for (auto _ : state) {
            for (const auto& packet : packets)
                mode.DispatchPacket(static_cast<uint16_t>(packet[0] | packet[1] << 8), packet);
            if (++rounds % kRoundsPerSweep == 0) {
                state.PauseTiming();
                Sweep(world);
                state.ResumeTiming();
            }
        }
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_LOGIN, nullptr);
        world.ClearObjects();
        world.m_gameMode = nullptr;
        mode.m_world = nullptr;
    }
    if (madeEffects) CEffectMgr::DestroyInstance();
    if (madeModes) CModeMgr::DestroyInstance();
    state.SetItemsProcessed(state.iterations() * kFighters * 2);
}
// Read against BM_CopyAndLookUp: this time over its time is a fight packet
// dispatched (its actors found, its record handed over, its effect launched)
// in copies of its first 32 bytes with one map look-up; 1 would say the
// handling costs no more than that copy and look-up.
BENCHMARK(BM_FightPackets)->Unit(benchmark::kMicrosecond);

// The reference: each packet's first 32 bytes copied and its source found
// in a map of the fighters.
void BM_CopyAndLookUp(benchmark::State& state) {
    const auto packets = FightPackets();
    std::map<uint32_t, Fighter> fighters;
    for (int i = 0; i < kFighters; ++i) fighters[FighterId(i)];
    uint8_t buffer[32] = {};
    for (auto _ : state) {
        for (const auto& packet : packets) {
            std::memcpy(buffer, packet.data(), std::min<size_t>(packet.size(), sizeof(buffer)));
            uint32_t source = 0;
            std::memcpy(&source, buffer + 2, 4);
            benchmark::DoNotOptimize(fighters.find(source));
        }
        benchmark::DoNotOptimize(buffer);
    }
    state.SetItemsProcessed(state.iterations() * kFighters * 2);
}
// The reference of BM_FightPackets: no ratio of its own, each packet's first
// 32 bytes copied and its source found in a map.
BENCHMARK(BM_CopyAndLookUp)->Unit(benchmark::kMicrosecond);

}  // namespace
