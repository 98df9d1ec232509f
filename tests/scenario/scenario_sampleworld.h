#pragma once
// The sample world as the short roads start it: the sample server with its
// log kept, the sample world written in the run's folder, and the steps from
// the login window onto the field with the sample account's first character,
// by synthetic keys and clicks as a player takes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/client.h"
#include "app/modemgr.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "3dlib/world.h"
#include "scenario/scenario_driver.h"
#include "scenario/scenario_steps.h"
#include "support/client_run.h"
#include "support/realdisplay.h"
#include "support/sampleserver.h"
#include "support/sampleworld.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uilistbox.h"
#include "ui/controls/uislotbmpbutton.h"
#include "ui/controls/uistatic.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiloginwnd.h"
#include "ui/windows/uinewselectcharwnd.h"
#include "ui/windows/uiselectserverwnd.h"

template <typename W>
W* ScenarioWindow(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? dynamic_cast<W*>(windows->GetWindow(id)) : nullptr;
}

inline UIWindow* ScenarioFocus() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->GetFocus() : nullptr;
}

// Where a point of a window, given in its own coordinates, is on the screen.
inline std::pair<int, int> ScenarioScreenPoint(const UIWindow* window, int x, int y) {
    for (const UIWindow* w = window; w; w = w->GetParent()) {
        x += w->GetX();
        y += w->GetY();
    }
    return {x, y};
}

inline void ScenarioClickMiddle(const UIWindow* window) {
    if (!window) return;
    const auto [x, y] = ScenarioScreenPoint(window, window->GetWidth() / 2, window->GetHeight() / 2);
    ScenarioDriver::Click(x, y);
}

// A click on a window's button of the id.
inline void ScenarioClickButton(const UIWindow* window, int32_t id) {
    if (!window) return;
    for (const auto& child : window->Children())
        if (child->GetId() == static_cast<uint32_t>(id) && dynamic_cast<const UIBitmapButton*>(child.get()))
            return ScenarioClickMiddle(child.get());
}

inline CGameMode* ScenarioGame() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetGameMode() : nullptr;
}

inline bool ScenarioOnField() {
    CGameMode* game = ScenarioGame();
    const CClientData* data = InstanceCClientData();
    return game && game->m_world && game->m_world->m_player && data && data->m_mapName.find(sample::kMapName) == 0;
}

inline UINewSelectCharWnd* ScenarioCharacters() {
    return ScenarioWindow<UINewSelectCharWnd>(UINewSelectCharWnd::kWindowId);
}

// The first character chosen and started from the character window.
inline void ScenarioPickCharacter(ScenarioDriver& road, const std::string& when) {
    road.Then("the character selection shows the sample character" + when,
              [] {
                  const UINewSelectCharWnd* select = ScenarioCharacters();
                  return select && select->GetNameLabel(0) &&
                         select->GetNameLabel(0)->GetText() == sample::kFirstCharacter;
              },
              [] { ScenarioClickMiddle(ScenarioCharacters()->GetSlotButton(0)); });
    road.Then("a click on the first slot selects it" + when, [] { return ScenarioCharacters()->GetSelected() == 0; },
              [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    road.Then("the player stands on the field" + when, ScenarioOnField, [] {});
}

// From the login window to the character selection with the sample
// account. This player keeps the chat input line open (the chat on/off mode
// off).
inline void ScenarioLogInToCharacters(ScenarioDriver& road) {
    auto login = [] { return ScenarioWindow<UILoginWnd>(UILoginWnd::kWindowId); };
    auto servers = [] {
        auto* window = ScenarioWindow<UISelectServerWnd>(UISelectServerWnd::kWindowId);
        return window ? window->GetList() : nullptr;
    };
    auto shown = std::make_shared<std::chrono::steady_clock::time_point>();
    road.Then("the login window shows with the id field focused",
              [login] { return login() && ScenarioFocus() == login()->GetIdField(); },
              [shown] {
                  *shown = std::chrono::steady_clock::now();
                  InstanceUIWindowMgr()->m_changeChatMode = 0;
              });
    // The screen fades in for a quarter of a second first.
    road.Then("the login screen has faded in",
              [shown] { return std::chrono::steady_clock::now() - *shown > std::chrono::milliseconds(500); },
              [] { ScenarioDriver::TypeKeys(sample::kAccount); });
    road.Then("the id is typed", [login] { return login()->GetIdField()->GetText() == sample::kAccount; },
              [login] {
                  // Enter in the id field would connect: the player clicks the password field.
                  const UIWindow* field = login()->GetPasswordField();
                  const auto [x, y] = ScenarioScreenPoint(field, 4, field->GetHeight() / 2);
                  ScenarioDriver::Click(x, y);
              });
    road.Then("a click moves the focus to the password field",
              [login] { return ScenarioFocus() == login()->GetPasswordField(); },
              [] { ScenarioDriver::TypeKeys(sample::kPassword); });
    road.Then("the password is typed",
              [login] { return login()->GetPasswordField()->GetText() == sample::kPassword; },
              [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    road.Then("the server list shows the sample server", [servers] { return servers() && servers()->GetItemCount() == 1; },
              [servers] {
                  const UIServerListBox* list = servers();
                  const auto [x, y] = ScenarioScreenPoint(list, 20, list->GetRowHeight() / 2);
                  ScenarioDriver::Click(x, y);
              });
    road.Then("a click selects the server", [servers] { return servers()->GetCurSel() == 0; },
              [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
}

// From the login window onto the field with the sample account's first
// character.
inline void ScenarioLogIn(ScenarioDriver& road) {
    ScenarioLogInToCharacters(road);
    ScenarioPickCharacter(road, "");
}

// The sample server with its log kept, on the sample world in the run's folder.
struct ScenarioSampleWorld {
    ScenarioSampleWorld() : server(Options(*this)), ports(server.Listening()), tokenPort(ports.altLogin) {
        run.SetTipsAtStartup(false);
        ready = sample::WriteSampleWorld(run.dir.Path(), ports.account, &error, ports.accountData);
    }
    static sample::SampleServer::Options Options(ScenarioSampleWorld& world) {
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

// The opening the short roads share: without a display the test is skipped;
// else the leak checker pauses (the GL driver keeps its memory), the sample
// world comes up and the road, three minutes at most, starts by logging in.
// The members are made in that order in SetUp and go in the reverse order.
class ScenarioLoggedInRoad : public ::testing::Test {
protected:
    void SetUp() override {
        if (!UseRealDisplay()) GTEST_SKIP() << "no display to draw on (run under Xvfb)";
        mesaKeepsItsMemory.emplace();
        world.emplace();
        ASSERT_TRUE(world->ready) << world->error;
        road.emplace(std::chrono::seconds(180));
        LogIn(*road);
    }
    // The road's first steps: up to the map, or (overridden) only as far as
    // the character selection.
    virtual void LogIn(ScenarioDriver& road) { ScenarioLogIn(road); }
    // Runs the program along the road to its end: exit code 0, every step
    // taken within the road's time.
    void RunRoad() {
        road->Install();
        EXPECT_EQ(RunClient(""), 0);
        EXPECT_TRUE(road->Finished()) << "waited for: " << road->Waiting() << "\nsteps:\n" << road->Account();
        EXPECT_FALSE(road->TimedOut());
    }
    // Whatever the road did, the sample server answered each of its requests.
    void TearDown() override {
        if (world) {
            EXPECT_EQ(world->server.NotUnderstood(), std::vector<std::string>{});
        }
    }

    std::optional<ScopedLeakCheckOff> mesaKeepsItsMemory;
    std::optional<ScenarioSampleWorld> world;
    std::optional<ScenarioDriver> road;
};
