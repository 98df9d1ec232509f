// The cove's portal as a player meets it: through the field's portal the
// character arrives in the cove on its arrival cell, aside from the gap
// between the pillars; a walk back through the gap, to a cell beyond it,
// takes the character back to the field as it steps on the portal. The real program on
// the display, driven only by synthetic clicks against the sample server.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "3dlib/actorpicktree.h"
#include "3dlib/renderer.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/client.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "gamemode/screencell.h"
#include "scenario/scenario_driver.h"
#include "scenario/scenario_fieldwindows.h"
#include "scenario/scenario_sampleworld.h"
#include "scenario/scenario_steps.h"
#include "ui/uiwindowmgr.h"

namespace {

using sample::SampleServer;

SampleServer::Cell CovePlayerCell() {
    SampleServer::Cell cell{-1, -1};
    CGameMode* game = ScenarioGame();
    if (game && game->m_world && game->m_world->m_player)
        game->WorldToCell(game->m_world->m_player->m_pos.x, game->m_world->m_player->m_pos.z, cell.x, cell.y);
    return cell;
}

std::string CoveMapName() {
    const CClientData* data = InstanceCClientData();
    return data ? data->m_mapName : std::string();
}

// In front of the gap between the pillars, on the camera's side, and the
// cell beyond it: a walk from one to the other crosses the portal.
constexpr int kCoveFrontY = sample::kCovePortalY - 4, kCoveBeyondY = sample::kCovePortalY + 1;

std::string CoveWalks(const SampleServer& server) {
    std::string walks;
    for (const SampleServer::Cell& c : server.WalkRequests()) walks += std::to_string(c.x) + "," + std::to_string(c.y) + " ";
    return walks;
}

}  // namespace

using CovePortal = ScenarioLoggedInRoad;

TEST_F(CovePortal, TheCharacterArrivesBesideThePortalAndAWalkThroughItGoesBack) {
    SampleServer& server = world->server;
    road->Observe([&server] {
        const SampleServer::Cell at = CovePlayerCell();
        return CoveMapName() + (server.OnCove() ? " (cove)" : " (field)") + ", player at " + std::to_string(at.x) +
               "," + std::to_string(at.y);
    });
    road->Then("the field's portal takes the character to the cove",
               ScenarioUntil{[&server] {
                                 return server.OnCove() && server.InMap() && CoveMapName().find(sample::kCoveMapName) == 0;
                             },
                             [] { ScenarioClickToward(sample::kFieldPortalX, sample::kFieldPortalY); }},
               [] {});
    road->Then("the character stands on the cove's arrival cell",
               [] {
                   const SampleServer::Cell at = CovePlayerCell();
                   return at.x == sample::kCoveArrivalX && at.y == sample::kCoveArrivalY;
               },
               [] {});
    road->Then("a click in front of the gap walks the character there",
               ScenarioUntil{[] {
                                 const SampleServer::Cell at = CovePlayerCell();
                                 return at.x == sample::kCovePortalX && at.y == kCoveFrontY &&
                                        ScenarioGame()->m_world->m_player->m_state == 0;
                             },
                             [] { ScenarioClickToward(sample::kCovePortalX, kCoveFrontY); }},
               [] {});
    road->Then("a walk through the gap to the cell beyond it takes the character back to the field",
               ScenarioUntil{[&server] { return !server.OnCove() && server.InMap() && ScenarioOnField(); },
                             [&server] {
                                 // From in front of the gap, and only while the character
                                 // stands: a click while it walks would turn it aside. A
                                 // click that fell on a cell beside the one beyond (a point
                                 // on a cell's edge under a camera still settling) leaves
                                 // it elsewhere on the cove: it goes back in front first.
                                 const SampleServer::Cell at = CovePlayerCell();
                                 if (!server.OnCove() || ScenarioGame()->m_world->m_player->m_state != 0) return;
                                 if (at.x == sample::kCovePortalX && at.y == kCoveFrontY)
                                     ScenarioClickToward(sample::kCovePortalX, kCoveBeyondY, true);
                                 else
                                     ScenarioClickToward(sample::kCovePortalX, kCoveFrontY);
                             }},
               [] { ScenarioDriver::CloseWindow(); });
    road->Install();

    EXPECT_EQ(RunClient(""), 0);
    EXPECT_TRUE(road->Finished()) << "waited for: " << road->Waiting() << "\nsteps:\n" << road->Account()
                                  << "\nthe server:\n" << world->Log() << "walks: " << CoveWalks(server);
    // The walk that took the character across did not end on the portal:
    // it went through it.
    const std::vector<SampleServer::Cell> coveWalks = server.WalkRequests();
    ASSERT_FALSE(coveWalks.empty());
    EXPECT_NE(coveWalks.back().x * 100 + coveWalks.back().y, sample::kCovePortalX * 100 + sample::kCovePortalY);
}
