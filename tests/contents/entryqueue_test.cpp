// The battleground entry queue on the handler bench: the queue list read
// from the data script, the entry window (157) with its tests, confirmation
// and help window (211), the server's packets through the real dispatcher,
// the stand-by (209) and call (210) windows made by the real window factory,
// the call's countdown on a fake clock, and the replay's start state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/mappropertymgr.h"
#include "app/programlinks.h"
#include "base/bytewriter.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/entryqueue/entryqueueinfo.h"
#include "contents/entryqueue/entryqueuemgr.h"
#include "platform/messagebox.h"
#include "platform/path.h"
#include "support/data_script.h"
#include "support/handlerbench.h"
#include "support/recording_sound.h"
#include "ui/controls/uitextviewer.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windows/guildinfo.h"
#include "ui/windows/uientryqueuestandbywnd.h"
#include "ui/windows/uibuttonsofbasicwnd.h"
#include "ui/windows/uientryqueuewnd.h"
#include "ui/windows/uimenuiconwnd.h"

namespace {

using testsupport::Bytes;

// The texts the checks read, with their formats.
const std::map<int, std::string> kQueueTexts = {
    {2099, " accepted"},      {2114, " ended"},         {2115, " ready"},         {2126, "%s calls"},
    {2132, "You answered"},   {2134, "%d left"},        {2136, "Queue %s"},       {2137, "Total %d"},
    {2138, "Place %d"},       {2146, "alone?"},         {2147, "party?"},         {2148, "guild?"},
    {2150, "%d vs %d"},       {2151, "from %d"},        {2152, "up to %d"},       {2153, "%d to %d"},
    {2154, "anyone"},
};

// A queue script: each entry (id, name, display name, member count A, condition kind).
struct QueueScriptEntry {
    int32_t id;
    std::string name, display;
    int32_t countA, kind;
};

// Builds the Lua function that the manager calls for its list. The fixed values come back in later
// checks: 4 is the second member count, so 10 gives "10 vs 4" and a total of 14, and 30 and 70 are
// the bounds in the condition texts. Names go between quotes unescaped, so they must hold no quote
// or backslash.
std::string QueueScript(const std::vector<QueueScriptEntry>& queues) {
    std::string script = "function ReadEntryQueueList()\n";
    for (const QueueScriptEntry& q : queues)
        script += "  AddEntryQueue(" + std::to_string(q.id) + ", \"" + q.name + "\", \"" + q.display + "\", " +
                  std::to_string(q.countA) + ", 4, 0, 0, 0, 0, " + std::to_string(q.kind) +
                  ", 30, 70, \"r1\", \"r2\", \"r3\", \"kind\", \"pic.bmp\")\n";
    // An empty list still yields a function, which is a different case from a script that lacks
    // it.
    return script + "end\n";
}

// The name field has 24 bytes, so the whole packet has 26.
Bytes QueueNamePacket(uint16_t id, const std::string& name) { return ByteWriter().U16(id).FixedString(name, 24).Take(); }
// The bytes after the result are zeros, and rest must match the length of the packet with this id.
Bytes QueueResultPacket(uint16_t id, uint8_t result, size_t rest) { return ByteWriter().U16(id).U8(result).Zeros(rest).Take(); }
Bytes ApplyResultPacket(uint8_t result, const std::string& name) {
    return ByteWriter().U16(0x08D8).U8(result).FixedString(name, 24).Take();
}
// 30 bytes: the id, a 24-byte name and the number.
Bytes StandbyNotice(const std::string& name, int32_t number) {
    return ByteWriter().U16(0x08D9).FixedString(name, 24).I32(number).Take();
}
// 50 bytes: the id and two name fields of 24 bytes.
Bytes ReadyNotice(const std::string& first, const std::string& second) {
    return ByteWriter().U16(0x08DF).FixedString(first, 24).FixedString(second, 24).Take();
}

// Gives each test a message table with known texts, the real queue windows and an empty desktop.
// The queue manager is left to the test, since its list depends on the script.
class EntryQueueBench : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        // A failed ASSERT in the base SetUp returns only from there, so it has to be checked
        // before going on.
        if (HasFatalFailure()) return;
        std::string table;
        // A text's position in the table is its id, so every id needs a line. Those not in
        // kQueueTexts become "M" and their number, for example "M2155", so a box with a different
        // id than expected is noticed.
        for (int id = 0; id < kMsgStringCount; ++id) {
            auto it = kQueueTexts.find(id);
            table += (it != kQueueTexts.end() ? it->second : "M" + std::to_string(id)) + "#\r\n";
        }
        dir_.Write("data/msgStringTable.txt", table);
        // Cleared after the file is written and before the table is loaded, so the loader looks
        // the path up afresh.
        platform::ClearPathCache();
        LoadMsgStringTable();
        RegisterEntryQueueWindows();
        // These four must be built as their true classes, because the tests cast them and read
        // their controls.
        windows_.realIds.insert({157, 209, 210, 211});
        // Window positions checked below depend on this size, as does the saved x of 2000 that
        // counts as off the screen.
        windows_.SetScreenSize(1024, 768);
        // False when another owner already made the manager; TearDown then leaves it alone.
        madeProperties_ = CMapPropertyMgr::CreateInstance();
    }
    void TearDown() override {
        windows_.DeleteAllWindows();
        // Deleting only queues the windows; this call frees them, while the manager they work with
        // still exists.
        windows_.ProcessPostDeletes();
        // Some tests destroy the manager themselves, so it may be gone already.
        if (InstanceCEntryQueueMgr()) CEntryQueueMgr::DestroyInstance();
        EntryQueueMap().clear();
        g_guildInfo.Clear();
        if (madeProperties_) CMapPropertyMgr::DestroyInstance();
        std::error_code ignored;
        // Remove the file, clear the path cache, then reload, in that order; otherwise later tests
        // would read the texts of this fixture. The error code overload does not throw if the file
        // is missing.
        std::filesystem::remove(dir_.Path() / "data" / "msgStringTable.txt", ignored);
        platform::ClearPathCache();
        LoadMsgStringTable();
        HandlerBench::TearDown();
    }
    // The manager made as start-up makes it, over a data script of these queues.
    void MakeManager(const std::vector<QueueScriptEntry>& queues) {
        // An empty result means the script was installed. It must come first, because
        // CreateInstance reads the list.
        ASSERT_EQ(testsupport::InstallDataScript(*data_, QueueScript(queues)), "");
        ASSERT_TRUE(CEntryQueueMgr::CreateInstance());
    }
    // Dereferences without a test, so it may be used only while a manager exists.
    CEntryQueueMgr& Manager() { return *InstanceCEntryQueueMgr(); }
    template <typename W>
    W* Window(int32_t id) {
        // Null both when the window is not open and when it is of another class.
        return dynamic_cast<W*>(windows_.GetWindow(id));
    }
    UIEntryQueueWnd* OpenEntryWindow() { return dynamic_cast<UIEntryQueueWnd*>(windows_.MakeWindow(157)); }
    // A null viewer gives an empty list instead of a crash.
    static std::vector<std::string> ViewerLines(const UITextViewer* viewer) {
        std::vector<std::string> lines;
        for (int32_t i = 0; viewer && i < viewer->GetItemCount(); ++i) lines.push_back(viewer->GetItem(i));
        return lines;
    }

    ScopedProgramScriptLinks links_;
    bool madeProperties_ = false;
};

// With the "y" added below, the queue's name has 30 bytes, more than a 24-byte name field can
// hold. The packets carry its first 23 bytes and a zero.
const std::string kQueueBenchLongName = "Thirtycharacterqueuenamexxxxx";  // 29 bytes
// The ids are out of order on purpose: the list must show them as 2, 5, 9.
const std::vector<QueueScriptEntry> kQueueBenchThree = {
    {5, "Fifth", "Fifth Field", 10, 1}, {2, kQueueBenchLongName + "y", "Second Field", 10, 3}, {9, "Ninth", "Ninth Field", 10, 0}};

TEST_F(EntryQueueBench, ApplyAloneStandByAndTheCallThatLapses) {
    MakeManager(kQueueBenchThree);
    RecordingSound sound;
    UIEntryQueueWnd* entry = OpenEntryWindow();
    ASSERT_NE(entry, nullptr);
    UIEntryQueueListBox* list = entry->GetQueueList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetItem(0), "Second Field");
    EXPECT_EQ(list->GetItem(1), "Fifth Field");
    EXPECT_EQ(list->GetItem(2), "Ninth Field");
    EXPECT_EQ(entry->GetSelectedIndex(), 0);
    EXPECT_EQ(entry->GetRowValue(0), "Second Field");
    // Opening the window selects its first row and makes that row's queue current, without any
    // click.
    ASSERT_NE(Manager().CurrentQueue, nullptr);
    EXPECT_EQ(Manager().CurrentQueue->Id, 2);

    // Apply alone, OK in the confirmation: the 30-byte name leaves as 23 bytes and a zero.
    windows_.boxAnswer = UIWindowMgr::MODAL_OK;
    entry->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIEntryQueueWnd::ID_APPLY_ALONE);
    ASSERT_FALSE(windows_.boxTexts.empty());
    EXPECT_EQ(windows_.boxTexts.back(), "Second Field alone?");
    const Bytes apply = Requests(0x08D7, 1)[0];
    // The id low byte first, then 1 as a two-byte value for applying alone. With the name field
    // this makes 28 bytes.
    Bytes expected = {0xD7, 0x08, 0x01, 0x00};
    expected.insert(expected.end(), kQueueBenchLongName.begin(), kQueueBenchLongName.begin() + 23);
    expected.push_back(0);
    EXPECT_EQ(apply, expected);

    // Accepted: the stand-by window, the request sound and the chat line.
    Feed(ApplyResultPacket(1, kQueueBenchLongName.substr(0, 23)));
    // The pointer stays in use for the stand-by notice, which must fill this same window and not
    // open a new one.
    auto* standby = Window<UIEntryQueueStandByWnd>(209);
    ASSERT_NE(standby, nullptr);
    EXPECT_EQ(standby->GetX(), 377);
    EXPECT_EQ(standby->GetY(), 324);
    EXPECT_EQ(std::count(sound.played.begin(), sound.played.end(), "se_btg_request.wav"), 1);
    ASSERT_FALSE(windows_.chatTexts.empty());
    // The chat line uses the display name of the current queue and not the name in the packet.
    EXPECT_EQ(windows_.chatTexts.back().text, "[Second Field] accepted");
    EXPECT_EQ(windows_.chatTexts.back().colour, 0x4763FFu);
    EXPECT_EQ(Manager().Waiting, 1);
    EXPECT_STREQ(Manager().ReportedName, kQueueBenchLongName.substr(0, 23).c_str());

    // Standing by: the counts of the current queue, and the entry window goes.
    Feed(StandbyNotice(kQueueBenchLongName.substr(0, 23), 4));
    // The name line repeats the notice, the total is 10 + 4 from the queue's two counts, and the
    // place is the notice's number.
    EXPECT_EQ(ViewerLines(standby->GetTextViewer()),
              (std::vector<std::string>{"Queue " + kQueueBenchLongName.substr(0, 23), "Total 14", "Place 4"}));
    EXPECT_EQ(windows_.GetWindow(157), nullptr);

    // The call: counted on the fake clock, refused by itself at the 20th second.
    Feed(ReadyNotice("Battle7", "Team North"));
    auto* call = Window<UIEntryQueueRequestWnd>(210);
    ASSERT_NE(call, nullptr);
    // Again the current queue's display name; the "Battle7" of the notice does not appear.
    EXPECT_EQ(ViewerLines(call->GetTextViewer()).at(0), "Second Field calls");
    EXPECT_EQ(sound.played.back(), "se_btg_ready.wav");
    EXPECT_EQ(windows_.chatTexts.back().text, "[Second Field] ready");
    // The first pass already counts one second without any clock movement, so the text goes
    // straight to 19.
    call->OnProcess();
    call->OnDraw();
    EXPECT_EQ(call->GetCountdownText(), "19 left");
    // Eighteen passes take the count from 19 down to 1.
    for (int second = 2; second <= 19; ++second) {
        // A step just over a second counts whether the window compares with "more than" or "at
        // least" 1000.
        clock_.Advance(1001);
        call->OnProcess();
        call->OnDraw();
    }
    EXPECT_EQ(call->GetCountdownText(), "1 left");
    EXPECT_NE(windows_.GetWindow(210), nullptr);
    // The twentieth count: the window declines by itself, with no button pressed.
    clock_.Advance(1001);
    call->OnProcess();
    call->OnDraw();
    const Bytes decline = Requests(0x08E0, 1)[0];
    // Answer 2 is a decline. The first name is that of the current queue, not the "Battle7" of the
    // notice, and the second is the notice's second name.
    Bytes declined = {0xE0, 0x08, 0x02};
    declined.insert(declined.end(), kQueueBenchLongName.begin(), kQueueBenchLongName.begin() + 23);
    declined.push_back(0);
    const std::string team = "Team North";
    declined.insert(declined.end(), team.begin(), team.end());
    // Pads the second name with zeros: 3 + 24 + 24 = 51 bytes.
    declined.resize(51, 0);
    EXPECT_EQ(decline, declined);
    EXPECT_EQ(windows_.GetWindow(209), nullptr);
    EXPECT_EQ(windows_.GetWindow(210), nullptr);
    EXPECT_EQ(Manager().Waiting, 0);
    // Frees the closed call window, so the next notice makes a fresh one. The old call pointer
    // must not be used after this.
    windows_.ProcessPostDeletes();

    // A second call accepted: answer 1 and the pale yellow line.
    Feed(ReadyNotice("Battle7", "Team North"));
    call = Window<UIEntryQueueRequestWnd>(210);
    ASSERT_NE(call, nullptr);
    call->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIEntryQueueRequestWnd::ID_OK);
    // Two are asked for because the earlier decline is still the first in the list; the new answer
    // is at index 1.
    const std::vector<Bytes> answers = Requests(0x08E0, 2);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].at(2), 1);
    EXPECT_EQ(windows_.chatTexts.back().text, "You answered");
    EXPECT_EQ(windows_.chatTexts.back().colour, 0x64FFFFu);
    EXPECT_EQ(windows_.GetWindow(210), nullptr);
}

// Each result code has its own message, and codes without one pass silently. None but 1 may set
// the waiting state, open the stand-by window or play the sound.
TEST_F(EntryQueueBench, ApplyResultsByTheTable) {
    MakeManager({{3, "Vale", "Green Vale", 10, 1}});
    ASSERT_TRUE(Manager().SelectQueue(3));
    RecordingSound sound;
    struct Case {
        uint8_t result;
        int box;  // 0: none
    };
    // The messages do not simply follow the codes: 9 shows 2108 and 10 shows 2107. Codes 11, 0 and
    // 200 stand for those without an entry.
    const Case cases[] = {{2, 2100}, {3, 2101}, {4, 2102}, {5, 2103}, {6, 2104}, {7, 2105}, {8, 2106},
                          {9, 2108}, {10, 2107}, {15, 2109}, {11, 0},    {0, 0},    {200, 0}};
    for (const Case& c : cases) {
        windows_.boxTexts.clear();
        Feed(ApplyResultPacket(c.result, "Vale"));
        if (c.box) {
            EXPECT_EQ(windows_.boxTexts, std::vector<std::string>{MsgStr(c.box)}) << int(c.result);
        } else {
            EXPECT_TRUE(windows_.boxTexts.empty()) << int(c.result);
        }
        EXPECT_EQ(Manager().Waiting, 0) << int(c.result);
        EXPECT_EQ(windows_.GetWindow(209), nullptr) << int(c.result);
    }
    EXPECT_EQ(std::count(sound.played.begin(), sound.played.end(), "se_btg_request.wav"), 0);
    // Refusals leave the reported name empty; only an acceptance stores it.
    EXPECT_STREQ(Manager().ReportedName, "");
    // Accepted while the stand-by window is open: it closes, the rest follows.
    windows_.MakeWindow(209);
    Feed(ApplyResultPacket(1, "Vale"));
    // An acceptance toggles the window: open it closes, closed it opens. The sound, the waiting
    // state and the name do not depend on which happens.
    EXPECT_EQ(windows_.GetWindow(209), nullptr);
    EXPECT_EQ(Manager().Waiting, 1);
    EXPECT_EQ(std::count(sound.played.begin(), sound.played.end(), "se_btg_request.wav"), 1);
    EXPECT_STREQ(Manager().ReportedName, "Vale");
    // A name without its zero keeps 23 bytes.
    Feed(ApplyResultPacket(1, std::string(24, 'n')));
    // The 24 bytes fill the field with no room for a zero. The last one is given up for the
    // terminator.
    EXPECT_STREQ(Manager().ReportedName, std::string(23, 'n').c_str());
}

// Covers the two answers that share a result table, 0x08DB and 0x08DE, and then the notices and
// the reset. Results 1 and 14 of 0x08DB alone close the stand-by window and end the waiting.
TEST_F(EntryQueueBench, CancelResultsQueueErrorsAndTheReset) {
    MakeManager({{3, "Vale", "Green Vale", 10, 1}});
    struct Case {
        uint16_t id;
        uint8_t result;
        int box;
        bool closesStandby;
    };
    // 0x08DB prints its line and forgets the queue for every result; 0x08DE only boxes.
    const Case cases[] = {{0x08DB, 1, 2110, true},  {0x08DB, 3, 2111, false}, {0x08DB, 11, 2112, false},
                          {0x08DB, 14, 2113, true}, {0x08DB, 7, 0, false},    {0x08DE, 3, 2111, false},
                          {0x08DE, 11, 2112, false}, {0x08DE, 1, 0, false}};
    for (const Case& c : cases) {
        // Set again for each case, because 0x08DB forgets the current queue and may clear the
        // rest.
        ASSERT_TRUE(Manager().SelectQueue(3));
        Manager().Waiting = 1;
        windows_.MakeWindow(209);
        windows_.boxTexts.clear();
        windows_.chatTexts.clear();
        // 24 zeros stand in for the name field; the handler's line takes its name from the current
        // queue instead.
        Feed(QueueResultPacket(c.id, c.result, 24));
        const std::string what = std::to_string(c.id) + "/" + std::to_string(c.result);
        if (c.box)
            EXPECT_EQ(windows_.boxTexts, std::vector<std::string>{MsgStr(c.box)}) << what;
        else
            EXPECT_TRUE(windows_.boxTexts.empty()) << what;
        EXPECT_EQ(windows_.GetWindow(209) == nullptr, c.closesStandby) << what;
        // Waiting goes together with the window: 0 where it closed, still 1 where it stayed.
        EXPECT_EQ(Manager().Waiting, c.closesStandby ? 0 : 1) << what;
        // The line appears even for result 7, which has no box.
        if (c.id == 0x08DB) {
            ASSERT_EQ(windows_.chatTexts.size(), 1u) << what;
            EXPECT_EQ(windows_.chatTexts[0].text, "[Green Vale] ended") << what;
            EXPECT_EQ(windows_.chatTexts[0].colour, 0x0000FFu) << what;
            EXPECT_EQ(Manager().CurrentQueue, nullptr) << what;
        } else {
            EXPECT_TRUE(windows_.chatTexts.empty()) << what;
            EXPECT_NE(Manager().CurrentQueue, nullptr) << what;
        }
        windows_.ProcessPostDeletes();
    }
    // With no current queue the line has nothing between the brackets.
    Manager().CurrentQueue = nullptr;
    windows_.chatTexts.clear();
    Feed(QueueResultPacket(0x08DB, 3, 24));
    EXPECT_EQ(windows_.chatTexts.at(0).text, "[] ended");
    // The notice 0x08DC is framed and changes nothing; the reset forgets queue and waiting.
    ASSERT_TRUE(Manager().SelectQueue(3));
    Manager().Waiting = 1;
    // The count of dispatched packets shows that both were cut at their right lengths, 26 and 51
    // bytes. Without it, "nothing changed" could also mean that they never arrived.
    const int64_t before = mode_.dispatched;
    Feed({QueueNamePacket(0x08DC, "Vale"), ByteWriter().U16(0x08E1).U8(0).Zeros(48).Take()});
    EXPECT_EQ(mode_.dispatched, before + 2);
    EXPECT_NE(Manager().CurrentQueue, nullptr);
    EXPECT_EQ(Manager().Waiting, 1);
    // The reset is the bare two-byte id.
    Feed(ByteWriter().U16(0x090E).Take());
    EXPECT_EQ(Manager().CurrentQueue, nullptr);
    EXPECT_EQ(Manager().Waiting, 0);
}

TEST_F(EntryQueueBench, StandbyAndReadyNoticesEdges) {
    MakeManager({{3, "Vale", "Green Vale", 10, 1}, {4, "Ridge", "High Ridge", 6, 1}});
    RecordingSound sound;
    // No current queue: found by name; another current queue keeps its counts.
    Feed(StandbyNotice("Ridge", 8));
    // With nothing current, the notice looks the queue up by name and makes it current.
    ASSERT_NE(Manager().CurrentQueue, nullptr);
    EXPECT_EQ(Manager().CurrentQueue->Id, 4);
    auto* standby = Window<UIEntryQueueStandByWnd>(209);
    ASSERT_NE(standby, nullptr);
    // Ridge has 6 + 4 members.
    EXPECT_EQ(standby->m_total, 10);
    ASSERT_TRUE(Manager().SelectQueue(3));
    Feed(StandbyNotice("Ridge", 2));
    EXPECT_EQ(standby->m_queueName, "Ridge");
    // The name is the one in the notice, but the total is still 10 + 4 of the current Vale. A
    // notice does not replace a queue that is already current.
    EXPECT_EQ(standby->m_total, 14);
    EXPECT_EQ(standby->m_standbyNumber, 2);
    // A name no queue has, with no current queue: the window opens empty.
    windows_.DeleteWindow(209);
    windows_.ProcessPostDeletes();
    Manager().CurrentQueue = nullptr;
    Feed(StandbyNotice("Nowhere", 1));
    standby = Window<UIEntryQueueStandByWnd>(209);
    ASSERT_NE(standby, nullptr);
    // Without a queue there are no counts to show, so no line is written, but the waiting state is
    // set all the same.
    EXPECT_TRUE(ViewerLines(standby->GetTextViewer()).empty());
    EXPECT_EQ(Manager().Waiting, 1);

    // A ready notice while the call is open closes it: names kept, no sound, no line.
    Feed(ReadyNotice("First", "Second"));
    ASSERT_NE(windows_.GetWindow(210), nullptr);
    // Taken before the second notice, so the checks after it see only what that notice adds.
    const size_t played = sound.played.size();
    const size_t lines = windows_.chatTexts.size();
    Feed(ReadyNotice("Again", std::string(30, 'z')));
    EXPECT_EQ(windows_.GetWindow(210), nullptr);
    EXPECT_EQ(sound.played.size(), played);
    EXPECT_EQ(windows_.chatTexts.size(), lines);
    EXPECT_STREQ(Manager().ReportedName, "Again");
    // 30 letters were given, the field carries 24 of them, and 23 are kept beside the zero.
    EXPECT_STREQ(Manager().ReadyName, std::string(23, 'z').c_str());
    // The forward answer plays its sound only for result 1.
    Feed({ByteWriter().U16(0x08E1).U8(2).Zeros(48).Take(), ByteWriter().U16(0x08E1).U8(1).Zeros(48).Take()});
    EXPECT_EQ(sound.played.back(), "se_btg_forward.wav");
    // One more sound for two packets: the result 2 in front was silent.
    EXPECT_EQ(sound.played.size(), played + 1);
}

// A message box runs its own loop, so packets can be handled while it is open. Here the notice
// opens or fills the stand-by window in the middle of the cancel answer, and the steps after the
// box must still have the last word.
TEST_F(EntryQueueBench, AStandbyNoticeWhileTheCancelBoxIsOpen) {
    MakeManager({{3, "Vale", "Green Vale", 10, 1}});
    ASSERT_TRUE(Manager().SelectQueue(3));
    Manager().Waiting = 1;
    windows_.MakeWindow(209);
    const Bytes notice = StandbyNotice("Vale", 3);
    // The hook can be called more than once while boxes are open; the flag lets the notice in only
    // the first time.
    bool fed = false;
    windows_.whileBoxOpen = [this, &notice, &fed] {
        if (fed) return;
        fed = true;
        // Called directly, because Feed is still busy with the cancel answer at this point.
        InstanceCEntryQueueMgr()->RecvStandbyInfo(notice);
    };
    Feed(QueueResultPacket(0x08DB, 1, 24));
    // The hook refers to local variables, so it is removed before they go out of scope.
    windows_.whileBoxOpen = nullptr;
    EXPECT_TRUE(fed);
    // The line names the queue of the answer; the answer's own steps come last.
    EXPECT_EQ(windows_.chatTexts.back().text, "[Green Vale] ended");
    EXPECT_EQ(windows_.GetWindow(209), nullptr);
    // The notice set this to 1 during the box, and the cancel answer clears it afterwards.
    EXPECT_EQ(Manager().Waiting, 0);
    EXPECT_EQ(Manager().CurrentQueue, nullptr);
}

TEST_F(EntryQueueBench, TheCancelLineNamesTheQueueAfterItsBoxAndLongNamesMatchNoNotice) {
    // The second queue's name of 30 bytes cannot fit in a packet's name field.
    MakeManager({{3, "Vale", "Green Vale", 10, 1}, {5, std::string(30, 'L'), "Long Way", 4, 1}});
    ASSERT_TRUE(Manager().SelectQueue(3));
    Manager().Waiting = 1;
    windows_.MakeWindow(209);
    // A reset arriving while the cancel box is open: the line comes after the box.
    bool fed = false;
    windows_.whileBoxOpen = [&fed] {
        if (fed) return;
        fed = true;
        // The reset needs no packet data, so an empty one will do.
        InstanceCEntryQueueMgr()->RecvQueueReset({});
    };
    Feed(QueueResultPacket(0x08DB, 1, 24));
    windows_.whileBoxOpen = nullptr;
    ASSERT_TRUE(fed);
    // The queue is read after the box closes. By then the reset has cleared it, which leaves
    // nothing between the brackets.
    EXPECT_EQ(windows_.chatTexts.back().text, "[] ended");
    // The stand-by notice names the long queue as a name field holds it: the
    // declared name is longer, so no queue becomes current.
    Manager().CurrentQueue = nullptr;
    Feed(StandbyNotice(std::string(23, 'L'), 1));
    // Names are compared in full: 23 letters do not equal the declared 30. The queue of the first
    // test was already current, so its long name did not need to be found.
    EXPECT_EQ(Manager().CurrentQueue, nullptr);
    EXPECT_EQ(Manager().Waiting, 1);
}

// Walks through the refusals in the order the window tests them: the map, the status icon, then
// for a party its existence, its leader and its size, and for a guild the same three. The first
// test that fails decides the message, so several rows break two rules at once.
TEST_F(EntryQueueBench, ApplicationTestsInOrder) {
    MakeManager({{3, "Vale", "Green Vale", 3, 1}});
    UIEntryQueueWnd* entry = OpenEntryWindow();
    ASSERT_NE(entry, nullptr);
    struct Case {
        const char* what;
        // 0 is alone, 1 the party and 2 the guild. It also indexes the questions below.
        int32_t control;
        bool mapBlocked, iconHeld;
        int32_t online, offline;
        bool leader;
        int32_t guildId;
        bool master;
        int32_t guildCount, limit;
        int32_t box;  // the refusal, or 0 for the confirmation
    };
    // Sizes are refused only above the limit: 3 online against 3 pass and against 2 do not, a
    // guild of 12 against 10 is refused and one of 10 passes. Applying alone has no size test.
    const Case cases[] = {
        {"map before all", 0, true, true, 0, 0, false, 0, false, 0, 3, 2155},
        {"map for a party", 1, true, false, 3, 0, true, 0, false, 0, 3, 2155},
        {"status icon", 2, false, true, 0, 0, false, 5, true, 1, 3, 2156},
        {"no party, before the leader test", 1, false, false, 0, 0, false, 0, false, 0, 3, 2157},
        {"not the leader", 1, false, false, 2, 0, false, 0, false, 0, 3, 2158},
        {"three online fit three", 1, false, false, 3, 1, true, 0, false, 0, 3, 0},
        {"three online over two", 1, false, false, 3, 0, true, 0, false, 0, 2, 2159},
        {"negative limit never refuses", 1, false, false, 3, 0, true, 0, false, 0, -1, 0},
        {"no guild", 2, false, false, 0, 0, false, 0, false, 0, 3, 2160},
        {"not the master", 2, false, false, 0, 0, false, 5, false, 2, 3, 2161},
        {"guild over the limit", 2, false, false, 0, 0, false, 5, true, 12, 10, 2162},
        {"guild at the limit", 2, false, false, 0, 0, false, 5, true, 10, 10, 0},
        {"alone", 0, false, false, 0, 0, false, 0, false, 0, 3, 0},
    };
    const char* questions[] = {"Green Vale alone?", "Green Vale party?", "Green Vale guild?"};
    windows_.boxAnswer = UIWindowMgr::MODAL_CANCEL;  // Cancel in every confirmation
    for (const Case& c : cases) {
        InstanceCMapPropertyMgr()->Clear();
        // Cleared first in each pass, so a block set by one row does not reach the next.
        if (c.mapBlocked) InstanceCMapPropertyMgr()->SetProperty(data_->m_mapType, 19, 1);
        mode_.m_statusIcons.clear();
        if (c.iconHeld) mode_.m_statusIcons.push_back({668, {}});
        data_->m_partyMembers.clear();
        // Online members come first, then offline ones. The row with 3 online and 1 offline passes
        // a limit of 3, which shows that offline members are not counted.
        for (int32_t i = 0; i < c.online + c.offline; ++i) {
            CPartyMemberInfo member;
            member.state = 1;
            member.accountId = 100 + i;
            member.offline = i < c.online ? 0 : 1;
            data_->m_partyMembers.push_back(member);
        }
        data_->m_partyValue = c.leader ? 1 : 0;
        g_guildInfo.guildId = c.guildId;
        g_guildInfo.isMaster = c.master ? 1 : 0;
        g_guildInfo.memberCount = c.guildCount;
        // The manager hands the record out as const. Writing to it gives each row its own limit
        // without loading the script again, and it stays changed after the loop.
        const_cast<EntryQueueInfo*>(Manager().CurrentQueue)->MemberCountA = c.limit;
        windows_.boxTexts.clear();
        entry->SendMsg(nullptr, UIFrameWnd::kCommandMsg, c.control);
        // A refusal and the confirmation use the same kind of box, so exactly one text is expected
        // in either case.
        const std::string shown = c.box ? MsgStr(c.box) : questions[c.control];
        EXPECT_EQ(windows_.boxTexts, std::vector<std::string>{shown}) << c.what;
    }
    // Nothing went out on Cancel: the one request is the one confirmed now.
    windows_.boxAnswer = UIWindowMgr::MODAL_OK;
    entry->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIEntryQueueWnd::ID_APPLY_ALONE);
    const std::vector<Bytes> sent = Requests(0x08D7, 1);
    ASSERT_EQ(sent.size(), 1u);
    // The kind of application, 1 for alone.
    EXPECT_EQ(sent[0].at(2), 1);
    // Without a current queue applying alone ends silently at the confirmation.
    Manager().CurrentQueue = nullptr;
    windows_.boxTexts.clear();
    entry->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIEntryQueueWnd::ID_APPLY_ALONE);
    // No box at all, not even a question with an empty name.
    EXPECT_TRUE(windows_.boxTexts.empty());
}

// Goes through the entry window itself: where it opens, which rows it lists, how a row's condition
// reads, how clicks choose a row, and how the help and close commands behave.
TEST_F(EntryQueueBench, RowsByConditionKindRowChoiceHelpAndLayout) {
    MakeManager({{1, "a", "Kind Zero", 5, 0},
                 {2, "b", "Kind One", 5, 1},
                 {3, "c", "Kind Two", 5, 2},
                 {4, "d", "Kind Three", 5, 3},
                 {5, "e", "Kind Seven", 5, 7},
                 {6, "f", "Kind One", 5, 1}});
    // A saved place off the screen gives way to the default; the size stays.
    LayoutRecord* record = windows_.GetLayouts().ForWindow(157);
    ASSERT_NE(record, nullptr);
    // Beyond the screen width of 1024, and set before the window opens, because the place is read
    // at that moment.
    record->X() = 2000;
    UIEntryQueueWnd* entry = OpenEntryWindow();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetX(), 350);
    EXPECT_EQ(entry->GetY(), 150);
    EXPECT_EQ(entry->GetWidth(), 350);
    EXPECT_EQ(entry->GetHeight(), 350);
    UIEntryQueueListBox* list = entry->GetQueueList();
    // Queues 2 and 6 share the name "Kind One", so six queues make five rows, and the row keeps id
    // 2.
    ASSERT_EQ(list->GetItemCount(), 5) << "a repeated display name is listed once";
    EXPECT_EQ(list->GetQueueId(1), 2);
    // The index one past the last row and a negative one both give -1 instead of reading outside
    // the list.
    EXPECT_EQ(list->GetQueueId(5), -1);
    EXPECT_EQ(list->GetQueueId(-1), -1);
    // By condition kind 0, 1, 2, 3 and 7, with the bounds 30 and 70 of the script. Kind 7 reads
    // like kind 0.
    const std::string conditions[] = {"anyone", "from 30", "up to 30", "30 to 70", "anyone"};
    for (int32_t row = 0; row < 5; ++row) {
        entry->SendMsg(nullptr, UIEntryQueueWnd::kRowChosenMsg, 0, row);
        EXPECT_EQ(entry->GetRowValue(3), conditions[row]) << row;
        EXPECT_EQ(entry->GetRowValue(2), "5 vs 4") << row;
        // Row and id differ by one here only because the ids start at 1 and the dropped duplicate
        // is the last.
        EXPECT_EQ(Manager().CurrentQueue->Id, row + 1);
    }
    // A release over the empty part of the list changes nothing; over a row it shows that row.
    list->OnLBtnDown(5, list->GetRowHeight() * 12);
    // Row 12 lies below the five filled rows, so the queue of the last choice, 5, stays current.
    list->OnLBtnUp(5, list->GetRowHeight() * 12);
    EXPECT_EQ(Manager().CurrentQueue->Id, 5);
    // Two pixels into the second row, which has index 1 and queue 2.
    list->OnLBtnDown(5, list->GetRowHeight() + 2);
    list->OnLBtnUp(5, list->GetRowHeight() + 2);
    EXPECT_EQ(Manager().CurrentQueue->Id, 2);
    EXPECT_EQ(entry->GetSelectedIndex(), 1);

    // The help button toggles window 211; its nine lines come in order.
    entry->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIEntryQueueWnd::ID_HELP);
    auto* help = Window<UIEntryQueueHelpWnd>(211);
    ASSERT_NE(help, nullptr);
    std::vector<std::string> nine;
    // These ids have no entry in kQueueTexts, so the lines read "M2116" to "M2124".
    for (int id = 2116; id <= 2124; ++id) nine.push_back(MsgStr(id));
    EXPECT_EQ(ViewerLines(help->GetTextViewer()), nine);
    help->SendMsg(nullptr, UIFrameWnd::kCommandMsg, 1);
    EXPECT_NE(windows_.GetWindow(211), nullptr) << "only control 0 closes it";
    entry->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIEntryQueueWnd::ID_HELP);
    EXPECT_EQ(windows_.GetWindow(211), nullptr);
    // Command 4 closes the entry window and keeps its place.
    entry->Move(120, 80);
    entry->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIEntryQueueWnd::ID_CLOSE);
    EXPECT_EQ(windows_.GetWindow(157), nullptr);
    // The pointer is still valid, since a closed window is freed only by ProcessPostDeletes.
    // Storing after the close must write the moved place and not a default.
    entry->StoreInfo();
    EXPECT_EQ(record->X(), 120);
    EXPECT_EQ(record->Y(), 80);
}

// Replaces some texts with ones longer than the windows' line limit, then checks the buttons of
// the stand-by and call windows.
TEST_F(EntryQueueBench, ALongHelpTextIsCutAndTheStandbyButtons) {
    std::string table;
    // Only four ids differ from the plain "M" texts: two very long ones, and two short formats
    // that make the counts easy to see.
    for (int id = 0; id < kMsgStringCount; ++id)
        table += (id == 2116   ? std::string(300, 'h')
                  : id == 2136 ? std::string(280, 'q') + "%s"
                  : id == 2137 ? std::string("T%d")
                  : id == 2138 ? std::string("P%d")
                               : "M" + std::to_string(id)) +
                 "#\r\n";
    // Overwrites the fixture's table; TearDown removes the file again, so nothing more is needed
    // here.
    dir_.Write("data/msgStringTable.txt", table);
    platform::ClearPathCache();
    LoadMsgStringTable();
    MakeManager({{3, "Vale", "Green Vale", 10, 1}});
    ASSERT_TRUE(Manager().SelectQueue(3));
    windows_.MakeWindow(211);
    auto* help = Window<UIEntryQueueHelpWnd>(211);
    ASSERT_NE(help, nullptr);
    std::string first;
    // The viewer may break one text into several lines, so the pieces are joined. The other texts
    // start with "M", which makes the "h" enough to pick them.
    for (const std::string& line : ViewerLines(help->GetTextViewer()))
        if (!line.empty() && line[0] == 'h') first += line;
    // 259 of the 300 letters are kept.
    EXPECT_EQ(first, std::string(259, 'h'));

    auto* standby = dynamic_cast<UIEntryQueueStandByWnd*>(windows_.MakeWindow(209));
    ASSERT_NE(standby, nullptr);
    standby->SetInfo("One", 1, 1);
    // The second call replaces the lines of the first instead of adding to them.
    standby->SetInfo("Two", 2, 2);
    const std::vector<std::string> lines = ViewerLines(standby->GetTextViewer());
    std::string joined;
    for (const std::string& line : lines) joined += line;
    // The 280 letters in front of the name already pass the limit, so "Two" is cut off entirely,
    // while the short total and place lines stay whole.
    EXPECT_EQ(joined, std::string(259, 'q') + "T2P2") << "only the second set, each line cut at 259 bytes";
    // Cancel twice: two requests, the window stays; close sends nothing more.
    standby->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIEntryQueueStandByWnd::ID_CANCEL_WAITING);
    standby->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIEntryQueueStandByWnd::ID_CANCEL_WAITING);
    EXPECT_NE(windows_.GetWindow(209), nullptr);
    standby->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIEntryQueueStandByWnd::ID_CLOSE);
    EXPECT_EQ(windows_.GetWindow(209), nullptr);
    const std::vector<Bytes> cancels = Requests(0x08DA, 2);
    ASSERT_EQ(cancels.size(), 2u);
    EXPECT_EQ(cancels[0], QueueNamePacket(0x08DA, "Vale"));
    // Cancelling only asks the server. The queue is forgotten when the 0x08DB answer comes, not
    // here.
    EXPECT_EQ(Manager().CurrentQueue->Id, 3);
    // The call's title-bar close declines like Cancel.
    Manager().Waiting = 1;
    auto* call = dynamic_cast<UIEntryQueueRequestWnd*>(windows_.MakeWindow(210));
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->GetX(), 377);
    call->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIFrameWnd::kCloseButtonId);
    EXPECT_EQ(windows_.GetWindow(210), nullptr);
    EXPECT_EQ(Manager().Waiting, 0);
    // Answer 2, the same as when the countdown runs out.
    EXPECT_EQ(Requests(0x08E0, 1)[0].at(2), 2);
}

TEST_F(EntryQueueBench, RequestsWithoutACurrentQueueSendNothing) {
    MakeManager({{3, "Vale", "Green Vale", 10, 1}});
    Manager().CurrentQueue = nullptr;
    Manager().Waiting = 1;
    // The three senders each need the current queue for its name, so with none they must return
    // without building a packet.
    Manager().SendCancelWaiting();
    Manager().SendQueueRequest();
    Manager().SendReadyAnswer(CEntryQueueMgr::kAnswerDecline);
    EXPECT_EQ(Manager().Waiting, 0) << "a decline ends the waiting all the same";
    ASSERT_TRUE(Manager().SelectQueue(3));
    Manager().SendQueueRequest();
    // The first of these ids to arrive is the one sent with a queue.
    const std::vector<Bytes> sent = Requests(0x090A, 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], QueueNamePacket(0x090A, "Vale"));
    // Checked once the later 0x090A has come in, when packets sent before it would have shown up
    // too.
    EXPECT_TRUE(Requests(0x08DA, 0).empty());
    EXPECT_TRUE(Requests(0x08E0, 0).empty());
}

TEST_F(EntryQueueBench, TheQueueListScriptMissingEmptyOrRepeated) {
    // No function: the bridge's box titled with its name; the manager is made empty.
    ASSERT_EQ(testsupport::InstallDataScript(*data_, "x = 1"), "");
    // Drops boxes from the script's installation, so the count of 1 belongs to CreateInstance.
    boxes_.Clear();
    // Creation succeeds although the list could not be read; the box is the only sign of it.
    ASSERT_TRUE(CEntryQueueMgr::CreateInstance());
    ASSERT_EQ(boxes_.Count(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].caption, "ReadEntryQueueList");
    EXPECT_TRUE(EntryQueueMap().empty());
    EXPECT_FALSE(CEntryQueueMgr::CreateInstance()) << "one manager";
    // CreateInstance refuses while a manager exists, so each new script needs the old one gone
    // first.
    CEntryQueueMgr::DestroyInstance();
    // An empty list; then a repeated id keeps the first.
    MakeManager({});
    EXPECT_TRUE(EntryQueueMap().empty());
    CEntryQueueMgr::DestroyInstance();
    MakeManager({{4, "First", "First", 1, 1}, {4, "Later", "Later", 1, 1}});
    ASSERT_EQ(EntryQueueMap().size(), 1u);
    // The second entry with id 4 is dropped and does not overwrite the first.
    EXPECT_STREQ(EntryQueueMap().at(4)->Name, "First");
    // The manager's end deletes the records.
    CEntryQueueMgr::DestroyInstance();
    EXPECT_TRUE(EntryQueueMap().empty());
}

// Writes the queue state as a replay would store it, changes everything, and reads it back. Two
// kinds of state must return: the manager's fields and what the open windows show.
TEST_F(EntryQueueBench, AReplayStartStateBringsBackQueueWaitingNamesAndWindows) {
    MakeManager(kQueueBenchThree);
    UIEntryQueueWnd* entry = OpenEntryWindow();
    ASSERT_NE(entry, nullptr);
    // Row 2 is queue 9, as the list is sorted by id.
    entry->SendMsg(nullptr, UIEntryQueueWnd::kRowChosenMsg, 0, 2);
    Manager().Waiting = 1;
    Manager().SetReportedName("Battle7");
    Manager().SetReadyName("Team North");
    Feed(StandbyNotice("Ninth", 6));  // closes 157: open it again on the same row
    entry = OpenEntryWindow();
    ASSERT_NE(entry, nullptr);
    entry->SendMsg(nullptr, UIEntryQueueWnd::kRowChosenMsg, 0, 2);
    // Written with both the entry and the stand-by window open, so that their contents are part of
    // the chunk.
    const std::vector<uint8_t> chunk = InstanceCClientData()->WriteReplayEntryQueue();

    // A fresh run: no queue, no names, the windows made anew on another row.
    windows_.DeleteAllWindows();
    windows_.ProcessPostDeletes();
    Manager().CurrentQueue = nullptr;
    Manager().Waiting = 0;
    Manager().SetReportedName("");
    Manager().SetReadyName("");
    // Opening the window makes queue 2 current again, so the values checked below can come only
    // from the chunk.
    entry = OpenEntryWindow();
    // Opened before the chunk is read, because reading it is expected to fill this window.
    auto* standby = dynamic_cast<UIEntryQueueStandByWnd*>(windows_.MakeWindow(209));
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(standby, nullptr);
    EXPECT_EQ(entry->GetSelectedIndex(), 0);
    EXPECT_GT(InstanceCClientData()->ReadReplayEntryQueue(chunk), 0);
    ASSERT_NE(Manager().CurrentQueue, nullptr);
    EXPECT_EQ(Manager().CurrentQueue->Id, 9);
    EXPECT_EQ(Manager().Waiting, 1);
    EXPECT_STREQ(Manager().ReportedName, "Battle7");
    EXPECT_STREQ(Manager().ReadyName, "Team North");
    // The entry window opened on row 0 and must now show the stored queue.
    EXPECT_EQ(entry->GetRowValue(0), "Ninth Field");
    EXPECT_EQ(standby->m_queueName, "Ninth");
    // 10 + 4 from the counts of the restored queue.
    EXPECT_EQ(standby->m_total, 14);
    EXPECT_EQ(standby->m_standbyNumber, 6);
    // Written again, the same bytes.
    EXPECT_EQ(InstanceCClientData()->WriteReplayEntryQueue(), chunk);
}

// Two different bars share command 360, and the waiting state alone decides what it does, so the
// same steps run on both.
TEST_F(EntryQueueBench, BothMenuBarsAskForThePlaceWhileWaitingElseToggleTheWindow) {
    MakeManager({{3, "Vale", "Green Vale", 10, 1}});
    windows_.PutWindow(UIButtonsOfBasicWnd::kWindowId, std::make_unique<UIButtonsOfBasicWnd>());
    windows_.PutWindow(UIMenuIconWnd::kWindowId, std::make_unique<UIMenuIconWnd>());
    for (int32_t bar : {UIButtonsOfBasicWnd::kWindowId, UIMenuIconWnd::kWindowId}) {
        UIWindow* buttons = windows_.GetWindow(bar);
        ASSERT_NE(buttons, nullptr) << bar;
        // Not waiting: the entry window opens (making its first queue current) and closes.
        Manager().Waiting = 0;
        buttons->SendMsg(nullptr, UIFrameWnd::kCommandMsg, 360);
        EXPECT_NE(Window<UIEntryQueueWnd>(157), nullptr) << bar;
        // Closing the entry window leaves its queue current, and the request below needs that
        // queue for its name.
        buttons->SendMsg(nullptr, UIFrameWnd::kCommandMsg, 360);
        EXPECT_EQ(windows_.GetWindow(157), nullptr) << bar;
        windows_.ProcessPostDeletes();
        // Waiting: the queue request instead.
        Manager().Waiting = 1;
        buttons->SendMsg(nullptr, UIFrameWnd::kCommandMsg, 360);
        // While waiting, the command must not open the window.
        EXPECT_EQ(windows_.GetWindow(157), nullptr) << bar;
    }
    const std::vector<Bytes> asked = Requests(0x090A, 2);
    // One request from each bar.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1], QueueNamePacket(0x090A, "Vale"));
}

}  // namespace
