// The replay windows on the handler bench: a recording made with the
// recording bar from what the map listener sends, chosen again in the
// selection window and played with the playback panel; and each window's own
// rules (info lines, play and pause, jumps, the option cascade, naming, the
// running time).
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/modemgr.h"
#include "base/bytewriter.h"
#include "base/clientinfo.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/replay/replayfilemgr.h"
#include "gamemode/actorappearlayouts.h"
#include "contents/replay/replaymgr.h"
#include "platform/clock.h"
#include "support/handlerbench.h"
#include "support/message_table.h"
#include "support/replay_writer.h"
#include "support/temp_dir.h"
#include "ui/controls/uibargraph.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uititleboards.h"
#include "ui/controls/uitoggle.h"
#include "ui/windowlayouts.h"
#include "ui/windows/uireplaywnd.h"

namespace {

using testsupport::Bytes;

// One player is in view before a recording starts and the other comes in while it runs, so a
// playback shows which actor came from the start state and which from the records.
constexpr uint32_t kWndEarlyAid = 620001, kWndLateAid = 620002;
constexpr uint32_t kWndRoomId = 5151;

// The second id is the aid plus 100000, so 620001 goes with 720001 and the two players differ in
// both ids.
Bytes WndStandingPlayer(uint32_t aid, int x, int y, const std::string& name) {
    return testsupport::BuildAppearPacket(0x09FF, testsupport::PlayerAppearFields(aid, aid + 100000, x, y, name));
}

// Takes the packet and writes its whole size into bytes 2 and 3, low byte first: 300 bytes give
// 0x2C, 0x01. The caller must have written the two-byte opcode and a two-byte placeholder first,
// or the size overwrites other fields. Only packets of variable length go through here; fixed ones
// are fed as they are.
Bytes WndWithLength(ByteWriter& w) {
    Bytes bytes = w.Take();
    bytes[2] = static_cast<uint8_t>(bytes.size());
    bytes[3] = static_cast<uint8_t>(bytes.size() >> 8);
    return bytes;
}

// The texts the windows format, so that their lines can be read.
const std::map<int, std::string> kWndTexts = {
    {1955, "%d:%02d:%02d / %d:%02d:%02d"}, {1958, "speed 1"},  {1959, "speed 2"},
    {1964, "server %s"},                   {1965, "char %s"},  {1966, "map %s"},
    {1967, "%d-%d-%d %d:%d:%d"},           {1968, "%d:%02d:%02d"}};

// A mode standing in for the game mode where the windows' messages would
// leave it.
class WndNotingMode : public CMode {
public:
    // Keeps only the message number and drops the four arguments, so the tests can check which
    // messages came and in what order, but not what they carried. Nothing is acted on, so a state
    // the mode would have changed stays as it was.
    intptr_t SendMsg(int32_t message, intptr_t, intptr_t, intptr_t, intptr_t) override {
        messages.push_back(message);
        return 0;
    }
    // In order of arrival and never emptied, so comparing the whole vector also shows that no
    // further message came in between.
    std::vector<int32_t> messages;
};

// The replay managers are reached through global instances that outlive a test, so SetUp gives
// them known settings and TearDown puts back what a test may have left behind.
class ReplayWindowsTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so it is asked for
        // here before the bench is used.
        if (HasFatalFailure()) return;
        RegisterReplayWindows();
        // Make casts to the real window classes, so these ids must be entered before a test asks
        // for its first window.
        windows_.realIds.insert({UISelectReplayDataWnd::kWindowId, UIReplayControlWnd::kWindowId,
                                 UIReplayRECControlWnd::kWindowId});
        // The working directory is this temporary one, so the relative "Replay" paths of the file
        // manager lead into this folder.
        std::filesystem::create_directories(dir_.Path() / "Replay");
        CReplayFileMgr* files = InstanceCReplayFileMgr();
        files->SetReplayMgr(InstanceCReplayMgr());
        // Automatic names to begin with; the naming test turns given names on through the bar's
        // own box.
        files->m_useGivenName = false;
        // The naming test needs this: its second recording under the same name is to be turned
        // away.
        files->m_refuseExisting = true;
        // All options on. The manager keeps them from test to test, and the cascade test ends with
        // some of them off.
        uint8_t options[replay::kOptionCount];
        std::fill(std::begin(options), std::end(options), uint8_t{1});
        InstanceCReplayMgr()->SetOptions(options, replay::kOptionCount);
    }
    // Also runs after a failed ASSERT, when a recording may still be open or a playback still
    // running, so the file is closed and the state and speed are set back whatever the test
    // reached.
    void TearDown() override {
        CReplayMgr* replay = InstanceCReplayMgr();
        replay->CloseFile();
        replay->SetPlayState(CReplayMgr::STATE_IDLE);
        replay->SetSpeed(1.0f);
        InstanceCReplayFileMgr()->m_useGivenName = true;
        // Two tests make a mode on their own stack the current one. It is gone by now, so the
        // bench's mode is put back before the base class tears down.
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode_);
        HandlerBench::TearDown();
    }
    // A wrong or missing window is noted with EXPECT, because ASSERT cannot be used in a function
    // that returns a value. The result may then be null, so the caller has to check it before use.
    template <class Window>
    Window* Make(int32_t id) {
        auto* window = dynamic_cast<Window*>(windows_.MakeWindow(id));
        EXPECT_NE(window, nullptr) << id;
        return window;
    }
    // Sends the command straight to the window, past the button, so neither a button's place nor
    // its disabled state plays a part.
    void Command(UIWindow* window, int32_t control) { window->SendMsg(nullptr, UIFrameWnd::kCommandMsg, control); }
    // Writes a readable replay of this service into the folder. The name needs its extension, and
    // the server type is set after ReplayInfo has filled in the rest. The default length is 60000
    // ms, one minute.
    void PutReplay(const std::string& name, int32_t serverType, uint32_t totalTime = 60000) {
        ReplayFileContent content;
        content.info = ReplayInfo(g_serviceType, "Watcher", "small", 1);
        content.info.serverType = serverType;
        content.info.totalTime = totalTime;
        const std::vector<uint8_t> bytes = WriteReplayFile(content);
        // Built from the iterator pair, so zero bytes inside the replay do not end the string.
        dir_.Write("Replay/" + name, std::string(bytes.begin(), bytes.end()));
    }
    // The selection window listing the folder, with the first entry chosen.
    UISelectReplayDataWnd* ListReplays() {
        auto* select = Make<UISelectReplayDataWnd>(UISelectReplayDataWnd::kWindowId);
        if (!select) return nullptr;
        CReplayFileMgr* files = InstanceCReplayFileMgr();
        files->ScanReplayFolder();
        // Runs until GetName returns null. Items go in by file index, so list row i stands for
        // file i, which the selection depends on.
        for (int i = 0; const char* name = files->GetName(i); ++i) select->GetList()->AddItem(name);
        // Sent even when the list is empty, so the empty folder test covers a selection without a
        // row as well.
        select->SendMsg(nullptr, UISelectReplayDataWnd::MSG_SELECT, 0);
        return select;
    }

    ScopedMessageTable texts_{kWndTexts};
    // dir_ belongs to the base class, so it is built before this member and is still there when
    // this member is destroyed.
    ScopedWorkingDir back_{dir_.Path()};
};

// The recording runs for 3000 ms: Pell appears at 1000, speaks at 1500, the shop and the room open
// at 2000, and the stop comes at 3000. The selection window shows that length as 0:00:03.
TEST_F(ReplayWindowsTest, ARecordingMadeWithTheBarPlaysBackThroughThePanel) {
    CReplayMgr* replay = InstanceCReplayMgr();
    data_->SetCharName("Keeper");
    Feed(WndStandingPlayer(kWndEarlyAid, 44, 45, "Orrin"));  // in view before the start
    auto* bar = Make<UIReplayRECControlWnd>(UIReplayRECControlWnd::kWindowId);
    ASSERT_NE(bar, nullptr);
    Command(bar, UIReplayRECControlWnd::ID_START);
    ASSERT_EQ(replay->GetPlayState(), CReplayMgr::STATE_RECORDING);
    EXPECT_EQ(bar->GetView(), UIReplayRECControlWnd::VIEW_RECORDING);

    clock_.Advance(1000);
    Feed(WndStandingPlayer(kWndLateAid, 46, 47, "Pell"));
    clock_.Advance(500);
    ByteWriter chat;
    chat.U16(0x008D).U16(0).U32(kWndLateAid).Bytes(std::string("Pell : well met"));
    Feed(WndWithLength(chat));
    clock_.Advance(500);
    // The text has a fixed 80 bytes and the packet no length field, so it is fed without
    // WndWithLength.
    Feed(ByteWriter().U16(0x0131).U32(kWndLateAid).FixedString("Fresh herbs", 80).Take());
    ByteWriter room;
    // The room belongs to Orrin and the shop to Pell, so the playback has to put a title on an
    // actor from the start state as well as on one from the records.
    room.U16(0x00D7).U16(0).U32(kWndEarlyAid).U32(kWndRoomId).I16(20).I16(2).U8(1).Bytes(std::string("Talk here"));
    Feed(WndWithLength(room));
    clock_.Advance(1000);
    Command(bar, UIReplayRECControlWnd::ID_STOP);
    EXPECT_EQ(replay->GetPlayState(), CReplayMgr::STATE_IDLE);
    EXPECT_FALSE(replay->IsOpen());
    // The folder was empty and no name was given, so the first automatic number is used.
    const std::string path = InstanceCReplayFileMgr()->GetPath();
    EXPECT_EQ(path, "Replay\\TervalonReplay_0001.qrf");

    // Chosen in the selection window: its lines, then OK.
    UISelectReplayDataWnd* select = ListReplays();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->GetLine(1), "char Keeper");
    EXPECT_EQ(select->GetLine(2), "map small");
    EXPECT_EQ(select->GetLine(4), "0:00:03");
    Command(select, UISelectReplayDataWnd::ID_OK);
    ASSERT_TRUE(replay->IsOpen());
    EXPECT_TRUE(windows_.boxTexts.empty());

    // The login mode's hand-over: the map entered again as a playback.
    replay->SetPlayState(CReplayMgr::STATE_PAUSED);
    // The speed here and the pause time below are set to odd values on purpose, so the checks
    // after OnInit can tell a reset from a value that was never touched.
    replay->SetSpeed(2.0f);
    mode_.OnExit();
    mode_.m_replayPauseTime = 77;
    mode_.OnInit("small.rsw");
    ASSERT_NE(mode_.m_world, nullptr);
    // The chat line was already shown while recording. Without this the check for "well met" would
    // pass even if the playback showed nothing.
    windows_.chatLines.clear();
    ASSERT_NE(Actor(kWndEarlyAid), nullptr) << "in view at the start: from the start state";
    EXPECT_EQ(replay->GetSpeed(), 1.0f) << "every playback starts at its own pace";
    EXPECT_EQ(mode_.m_replayPauseTime, 0u);
    // Pell's record lies at 1000 ms and the playback is still paused, so he must not be there yet.
    EXPECT_EQ(Actor(kWndLateAid), nullptr);

    auto* panel = dynamic_cast<UIReplayControlWnd*>(windows_.GetWindow(UIReplayControlWnd::kWindowId));
    ASSERT_NE(panel, nullptr) << "the game mode makes the panel for a playback";
    Command(panel, UIReplayControlWnd::ID_PLAY);
    EXPECT_EQ(replay->GetPlayState(), CReplayMgr::STATE_PLAYING);
    // Four frames of 1500 ms make 6000 ms, twice the recorded 3000 at speed 1.0, so the end is
    // reached within the loop. Update comes before ProcessPackets so that records falling due in a
    // frame can be handled in that same frame.
    for (int frame = 0; frame < 4; ++frame) {
        clock_.Advance(1500);
        replay->Update();
        mode_.ProcessPackets();
    }
    EXPECT_EQ(replay->GetPlayState(), CReplayMgr::STATE_PAUSED) << "the end of the replay";
    CGameActor* late = Actor(kWndLateAid);
    ASSERT_NE(late, nullptr);
    int32_t x = 0, y = 0;
    CellOf(*late, x, y);
    EXPECT_EQ(x, 46);
    EXPECT_EQ(y, 47);
    CellOf(*Actor(kWndEarlyAid), x, y);
    EXPECT_EQ(x, 44);
    bool chatShown = false;
    for (const std::string& line : windows_.chatLines) chatShown |= line.find("well met") != std::string::npos;
    EXPECT_TRUE(chatShown);
    ASSERT_NE(late->m_shopTitle, nullptr);
    EXPECT_EQ(late->m_shopTitle->GetShownTitle(), "Fresh herbs");
    ASSERT_NE(Actor(kWndEarlyAid)->m_chatRoomTitle, nullptr);
    EXPECT_EQ(Actor(kWndEarlyAid)->m_chatRoomTitle->GetTitle(), "Talk here");

    // A map change held the playback: the next map goes on from the records,
    // not from the recording's start state again.
    replay->SetPlayState(CReplayMgr::STATE_PLAYING_HELD);
    mode_.OnExit();
    mode_.OnInit("small.rsw");
    ASSERT_NE(mode_.m_world, nullptr);
    EXPECT_EQ(Actor(kWndEarlyAid), nullptr);
    EXPECT_EQ(replay->GetPlayState(), CReplayMgr::STATE_PLAYING);
}

// The prefixes a_ to d_ fix the rows: 0 can be played, 1 has a server type without a name, 2 is no
// replay at all and 3 belongs to another service.
TEST_F(ReplayWindowsTest, TheSelectionShowsTheChosenFileAndRefusesWhatItCannotPlay) {
    // 3723000 ms are 3600 + 120 + 3 seconds, shown as 1:02:03.
    PutReplay("a_pvp.qrf", 4, 3723000);
    PutReplay("b_seven.qrf", 7);
    dir_.Write("Replay/c_broken.qrf", "not a replay");
    ReplayFileContent other;
    other.info = ReplayInfo(g_serviceType + 1, "Other", "small", 0);
    const std::vector<uint8_t> bytes = WriteReplayFile(other);
    dir_.Write("Replay/d_other.qrf", std::string(bytes.begin(), bytes.end()));

    UISelectReplayDataWnd* select = ListReplays();
    ASSERT_NE(select, nullptr);
    ASSERT_EQ(select->GetList()->GetItemCount(), 4);
    EXPECT_EQ(select->GetLine(0), "server PVP");
    EXPECT_EQ(select->GetLine(1), "char Watcher");
    // The format pads nothing, so minute 5 appears as a single digit.
    EXPECT_EQ(select->GetLine(3), "2026-12-13 17:5:42");
    EXPECT_EQ(select->GetLine(4), "1:02:03");
    struct Case {
        int32_t row;
        bool readable;
    };
    // The unreadable rows come first, while row 0's lines are still showing, so this proves that
    // old lines are cleared. Going back to row 0 then proves that they return.
    for (const Case c : {Case{1, false}, Case{2, false}, Case{0, true}}) {
        select->SendMsg(nullptr, UISelectReplayDataWnd::MSG_SELECT, c.row);
        EXPECT_EQ(select->GetLine(0).empty(), !c.readable) << c.row;
        EXPECT_EQ(select->GetLine(1), c.readable ? "char Watcher" : MsgStr(1969)) << c.row;
    }
    // A click on a row shows that file's lines at once.
    UIReplayListBox* list = select->GetList();
    // One pixel below the first row's height falls into row 1; y = 1 further down falls into row
    // 0.
    list->OnLBtnDown(4, list->GetRowHeight() + 1);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(select->GetLine(1), MsgStr(1969)) << "type 7 has no name";
    list->OnLBtnDown(4, 1);
    EXPECT_EQ(select->GetLine(0), "server PVP");
    const char* const names[] = {"Primary", "Pelmor", "Local", "InstantEvent", "PVP", "PK"};
    for (int32_t type = 0; type < 6; ++type) EXPECT_STREQ(UISelectReplayDataWnd::ServerTypeName(type), names[type]);
    EXPECT_EQ(UISelectReplayDataWnd::ServerTypeName(6), nullptr);
    EXPECT_EQ(UISelectReplayDataWnd::ServerTypeName(-1), nullptr);

    // OK on a file of another service: the box, the file closed again.
    select->SendMsg(nullptr, UISelectReplayDataWnd::MSG_SELECT, 3);
    Command(select, UISelectReplayDataWnd::ID_OK);
    ASSERT_EQ(windows_.boxTexts.size(), 1u);
    EXPECT_EQ(windows_.boxTexts[0], MsgStr(1970));
    EXPECT_FALSE(InstanceCReplayMgr()->IsOpen());
    select->SendMsg(nullptr, UISelectReplayDataWnd::MSG_SELECT, 2);
    Command(select, UISelectReplayDataWnd::ID_OK);
    EXPECT_EQ(windows_.boxTexts.back(), MsgStr(1969));

    // Cancel leaves the replays.
    WndNotingMode login;
    // From here on the window's messages reach this mode, so Cancel must have sent exactly one.
    InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_LOGIN, &login);
    Command(select, UISelectReplayDataWnd::ID_CANCEL);
    EXPECT_EQ(login.messages, (std::vector<int32_t>{UISelectReplayDataWnd::kModeMsgLeft}));
    EXPECT_EQ(InstanceCReplayMgr()->GetPlayState(), CReplayMgr::STATE_IDLE);
}

TEST_F(ReplayWindowsTest, AnEmptyFolderListsNothingAndOkDoesNothing) {
    UISelectReplayDataWnd* select = ListReplays();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->GetList()->GetItemCount(), 0);
    Command(select, UISelectReplayDataWnd::ID_OK);
    EXPECT_TRUE(windows_.boxTexts.empty());
    EXPECT_FALSE(InstanceCReplayMgr()->IsOpen());
}

TEST_F(ReplayWindowsTest, ThePanelSwapsPlayAndPauseAndJumpsOnlyForward) {
    CReplayMgr* replay = InstanceCReplayMgr();
    // Ten minutes with a map change at 280 s.
    std::vector<CReplayMgr::Record> records;
    // Thirty-one records, 20 s apart, the last at 600000 ms, which sets the replay's length.
    for (uint32_t ms = 0; ms <= 600000; ms += 20000) {
        CReplayMgr::Record record;
        record.milliseconds = ms;
        record.bytes = ByteWriter().U16(0x0080).U32(1).U8(0).Take();
        records.push_back(record);
    }
    // Index 14 is the record at 14 * 20000 = 280000 ms. It lies between 120 s and 300 s, so the
    // jump below has to pass over the map change.
    records[14].milliseconds = 280000;
    records[14].bytes = ByteWriter().U16(0x0091).FixedString("small.gat", 16).U16(40).U16(41).Take();
    replay->SetPlayState(CReplayMgr::STATE_PAUSED);
    replay->SetPlaybackRecords(records);
    auto* panel = Make<UIReplayControlWnd>(UIReplayControlWnd::kWindowId);
    ASSERT_NE(panel, nullptr);
    // Not a game mode: the panel then shows no location.
    WndNotingMode game;
    InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_LOGIN, &game);

    // A click on play: the mode hears 276 and the pause button takes its place.
    UIReplayButton* play = panel->GetPlayButton();
    // Gives the button a size, so that press and release at (2, 2) both fall inside it.
    play->Create(20, 20);
    play->OnLBtnDown(2, 2);
    play->OnLBtnUp(2, 2);
    EXPECT_EQ(game.messages, (std::vector<int32_t>{276}));
    EXPECT_TRUE(panel->IsPlaying());
    // Both buttons exist all the time; the one not in use is moved out of sight to x = -100, and
    // the other stands at x = 5.
    EXPECT_EQ(panel->GetPauseButton()->GetX(), 5);
    EXPECT_EQ(play->GetX(), -100);
    UIReplayButton* pause = panel->GetPauseButton();
    pause->Create(20, 20);
    pause->OnLBtnDown(2, 2);
    pause->OnLBtnUp(2, 2);
    EXPECT_EQ(game.messages.back(), 277);
    EXPECT_FALSE(panel->IsPlaying());
    EXPECT_EQ(play->GetX(), 5);

    // At 20 %: a click at 50 % jumps to 300 s, 10 % does nothing, the end to 99 %.
    replay->SetPlayState(CReplayMgr::STATE_PLAYING);
    // 120000 of 600000 ms is 20 %, the 200 in the first case. Target and current position are
    // given in thousandths.
    replay->SetSeekTarget(120000);
    replay->ApplySeek();
    struct Case {
        intptr_t target, current;
        uint32_t clock;
    };
    // 100 lies behind 200, so the clock stays at 120000. 500 gives half of 600000. 1000 is held at
    // 99 %, which is 594000.
    const Case cases[] = {{100, 200, 120000}, {500, 200, 300000}, {1000, 500, 594000}};
    for (const Case& c : cases) {
        panel->SendMsg(nullptr, UIReplayControlWnd::MSG_SEEK, c.target, c.current);
        EXPECT_EQ(replay->GetPlayClock(), c.clock) << c.target;
        // Carries out the pending jump before the next case, which starts from the new position.
        replay->ApplySeek();
    }
    panel->SendMsg(nullptr, UIReplayControlWnd::MSG_REFRESH);
    EXPECT_EQ(panel->GetLine(0), "0:09:54 / 0:10:00");
    EXPECT_EQ(panel->GetLine(1), "speed 1");

    // Stop and end both set the speed back.
    for (int32_t control : {UIReplayControlWnd::ID_STOP, UIReplayControlWnd::ID_END}) {
        // The speed is raised before each command, so that both have something to set back.
        replay->SpeedUp();
        Command(panel, control);
        EXPECT_EQ(replay->GetSpeed(), 1.0f) << control;
    }
    // Stop sent 278 and end 281. The jumps and the refresh sent the mode nothing, or there would
    // be more than four entries.
    EXPECT_EQ(game.messages, (std::vector<int32_t>{276, 277, 278, 281}));
}

// A single record sets the length: 240000 ms is just too short, 300000 ms is the first length that
// may be jumped in.
TEST_F(ReplayWindowsTest, TheBarSeeksOnlyReplaysOfFiveMinutesOrMore) {
    CReplayMgr* replay = InstanceCReplayMgr();
    for (uint32_t minutes : {4u, 5u}) {
        std::vector<CReplayMgr::Record> records(1);
        records[0].milliseconds = minutes * 60000;
        records[0].bytes = ByteWriter().U16(0x0080).U32(1).U8(0).Take();
        replay->SetPlaybackRecords(records);
        // The old panel goes first, so the new one is made with the new records already in place.
        windows_.DeleteWindow(UIReplayControlWnd::kWindowId);
        auto* panel = Make<UIReplayControlWnd>(UIReplayControlWnd::kWindowId);
        ASSERT_NE(panel, nullptr);
        replay->SetPlayState(CReplayMgr::STATE_PLAYING);
        UIReplayBarGraph* bar = panel->GetBar();
        ASSERT_NE(bar, nullptr);
        bar->OnLBtnUp(bar->GetWidth() / 2, 5);
        EXPECT_EQ(replay->IsSeekPending(), minutes == 5u) << minutes;
        // Uses up the jump that the five-minute case leaves pending.
        replay->ApplySeek();
        replay->SetPlayState(CReplayMgr::STATE_IDLE);
    }
}

TEST_F(ReplayWindowsTest, TheOptionsCascadeAndFollowUnseenBoxes) {
    auto* bar = Make<UIReplayRECControlWnd>(UIReplayRECControlWnd::kWindowId);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetView(), UIReplayRECControlWnd::VIEW_IDLE);
    Command(bar, UIReplayRECControlWnd::ID_OPTIONS);
    EXPECT_EQ(bar->GetHeight(), 200);
    EXPECT_EQ(bar->GetWidth(), 194);
    EXPECT_EQ(bar->GetOptionBox(UIReplayRECControlWnd::OPT_GUILD)->GetX(), -100);
    EXPECT_EQ(bar->GetOptionBox(UIReplayRECControlWnd::OPT_STATUS)->GetX(), -100);
    EXPECT_EQ(bar->GetOptionBox(UIReplayRECControlWnd::OPT_SKILL)->GetY(), 117);

    using O = UIReplayRECControlWnd::Option;
    // SetCheck works on the box itself, so the cascade is set off by the box's change and not by a
    // command to the bar.
    auto check = [&](O option, int32_t state) { bar->GetOptionBox(option)->SetCheck(state); };
    // Which flags are on after each step, in the options' order.
    auto flags = [&] {
        // Each call also compares the bar's flags with the options in the replay manager, so every
        // step below checks both sides.
        std::string on;
        for (int32_t i = 0; i < UIReplayRECControlWnd::OPTION_COUNT; ++i) {
            on += bar->GetOptionFlag(i) ? '1' : '0';
            EXPECT_EQ(InstanceCReplayMgr()->GetInfo().options[i], bar->GetOptionFlag(i) ? 1 : 0) << i;
        }
        return on;
    };
    // SetUp left all options on; taking the basic one away takes all the others with it.
    check(O::OPT_BASICINFO, 0);
    EXPECT_EQ(flags(), "0000000000");
    // Position 3 is the skill option. Turning it on brings position 0 back too, since no option
    // stands without the basic one.
    check(O::OPT_SKILL, 1);
    EXPECT_EQ(flags(), "1001000000");
    check(O::OPT_ALL, 1);
    EXPECT_EQ(flags(), "1111111111");
    // Besides position 3 the last flag goes off as well, because no longer everything is chosen.
    check(O::OPT_SKILL, 0);
    EXPECT_EQ(flags(), "1110111110");
    Command(bar, UIReplayRECControlWnd::ID_BACK);
    EXPECT_EQ(bar->GetHeight(), 34);

    // A saved layout that does not fit is put back to its defaults.
    windows_.DeleteWindow(UIReplayRECControlWnd::kWindowId);
    LayoutRecord* record = windows_.GetLayouts().ForWindow(UIReplayRECControlWnd::kWindowId);
    ASSERT_NE(record, nullptr);
    // A width of 0 cannot fit. The record is changed while no bar exists, and the next Make has to
    // put it right; the restored 194 by 34 is the size of the closed bar.
    record->W() = 0;
    bar = Make<UIReplayRECControlWnd>(UIReplayRECControlWnd::kWindowId);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(std::vector<int32_t>(record->values.begin(), record->values.begin() + 4),
              (std::vector<int32_t>{259, 230, 194, 34}));
}

TEST_F(ReplayWindowsTest, ANamedRecordingStartsOnlyWithAPlainName) {
    auto* bar = Make<UIReplayRECControlWnd>(UIReplayRECControlWnd::kWindowId);
    ASSERT_NE(bar, nullptr);
    // With the box ticked, start only opens the naming view; the recording itself waits for
    // ID_NAMED_START.
    bar->GetUserNameBox()->SetCheck(1);
    EXPECT_TRUE(InstanceCReplayFileMgr()->m_useGivenName);
    Command(bar, UIReplayRECControlWnd::ID_START);
    EXPECT_EQ(bar->GetView(), UIReplayRECControlWnd::VIEW_NAMING);
    EXPECT_EQ(InstanceCReplayMgr()->GetPlayState(), CReplayMgr::STATE_IDLE);

    struct Case {
        std::string name;
        int32_t box;  // 0: none
    };
    // An empty name and one with item markup each get their own box, and the view stays so that
    // the user can try again.
    for (const Case& c : {Case{"", 1972}, Case{"see <ITEML>x</ITEML>", 2812}}) {
        bar->GetNameField()->SetText(c.name.c_str());
        Command(bar, UIReplayRECControlWnd::ID_NAMED_START);
        ASSERT_FALSE(windows_.boxTexts.empty());
        EXPECT_EQ(windows_.boxTexts.back(), MsgStr(c.box));
        EXPECT_EQ(bar->GetView(), UIReplayRECControlWnd::VIEW_NAMING);
    }
    bar->GetNameField()->SetText("evening hunt");
    Command(bar, UIReplayRECControlWnd::ID_NAMED_START);
    EXPECT_EQ(InstanceCReplayMgr()->GetPlayState(), CReplayMgr::STATE_RECORDING);
    EXPECT_EQ(InstanceCReplayFileMgr()->GetPath(), "Replay\\evening hunt.qrf");
    EXPECT_EQ(bar->GetView(), UIReplayRECControlWnd::VIEW_RECORDING);
    auto* options = dynamic_cast<UIButton*>(bar->GetControl(UIReplayRECControlWnd::ID_OPTIONS));
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->IsDisabled()) << "a recording can only be stopped";
    // Ending the recording leaves its file in the folder, which is what makes the name taken
    // below.
    Command(bar, UIReplayRECControlWnd::ID_STOP);

    // The same name again is taken: the view stays, the field is emptied.
    Command(bar, UIReplayRECControlWnd::ID_START);
    bar->GetNameField()->SetText("evening hunt");
    // Earlier refusals have already left boxes, so the test counts from here and expects just one
    // more.
    const size_t boxes = windows_.boxTexts.size();
    Command(bar, UIReplayRECControlWnd::ID_NAMED_START);
    EXPECT_EQ(windows_.boxTexts.size(), boxes + 1);
    EXPECT_EQ(windows_.boxTexts.back(), MsgStr(1989));
    EXPECT_EQ(bar->GetView(), UIReplayRECControlWnd::VIEW_NAMING);
    EXPECT_TRUE(bar->GetNameField()->GetText().empty());
}

// The light follows the wall clock on every tick, while the text is renewed less often.
TEST_F(ReplayWindowsTest, TheRunningTimeAndTheLightKeepTheirPace) {
    auto* bar = Make<UIReplayRECControlWnd>(UIReplayRECControlWnd::kWindowId);
    ASSERT_NE(bar, nullptr);
    Command(bar, UIReplayRECControlWnd::ID_START);
    ASSERT_EQ(InstanceCReplayMgr()->GetPlayState(), CReplayMgr::STATE_RECORDING);
    const uint32_t start = InstanceCReplayMgr()->GetStartTime();
    struct Step {
        uint32_t elapsed;
        const char* text;
        int32_t light;
    };
    // Set so that the wall clock's milliseconds pick the light.
    clock_.Set(start + 3723900);
    const uint32_t base = clock_.Now() % 1000;
    // The light is the quarter of the current second, 1 to 4: with base 900 the steps give 4, then
    // 1 (50 ms), then 1 (150 ms). At 3724050 the text still reads 03, because only 150 ms have
    // passed since it was set; after 250 ms it catches up to 04.
    const Step steps[] = {{3723900, "001:02:03", static_cast<int32_t>(base / 250) + 1},
                          {3724050, "001:02:03", static_cast<int32_t>((base + 150) % 1000 / 250) + 1},
                          {3724150, "001:02:04", static_cast<int32_t>((base + 250) % 1000 / 250) + 1}};
    for (const Step& s : steps) {
        clock_.Set(start + s.elapsed);
        bar->SendMsg(nullptr, UIReplayRECControlWnd::MSG_TICK);
        EXPECT_EQ(bar->GetTimeText(), s.text) << s.elapsed;
        EXPECT_EQ(bar->GetLitLight(), s.light) << s.elapsed;
    }
    // A hundred hours move the text.
    clock_.Set(start + 100u * 3600000u);
    bar->SendMsg(nullptr, UIReplayRECControlWnd::MSG_TICK);
    EXPECT_EQ(bar->GetTimeText(), "100:00:00");
    EXPECT_EQ(bar->GetTimeTextControl()->GetX(), 124);
    // The position is kept for the bar made again after a map change.
    bar->Move(300, 200);
    bar->SendMsg(nullptr, UIReplayRECControlWnd::MSG_STORE_POSITION);
    EXPECT_EQ(InstanceCReplayMgr()->m_recWindowX, 300);
    EXPECT_EQ(InstanceCReplayMgr()->m_recWindowY, 200);
    Command(bar, UIReplayRECControlWnd::ID_STOP);
}

}  // namespace
