// The ways out of the game on the sample world, as a player takes them (and
// sitting down on the way, by Insert, and up again, by "/sit"): from the map,
// Esc opens the Esc menu; its EXIT GAME ends the program with exit
// code 0 once the server grants the quit, and its CHARACTER SELECT goes back
// to the character window, from which the character enters the map again.
// The real program on the display, driven only by synthetic keys and clicks
// against the sample server; no box of any title may show on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/world.h"
#include "app/client.h"
#include "app/modemgr.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "scenario/scenario_driver.h"
#include "scenario/scenario_steps.h"
#include "actor/gameactor.h"
#include "support/chatview.h"
#include "support/client_run.h"
#include "support/realdisplay.h"
#include "support/sampleserver.h"
#include "support/sampleworld.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uislotbmpbutton.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uilistbox.h"
#include "ui/controls/uistatic.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiescoptionwnd.h"
#include "ui/windows/uiloginwnd.h"
#include "ui/windows/uinewchatwnd.h"
#include "ui/windows/uinewselectcharwnd.h"
#include "ui/windows/uiselectserverwnd.h"

namespace {

template <typename W>
W* WayOutWindow(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? dynamic_cast<W*>(windows->GetWindow(id)) : nullptr;
}

UIWindow* WayOutFocus() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->GetFocus() : nullptr;
}

void WayOutClickMiddle(const UIWindow* window) {
    if (!window) return;
    int x = window->GetWidth() / 2, y = window->GetHeight() / 2;
    for (const UIWindow* w = window; w; w = w->GetParent()) {
        x += w->GetX();
        y += w->GetY();
    }
    ScenarioDriver::Click(x, y);
}

// The Esc menu's button of this id.
void WayOutClickEscButton(int32_t id) {
    const UIWindow* menu = WayOutWindow<UIWindow>(UIEscOptionWnd::kWindowId);
    if (!menu) return;
    for (const auto& child : menu->Children())
        if (child->GetId() == static_cast<uint32_t>(id) && dynamic_cast<const UIBitmapButton*>(child.get()))
            return WayOutClickMiddle(child.get());
}

bool WayOutOnField() {
    CModeMgr* modes = InstanceCModeMgr();
    CGameMode* game = modes ? modes->GetGameMode() : nullptr;
    const CClientData* data = InstanceCClientData();
    return game && game->m_world && game->m_world->m_player && data && data->m_mapName.find(sample::kMapName) == 0;
}

// The player's state: standing, or seated.
constexpr int32_t kWayOutStanding = 0, kWayOutSeated = 6;
int32_t WayOutPlayerState() {
    CModeMgr* modes = InstanceCModeMgr();
    CGameMode* game = modes ? modes->GetGameMode() : nullptr;
    return game && game->m_world && game->m_world->m_player ? game->m_world->m_player->m_state : -1;
}

void WayOutClickLeft(const UIWindow* window) {
    if (!window) return;
    int x = 10, y = window->GetHeight() / 2;
    for (const UIWindow* w = window; w; w = w->GetParent()) {
        x += w->GetX();
        y += w->GetY();
    }
    ScenarioDriver::Click(x, y);
}

UINewSelectCharWnd* WayOutCharacters() {
    return WayOutWindow<UINewSelectCharWnd>(UINewSelectCharWnd::kWindowId);
}

bool WayOutCharacterShown() {
    const UINewSelectCharWnd* select = WayOutCharacters();
    return select && select->GetNameLabel(0) && select->GetNameLabel(0)->GetText() == sample::kFirstCharacter;
}

// The first character chosen and started from the character window.
void WayOutPickCharacter(ScenarioDriver& road, const std::string& when) {
    road.Then("the character selection shows the sample character" + when, WayOutCharacterShown,
              [] { WayOutClickMiddle(WayOutCharacters()->GetSlotButton(0)); });
    road.Then("a click on the first slot selects it" + when, [] { return WayOutCharacters()->GetSelected() == 0; },
              [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    road.Then("the player stands on the field" + when, WayOutOnField, [] {});
}

// From the login window onto the field with the sample account's first character.
void WayOutLogIn(ScenarioDriver& road) {
    auto login = [] { return WayOutWindow<UILoginWnd>(UILoginWnd::kWindowId); };
    auto servers = [] {
        auto* window = WayOutWindow<UISelectServerWnd>(UISelectServerWnd::kWindowId);
        return window ? window->GetList() : nullptr;
    };
    auto shown = std::make_shared<std::chrono::steady_clock::time_point>();
    road.Then("the login window shows with the id field focused",
              [login] { return login() && WayOutFocus() == login()->GetIdField(); },
              [shown] {
                  *shown = std::chrono::steady_clock::now();
                  // This player keeps the chat input line open (the chat on/off mode off).
                  InstanceUIWindowMgr()->m_changeChatMode = 0;
              });
    // The screen fades in for a quarter of a second first.
    road.Then("the login screen has faded in",
              [shown] { return std::chrono::steady_clock::now() - *shown > std::chrono::milliseconds(500); },
              [] { ScenarioDriver::TypeKeys(sample::kAccount); });
    road.Then("the id is typed", [login] { return login()->GetIdField()->GetText() == sample::kAccount; },
              [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    road.Then("Enter moves the focus to the password field",
              [login] { return WayOutFocus() == login()->GetPasswordField(); },
              [] { ScenarioDriver::TypeKeys(sample::kPassword); });
    road.Then("the password is typed",
              [login] { return login()->GetPasswordField()->GetText() == sample::kPassword; },
              [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    road.Then("the server list shows the sample server", [servers] { return servers() && servers()->GetItemCount() == 1; },
              [servers] {
                  const UIServerListBox* list = servers();
                  int x = 20, y = list->GetRowHeight() / 2;
                  for (const UIWindow* w = list; w; w = w->GetParent()) {
                      x += w->GetX();
                      y += w->GetY();
                  }
                  ScenarioDriver::Click(x, y);
              });
    road.Then("a click selects the server", [servers] { return servers()->GetCurSel() == 0; },
              [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    WayOutPickCharacter(road, "");
}

// Esc opens the Esc menu; a focused chat line takes Esc for itself, so a
// click on the ground below the player takes the focus away first.
void WayOutOpenEscMenu(ScenarioDriver& road, const std::string& when) {
    road.Then("Esc opens the Esc menu" + when,
              ScenarioUntil{[] { return WayOutWindow<UIWindow>(UIEscOptionWnd::kWindowId) != nullptr; },
                            [] {
                                UIWindowMgr* windows = InstanceUIWindowMgr();
                                const UIWindow* chat = windows->GetWindow(UINewChatWnd::kWindowId);
                                const UIWindow* focus = windows->GetFocus();
                                if (chat && focus && (focus == chat || focus->IsChildOf(chat)))
                                    ScenarioDriver::Click(g_renderer->m_width / 2, g_renderer->m_height / 2 + 120);
                                else
                                    ScenarioDriver::PressKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
                            }},
              [] {});
}

// The sample server with its log kept, on the sample world in the run's folder.
struct WayOutWorld {
    WayOutWorld() : server(Options(*this)), ports(server.Listening()), tokenPort(ports.altLogin) {
        run.SetTipsAtStartup(false);
        ready = sample::WriteSampleWorld(run.dir.Path(), ports.account, &error);
    }
    static sample::SampleServer::Options Options(WayOutWorld& world) {
        sample::SampleServer::Options options;
        options.log = [&world](const std::string& line) {
            std::lock_guard lock(world.logMutex);
            world.log.push_back(line);
        };
        return options;
    }
    bool Logged(const std::string& line) {
        std::lock_guard lock(logMutex);
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    std::string Log() {
        std::lock_guard lock(logMutex);
        std::string all;
        for (const std::string& line : log) all += line + "\n";
        return all;
    }

    ClientRun run;
    std::mutex logMutex;
    std::vector<std::string> log;
    sample::SampleServer server;
    sample::SampleServer::Ports ports;
    ScenarioTokenPort tokenPort;
    std::string error;
    bool ready = false;
};

}  // namespace

TEST(WayOut, ExitGameEndsTheProgramWithExitCodeZero) {
    if (!UseRealDisplay()) GTEST_SKIP() << "no display to draw on (run under Xvfb)";
    ScopedLeakCheckOff mesaKeepsItsMemory;
    WayOutWorld world;
    ASSERT_TRUE(world.ready) << world.error;
    ScenarioDriver road(std::chrono::seconds(180));
    WayOutLogIn(road);
    // Insert sits the player down; "/sit" typed in the chat line stands it up.
    road.Then("Insert sits the player down",
              ScenarioUntil{[] { return WayOutPlayerState() == kWayOutSeated; },
                            [] { ScenarioDriver::PressKey(SDLK_INSERT, SDL_SCANCODE_INSERT); }},
              [] { WayOutClickLeft(testsupport::ChatWindow()->GetChatLine()); });
    road.Then("the chat line takes the command",
              [] { return WayOutFocus() == testsupport::ChatWindow()->GetChatLine(); },
              [] { ScenarioDriver::TypeKeys("/sit"); });
    road.Then("the command is typed", [] { return testsupport::ChatWindow()->GetChatLine()->GetText() == "/sit"; },
              [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    road.Then("\"/sit\" stands the seated player up", [] { return WayOutPlayerState() == kWayOutStanding; }, [] {});
    WayOutOpenEscMenu(road, "");
    road.Then("the Esc menu's EXIT GAME is clicked", [] { return true; },
              [] { WayOutClickEscButton(UIEscOptionWnd::ID_LEAVE); });
    road.Install();

    // The program ends on its own: the road closes no window.
    EXPECT_EQ(RunClient(""), 0);
    EXPECT_TRUE(road.Finished()) << "waited for: " << road.Waiting() << "\nsteps:\n" << road.Account();
    EXPECT_FALSE(road.TimedOut());
    EXPECT_TRUE(world.Logged(std::string(sample::kFirstCharacter) + " quits the game")) << world.Log();
    for (const platform::MessageBoxRecord& box : world.run.boxes.Boxes())
        ADD_FAILURE() << "a box titled \"" << box.caption << "\": " << box.text;
}

TEST(WayOut, CharacterSelectGoesBackToTheCharacterWindowAndInAgain) {
    if (!UseRealDisplay()) GTEST_SKIP() << "no display to draw on (run under Xvfb)";
    ScopedLeakCheckOff mesaKeepsItsMemory;
    WayOutWorld world;
    ASSERT_TRUE(world.ready) << world.error;
    ScenarioDriver road(std::chrono::seconds(180));
    WayOutLogIn(road);
    WayOutOpenEscMenu(road, "");
    road.Then("the Esc menu's CHARACTER SELECT is clicked", [] { return true; },
              [] { WayOutClickEscButton(UIEscOptionWnd::ID_CHAR_SELECT); });
    road.Then("the game mode has ended", [] { return InstanceCModeMgr()->GetGameMode() == nullptr; }, [] {});
    WayOutPickCharacter(road, " again");
    road.Then("the window is closed", [] { return true; }, [] { ScenarioDriver::CloseWindow(); });
    road.Install();

    EXPECT_EQ(RunClient(""), 0);
    EXPECT_TRUE(road.Finished()) << "waited for: " << road.Waiting() << "\nsteps:\n" << road.Account();
    EXPECT_FALSE(road.TimedOut());
    EXPECT_TRUE(world.Logged(std::string(sample::kFirstCharacter) + " goes back to the character selection"))
        << world.Log();
    for (const platform::MessageBoxRecord& box : world.run.boxes.Boxes())
        ADD_FAILURE() << "a box titled \"" << box.caption << "\": " << box.text;
}
