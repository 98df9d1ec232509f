// The friend list and friend requests, whisper block answers, the clan, the
// rankings, the quest list and hunting counts, the guild model's newer
// packets and the pet, homunculus and mercenary packets, through the real
// dispatcher on the handler bench.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "actor/actornamecard.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "actor/grannyactor.h"
#include "chat_bench.h"
#include "clientdata/claninfomgr.h"
#include "clientdata/partymemberinfo.h"
#include "contents/playername/playernamedictionary.h"
#include "contents/quest/vessaquestmgr.h"
#include "gamemode/actorappearlayouts.h"
#include "gamemode/gamemode.h"
#include "network/connection.h"
#include "support/data_script.h"
#include "ui/windows/guildinfo.h"
#include "ui/windows/uiguildmembermanagewnd.h"
#include "ui/windows/uimenuwnd.h"
#include "ui/windows/uiquestdisplay.h"
#include "ui/windows/uirequestjoinpartymgr.h"
#include "ui/windows/uiselectlistwnd.h"

namespace chattest {
namespace {

using Text = testsupport::RecordingGameWindows::ChatText;

// A packet of fixed length: the writer's bytes padded with zeros to the
// length the packet length table gives its id.
Bytes Fixed(ByteWriter& w) {
    Bytes bytes = w.Take();
    const int size = CTevConnection::GetPacketSize(bytes[0] | bytes[1] << 8);
    EXPECT_GE(size, static_cast<int>(bytes.size())) << "the packet is longer than its id allows";
    bytes.resize(static_cast<size_t>(std::max<int>(size, static_cast<int>(bytes.size()))));
    return bytes;
}

// A singleton the start-up chain makes, made here the same way when the
// bench has none, and destroyed again after the test.
template <typename T>
struct MadeAsAtStartUp {
    MadeAsAtStartUp() : made(!T::Instance() && T::CreateInstance()) {}
    ~MadeAsAtStartUp() {
        if (made) T::DestroyInstance();
    }
    bool made;
};

class SocialHandlerTest : public ChatBench {
protected:
    void TearDown() override {
        g_guildInfo.Clear();
        if (CVessaQuestMgr* quests = InstanceCVessaQuestMgr()) {
            quests->Clear();
        }
        ChatBench::TearDown();
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const Text& text : Texts()) lines.push_back(text.text);
        return lines;
    }
    int32_t ModeMessages(int32_t message) const {
        return static_cast<int32_t>(std::count_if(mode_.messages.begin(), mode_.messages.end(),
                                                  [&](const auto& m) { return m.first == message; }));
    }
    const testsupport::WindowCall* LastCall(int32_t window) const {
        for (auto it = windows_.calls.rbegin(); it != windows_.calls.rend(); ++it)
            if (it->id == window) return &*it;
        return nullptr;
    }
};

TEST_F(SocialHandlerTest, FriendsListedComingGoingAndAsking) {
    CPlayerNameDictionary::GetInstance()->SetName(11, "Ann");
    ByteWriter list;
    list.U32(1).U32(11).U32(2).U32(12).U8(7);  // two records and a stray byte
    Feed(Var(0x0201, list.Take()));
    ASSERT_EQ(data_->GetFriendCount(), 2);
    EXPECT_EQ(data_->GetFriendAt(0).charName, "Ann");
    EXPECT_EQ(data_->GetFriendAt(0).offline, 1);

    // A pair not in the list changes nothing; a listed friend comes.
    Feed(Fixed(ByteWriter().U16(0x0206).U32(1).U32(12).U8(0).FixedString("Bo", 24)));
    EXPECT_EQ(data_->GetFriendAt(1).offline, 1);
    Feed(Fixed(ByteWriter().U16(0x0206).U32(2).U32(12).U8(0).FixedString("Bo", 24)));
    EXPECT_EQ(data_->GetFriendAt(1).offline, 0);
    EXPECT_EQ(data_->GetFriendAt(1).charName, "Bo");
    // Any other byte is the going state, kept as the server sent it.
    Feed(Fixed(ByteWriter().U16(0x0206).U32(2).U32(12).U8(2).FixedString("Bo", 24)));
    EXPECT_EQ(data_->GetFriendAt(1).offline, 2);
    Feed(Fixed(ByteWriter().U16(0x020A).U32(2).U32(12)));
    EXPECT_EQ(data_->GetFriendCount(), 1);
    // A state without a name takes the friend off the list.
    Feed(Fixed(ByteWriter().U16(0x0206).U32(1).U32(11).U8(1)));
    EXPECT_EQ(data_->GetFriendCount(), 0);
    Feed(Var(0x0201, ByteWriter().U32(1).U32(11).U32(2).U32(12).Take()));
    ASSERT_EQ(data_->GetFriendCount(), 2);
    // The empty list empties it.
    Feed(Var(0x0201, {}));
    EXPECT_EQ(data_->GetFriendCount(), 0);

    // Someone asks: the acceptance window, unless requests are refused.
    Feed(Fixed(ByteWriter().U16(0x0207).U32(5).U32(6).FixedString("Cy", 24)));
    const testsupport::WindowCall* asked = LastCall(109);
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->message, 95);
    EXPECT_EQ(asked->a, 5);
    EXPECT_EQ(asked->b, 6);
    Forget();
    mode_.m_refuseTrade = 1;
    Feed(Fixed(ByteWriter().U16(0x0207).U32(5).U32(6).FixedString("Cy", 24)));
    EXPECT_EQ(LastCall(109), nullptr);
    EXPECT_EQ(Requests(0x0208, 1).front(), Fixed(ByteWriter().U16(0x0208).U32(5).U32(6).U32(0)));
}

TEST_F(SocialHandlerTest, WhisperBlockAnswersNameTheBlockedName) {
    mode_.m_lastCommand = "Dee";
    struct Case {
        Bytes packet;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {Fixed(ByteWriter().U16(0x00D1).U8(0).U8(0)), {}},
        {Fixed(ByteWriter().U16(0x00D1).U8(0).U8(2)), {"DeeM195"}},
        {Fixed(ByteWriter().U16(0x00D1).U8(1).U8(2)), {"DeeM198"}},
        {Fixed(ByteWriter().U16(0x00D1).U8(2).U8(0)), {}},
        {Fixed(ByteWriter().U16(0x0AE1).FixedString("Eve", 24).U8(1).U8(1)), {"EveM3393"}},
        {Fixed(ByteWriter().U16(0x0AE1).FixedString("Eve", 24).U8(0).U8(3)), {}},
    };
    for (const Case& c : cases) {
        Forget();
        mode_.m_commandFlag = 1;
        Feed(c.packet);
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_EQ(mode_.m_commandFlag, 0);
        EXPECT_EQ(Count(UIWindowMgr::MSG_OPEN_CHAT), 1);
    }
}

TEST_F(SocialHandlerTest, TheClanInfoReadsItsNamesWithinThePacket) {
    MadeAsAtStartUp<CClanInfoMgr> made;
    CClanInfoMgr* clan = InstanceCClanInfoMgr();
    ASSERT_NE(clan, nullptr);
    ByteWriter body;
    body.U32(77).FixedString("Sunward", 24).FixedString("Orla", 24).FixedString("harbor", 16).U8(0).U8(2);
    body.FixedString("Tidewatch", 24).FixedString("Ashen", 24);
    Feed(Var(0x098A, body.Take()));
    EXPECT_TRUE(clan->m_hasClan);
    EXPECT_EQ(clan->m_clanId, 77);
    EXPECT_EQ(clan->m_clanName, "Sunward");
    EXPECT_EQ(clan->m_masterName, "Orla");
    ASSERT_EQ(clan->m_relations.size(), 2u);
    EXPECT_EQ(clan->m_relations.front().kind, 1);
    EXPECT_EQ(clan->m_relations.back().clanName, "Ashen");

    // Counts larger than the names sent stop at the packet's end.
    ByteWriter more;
    more.U32(78).FixedString("Sunward", 24).FixedString("Orla", 24).FixedString("harbor", 16).U8(200).U8(200);
    more.FixedString("Tidewatch", 24);
    Feed(Var(0x098A, more.Take()));
    ASSERT_EQ(clan->m_relations.size(), 1u);
    EXPECT_EQ(clan->m_relations.front().kind, 0);

    // Leaving clears the player's status mark, the gauge pair the clan status gave it.
    World().m_player->SetGaugeInfo(1, 77);
    Feed(Bytes{0x89, 0x09});
    EXPECT_FALSE(clan->m_hasClan);
    EXPECT_TRUE(clan->m_relations.empty());
    EXPECT_EQ(World().m_player->m_gaugeFlag, 0);
    EXPECT_EQ(World().m_player->m_gaugeValue, 0);
}

TEST_F(SocialHandlerTest, RankingsListTenPlacesUnderTheirKindsHeader) {
    auto ranking = [](int16_t kind) {
        ByteWriter w;
        w.U16(0x097D).I16(kind).FixedString("Smith", 24).Zeros(24 * 9);
        for (uint32_t p = 0; p < 10; ++p) w.U32(100 - p);
        w.U32(42);
        return w.Take();
    };
    Feed(ranking(0));
    std::vector<Text> texts = Texts();
    ASSERT_EQ(texts.size(), 14u);
    EXPECT_EQ(texts[0], (Text{1, "========== BLACKSMITH RANK ============", 0x9B9B9B, 0, ""}));
    EXPECT_EQ(texts[1], (Text{1, "[  1 ] Smith               :   100 POINT", 0xCDCDCD, 0, ""}));
    EXPECT_EQ(texts[10].text, "[ 10 ]                     :    91 POINT") << "empty names are listed too";
    EXPECT_EQ(texts[12], (Text{1, "MY POINT    :    42 POINT ", 0xCDCDCD, 0, ""}));

    // An unknown kind: the separator is its header, colour 0 throughout.
    Forget();
    Feed(ranking(7));
    texts = Texts();
    ASSERT_EQ(texts.size(), 14u);
    for (const Text& text : texts) EXPECT_EQ(text.colour, 0u);
    EXPECT_EQ(texts[0].text, "===========================================");

    Forget();
    Feed({Fixed(ByteWriter().U16(0x097E).I16(2).U32(5).U32(9)), Fixed(ByteWriter().U16(0x097E).I16(4).U32(5).U32(9))});
    EXPECT_EQ(Texts(), (std::vector<Text>{{1, "M926", 0xFFCDCD, 0, ""}}));
}

// A quest record of the list packets; objectives in the older layout.
void QuestRecord(ByteWriter& w, uint32_t id, uint8_t active, uint32_t time, const std::vector<uint32_t>& monsters,
                 uint32_t firstHunt = 500) {
    w.U32(id).U8(active).U32(0).U32(time).I16(static_cast<int16_t>(monsters.size()));
    for (size_t i = 0; i < monsters.size(); ++i)
        w.U32(firstHunt + static_cast<uint32_t>(i)).U32(0).U32(monsters[i]).I16(0).I16(0).I16(1).I16(10)
            .FixedString("Listed Beast", 24);
}

TEST_F(SocialHandlerTest, TheQuestListKeepsKnownQuestsAndNamesObjectives) {
    MadeAsAtStartUp<CVessaQuestMgr> made;
    CVessaQuestMgr* quests = InstanceCVessaQuestMgr();
    ASSERT_NE(quests, nullptr);
    ByteWriter body;
    body.I32(2);
    QuestRecord(body, 7001, 1, 0, {1001, 4249});
    QuestRecord(body, 7002, 1, 0, {1000, 1001, 1002, 1003});  // a fourth objective is passed over
    Feed(Var(0x09F8, body.Take()));
    ASSERT_TRUE(quests->Ongoing().contains(7001));
    ASSERT_TRUE(quests->Ongoing().contains(7002));
    const COngoingQuestInfo& first = quests->ListedOngoingQuest(7001);
    EXPECT_EQ(std::string(first.hunts[0].name), "Listed Beast");
    EXPECT_EQ(std::string(first.hunts[1].name), "M3558");
    EXPECT_EQ(first.hunts[2].mobId, 31999u) << "unused objectives hunt no monster";
    EXPECT_EQ(first.hunts[2].minLevel, -1);
    EXPECT_EQ(first.endHour, 0);
    EXPECT_EQ(first.endMinute, 0);
    EXPECT_EQ(quests->ListedOngoingQuest(7002).huntCount, 3);
    EXPECT_EQ(quests->ListedOngoingQuest(7002).hunts[1].goal, 10);

    // Known again with active 0: only the flag changes, the objectives stay.
    ByteWriter again;
    again.I32(1);
    QuestRecord(again, 7001, 0, 0, {2000});
    Feed(Var(0x09F8, again.Take()));
    EXPECT_EQ(quests->ListedOngoingQuest(7001).active, 0);
    EXPECT_EQ(quests->ListedOngoingQuest(7001).hunts[0].mobId, 1001u);

    // A count larger than the records sent stops at the packet's end.
    ByteWriter lying;
    lying.I32(0x7FFFFFFF);
    QuestRecord(lying, 7003, 1, 0, {1001});
    Feed(Var(0x09F8, lying.Take()));
    EXPECT_TRUE(quests->Ongoing().contains(7003));
    EXPECT_EQ(quests->Ongoing().size(), 3u);

    Forget();
    quests->ListedOngoingQuest(7003).title = "Harvest";
    Feed(Fixed(ByteWriter().U16(0x02B4).U32(7003)));
    EXPECT_FALSE(quests->Ongoing().contains(7003));
    EXPECT_EQ(Texts(), (std::vector<Text>{{1, "M1611", 0x00FFFF, 18, ""}}));
}

TEST_F(SocialHandlerTest, HuntingCountsReachEveryKnownQuestAndNoOther) {
    MadeAsAtStartUp<CVessaQuestMgr> made;
    CVessaQuestMgr* quests = InstanceCVessaQuestMgr();
    ASSERT_NE(quests, nullptr);
    ByteWriter body;
    body.I32(5);
    for (uint32_t q = 0; q < 5; ++q) QuestRecord(body, 8000 + q, 1, 0, {1001}, 900 + q);
    Feed(Var(0x09F8, body.Take()));
    ASSERT_EQ(quests->Ongoing().size(), 5u);
    RegisterQuestDisplay();
    windows_.realIds.insert(UIQuestDisplay::kWindowId);
    // The map entry may have made a stand-in of the display; the real one takes its place.
    windows_.DeleteWindow(UIQuestDisplay::kWindowId);
    windows_.ProcessPostDeletes();
    auto* display = dynamic_cast<UIQuestDisplay*>(windows_.MakeWindow(UIQuestDisplay::kWindowId));
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->GetWidth(), UIQuestDisplay::kWidth);

    // The quest script names four of them; the fifth stays without a title,
    // and a quest without one is not known to the hunting counts.
    for (uint32_t q = 0; q < 4; ++q) quests->ListedOngoingQuest(8000 + q).title = "Hunt " + std::to_string(q);
    // Five records for five quests, and one for a quest nobody knows.
    ByteWriter hunts;
    hunts.U16(0);
    for (uint32_t q = 0; q < 5; ++q) hunts.U32(8000 + q).U32(900 + q).I16(10).I16(static_cast<int16_t>(q + 2));
    hunts.U32(9999).U32(900).I16(10).I16(3);
    Forget();
    Feed(Var(0x09FA, hunts.Take()));
    for (uint32_t q = 0; q < 4; ++q) EXPECT_EQ(quests->ListedOngoingQuest(8000 + q).hunts[0].current, static_cast<int16_t>(q + 2));
    EXPECT_EQ(quests->ListedOngoingQuest(8004).hunts[0].current, 1) << "the untitled quest keeps its count";
    EXPECT_FALSE(quests->Ongoing().contains(9999));
    ASSERT_EQ(Texts().size(), 4u);
    EXPECT_EQ(Texts()[0], (Text{1, "M1610", 0x00FFFF, 18, ""}));
    ASSERT_NE(mode_.m_extraBalloon, nullptr) << "the counts show over the game";
    // The display lists the five running quests with their progress.
    const std::vector<UIQuestDisplay::Row> rows = display->Rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].title, "Hunt 0");
    EXPECT_EQ(rows[0].hunts, (std::vector<std::string>{"Listed Beast ( 2 / 10 )"}));
    EXPECT_EQ(rows[4].title, "Unknown Quest, ID = 8004");
    quests->ListedOngoingQuest(8000).title = "Pelt Count";
    quests->ListedOngoingQuest(8000).hunts[0].current = 10;
    EXPECT_EQ(display->Rows()[0].title, "Pelt Count");
    EXPECT_EQ(display->Rows()[0].hunts, (std::vector<std::string>{"Listed Beast ( M2030 )"}));
    // A right click on the second title: its menu switches that quest off at the server.
    RegisterMenuWindow();
    windows_.realIds.insert(UIMenuWnd::kWindowId);
    display->OnRBtnUp(5, 50 + 3);
    EXPECT_EQ(display->GetSelectedRow(), 1);
    auto* menu = dynamic_cast<UIMenuWnd*>(windows_.GetWindow(UIMenuWnd::kWindowId));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetEntries(), (std::vector<std::string>{"M1622", "M351"}));
    EXPECT_EQ(menu->GetTarget(), UIQuestDisplay::kWindowId);
    menu->OnLBtnUp(3, 2 * UIMenuWnd::kHalfRow + 1);
    EXPECT_EQ(Requests(0x02B6, 1).front(), ByteWriter().U16(0x02B6).U32(8001).U8(0).Take());
    display->OnRBtnUp(5, 45);
    EXPECT_EQ(display->GetSelectedRow(), -1) << "between two titles";

    // By monster, and the 64-bit hunt ids.
    ByteWriter byMonster;
    byMonster.U32(8000).U32(1001).I16(20).I16(20);
    Feed(Var(0x08FE, byMonster.Take()));
    EXPECT_EQ(quests->ListedOngoingQuest(8000).hunts[0].goal, 20);
    Feed(Var(0x08FE, ByteWriter().U32(8004).U32(1001).I16(20).I16(20).Take()));
    EXPECT_EQ(quests->ListedOngoingQuest(8004).hunts[0].goal, 10) << "nor does it by monster";
    quests->ListedOngoingQuest(8001).hunts[0].huntKey = 0x100000005ull;
    ByteWriter wide;
    wide.U16(0).U32(8001).U64(0x100000005ull).I16(4).I16(4);
    Forget();
    Feed(Var(0x0AFE, wide.Take()));
    EXPECT_EQ(quests->ListedOngoingQuest(8001).hunts[0].current, 4);
    EXPECT_EQ(Texts().size(), 1u);
    // The older packet never finds an id whose high half is set.
    ByteWriter narrow;
    narrow.U16(0).U32(8001).U32(5).I16(9).I16(9);
    Forget();
    Feed(Var(0x09FA, narrow.Take()));
    EXPECT_EQ(quests->ListedOngoingQuest(8001).hunts[0].current, 4);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(SocialHandlerTest, ConditionTextsNameKindsAndLevelRanges) {
    const std::string up = "\xa1\xe3", down = "\xa1\xe5";
    struct Case {
        uint32_t flags;
        int32_t low, high;
        std::string text;
    };
    const Case cases[] = {
        {0, 0, 0, ""},
        {0, 5, 5, ""},
        {0, 0, 20, " Lv.20" + down},
        {0, 3, 9, " Lv.3~Lv.9"},
        {0, -1, 9, ""},
        {1u << 4 | 1u << 17, 10, 0, "M22 M2275  Lv.10" + up},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CVessaQuestMgr::GetConditionText(c.flags, c.low, c.high), c.text) << c.flags << " " << c.low;
}

// A full guild member record (104 bytes).
void GuildMember(ByteWriter& w, uint32_t aid, uint32_t gid, const std::string& name, uint32_t contribution,
                 uint32_t position = 1) {
    w.U32(aid).U32(gid).I16(1).I16(2).I16(3).I16(4).I16(5).U32(contribution).U32(0).U32(position);
    w.FixedString("memo", 50).FixedString(name, 24);
}

TEST_F(SocialHandlerTest, GuildInfoAndMembersFillTheModelAndTheNoticeShows) {
    RegisterGuildWindows();
    windows_.realIds.insert(UIGuildMemberManageWnd::kWindowId);
    auto* tab = dynamic_cast<UIGuildMemberManageWnd*>(windows_.MakeWindow(UIGuildMemberManageWnd::kWindowId));
    ASSERT_NE(tab, nullptr);
    ByteWriter info;
    info.U16(0x01B6).U32(31).U32(1).U32(2).Zeros(28).U32(3).FixedString("Wardens", 24).FixedString("Mage", 24);
    info.Bytes(std::string(20, 'x'));  // the third text fills the packet without an end
    Feed(Fixed(info));
    EXPECT_EQ(g_guildInfo.guildId, 31);
    EXPECT_EQ(g_guildInfo.guildName, "Wardens");
    EXPECT_EQ(g_guildInfo.isMaster, 1);
    EXPECT_EQ(g_guildInfo.agitText, std::string(20, 'x'));

    ActorAppearFields fields;
    fields.objectType = 0;
    fields.actorId = 2000300;
    fields.charId = 3000300;
    fields.job = 1;
    Feed(testsupport::BuildAppearPacket(0x09FF, fields));
    CGameActor* member = Actor(2000300);
    ASSERT_NE(member, nullptr);
    ASSERT_EQ(member->m_gid, 3000300);
    g_guildInfo.positionNames[1] = "Knight";
    ByteWriter list;
    GuildMember(list, 2000300, member->m_gid, "Tarn", 30);
    GuildMember(list, data_->m_accountId, data_->m_charId, "Mage", 10, 0);
    list.Zeros(50);  // half a record: not read
    Feed(Var(0x0154, list.Take()));
    ASSERT_EQ(g_guildInfo.members.size(), 2u);
    EXPECT_EQ(g_guildInfo.memberCount, 2);
    const GUILD_MEMBER_RECORD& tarn = g_guildInfo.members.front();
    EXPECT_EQ(tarn.name, "Tarn");
    EXPECT_EQ(tarn.positionName, "Knight");
    EXPECT_FLOAT_EQ(tarn.share, 75.0f);
    EXPECT_EQ(tarn.memo, "memo");
    EXPECT_EQ(member->GetGuildId(), 31) << "the member in view takes the guild's id";
    ASSERT_EQ(tab->Rows().size(), 2u) << "the open members tab took the new list";
    EXPECT_EQ(tab->Rows()[0].member.name, "Tarn");
    EXPECT_EQ(tab->Rows()[1].member.contribution, 10);

    // The notice is kept, and shown while the notice switch is on.
    mode_.m_friendNotice = 1;
    Forget();
    Feed(Fixed(ByteWriter().U16(0x016F).FixedString("", 60).FixedString("Meet at noon", 120)));
    EXPECT_EQ(g_guildInfo.noticeText, "Meet at noon");
    EXPECT_EQ(Texts(), (std::vector<Text>{{1, "[ Meet at noon ]", 0x80FFFF, 0, ""}})) << "an empty subject shows nothing";
    mode_.m_friendNotice = 0;
    Forget();
    Feed(Fixed(ByteWriter().U16(0x016F).FixedString("Raid", 60).FixedString("Tonight", 120)));
    EXPECT_EQ(g_guildInfo.noticeSubject, "Raid");
    EXPECT_TRUE(Texts().empty());

    // An empty list empties the members.
    Feed(Var(0x0154, {}));
    EXPECT_TRUE(g_guildInfo.members.empty());
    EXPECT_EQ(g_guildInfo.memberCount, 0);
}

TEST_F(SocialHandlerTest, NamelessMembersJoinLeaveAndTheExpelledPlayerLosesGuildSkills) {
    g_guildInfo.guildId = 31;
    g_guildInfo.pageRequested[1] = 1;
    // A member without a name: the dictionary has none yet.
    Feed(Fixed(ByteWriter().U16(0x0A85).U32(2000301).U32(501).Zeros(18).U32(0).FixedString("", 50)));
    ASSERT_EQ(g_guildInfo.members.size(), 1u);
    EXPECT_EQ(g_guildInfo.members.front().name, "M581<NAMELESS>");
    Forget();
    Feed(Fixed(ByteWriter().U16(0x0A83).U32(501).FixedString("bored", 40)));
    EXPECT_TRUE(g_guildInfo.members.empty());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"M364", "M365"}));
    // A join without a name names even the player's own character from the
    // dictionary, in both layouts.
    data_->m_charId = 150001;
    const uint32_t own = data_->m_charId;
    for (const Bytes& join : {Fixed(ByteWriter().U16(0x0A85).U32(2000302).U32(own).Zeros(22).FixedString("", 50)),
                              Fixed(ByteWriter().U16(0x0AA6).U32(2000302).U32(own).Zeros(26))}) {
        g_guildInfo.ClearMembers();
        Feed(join);
        ASSERT_EQ(g_guildInfo.members.size(), 1u);
        EXPECT_EQ(g_guildInfo.members.front().name, "M581<NAMELESS>");
    }
    g_guildInfo.ClearMembers();

    // The player is sent out: both shortcut sets lose the guild's skills.
    data_->m_shortcutSlots[3] = SHORTCUT_SLOT{2, 10005, 1};
    data_->m_shortcutSlots2[4] = SHORTCUT_SLOT{2, 10019, 1};
    data_->m_shortcutSlots[5] = SHORTCUT_SLOT{2, 10020, 1};
    g_guildInfo.idList = {1, 2};
    Forget();
    Feed(Fixed(ByteWriter().U16(0x0A82).FixedString("rules", 40).U32(data_->m_charId)));
    // The slots are packed records: their ids are read by value.
    EXPECT_EQ(uint32_t{data_->m_shortcutSlots[3].id}, 0u);
    EXPECT_EQ(uint32_t{data_->m_shortcutSlots2[4].id}, 0u);
    EXPECT_EQ(uint32_t{data_->m_shortcutSlots[5].id}, 10020u) << "skill 10020 is no guild skill";
    EXPECT_EQ(g_guildInfo.guildId, 0);
    EXPECT_TRUE(g_guildInfo.idList.empty());
    EXPECT_EQ(Texts(), (std::vector<Text>{{1, "M490", 0x0000FF, 4, ""}}));
    EXPECT_EQ(ModeMessages(172), 1);

    // Another member sent out by name joins the expelled list.
    Feed(Fixed(ByteWriter().U16(0x0839).FixedString("Tarn", 24).FixedString("late", 40)));
    ASSERT_EQ(g_guildInfo.expelled.size(), 1u);
    EXPECT_EQ(g_guildInfo.expelled.front().reason, "late");
}

TEST_F(SocialHandlerTest, PositionsRelationsAndAgits) {
    ByteWriter names;
    names.U32(2).FixedString("Scout", 24).U32(1).FixedString("Knight", 24);
    Feed(Var(0x0166, names.Take()));
    ByteWriter positions;
    positions.U32(2).U32(0x110).U32(5).U32(6).U32(1).U32(0x001).U32(7).U32(8);
    Feed(Var(0x0160, positions.Take()));
    ASSERT_EQ(g_guildInfo.positions.size(), 2u);
    EXPECT_EQ(g_guildInfo.positions[0].name, "Knight") << "sorted by id";
    EXPECT_EQ(g_guildInfo.positions[1].canExpel, 1);
    EXPECT_EQ(g_guildInfo.positions[1].extraRight, 1);
    EXPECT_EQ(g_guildInfo.positions[1].canInvite, 0);
    // Changes wait for the position page.
    ByteWriter change;
    change.U32(2).U32(1).U32(0).U32(0).FixedString("Rider", 24);
    Feed(Var(0x0174, change.Take()));
    EXPECT_EQ(g_guildInfo.positions[1].name, "Scout");
    g_guildInfo.pageRequested[2] = 1;
    ByteWriter changeAgain;
    changeAgain.U32(2).U32(1).U32(0).U32(0).FixedString("Rider", 24);
    Feed(Var(0x0174, changeAgain.Take()));
    EXPECT_EQ(g_guildInfo.positions[1].name, "Rider");

    ByteWriter relations;
    relations.U32(0).U32(40).FixedString("Oakmoot", 24).U32(1).U32(41).FixedString("Cinder", 24);
    Feed(Var(0x014C, relations.Take()));
    ASSERT_EQ(g_guildInfo.relations.size(), 2u);
    EXPECT_EQ(g_guildInfo.relations[1].relation, 1);

    // Agits: the list keeps each number once; a change of hands.
    Feed(Var(0x0B27, Bytes{3, 5, 3}));
    EXPECT_EQ(g_guildInfo.idList, (std::vector<int32_t>{3, 5}));
    World().m_player->SetGuildId(31);
    Feed({Fixed(ByteWriter().U16(0x0B2B).U8(3).U32(31).U32(40)), Fixed(ByteWriter().U16(0x0B2B).U8(9).U32(40).U32(41))});
    EXPECT_EQ(g_guildInfo.idList, (std::vector<int32_t>{5, 9}));
}

TEST_F(SocialHandlerTest, AnAgitNoticeNamesTheAgitByScript) {
    ASSERT_EQ(testsupport::InstallDataScript(*data_, "function get_agit_name(n) return 'Fort ' .. n end"), "");
    Feed(Fixed(ByteWriter().U16(0x0B2D).U8(4).U32(60).U32(70)));
    EXPECT_TRUE(windows_.boxTexts.empty()) << "nothing while the guild's information tab is closed";
    windows_.MakeWindow(60);
    std::string table;
    for (int id = 0; id < kMsgStringCount; ++id) table += (id == 3632 ? "%s %d/%d %d/%d" : "M" + std::to_string(id)) + "#\r\n";
    dir_.Write("data/msgStringTable.txt", table);
    platform::ClearPathCache();
    LoadMsgStringTable();
    Feed(Fixed(ByteWriter().U16(0x0B2D).U8(4).U32(60).U32(70)));
    EXPECT_EQ(windows_.boxTexts, (std::vector<std::string>{"Fort 4 70/100 60/100"}));
}

TEST_F(SocialHandlerTest, CompanionValuesWarnAndWaitForTheirRecords) {
    auto homunInfo = [](int16_t fullness) {
        return Fixed(ByteWriter().U16(0x022E).FixedString("Vani", 24).U8(0).I16(3).I16(fullness).I16(100).U32(0)
                         .Zeros(16).I16(50).I16(60).I16(7).I16(8).U32(90).U32(100).I16(2).I16(0));
    };
    Feed({homunInfo(5), homunInfo(5), homunInfo(10), homunInfo(11), homunInfo(1)});
    EXPECT_EQ(Texts(), std::vector<Text>(3, Text{1, "M1018", 0x0000FF, 0, ""})) << "at 5, 10 and 1, once each";
    EXPECT_EQ(data_->m_homun.name, "Vani");
    EXPECT_EQ(data_->m_homun.hp, 50);
    EXPECT_EQ(data_->m_homun.maxSp, 8);
    EXPECT_EQ(data_->m_homun.value1, 90);
    // Parameter 6 changes nothing; 5 the hit points.
    Feed({Fixed(ByteWriter().U16(0x07DB).U16(6).U32(1)), Fixed(ByteWriter().U16(0x07DB).U16(5).U32(44))});
    EXPECT_EQ(data_->m_homun.hp, 44);
    EXPECT_EQ(data_->m_homun.maxHp, 60);

    // A mercenary's parameter before its record is ignored.
    data_->m_mercValues = {};
    Feed(Fixed(ByteWriter().U16(0x02A2).U16(5).U32(70)));
    EXPECT_EQ(data_->m_merc.hp, 0);
    Feed(Fixed(ByteWriter().U16(0x029B).U32(2000400).Zeros(16).FixedString("Lance", 24).I16(9).U32(10).U32(20)));
    EXPECT_EQ(data_->m_merc.name, "Lance");
    EXPECT_EQ(data_->m_merc.maxHp, 20);
    Feed({Fixed(ByteWriter().U16(0x02A2).U16(5).U32(70)), Fixed(ByteWriter().U16(0x02A2).U16(190).U32(3))});
    EXPECT_EQ(data_->m_merc.hp, 70);
    EXPECT_EQ(data_->m_mercValues.r1, 3);

    // A pet state of kind 5 does nothing; kind 2 keeps the last fullness.
    data_->m_petFullness = 40;
    Feed(Fixed(ByteWriter().U16(0x01A4).U8(5).U32(1).U32(90)));
    EXPECT_EQ(data_->m_petFullness, 40);
    Feed(Fixed(ByteWriter().U16(0x01A4).U8(2).U32(1).U32(90)));
    EXPECT_EQ(data_->m_petFullness, 90);
    EXPECT_EQ(data_->m_petPrevFullness, 40);

    // A performance reaches a pet drawn as a 3D model too: its value, and
    // the standing state.
    auto modelPet = std::make_unique<C3dGrannyGameActor>("pet.gr2");
    modelPet->SetAID(2000501);
    CGameActor* pet = World().AddActor(std::move(modelPet));
    ASSERT_NE(pet, nullptr);
    pet->m_state = 1;
    Feed(Fixed(ByteWriter().U16(0x01A4).U8(4).U32(2000501).U32(3)));
    EXPECT_EQ(pet->m_petPerformance, 3);
    EXPECT_EQ(pet->m_state, 0);
}

TEST_F(SocialHandlerTest, TheServerHatchesTheChosenEggAndPutsItsPetAway) {
    RegisterSelectListWindows();
    windows_.realIds.insert(UIPetEggListWnd::kWindowId);
    for (int16_t index : {3, 4}) {
        ITEM_RECORD egg;
        egg.index = index;
        egg.SetItemId(9001 + index);
        egg.count = 1;
        egg.isIdentified = 1;
        data_->AddInventoryItem(egg, false);
    }
    const Bytes hatched = Fixed(ByteWriter().U16(0x01A4).U8(6).U32(0).U32(1));
    const Bytes putAway = Fixed(ByteWriter().U16(0x01A4).U8(6).U32(0).U32(0));
    // The list stays after OK; the server's answer marks the second egg.
    auto* list = dynamic_cast<UIPetEggListWnd*>(windows_.MakeWindow(UIPetEggListWnd::kWindowId));
    ASSERT_NE(list, nullptr);
    for (int32_t index : {3, 4}) list->SendMsg(nullptr, UIItemIdentifyWnd::MSG_ADD, 0, index);
    list->OnLBtnDown(20, UIItemIdentifyWnd::kListTop + UIItemIdentifyWnd::kRowHeight + 4);
    ASSERT_EQ(list->GetSelectedRow(), 1);
    Feed(hatched);
    EXPECT_EQ(data_->GetInventoryItemByIndex(4).isDamaged, 1);
    EXPECT_EQ(data_->GetInventoryItemByIndex(3).isDamaged, 0);
    EXPECT_EQ(data_->m_petEggIndex, 4);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(UIPetEggListWnd::kWindowId), nullptr);

    // The pet put away: the egg loses its mark, and the pet's job and egg
    // are forgotten.
    data_->m_petActorId = 2000500;
    data_->m_petJob = 1002;
    Feed(putAway);
    EXPECT_EQ(data_->GetInventoryItemByIndex(4).isDamaged, 0);
    EXPECT_EQ(data_->m_petEggIndex, -1);
    EXPECT_EQ(data_->m_petJob, -1);
    const size_t carried = data_->m_inventory.size();
    Feed(putAway);
    EXPECT_EQ(data_->m_inventory.size(), carried) << "no egg remembered: nothing is put back";

    // A list closed without a chosen egg marks nothing.
    list = dynamic_cast<UIPetEggListWnd*>(windows_.MakeWindow(UIPetEggListWnd::kWindowId));
    ASSERT_NE(list, nullptr);
    list->SendMsg(nullptr, UIItemIdentifyWnd::MSG_ADD, 0, 3);
    Feed(hatched);
    EXPECT_EQ(data_->GetInventoryItemByIndex(3).isDamaged, 0);
    EXPECT_EQ(data_->m_petEggIndex, -1);
}

TEST_F(SocialHandlerTest, PetValuesEggPetsTalkAndJoinRequests) {
    Feed(Fixed(ByteWriter().U16(0x01A2).FixedString("Puff", 24).U8(1).I16(10005).I16(1).I16(2).U16(3).I16(4)));
    const testsupport::WindowCall* shown = LastCall(12);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->message, 29);
    EXPECT_NE(shown->a, 0) << "the egg's pet goes along (its lines: the item information tests)";
    EXPECT_EQ(data_->m_petName, "") << "the player's own pet is not touched";
    Feed(Fixed(ByteWriter().U16(0x01A2).FixedString("Puff", 24).U8(1).I16(5).I16(66).I16(200).U16(3).I16(4)));
    EXPECT_EQ(data_->m_petName, "Puff");
    EXPECT_EQ(data_->m_petFullness, 66);
    EXPECT_EQ(data_->m_petIntimacy, 200);

    // Talk and emotions of a pet in view; no talk line without a talk table.
    CGameActor* pet = StandPlayerCharacter(2000500, 1);
    ASSERT_NE(pet, nullptr);
    Forget();
    Feed({Fixed(ByteWriter().U16(0x01AA).U32(2000500).U32(12)), Fixed(ByteWriter().U16(0x01AA).U32(2000500).U32(1230)),
          Fixed(ByteWriter().U16(0x01AA).U32(999).U32(1230))});
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(pet->m_balloon, nullptr);
    // With a table the talk is said in the balloon, and in the chat unless
    // either chat display option hides talk.
    g_serviceType = 1;  // the table's names as they stand
    dir_.Write("data/PetTalkTable.xml", "<monster_talk_table><mossling><noting><dead>farewell</dead></noting>"
                                        "</mossling></monster_talk_table>");
    platform::ClearPathCache();
    ASSERT_EQ(testsupport::InstallDataScript(*data_, "function GetPetName(j) return 'mossling' end"), "");
    data_->LoadTalkTables();
    // 1320: the pet class 1, situation 3 ("dead"), fullness grade 2 ("noting").
    const Bytes talk = Fixed(ByteWriter().U16(0x01AA).U32(2000500).U32(1320));
    Feed(talk);
    EXPECT_TRUE(Texts().empty()) << "a pet whose name nobody knows says nothing";
    mode_.GetNameCards().SetName(2000500, "Puff");
    Feed(talk);
    ASSERT_NE(pet->m_balloon, nullptr);
    EXPECT_EQ(Texts(), (std::vector<Text>{{1, "Puff : farewell", 0xFAFAFA, 0, ""}}));
    for (int32_t* option : {&mode_.m_hideTalk, &mode_.m_hideTalk2}) {
        Forget();
        *option = 1;
        Feed(talk);
        *option = 0;
        EXPECT_TRUE(Texts().empty());
    }

    MadeAsAtStartUp<UIRequestJoinPartyMgr> made;
    UIRequestJoinPartyMgr* requests = InstanceUIRequestJoinPartyMgr();
    ASSERT_NE(requests, nullptr);
    const Bytes join = Fixed(ByteWriter().U16(0x0AE7).U32(1).U32(2).Bytes(std::string(24, 'q')).U16(55).U16(4046));
    Feed(join);  // the first is shown at once, the next waits behind it
    EXPECT_NE(windows_.GetWindow(UIRequestJoinPartyMgr::kWindowId), nullptr);
    const size_t before = requests->GetRequests().size();
    Feed(join);
    ASSERT_EQ(requests->GetRequests().size(), before + 1);
    const JOIN_PARTY_REQUEST& request = requests->GetRequests().back();
    EXPECT_EQ(request.idA, 1u);
    EXPECT_EQ(request.idB, 2u);
    EXPECT_EQ(request.name, std::string(23, 'q')) << "a name without an end is cut to 23 bytes";
    EXPECT_EQ(request.level, 55);
    EXPECT_EQ(request.job, 4046);
}

}  // namespace
}  // namespace chattest
