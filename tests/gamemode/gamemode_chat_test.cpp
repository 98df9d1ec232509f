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
#include "ui/language.h"
#include "ui/languagemakers.h"
#include "gamemode/gamemodemsgs.h"
#include "gamemode/statuslists.h"
#include "base/random.h"
#include "base/msgstringtable.h"
#include "platform/path.h"
#include "network/connection.h"
#include "chat_bench.h"
#include "ui/controls/uitransballoontext.h"

namespace {

using testsupport::Bytes;

// ---- The guard alone ------------------------------------------------------

TEST(ChatGuard, TheRepeatCountStartsAgainOnAnotherLine) {
    ChatGuard guard;
    // Presetting the last line makes the first call a repeat already; the differing "b" returns 0
    // and becomes the line to compare with.
    guard.lastLine = "a";
    EXPECT_EQ(guard.CountRepeat("a"), 1);
    EXPECT_EQ(guard.CountRepeat("a"), 2);
    EXPECT_EQ(guard.CountRepeat("b"), 0);
    guard.ResetRepeat();
    EXPECT_EQ(guard.CountRepeat(""), 1);  // the empty last line after a map load
}

TEST(ChatGuard, TenLinesWithinTenSecondsSendTheFloodRequestOnTheTenth) {
    ChatGuard guard;
    // Lines at 1000 to 1800 ms stay below the limit of ten; the one at 1900 is the tenth within
    // 900 ms. Their texts differ, so the repeated-line rule has no part in it and the penalty
    // stage stays 0.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(guard.NotePublicLine("l" + std::to_string(i), 1000 + i * 100).floodRequests, 0);
    EXPECT_EQ(guard.NotePublicLine("l9", 1900).floodRequests, 1);
    EXPECT_EQ(guard.penaltyStage, 0);
    // The eleventh entry was never written: the next line moves it to 9.
    EXPECT_EQ(guard.historyCount, 10);
    // With ten entries held, a new line shifts the history down by one and goes into index 10. The
    // unused index 10 thereby lands on index 9, leaving an empty entry between "l9" and "l10".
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
        // A fresh guard for each case, since the history and the penalty stage would otherwise
        // carry over.
        ChatGuard guard;
        uint32_t now = 5000;
        for (const std::string& line : c.lines) guard.NotePublicLine(line, now += 500);
        EXPECT_EQ(guard.penaltyStage, c.stage) << c.lines.front();
    }
    // The third event within 90 seconds asks for the mute and starts again.
    ChatGuard guard;
    uint32_t now = 5000;
    std::vector<int32_t> requests, stages;
    // Lines come at 8, 11, 14, 17 and 20 seconds. The third, fourth and fifth each complete a
    // repeat, so the stage goes 1, 2 and then back to 0 as the request is made. Five lines are too
    // few for the ten-line rule.
    for (int i = 0; i < 5; ++i) {
        requests.push_back(guard.NotePublicLine("abcdefg", now += 3000).floodRequests);
        stages.push_back(guard.penaltyStage);
    }
    EXPECT_EQ(requests, (std::vector<int32_t>{0, 0, 0, 0, 1}));
    EXPECT_EQ(stages, (std::vector<int32_t>{0, 0, 1, 2, 0}));
}

// A repeated-line event on the newest entry of the full history comes after
// the phrase check that the walk makes at that entry.
TEST(ChatGuard, TheNewestEntrysEventFollowsThePhraseCheck) {
    ChatGuard guard;
    uint32_t now = 1000;
    // Fills the history with two copies of the long line, one short of an event. Steps of 1500 ms
    // spread the ten lines over 13.5 seconds, which keeps the ten-second rule out of the result.
    for (int i = 1; i <= 10; ++i) guard.NotePublicLine(i == 4 || i == 7 ? "abcdefg" : "l" + std::to_string(i), now += 1500);
    // Set after the loop: two recent events are on record, so the third copy sent next is the
    // third event and must raise the request.
    guard.penaltyStage = 2;
    guard.penaltyTimes = {now, now, 0};
    const ChatGuard::FloodResult result = guard.NotePublicLine("abcdefg", now += 1500);
    EXPECT_TRUE(result.phraseCheck);
    EXPECT_EQ(result.floodRequests, 1);
    // Zero requests before the phrase and one in total place the request after the phrase check,
    // an order the sender of the packets has to keep.
    EXPECT_EQ(result.requestsBeforePhrase, 0);
}

// ---- On the bench -----------------------------------------------------------

class GameChatTest : public chattest::ChatBench {
protected:
    // The length field covers the four header bytes, the text and the optional closing zero: "Mage
    // : hello" has 12 bytes, so the field holds 16.
    static Bytes ChatRequest(const std::string& line, bool withZero = false) {
        ByteWriter w;
        w.U16(0x00F3).U16(static_cast<uint16_t>(4 + line.size() + (withZero ? 1 : 0))).Bytes(line.data(), line.size());
        if (withZero) w.U8(0);
        return w.Take();
    }
    // For 0x008D the speaker's id is written after the header, but its four bytes are not added to
    // the length here; callers pass 4 as the extra for that packet.
    static Bytes ChatPacket(uint16_t id, const std::string& text, uint16_t extra = 0) {
        ByteWriter w;
        w.U16(id).U16(static_cast<uint16_t>(4 + text.size() + extra));
        if (id == 0x008D) w.U32(kSpeaker);
        w.Bytes(text.data(), text.size());
        return w.Take();
    }
    // The colour of the last manager message of that number.
    intptr_t LastColour(int32_t message) const {
        // Searches from the newest call backwards, so earlier lines in the same test do not
        // matter. Without a match the result is -1, which equals none of the colours compared.
        for (auto it = windows_.managerCalls.rbegin(); it != windows_.managerCalls.rend(); ++it)
            if (it->message == message) return it->b;
        return -1;
    }
    // Shared by the packets built above and the test that blocks this speaker; both must use the
    // same id for the block to apply.
    static constexpr uint32_t kSpeaker = 2000777;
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

// The first "again" is no repeat, the second is the first repeat and still passes, the third is
// refused with message 49 in the chat window. As the marker packet follows directly, the refused
// line cannot have gone out.
TEST_F(GameChatTest, TheThirdSameLineInARowIsRefused) {
    Say("again");
    Say("again");
    EXPECT_EQ(Sent(2).size(), 2u);
    windows_.chatLines.clear();
    Say("again");
    mode_.SendMsg(15);
    EXPECT_EQ(Sent(1), (std::vector<Bytes>{{0xCE, 0x00}}));
    ASSERT_EQ(windows_.chatLines.size(), 1u);
    EXPECT_EQ(windows_.chatLines[0], "M49");
    // Another line in between starts the count again.
    Say("other");
    Say("again");
    const std::vector<Bytes> sent = Sent(2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], ChatRequest("Mage : again"));
}

TEST_F(GameChatTest, TheTenthQuickLineAlsoAsksForTheMute) {
    // The clock moves 100 ms per line, so the tenth line comes 900 ms after the first and trips
    // the flood guard.
    for (int i = 0; i < 10; ++i) {
        Say("line " + std::to_string(i));
        clock_.Advance(100);
    }
    const std::vector<Bytes> sent = Sent(11);
    ASSERT_EQ(sent.size(), 11u);
    ByteWriter mute;
    mute.U16(0x0149).U32(data_->m_accountId).U8(2).U16(10);
    // Ten lines make eleven packets because the mute request for the player's own account is sent
    // just before the tenth line; the line itself still goes out.
    EXPECT_EQ(sent[9], mute.Data());
    EXPECT_EQ(sent[10], ChatRequest("Mage : line 9"));
}

TEST_F(GameChatTest, TheTypedLineGoesByItsMark) {
    const auto publicLines = [this] {
        return std::count_if(mode_.messages.begin(), mode_.messages.end(), [](const auto& m) { return m.first == 6; });
    };
    // Only the growth of the count matters, so messages already recorded before this point cannot
    // disturb the check.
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
    // Of the two typed lines just one was passed on as message 6; "%a" was dropped before it
    // reached the public path.
    EXPECT_EQ(publicLines() - before, 1);
}

TEST_F(GameChatTest, OwnChatLengthsAndWhereItGoes) {
    const std::string longest(361, 'a');
    // An empty text and one of 362 bytes are dropped, 361 is the longest accepted. The valid
    // packet comes last, so the single chat line also shows that the bad ones do not stop the
    // handling of what follows.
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
    // The same limits as for the player's own chat, counted on the text without the speaker's id:
    // 0 and 362 bytes are dropped, one byte is shown.
    Feed({ChatPacket(0x008D, "", 4), ChatPacket(0x008D, "x", 4), ChatPacket(0x008D, std::string(362, 'c'), 4)});
    ASSERT_EQ(windows_.chatLines.size(), 1u);
    EXPECT_EQ(windows_.chatLines[0], "x");
    EXPECT_EQ(LastColour(UIWindowMgr::MSG_CHAT_LINE), 0xFFFFFF);
    // Hidden talk: no line; a blocked speaker: nothing at all.
    mode_.m_hideTalk = 1;
    Feed(ChatPacket(0x008D, "hidden", 4));
    // Talk is made visible again first, so that the next line can be missing only because its
    // speaker is blocked.
    mode_.m_hideTalk = 0;
    data_->AddBlockedActor(static_cast<int32_t>(kSpeaker));
    Feed(ChatPacket(0x008D, "blocked", 4));
    EXPECT_EQ(windows_.chatLines.size(), 1u);
}

TEST_F(GameChatTest, TheChannelsSendTheirRequests) {
    struct Case {
        int32_t message;
        uint16_t id;
        bool withZero;
    };
    // Both channels carry the same "name : text" line; 0x02DB also ends it with a zero byte that
    // its length field counts.
    const Case cases[] = {{66, 0x0108, false}, {254, 0x02DB, true}};
    for (const Case& c : cases) {
        Say("to all " + std::to_string(c.id), c.message);
        const std::string line = "Mage : to all " + std::to_string(c.id);
        ByteWriter w;
        w.U16(c.id).U16(static_cast<uint16_t>(4 + line.size() + (c.withZero ? 1 : 0))).Bytes(line);
        if (c.withZero) w.U8(0);
        EXPECT_EQ(Sent(1), std::vector<Bytes>{w.Take()}) << c.message;
    }
    // Without a guild and without a clan those lines go nowhere.
    Say("nobody hears", 129);
    Say("nobody hears", 289);
    EXPECT_TRUE(SentUntilMarker().empty());
}

TEST_F(GameChatTest, TheBlockingStatusStopsEveryLine) {
    // The status list is global, so the entry is removed again below, or lines in later tests
    // would be refused as well.
    g_statusIconList.push_back({107});
    Say("quiet");
    Say("quiet", 66);
    windows_.SetLastChatText("psst");
    // Message 11 takes the target's name as a pointer cast to an integer; the text comes from the
    // input line.
    mode_.SendMsg(11, reinterpret_cast<intptr_t>("Ann"));
    g_statusIconList.clear();
    EXPECT_TRUE(SentUntilMarker().empty());
    EXPECT_EQ(windows_.GetLastChatText(), "psst") << "the refused line stays in the input";
}

TEST_F(GameChatTest, WhispersByTheirLengthsAndTarget) {
    const auto whisper = [this](const std::string& name, const std::string& text) {
        windows_.SetLastChatText(text);
        mode_.SendMsg(11, reinterpret_cast<intptr_t>(name.c_str()));
    };
    // A whisper to the player's own name sends nothing, yet it empties the input as a sent one
    // would.
    whisper("Mage", "to myself");
    EXPECT_EQ(windows_.GetLastChatText(), "") << "the input is emptied";
    // 222 bytes are one too many and nothing is sent; the 221 bytes further down just fit.
    whisper("Ann", std::string(222, 'w'));
    // A name is cut to its 24-byte field, which it may fill.
    whisper(std::string(30, 'n'), "a long name");
    whisper("Ann", std::string(221, 'v'));
    const auto request = [](const std::string& name, const std::string& text) {
        ByteWriter w;
        // The length is 28 plus the text: four header bytes and the 24-byte name. A name of 30
        // bytes fills the field completely, so no zero byte ends it, and "a long name" gives 28 +
        // 11 = 39.
        w.U16(0x0096).U16(static_cast<uint16_t>(28 + text.size())).FixedString(name, 24).Bytes(text);
        return w.Take();
    };
    EXPECT_EQ(SentUntilMarker(), (std::vector<Bytes>{request(std::string(24, 'n'), "a long name"),
                                                     request("Ann", std::string(221, 'v'))}));
    EXPECT_EQ(mode_.m_lastWhisperName, "Ann");
    EXPECT_EQ(mode_.m_lastWhisperText, std::string(221, 'v'));
}

TEST_F(GameChatTest, AnnouncementsEmptyChatAndRequestsAboutAPlayer) {
    const auto announce = [this](int32_t kind) {
        windows_.SetLastChatText("news");
        mode_.SendMsg(7, kind);
    };
    // Kind 0 puts the player's name before the text, kind 3 sends the bare text under another id,
    // and kind 4 prefixes "blue" without the name.
    for (int32_t kind : {0, 3, 4}) announce(kind);
    mode_.SendMsg(116);
    // Oversized values on purpose: of 0x101 only the low byte 1 is sent, and 40000 is capped at
    // 30000.
    mode_.SendMsg(117, 77, 0x101, 40000);
    // Message 152 carries no target of its own; it takes the actor stored for the context menu,
    // here 88.
    mode_.m_contextMenuActorId = 88;
    mode_.SendMsg(152, 5);
    const auto text = [](uint16_t id, const std::string& t) {
        ByteWriter w;
        w.U16(id).U16(static_cast<uint16_t>(5 + t.size())).Bytes(t).U8(0);
        return w.Take();
    };
    EXPECT_EQ(SentUntilMarker(), (std::vector<Bytes>{text(0x0099, "Mage: news"), text(0x019C, "news"),
                                                      text(0x0099, "bluenews"), Bytes{0xF3, 0x00, 0x02, 0x00},
                                                      ByteWriter().U16(0x0149).U32(77).U8(1).U16(30000).Take(),
                                                      ByteWriter().U16(0x0149).U32(88).U8(1).U16(5).Take()}));
}

TEST_F(GameChatTest, TenLongLinesWithinThirtySecondsAreTooFast) {
    for (int i = 0; i < 10; ++i) {
        Say("a long line of chat number " + std::to_string(i));
        // Two seconds per line put the tenth 18 seconds after the first: too slow for the
        // ten-second rule, but within the thirty seconds that apply to long lines.
        clock_.Advance(2000);
    }
    const std::vector<Bytes> sent = SentUntilMarker();
    ASSERT_EQ(sent.size(), 11u);
    ByteWriter mute;
    mute.U16(0x0149).U32(data_->m_accountId).U8(2).U16(10);
    EXPECT_EQ(sent[9], mute.Data());
    EXPECT_EQ(std::count(windows_.chatLines.begin(), windows_.chatLines.end(), "TOO FAST CHATTING!"), 1);
}

// The super-novice phrase: its three lines as the last three of the full
// history send 0x01ED before the third line; at the level cap message 2015
// is printed instead. Other services compare with the table's own entries.
TEST_F(GameChatTest, TheSuperNovicePhraseAfterItsThreeLines) {
    InstallLanguageMakers();
    CLanguage language;
    CLanguage* const previousLanguage = g_language;
    g_language = &language;
    const bool savedTag = g_charsetTag;
    // Restores the globals on leaving the test, also when a failed ASSERT returns early. Being
    // declared after the local language object, it runs before that object is destroyed, so the
    // global pointer is not left dangling.
    struct Restore {
        CLanguage* language;
        bool tag;
        ~Restore() {
            g_language = language;
            g_charsetTag = tag;
        }
    } restore{previousLanguage, savedTag};
    data_->m_playerJob = 23;
    data_->Tables().levelCaps.baseLevel = 99;
    struct Case {
        int32_t service;
        bool tagged;
        int32_t level;
        bool phrase;  // 0x01ED, else message 2015
    };
    for (const Case c : {Case{0, false, 50, true}, Case{0, false, 99, false}, Case{1, true, 50, true}}) {
        g_serviceType = c.service;
        g_charsetTag = c.tagged;
        data_->m_baseLevel = c.level;
        // Each case needs an empty history, because the phrase must fall on the last three of
        // exactly ten lines; old entries, repeat counts or penalties would shift the result.
        mode_.m_chatGuard = ChatGuard{};
        Forget();
        // Drains packets still waiting from the case before, so the positions checked below count
        // from the first filler line.
        SentUntilMarker();
        // Seven fillers and the three phrase lines fill the history. The middle line joins two
        // table entries around the player's name.
        const std::vector<std::string> lines = {"f1", "f2", "f3", "f4", "f5", "f6", "f7",
                                                "M790", "M791 MageM792", "M793"};
        for (const std::string& line : lines) {
            Say(line);
            // Ten lines over 18 seconds stay clear of the ten-second flood rule, whose mute
            // request would add a packet to the count.
            clock_.Advance(2000);
        }
        const std::vector<Bytes> sent = SentUntilMarker();
        const auto phrase = std::find(sent.begin(), sent.end(), Bytes{0xED, 0x01});
        EXPECT_EQ(phrase != sent.end(), c.phrase) << c.service << " " << c.level;
        if (c.phrase) {
            ASSERT_EQ(sent.size(), 11u);
            // Nine lines occupy indexes 0 to 8, the phrase packet is 9, and the line that
            // completes the phrase follows as 10.
            EXPECT_EQ(phrase - sent.begin(), 9) << "before the third line";
        }
        EXPECT_EQ(std::count(windows_.chatLines.begin(), windows_.chatLines.end(), "M2015"), c.phrase ? 0 : 1);
    }
}

TEST_F(GameChatTest, TheScreamLineIsTheSeededLineOfItsFile) {
    std::string file;
    // The tab and the line ending must be gone from the sent text. Indexes run to 120, beyond the
    // highest possible draw of 114, so the chosen line exists in the file.
    for (int i = 0; i <= 120; ++i) file += "\tscream " + std::to_string(i) + "\r\n";
    dir_.Write("data/DC_scream.txt", file);
    // Drops path lookups remembered from before the file was written, so that it can be found.
    platform::ClearPathCache();
    // Seeding, drawing once and seeding again lets the command repeat the same draw. The number is
    // 1 to 114 and counts from zero, so "scream 0" on the first line is never chosen.
    ClientSrand(1234);
    const int line = 1 + ClientRand() % 114;
    ClientSrand(1234);
    mode_.SendMsg(165, 0);
    std::string expected = "scream " + std::to_string(line);
    // The expected text goes through the same letter change as the command's text, before the name
    // is put in front of it.
    MirrorLetters(expected);
    EXPECT_EQ(Sent(1), std::vector<Bytes>{ChatRequest("Mage : " + expected, true)});
}

}  // namespace
