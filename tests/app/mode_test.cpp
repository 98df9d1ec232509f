/*
 * Drives CMode and CModeMgr with scripted modes: a factory given to the manager builds them, the
 * manager runs them one after another, and a callback acts on chosen frames. The modes write their
 * init, exit and state changes to a shared log, which the tests compare once Run has returned. The
 * fixture creates the singletons anew for each test and supplies a fake clock. The cursor frames,
 * the screenshot names and the balloon text are tested by direct calls, without a running loop.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "app/mode.h"
#include "app/screenshotline.h"
#include "app/modemgr.h"
#include "app/shellglobals.h"
#include "clientdata/clientdata.h"
#include "contents/webservice/accountlinkeduserdatamgr.h"
#include "contents/webservice/asyncworkmgr.h"
#include "contents/webservice/characterlinkeduserdatamgr.h"
#include "gamemode/crashsources.h"
#include "platform/clock.h"
#include "support/temp_dir.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {

// Kept outside the modes, because the manager has already dropped them when a test reads the log.
// SetUp clears it.
std::vector<std::string> g_log;

// A mode that runs a script of frames.
class ScriptedMode : public CMode {
public:
    ScriptedMode(std::string name, std::function<void(ScriptedMode&, int)> frame)
        : name_(std::move(name)), frame_(std::move(frame)) {}
    int Run() override { return RunLoop(); }
    void OnInit(const char* world) override { g_log.push_back(name_ + " init " + world); }
    void OnExit() override { g_log.push_back(name_ + " exit"); }
    // The callback gets the number before the increment, so the first frame is 0. OnChangeState
    // logs the count of updates already done, which is the number of the frame about to run.
    void OnUpdate() override { frame_(*this, frames_++); }
    void OnChangeState(int32_t state) override {
        g_log.push_back(name_ + " state " + std::to_string(state) + " at frame " + std::to_string(frames_));
    }

private:
    std::string name_;
    std::function<void(ScriptedMode&, int)> frame_;
    int frames_ = 0;
};

class ModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        // The flag is global and ends any mode loop, so a value left by an earlier test would stop
        // the next one early.
        QuitRequested = 0;
        ASSERT_TRUE(CModeMgr::CreateInstance());
        ASSERT_TRUE(UIWindowMgr::CreateInstance());
        ASSERT_TRUE(CClientData::CreateInstance());
        // Loaded settings with something to send; the saves wait in the
        // queue of a manager without workers.
        ASSERT_TRUE(CAsyncWorkMgr::CreateInstance(0));
        CAccountLinkedUserDataMgr::CreateInstance();
        CCharacterLinkedUserDataMgr::CreateInstance();
        InstanceCAccountLinkedUserDataMgr()->OnLoaded(true, 2000001, "Lumen", R"({"Type":2})");
        InstanceCCharacterLinkedUserDataMgr()->OnLoaded(true, 2000001, 150001, "Lumen", R"({"Type":4})");
    }
    // Reverse order of creation: the settings managers go before the work manager that holds their
    // requests.
    void TearDown() override {
        CCharacterLinkedUserDataMgr::DestroyInstance();
        CAccountLinkedUserDataMgr::DestroyInstance();
        CAsyncWorkMgr::DestroyInstance();
        CClientData::DestroyInstance();
        UIWindowMgr::DestroyInstance();
        CModeMgr::DestroyInstance();
        QuitRequested = 0;
    }
    platform::ScopedFakeClock clock;
};

}  // namespace

TEST_F(ModeTest, LoginSwitchesToGameWhichQuits) {
    CModeMgr* mgr = InstanceCModeMgr();
    // Called once for each mode the manager enters, with the type given to Run or Switch.
    mgr->SetModeFactory([](int32_t type) -> std::unique_ptr<CMode> {
        if (type == CModeMgr::MODE_LOGIN)
            return std::make_unique<ScriptedMode>("login", [](ScriptedMode&, int frame) {
                // The switch lets the current frame finish and then ends the login loop. A frame 3
                // would add a line to the log and fail the comparison.
                if (frame == 2) InstanceCModeMgr()->Switch(CModeMgr::MODE_GAME, "velmoran.rsw");
                if (frame > 2) g_log.push_back("login ran past the switch");
            });
        return std::make_unique<ScriptedMode>("game", [](ScriptedMode& mode, int frame) {
            // Quitting from inside a frame ends the game mode and, with no next mode requested,
            // the manager too.
            if (frame == 1) mode.SendMsg(CMode::MSG_QUIT);
        });
    });
    mgr->Run(CModeMgr::MODE_LOGIN, "login.rsw");
    EXPECT_EQ(g_log, (std::vector<std::string>{"login init login.rsw", "login exit", "game init velmoran.rsw",
                                                "game exit"}));
    EXPECT_FALSE(mgr->IsRunning());
    EXPECT_EQ(mgr->GetCurrentMode(), nullptr);
    // Quitting from the game saved the account and the character settings.
    EXPECT_EQ(InstanceCAccountLinkedUserDataMgr()->GetPendingSaves(), 1);
    // One request for the account settings and one for the character settings, both still queued
    // because there are no workers.
    EXPECT_EQ(InstanceCAsyncWorkMgr()->QueuedRequests(), 2u);
}

TEST_F(ModeTest, QuitFlagEndsTheModeAndTheManager) {
    CModeMgr* mgr = InstanceCModeMgr();
    int modes = 0;
    // Counts the modes built: a manager that ignored the quit flag would ask for a second one.
    mgr->SetModeFactory([&modes](int32_t) -> std::unique_ptr<CMode> {
        ++modes;
        return std::make_unique<ScriptedMode>("login", [](ScriptedMode&, int frame) {
            if (frame == 0) QuitRequested = 1;
        });
    });
    mgr->Run(CModeMgr::MODE_LOGIN, "a-world-name-longer-than-thirty-nine-characters.rsw");
    EXPECT_EQ(modes, 1);
    // The name passed in is longer than that, so 39 characters show that the manager cuts it
    // instead of overrunning or refusing it.
    EXPECT_EQ(std::string(mgr->GetWorldName()).size(), 39u);
}

// The crash report names the player's job as it is at the crash: every frame
// of a mode takes it again, mount included.
TEST_F(ModeTest, EveryFrameKeepsThePlayersJobForTheCrashReport) {
    CClientData& data = *InstanceCClientData();
    data.SetJobName(7, "Knight");
    // With the 0x20 effect bit set, a player of job 7 is reported under the name of job 13.
    data.SetJobName(13, "RidingKnight");
    data.m_playerJob = 7;
    CModeMgr* mgr = InstanceCModeMgr();
    std::vector<std::string> seen;
    mgr->SetModeFactory([&seen](int32_t) -> std::unique_ptr<CMode> {
        return std::make_unique<ScriptedMode>("login", [&seen](ScriptedMode&, int frame) {
            const char* job = CrashReportJobName();
            // Frame 0 is left out of the comparison. The name is read before the bit is set, so
            // frame 1 still sees "Knight" and frame 2, whose name was taken afresh, sees
            // "RidingKnight".
            if (frame > 0) seen.push_back(job ? job : "");
            if (frame == 1) InstanceCClientData()->m_effectState |= 0x20;  // mounts
            if (frame == 2) QuitRequested = 1;
        });
    });
    mgr->Run(CModeMgr::MODE_LOGIN, "login.rsw");
    EXPECT_EQ(seen, (std::vector<std::string>{"Knight", "RidingKnight"}));
    // The noted job is kept outside the fixture's singletons, so it is replaced here before other
    // tests run.
    NoteCrashJob("");
}

TEST_F(ModeTest, StateChangesWaitForTheModalWindowToClose) {
    UIWindow modal;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    CModeMgr* mgr = InstanceCModeMgr();
    mgr->SetModeFactory([&](int32_t) -> std::unique_ptr<CMode> {
        return std::make_unique<ScriptedMode>("login", [&](ScriptedMode& mode, int frame) {
            if (frame == 0) {
                // The window is open before the state is requested, so the request has to wait.
                // The pointer refers to a local, which outlives Run.
                windows->m_modalWindow = &modal;
                mode.RequestState(5);
            }
            // Cleared during frame 3, so the waiting change is made before the next update, when
            // four updates are done: "at frame 4".
            if (frame == 3) windows->m_modalWindow = nullptr;
            // EndLoop leaves this mode's loop and StopRunning the manager's, so that Run returns.
            if (frame == 5) mode.EndLoop(), InstanceCModeMgr()->StopRunning();
        });
    });
    mgr->Run(CModeMgr::MODE_LOGIN, "login.rsw");
    EXPECT_EQ(g_log, (std::vector<std::string>{"login init login.rsw", "login state 5 at frame 4", "login exit"}));
}

TEST(CursorFrame, DelaysLoopingAndPlayOnceRules) {
    // One variable serves all the cases. It is true after the case {2, 40}, so {2, 8} passes only
    // if CursorFrame writes false itself.
    bool restart = false;
    // For type 0, 4 ticks / 4 give frame 1, and 16 / 4 = 4 wraps to 0 with four motions. Type 9
    // holds its last frame, 3, at 50 ticks while the button value is non-zero; with 0 it returns
    // to frame 0 and asks for a restart. An action with no motions must give frame 0 without
    // dividing by the count.
    struct Case {
        int32_t type;
        uint32_t ticks;
        int32_t motions, button, frame;
        bool restart;
    } cases[] = {
        {0, 0, 4, 0, 0, false},   {0, 4, 4, 0, 1, false},   {0, 16, 4, 0, 0, false},   // delay 4, loops
        {5, 39, 4, 0, 1, false},  {7, 35, 4, 0, 3, false},  {13, 5, 8, 0, 2, false},
        {1, 12, 4, 0, 3, false},  {1, 400, 4, 0, 3, false},                             // plays once and holds
        {9, 2, 4, 1, 2, false},   {9, 50, 4, 2, 3, false},  {9, 50, 4, 0, 0, true},     // restarts when released
        {2, 40, 4, 0, 0, true},   {2, 8, 4, 1, 2, false},
        {3, 10, 0, 0, 0, false},  // an action without frames
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CMode::CursorFrame(c.type, c.ticks, c.motions, c.button, &restart), c.frame)
            << c.type << " " << c.ticks;
        EXPECT_EQ(restart, c.restart) << c.type << " " << c.ticks;
    }
}

TEST_F(ModeTest, BalloonGoesAwayAHundredMillisecondsAfterItWasShown) {
    // The mode is never run; the balloon is driven by calling its methods directly.
    ScriptedMode mode("login", [](ScriptedMode&, int) {});
    // The balloon is kept within this size, so it must be known before the text is shown.
    InstanceUIWindowMgr()->SetScreenSize(800, 600);
    mode.ShowBalloonText("hello_there_\xB9\xDF", 799, -50, 0x00112233, 1);  // 발: the trail byte is no '_'
    UITransBalloonText* balloon = mode.GetBalloon();
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->GetText(), "hello there \xB9\xDF");
    // The red and blue bytes are exchanged: 0x00112233 is stored as 0x00332211.
    EXPECT_EQ(balloon->m_textColor, 0x00332211u);
    EXPECT_EQ(balloon->GetBoxColor(), 0x88000000u);
    // 799 is too far right for the balloon's width and -50 too far up, so both are limited, with 3
    // pixels allowed past the edge.
    EXPECT_EQ(balloon->GetX(), 800 - balloon->GetWidth() + 3);
    EXPECT_EQ(balloon->GetY(), -3);

    clock.Advance(99);
    mode.UpdateBalloonText();
    EXPECT_NE(mode.GetBalloon(), nullptr);
    mode.ShowBalloonText("again", 10, 10, 0, 0);  // shown again: the time starts anew
    // Showing a new text reuses the existing balloon object.
    EXPECT_EQ(mode.GetBalloon(), balloon);
    clock.Advance(99);
    mode.UpdateBalloonText();
    EXPECT_NE(mode.GetBalloon(), nullptr);
    // The second text was shown at 99 ms. At 198 ms it is 99 ms old and stays; this step makes it
    // 100 and removes it.
    clock.Advance(1);
    mode.UpdateBalloonText();
    EXPECT_EQ(mode.GetBalloon(), nullptr);
    mode.ShowBalloonText("", 0, 0, 0, 0);  // an empty text shows nothing
    EXPECT_EQ(mode.GetBalloon(), nullptr);
}

TEST(ScreenShot, StampAndNumberedNames) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so 11 is December; weekday 4 is Thursday.
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 3;
    t.tm_wday = 4;
    t.tm_hour = 7;
    t.tm_min = 5;
    t.tm_sec = 9;
    EXPECT_EQ(CMode::ScreenShotStamp(t, 1, 2001), "2026/12/03/Thursday  07: 05: 09");
    // With 0 as the second argument the number follows the stamp, after five spaces, as four
    // letters in place of its digits.
    std::string stamped = CMode::ScreenShotStamp(t, 0, 1001);
    ASSERT_EQ(stamped.size(), std::string("2026/12/03/Thursday  07: 05: 09     ").size() + 4);
    // The letters themselves are not fixed here, only that equal digits of 1001 give equal letters
    // and different digits different ones.
    std::string letters = stamped.substr(stamped.size() - 4);
    EXPECT_EQ(letters[1], letters[2]);  // the two zeros
    EXPECT_NE(letters[0], letters[1]);
    EXPECT_EQ(letters[0], letters[3]);  // the two ones

    TempDir dir;
    // The screenshot folder is given as a relative path, so the test must run inside the temporary
    // directory. Declared after dir, this object ends before it.
    ScopedWorkingDir cwd(dir.Path());
    // Occupies number 001, so the second name has to skip it.
    dir.Write("ScreenShot/screena_b001.jpg", "x");
    int32_t counter = 0;
    // The '/' in the name becomes '_', since it would otherwise split the path.
    EXPECT_EQ(CMode::NextScreenShotName("ScreenShot", "", "a/b", &counter), "ScreenShot\\screena_b000.jpg");
    EXPECT_EQ(CMode::NextScreenShotName("ScreenShot", "", "a/b", &counter), "ScreenShot\\screena_b002.jpg");
    // The chat line names the file as it was saved, in the system's own
    // separators; a "\\" inside a double-byte character stays.
    EXPECT_EQ(ScreenShotSavedLine("/home/wren/run", "screenAldric000.jpg"),
              "/home/wren/run/ScreenShot/screenAldric000.jpg is Saved.");
    EXPECT_EQ(ScreenShotSavedLine("/home/wren/run", "screen\x95\\000.jpg"),
              "/home/wren/run/ScreenShot/screen\x95\\000.jpg is Saved.");
    // The counter is left one past the last number used: 000 was given, 001 was taken, 002 was
    // given.
    EXPECT_EQ(counter, 3);
}
