// The chat room, ignore list, party and guild packets the dispatcher handles
// in place (with the guild model's data, positions, members and relations),
// and the party's member lists, invitations, friend requests,
// agency joins and quests added, through the real dispatcher on the handler
// bench (the chat room window is the real one).
#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "clientdata/partymemberinfo.h"
#include "contents/playername/playernamedictionary.h"
#include "contents/quest/vessaquestmgr.h"
#include "contents/webservice/adventureragencymgr.h"
#include "gamemode/chatroominfo.h"
#include "gamemode/gamemode.h"
#include "chat_bench.h"
#include "ui/windows/guildinfo.h"
#include "ui/windows/uichatroomwnd.h"

namespace chattest {
namespace {

using Text = testsupport::RecordingGameWindows::ChatText;

// Id of the other player in the room, invitation and map tests. It differs from the bench player's
// own account id, which the dispatcher treats differently.
constexpr uint32_t kOther = 2000777;

// Builds the packet for someone entering (0x00DC) or leaving (0x00DD) the room. The default kind
// of -1 leaves the last byte off, so an entering packet is 2 + 2 + 24 = 28 bytes and a leaving one
// 29.
Bytes RoomMember(uint16_t id, int16_t users, const std::string& name, int kind = -1) {
    ByteWriter w;
    w.U16(id).I16(users).FixedString(name, 24);
    if (kind >= 0) w.U8(static_cast<uint8_t>(kind));
    return w.Take();
}

// Bench for the room, ignore list, party answer and guild tests. The guild model is a global that
// outlives a fixture, so it is emptied after each test, or the next one would start with this
// one's members, relations and requested pages.
class SocialPacketsTest : public ChatBench {
protected:
    void TearDown() override {
        g_guildInfo.Clear();
        ChatBench::TearDown();
    }
    // Null means that no chat room window is open, or that the window under that id is not the
    // real class. The tests read null as "the room is closed".
    UIChatRoomWnd* Room() { return dynamic_cast<UIChatRoomWnd*>(windows_.GetWindow(UIChatRoomWnd::kWindowId)); }
    // Keeps only the text of the recorded lines, for checks where colour and channel do not
    // matter. The default 1 is the ordinary chat line; the room's coming and going lines are
    // recorded under 5.
    std::vector<std::string> Lines(int32_t message = 1) const {
        std::vector<std::string> lines;
        for (const Text& text : Texts(message)) lines.push_back(text.text);
        return lines;
    }
    // Counts the messages sent to the mode by number alone and ignores their value. The recording
    // also holds what map entry sent, so some tests take a starting count or clear it first.
    int32_t ModeMessages(int32_t message) const {
        int32_t n = 0;
        for (const auto& [number, value] : mode_.messages) n += number == message ? 1 : 0;
        return n;
    }
};

TEST_F(SocialPacketsTest, TheRoomThePlayerMadeFillsAndEmptiesTheRealWindow) {
    RegisterChatRoomWindow();
    windows_.realIds.insert(UIChatRoomWnd::kWindowId);
    // The answer 0x00D6 carries nothing but a result byte, so the title and the limit of 20 must
    // reach the mode beforehand, here through message 43. They come back as "Talk" and "20" in the
    // window's title line.
    ChatRoomInfo made{"Talk", "", 1, 1, 20, 0};
    mode_.SendMsg(43, reinterpret_cast<intptr_t>(&made));
    Feed(ByteWriter().U16(0x00D6).U8(0).Take());
    UIChatRoomWnd* room = Room();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(mode_.m_chatRoomOwner, 1);
    EXPECT_EQ(room->GetTitleLine(), "M90Talk (1/20)");
    EXPECT_EQ(room->GetMembers(), (std::map<std::string, int32_t>{{"Mage", UIChatRoomWnd::kOwnerRole}}));
    EXPECT_EQ(Texts().back(), (Text{1, "M64", 0xFFFF00, 0, ""}));

    // Someone comes in, is made owner, the room is renamed, someone leaves.
    Feed({RoomMember(0x00DC, 2, "Ann"), ByteWriter().U16(0x00E1).U32(0).FixedString("Ann", 24).Take()});
    // The 2 is the user count sent in 0x00DC, so the title goes from (1/20) to (2/20) while the
    // limit stays as it was made.
    EXPECT_EQ(room->GetTitleLine(), "M90Talk (2/20)");
    EXPECT_EQ(room->GetMembers(), (std::map<std::string, int32_t>{{"Ann", 0}, {"Mage", 0}}));
    ByteWriter changed;
    // The limit (30) comes before the number of users (2), though the title line shows them the
    // other way round, as (2/30). The new title has no end byte; only the packet's length says
    // where it stops.
    changed.U16(0x00DF).U16(0).U32(kOther).U32(0).I16(30).I16(2).U8(1).Bytes("Quiet");
    Bytes body = changed.Take();
    // The length is known only once the body is built: 17 bytes of fixed fields and 5 of title
    // give 22. Writing the low byte is enough while the packet stays below 256 bytes, as the high
    // byte is already 0.
    body[2] = static_cast<uint8_t>(body.size());
    Feed(body);
    EXPECT_EQ(room->GetTitleLine(), "M90Quiet (2/30)");
    EXPECT_EQ(mode_.m_chatRoom.title, "Quiet");
    // Bo never entered, so the second packet also covers a leaving name that the window does not
    // hold: the member map must not change because of it.
    Feed({RoomMember(0x00DD, 1, "Ann", 0), RoomMember(0x00DD, 1, "Bo", 7)});
    EXPECT_EQ(room->GetMembers(), (std::map<std::string, int32_t>{{"Mage", 0}}));
    // Nothing has been forgotten since the test began, so this list covers the whole life of the
    // room and not just the two packets above.
    EXPECT_EQ(Lines(5), (std::vector<std::string>{"M179", "M180"})) << "kind 7 shows no line";
    EXPECT_EQ(Texts(5)[0].colour, 0x808000u);

    // The player's own name: the room is left, without a line.
    Forget();
    Feed(RoomMember(0x00DD, 0, "Mage", 0));
    EXPECT_EQ(Room(), nullptr);
    EXPECT_TRUE(Texts(5).empty());

    // A refused room says why.
    Feed({ByteWriter().U16(0x00D6).U8(1).Take(), ByteWriter().U16(0x00D6).U8(2).Take(),
          ByteWriter().U16(0x00D6).U8(9).Take()});
    // Three refusals give two lines: the result 9 has no text of its own and passes silently.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"M65", "M66"}));
    EXPECT_EQ(Room(), nullptr);
    EXPECT_EQ(Count(3), 0) << "a refusal does not bring up the chat window";
}

TEST_F(SocialPacketsTest, AClosedRoomTakesItsBoardAndOnlyItsOwnWindow) {
    RegisterChatRoomWindow();
    windows_.realIds.insert(UIChatRoomWnd::kWindowId);
    // The board hangs on the owner's actor, so that actor must stand on the map before the board
    // packet arrives.
    CGameActor* owner = StandPlayerCharacter(kOther, 1);
    ASSERT_NE(owner, nullptr);
    Feed(ChatRoomBoard(kOther));
    ASSERT_NE(owner->m_chatRoomTitle, nullptr);
    // The player's own room is 56 while the board belongs to room 55. With different ids, the test
    // can tell the removal of a board from the closing of the player's window.
    mode_.m_chatRoom.roomId = 56;
    windows_.MakeWindow(UIChatRoomWnd::kWindowId);
    // Closing 55 takes the board off the owner but must not touch the window, since 55 is not the
    // room held in m_chatRoom. The second packet, for 56, does the reverse.
    Feed(ByteWriter().U16(0x00D8).U32(55).Take());
    EXPECT_EQ(owner->m_chatRoomTitle, nullptr);
    EXPECT_NE(Room(), nullptr) << "the player sits in another room";
    Feed(ByteWriter().U16(0x00D8).U32(56).Take());
    EXPECT_EQ(Room(), nullptr);
}

TEST_F(SocialPacketsTest, TheIgnoreListAndItsAnswers) {
    // An empty list, then two names and a cut third.
    Feed(Var(0x00D4, {}));
    ByteWriter names;
    // Two whole 24-byte fields and 3 bytes left over make 51 bytes, so only two names can be read.
    // The second fills its field without an end byte and is shown as 23 letters, because the last
    // byte is kept for the end.
    names.FixedString("Ann", 24).Bytes(std::string(24, 'z')).Bytes("Cut");
    Feed(Var(0x00D4, names.Take()));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"M3395", "M3396", "Ann", std::string(23, 'z')}));
    Forget();
    mode_.m_ignoreRequest = 1;
    struct Case {
        uint8_t kind, result;
        const char* line;
    };
    // The kind picks the pair of lines and the result picks one of the pair. Kind 2 belongs to no
    // pair and shows nothing.
    const Case cases[] = {{0, 0, "M3427"}, {0, 1, "M3428"}, {1, 0, "M3429"}, {1, 1, "M3430"}, {2, 0, nullptr}};
    for (const Case& c : cases) {
        Forget();
        Feed(ByteWriter().U16(0x00D2).U8(c.kind).U8(c.result).Take());
        // The null line must become an empty list here, as a std::string cannot be built from a
        // null pointer.
        EXPECT_EQ(Lines(), c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
        // This holds for kind 2 as well: the chat window is brought up even when there is no line
        // to put in it.
        EXPECT_EQ(Count(UIWindowMgr::MSG_OPEN_CHAT), 1);
    }
    EXPECT_EQ(mode_.m_ignoreRequest, 0);
}

TEST_F(SocialPacketsTest, PartyAnswersInvitationsOptionsAndMembersOnTheMap) {
    Feed({ByteWriter().U16(0x00FA).U8(0).Take(), ByteWriter().U16(0x00FA).U8(3).Take(),
          ByteWriter().U16(0x00FA).U8(4).Take()});
    // Three results were fed but two lines are expected, so one of them is silent. The list is
    // compared whole, so an extra line would fail the test too.
    EXPECT_EQ(Texts(), (std::vector<Text>{{1, "M77", 0xFFFF00, 0, ""}, {1, "M1387", 0x0000FF, 0, ""}}));
    // Window 34 is counted, not just looked for: of the three answers a single one may open it.
    EXPECT_EQ(std::count(windows_.made.begin(), windows_.made.end(), 34), 1);

    // An invitation keeps the party's name (24 bytes without an end stop at 23).
    Feed(ByteWriter().U16(0x02C6).U32(kOther).Bytes(std::string(24, 'p')).Take());
    EXPECT_EQ(data_->m_partyText, std::string(23, 'p'));
    ASSERT_FALSE(windows_.calls.empty());
    // The last recorded call is examined, so telling window 35 who invited must be the final
    // window call the packet causes. The value passed along is the id from the packet.
    EXPECT_EQ(windows_.calls.back().id, 35);
    EXPECT_EQ(windows_.calls.back().message, 56);
    EXPECT_EQ(windows_.calls.back().a, static_cast<intptr_t>(kOther));

    Forget();
    Feed({ByteWriter().U16(0x0101).U32(1).Take(), ByteWriter().U16(0x0101).U32(2).Take(),
          ByteWriter().U16(0x0101).U32(5).Take()});
    EXPECT_EQ(Texts(), (std::vector<Text>{{1, "M291 - M292 : M288", 0x00FFFF, 11, ""}, {1, "M373", 0x00FFFF, 11, ""}}));
    // The option is kept exactly as sent, even for 5, which shows no line.
    EXPECT_EQ(mode_.m_partyOption, 5);

    // Marks: a member's place; the player's own is not marked.
    Feed({ByteWriter().U16(0x0107).U32(kOther).I16(10).I16(12).Take(),
          ByteWriter().U16(0x02DF).U32(data_->m_accountId).Zeros(26).I16(1).I16(1).Take()});
    // Two position packets went in, for another member and for the player's own account. One
    // message 63 shows that the player's own was dropped.
    EXPECT_EQ(ModeMessages(63), 1);
    ASSERT_TRUE(mode_.m_memberMarks.contains(kOther));

    // A member on this map is marked as a party member; elsewhere not, and
    // its mark is forgotten.
    CGameActor* member = StandPlayerCharacter(kOther, 1);
    ASSERT_NE(member, nullptr);
    const std::string here = mode_.GetWorldName();
    // The packet names the map with a "gat" ending while the world's name ends otherwise, so the
    // last three letters are swapped: "far_field.rsw" gives "far_field.gat". A name of four
    // letters or fewer is used unchanged, which also keeps the subtraction from wrapping.
    const std::string gat = here.size() > 4 ? here.substr(0, here.size() - 3) + "gat" : here;
    Feed(ByteWriter().U16(0x01EC).U32(0).U32(kOther).FixedString(gat, 16).Take());
    EXPECT_EQ(member->m_partyMember, 1);
    EXPECT_EQ(ModeMessages(171), 0);
    Feed(ByteWriter().U16(0x01EC).U32(0).U32(kOther).FixedString("elsewhere.gat", 16).Take());
    EXPECT_EQ(member->m_partyMember, 0);
    EXPECT_EQ(ModeMessages(171), 1);
}

TEST_F(SocialPacketsTest, TheOwnGuildAsksForItsPagesOnceAndResultsSayWhatHappened) {
    ByteWriter own;
    // Guild 77 with rights 0x11, which is 0x10 + 0x01: two separate bits, and both canInvite and
    // canExpel must come out as 1. The single byte after it is the master flag.
    own.U16(0x016C).U32(77).U32(3).U32(0x11).U8(1).Zeros(28);
    const Bytes packet = own.Take();
    const int32_t asked = ModeMessages(107);  // map entry asks for page 0
    Feed({packet, packet});
    EXPECT_EQ(g_guildInfo.guildId, 77);
    // The guild id is held in two places, the model and the player's actor. Joining must set both
    // and breaking up must clear both.
    EXPECT_EQ(World().m_player->GetGuildId(), 77);
    EXPECT_EQ(g_guildInfo.canInvite, 1);
    EXPECT_EQ(g_guildInfo.canExpel, 1);
    EXPECT_EQ(g_guildInfo.isMaster, 1);
    EXPECT_EQ(ModeMessages(107) - asked, 2) << "pages 3 and 1, the first time only";
    // The bytes are the id 0x014F, low byte first, then the page as a 32-bit number. The order is
    // checked as well: page 3 goes out before page 1.
    EXPECT_EQ(SentUntilMarker(), (std::vector<Bytes>{{0x4F, 0x01, 3, 0, 0, 0}, {0x4F, 0x01, 1, 0, 0, 0}}));

    struct Case {
        Bytes packet;
        std::vector<Text> lines;
    };
    // Where a result has no text, such as 9 in 0x0169 or 1 in 0x014A, the empty list demands
    // silence. The refused break-up comes last, so the check after the loop sees the guild as that
    // packet left it.
    const Case cases[] = {
        {ByteWriter().U16(0x0167).U8(4).Take(), {{1, "M2687", 0x00FFFF, 4, ""}}},
        {ByteWriter().U16(0x0169).U8(2).Take(), {{1, "M380", 0xFFFF00, 4, ""}}},
        {ByteWriter().U16(0x0169).U8(9).Take(), {}},
        {ByteWriter().U16(0x0173).U8(5).Take(), {{1, "M1717", 0x00FFFF, 4, ""}}},
        {ByteWriter().U16(0x0181).U8(3).Take(), {{1, "M1718", 0x0000FF, 4, ""}}},
        {ByteWriter().U16(0x014A).U32(1).Take(), {}},
        {ByteWriter().U16(0x014A).U32(4).Take(), {{1, "M833", 0x00FFFF, 0, ""}}},
        {ByteWriter().U16(0x014B).U8(0).FixedString("Ann", 24).Take(), {{1, "M387", 0xFFFF00, 0, ""}}},
        {ByteWriter().U16(0x015F).Bytes(std::string(40, 'r')).Take(), {{1, "M367", 0x00FFFF, 4, ""}}},
        {ByteWriter().U16(0x015E).U32(1).Take(), {{1, "M401", 0x00FFFF, 0, ""}}},
    };
    for (const Case& c : cases) {
        Forget();
        Feed(c.packet);
        // The first two bytes are put back together as the packet id for the failure text: 0x67
        // and 0x01 give 167. The shift binds tighter than the "or", so no inner brackets are
        // needed.
        EXPECT_EQ(Texts(), c.lines) << std::hex << (c.packet[0] | c.packet[1] << 8);
    }
    EXPECT_EQ(g_guildInfo.guildId, 77) << "a refused break-up keeps the guild";

    // The guild broken up: the model and the player's guild are cleared.
    Feed(ByteWriter().U16(0x015E).U32(0).Take());
    EXPECT_EQ(g_guildInfo.guildId, 0);
    EXPECT_EQ(g_guildInfo.isMaster, 0);
    EXPECT_EQ(World().m_player->GetGuildId(), 0);
    Feed(ByteWriter().U16(0x014E).U32(0x93).Take());
    EXPECT_EQ(g_guildInfo.menuBits, 0x93);
}

TEST_F(SocialPacketsTest, TheGuildModelTakesItsDataPositionsMembersAndRelations) {
    // Relations wait for the guild's information page.
    auto relation = [](uint16_t id, uint32_t guild, uint32_t kind) {
        ByteWriter w;
        w.U16(id).U32(guild).U32(kind);
        // Only the packet that adds a relation carries the guild's name. The one that removes it,
        // 0x0184, ends after the guild and the kind.
        if (id == 0x0185) w.FixedString("Riverhold", 24);
        return w.Take();
    };
    g_guildInfo.Clear();  // no page asked for yet
    Feed(relation(0x0185, 5, 0));
    EXPECT_TRUE(g_guildInfo.relations.empty());

    ByteWriter data;
    data.U16(0x0150).U32(77);
    // Nine different values in a row show which field each one lands in: 1 in value329, 2 in
    // memberCount, 3 in maxMembers and so on, up to 6 to 9 in furtherValues. Two swapped fields
    // would fail at once.
    for (uint32_t value = 1; value <= 9; ++value) data.U32(value);
    data.U32(3).FixedString("Keep", 24).FixedString("Mage", 24).FixedString(std::string(16, 't'), 16);
    // Set beforehand to something other than the packet's count of 2, so that a wrong write to
    // this field would show.
    g_guildInfo.onlineCount = 1;
    Feed(data.Take());
    EXPECT_EQ(g_guildInfo.guildId, 77);
    EXPECT_EQ(g_guildInfo.value329, 1);
    EXPECT_EQ(g_guildInfo.memberCount, 2);
    EXPECT_EQ(g_guildInfo.onlineCount, 1) << "this packet's count is the member count alone";
    EXPECT_EQ(g_guildInfo.maxMembers, 3);
    EXPECT_EQ(g_guildInfo.value332, 4);
    EXPECT_EQ(g_guildInfo.value335, 5);
    EXPECT_EQ(g_guildInfo.furtherValues, (std::array<int32_t, 4>{6, 7, 8, 9}));
    EXPECT_EQ(g_guildInfo.guildName, "Keep");
    EXPECT_EQ(g_guildInfo.agitText, std::string(16, 't')) << "a text without its end stays within the packet";
    EXPECT_EQ(g_guildInfo.isMaster, 1) << "the player is the master";

    // Positions given, with their names; position 0 makes its member the master.
    g_guildInfo.positionNames[5] = "Scout";
    g_guildInfo.AddMember({.accountId = 1, .charId = 11, .name = "Ann", .positionId = 4});
    g_guildInfo.AddMember({.accountId = 2, .charId = 12, .name = "Bo", .positionId = 3});
    // Each record is account, character and position, 12 bytes in all. Ann goes from 4 to 5 and Bo
    // from 3 to 0, so a member left unchanged would be noticed.
    Bytes positions = Var(0x0156, ByteWriter().U32(1).U32(11).U32(5).U32(2).U32(12).U32(0).Take());
    positions.resize(positions.size() + 6);  // half a record more: not read
    // The length written by Var no longer fits after the resize: 4 + 24 + 6 = 34. Without the
    // correction the extra half record would lie outside the stated length and would not test the
    // reader.
    positions[2] = static_cast<uint8_t>(positions.size());
    Feed(positions);
    EXPECT_EQ(g_guildInfo.members.front().positionId, 5);
    EXPECT_EQ(g_guildInfo.members.front().positionName, "Scout");
    EXPECT_EQ(g_guildInfo.members.back().positionId, 0);
    EXPECT_EQ(g_guildInfo.masterCharId, 12);

    // Members coming and going: a known name is told, one who went loses its mark.
    const bool madeNames = !CPlayerNameDictionary::GetInstance() && CPlayerNameDictionary::CreateInstance();
    CPlayerNameDictionary::GetInstance()->SetName(11, "Ann");
    mode_.messages.clear();
    Feed({ByteWriter().U16(0x016D).U32(1).U32(11).U32(1).Take(),
          ByteWriter().U16(0x01F2).U32(2).U32(12).U32(0).U16(7).U16(8).U16(9).Take(),
          ByteWriter().U16(0x016D).U32(9).U32(99).U32(1).Take()});
    if (madeNames) CPlayerNameDictionary::DestroyInstance();
    EXPECT_EQ(g_guildInfo.members.front().online, 1);
    EXPECT_EQ(g_guildInfo.members.back().online, 0);
    // Sex and hair come from the three extra 16-bit fields of 0x01F2; the shorter 0x016D has none.
    EXPECT_EQ(g_guildInfo.members.back().sex, 7);
    EXPECT_EQ(g_guildInfo.members.back().hairStyle, 8);
    EXPECT_EQ(g_guildInfo.members.back().hairColor, 9);
    // Ann is on line and Bo is not, which gives 1. Character 99 was also reported on line but is
    // no member, so it must not raise the count.
    EXPECT_EQ(g_guildInfo.onlineCount, 1) << "counted again from the members";
    EXPECT_EQ(ModeMessages(140), 1) << "only the name the dictionary knows";
    EXPECT_EQ(ModeMessages(171), 1);

    g_guildInfo.pageRequested[CGuildInfo::kInfoPage] = 1;  // the information tab asked for them
    Feed({relation(0x0185, 5, 0), relation(0x0185, 6, 1)});
    ASSERT_EQ(g_guildInfo.relations.size(), 2u);
    EXPECT_EQ(g_guildInfo.relations[0].name, "Riverhold");
    Feed(relation(0x0184, 5, 0));
    ASSERT_EQ(g_guildInfo.relations.size(), 1u);
    EXPECT_EQ(g_guildInfo.relations[0].guildId, 6);
}

// The three guild information packets carry one count at offset 10: the
// oldest gives it to the member count, the next to both counts, the newest to
// the number on line only.
TEST_F(SocialPacketsTest, EachGuildInformationPacketGivesItsCountToItsOwnFields) {
    struct Case {
        uint16_t id;
        size_t length;
        int32_t memberCount, onlineCount;
    };
    // The lengths belong to the three layouts, and -1 marks the count that the packet must leave
    // alone.
    for (const Case& c : {Case{0x0150, 110, 5, -1}, Case{0x01B6, 114, 5, 5}, Case{0x0A84, 94, -1, 5}}) {
        g_guildInfo.Clear();
        // A value no packet here sends. Starting from 0 would not tell an untouched field from one
        // filled with the zero bytes that pad the packet.
        g_guildInfo.memberCount = g_guildInfo.onlineCount = -1;
        ByteWriter w;
        // The id takes 2 bytes, then come the guild 77 and a 1 of 4 bytes each, which puts the
        // count 5 at offset 10.
        w.U16(c.id).U32(77).U32(1).U32(5);
        Bytes packet = w.Take();
        packet.resize(c.length);
        Feed(packet);
        EXPECT_EQ(g_guildInfo.guildId, 77) << std::hex << c.id;
        EXPECT_EQ(g_guildInfo.memberCount, c.memberCount) << std::hex << c.id;
        EXPECT_EQ(g_guildInfo.onlineCount, c.onlineCount) << std::hex << c.id;
    }
    g_guildInfo.Clear();
}

// The party's member lists and member changes, the answers to invitations,
// friend requests and agency joins, and quests added.
constexpr uint32_t kMember = 2000555;

// Bench for the party lists and quests. The quest manager may outlive a test, so its quests are
// cleared if it exists; it is not created just for that.
class PartyListTest : public ChatBench {
protected:
    void TearDown() override {
        if (CVessaQuestMgr* quests = InstanceCVessaQuestMgr()) {
            quests->Clear();
        }
        ChatBench::TearDown();
    }
    // Unlike the count in the other bench, this one also compares the value, because the party
    // messages name the account they concern. The conditional covers the whole "and", so 1 is
    // added only when both match.
    int32_t ModeMessages(int32_t message, intptr_t value) const {
        int32_t n = 0;
        for (const auto& [number, v] : mode_.messages) n += number == message && v == value ? 1 : 0;
        return n;
    }
    std::string Here() const { return mode_.GetWorldName(); }
    std::string Own() const { return data_->GetCharName(); }
    // One member record of the given size (46, 50 or 54 bytes).
    static void Record(ByteWriter& w, size_t size, uint32_t aid, const std::string& name, const std::string& map,
                       uint8_t role, uint8_t state = 0) {
        // The smallest record is 4 + 24 + 16 + 1 + 1 = 46 bytes. The 50-byte one adds job 7 and
        // level 55 at the end, and the 54-byte one also has a character id, always the account
        // plus 1, straight after the account.
        w.U32(aid);
        if (size == 54) w.U32(aid + 1);
        w.FixedString(name, 24).FixedString(map, 16).U8(role).U8(state);
        if (size >= 50) w.U16(7).U16(55);
    }
};

TEST_F(PartyListTest, TheThreeListsFillTheMembersAndTheLeader) {
    struct Case {
        uint16_t id;
        size_t record;
        uint8_t ownRole;
    };
    for (const Case& c : {Case{0x00FB, 46, 0}, Case{0x0A44, 50, 0}, Case{0x0AE5, 54, 0}, Case{0x0AE5, 54, 1}}) {
        ByteWriter body;
        body.FixedString("Band", 24);
        Record(body, c.record, data_->m_accountId, Own(), Here(), c.ownRole);
        // The other member gets the opposite role, so there is one leader in each list; role 0 is
        // the leader.
        Record(body, c.record, kMember, std::string(24, 'n'), "far_field.gat", c.ownRole == 0 ? 1 : 0);
        Bytes packet = Var(c.id, body.Take());
        packet.resize(packet.size() + c.record / 2);  // half a record more: not read
        // Even the longest packet, 4 + 24 + 2 * 54 + 27 = 163 bytes, fits the low length byte.
        packet[2] = static_cast<uint8_t>(packet.size());
        Feed(packet);
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        EXPECT_EQ(data_->m_partyName, "Band");
        // Still 2 on every turn of the loop: a list replaces the members of the one before and
        // does not add to them.
        ASSERT_EQ(data_->GetPartyMemberCount(), 2);
        EXPECT_EQ(data_->m_partyValue, c.ownRole == 0 ? 1 : 0);
        const CPartyMemberInfo other = data_->GetPartyMemberAt(1);
        EXPECT_EQ(other.charName, std::string(24, 'n')) << "a name of 24 bytes stays within them";
        // The map is stored with the world's ending, although the packet sent ".gat", so it can be
        // compared with the current world's name.
        EXPECT_EQ(other.mapName, "far_field.rsw");
        // A layout without the field must leave 0, not a value taken from neighbouring bytes or
        // from an earlier list.
        EXPECT_EQ(other.charId, c.record == 54 ? static_cast<int32_t>(kMember + 1) : 0);
        EXPECT_EQ(other.jobId, c.record >= 50 ? 7 : 0);
        EXPECT_EQ(other.baseLevel, c.record >= 50 ? 55 : 0);
    }
    // A short list without records: no members, the name taken.
    Feed(Var(0x00FB, ByteWriter().FixedString("Alone", 24).Take()));
    EXPECT_EQ(data_->GetPartyMemberCount(), 0);
    EXPECT_EQ(data_->m_partyName, "Alone");
    EXPECT_EQ(data_->m_partyValue, 0);
}

TEST_F(PartyListTest, MembersAddedLeadingAndLeaving) {
    CGameActor* member = StandPlayerCharacter(kMember, 1);
    ASSERT_NE(member, nullptr);
    const std::string gat = Here().size() > 4 ? Here().substr(0, Here().size() - 3) + "gat" : Here();
    auto full = [&](uint32_t aid, const std::string& name, const std::string& map, uint32_t role, uint8_t state,
                    uint8_t option2 = 0) {
        return ByteWriter()
            .U16(0x0AE4).U32(aid).U32(aid + 1).U32(role).U16(4).U16(40).Zeros(4).U8(state)
            .FixedString("Band", 24).FixedString(name, 24).FixedString(map, 16).U8(1).U8(option2)
            .Take();
    };
    // The player's own record (oldest layout, role 0): the leader, no mark forgotten.
    Feed(ByteWriter().U16(0x0104).U32(data_->m_accountId).U32(0).Zeros(4).U8(0).FixedString("Band", 24)
             .FixedString(Own(), 24).FixedString("elsewhere.gat", 16).Take());
    EXPECT_EQ(data_->m_partyValue, 1);
    // The record names another map, which for any other member forgets the mark, as shown further
    // down. The player's own account is exempt.
    EXPECT_EQ(ModeMessages(64, data_->m_accountId), 0);
    // Another member on this map (".gat" against ".rsw"): kept marked and shown as a member.
    Feed(full(kMember, "Orrin", gat, 1, 0));
    EXPECT_EQ(ModeMessages(64, kMember), 0);
    EXPECT_EQ(data_->m_partyItemOption1, 1);
    EXPECT_EQ(data_->m_partyItemOption2, 0);
    EXPECT_EQ(member->m_partyMember, 1);
    EXPECT_EQ(data_->GetPartyMemberCount(), 2);
    // Away, and on another map: its mark is forgotten each time.
    Feed({full(kMember, "Orrin", gat, 1, 1), full(kMember, "Orrin", "far_field.gat", 1, 0, 9)});
    EXPECT_EQ(ModeMessages(64, kMember), 2);
    EXPECT_EQ(data_->m_partyItemOption2, 1) << "any byte but 0 sets an option";
    EXPECT_EQ(data_->GetPartyMemberCount(), 2) << "the same name is updated";

    // The leadership handed on; job and level; state; unknown ids change nothing.
    Forget();
    Feed({ByteWriter().U16(0x07FC).U32(data_->m_accountId).U32(kMember).Take(),
          ByteWriter().U16(0x07FC).U32(kMember).U32(99).Take(),
          ByteWriter().U16(0x0ABD).U32(kMember).U16(12).U16(70).Take(),
          ByteWriter().U16(0x0AB2).U32(kMember).U8(3).Take(), ByteWriter().U16(0x0AB2).U32(99).U8(4).Take()});
    // The second handover names 99, who is not in the party. The leadership must therefore stay
    // with kMember, and only the first handover gives a line.
    EXPECT_EQ(data_->m_partyValue, 0);
    EXPECT_EQ(data_->GetPartyMemberByAid(kMember).role, 0);
    EXPECT_EQ(data_->GetPartyMemberByAid(data_->m_accountId).role, 1);
    EXPECT_EQ(Texts(), (std::vector<Text>{{1, "M1552", 0x00FFFF, 11, ""}}));
    EXPECT_EQ(data_->GetPartyMemberByAid(kMember).jobId, 12);
    EXPECT_EQ(data_->GetPartyMemberByAid(kMember).baseLevel, 70);
    EXPECT_EQ(data_->GetPartyMemberByAid(kMember).value, 3);

    // Leaving: results 2 and 3 only say so; 0 removes the member; any other
    // result naming the player ends the player's party.
    auto leave = [](uint32_t aid, const std::string& name, uint8_t result) {
        return ByteWriter().U16(0x0105).U32(aid).FixedString(name, 24).U8(result).Take();
    };
    Forget();
    Feed({leave(kMember, "Orrin", 2), leave(kMember, "Orrin", 3)});
    EXPECT_EQ(Texts(), (std::vector<Text>{{1, "M1872", 0x0000FF, 0, ""}, {1, "M1873", 0x0000FF, 0, ""}}));
    EXPECT_EQ(data_->GetPartyMemberCount(), 2);
    // Result 0 removes just this member and also takes the party sign off its actor, which still
    // stands on the map.
    Feed(leave(kMember, "Orrin", 0));
    EXPECT_EQ(data_->GetPartyMemberCount(), 1);
    EXPECT_EQ(member->m_partyMember, 0);
    Forget();
    Feed(leave(data_->m_accountId, Own(), 5));
    EXPECT_EQ(data_->GetPartyMemberCount(), 0);
    EXPECT_EQ(data_->m_partyName, "");
    EXPECT_EQ(ModeMessages(65, 0), 1);
    EXPECT_EQ(Texts(), (std::vector<Text>{{1, "M84", 0xFFFF00, 0, ""}}));
}

TEST_F(PartyListTest, AnswersToInvitationsFriendRequestsAndAgencyJoins) {
    struct Case {
        Bytes packet;
        std::vector<Text> lines;
    };
    // The older 0x00FD holds its result in one byte and 0x02C5 in four. Results 6, 5 and 14 have
    // no text in their packets, yet must still bring up the chat window.
    const Case cases[] = {
        {ByteWriter().U16(0x00FD).FixedString("Orrin", 24).U8(2).Take(), {{1, "OrrinM2061", 0xFFFF00, 0, ""}}},
        {ByteWriter().U16(0x02C5).FixedString("Orrin", 24).U32(1).Take(), {{1, "OrrinM2060", 0x0000FF, 0, ""}}},
        {ByteWriter().U16(0x02C5).FixedString("Orrin", 24).U32(18).Take(), {{1, "M3634", 0x0000FF, 0, ""}}},
        {ByteWriter().U16(0x02C5).FixedString("Orrin", 24).U32(6).Take(), {}},
        {ByteWriter().U16(0x0209).I16(2).U32(5).U32(6).FixedString("Ann", 24).Take(), {{1, "M819", 0x0000FF, 0, ""}}},
        {ByteWriter().U16(0x0209).I16(5).U32(5).U32(6).FixedString("Ann", 24).Take(), {}},
        {ByteWriter().U16(0x0AFA).FixedString("Lead", 24).FixedString("Ann", 24).U32(8).U32(0).Take(),
         {{1, "M3498", 0xFFFF64, 0, ""}}},
        {ByteWriter().U16(0x0AFA).FixedString("Lead", 24).FixedString("Ann", 24).U32(8).U32(9).Take(),
         {{1, "M3494", 0x0000FF, 0, ""}}},
        {ByteWriter().U16(0x0AFA).FixedString("Lead", 24).FixedString("Ann", 24).U32(8).U32(14).Take(), {}},
    };
    for (const Case& c : cases) {
        Forget();
        Feed(c.packet);
        EXPECT_EQ(Texts(), c.lines) << std::hex << (c.packet[0] | c.packet[1] << 8);
        EXPECT_EQ(Count(3), 1) << "the chat window is brought up first";
    }
    // The manager may not exist on this bench, so its value is checked only when it does. The 8 is
    // the number that follows the two names in 0x0AFA.
    if (const CAdventurerAgencyMgr* agency = InstanceCAdventurerAgencyMgr()) {
        EXPECT_EQ(agency->GetStopTarget(), 8u);
    }
    // The two friend answers above were refusals, so the list must still be empty. Result 0 then
    // adds the friend, whose character id is the second number, 6, and not the 5 before it.
    EXPECT_EQ(data_->GetFriendCount(), 0);
    Feed(ByteWriter().U16(0x0209).I16(0).U32(5).U32(6).FixedString("Ann", 24).Take());
    ASSERT_EQ(data_->GetFriendCount(), 1);
    EXPECT_EQ(data_->GetFriendAt(0).charId, 6);
    EXPECT_EQ(data_->GetFriendAt(0).charName, "Ann");
}

TEST_F(PartyListTest, AQuestAddedNamesItsTargetsByMonsterRange) {
    const bool made = !InstanceCVessaQuestMgr() && CVessaQuestMgr::CreateInstance();
    CVessaQuestMgr* quests = InstanceCVessaQuestMgr();
    ASSERT_NE(quests, nullptr);
    // Destroys the manager when the test body ends, even if an ASSERT returns early, and only if
    // it was made here. This happens before TearDown, which is why TearDown has to ask whether
    // there is one.
    struct Drop {
        bool made;
        ~Drop() {
            if (made) CVessaQuestMgr::DestroyInstance();
        }
    } drop{made};
    auto target = [](ByteWriter& w, uint32_t monster, bool wide) {
        w.U32(0xFFFFFFF0u);
        // The wide layout has a 64-bit key: low half 0xFFFFFFF0, high half 1, together
        // 0x1FFFFFFF0. A reader that dropped the upper half or extended the sign of the lower
        // would give another number.
        if (wide) w.U32(1);
        w.U32(9).U32(monster).U16(1).U16(2).U16(3).FixedString("Packet Beast", 24);
    };
    ByteWriter add;
    add.U16(0x0B0C).U32(500).U8(1).U32(0).U32(0).I16(7);  // a hunt count above 3 stops at 3
    // The ids sit on both sides of a border: 1001 keeps the name sent in the packet, 1000 takes
    // the job's name from the client data, and 4249 gets the fixed text M3558.
    for (uint32_t monster : {1001u, 1000u, 4249u}) target(add, monster, true);
    Feed(add.Take());
    ASSERT_TRUE(quests->Ongoing().contains(500));
    // This reference is used only until the next packet is fed. After that the quest is looked up
    // again by its id.
    const COngoingQuestInfo& quest = quests->ListedOngoingQuest(500);
    EXPECT_EQ(std::string(quest.hunts[0].name), "Packet Beast");
    EXPECT_EQ(std::string(quest.hunts[1].name), data_->LookupJobSpriteName(1000, 99));
    EXPECT_EQ(std::string(quest.hunts[2].name), "M3558");
    EXPECT_EQ(quest.hunts[0].huntKey, static_cast<int64_t>(0x1FFFFFFF0ull));
    EXPECT_EQ(quest.hunts[0].mobId, 1001u);
    EXPECT_EQ(quest.hunts[0].minLevel, 1);
    EXPECT_EQ(quest.hunts[0].current, 3);
    EXPECT_EQ(quest.endHour, 0);
    EXPECT_EQ(Texts(), (std::vector<Text>{{1, "M1374", 0xFFFF, 18, ""}}));
    EXPECT_NE(std::find(windows_.made.begin(), windows_.made.end(), 143), windows_.made.end());

    // The older layout sign-extends its 32-bit key; a known quest only
    // switches active.
    ByteWriter older;
    older.U16(0x09F9).U32(501).U8(1).U32(0).U32(0).I16(1);
    target(older, 31999, false);
    // Room for the two unused targets: without the upper key half a target is 42 bytes, and 2 * 42
    // = 84. In the wide layout below it is 46 bytes, hence 92.
    older.Zeros(84);
    Feed(older.Take());
    EXPECT_EQ(quests->ListedOngoingQuest(501).hunts[0].huntKey, static_cast<int64_t>(0xFFFFFFFFFFFFFFF0ull));
    EXPECT_EQ(std::string(quests->ListedOngoingQuest(501).hunts[0].name), "Packet Beast");
    ByteWriter again;
    // The same quest number with the active byte 0 and another monster, 1500. Only the active
    // state may change, so the first target must still be 1001.
    again.U16(0x0B0C).U32(500).U8(0).U32(0).U32(0).I16(1);
    target(again, 1500, true);
    again.Zeros(92);
    Forget();
    Feed(again.Take());
    EXPECT_EQ(quests->ListedOngoingQuest(500).active, 0);
    EXPECT_EQ(quests->ListedOngoingQuest(500).hunts[0].mobId, 1001u) << "its targets are not replaced";
    EXPECT_TRUE(Texts().empty());
}

}  // namespace
}  // namespace chattest
