// The world's look-ups by id on a busy map (600 actors, 200 ground items),
// against walking a list of as many actors: the cost of a packet naming an
// actor, paid many times a frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "actor/item.h"

namespace {

constexpr int kActors = 600;

// A monster that stands still.
class StillActor : public CGameActor {
public:
    bool OnProcess() override { return true; }
};
constexpr int kItems = 200;

// Ids spread as the server hands them out, looked up in a scattered order.
uint32_t ActorId(int i) { return 110000000u + static_cast<uint32_t>(i) * 37u; }
uint32_t ItemId(int i) { return 5000u + static_cast<uint32_t>(i) * 3u; }
int Scattered(int i, int n) { return static_cast<int>(static_cast<uint32_t>(i) * 7919u % static_cast<uint32_t>(n)); }

struct BusyWorld {
    BusyWorld() {
        for (int i = 0; i < kActors; ++i) {
            auto actor = std::make_unique<StillActor>();
            actor->SetAID(static_cast<int32_t>(ActorId(i)));
            actor->m_gid = static_cast<int32_t>(ActorId(i) + 1);
            world.AddActor(std::move(actor));
        }
        for (int i = 0; i < kItems; ++i) {
            auto item = std::make_unique<CItem>();
            item->m_serverId = static_cast<int32_t>(ItemId(i));
            world.AddItem(std::move(item));
        }
    }
    ~BusyWorld() { world.ClearObjects(); }
    CWorld world;
};

void BM_WorldGetActor(benchmark::State& state) {
    BusyWorld busy;
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(busy.world.GetGameActorByAID(ActorId(Scattered(i, kActors))));
        if (++i == kActors) i = 0;
    }
}
// Read against BM_ListWalkOfAsManyActors: this time over its time is a
// look-up of an actor by id in a walk of a list of as many actors; below 1
// the index pays.
BENCHMARK(BM_WorldGetActor);

void BM_WorldGetItem(benchmark::State& state) {
    BusyWorld busy;
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(busy.world.GetItem(ItemId(Scattered(i, kItems))));
        if (++i == kItems) i = 0;
    }
}
// No reference of its own: a look-up of a ground item by id, read against
// BM_WorldGetActor's.
BENCHMARK(BM_WorldGetItem);

// The walk the look-up would be without an index: the same actors in a list.
void BM_ListWalkOfAsManyActors(benchmark::State& state) {
    std::vector<std::unique_ptr<StillActor>> owned;
    std::list<CGameActor*> list;
    for (int i = 0; i < kActors; ++i) {
        owned.push_back(std::make_unique<StillActor>());
        owned.back()->SetAID(static_cast<int32_t>(ActorId(i)));
        list.push_back(owned.back().get());
    }
    int i = 0;
    for (auto _ : state) {
        const uint32_t id = ActorId(Scattered(i, kActors));
        CGameActor* found = nullptr;
        for (CGameActor* a : list)
            if (static_cast<uint32_t>(a->GetAID()) == id) {
                found = a;
                break;
            }
        benchmark::DoNotOptimize(found);
        if (++i == kActors) i = 0;
    }
}
// The reference of BM_WorldGetActor: no ratio of its own, the walk a look-up
// would be without an index.
BENCHMARK(BM_ListWalkOfAsManyActors);

// Ids no actor carries (a packet about an actor out of sight, or gone),
// asked of a full world of CWorld::kMaxActors actors.
void BM_WorldGetAbsentActorOfAFullWorld(benchmark::State& state) {
    CWorld world;
    for (size_t i = 0; i < CWorld::kMaxActors; ++i) {
        auto actor = std::make_unique<StillActor>();
        actor->SetAID(static_cast<int32_t>(ActorId(static_cast<int>(i))));
        world.AddActor(std::move(actor));
    }
    int i = 0;
    for (auto _ : state) {
        // Between the carried ids (a step of 37): never one of them.
        benchmark::DoNotOptimize(world.GetGameActorByAID(ActorId(Scattered(i, kActors)) + 1u));
        if (++i == kActors) i = 0;
    }
    if (world.GetGameActorByAID(ActorId(0) + 1u)) state.SkipWithError("an absent id was found");
    world.ClearObjects();
}
// Absolute only: the time of one look-up that finds nothing, which must not
// grow with the world (a walk of the 4,096 actors took microseconds).
BENCHMARK(BM_WorldGetAbsentActorOfAFullWorld);

}  // namespace
