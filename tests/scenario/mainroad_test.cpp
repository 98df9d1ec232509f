// The main road as a player walks it, on the real program: start, the login
// screens, and leaving by the window's close button. Input reaches the
// program as synthetic keyboard and mouse events through its message pump.
#include <gtest/gtest.h>

#include "3dlib/texture.h"
#include "app/client.h"
#include "app/mainwindow.h"
#include "app/modemgr.h"
#include "app/shellglobals.h"
#include "platform/d3ddevice.h"
#include "platform/directdraw.h"
#include "scenario/scenario_driver.h"
#include "support/client_run.h"
#include "ui/uiwindowmgr.h"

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
