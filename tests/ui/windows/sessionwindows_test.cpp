// The windows at the edges of a session on the real window manager: the
// loading picture's sequence and wallpaper, which boxes are made anew, the
// Enter defaults, the menus' requests and their order against closing, the
// wait box's Cancel and the notices' OK.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "3dlib/texture.h"
#include "app/modemgr.h"
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "base/random.h"
#include "support/message_table.h"
#include "platform/messagebox.h"
#include "ui/controls/control_fixture.h"
#include "ui/controls/uibargraph.h"
#include "ui/controls/uibutton.h"
#include "ui/windows/loadingscreen.h"
#include "ui/windows/sessionwindows.h"
#include "ui/windows/uiloadingwnd.h"
#include "ui/windows/uinoticeconfirmwnd.h"
#include "ui/windows/uiquitwnd.h"
#include "ui/windows/uirebirthwnd.h"
#include "ui/windows/uiwaitwnd.h"

namespace {

// A mode that notes each message with whether the window under test was
// still open when it came.
class OrderMode : public CMode {
public:
    // Each entry reads "message value1 state", so "25 1 open" is message 25 with value 1, sent
    // while the watched window still existed. The state is looked up at the moment of sending,
    // which is what lets tests tell sending before closing from sending after it.
    intptr_t SendMsg(int32_t message, intptr_t value1, intptr_t, intptr_t, intptr_t) override {
        const bool open = InstanceUIWindowMgr()->GetWindow(watched) != nullptr;
        sent.push_back(std::to_string(message) + " " + std::to_string(value1) + (open ? " open" : " closed"));
        return 0;
    }
    // A test sets this to the window's id before pressing anything; otherwise the recorded state
    // says nothing about that window.
    int32_t watched = 0;
    std::vector<std::string> sent;
};

// Records what the windows send to the mode, and saves the global loading-screen settings so that
// one test's changes do not reach the next.
class SessionWindows : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        if (IsSkipped()) return;
        RegisterSessionWindows();
        RegisterWaitWindow();
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &order);
        // The saved copies must be taken before the switches are zeroed below. Zero everywhere
        // means pictures in turn, starting at the first, with no airplane.
        savedRandom = RandomLoadingScreen;
        savedTurn = LoadingScreenTurn;
        savedAirplane = AirplaneMoveLoading;
        savedScreens = g_loadingScreens;
        RandomLoadingScreen = 0;
        LoadingScreenTurn = 0;
        AirplaneMoveLoading = 0;
    }
    void TearDown() override {
        if (!IsSkipped()) {
            RandomLoadingScreen = savedRandom;
            LoadingScreenTurn = savedTurn;
            AirplaneMoveLoading = savedAirplane;
            g_loadingScreens = savedScreens;
            // The wallpaper is let go before the texture manager may be destroyed, so the window
            // manager is not left with a texture whose manager is gone.
            windows.SetWallpaper(nullptr);
            // Only a manager this test created is destroyed; one that was already there is left
            // alone.
            if (madeTextures) CTexMgr::DestroyInstance();
            InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode);
        }
        ControlTest::TearDown();
    }
    // The command a button of the window reports, as a click would.
    void Press(int32_t id, int32_t control) {
        UIWindow* window = windows.GetWindow(id);
        // A failed assertion leaves only Press, so the calling test carries on with its own
        // checks.
        ASSERT_NE(window, nullptr) << id;
        window->SendMsg(nullptr, UIFrameWnd::kCommandMsg, control);
        // Carries out the deletions the command asked for, so a lookup right after Press shows
        // whether the window closed.
        windows.ProcessPostDeletes();
    }

    OrderMode order;
    // Set only once the texture manager has been created by the test, and read in TearDown.
    bool madeTextures = false;
    uint8_t savedRandom = 0;
    int32_t savedTurn = 0, savedAirplane = 0;
    std::vector<std::string> savedScreens;
    ScopedMessageTable table{{{0, "Read the notice."}, {2, "Connection lost."}, {121, "Waiting."}}};
};

const std::string kUi = kUIFolder;

TEST_F(SessionWindows, LoadingPicturesGoInTurnAtRandomOrAboardTheAirplane) {
    const std::vector<std::string> three = {kUi + "a.jpg", kUi + "b.jpg", kUi + "c.jpg"};
    const std::string first = kUi + "loading00.jpg", airplane = kUi + "loading_airplane.jpg";
    // In turn: 0, 1, 2, then the first picture (the turn goes back), then 0 again.
    std::vector<std::string> shown;
    // The fourth call finds the turn past the last entry, gives the fallback picture and resets
    // the turn to 0. The fifth gives entry 0 again and leaves the turn at 1.
    for (int i = 0; i < 5; ++i) shown.push_back(ChooseLoadingScreen(three));
    EXPECT_EQ(shown, (std::vector<std::string>{three[0], three[1], three[2], first, three[0]}));
    // The airplane's picture leaves the turn where it was.
    AirplaneMoveLoading = 1;
    EXPECT_EQ(ChooseLoadingScreen(three), airplane);
    EXPECT_EQ(LoadingScreenTurn, 1);
    AirplaneMoveLoading = 0;
    // The turn still stands at 1, so the list goes on with its second entry as if the airplane had
    // not come between.
    EXPECT_EQ(ChooseLoadingScreen(three), three[1]);
    // An empty list always gives the first picture, either way the switch stands.
    for (uint8_t random : {0, 1}) {
        RandomLoadingScreen = random;
        // Asked twice for each setting, so a turn moved by the first call would show in the
        // second.
        EXPECT_EQ(ChooseLoadingScreen({}), first);
        EXPECT_EQ(ChooseLoadingScreen({}), first);
    }
    // At random: the seeded generator's draws pick the entries, the turn stays.
    RandomLoadingScreen = 1;
    const int32_t turn = LoadingScreenTurn;
    ClientSrand(7);
    std::vector<std::string> expected;
    // Repeats the expected choice by hand: one draw for each picture, taken modulo the list's
    // length. An extra draw inside ChooseLoadingScreen would shift the whole sequence.
    for (int i = 0; i < 6; ++i) expected.push_back(three[static_cast<size_t>(ClientRand() % 3)]);
    // The same seed again, so that the function sees the same draws as the loop above.
    ClientSrand(7);
    shown.clear();
    for (int i = 0; i < 6; ++i) shown.push_back(ChooseLoadingScreen(three));
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(LoadingScreenTurn, turn);
}

TEST_F(SessionWindows, TheLoadingWindowSetsItsPictureAsTheWallpaperAndMovesItsBar) {
    // The wallpaper is a texture, so a texture manager must exist before the window is made.
    if (!g_texMgr) {
        ASSERT_TRUE(CTexMgr::CreateInstance());
        madeTextures = true;
    }
    // Only road.bmp is written. With the turn at 0, the first load takes it and the second gets
    // gone.bmp.
    WriteUIBitmap("road.bmp", 64, 48, 0x3A5A9A);
    g_loadingScreens = {kUi + "road.bmp", kUi + "gone.bmp"};
    auto* loading = dynamic_cast<UILoadingWnd*>(windows.MakeWindow(UILoadingWnd::kWindowId));
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(windows.GetWallpaper(), nullptr);
    // The width of the bitmap written above shows that the wallpaper is that picture and not
    // another.
    EXPECT_EQ(windows.GetWallpaper()->m_usedWidth, 64);
    EXPECT_EQ(loading->GetWidth(), 240);
    // The offset is a fixed 100, not half the width of 240, so the window's middle is 20 pixels
    // right of the screen's.
    EXPECT_EQ(loading->GetX(), windows.GetScreenWidth() / 2 - 100);
    // The window manager's progress reaches the bar; outside 0-100 unchanged.
    for (int32_t percent : {40, 130}) {
        windows.SendMsg(UIWindowMgr::MSG_LOADING_PROGRESS, percent);
        EXPECT_FLOAT_EQ(loading->GetBar()->m_percent, static_cast<float>(percent));
    }
    // The next load's picture is missing: the resource manager reports it
    // once, there is no wallpaper and the window works on.
    platform::RecordingMessageBoxes boxes;
    // MakeWindow returns an existing loading window as it is, so the old one must be fully deleted
    // for a new picture to be chosen.
    windows.DeleteWindow(UILoadingWnd::kWindowId);
    windows.ProcessPostDeletes();
    ASSERT_NE(windows.MakeWindow(UILoadingWnd::kWindowId), nullptr);
    EXPECT_EQ(windows.GetWallpaper(), nullptr);
    // Asserted, because the next line reads the first box.
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Boxes()[0].text.find("gone.bmp"), std::string::npos) << boxes.Boxes()[0].text;
    g_loadingScreens = {kUi + "gone.bmp"};
    for (int i = 0; i < 3; ++i) {
        windows.DeleteWindow(UILoadingWnd::kWindowId);
        windows.ProcessPostDeletes();
        ASSERT_NE(windows.MakeWindow(UILoadingWnd::kWindowId), nullptr);
    }
    size_t gone = 0;
    // Boxes are counted by the path in their text, so reports about other pictures do not matter.
    // The box from the first failed load is still in the record, so a total of 1 means the later
    // loads added none.
    for (const platform::MessageBoxRecord& box : boxes.Boxes()) gone += box.text.find("gone.bmp") != std::string::npos;
    EXPECT_EQ(gone, 1u) << "once a path";
}

TEST_F(SessionWindows, MenusAreKeptWhileNoticesAndWaitBoxesAreMadeAnew) {
    for (int32_t id : {UIQuitWnd::kWindowId, UIRestartWnd::kWindowId, UILoadingWnd::kWindowId,
                       UIRebirthWnd::kWindowId}) {
        UIWindow* first = windows.MakeWindow(id);
        ASSERT_NE(first, nullptr) << id;
        // Hidden on purpose, so the check below can tell that MakeWindow shows a kept window
        // again.
        first->SetShow(0);
        EXPECT_EQ(windows.MakeWindow(id), first) << id;
        EXPECT_NE(first->GetShow(), 0) << id;
    }
    for (int32_t id : {UINoticeConfirmWnd::kWindowId, UIWaitWnd::kWindowId, UIDisconnectedServerMsgWnd::kWindowId}) {
        UIWindow* first = windows.MakeWindow(id);
        ASSERT_NE(first, nullptr) << id;
        // Only the addresses are compared; the first window is not used after its replacement is
        // made.
        EXPECT_NE(windows.MakeWindow(id), first) << id;
    }
    // This is the window kept from the first loop, which nothing has deleted since.
    EXPECT_EQ(windows.GetWindow(UIRebirthWnd::kWindowId)->GetHeight(), 143);
}

TEST_F(SessionWindows, EnterPressesEachWindowsDefault) {
    struct Case {
        int32_t id;
        std::vector<std::string> sent;
    };
    for (const Case& c : {Case{UIQuitWnd::kWindowId, {"88 0 open"}}, Case{UIRestartWnd::kWindowId, {"25 1 open"}},
                          Case{UIRebirthWnd::kWindowId, {"25 1 open"}},
                          // Nobody told the notice another message: OK sends 28.
                          Case{UINoticeConfirmWnd::kWindowId, {"28 0 open"}},
                          Case{UIDisconnectedServerMsgWnd::kWindowId, {"141 0 open"}},
                          // The wait box ignores Enter and Esc.
                          Case{UIWaitWnd::kWindowId, {}}}) {
        // One mode serves all cases, so the log is emptied before each.
        order.sent.clear();
        order.watched = c.id;
        UIWindow* window = windows.MakeWindow(c.id);
        ASSERT_NE(window, nullptr) << c.id;
        window->SendMsg(nullptr, UIWindow::MSG_DEFAULT_ACTION);
        // Esc follows Enter in the same case, so the expected lists also show that Esc sends the
        // mode nothing from any of these windows.
        window->SendMsg(nullptr, UIWindow::MSG_CANCEL);
        EXPECT_EQ(order.sent, c.sent) << c.id;
        windows.DeleteAllWindows();
        // Deletions are carried out only after both messages, so the pointer is not used once its
        // window has been removed.
        windows.ProcessPostDeletes();
    }
}

TEST_F(SessionWindows, EachMenuButtonSendsItsRequestAndClosesTheMenuInItsOrder) {
    struct Case {
        int32_t id, control;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {UIQuitWnd::kWindowId, UIQuitWnd::ID_CHAR_SELECT, {"25 1 open"}},
        {UIQuitWnd::kWindowId, UIQuitWnd::ID_LEAVE, {"88 0 open"}},
        {UIQuitWnd::kWindowId, UIQuitWnd::ID_CLOSE, {}},
        {UIRestartWnd::kWindowId, UIRestartWnd::ID_RESTART, {"25 0 open"}},
        {UIRestartWnd::kWindowId, UIRestartWnd::ID_CHAR_SELECT, {"25 1 open"}},
        {UIRestartWnd::kWindowId, UIRestartWnd::ID_LEAVE, {"88 0 closed"}},
        {UIRestartWnd::kWindowId, UIRestartWnd::ID_CLOSE, {}},
        {UIRebirthWnd::kWindowId, UIRebirthWnd::ID_REVIVAL_ITEM, {"250 0 open"}},
        {UIRebirthWnd::kWindowId, UIRebirthWnd::ID_RESTART, {"25 0 open"}},
        {UIRebirthWnd::kWindowId, UIRebirthWnd::ID_CHAR_SELECT, {"25 1 open"}},
        {UIRebirthWnd::kWindowId, UIRebirthWnd::ID_LEAVE, {"88 0 closed"}},
        {UIRebirthWnd::kWindowId, UIRebirthWnd::ID_CLOSE, {}},
    };
    // A recording window stands in for the roulette to show which buttons close it too.
    UIWindowMgr::RegisterWindow(exitmenus::kRouletteWnd, [] { return std::make_unique<RecordingParent>(); });
    // The expected order differs by menu: leaving sends 88 while the quit menu is still open, but
    // the restart and rebirth menus close first. Their other requests go out before closing, and
    // the close button sends nothing.
    for (const Case& c : cases) {
        order.sent.clear();
        order.watched = c.id;
        ASSERT_NE(windows.MakeWindow(exitmenus::kRouletteWnd), nullptr);
        windows.MakeWindow(c.id);
        // Press also carries out the deletions, so the lookups below see the final state.
        Press(c.id, c.control);
        EXPECT_EQ(order.sent, c.sent) << c.id << " " << c.control;
        EXPECT_EQ(windows.GetWindow(c.id), nullptr) << c.id << " " << c.control;
        // The quit menu sends the same "25 1" for character choice but leaves the roulette alone.
        // The control is compared by number with the restart menu's id, so a rebirth row counts
        // only if its id has the same value.
        const bool rouletteGoes = c.control == UIRestartWnd::ID_CHAR_SELECT && c.id != UIQuitWnd::kWindowId;
        // Comparing two truth values checks both ways: the roulette closes where it should and
        // stays where it should not.
        EXPECT_EQ(windows.GetWindow(exitmenus::kRouletteWnd) == nullptr, rouletteGoes) << c.id << " " << c.control;
        // Removes the roulette where the button left it open, so that the next case starts with a
        // fresh one.
        windows.DeleteAllWindows();
        windows.ProcessPostDeletes();
    }
    UIWindowMgr::RegisterWindow(exitmenus::kRouletteWnd, nullptr);
}

TEST_F(SessionWindows, TheWaitBoxCancelsWithoutClosingAndMovesItsButtonDown) {
    auto* wait = dynamic_cast<UIWaitWnd*>(windows.MakeWindow(UIWaitWnd::kWindowId));
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->GetShownText(), "Waiting.");  // before its maker says why
    wait->SetMsg(MsgStr(0));
    EXPECT_EQ(wait->GetShownText(), MsgStr(0));
    UIBitmapButton* cancel = wait->GetCancelButton();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->GetY(), 50);
    EXPECT_EQ(cancel->GetToolTip(), "");
    order.watched = UIWaitWnd::kWindowId;
    Press(UIWaitWnd::kWindowId, UIWaitWnd::kCancelId);
    // The box is still open when the message goes out and stays so after it, which is why wait and
    // cancel can still be used below.
    EXPECT_EQ(order.sent, (std::vector<std::string>{"10021 0 open"}));
    wait->SendMsg(nullptr, UIWaitWnd::kCentreCancelMsg);
    // The message centres the button across the box and sets its lower edge 5 pixels above the
    // bottom, in place of the y of 50 it started with.
    EXPECT_EQ(cancel->GetX(), (wait->GetWidth() - cancel->GetWidth()) / 2);
    EXPECT_EQ(cancel->GetY(), wait->GetHeight() - cancel->GetHeight() - 5);
}

TEST_F(SessionWindows, TheNoticeSendsTheMessageItWasToldAndCancelEndsTheProgram) {
    UIWindow* notice = windows.MakeWindow(UINoticeConfirmWnd::kWindowId);
    ASSERT_NE(notice, nullptr);
    order.watched = UINoticeConfirmWnd::kWindowId;
    // Replaces the 28 that an untold notice sends on OK; the message sent by Cancel is not
    // affected.
    notice->SendMsg(nullptr, UINoticeConfirmWnd::kSetOkMsg, 10026);
    Press(UINoticeConfirmWnd::kWindowId, UINoticeConfirmWnd::ID_OK);
    // Press asserts that the window exists, so this second press also shows that OK left the
    // notice open.
    Press(UINoticeConfirmWnd::kWindowId, UINoticeConfirmWnd::ID_CANCEL);
    // Neither button closes the notice: the mode decides.
    EXPECT_EQ(order.sent, (std::vector<std::string>{"10026 0 open", "2 0 open"}));
}

}  // namespace
