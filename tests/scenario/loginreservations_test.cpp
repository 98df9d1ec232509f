// What the real program holds of the address space at its login window: the
// threads are made with the small stack, not the system's default of the
// main thread's limit, so a start under an address-space limit has room.
#include <gtest/gtest.h>

#include <cstddef>

#include "app/client.h"
#include "app/modemgr.h"
#include "platform/reservations.h"
#include "scenario/scenario_driver.h"
#include "support/client_run.h"
#include "ui/uiwindowmgr.h"

TEST(LoginReservations, AtTheLoginWindowThreadsGetTheSmallStack) {
    ClientRun run;
    run.WriteArchive();
    RecordingGraphics graphics;
    size_t defaultStack = 0;
    ScenarioDriver road;
    road.Then("the login window is up",
              [] {
                  CModeMgr* modes = InstanceCModeMgr();
                  return modes && modes->GetModeType() == CModeMgr::MODE_LOGIN && InstanceUIWindowMgr();
              },
              [&] {
                  defaultStack = platform::DefaultThreadStackBytes();
                  ScenarioDriver::CloseWindow();
              });
    road.Install();

    EXPECT_EQ(RunClient(""), 0);
    EXPECT_TRUE(road.Finished()) << "waited for: " << road.Waiting();
    EXPECT_GT(defaultStack, 0u);
    EXPECT_LE(defaultStack, platform::kThreadStackBytes);
}
