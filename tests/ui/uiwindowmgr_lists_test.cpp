// The window manager's lists: closing windows by id with what each id does
// besides, the open-window id list, stacking order and the replay flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/mode.h"
#include "app/modemgr.h"
#include "clientdata/clientdata.h"
#include "contents/replay/replaymgr.h"
#include "network/connection.h"
#include "support/loopbackserver.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windows/uiminipartywnd.h"

namespace {

// The window manager is driven here through stub windows and a stub mode that write what happens
// to them into this one shared log. The fixture makes its own manager the global instance and
// registers the stub for ids 0 to 345. Tests then open and close windows by id and compare the
// log, the open-id list, the stacking order or the replay records. Closing only queues a window,
// so its destruction reaches the log when the pending deletes run, mostly through Flush.
std::vector<std::string> g_events;

// A window that tells what is done to it.
class StubWindow : public UIWindow {
public:
    StubWindow() { Create(100, 50); }
    ~StubWindow() override { g_events.push_back("destroyed " + std::to_string(GetId())); }
    void StoreInfo() override { g_events.push_back("store " + std::to_string(GetId())); }
    // The log line holds the receiver's id, the message and its two values, as in "msg 307 6 270
    // 460"; the sender and the last two arguments are dropped, so no case can check them.
    intptr_t SendMsg(UIWindow*, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t, intptr_t) override {
        g_events.push_back("msg " + std::to_string(GetId()) + " " + std::to_string(message) + " " +
                           std::to_string(wparam) + " " + std::to_string(lparam));
        return 0;
    }
};

class RecordingMode : public CMode {
public:
    // Only the message and its first value are logged, so "mode 146 -1" says nothing about the
    // other three arguments.
    intptr_t SendMsg(int32_t message, intptr_t value1, intptr_t, intptr_t, intptr_t) override {
        g_events.push_back("mode " + std::to_string(message) + " " + std::to_string(value1));
        return 0;
    }
};

class WindowLists : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is a global and outlives the fixture, so lines left by an earlier test must go
        // first.
        g_events.clear();
        for (int32_t id = 0; id <= 345; ++id)
            UIWindowMgr::RegisterWindow(id, [] { return std::make_unique<StubWindow>(); });
        // The replaced instance is kept because TearDown has to put it back for tests that run
        // later in the same process.
        previous_ = UIWindowMgr::ReplaceInstance(&windows_);
        CModeMgr::CreateInstance();
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode_);
    }
    void TearDown() override {
        // The mode manager was given a plain pointer to mode_, so it is taken down while that
        // member still exists.
        CModeMgr::DestroyInstance();
        // The replay manager is a shared instance that the fixture does not replace; a state or
        // record left in it would leak into the next test.
        InstanceCReplayMgr()->SetPlayState(CReplayMgr::STATE_IDLE);
        InstanceCReplayMgr()->ClearRecords();
        // The windows go while this fixture's manager is still the global instance, so code
        // reached from their destruction finds the manager they belonged to.
        windows_.DeleteAllWindows();
        UIWindowMgr::ReplaceInstance(previous_);
        // The factories are registered statically, not per manager, so they would otherwise
        // outlast this fixture.
        for (int32_t id = 0; id <= 345; ++id) UIWindowMgr::RegisterWindow(id, nullptr);
    }
    // Runs the deferred deletion and hands back what happened since the last
    // call (every destruction stores the window's layout first: those stores
    // are left out).
    std::vector<std::string> Flush() {
        std::vector<std::string> events;
        // What was logged before the deletion pass is taken out first and kept whole. A "store 60"
        // in an expected list therefore comes from DeleteWindow itself, while stores made during
        // the pass are filtered out below.
        events.swap(g_events);
        windows_.ProcessPostDeletes();
        for (const std::string& event : g_events)
            if (event.rfind("store ", 0) != 0) events.push_back(event);
        g_events.clear();
        return events;
    }
    std::vector<int32_t> Stack() const {
        // Called with a null pointer, GetWindowIds only reports how many ids there are; the second
        // call then fills a buffer of just that size. The ids run from the bottom window to the
        // top one.
        std::vector<int32_t> ids(static_cast<size_t>(windows_.GetWindowIds(nullptr)));
        windows_.GetWindowIds(ids.data());
        return ids;
    }
    std::vector<int32_t> OpenIds() const {
        return {windows_.GetOpenWindowIds().begin(), windows_.GetOpenWindowIds().end()};
    }

    // Names a window by id without the factory (ids without a row of their own).
    struct ListsMgr : UIWindowMgr {
        // Only the lookup entry is written. The map holds a plain pointer, so the caller goes on
        // owning the window.
        void Name(int32_t id, UIWindow* window) { m_byId[id] = window; }
    };
    ListsMgr windows_;
    RecordingMode mode_;
    UIWindowMgr* previous_ = nullptr;
};

using Events = std::vector<std::string>;

TEST_F(WindowLists, DeletingAnIdClosesItsCompanionsAndSendsItsMessages) {
    struct Case {
        std::vector<int32_t> open;
        // This need not be an opened id: 59 and 69 stand for groups, so deleting 59 closes 60 and
        // 62.
        int32_t id;
        // What DeleteWindow returns, which is not the same as whether a window went: 85 is
        // destroyed and still gives false.
        bool result;
        Events events;  // in order, destructions after the rest
    };
    // The rows fix order as well as content. For 342 the mode hears message 322 before anything is
    // destroyed, and for 1 the companion 26 goes before the window asked for. In the row for 263,
    // window 307 gets a message but stays open. The last row shows that 24 sends its mode message
    // only when the window is open.
    const Case cases[] = {
        {{1, 26}, 1, true, {"destroyed 26", "destroyed 1"}},
        {{12, 234}, 12, true, {"destroyed 12", "destroyed 234"}},
        {{12, 234}, 234, true, {"destroyed 234", "destroyed 12"}},
        {{341, 342}, 342, true, {"mode 322 0", "destroyed 342", "destroyed 341"}},
        {{23}, 23, true, {"mode 291 0", "destroyed 23"}},
        {{24}, 24, true, {"mode 291 0", "destroyed 24"}},
        {{25}, 25, true, {"mode 291 0", "destroyed 25"}},
        {{90}, 90, true, {"mode 146 -1", "destroyed 90"}},
        {{335}, 335, true, {"mode 309 0", "destroyed 335"}},
        {{85}, 85, false, {"destroyed 85"}},
        {{60, 62}, 59, true, {"store 60", "store 62", "destroyed 60", "destroyed 62"}},
        {{34, 53, 68}, 69, true, {"store 34", "destroyed 34", "destroyed 53", "destroyed 68"}},
        {{237}, 237, true, {"store 237", "destroyed 237"}},
        {{286}, 286, true, {"destroyed 286"}},  // the reporter only forgets its reopening
        {{263, 262, 307}, 263, true, {"msg 307 6 270 460", "destroyed 263", "destroyed 262"}},
        {{}, 24, false, {}},
    };
    for (const Case& c : cases) {
        for (int32_t id : c.open) windows_.MakeWindow(id);
        // Opening windows may log lines too; only what the deletion causes is compared.
        g_events.clear();
        EXPECT_EQ(windows_.DeleteWindow(c.id), c.result) << c.id;
        // The id must be free at once, before the deferred destruction that Flush triggers in the
        // next check.
        EXPECT_EQ(windows_.GetWindow(c.id), nullptr) << c.id;
        EXPECT_EQ(Flush(), c.events) << c.id;
        // Some rows leave a window open, such as 307, which would otherwise still be there in the
        // next case.
        windows_.DeleteAllWindows();
        g_events.clear();
    }
}

TEST_F(WindowLists, ClosingTheChatWindowKeepsItClosedAndTheMessengerGroupClosesAsItself) {
    windows_.MakeWindow(1);
    windows_.MakeWindow(26);
    // Set to 1 first, so that the 0 read afterwards can only come from closing the window.
    windows_.GetLayouts().options.chatShow = 1;
    EXPECT_TRUE(windows_.DeleteWindow(1));
    EXPECT_EQ(windows_.GetWindow(26), nullptr);
    EXPECT_EQ(windows_.GetLayouts().options.chatShow, 0);
    Flush();

    // Closing the group id keeps the messenger's last place, as closing 34 does.
    windows_.MakeWindow(34)->Move(70, 80);
    EXPECT_TRUE(windows_.DeleteWindow(69));
    ASSERT_NE(windows_.GetLastRect(34), nullptr);
    EXPECT_EQ(windows_.GetLastRect(34)->x, 70);
    EXPECT_EQ(windows_.GetLastRect(34)->y, 80);
    Flush();

    // The dragged party-member window goes even with no messenger open.
    windows_.SetDraggedPartyWnd(std::make_unique<UIDragMiniPartyWnd>());
    // The dragged window takes a place in the stacking list like any other, so its removal can be
    // seen there.
    ASSERT_EQ(Stack().size(), 1u);
    // The result is false because no window of the group is open, yet the call has queued the
    // dragged window, and the flush below empties the stack.
    EXPECT_FALSE(windows_.DeleteWindow(69));
    Flush();
    EXPECT_TRUE(Stack().empty());
}

TEST_F(WindowLists, ClosingByIdForgetsWhatTheWindowLeftBehind) {
    // The result tells whether this call made the instance; only then does the test destroy it at
    // the end, so one that already existed is left alone.
    const bool created = CClientData::CreateInstance();
    CClientData& data = *InstanceCClientData();
    // The party search, open when the map changes, is made again; closed by id it is not.
    windows_.MakeWindow(164);
    data.m_partyBooking.bookingWindowShown = 1;
    EXPECT_TRUE(windows_.DeleteWindow(164));
    EXPECT_EQ(data.m_partyBooking.bookingWindowShown, 0);
    // The macro detector's answer field is forgotten with the detector.
    StubWindow answer;
    windows_.MakeWindow(285);
    // The manager keeps a plain pointer to this field, so closing the detector has to reset it to
    // null.
    windows_.m_macroDetectorAnswer = &answer;
    EXPECT_TRUE(windows_.DeleteWindow(285));
    EXPECT_EQ(windows_.m_macroDetectorAnswer, nullptr);
    Flush();
    if (created) CClientData::DestroyInstance();
}

TEST_F(WindowLists, ClosedIdsLeaveTheOpenListExceptThoseReportedUnclosed) {
    windows_.MakeWindow(85);
    windows_.MakeWindow(8);
    windows_.MakeWindow(1);  // never listed
    // The newest id comes first: 85 was opened before 8, so the list reads 8, 85. Window 1 is open
    // but missing.
    EXPECT_EQ(OpenIds(), (std::vector<int32_t>{8, 85}));
    windows_.TouchWindowId(85);
    // A second touch of the front id must not enter it twice; the list still has two entries.
    windows_.TouchWindowId(85);
    EXPECT_EQ(OpenIds(), (std::vector<int32_t>{85, 8}));
    // A close reported as false leaves the id in the list although the window itself goes, which
    // is why 85 is still there two lines on.
    EXPECT_FALSE(windows_.DeleteWindow(85));
    EXPECT_TRUE(windows_.DeleteWindow(8));
    EXPECT_EQ(OpenIds(), (std::vector<int32_t>{85}));
    // A hidden 145 is unlisted, a shown one listed; 550 and ids past 345 follow the table.
    EXPECT_TRUE(windows_.IsUnlistedWindowId(145));
    EXPECT_TRUE(windows_.IsUnlistedWindowId(550));
    EXPECT_FALSE(windows_.IsUnlistedWindowId(346));
    EXPECT_FALSE(windows_.IsUnlistedWindowId(-1));
    // The fixture registered a factory for 145 as for its neighbours, yet the manager returns null
    // for it and the front of the open list stays 85.
    EXPECT_EQ(windows_.MakeWindow(145), nullptr);  // no window of its own
    EXPECT_EQ(OpenIds().front(), 85);
    StubWindow shown;
    // The factory route gives no window for 145, so one is entered by hand; with it in the lookup,
    // touching the id puts it at the front.
    windows_.Name(145, &shown);
    windows_.TouchWindowId(145);
    EXPECT_EQ(OpenIds().front(), 145);
}

TEST_F(WindowLists, ModalWindowRefusesClosingYetKeepsTheRectangle) {
    UIWindow* inventory = windows_.MakeWindow(8);
    inventory->Move(30, 40);
    StubWindow modal;
    // Any non-null pointer here makes the manager refuse to close. It must be cleared again before
    // the close below can succeed.
    windows_.m_modalWindow = &modal;
    EXPECT_FALSE(windows_.DeleteWindow(8));
    EXPECT_EQ(windows_.GetWindow(8), inventory);
    const UIWindowMgr::WindowRect* rect = windows_.GetLastRect(8);
    ASSERT_NE(rect, nullptr);
    // The position comes from the Move above. The size is 280 by 120 although the stub creates
    // itself at 100 by 50, so it is not the one set in the stub's constructor.
    EXPECT_EQ((std::vector<int32_t>{rect->x, rect->y, rect->width, rect->height}),
              (std::vector<int32_t>{30, 40, 280, 120}));
    windows_.m_modalWindow = nullptr;
    inventory->Move(5, 6);
    EXPECT_TRUE(windows_.DeleteWindow(8));
    // The successful close overwrites the rectangle stored by the refused one: x was 30 and is now
    // 5.
    EXPECT_EQ(windows_.GetLastRect(8)->x, 5);
    EXPECT_EQ(windows_.GetLastRect(9), nullptr);
}

TEST_F(WindowLists, ClosingSomeIdsSendsTheirRequests) {
    testsupport::LoopbackServer server;
    CTevConnection& connection = InstanceCTevConnection();
    ASSERT_TRUE(connection.Connect(server.Address()));
    ASSERT_TRUE(server.WaitForClient());
    // Each of these ids sends one packet of two bytes when its window closes, and the server must
    // see them in this order.
    for (int32_t id : {264, 269, 318}) {
        windows_.MakeWindow(id);
        EXPECT_TRUE(windows_.DeleteWindow(id));
    }
    EXPECT_FALSE(windows_.DeleteWindow(264));  // nothing open: nothing sent
    // Packets arrive asynchronously, so the connection is polled until three are in; the
    // comparison of the whole list then also fails on an extra one received by that time.
    ASSERT_TRUE(testsupport::PollUntil(connection, [&] { return server.Packets().size() >= 3; }));
    const std::vector<testsupport::Bytes> expected = {{0x03, 0x0A}, {0x1D, 0x0A}, {0x4A, 0x08}};
    EXPECT_EQ(server.Packets(), expected);
    DestroyCTevConnection();
}

TEST_F(WindowLists, ClosingTheQuestWindowsIsRecordedWhileRecording) {
    CReplayMgr& replay = *InstanceCReplayMgr();
    windows_.MakeWindow(321);
    EXPECT_TRUE(windows_.DeleteWindow(321));
    EXPECT_TRUE(replay.GetRecords().empty());  // not recording

    replay.SetPlayState(CReplayMgr::STATE_RECORDING);
    // The six records sit at these indexes: 0 closes 315, 1 and 2 open and close 321, 3 and 4 open
    // and close 322, 5 opens 8. Opening 315 and closing 8 leave none.
    for (int32_t id : {315, 321, 322, 8}) {
        windows_.MakeWindow(id);
        windows_.DeleteWindow(id);
    }
    // Closing 315, opening and closing 321, opening 322 (recorded as 321) and
    // closing it, opening 8.
    ASSERT_EQ(replay.GetRecords().size(), 6u);
    // Numbers are stored low byte first: 92 03 is 0x0392, or 914, and 42 01 is 0x0142, or 322. The
    // 0A 00 between them is 10, the size of the whole record.
    const std::vector<uint8_t> expected = {0xAE, 0x08, 0x92, 0x03, 0x0A, 0x00, 0x42, 0x01, 0x00, 0x00};
    EXPECT_EQ(replay.GetRecords()[4].bytes, expected);  // 914 for window 322
    const std::vector<uint8_t> opened = {0xAE, 0x08, 0x8D, 0x03, 0x0A, 0x00, 0x08, 0x00, 0x00, 0x00};
    EXPECT_EQ(replay.GetRecords()[5].bytes, opened);  // 909 for window 8
    EXPECT_EQ(replay.GetRecords()[3].bytes[6], 0x41);  // 322 is recorded as 321
    // With a window-action option off nothing is recorded.
    uint8_t options[30];
    std::fill(std::begin(options), std::end(options), uint8_t{1});
    // All other options stay on, so entry 2 alone must be what stops the recording.
    options[2] = 0;
    replay.SetOptions(options, 30);
    windows_.MakeWindow(315);
    windows_.DeleteWindow(315);
    windows_.MakeWindow(8);
    EXPECT_EQ(replay.GetRecords().size(), 6u);
    // The options live in the shared replay manager and TearDown does not reset them, so the test
    // turns this one on again.
    options[2] = 1;
    replay.SetOptions(options, 30);
}

TEST_F(WindowLists, BringToTopKeepsTheOrderWhileTheWorldMapIsOpen) {
    UIWindow* inventory = windows_.MakeWindow(8);
    UIWindow* collection = windows_.MakeWindow(12);
    windows_.MakeWindow(234);
    windows_.MakeWindow(36);
    windows_.BringToTop(inventory);
    // Bottom to top: the windows were made as 8, 12, 234, 36, and raising 8 moves it to the end
    // without changing the order of the rest.
    EXPECT_EQ(Stack(), (std::vector<int32_t>{12, 234, 36, 8}));
    windows_.BringToTop(collection);  // its comparison window comes up under it
    EXPECT_EQ(Stack(), (std::vector<int32_t>{36, 8, 234, 12}));
    windows_.MakeWindow(140);
    // With 140 open this call changes nothing: 8 stays second from the bottom. A newly made
    // window, such as 203 below, still goes on top.
    windows_.BringToTop(inventory);
    EXPECT_EQ(Stack(), (std::vector<int32_t>{36, 8, 234, 12, 140}));
    UIWindow* navigation = windows_.MakeWindow(203);
    windows_.BringToTop(windows_.GetWindow(36));
    windows_.BringToTop(navigation);
    EXPECT_EQ(Stack(), (std::vector<int32_t>{36, 8, 234, 12, 140, 203}));
    windows_.BringToTop(windows_.GetWindow(140));  // not even the world map itself
    EXPECT_EQ(Stack().back(), 203);
}

TEST_F(WindowLists, ReplayFlagsFollowTheTableAndPlayback) {
    // The first argument selects a flag and the second is a window id. Ids outside the table, such
    // as -1 and 346, give 0 whichever flag is asked for.
    EXPECT_EQ(windows_.GetReplayFlag(3, 15), 1);
    EXPECT_EQ(windows_.GetReplayFlag(3, 346), 0) << "out of the table even without playback";
    EXPECT_EQ(windows_.GetReplayFlag(3, -1), 0);
    EXPECT_EQ(windows_.GetReplayFlag(5, 346), 0);
    EXPECT_EQ(windows_.GetReplayFlag(8, 15), 0);
    EXPECT_EQ(windows_.GetReplayFlag(5, 8), 1);
    EXPECT_EQ(windows_.GetReplayFlag(6, 15), 1);
    EXPECT_EQ(windows_.GetReplayFlag(7, 322), 1);
    EXPECT_EQ(windows_.GetReplayFlag(5, -1), 0);
    InstanceCReplayMgr()->SetPlayState(CReplayMgr::STATE_PLAYING);
    // Playback turns this flag off for 15, which had 1 above, while ids 1 and 200 keep theirs.
    EXPECT_EQ(windows_.GetReplayFlag(3, 15), 0);
    EXPECT_EQ(windows_.GetReplayFlag(3, 1), 1);
    EXPECT_EQ(windows_.GetReplayFlag(3, 200), 1);
    EXPECT_EQ(windows_.GetReplayFlag(3, 346), 0);
}

TEST_F(WindowLists, ActiveWindowIsTheLastMadeAndForgottenWhenClosed) {
    UIWindow* inventory = windows_.MakeWindow(8);
    EXPECT_EQ(windows_.GetActiveWindow(), inventory);
    UIWindow* status = windows_.MakeWindow(11);
    EXPECT_EQ(windows_.GetActiveWindow(), status);
    EXPECT_EQ(windows_.MakeWindow(8), inventory);  // the existing one, now the last made
    EXPECT_EQ(windows_.GetActiveWindow(), inventory);
    windows_.SetActiveWindow(status);
    windows_.DeleteWindow(11);
    // The active window is forgotten by DeleteWindow itself, before the queued window is
    // destroyed; a stale pointer could otherwise be used in between.
    EXPECT_EQ(windows_.GetActiveWindow(), nullptr);
    windows_.SetActiveWindow(inventory);
    windows_.DeleteWindow(8);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetActiveWindow(), nullptr);
}

}  // namespace
