// The main road on the sample world and the sample server, as a new user
// walks it: the real program, only synthetic keyboard events, from the login
// window with the sample account to the sample server's list, then out by
// the window's close.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/client.h"
#include "app/modemgr.h"
#include "app/shellglobals.h"
#include "base/clientinfo.h"
#include "scenario/scenario_driver.h"
#include "support/client_run.h"
#include "support/sampleserver.h"
#include "support/sampleworld.h"
#include "support/worldfiles.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uilistbox.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiloginwnd.h"
#include "ui/windows/uiselectserverwnd.h"

namespace {

UILoginWnd* SampleRoadLogin() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? dynamic_cast<UILoginWnd*>(windows->GetWindow(UILoginWnd::kWindowId)) : nullptr;
}

UIWindow* SampleRoadFocus() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->GetFocus() : nullptr;
}

std::string SampleRoadBytes(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The login window's token server is where the client's own setting says.
struct SampleRoadTokenPort {
    explicit SampleRoadTokenPort(uint16_t port) : saved(g_secondPort) { g_secondPort = port; }
    ~SampleRoadTokenPort() {
        g_secondPort = saved;
        std::memset(LauncherToken, 0, sizeof LauncherToken);
    }
    int32_t saved;
};

}  // namespace

TEST(SampleRoad, LogInOnTheSampleWorldToTheSampleServersList) {
    ClientRun run;
    sample::SampleServer server(sample::SampleServer::Options{});
    const sample::SampleServer::Ports ports = server.Listening();
    SampleRoadTokenPort tokenPort(ports.altLogin);
    std::string error;
    ASSERT_TRUE(sample::WriteSampleWorld(run.dir.Path(), ports.account, &error)) << error;
    // The sample map's ground, where the world does not bring its own yet.
    const std::string map = std::string("data/") + sample::kMapName;
    if (!std::filesystem::exists(run.dir.Path() / (map + ".rsw"))) {
        run.dir.Write("data/map.gat", SampleRoadBytes(GatFixture::Flat(sample::kMapWidth, sample::kMapHeight).Build()));
        run.dir.Write("data/map.gnd", SampleRoadBytes(GndFixture::Grid(sample::kMapWidth / 2, sample::kMapHeight / 2).Build()));
        RswFixture rsw;
        rsw.minor = 0;
        rsw.waterLevel = 50.0f;
        rsw.waveHeight = 0.0f;
        run.dir.Write(map + ".rsw", SampleRoadBytes(rsw.Build()));
    }

    RecordingGraphics graphics;
    ScenarioDriver road;
    road.Then("the login window shows with the id field focused",
              [] { return SampleRoadLogin() && SampleRoadFocus() == SampleRoadLogin()->GetIdField(); },
              [] { ScenarioDriver::TypeKeys(sample::kAccount); });
    road.Then("the id is typed", [] { return SampleRoadLogin()->GetIdField()->GetText() == sample::kAccount; },
              [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    road.Then("Enter moves the focus to the password field",
              [] { return SampleRoadFocus() == SampleRoadLogin()->GetPasswordField(); },
              [] { ScenarioDriver::TypeKeys(sample::kPassword); });
    road.Then("the password is typed",
              [] { return SampleRoadLogin()->GetPasswordField()->GetText() == sample::kPassword; },
              [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    road.Then("the server list shows the sample server",
              [] {
                  UIWindowMgr* windows = InstanceUIWindowMgr();
                  auto* list = dynamic_cast<UISelectServerWnd*>(windows->GetWindow(UISelectServerWnd::kWindowId));
                  return list && list->GetList() && list->GetList()->GetItemCount() == 1;
              },
              [] { ScenarioDriver::CloseWindow(); });
    road.Install();

    EXPECT_EQ(RunClient(""), 0);
    EXPECT_TRUE(road.Finished()) << "waited for: " << road.Waiting();
    EXPECT_FALSE(road.TimedOut());
    EXPECT_TRUE(run.ErrorBoxes().empty()) << run.ErrorBoxes().front();
}
