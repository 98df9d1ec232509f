// The chat packets of other characters and the chat room, and the one-line
// notices, through the real dispatcher on the handler bench.
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "3dlib/world.h"
#include "actor/actornamecard.h"
#include "actor/gameactor.h"
#include "gamemode/chatroominfo.h"
#include "gamemode/gamemode.h"
#include "chat_bench.h"
#include "clientdata/partymemberinfo.h"
#include "contents/playername/playernamedictionary.h"
#include "ui/windows/guildinfo.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/windows/uichatroomwnd.h"

namespace chattest {
namespace {

using Text = testsupport::RecordingGameWindows::ChatText;

// The one other speaker in these tests, with an id apart from `kPlayerAid`. Several handlers treat
// the player's own id differently, so the two must not be equal.
constexpr uint32_t kOther = 2000777;

// Builds a chat packet of a speaker id followed by raw text without a terminator. `Var` puts four
// bytes in front, the id and the length, so the whole is 8 bytes plus the text and padding: an
// empty text gives length 8, and 362 letters give 370.
Bytes SpeakerPacket(uint16_t id, uint32_t speaker, const std::string& text, size_t pad = 0) {
    ByteWriter body;
    body.U32(speaker).Bytes(text).Zeros(pad);
    return Var(id, body.Take());
}

class ChatPacketsTest : public ChatBench {
protected:
    // Gives the text over an actor's head. A null actor and an actor without a balloon both read
    // as an empty string, so a check for an empty result can't tell the two apart.
    std::string BalloonOf(CGameActor* actor) { return actor && actor->m_balloon ? actor->m_balloon->GetText() : ""; }
};

// The same packet takes two paths by its speaker id. Another character's line has its own colour
// and brings up the chat window; the player's line has a second colour and leaves the window
// alone. Both set the speaker's balloon.
TEST_F(ChatPacketsTest, GroupChatFromThePlayerAndFromOthers) {
    CGameActor* other = StandPlayerCharacter(kOther, 1);
    ASSERT_NE(other, nullptr);
    // Lengths 8 and 370 are dropped; 9 carries one byte.
    Feed({SpeakerPacket(0x0109, kOther, ""), SpeakerPacket(0x0109, kOther, std::string(362, 'a')),
          SpeakerPacket(0x0109, kOther, "x")});
    // A `Text` holds the message number, the text, the colour, a number that differs by the form
    // of chat (3 here, 4 for guild, 20 for clan) and a sender name, empty for most forms.
    // `Texts()` without an argument gives the lines of message 1. Comparing the whole vector also
    // proves that the two dropped packets left nothing behind.
    EXPECT_EQ(Texts(), (std::vector<Text>{{1, "x", 0xC8C8FF, 3, ""}}));
    EXPECT_EQ(Count(3), 1) << "others' group chat brings up the chat window";
    EXPECT_EQ(BalloonOf(other), "x");
    Forget();
    Feed(SpeakerPacket(0x0109, kPlayerAid, "Mage : mine"));
    EXPECT_EQ(Texts(), (std::vector<Text>{{1, "Mage : mine", 0x00C8FF, 3, ""}}));
    EXPECT_EQ(Count(3), 0);
    EXPECT_EQ(BalloonOf(World().m_player), "Mage : mine");
}

// The two forms treat a long text differently. Coloured chat is shortened, so 300 letters arrive
// as 255, while a clan line beyond its limit is dropped whole, so 220 letters pass and 221 show
// nothing.
TEST_F(ChatPacketsTest, ColouredChatIsCutToItsBufferAndClanChatToItsLengths) {
    CGameActor* other = StandPlayerCharacter(kOther, 1);
    ByteWriter coloured;
    coloured.U32(kOther).U32(0x123456).Bytes(std::string(300, 'c'));
    Feed(Var(0x02C1, coloured.Take()));
    // The size is asserted first because the checks below index the first line, which must exist.
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].text, std::string(255, 'c'));
    EXPECT_EQ(Texts()[0].colour, 0x123456u);
    EXPECT_EQ(other->m_balloon->m_textColor, 0x123456u);
    // A blocked speaker is not heard.
    data_->AddBlockedActor(static_cast<int32_t>(kOther));
    Feed(Var(0x02C1, coloured.Take()));
    EXPECT_EQ(Texts().size(), 1u);

    Forget();
    // Clan chat has 24 bytes ahead of its text, left zero here. With the four header bytes a text
    // of 220 makes a packet of 248 bytes, the longest this test sees accepted.
    const auto clan = [](const std::string& text) {
        ByteWriter body;
        body.Zeros(24).Bytes(text);
        return Var(0x098E, body.Take());
    };
    Feed({clan("hello clan"), clan(std::string(221, 'z')), clan(std::string(220, 'y'))});
    EXPECT_EQ(Texts(), (std::vector<Text>{{1, "hello clan", 0xB4B4FF, 20, ""}, {1, std::string(220, 'y'), 0xB4B4FF, 20, ""}}));
    mode_.m_hideTalk2 = 1;
    Feed(clan("hidden"));
    // Nothing was forgotten since the two clan lines above, so a count still at 2 means the hidden
    // one was not added.
    EXPECT_EQ(Texts().size(), 2u);
}

TEST_F(ChatPacketsTest, GuildChatAndTheRankingLineFollowTheHidingOptions) {
    Feed({Var(0x017F, ByteWriter().Bytes("guild line").Take())});
    EXPECT_EQ(Texts(), (std::vector<Text>{{1, "guild line", 0xB4FFB4, 4, ""}}));
    Forget();
    ByteWriter rank;
    rank.U16(0x07DD).FixedString("Ann", 24).U32(0).U32(7).Zeros(20);
    // The bytes are taken out once and kept, as the same ranking packet is fed again after the
    // hiding option is set.
    const Bytes ranking = rank.Take();
    Feed(ranking);
    // With no text table given, the bench answers a message text by its number, so M1930 means
    // that text 1930 was asked for. Tests that need the format's arguments set it through
    // `UseTexts`.
    EXPECT_EQ(Texts(), (std::vector<Text>{{1, "M1930", 0xFFFF00, 1, ""}}));
    mode_.m_hideTalk = 1;
    Feed(ranking);
    mode_.m_hideTalk2 = 1;
    Feed(Var(0x017F, ByteWriter().Bytes("hidden").Take()));
    // The one line left is the ranking line from before the options were set: neither the second
    // ranking packet nor the guild line was added.
    EXPECT_EQ(Texts().size(), 1u);
}

TEST_F(ChatPacketsTest, TheRankingLineNamesTheWholeTwentyFourBytes) {
    // This format puts the number before the name, so the expected line shows which packet field
    // feeds which argument: 7 is the second number after the name, and the 0 before it does not
    // appear.
    UseTexts({{1930, "%d|%s"}});
    const std::string name = "RankedByTheSampleServer9";  // 24 bytes, no terminator
    // The name is written raw, so its length fixes where the numbers behind it start. A shorter or
    // longer sample would shift them and test another layout.
    ASSERT_EQ(name.size(), 24u);
    Feed(ByteWriter().U16(0x07DD).Bytes(name).U32(0).U32(7).Zeros(20).Take());
    EXPECT_EQ(Texts(), (std::vector<Text>{{1, "7|" + name, 0xFFFF00, 1, ""}}));
}

TEST_F(ChatPacketsTest, AColouredBroadcastTakesItsFontHeight) {
    // The colour comes as single bytes with red first, so 0x11, 0x22, 0x33 are kept as 0x112233.
    // The height is the second 16-bit value after the four colour bytes.
    auto coloured = [](uint16_t height) {
        ByteWriter body;
        body.U8(0x11).U8(0x22).U8(0x33).U8(0).U16(0).U16(height).U16(0).U16(0).Bytes("hear ye");
        return Var(0x01C3, body.Take());
    };
    // 0 is the font's default, kept as it comes; a height beyond any a
    // balloon can draw is bounded.
    const std::pair<uint16_t, int32_t> cases[] = {{30, 30}, {0, 0}, {1, 1}, {65535, 64}};
    // The height is unsigned on the wire: 65535 must end at the upper bound of 64, not wrap to a
    // negative height. 30 and 1 pass unchanged.
    for (const auto& [height, kept] : cases) {
        Forget();
        Feed(coloured(height));
        ASSERT_NE(mode_.m_extraBalloon, nullptr);
        EXPECT_EQ(mode_.m_extraBalloon->m_fontHeight, kept) << height;
        EXPECT_EQ(mode_.m_extraBalloon->m_textColor, 0x112233u);
        EXPECT_EQ(Texts(), (std::vector<Text>{{1, "hear ye", 0x112233, 22, ""}}));
        EXPECT_EQ(Texts(19).size(), 1u);
    }
}

TEST_F(ChatPacketsTest, NoticesPickTheirTexts) {
    struct Case {
        Bytes packet;
        Text line;
    };
    // The service type is a global that outlives this test. It is 3 for the table of notices and
    // set to 0 before the playing-time texts.
    g_serviceType = 3;
    const Case cases[] = {
        {ByteWriter().U16(0x00C2).U32(6000).Take(), {1, "M827", 0x00FFFF, 0, ""}},
        {ByteWriter().U16(0x00C2).U32(6001).Take(), {1, "M828", 0x00FFFF, 0, ""}},
        {ByteWriter().U16(0x00CD).U8(1).Take(), {1, "M151", 0x0032FF, 0, ""}},
        {ByteWriter().U16(0x010B).U32(0).Take(), {1, "M145M146", 0xFFFF00, 0, ""}},
        {ByteWriter().U16(0x010D).Take(), {1, "M147", 0x0000FF, 0, ""}},
        {ByteWriter().U16(0x0ADB).U16(12).U32(0x445566).Bytes("four").Take(), {1, "four", 0x445566, 0, ""}},
    };
    for (const Case& c : cases) {
        Forget();
        Feed(c.packet);
        EXPECT_EQ(Texts(), std::vector<Text>{c.line}) << c.line.text;
    }
    g_serviceType = 0;
    Forget();
    // The second number is the time left in seconds: 125 is 2 minutes 5 seconds, as the expected
    // text says. The first number picks the wording, 200 here and 300 for the other one below.
    Feed(ByteWriter().U16(0x01C2).U32(200).U32(125).Take());
    ASSERT_EQ(Texts().size(), 1u);
    // "개인 정량제 시간이 2분 5초 남았습니다."
    EXPECT_EQ(Texts()[0].text, "\xb0\xb3\xc0\xce \xc1\xa4\xb7\xae\xc1\xa6 \xbd\xc3\xb0\xa3\xc0\xcc 2\xba\xd0 5\xc3\xca "
                               "\xb3\xb2\xbe\xd2\xbd\xc0\xb4\xcf\xb4\xd9.");
    // The billing server's word (0x01C1) reads as the same time: kind 300.
    Forget();
    Feed(ByteWriter().U16(0x01C1).U32(300).U32(61).U32(0).Take());
    ASSERT_EQ(Texts().size(), 1u);
    // "PC방 정량제 시간이 1분 1초 남았습니다."
    EXPECT_EQ(Texts()[0].text, "PC\xb9\xe6 \xc1\xa4\xb7\xae\xc1\xa6 \xbd\xc3\xb0\xa3\xc0\xcc 1\xba\xd0 1\xc3\xca "
                               "\xb3\xb2\xbe\xd2\xbd\xc0\xb4\xcf\xb4\xd9.");
    EXPECT_EQ(Texts()[0].colour, 0xFFFFFFu);
}

TEST_F(ChatPacketsTest, AChatRoomOpensWithItsMembersOrSaysWhyNot) {
    RegisterChatRoomWindow();
    windows_.realIds.insert(UIChatRoomWnd::kWindowId);
    CGameActor* owner = StandPlayerCharacter(kOther, 1);
    ASSERT_NE(owner, nullptr);
    // The member packet carries only the room's number and its members. The title "Talk" and the
    // limit of 20 checked below therefore come from this board, which has to be up before the
    // packet arrives.
    mode_.ApplyRecordedChatRoom(ChatRoomBoard(kOther));
    ASSERT_NE(owner->m_chatRoomTitle, nullptr);
    mode_.m_chatRoomJoinPending = 1;
    ByteWriter members;
    // Each entry is a number and a 24-byte name. The window keeps them as a map from name to
    // number, and the user count of 2 is the number of entries.
    members.U32(55).U32(0).FixedString("Ann", 24).U32(1).FixedString("Mage", 24);
    Feed(Var(0x00DB, members.Take()));
    EXPECT_EQ(mode_.m_chatRoomJoinPending, 0);
    EXPECT_EQ(owner->m_chatRoomTitle, nullptr) << "the owner's board goes";
    EXPECT_EQ(mode_.m_chatRoom.title, "Talk");
    EXPECT_EQ(mode_.m_chatRoom.users, 2);
    EXPECT_EQ(mode_.m_chatRoom.limit, 20);
    auto* room = dynamic_cast<UIChatRoomWnd*>(windows_.GetWindow(UIChatRoomWnd::kWindowId));
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->GetTitleLine(), "M90Talk (2/20)");
    EXPECT_EQ(room->GetMembers(), (std::map<std::string, int32_t>{{"Ann", 0}, {"Mage", 1}}));

    // A refusal clears the pending join; result 3 says nothing.
    for (uint8_t result : {0, 3, 7}) Feed(ByteWriter().U16(0x00DA).U8(result).Take());
    std::vector<std::string> refused;
    // Nothing was forgotten since the room opened, so the list also shows that opening it wrote no
    // chat line. Result 0 gives text 67 and result 7 gives text 434.
    for (const Text& line : Texts()) refused.push_back(line.text);
    EXPECT_EQ(refused, (std::vector<std::string>{"M67", "M434"}));
}

TEST_F(ChatPacketsTest, RoomsTakeTheChatAndEmptyOrForeignRoomsStayAsTheyAre) {
    RegisterChatRoomWindow();
    windows_.realIds.insert(UIChatRoomWnd::kWindowId);
    CGameActor* owner = StandPlayerCharacter(kOther, 1);
    ASSERT_NE(owner, nullptr);
    // Hidden talk: a balloon but no line.
    mode_.m_hideTalk2 = 1;
    Feed(SpeakerPacket(0x008D, kOther, "Ann : psst"));
    mode_.m_hideTalk2 = 0;
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(BalloonOf(owner), "Ann : psst");

    // A board showing room 55 does not open a packet's room 56.
    mode_.ApplyRecordedChatRoom(ChatRoomBoard(kOther));
    // Room 56 is entered by hand as owned by the same character, whose board shows room 55. The
    // owner is thus found, and only the differing room number keeps the window from opening.
    mode_.m_chatRoomOwners[56] = kOther;
    Feed(Var(0x00DB, ByteWriter().U32(56).U32(0).FixedString("Ann", 24).Take()));
    EXPECT_EQ(windows_.GetWindow(UIChatRoomWnd::kWindowId), nullptr);
    EXPECT_EQ(owner->m_chatRoomTitle, nullptr) << "the board goes all the same";

    // A room without members opens empty, with a count of 0.
    mode_.ApplyRecordedChatRoom(ChatRoomBoard(kOther));
    Feed(Var(0x00DB, ByteWriter().U32(55).Take()));
    auto* room = dynamic_cast<UIChatRoomWnd*>(windows_.GetWindow(UIChatRoomWnd::kWindowId));
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->GetMembers().empty());
    EXPECT_EQ(mode_.m_chatRoom.users, 0);

    // Inside the room public chat goes to the room only, without a balloon.
    Forget();
    Feed(SpeakerPacket(0x008D, kOther, "Ann : hello room"));
    EXPECT_EQ(Texts(5), (std::vector<Text>{{5, "Ann : hello room", 0x222222, 0, ""}}));
    EXPECT_TRUE(Texts().empty());
    // The balloon still holds the line from the start of the test. Had the room line reached the
    // balloon, its text would have replaced this one.
    EXPECT_EQ(BalloonOf(owner), "Ann : psst") << "no new balloon";
}

TEST_F(ChatPacketsTest, YellowNamesTakeTheServicesColour) {
    // The list is a global shared with other tests, so it is saved here and put back at the end.
    // The service type ends at 0, the last case of the table.
    const std::vector<int32_t> savedYellow = g_yellowAids;
    g_yellowAids.push_back(static_cast<int32_t>(kOther));
    mode_.m_hideTalk = 1;  // a yellow name is shown all the same
    const std::pair<int32_t, uint32_t> cases[] = {{5, 0xFFFF00}, {10, 0x1D8DFF}, {0, 0x00FFFF}};
    for (const auto& [service, colour] : cases) {
        g_serviceType = service;
        Forget();
        Feed(SpeakerPacket(0x008D, kOther, "hear me"));
        EXPECT_EQ(Texts(), (std::vector<Text>{{1, "hear me", colour, 1, ""}})) << service;
    }
    g_yellowAids = savedYellow;
}

TEST_F(ChatPacketsTest, BroadcastsByTheirPrefixes) {
    struct Case {
        std::string text;
        Text line;
        int32_t secondList;  // lines of message 19
        bool notice;         // the notice balloon, else the announcement balloon
    };
    // The colour in the text is red first, while the kept value has red in the lowest byte:
    // "FF0000" becomes 0x0000FF. In "Bob#team:go" the part from the hash up to the colon is cut
    // out, but a hash at the very start leaves the text whole.
    const Case cases[] = {
        {"toolFF0000 red word", {1, " red word", 0x0000FF, 22, ""}, 1, false},
        {"BLUEshout", {1, "shout", 0xFFFF00, 22, ""}, 1, false},
        {"ssssplain", {1, "plain", 0xFFFF, 13, ""}, 0, true},
        {"Bob#team:go", {1, "Bob:go", 0xFFFF, 22, ""}, 1, true},
        {"#start:kept", {1, "#start:kept", 0xFFFF, 22, ""}, 1, false},
        // A name of 24 bytes, then the colour (the text ends at its first zero).
        {"miccHeraldOfTheSampleServer100FF00said", {1, "said", 0x00FF00, 0, "HeraldOfTheSampleServer1"}, 1, true},
    };
    for (const Case& c : cases) {
        Forget();
        // Both stamps are cleared and the clock is moved on before each case, so a stamp that is
        // not zero afterwards can only come from this broadcast.
        mode_.m_noticeTime = 0;
        mode_.m_extraBalloonTime = 0;
        clock_.Advance(10);
        Feed(Var(0x009A, ByteWriter().Bytes(c.text).Take()));
        EXPECT_EQ(Texts(), std::vector<Text>{c.line}) << c.text;
        EXPECT_EQ(static_cast<int32_t>(Texts(19).size()), c.secondList) << c.text;
        // The flag picks which stamp is read: true reads `m_extraBalloonTime`, false reads
        // `m_noticeTime`. The other stamp is not checked.
        const uint32_t shown = c.notice ? mode_.m_extraBalloonTime : mode_.m_noticeTime;
        EXPECT_NE(shown, 0u) << c.text;
    }
    // A "micc" text longer than a chat line shows nothing.
    Forget();
    Feed(Var(0x009A, ByteWriter().Bytes("micc" + std::string(24, 'n') + "FFFFFF" + std::string(362, 'x')).Take()));
    EXPECT_TRUE(Texts().empty());
}

// One character id, 4242, is placed in the friend list, the guild members, the guild master and
// the pending requests, so that a single reply has to update them all. The name dictionary is read
// as well.
TEST_F(ChatPacketsTest, NameRepliesReachEveryPlaceThatWaits) {
    // The result is kept so that the dictionary is destroyed at the end only if this test made it.
    const bool madeNames = CPlayerNameDictionary::CreateInstance();
    CPartyMemberInfo friendEntry;
    friendEntry.charId = 4242;
    friendEntry.charName = "old";
    data_->AddFriend(friendEntry);
    GUILD_MEMBER_RECORD member;
    member.charId = 4242;
    member.name = "M581";
    g_guildInfo.members.push_back(member);
    g_guildInfo.masterCharId = 4242;
    mode_.m_pendingReplies[4242] = 0;

    // The result decides what becomes of the name: 0 changes nothing, 4 puts text 581 in place of
    // the name sent, and 3 takes the name as it comes.
    const auto reply = [](int16_t result, const std::string& name) {
        return ByteWriter().U16(0x0AF7).I16(result).U32(4242).FixedString(name, 24).Take();
    };
    Feed(reply(0, "Ignored"));
    EXPECT_EQ(data_->GetFriendAt(0).charName, "old");
    Feed(reply(4, "Hidden"));
    EXPECT_EQ(CPlayerNameDictionary::GetInstance()->GetName(4242), "M581");
    EXPECT_EQ(data_->GetFriendAt(0).charName, "M581");
    EXPECT_EQ(g_guildInfo.masterName, "M581");
    EXPECT_TRUE(mode_.m_pendingReplies.empty()) << "the pending request was answered";
    Feed(reply(3, "Dora"));
    EXPECT_EQ(g_guildInfo.members.front().name, "Dora");
    EXPECT_EQ(data_->GetFriendAt(0).charName, "Dora");
    // An empty name removes the friend.
    Feed(reply(3, ""));
    EXPECT_EQ(data_->GetFriendCount(), 0);

    // The title reply names the pet too; the four-name reply never does.
    data_->m_petActorId = 2000999;
    // This reply holds four names of 24 bytes; the 72 zero bytes are the three empty ones after
    // "Plain". It is sent for the pet's own id, so the pet's name stays untouched by the form of
    // the reply, not by a differing id.
    Feed(ByteWriter().U16(0x0195).U32(2000999).FixedString("Plain", 24).Zeros(72).Take());
    EXPECT_NE(data_->m_petName, "Plain");
    Feed(ByteWriter().U16(0x0ADF).U32(2000999).U32(7).FixedString("Fluffy", 24).FixedString("Champion", 24).Take());
    EXPECT_EQ(data_->m_petName, "Fluffy");
    EXPECT_EQ(mode_.GetNameCards().GetName(2000999), "Fluffy");
    EXPECT_EQ(mode_.GetNameCards().GetCard(2000999).groupId, 7) << "the title id is kept";
    EXPECT_EQ(mode_.GetNameCards().GetCard(2000999).extraName, "Champion");
    // The guild data is global, so the entries made here are taken out again before the next test.
    g_guildInfo.members.clear();
    g_guildInfo.masterCharId = 0;
    g_guildInfo.masterName.clear();
    if (madeNames) CPlayerNameDictionary::DestroyInstance();
}

}  // namespace
}  // namespace chattest
