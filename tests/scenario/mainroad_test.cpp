// The main road as a player walks it, on the real program: start, the login
// screens, typing into the login window, and leaving by the window's close
// button. Input reaches the
// program as synthetic keyboard and mouse events through its message pump.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "3dlib/texture.h"
#include "app/client.h"
#include "app/mainwindow.h"
#include "app/modemgr.h"
#include "app/shellglobals.h"
#include "platform/d3ddevice.h"
#include "platform/directdraw.h"
#include "scenario/scenario_driver.h"
#include "support/archive_writer.h"
#include "support/client_run.h"
#include "support/image_writer.h"
#include "support/loginservers.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiloginwnd.h"


namespace {

uint32_t FramesShown() {
    const auto& rasterizer = platform::GetRecordingDisplay().lastRasterizer;
    return rasterizer ? rasterizer->Presents() : 0;
}

bool LoginScreenShown(int wallpaperWidth) {
    CModeMgr* modes = InstanceCModeMgr();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return modes && modes->GetModeType() == CModeMgr::MODE_LOGIN && windows && windows->GetWallpaper() &&
           windows->GetWallpaper()->m_usedWidth == wallpaperWidth && FramesShown() >= 2;
}

}  // namespace

TEST(MainRoad, StartToTheLoginScreenThenLeaveByTheCloseButton) {
    ClientRun run;
    run.WriteArchive();
    RecordingGraphics graphics;
    ScenarioDriver road;
    road.Then("the first login screen is drawn", [] { return LoginScreenShown(8); },
              [] { ScenarioDriver::CloseWindow(); });
    road.Install();

    EXPECT_EQ(RunClient(""), 0);
    EXPECT_TRUE(road.Finished()) << "waited for: " << road.Waiting();
    EXPECT_FALSE(road.TimedOut());
    EXPECT_EQ(QuitRequested, 1);
    EXPECT_EQ(g_hMainWnd, nullptr);
    EXPECT_TRUE(run.ErrorBoxes().empty()) << run.ErrorBoxes().front();
}

namespace {

// The login screens with their wallpaper and connect button, and a client
// configuration whose one connection is the loopback account server (its
// account list hidden, so the road goes straight to the login window).
std::string LoginRoadArchive(uint16_t accountPort) {
    ArchiveWriter archive;
    const std::string ui = "data\\texture\\\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\";
    auto bitmap = [](int w, int h) {
        const std::vector<uint8_t> bmp = WriteBmp24(w, h, std::vector<uint32_t>(size_t(w) * size_t(h), 0xFF336699u));
        return std::string(bmp.begin(), bmp.end());
    };
    archive.Add(ui + "login_interface\\warning.bmp", bitmap(8, 4));
    archive.Add(ui + "login_interface\\login_bg.bmp", bitmap(16, 4));
    archive.Add(ui + "login_interface\\bt_start_normal.bmp", bitmap(40, 20));
    archive.Add("data\\sclientinfo.xml",
                "<?xml version=\"1.0\" encoding=\"euc-kr\" ?>\r\n<clientinfo>\r\n"
                "  <servicetype>america</servicetype>\r\n  <servertype>primary</servertype>\r\n"
                "  <hideaccountlist></hideaccountlist>\r\n"
                "  <connection>\r\n    <display>Loopback</display>\r\n    <address>127.0.0.1</address>\r\n"
                "    <port>" + std::to_string(accountPort) + "</port>\r\n    <version>55</version>\r\n"
                "  </connection>\r\n</clientinfo>\r\n");
    return archive.Build();
}

UILoginWnd* LoginWindow() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? dynamic_cast<UILoginWnd*>(windows->GetWindow(UILoginWnd::kWindowId)) : nullptr;
}

UIWindow* Focused() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->GetFocus() : nullptr;
}

}  // namespace

TEST(MainRoad, TheLoginWindowTakesTheTypedId) {
    ClientRun run;
    testsupport::LoginServers servers;
    run.dir.Write("data.vrf", LoginRoadArchive(servers.account.Port()));
    RecordingGraphics graphics;
    ScenarioDriver road;
    road.Then("the login window shows with the id field focused",
              [] { return LoginWindow() && Focused() == LoginWindow()->GetIdField(); },
              [] { ScenarioDriver::TypeKeys("tester"); });
    road.Then("the id is typed", [] { return LoginWindow()->GetIdField()->GetText() == "tester"; },
              [] { ScenarioDriver::CloseWindow(); });
    road.Install();

    EXPECT_EQ(RunClient(""), 0);
    EXPECT_TRUE(road.Finished()) << "waited for: " << road.Waiting();
    EXPECT_FALSE(road.TimedOut());
    EXPECT_TRUE(run.ErrorBoxes().empty()) << run.ErrorBoxes().front();
}
