// The chat room, ignore list, party and guild packets the dispatcher handles
// in place, through the real dispatcher on the handler bench (the chat room
// window is the real one).
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "gamemode/chatroominfo.h"
#include "gamemode/gamemode.h"
#include "chat_bench.h"
#include "ui/windows/guildinfo.h"
#include "ui/windows/uichatroomwnd.h"

namespace chattest {
namespace {

using Text = testsupport::RecordingGameWindows::ChatText;

constexpr uint32_t kOther = 2000777;

Bytes RoomMember(uint16_t id, int16_t users, const std::string& name, int kind = -1) {
    ByteWriter w;
    w.U16(id).I16(users).FixedString(name, 24);
    if (kind >= 0) w.U8(static_cast<uint8_t>(kind));
    return w.Take();
}

class SocialPacketsTest : public ChatBench {
protected:
    void TearDown() override {
        g_guildInfo.Clear();
        ChatBench::TearDown();
    }
    UIChatRoomWnd* Room() { return dynamic_cast<UIChatRoomWnd*>(windows_.GetWindow(UIChatRoomWnd::kWindowId)); }
    std::vector<std::string> Lines(int32_t message = 1) const {
        std::vector<std::string> lines;
        for (const Text& text : Texts(message)) lines.push_back(text.text);
        return lines;
    }
    int32_t ModeMessages(int32_t message) const {
        int32_t n = 0;
        for (const auto& [number, value] : mode_.messages) n += number == message ? 1 : 0;
        return n;
    }
};

TEST_F(SocialPacketsTest, TheRoomThePlayerMadeFillsAndEmptiesTheRealWindow) {
    RegisterChatRoomWindow();
    windows_.realIds.insert(UIChatRoomWnd::kWindowId);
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
    EXPECT_EQ(room->GetTitleLine(), "M90Talk (2/20)");
    EXPECT_EQ(room->GetMembers(), (std::map<std::string, int32_t>{{"Ann", 0}, {"Mage", 0}}));
    ByteWriter changed;
    changed.U16(0x00DF).U16(0).U32(kOther).U32(0).I16(30).I16(2).U8(1).Bytes("Quiet");
    Bytes body = changed.Take();
    body[2] = static_cast<uint8_t>(body.size());
    Feed(body);
    EXPECT_EQ(room->GetTitleLine(), "M90Quiet (2/30)");
    EXPECT_EQ(mode_.m_chatRoom.title, "Quiet");
    Feed({RoomMember(0x00DD, 1, "Ann", 0), RoomMember(0x00DD, 1, "Bo", 7)});
    EXPECT_EQ(room->GetMembers(), (std::map<std::string, int32_t>{{"Mage", 0}}));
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
    EXPECT_EQ(Lines(), (std::vector<std::string>{"M65", "M66"}));
    EXPECT_EQ(Room(), nullptr);
}

TEST_F(SocialPacketsTest, AClosedRoomTakesItsBoardAndOnlyItsOwnWindow) {
    RegisterChatRoomWindow();
    windows_.realIds.insert(UIChatRoomWnd::kWindowId);
    CGameActor* owner = StandPlayerCharacter(kOther, 1);
    ASSERT_NE(owner, nullptr);
    ByteWriter board;
    board.U16(0x00D7).U16(0).U32(kOther).U32(55).I16(20).I16(2).U8(1).Bytes("Talk");
    Bytes body = board.Take();
    body[2] = static_cast<uint8_t>(body.size());
    Feed(body);
    ASSERT_NE(owner->m_chatRoomTitle, nullptr);
    mode_.m_chatRoom.roomId = 56;
    windows_.MakeWindow(UIChatRoomWnd::kWindowId);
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
    names.FixedString("Ann", 24).Bytes(std::string(24, 'z')).Bytes("Cut");
    Feed(Var(0x00D4, names.Take()));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"M3395", "M3396", "Ann", std::string(23, 'z')}));
    Forget();
    mode_.m_ignoreRequest = 1;
    struct Case {
        uint8_t kind, result;
        const char* line;
    };
    const Case cases[] = {{0, 0, "M3427"}, {0, 1, "M3428"}, {1, 0, "M3429"}, {1, 1, "M3430"}, {2, 0, nullptr}};
    for (const Case& c : cases) {
        Forget();
        Feed(ByteWriter().U16(0x00D2).U8(c.kind).U8(c.result).Take());
        EXPECT_EQ(Lines(), c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
        EXPECT_EQ(Count(UIWindowMgr::MSG_OPEN_CHAT), 1);
    }
    EXPECT_EQ(mode_.m_ignoreRequest, 0);
}

TEST_F(SocialPacketsTest, PartyAnswersInvitationsOptionsAndMembersOnTheMap) {
    Feed({ByteWriter().U16(0x00FA).U8(0).Take(), ByteWriter().U16(0x00FA).U8(3).Take(),
          ByteWriter().U16(0x00FA).U8(4).Take()});
    EXPECT_EQ(Texts(), (std::vector<Text>{{1, "M77", 0xFFFF00, 0, ""}, {1, "M1387", 0x0000FF, 0, ""}}));
    EXPECT_EQ(std::count(windows_.made.begin(), windows_.made.end(), 34), 1);

    // An invitation keeps the party's name (24 bytes without an end stop at 23).
    Feed(ByteWriter().U16(0x02C6).U32(kOther).Bytes(std::string(24, 'p')).Take());
    EXPECT_EQ(data_->m_partyText, std::string(23, 'p'));
    ASSERT_FALSE(windows_.calls.empty());
    EXPECT_EQ(windows_.calls.back().id, 35);
    EXPECT_EQ(windows_.calls.back().message, 56);
    EXPECT_EQ(windows_.calls.back().a, static_cast<intptr_t>(kOther));

    Forget();
    Feed({ByteWriter().U16(0x0101).U32(1).Take(), ByteWriter().U16(0x0101).U32(2).Take(),
          ByteWriter().U16(0x0101).U32(5).Take()});
    EXPECT_EQ(Texts(), (std::vector<Text>{{1, "M291 - M292 : M288", 0x00FFFF, 11, ""}, {1, "M373", 0x00FFFF, 11, ""}}));
    EXPECT_EQ(mode_.m_partyOption, 5);

    // Marks: a member's place; the player's own is not marked.
    Feed({ByteWriter().U16(0x0107).U32(kOther).I16(10).I16(12).Take(),
          ByteWriter().U16(0x02DF).U32(data_->m_accountId).Zeros(26).I16(1).I16(1).Take()});
    EXPECT_EQ(ModeMessages(63), 1);
    ASSERT_TRUE(mode_.m_memberMarks.contains(kOther));

    // A member on this map is marked as a party member; elsewhere not, and
    // its mark is forgotten.
    CGameActor* member = StandPlayerCharacter(kOther, 1);
    ASSERT_NE(member, nullptr);
    const std::string here = mode_.GetWorldName();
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
    own.U16(0x016C).U32(77).U32(3).U32(0x11).U8(1).Zeros(28);
    const Bytes packet = own.Take();
    const int32_t asked = ModeMessages(107);  // map entry asks for page 0
    Feed({packet, packet});
    EXPECT_EQ(g_guildInfo.guildId, 77);
    EXPECT_EQ(World().m_player->GetGuildId(), 77);
    EXPECT_EQ(g_guildInfo.canInvite, 1);
    EXPECT_EQ(g_guildInfo.canExpel, 1);
    EXPECT_EQ(g_guildInfo.isMaster, 1);
    EXPECT_EQ(ModeMessages(107) - asked, 2) << "pages 3 and 1, the first time only";
    EXPECT_EQ(SentUntilMarker(), (std::vector<Bytes>{{0x4F, 0x01, 3, 0, 0, 0}, {0x4F, 0x01, 1, 0, 0, 0}}));

    struct Case {
        Bytes packet;
        std::vector<Text> lines;
    };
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

}  // namespace
}  // namespace chattest
