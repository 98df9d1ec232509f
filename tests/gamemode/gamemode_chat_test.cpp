// The chat the player sends (the public line with its repeat rule and flood
// guard, the typed line's channel) and the chat packets the server passes
// on, on the handler bench.
#include <algorithm>
#include <string>
#include <vector>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/bytewriter.h"
#include "base/clientinfo.h"
#include "clientdata/clientdata.h"
#include "gamemode/chatguard.h"
#include "gamemode/gamemodemsgs.h"
#include "network/connection.h"
#include "support/handlerbench.h"
#include "ui/controls/uitransballoontext.h"

namespace {

using testsupport::Bytes;

// ---- The guard alone ------------------------------------------------------

TEST(ChatGuard, TheRepeatCountStartsAgainOnAnotherLine) {
    ChatGuard guard;
    guard.lastLine = "a";
    EXPECT_EQ(guard.CountRepeat("a"), 1);
    EXPECT_EQ(guard.CountRepeat("a"), 2);
    EXPECT_EQ(guard.CountRepeat("b"), 0);
    guard.ResetRepeat();
    EXPECT_EQ(guard.CountRepeat(""), 1);  // the empty last line after a map load
}

TEST(ChatGuard, TenLinesWithinTenSecondsSendTheFloodRequestOnTheTenth) {
    ChatGuard guard;
    for (int i = 0; i < 9; ++i) EXPECT_EQ(guard.NotePublicLine("l" + std::to_string(i), 1000 + i * 100).floodRequests, 0);
    EXPECT_EQ(guard.NotePublicLine("l9", 1900).floodRequests, 1);
    EXPECT_EQ(guard.penaltyStage, 0);
    // The eleventh entry was never written: the next line moves it to 9.
    EXPECT_EQ(guard.historyCount, 10);
    guard.NotePublicLine("l10", 30000);
    EXPECT_TRUE(guard.historyLines[9].empty());
    EXPECT_EQ(guard.historyLines[10], "l10");
}

TEST(ChatGuard, SimilarLongLinesMakeRepeatedLineEvents) {
    struct Case {
        std::vector<std::string> lines;
        int32_t stage;
    };
    const Case cases[] = {
        // A 7-byte line three times, other lines between: one event.
        {{"abcdefg", "x", "abcdefg", "y", "abcdefg"}, 1},
        // The variants count: the last byte doubled.
        {{"abcdefg", "abcdefgg", "abcdefg"}, 1},
        // Seven bytes with one fewer is six: the third line never counts.
        {{"abcdefg", "abcdefgg", "abcdef"}, 0},
        // Six bytes never count.
        {{"abcdef", "abcdef", "abcdef"}, 0},
    };
    for (const Case& c : cases) {
        ChatGuard guard;
        uint32_t now = 5000;
        for (const std::string& line : c.lines) guard.NotePublicLine(line, now += 500);
        EXPECT_EQ(guard.penaltyStage, c.stage) << c.lines.front();
    }
    // The third event within 90 seconds asks for the mute and starts again.
    ChatGuard guard;
    uint32_t now = 5000;
    std::vector<int32_t> requests, stages;
    for (int i = 0; i < 5; ++i) {
        requests.push_back(guard.NotePublicLine("abcdefg", now += 3000).floodRequests);
        stages.push_back(guard.penaltyStage);
    }
    EXPECT_EQ(requests, (std::vector<int32_t>{0, 0, 0, 0, 1}));
    EXPECT_EQ(stages, (std::vector<int32_t>{0, 0, 1, 2, 0}));
}

// ---- On the bench -----------------------------------------------------------

class GameChatTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        if (HasFatalFailure()) return;
        savedService_ = g_serviceType;
        savedServer_ = g_serverType;
        g_serviceType = 0;
        g_serverType = 0;
        data_->SetCharName("Mage");
        // What the entry sent comes before a marker request.
        mode_.SendMsg(15);
        ASSERT_TRUE(testsupport::PollUntil(InstanceCTevConnection(), [&] {
            const std::vector<Bytes> all = server_.Packets();
            return !all.empty() && all.back() == Bytes{0xCE, 0x00};
        }));
        seen_ = server_.Packets().size();
    }
    void TearDown() override {
        g_serviceType = savedService_;
        g_serverType = savedServer_;
        HandlerBench::TearDown();
    }
    // The requests the map listener read after `count` more arrived.
    std::vector<Bytes> Sent(size_t count) {
        bool arrived = false;
        std::vector<Bytes> fresh = testsupport::PacketsSince(InstanceCTevConnection(), server_, seen_, count, &arrived);
        EXPECT_TRUE(arrived);
        return fresh;
    }
    void Say(const std::string& text) {
        windows_.SetLastChatText(text);
        mode_.SendMsg(6);
    }
    static Bytes ChatRequest(const std::string& line) {
        ByteWriter w;
        w.U16(0x00F3).U16(static_cast<uint16_t>(4 + line.size())).Bytes(line.data(), line.size());
        return w.Take();
    }
    static Bytes ChatPacket(uint16_t id, const std::string& text, uint16_t extra = 0) {
        ByteWriter w;
        w.U16(id).U16(static_cast<uint16_t>(4 + text.size() + extra));
        if (id == 0x008D) w.U32(kSpeaker);
        w.Bytes(text.data(), text.size());
        return w.Take();
    }
    // The colour of the last manager message of that number.
    intptr_t LastColour(int32_t message) const {
        for (auto it = windows_.managerCalls.rbegin(); it != windows_.managerCalls.rend(); ++it)
            if (it->message == message) return it->b;
        return -1;
    }
    static constexpr uint32_t kSpeaker = 2000777;
    size_t seen_ = 0;
    int32_t savedService_ = 0, savedServer_ = 0;
};

TEST_F(GameChatTest, APublicLineGoesOutWithTheNameAndLeavesTheInputEmpty) {
    Say("hello");
    const std::vector<Bytes> sent = Sent(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], ChatRequest("Mage : hello"));
    EXPECT_EQ(windows_.GetLastChatText(), "");
    // An empty input sends nothing.
    mode_.SendMsg(6);
    mode_.SendMsg(15);
    EXPECT_EQ(Sent(1), (std::vector<Bytes>{{0xCE, 0x00}}));
}

TEST_F(GameChatTest, TheThirdSameLineInARowIsRefused) {
    Say("again");
    Say("again");
    EXPECT_EQ(Sent(2).size(), 2u);
    windows_.chatLines.clear();
    Say("again");
    mode_.SendMsg(15);
    EXPECT_EQ(Sent(1), (std::vector<Bytes>{{0xCE, 0x00}}));
    ASSERT_EQ(windows_.chatLines.size(), 1u);
    // Another line in between starts the count again.
    Say("other");
    Say("again");
    const std::vector<Bytes> sent = Sent(2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], ChatRequest("Mage : again"));
}

TEST_F(GameChatTest, TheTenthQuickLineAlsoAsksForTheMute) {
    for (int i = 0; i < 10; ++i) {
        Say("line " + std::to_string(i));
        clock_.Advance(100);
    }
    const std::vector<Bytes> sent = Sent(11);
    ASSERT_EQ(sent.size(), 11u);
    ByteWriter mute;
    mute.U16(0x0149).U32(data_->m_accountId).U8(2).U16(10);
    EXPECT_EQ(sent[9], mute.Data());
    EXPECT_EQ(sent[10], ChatRequest("Mage : line 9"));
}

TEST_F(GameChatTest, TheTypedLineGoesByItsMark) {
    const auto publicLines = [this] {
        return std::count_if(mode_.messages.begin(), mode_.messages.end(), [](const auto& m) { return m.first == 6; });
    };
    const auto before = publicLines();
    // "%" with fewer than two bytes after it sends nothing at all.
    windows_.SetLastChatText("%a");
    mode_.SendMsg(42, 0);
    // Without a party the line is public, without its mark.
    windows_.SetLastChatText("%hi all");
    mode_.SendMsg(42, 0);
    const std::vector<Bytes> sent = Sent(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], ChatRequest("Mage : hi all"));
    EXPECT_EQ(publicLines() - before, 1);
}

TEST_F(GameChatTest, OwnChatLengthsAndWhereItGoes) {
    const std::string longest(361, 'a');
    Feed({ChatPacket(0x008E, ""), ChatPacket(0x008E, longest + "b"), ChatPacket(0x008E, longest)});
    ASSERT_EQ(windows_.chatLines.size(), 1u);
    EXPECT_EQ(windows_.chatLines[0], longest);
    EXPECT_EQ(LastColour(UIWindowMgr::MSG_CHAT_LINE), 0x00FF00);
    ASSERT_NE(World().m_player->m_balloon, nullptr);
    EXPECT_EQ(World().m_player->m_balloon->GetText(), longest);
    // In a chat room the echo goes to the room only.
    windows_.MakeWindow(28);
    windows_.chatLines.clear();
    windows_.calls.clear();
    Feed(ChatPacket(0x008E, "Mage : in the room"));
    EXPECT_TRUE(windows_.chatLines.empty());
    EXPECT_EQ(LastColour(UIWindowMgr::MSG_CHAT_ROOM_LINE), 0x007800);
}

TEST_F(GameChatTest, ActorChatLengthsBlockingAndHiding) {
    Feed({ChatPacket(0x008D, "", 4), ChatPacket(0x008D, "x", 4), ChatPacket(0x008D, std::string(362, 'c'), 4)});
    ASSERT_EQ(windows_.chatLines.size(), 1u);
    EXPECT_EQ(windows_.chatLines[0], "x");
    EXPECT_EQ(LastColour(UIWindowMgr::MSG_CHAT_LINE), 0xFFFFFF);
    // Hidden talk: no line; a blocked speaker: nothing at all.
    mode_.m_hideTalk = 1;
    Feed(ChatPacket(0x008D, "hidden", 4));
    mode_.m_hideTalk = 0;
    data_->AddBlockedActor(static_cast<int32_t>(kSpeaker));
    Feed(ChatPacket(0x008D, "blocked", 4));
    EXPECT_EQ(windows_.chatLines.size(), 1u);
}

}  // namespace
