// State words and status changes on the handler bench: the effects the
// state words attach, the player's status icon list and clocks, the chat
// lines and the keyed and untimed versions.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/gameactor.h"
#include "base/bytewriter.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/partymemberinfo.h"
#include "contents/vumal/vumalsystemmgr.h"
#include "gamemode/actorappearlayouts.h"
#include "gamemode/cooltimermgr.h"
#include "effect/teveffect.h"
#include "gamemode/statuslists.h"
#include "platform/path.h"
#include "support/handlerbench.h"
#include "support/recording_sound.h"

namespace {

using testsupport::Bytes;
using testsupport::BuildAppearPacket;

constexpr uint32_t kStatusMonster = 330003;
constexpr uint32_t kStatusOtherPc = 110001;
constexpr uint32_t kStatusMember = 120001;

Bytes StatusChange(uint32_t aid, int16_t status, uint8_t on, int32_t total, int32_t remaining, int32_t v1,
                   int32_t v2 = 0) {
    ByteWriter w;
    w.U16(0x0983).I16(status).U32(aid).U8(on).I32(total).I32(remaining).I32(v1).I32(v2).I32(0);
    return w.Take();
}

Bytes StateWords(uint32_t aid, uint32_t option, int32_t jobState, uint32_t effectState) {
    ByteWriter w;
    w.U16(0x028A).U32(aid).U32(option).I32(jobState).U32(effectState);
    return w.Take();
}

// Stands in for the world's player and counts the status messages it gets.
class StatusCountingPlayer : public CPlayer {
public:
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1 = 0, int64_t arg2 = 0, int64_t arg3 = 0,
                 int64_t arg4 = 0) override {
        if (message == ACTOR_MSG_STATUS_EFFECT) statusMessages.push_back(arg1);
        CPlayer::SendMsg(sender, message, arg1, arg2, arg3, arg4);
    }
    std::vector<int64_t> statusMessages;
};

class StatusChangeTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        if (HasFatalFailure()) return;
        // Message texts "M<id>", and the formats of the timed texts.
        std::string table;
        for (int id = 0; id < kMsgStringCount; ++id) {
            if (id == 2031 || id == 2471 || id == 2462)
                table += "%d min %d#\r\n";
            else if (id == 2472)
                table += "%d h %d min %d#\r\n";
            else if (id == 1275)
                table += "[%s] #\r\n";
            else
                table += "M" + std::to_string(id) + "#\r\n";
        }
        dir_.Write("data/msgStringTable.txt", table);
        platform::ClearPathCache();
        LoadMsgStringTable();
        g_statusIconList.clear();
        g_skillDelayList.clear();
        ActorAppearFields mob;
        mob.objectType = 5;
        mob.actorId = kStatusMonster;
        mob.job = 1002;
        ActorAppearFields pc = mob;
        pc.objectType = 0;
        pc.actorId = kStatusOtherPc;
        pc.job = 4;
        Feed({BuildAppearPacket(0x09FF, mob), BuildAppearPacket(0x09FF, pc)});
        ASSERT_TRUE(Actor(kStatusMonster) && Actor(kStatusOtherPc));
        Actor(kStatusMonster)->SetJob(1002);
        windows_.chatLines.clear();
    }
    void TearDown() override {
        g_statusIconList.clear();
        g_skillDelayList.clear();
        HandlerBench::TearDown();
        platform::ClearPathCache();
        LoadMsgStringTable();
    }
    static size_t Entries(int32_t status) {
        return static_cast<size_t>(std::count_if(g_statusIconList.begin(), g_statusIconList.end(),
                                                 [status](const StatusIconEntry& e) { return e.id == status; }));
    }
    static size_t CountEffects(const CGameActor& actor, int32_t effectId) {
        size_t count = 0;
        for (const CTevEffect* effect : actor.GetAttachedEffects()) count += EffectIdOf(effect) == effectId;
        return count;
    }
    static int32_t EffectIdOf(const CTevEffect* effect);
};

int32_t StatusChangeTest::EffectIdOf(const CTevEffect* effect) { return effect ? effect->GetEffectId() : 0; }

TEST_F(StatusChangeTest, Status64StandsForTheStatusesFrom897AndTimesGiveEndsAndClocks) {
    const uint32_t now = GameClockNow();
    Feed({StatusChange(kPlayerAid, 64, 1, 60000, 9999, 5), StatusChange(kPlayerAid, 30, 1, 20000, 0, 0),
          StatusChange(kPlayerAid, 31, 1, 20000, 5000, 0)});
    ASSERT_EQ(Entries(902), 1u);
    EXPECT_EQ(Entries(64), 0u);
    const auto entry = [](int32_t id) {
        return *std::find_if(g_statusIconList.begin(), g_statusIconList.end(),
                             [id](const StatusIconEntry& e) { return e.id == id; });
    };
    EXPECT_EQ(entry(902).endTime, StatusIconEntry::kNoEnd);
    EXPECT_EQ(CCooltimerMgr::Instance()->FindStatusClock(902), nullptr);
    EXPECT_EQ(entry(30).endTime, now);
    const CCooltimer* clock = CCooltimerMgr::Instance()->FindStatusClock(30);
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->offset, 20000u) << "elapsed = total";
    EXPECT_EQ(clock->style, 1);
    EXPECT_EQ(entry(31).endTime, now + 5000);
    EXPECT_EQ(CCooltimerMgr::Instance()->FindStatusClock(31)->offset, 15000u);
    // Texts: 30 on is 3433, 31 on is 648, each in cyan.
    EXPECT_NE(std::find(windows_.chatLines.begin(), windows_.chatLines.end(), "M3433"), windows_.chatLines.end());
    EXPECT_NE(std::find(windows_.chatLines.begin(), windows_.chatLines.end(), "M648"), windows_.chatLines.end());
}

TEST_F(StatusChangeTest, ThePlayersPoisonAndStoneShowAsStatuses) {
    mode_.ApplyStateBitEffects(1, 0x008);  // stone in the body, poison in the health
    EXPECT_EQ(Entries(886), 1u);
    EXPECT_EQ(Entries(875), 1u);
    InstanceCClientData()->m_bodyState = 1;  // as the state packet keeps it
    mode_.ApplyStateBitEffects(0, 0);
    EXPECT_EQ(Entries(886), 0u);
    EXPECT_EQ(Entries(875), 0u);
}

// Status 182 sounds for the player only; 1125 sounds with its effect for
// anybody; 824 is the mail box's header number, not an icon.
TEST_F(StatusChangeTest, APlayersStatusChangeWakesThePlayerMarkEffect) {
    CPlayer* player = World().m_player;
    ASSERT_NE(player, nullptr);
    CTevEffect* mark = player->FindEffect(164);
    ASSERT_NE(mark, nullptr);
    mark->m_level = 9;
    Feed(StatusChange(kStatusOtherPc, 30, 1, 20000, 0, 0));
    EXPECT_EQ(mark->m_level, 9) << "another character's status";
    Feed(StatusChange(kPlayerAid, 30, 1, 20000, 0, 0));
    EXPECT_EQ(mark->m_level, 1);
}

TEST_F(StatusChangeTest, SoundsOfTwoStatusesAndTheMailNumber) {
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    const bool madeMail = CVumalSystemMgr::CreateInstance();
    Feed({StatusChange(kStatusOtherPc, 182, 1, 0, 9999, 0), StatusChange(kPlayerAid, 182, 0, 0, 9999, 0)});
    EXPECT_TRUE(sound.played.empty());
    Feed({StatusChange(kPlayerAid, 182, 1, 0, 9999, 0), StatusChange(kStatusMonster, 1125, 1, 0, 9999, 0),
          StatusChange(kStatusMonster, 1125, 0, 0, 9999, 0)});
    EXPECT_EQ(sound.played, (std::vector<std::string>{
                                "lava_golem_move.wav",
                                "effect\\s\xc6\xf7\xc0\xcc\xc1\xf0\xb9\xf6\xbd\xba\xc5\xcd.wav"}));
    Feed({StatusChange(kPlayerAid, 824, 1, 0, 9999, 5, 17), StatusChange(kPlayerAid, 824, 0, 0, 9999, 5, 3)});
    EXPECT_EQ(InstanceCVumalSystemMgr()->m_headerCount, 17);
    EXPECT_EQ(Entries(824), 0u);
    if (madeMail) CVumalSystemMgr::DestroyInstance();
}

TEST_F(StatusChangeTest, KeyedStatusesKeepOneEntryPerValue) {
    Feed({StatusChange(kPlayerAid, 895, 1, 0, 9999, 3), StatusChange(kPlayerAid, 895, 1, 0, 9999, 4),
          StatusChange(kPlayerAid, 12, 1, 0, 9999, 0), StatusChange(kPlayerAid, 12, 1, 0, 8000, 0)});
    EXPECT_EQ(Entries(895), 2u);
    EXPECT_EQ(Entries(12), 1u);
    EXPECT_NE(g_statusIconList.back().endTime, StatusIconEntry::kNoEnd) << "the later one stays";
    Feed(StatusChange(kPlayerAid, 895, 0, 0, 0, 3));
    ASSERT_EQ(Entries(895), 1u);
    EXPECT_EQ(std::find_if(g_statusIconList.begin(), g_statusIconList.end(),
                           [](const StatusIconEntry& e) { return e.id == 895; })->value,
              4);
    // 0x0A3B: (length - 9) / 2 values; 12 bytes carry one, 14 bytes two.
    g_statusIconList.clear();
    ByteWriter one;
    one.U16(0x0A3B).I16(12).U32(kPlayerAid).U8(1).U16(7).U8(0xEE);
    ByteWriter two;
    two.U16(0x0A3B).I16(14).U32(kPlayerAid).U8(1).U16(8).U16(9).U8(0xEE);
    Feed(one.Take());
    EXPECT_EQ(Entries(895), 1u);
    Feed(two.Take());
    EXPECT_EQ(Entries(895), 3u);
}

TEST_F(StatusChangeTest, TimedTextsAndPartyMembers) {
    Feed({StatusChange(kPlayerAid, 252, 1, 0, 3700000, 40), StatusChange(kPlayerAid, 250, 1, 0, 59999, 40),
          StatusChange(kPlayerAid, 312, 1, 0, 120000, 9)});
    ASSERT_EQ(windows_.chatLines.size(), 2u);
    EXPECT_EQ(windows_.chatLines[0], "1 h 1 min 40");
    EXPECT_EQ(windows_.chatLines[1], "2 min 9");
    // An online party member's change writes a line with the member's name;
    // an unknown actor's writes none.
    CPartyMemberInfo member;
    member.state = 1;
    member.accountId = static_cast<int32_t>(kStatusMember);
    member.charName = "Oda";
    data_->AddPartyMember(member);
    windows_.chatLines.clear();
    Feed({StatusChange(kStatusMember, 6, 1, 0, 9999, 0), StatusChange(kStatusOtherPc, 6, 1, 0, 9999, 0)});
    ASSERT_EQ(windows_.chatLines.size(), 1u);
    EXPECT_EQ(windows_.chatLines[0], "[Oda] M469");
    EXPECT_EQ(Entries(6), 0u) << "only the player keeps icons";
    // A member's 373 with value 1 = 0 clears the player's own 373 entries.
    Feed(StatusChange(kPlayerAid, 373, 1, 0, 9999, 2));
    EXPECT_EQ(Entries(373), 1u);
    Feed(StatusChange(kStatusMember, 373, 1, 0, 9999, 0));
    EXPECT_EQ(Entries(373), 0u);
}

TEST_F(StatusChangeTest, TheUntimedPacketKeeps64AndItsOwnTable) {
    ByteWriter on;
    on.U16(0x0196).I16(64).U32(kPlayerAid).U8(1);
    Feed(on.Take());
    EXPECT_EQ(Entries(64), 1u);
    ASSERT_FALSE(windows_.chatLines.empty());
    EXPECT_EQ(windows_.chatLines.back(), "M470");
    g_statusIconList.push_back({899, StatusIconEntry::kNoEnd, 0, 0, 0});
    ByteWriter off;
    off.U16(0x0196).I16(64).U32(kPlayerAid).U8(0);
    Feed(off.Take());
    EXPECT_EQ(Entries(64), 0u);
    EXPECT_EQ(Entries(899), 0u);
    EXPECT_EQ(windows_.chatLines.back(), "M471");
    // Going off, status 895 loses only its entries of value 0.
    g_statusIconList.push_back({895, StatusIconEntry::kNoEnd, 0, 0, 0});
    g_statusIconList.push_back({895, StatusIconEntry::kNoEnd, 6, 0, 0});
    Feed(ByteWriter().U16(0x0196).I16(895).U32(kPlayerAid).U8(0).Take());
    ASSERT_EQ(Entries(895), 1u);
    EXPECT_EQ(std::find_if(g_statusIconList.begin(), g_statusIconList.end(),
                           [](const StatusIconEntry& e) { return e.id == 895; })->value,
              6);
}

TEST_F(StatusChangeTest, StateWordsAttachEffectsToPlayersAndFollowTheBitsOfOthers) {
    CGameActor& pc = *Actor(kStatusOtherPc);
    CGameActor& mob = *Actor(kStatusMonster);
    Feed(StateWords(kStatusOtherPc, 0, 0, 0x8 | 0x10));
    EXPECT_TRUE(pc.HasEffect(203));
    EXPECT_TRUE(pc.HasEffect(254));
    EXPECT_TRUE(pc.HasEffect(1132));
    // Player characters only gain effects from the words.
    Feed(StateWords(kStatusOtherPc, 0, 0, 0));
    EXPECT_TRUE(pc.HasEffect(203));
    // Hidden: one of each listed effect goes.
    pc.LaunchEffect(203, C3dVector{}, 0.0f);
    EXPECT_EQ(CountEffects(pc, 203), 2u);
    pc.m_optionWord = 0x2;
    Feed(StateWords(kStatusOtherPc, 0x2, 0, 0x8));
    EXPECT_EQ(CountEffects(pc, 203), 1u);

    // Others follow bit 0x2 both ways: each removal of 420 launches 540.
    Feed(StateWords(kStatusMonster, 0, 0, 0x2));
    mob.LaunchEffect(420, C3dVector{}, 0.0f);
    EXPECT_EQ(CountEffects(mob, 420), 2u);
    Feed(StateWords(kStatusMonster, 0, 0, 0));
    EXPECT_EQ(CountEffects(mob, 420), 0u);
    EXPECT_EQ(CountEffects(mob, 540), 2u);
    // The grey look.
    Feed(StateWords(kStatusMonster, 0, 7, 0x20));
    EXPECT_EQ(mob.m_motionFrozen, 1);
    EXPECT_EQ(mob.m_colorLocked, 1);
    EXPECT_EQ(mob.m_baseLevel, 7);
}

}  // namespace

// 676 and 710 reach the player twice when they go on (once from their own row,
// once from the common tail); 675 once, at once; going off, none of them.
// 696 sets the player's status mark to value 2 and is silent.
TEST_F(StatusChangeTest, ThePlayersOwnStatusMessagesAndMark) {
    // Only the status path sees it: it is in none of the world's lists.
    auto counting = std::make_unique<StatusCountingPlayer>();
    counting->m_serverId = static_cast<int32_t>(kPlayerAid);
    CPlayer* const realPlayer = World().m_player;
    World().m_player = counting.get();
    struct Case {
        int16_t status;
        uint8_t on;
        size_t messages;
    };
    for (const Case& c : {Case{676, 1, 2}, Case{710, 1, 2}, Case{675, 1, 1}, Case{676, 0, 0}, Case{710, 0, 0}}) {
        counting->statusMessages.clear();
        Feed(StatusChange(kPlayerAid, c.status, c.on, 0, 9999, 0));
        EXPECT_EQ(counting->statusMessages.size(), c.messages) << c.status << " on " << int{c.on};
        for (int64_t status : counting->statusMessages) EXPECT_EQ(status, c.status);
    }
    windows_.chatLines.clear();
    Feed(StatusChange(kPlayerAid, 696, 1, 0, 9999, 3, 250));
    EXPECT_EQ(counting->m_gaugeFlag, 1);
    EXPECT_EQ(counting->m_gaugeValue, 250);
    EXPECT_TRUE(windows_.chatLines.empty());
    World().m_player = realPlayer;
}

// The untimed packet runs the timed packets' actions where its own table does
// not differ: 29 and 933 hold the player as they do there; 893 going off
// leaves a player holding posture 48 alone.
TEST_F(StatusChangeTest, TheUntimedPacketKeepsTheTimedActionsWhereItsTableDoesNotDiffer) {
    const auto untimed = [](int16_t status, uint8_t on) {
        return ByteWriter().U16(0x0196).I16(status).U32(kPlayerAid).U8(on).Take();
    };
    CGameActor& self = *reinterpret_cast<CGameActor*>(World().m_player);
    Feed(untimed(29, 1));
    EXPECT_EQ(self.m_motionFrozen, 1);
    Feed(untimed(29, 0));
    EXPECT_EQ(self.m_motionFrozen, 0);
    Feed(untimed(933, 1));
    EXPECT_EQ(self.m_state, 48);
    Feed(untimed(893, 0));
    EXPECT_EQ(self.m_state, 48) << "posture 48 is kept";
    Feed(untimed(933, 0));
    EXPECT_EQ(self.m_state, 0);
    EXPECT_EQ(self.m_motionFrozen, 0);
    Feed(untimed(893, 1));
    EXPECT_EQ(self.m_state, 47);
    Feed(untimed(893, 0));
    EXPECT_EQ(self.m_state, 0);
    // 433 takes effect 453 away going on and off in the timed table; the
    // untimed one only going off.
    self.LaunchEffect(453, C3dVector{}, 0.0f);
    ASSERT_EQ(CountEffects(self, 453), 1u);
    Feed(untimed(433, 1));
    EXPECT_EQ(CountEffects(self, 453), 1u);
    Feed(untimed(433, 0));
    EXPECT_EQ(CountEffects(self, 453), 0u);
}

// The client data's status questions (the revival menu, the hit rules, the
// chat room form) hear of a status the moment the server turns it on.
TEST_F(StatusChangeTest, TheClientDataAsksTheStatusesTheServerTurnsOn) {
    CClientData& data = *InstanceCClientData();
    for (const int32_t status : {29, 107, 184}) {
        Feed(ByteWriter().U16(0x0196).I16(static_cast<int16_t>(status)).U32(kPlayerAid).U8(1).Take());
        EXPECT_TRUE(data.IsPlayerStatusActive(status)) << status;
        EXPECT_TRUE(data.IsPlayerStatusActive2(status)) << status;
    }
    EXPECT_TRUE(data.HasStatus29());
    EXPECT_TRUE(data.HasStatus107());
    Feed(ByteWriter().U16(0x0196).I16(29).U32(kPlayerAid).U8(0).Take());
    EXPECT_FALSE(data.IsPlayerStatusActive(29));
    EXPECT_FALSE(data.HasStatus29());
}
