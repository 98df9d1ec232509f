// The ways out of the game on the sample world, as a player takes them (and
// sitting down on the way, by Insert, and up again, by "/sit"): from the map,
// Esc opens the Esc menu; its EXIT GAME ends the program with exit
// code 0 once the server grants the quit, and its CHARACTER SELECT goes back
// to the character window, from which the character enters the map again.
// The real program on the display, driven only by synthetic keys and clicks
// against the sample server; no box of any title may show on the way.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "3dlib/renderer.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/client.h"
#include "app/modemgr.h"
#include "gamemode/gamemode.h"
#include "scenario/scenario_driver.h"
#include "scenario/scenario_fieldwindows.h"
#include "scenario/scenario_sampleworld.h"
#include "scenario/scenario_steps.h"
#include "support/chatview.h"
#include "support/realdisplay.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiescoptionwnd.h"
#include "ui/windows/uinewchatwnd.h"

namespace {

// The Esc menu's button of this id.
void WayOutClickEscButton(int32_t id) {
    ScenarioClickButton(ScenarioWindow<UIWindow>(UIEscOptionWnd::kWindowId), id);
}

// The player's state: standing, or seated.
constexpr int32_t kWayOutStanding = 0, kWayOutSeated = 6;
int32_t WayOutPlayerState() {
    CGameMode* game = ScenarioGame();
    return game && game->m_world && game->m_world->m_player ? game->m_world->m_player->m_state : -1;
}

void WayOutClickLeft(const UIWindow* window) {
    if (!window) return;
    const auto [x, y] = ScenarioScreenPoint(window, 10, window->GetHeight() / 2);
    ScenarioDriver::Click(x, y);
}

// Esc opens the Esc menu; a focused chat line takes Esc for itself, so a
// click on the ground below the player takes the focus away first.
void WayOutOpenEscMenu(ScenarioDriver& road, const std::string& when) {
    road.Then("Esc opens the Esc menu" + when,
              ScenarioUntil{[] { return ScenarioWindow<UIWindow>(UIEscOptionWnd::kWindowId) != nullptr; },
                            ScenarioEscapeToTheMenu},
              [] {});
}

}  // namespace

using WayOut = ScenarioLoggedInRoad;

TEST_F(WayOut, ExitGameEndsTheProgramWithExitCodeZero) {
    // Insert sits the player down; "/sit" typed in the chat line stands it up.
    road->Then("Insert sits the player down",
               ScenarioUntil{[] { return WayOutPlayerState() == kWayOutSeated; },
                             [] { ScenarioDriver::PressKey(SDLK_INSERT, SDL_SCANCODE_INSERT); }},
               [] { WayOutClickLeft(testsupport::ChatWindow()->GetChatLine()); });
    road->Then("the chat line takes the command",
               [] { return ScenarioFocus() == testsupport::ChatWindow()->GetChatLine(); },
               [] { ScenarioDriver::TypeKeys("/sit"); });
    road->Then("the command is typed", [] { return testsupport::ChatWindow()->GetChatLine()->GetText() == "/sit"; },
               [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    road->Then("\"/sit\" stands the seated player up", [] { return WayOutPlayerState() == kWayOutStanding; }, [] {});
    WayOutOpenEscMenu(*road, "");
    road->Then("the Esc menu's EXIT GAME is clicked", [] { return true; },
               [] { WayOutClickEscButton(UIEscOptionWnd::ID_LEAVE); });
    road->Install();

    // The program ends on its own: the road closes no window.
    EXPECT_EQ(RunClient(""), 0);
    EXPECT_TRUE(road->Finished()) << "waited for: " << road->Waiting() << "\nsteps:\n" << road->Account();
    EXPECT_FALSE(road->TimedOut());
    EXPECT_TRUE(world->Logged(std::string(sample::kFirstCharacter) + " quits the game")) << world->Log();
    for (const platform::MessageBoxRecord& box : world->run.boxes.Boxes())
        ADD_FAILURE() << "a box titled \"" << box.caption << "\": " << box.text;
}

TEST_F(WayOut, CharacterSelectGoesBackToTheCharacterWindowAndInAgain) {
    WayOutOpenEscMenu(*road, "");
    road->Then("the Esc menu's CHARACTER SELECT is clicked", [] { return true; },
               [] { WayOutClickEscButton(UIEscOptionWnd::ID_CHAR_SELECT); });
    road->Then("the game mode has ended", [] { return InstanceCModeMgr()->GetGameMode() == nullptr; }, [] {});
    ScenarioPickCharacter(*road, " again");
    road->Then("the window is closed", [] { return true; }, [] { ScenarioDriver::CloseWindow(); });
    road->Install();

    EXPECT_EQ(RunClient(""), 0);
    EXPECT_TRUE(road->Finished()) << "waited for: " << road->Waiting() << "\nsteps:\n" << road->Account();
    EXPECT_FALSE(road->TimedOut());
    EXPECT_TRUE(world->Logged(std::string(sample::kFirstCharacter) + " goes back to the character selection"))
        << world->Log();
    for (const platform::MessageBoxRecord& box : world->run.boxes.Boxes())
        ADD_FAILURE() << "a box titled \"" << box.caption << "\": " << box.text;
}
