// The party, guild, friend and chat room requests of the game mode's
// messages, read by the map listener of the handler bench.
#include <algorithm>
#include <string>
#include <vector>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/bytewriter.h"
#include "clientdata/clientdata.h"
#include "gamemode/chatroominfo.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/windows/guildinfo.h"
#include "ui/windows/uinewchatwnd.h"
#include "chat_bench.h"

namespace {

using testsupport::Bytes;

class GroupRequestTest : public chattest::ChatBench {
protected:
    void TearDown() override {
        g_guildInfo.Clear();
        ChatBench::TearDown();
    }
    void AddMember(int32_t aid, const std::string& name, const std::string& map, int32_t offline = 0) {
        CPartyMemberInfo member;
        member.state = 1;
        member.accountId = aid;
        member.charName = name;
        member.mapName = map;
        member.role = aid == static_cast<int32_t>(data_->m_accountId) ? 0 : 1;
        member.offline = offline;
        data_->AddPartyMember(member);
    }
    static Bytes Name24(const std::string& name) {
        Bytes field(24, 0);
        std::copy(name.begin(), name.end(), field.begin());
        return field;
    }
};

TEST_F(GroupRequestTest, FixedRequestsCarryTheirArgumentsAndOwnIds) {
    const std::string name = "Orrin";
    int32_t pointedA = 0x0A0B0C0D, pointedB = 7;
    data_->m_partyName = "Band";
    struct Case {
        int32_t message;
        intptr_t v1, v2, v3;
        Bytes expected;
    };
    auto with = [](Bytes head, const Bytes& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const uint32_t aid = data_->m_accountId, gid = data_->m_charId;
    ByteWriter own;
    own.U32(aid).U32(gid);
    const Bytes ownIds = own.Take();
    const Case cases[] = {
        {46, reinterpret_cast<intptr_t>(name.c_str()), 5, 0, with({0xE0, 0x00, 5, 0, 0, 0}, Name24(name))},
        {47, reinterpret_cast<intptr_t>(name.c_str()), 0, 0, with({0xE2, 0x00}, Name24(name))},
        {96, 0x01020304, 0, 0, {0x02, 0x01, 0x04, 0x03, 0x02, 0x01}},
        {105, 0, 0, 0, {0x4D, 0x01}},
        {114, 3, 4, 0, {0x6B, 0x01, 3, 0, 0, 0, 4, 0, 0, 0}},
        {119, 9, 0, 0, with({0x70, 0x01, 9, 0, 0, 0}, ownIds)},
        {168, 0, 1, 2, with(with({0xE8, 0x01}, Name24("Band")), {1, 2})},
        {259, 6, 1, 0, {0xD7, 0x07, 6, 0, 0, 0, 1, 0}},
        {264, 2, 5, reinterpret_cast<intptr_t>(&pointedA), {0xF8, 0x0A, 2, 0, 0, 0, 0x0D, 0x0C, 0x0B, 0x0A, 1}},
        {265, reinterpret_cast<intptr_t>(&pointedA), reinterpret_cast<intptr_t>(&pointedB), 0,
         {0xE6, 0x0A, 7, 0, 0, 0, 0x0D, 0x0C, 0x0B, 0x0A}},
    };
    for (const Case& c : cases) {
        mode_.SendMsg(c.message, c.v1, c.v2, c.v3);
        const std::vector<Bytes> sent = SentUntilMarker();
        ASSERT_EQ(sent.size(), 1u) << "message " << c.message;
        EXPECT_EQ(sent[0], c.expected) << "message " << c.message;
    }
}

TEST_F(GroupRequestTest, ChatRoomSettingsGoOutWithTheTitleAndTheChangeNeedsTheRoom) {
    ChatRoomInfo room{"TenBytes!!", "pw", 1, 0, 20, 0};
    mode_.SendMsg(43, reinterpret_cast<intptr_t>(&room));
    std::vector<Bytes> sent = SentUntilMarker();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 25u);
    EXPECT_EQ(sent[0], (Bytes{0xD5, 0x00, 25, 0, 20, 0, 1, 'p', 'w', 0, 0, 0, 0, 0, 0, 'T', 'e', 'n', 'B', 'y', 't',
                              'e', 's', '!', '!'}));
    EXPECT_EQ(mode_.m_chatRoom.title, "TenBytes!!");
    EXPECT_EQ(mode_.m_chatRoom.limit, 20);
    // The change and the leaving need the open chat room window.
    mode_.SendMsg(44, reinterpret_cast<intptr_t>(&room));
    mode_.SendMsg(48);
    EXPECT_TRUE(SentUntilMarker().empty());
    windows_.MakeWindow(28);
    mode_.SendMsg(48);
    EXPECT_EQ(SentUntilMarker(), (std::vector<Bytes>{{0xE3, 0x00}}));
}

TEST_F(GroupRequestTest, LeavingHandsTheLeadershipToAMemberOnTheSameMapOnly) {
    const int32_t own = static_cast<int32_t>(data_->m_accountId);
    const std::string here = mode_.GetWorldName(), elsewhere = "elsewhere.rsw";
    // Others online only on another map: the leader is told and stays.
    AddMember(own, "Mage", here);
    AddMember(own + 1, "Orrin", elsewhere);
    AddMember(own + 2, "Pell", elsewhere);
    data_->m_partyValue = 1;
    mode_.SendMsg(61);
    EXPECT_TRUE(SentUntilMarker().empty());
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts().back().text, "M3273");

    // One on the same map (an offline one before it is passed over).
    data_->ClearPartyMembers();
    AddMember(own, "Mage", here);
    AddMember(own + 3, "Quill", here, 1);
    AddMember(own + 1, "Orrin", here);
    data_->m_partyValue = 1;
    mode_.SendMsg(61);
    ByteWriter handOver;
    handOver.U16(0x07DA).U32(static_cast<uint32_t>(own + 1));
    EXPECT_EQ(SentUntilMarker(), (std::vector<Bytes>{handOver.Take(), {0x00, 0x01}}));

    // Nobody else online: the box decides.
    data_->ClearPartyMembers();
    AddMember(own, "Mage", here);
    AddMember(own + 1, "Orrin", here, 1);
    data_->m_partyValue = 1;
    windows_.boxAnswer = 172;
    mode_.SendMsg(61);
    EXPECT_TRUE(SentUntilMarker().empty());
    windows_.boxAnswer = 171;
    mode_.SendMsg(61);
    EXPECT_EQ(SentUntilMarker(), (std::vector<Bytes>{{0x00, 0x01}}));
    EXPECT_EQ(windows_.boxTexts, (std::vector<std::string>{"M3257", "M3257"}));
}

TEST_F(GroupRequestTest, NamesThatCannotFitTheirFieldAreRefusedWithABox) {
    const std::string fits(23, 'n'), tooLong(24, 'n');
    for (int32_t message : {59, 286}) {
        g_guildInfo.guildId = 4;
        g_guildInfo.canInvite = 1;
        windows_.boxTexts.clear();
        mode_.SendMsg(message, reinterpret_cast<intptr_t>(tooLong.c_str()));
        EXPECT_TRUE(SentUntilMarker().empty()) << message;
        EXPECT_EQ(windows_.boxTexts, (std::vector<std::string>{"M531"})) << message;
        mode_.SendMsg(message, reinterpret_cast<intptr_t>(fits.c_str()));
        const std::vector<Bytes> sent = SentUntilMarker();
        ASSERT_EQ(sent.size(), 1u) << message;
        Bytes expected{static_cast<uint8_t>(message == 59 ? 0xC4 : 0x16), static_cast<uint8_t>(message == 59 ? 0x02 : 0x09)};
        const Bytes field = Name24(fits);
        expected.insert(expected.end(), field.begin(), field.end());
        EXPECT_EQ(sent[0], expected) << message;
    }
    // Without the right to invite the guild's request is not sent.
    g_guildInfo.canInvite = 0;
    mode_.SendMsg(286, reinterpret_cast<intptr_t>(fits.c_str()));
    EXPECT_TRUE(SentUntilMarker().empty());
}

TEST_F(GroupRequestTest, GuildNamesWithBlanksOrTakenGuildsAreRefused) {
    struct Case {
        std::string name;
        const char* line;  // the chat line, or null when 0x0165 goes out
    };
    const Case cases[] = {
        {" abc", "M2427"},
        {"ab c", "M2427"},
        {"\xa1\xa1" "abc", "M2427"},  // the double-byte blank in front
        {"Wardens", nullptr},
    };
    for (const Case& c : cases) {
        Forget();
        mode_.SendMsg(112, reinterpret_cast<intptr_t>(c.name.c_str()));
        const std::vector<Bytes> sent = SentUntilMarker();
        if (c.line) {
            EXPECT_TRUE(sent.empty()) << c.name;
            ASSERT_FALSE(Texts().empty()) << c.name;
            EXPECT_EQ(Texts().back().text, c.line);
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        ByteWriter w;
        w.U16(0x0165).U32(data_->m_charId);
        Bytes expected = w.Take();
        const Bytes field = Name24(c.name);
        expected.insert(expected.end(), field.begin(), field.end());
        EXPECT_EQ(sent[0], expected);
    }
    // A player already in a guild is told so.
    World().m_player->SetGuildId(9);
    Forget();
    mode_.SendMsg(112, reinterpret_cast<intptr_t>("Wardens"));
    EXPECT_TRUE(SentUntilMarker().empty());
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts().back().text, "M2605");
}

TEST_F(GroupRequestTest, BreakingUpTheGuildNeedsItsExactName) {
    g_guildInfo.guildName = "Wardens";
    g_guildInfo.isMaster = 1;
    mode_.SendMsg(106, reinterpret_cast<intptr_t>("Warden"));
    EXPECT_TRUE(SentUntilMarker().empty());
    EXPECT_EQ(windows_.boxTexts, (std::vector<std::string>{"M366"}));
    mode_.SendMsg(106, reinterpret_cast<intptr_t>("Wardens"));
    const std::vector<Bytes> sent = SentUntilMarker();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 42u);
    EXPECT_EQ(std::string(sent[0].begin() + 2, sent[0].begin() + 9), "Wardens");
    EXPECT_EQ(sent[0][9], 0);
}

TEST_F(GroupRequestTest, TheEmblemGoesOutWholeOrNotAtAll) {
    const std::string emblem = "BM\x01";
    const std::string huge(2045, 'e');
    mode_.SendMsg(102, reinterpret_cast<intptr_t>(emblem.data()), 3);
    EXPECT_TRUE(SentUntilMarker().empty());  // not the master
    g_guildInfo.isMaster = 1;
    mode_.SendMsg(102, reinterpret_cast<intptr_t>(huge.data()), 2045);
    EXPECT_TRUE(SentUntilMarker().empty());
    mode_.SendMsg(102, reinterpret_cast<intptr_t>(emblem.data()), 3);
    EXPECT_EQ(SentUntilMarker(), (std::vector<Bytes>{{0x53, 0x01, 7, 0, 'B', 'M', 1}}));
}

// The guild notice carries the guild id it is given, the subject and the
// notice (each in its field, the field's last byte zero).
TEST_F(GroupRequestTest, TheGuildNoticeGoesToTheGuildItNames) {
    g_guildInfo.guildId = 5;
    const std::string subject(70, 's'), notice = "Tonight";
    mode_.SendMsg(118, 77, reinterpret_cast<intptr_t>(subject.c_str()), reinterpret_cast<intptr_t>(notice.c_str()));
    ByteWriter w;
    w.U16(0x016E).U32(77).FixedString(std::string(59, 's'), 60).FixedString(notice, 120);
    EXPECT_EQ(SentUntilMarker(), std::vector<Bytes>{w.Take()});
}

// The member position changes wait for the master: a member's changes are
// neither sent nor dropped; the master's go out once and are emptied.
TEST_F(GroupRequestTest, MemberPositionChangesWaitForTheMaster) {
    g_guildInfo.pendingMemberPositions[2] = GUILD_MEMBER_POSITION{20, 21, 3};
    g_guildInfo.pendingPositions[3] = GUILD_POSITION_RECORD{1, 3, "Scout", 1, 0, 10, 0};
    mode_.SendMsg(103);
    mode_.SendMsg(104);
    EXPECT_TRUE(SentUntilMarker().empty());
    EXPECT_EQ(g_guildInfo.pendingMemberPositions.size(), 1u);
    EXPECT_EQ(g_guildInfo.pendingPositions.size(), 1u);
    g_guildInfo.isMaster = 1;
    mode_.SendMsg(103);
    mode_.SendMsg(104);
    mode_.SendMsg(103);
    ByteWriter members, positions;
    members.U16(0x0155).U16(16).U32(20).U32(21).U32(3);
    positions.U16(0x0161).U16(44).U32(3).U32(1).U32(1).U32(10).FixedString("Scout", 24);
    EXPECT_EQ(SentUntilMarker(), (std::vector<Bytes>{members.Take(), positions.Take()}));
    EXPECT_TRUE(g_guildInfo.pendingMemberPositions.empty());
    EXPECT_TRUE(g_guildInfo.pendingPositions.empty());
}

TEST_F(GroupRequestTest, TypedCommandsReachTheRequests) {
    // Typed in the real chat window: its command parser hands them on (the
    // word list as the start-up tables make it).
    data_->InitChatCommandList();
    RegisterChatWindow();
    windows_.realIds.insert(UINewChatWnd::kWindowId);
    windows_.routeMessages = true;
    windows_.m_changeChatMode = 0;  // the input line stays open
    auto* chat = dynamic_cast<UINewChatWnd*>(windows_.MakeWindow(UINewChatWnd::kWindowId));
    ASSERT_NE(chat, nullptr);
    auto type = [&](const std::string& line) {
        chat->GetChatLine()->SetText(line.c_str());
        chat->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UINewChatWnd::kSendId);
    };
    type("/organize Band");
    EXPECT_EQ(data_->m_partyName, "Band");
    EXPECT_NE(std::find(windows_.made.begin(), windows_.made.end(), 53), windows_.made.end());
    type("/guild Wardens");
    type("/leave");
    ByteWriter guild;
    guild.U16(0x0165).U32(data_->m_charId).FixedString("Wardens", 24);
    EXPECT_EQ(SentUntilMarker(), (std::vector<Bytes>{guild.Take(), {0x00, 0x01}}));
}

}  // namespace
