// The first fight on the sample world as a new player takes it: one click on
// the wandering monster, while it walks, and nothing more. The character
// walks up to it and strikes, following it where it has gone; with the
// auto-attack switch on ("/noctrl"), the one click strikes on and on until
// the monster falls. The real program on the display, driven only by
// synthetic keys and clicks against the sample server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "3dlib/actorpicktree.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/client.h"
#include "gamemode/gamemode.h"
#include "scenario/scenario_driver.h"
#include "scenario/scenario_sampleworld.h"
#include "scenario/scenario_steps.h"
#include "support/chatview.h"
#include "ui/windows/uinewchatwnd.h"

namespace {

using sample::SampleServer;

CGameActor* FirstFightMonster() {
    CGameMode* game = ScenarioGame();
    return game && game->m_world ? game->m_world->GetGameActorByAID(SampleServer::kMonsterId) : nullptr;
}

// Whether the monster walks now, drawn where a click can reach it, and at
// least two cells from where the server has the player: a click then starts
// a chase of a target that goes on moving.
bool FirstFightMonsterWalksAway(const SampleServer& server) {
    const CGameActor* monster = FirstFightMonster();
    const ActorPickEntry* pick = ScenarioPickOf(g_actorPickTree, SampleServer::kMonsterId);
    if (!monster || !pick || monster->m_state != 1) return false;
    const SampleServer::Cell m = server.MonsterCell(), p = server.PlayerCell();
    return std::max(std::abs(m.x - p.x), std::abs(m.y - p.y)) >= 2;
}

void FirstFightClickMonster() {
    if (const ActorPickEntry* pick = ScenarioPickOf(g_actorPickTree, SampleServer::kMonsterId))
        ScenarioDriver::Click(static_cast<int>((pick->left + pick->right) / 2),
                              static_cast<int>((pick->top + pick->bottom) / 2));
}

// What the fight looked like at each step, for a failure.
std::string FirstFightSeen(const SampleServer& server) {
    const SampleServer::Cell m = server.MonsterCell(), p = server.PlayerCell();
    std::string seen = "server: player " + std::to_string(p.x) + "," + std::to_string(p.y) + ", monster " +
                       std::to_string(m.x) + "," + std::to_string(m.y) + " hp " + std::to_string(server.MonsterHp()) +
                       ", blows " + std::to_string(server.PlayerBlows());
    CGameMode* game = ScenarioGame();
    const CPlayer* player = game && game->m_world ? game->m_world->m_player : nullptr;
    if (player)
        seen += "; client: player state " + std::to_string(player->m_state) + " order " +
                std::to_string(player->m_order) + " mode " + std::to_string(player->m_attackMode);
    return seen;
}

class FirstFight : public ScenarioLoggedInRoad {
protected:
    void ClickOnceAndWaitFor(const std::string& what, std::function<bool()> reached) {
        SampleServer& server = world->server;
        road->Observe([&server] { return FirstFightSeen(server); });
        road->Then("the monster walks, two cells or more away", [&server] { return FirstFightMonsterWalksAway(server); },
                   [this] {
                       FirstFightClickMonster();
                       clicked = true;
                   });
        road->Then(what, std::move(reached), [] { ScenarioDriver::CloseWindow(); });
        road->Install();
        EXPECT_EQ(RunClient(""), 0);
        EXPECT_TRUE(clicked);
        EXPECT_TRUE(road->Finished()) << "waited for: " << road->Waiting() << "\nsteps:\n" << road->Account()
                                      << "\nthe server:\n" << world->Log();
    }
    bool clicked = false;
};

}  // namespace

TEST_F(FirstFight, OneClickOnTheWalkingMonsterWalksUpToItAndStrikes) {
    SampleServer& server = world->server;
    ClickOnceAndWaitFor("a blow comes of the one click", [&server] { return server.PlayerBlows() >= 1; });
    EXPECT_LT(server.MonsterHp(), SampleServer::kMonsterHp);
}

TEST_F(FirstFight, WithAutoAttackOneClickStrikesOnUntilTheMonsterFalls) {
    // "/noctrl" in the chat line turns the auto-attack switch on: a click
    // on a monster attacks it on and on, as with CTRL held.
    road->Then("the chat line takes the command",
               ScenarioUntil{[] { return ScenarioFocus() == testsupport::ChatWindow()->GetChatLine(); },
                             [] {
                                 const UIWindow* line = testsupport::ChatWindow()->GetChatLine();
                                 const auto [x, y] = ScenarioScreenPoint(line, 10, line->GetHeight() / 2);
                                 ScenarioDriver::Click(x, y);
                             }},
               [] { ScenarioDriver::TypeKeys("/noctrl"); });
    road->Then("the command is typed", [] { return testsupport::ChatWindow()->GetChatLine()->GetText() == "/noctrl"; },
               [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    road->Then("the auto-attack switch is on", [] { return ScenarioGame()->m_autoAttackNoCtrl != 0; }, [] {});
    SampleServer& server = world->server;
    ClickOnceAndWaitFor("the monster falls of the one click", [&server] { return server.MonsterHp() == 0; });
    EXPECT_GE(server.PlayerBlows(), static_cast<size_t>(SampleServer::kMonsterHp / SampleServer::kPlayerBlow));
}
