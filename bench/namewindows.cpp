// The name balloon filled and placed for each of 300 actors in view, once
// per frame, against a walk over a 300-entry map of their name cards.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/world.h"
#include "actor/actornamecard.h"
#include "actor/gameactor.h"
#include "gamemode/gamemode.h"
#include "support/recording_renderer.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr int kActors = 300;

class StillActor : public CGameActor {
public:
    bool OnProcess() override { return true; }
};

uint32_t ActorId(int i) { return 110000000u + static_cast<uint32_t>(i) * 37u; }
std::string ActorName(int i) { return "Adventurer" + std::to_string(i); }

void BM_FillAndPlaceNameBalloons(benchmark::State& state) {
    ScopedRecordingRenderer renderer{1024, 768};
    UIWindowMgr windows;
    UIWindowMgr* previous = UIWindowMgr::ReplaceInstance(&windows);
    {
        CWorld world;
        CGameMode mode;
        mode.m_world = &world;
        world.m_gameMode = &mode;
        std::vector<CGameActor*> actors;
        for (int i = 0; i < kActors; ++i) {
            auto actor = std::make_unique<StillActor>();
            actor->SetAID(static_cast<int32_t>(ActorId(i)));
            actor->m_screenAnchorX = (i * 37) % 1024;
            actor->m_screenAnchorY = (i * 53) % 768;
            actors.push_back(actor.get());
            world.AddActor(std::move(actor));
            mode.GetNameCards().SetCard(ActorId(i), ActorName(i), "Party", "Guild", "Member", "", "", 0);
        }
        for (auto _ : state) {
            for (CGameActor* actor : actors) mode.FillActorNameBalloon(*actor);
            benchmark::DoNotOptimize(mode.m_nameWindowX);
        }
        world.ClearObjects();
        mode.m_world = nullptr;
    }
    windows.DeleteAllWindows();
    windows.ProcessPostDeletes();
    UIWindowMgr::ReplaceInstance(previous);
    state.SetItemsProcessed(state.iterations() * kActors);
}
// Read against BM_NameCardMapWalk: this time over its time is filling and
// placing 300 name balloons in a walk over a map of their name cards; 1 would
// say the balloons cost no more than looking at each name once.
BENCHMARK(BM_FillAndPlaceNameBalloons)->Unit(benchmark::kMicrosecond);

// The reference: the same names looked at once each in a map.
void BM_NameCardMapWalk(benchmark::State& state) {
    std::map<uint32_t, CActorNameCard> cards;
    for (int i = 0; i < kActors; ++i) cards[ActorId(i)].name = ActorName(i);
    for (auto _ : state) {
        size_t sum = 0;
        for (const auto& [id, card] : cards) sum += card.name.size() + id;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kActors);
}
// The reference of BM_FillAndPlaceNameBalloons: no ratio of its own, the same
// names looked at once each in a map.
BENCHMARK(BM_NameCardMapWalk)->Unit(benchmark::kMicrosecond);

}  // namespace
