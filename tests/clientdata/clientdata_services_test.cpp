// The client data's small services, server time and flags, on the real object.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/random.h"
#include "clientdata/clientdata.h"
#include "platform/clock.h"
#include "resource/actres.h"
#include "support/data_script.h"
#include "gamemode/statuslists.h"

namespace {

// The fake clock is a member, so it stands at 50 before SetUp creates the client data and lasts
// until after TearDown destroys it. Tests move it by hand, so the results do not depend on real
// time.
class ClientDataServicesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CClientData::CreateInstance()); }
    void TearDown() override { CClientData::DestroyInstance(); }
    CClientData& data() { return *InstanceCClientData(); }

    platform::ScopedFakeClock clock{50};
};

}  // namespace

TEST_F(ClientDataServicesTest, ServerTimeRightAfterTheLoginResetWrapsBelowZero) {
    // A leftover base of 777 must not survive the login reset, which sets it to 72. Server time is
    // the clock minus the base in unsigned arithmetic: 50 - 72 gives 4294967274, and once the
    // clock reads 10000 the answer is 9928.
    data().m_serverTickBase = 777;
    EXPECT_TRUE(data().ResetLoginState());
    EXPECT_EQ(data().GetServerTime(), 50u - 72u);  // wraps
    clock.Set(10000);
    EXPECT_EQ(data().GetServerTime(), 10000u - 72u);
    EXPECT_EQ(data().m_charSelectFlags, (std::array<int32_t, 6>{1, 1, 1, 1, 1, 1}));
}

TEST_F(ClientDataServicesTest, AdjustServerTimeFollowsALateEstimateAtOnceAndAnEarlyOneAfterFourReadings) {
    // Base 1000, local 10000: the server at 10100 is ahead.
    clock.Set(11000);
    data().m_serverTickBase = 1000;
    data().m_aheadCount = 2;
    data().AdjustServerTime(10100);
    // The local server time is 11000 - 1000 = 10000, so a reading of 10100 is ahead of it. The
    // base drops at once to 11000 - 10100 = 900, and the count left at 2 is cleared.
    EXPECT_EQ(data().m_serverTickBase, 900u);
    EXPECT_EQ(data().m_aheadCount, 0);

    // Three early readings count up; the fourth steps the base forward by 144.
    data().m_serverTickBase = 1000;
    // 9850 lies 150 behind the local 10000, outside the window of 144. Such a reading raises the
    // count and leaves the base alone until the fourth in a row; then the base becomes 1000 + 144
    // = 1144 and the local time 11000 - 1144 = 9856.
    for (int i = 1; i <= 3; ++i) {
        data().AdjustServerTime(9850);
        EXPECT_EQ(data().m_aheadCount, i);
        EXPECT_EQ(data().m_serverTickBase, 1000u);
    }
    data().AdjustServerTime(9850);
    EXPECT_EQ(data().m_serverTickBase, 1144u);
    EXPECT_EQ(clock.Now() - data().m_serverTickBase, 9856u);
    EXPECT_EQ(data().m_aheadCount, 0);

    // Exactly 144 behind is inside the window; it resets the count.
    data().m_serverTickBase = 1000;
    data().AdjustServerTime(9850);
    data().AdjustServerTime(9850);
    data().AdjustServerTime(9850);
    // 10000 - 9856 = 144 ends the run of three, so the 9850 after it counts as the first of a new
    // run and the base stays at 1000.
    data().AdjustServerTime(9856);
    EXPECT_EQ(data().m_aheadCount, 0);
    data().AdjustServerTime(9850);
    EXPECT_EQ(data().m_aheadCount, 1);
    EXPECT_EQ(data().m_serverTickBase, 1000u);

    // Setting the time outright skips the window: the base becomes 11000 - 5000 = 6000, and the
    // count of 1 left by the last reading goes back to 0.
    data().SetServerTime(5000);
    EXPECT_EQ(data().m_serverTickBase, 6000u);
    EXPECT_EQ(data().m_aheadCount, 0);
}

TEST_F(ClientDataServicesTest, PingAverageKeepsTheLastThreeSamples) {
    struct Case {
        std::vector<uint32_t> samples;
        uint32_t average;
    };
    // Two samples are averaged over two, (30 + 60) / 2 = 45. With four the oldest drops out, (60 +
    // 90 + 120) / 3 = 90, and 21 / 2 is cut to 10.
    for (const Case& c : {Case{{30, 60}, 45}, Case{{30, 60, 90, 120}, 90}, Case{{10, 11}, 10}}) {
        data().m_pingSamples.clear();
        uint32_t average = 0;
        for (uint32_t sample : c.samples) average = data().AddPingSample(sample);
        EXPECT_EQ(average, c.average);
        EXPECT_EQ(data().m_averagePing, c.average);
        EXPECT_LE(data().m_pingSamples.size(), 3u);
    }
}

TEST_F(ClientDataServicesTest, SkillReuseDelaysAndTheGlobalDelay) {
    EXPECT_TRUE(data().IsSkillReady(28));
    // An entry for 577 holds back skill 28 too, so neither is ready while it runs. The end time
    // itself is already free: at 2000 the entry until 2000 no longer blocks.
    data().m_skillDelays.push_back({577, 2000});
    EXPECT_FALSE(data().IsSkillReady(28));
    EXPECT_FALSE(data().IsSkillReady(577));
    clock.Set(2000);
    EXPECT_TRUE(data().IsSkillReady(28));

    // The first matching entry decides.
    data().m_skillDelays.clear();
    data().m_skillDelays.push_back({28, 3000});
    data().m_skillDelays.push_back({28, 1000});
    EXPECT_FALSE(data().IsSkillReady(28));
    EXPECT_TRUE(data().IsSkillReady(29));
}

TEST_F(ClientDataServicesTest, PetTalkTakesItsTurnOncePerFiveSeconds) {
    clock.Set(100000);
    EXPECT_TRUE(data().IsPetTalkReady());
    // 4999 ms after the granted turn the answer is still no, and that refusal must not restart the
    // wait: one more millisecond makes the full 5000 and the next turn is granted.
    clock.Advance(4999);
    EXPECT_FALSE(data().IsPetTalkReady());
    clock.Advance(1);
    EXPECT_TRUE(data().IsPetTalkReady());
}

TEST_F(ClientDataServicesTest, ShuffleLeavesIndicesInRangeAndClearsTheValuesAndDrawsTwiceOnlyFirst) {
    ClientSrand(1234);
    for (auto& values : data().m_randomValues) values.fill(9);
    data().ShuffleRandomSlots();
    for (int32_t index : data().m_randomSlots) {
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 12);
    }
    for (const auto& values : data().m_randomValues)
        for (int32_t value : values) EXPECT_EQ(value, 0);

    // First call: 5 + 5 + 12 draws; later calls 5 + 12.
    ClientSrand(1234);
    // With the same seed, 22 draws put the generator where a first shuffle would leave it, and the
    // 23rd value is kept. The repeat shuffle uses 17 draws, so 5 more reach the same place and the
    // next value must match.
    for (int i = 0; i < 22; ++i) ClientRand();
    const int afterFirst = ClientRand();
    ClientSrand(1234);
    data().ShuffleRandomSlots();  // no longer the first
    for (int i = 0; i < 5; ++i) ClientRand();
    EXPECT_EQ(ClientRand(), afterFirst);
}

TEST_F(ClientDataServicesTest, NamedSlotsBlockedActorsAndAwaitedNames) {
    EXPECT_STREQ(data().GetNamedSlotText(35), "nothing");
    data().m_namedSlotTexts[3] = "Fire Bolt";
    data().m_namedSlotKeys[3] = 5;
    data().m_namedSlotTexts[20] = "Heal";
    data().ResetNamedSlots();
    EXPECT_STREQ(data().GetNamedSlotText(3), "nothing");
    EXPECT_EQ(data().m_namedSlotKeys[3], 0);
    EXPECT_STREQ(data().GetNamedSlotText(20), "Heal");  // only the first page
    for (int bad : {-1, 36, 1000}) EXPECT_STREQ(data().GetNamedSlotText(bad), "nothing");

    // Duplicates are kept here: the list is 7, 8, 7, and one removal takes out the first 7, which
    // leaves 8, 7. Names waited for behave differently, since a second request for the same id
    // adds nothing.
    data().AddBlockedActor(7);
    data().AddBlockedActor(8);
    data().AddBlockedActor(7);
    data().RemoveBlockedActor(7);
    EXPECT_EQ(data().m_blockedActors, (std::list<int32_t>{8, 7}));
    data().RemoveBlockedActor(99);
    data().ClearBlockedActors();
    EXPECT_TRUE(data().m_blockedActors.empty());

    data().WaitForCharName(150003);
    data().WaitForCharName(150003);
    EXPECT_EQ(data().m_awaitedCharNames.size(), 1u);

    data().m_statusWindowValues.fill(4);
    data().ClearStatusWindowValues();
    EXPECT_EQ(data().m_statusWindowValues, (std::array<int32_t, 6>{}));
}

TEST_F(ClientDataServicesTest, TheCharacterNameIsKeptMaskedAndReadsBack) {
    char name[64];
    for (int i = 0; i < 64; ++i) name[i] = static_cast<char>('A' + i % 26);
    data().SetCharName(name);
    EXPECT_EQ(std::memcmp(data().GetCharName(), name, 64), 0);
    EXPECT_EQ(data().GetCharName()[64], '\0');
    for (int i = 0; i < 64; ++i) EXPECT_NE(data().m_maskedCharName[static_cast<size_t>(i)], static_cast<uint8_t>(name[i]));

    // A shorter buffer is never read past its size.
    const char shortName[4] = {'A', 'n', 'n', 'a'};
    // The array has no terminator, so the size argument marks the end. The letters of the earlier
    // 64-character name must not show up behind it either.
    data().SetCharName(shortName, sizeof shortName);
    EXPECT_STREQ(data().GetCharName(), "Anna");
}

TEST_F(ClientDataServicesTest, SexTransformIdsAndOverrideDurations) {
    data().SetCharSex(3);
    EXPECT_EQ(data().m_sex, 1);
    EXPECT_EQ(data().GetCharSex(), 1);
    data().m_sex = 0;  // the login writes the stored copy
    EXPECT_EQ(data().GetCharSex(), 0);
    EXPECT_EQ(data().m_sexWork, 0);

    // The id of kind 2 is answered before that of kind 0. ResetSelectionIds(1, 0, 0) drops the 7
    // and uncovers the 5; a kind of 3 is ignored, so after the full reset nothing is left and the
    // answer is -1.
    data().SetPlayerTransformId(5, 0);
    data().SetPlayerTransformId(7, 2);
    EXPECT_EQ(data().GetPlayerTransformId(), 7);
    data().ResetSelectionIds(1, 0, 0);
    EXPECT_EQ(data().GetPlayerTransformId(), 5);
    data().SetPlayerTransformId(9, 3);  // no such kind
    data().ResetSelectionIds(1, 1, 1);
    EXPECT_EQ(data().GetPlayerTransformId(), -1);

    EXPECT_EQ(data().GetActorOverrideDuration(10), -1);
    data().SetActorOverrideDuration(10, 300);
    data().SetActorOverrideDuration(11, 400);
    data().SetActorOverrideDuration(10, 500);
    EXPECT_EQ(data().GetActorOverrideDuration(10), 500);
    EXPECT_EQ(data().m_actorOverrideDurations.size(), 2u);
}

TEST_F(ClientDataServicesTest, IdentityAndKindTests) {
    EXPECT_FALSE(data().IsHomunId(-1));
    data().m_homun.actorId = -1;
    EXPECT_FALSE(data().IsHomunId(-1));  // -1 never matches
    data().m_homun.actorId = 11;
    data().m_merc.actorId = 12;
    data().m_petActorId = 13;
    data().m_fourthCompanionId = 14;
    for (int32_t id : {11, 12, 13, 14}) EXPECT_TRUE(data().IsOwnCompanionId(id)) << id;
    EXPECT_FALSE(data().IsOwnCompanionId(15));
    EXPECT_TRUE(data().IsMercId(12));

    CPartyMemberInfo member;
    member.accountId = 2000001;
    member.state = 1;
    data().m_partyMembers.push_back(member);
    EXPECT_TRUE(data().IsPartyMember(2000001, false));
    EXPECT_TRUE(data().IsPartyMember(2000001, true));  // online
    data().m_partyMembers.back().offline = 1;
    EXPECT_TRUE(data().IsPartyMember(2000001, false));
    EXPECT_FALSE(data().IsPartyMember(2000001, true));
    EXPECT_FALSE(data().IsPartyMember(2000002, false));

    for (int t = -1; t <= 20; ++t) {
        const bool single = t == 4 || t == 5 || t == 8 || t == 9 || (t >= 11 && t <= 15);
        EXPECT_EQ(CClientData::IsSingleItemType(t), single) << t;
    }
    EXPECT_TRUE(CClientData::IsItemTypeSet1(18));
    EXPECT_FALSE(CClientData::IsItemTypeSet1(3));
    EXPECT_TRUE(CClientData::IsItemTypeSet2(19));
    // The range has a gap: both ends, 291 and 303, belong to it, but 296 does not.
    EXPECT_FALSE(CClientData::IsRange291To303(296));
    EXPECT_TRUE(CClientData::IsRange291To303(291));
    EXPECT_TRUE(CClientData::IsRange291To303(303));
    EXPECT_FALSE(CClientData::IsRange291To303(304));
    EXPECT_TRUE(CClientData::IsSpPercentSkill(2464));

    g_statusIconList = {{29, StatusIconEntry::kNoEnd, 0, 0, 0}, {3, StatusIconEntry::kNoEnd, 0, 0, 0}};
    EXPECT_TRUE(data().HasStatus29());
    EXPECT_FALSE(data().HasStatus107());
    EXPECT_TRUE(data().IsPlayerStatusActive2(3));
    // The icon list is a global and outlives the client data, so it is emptied for later tests.
    g_statusIconList.clear();
}

namespace {

// An act whose action 0 has `motions` motions, each marked by its index.
void FillAct(CActRes& act, int motions, float delay) {
    act.m_actions.assign(1, CAction{});
    for (int i = 0; i < motions; ++i) {
        CMotion motion;
        motion.m_eventId = i;
        act.m_actions[0].push_back(motion);
    }
    act.m_delays = {delay};
}

}  // namespace

TEST_F(ClientDataServicesTest, ASecondActKeepsInStepWithTheBody) {
    CActRes body, gear, still, ten;
    FillAct(body, 3, 4.0f);
    FillAct(gear, 9, 2.0f);
    FillAct(still, 9, 0.0f);
    FillAct(ten, 10, 2.0f);
    // Each second-act frame lasts 2 ticks of 24 ms: body motion 2 cycles through 6, 7, 8.
    const uint32_t start = clock.Now();
    // 9 / 3 = 3 gear frames go with a body motion, so motion 2 starts at frame 2 * 3 = 6. At 48 ms
    // one frame has passed, and at 144 ms three have, which wraps back to 6.
    for (const auto& [elapsed, frame] : std::vector<std::pair<uint32_t, int>>{{0, 6}, {48, 7}, {96, 8}, {144, 6}}) {
        clock.Set(start + elapsed);
        int32_t out = -1;
        const CMotion* motion = data().GetSyncedActFrame(&body, &gear, 0, 2, start, &out);
        ASSERT_NE(motion, nullptr);
        EXPECT_EQ(out, frame) << elapsed;
        EXPECT_EQ(motion->m_eventId, frame);
    }
    // A delay of 0 counts as 4.
    clock.Set(start + 96);
    // 4 ticks of 24 ms make 96, so exactly one frame has passed, and body motion 0 begins at frame
    // 0.
    int32_t out = -1;
    data().GetSyncedActFrame(&body, &still, 0, 0, start, &out);
    EXPECT_EQ(out, 1);
    // Ten motions are no whole multiple of three; fewer than the body's are none either.
    EXPECT_EQ(data().GetSyncedActFrame(&body, &ten, 0, 0, start, &out), nullptr);
    EXPECT_EQ(data().GetSyncedActFrame(&gear, &body, 0, 0, start, &out), nullptr);
    EXPECT_EQ(data().GetSyncedActFrame(&body, &body, 0, 0, start, &out), nullptr);
}

TEST_F(ClientDataServicesTest, EmotionCommandsAreAskedOfTheScriptByTheirFirstWord) {
    ASSERT_EQ(testsupport::InstallDataScript(data(), R"(
        function ReqEmotionByMsgStr(word)
            if word == "/hmm" then return 4 end
            if word == "/\177\219" then return 0 end
            return -1
        end
    )"), "");
    // An answer of 0 from the script is still an emotion; -1 is none. /HMM is found because the
    // word is lowered before the script is asked, and the whole word must match, so /hmmm is
    // refused.
    struct Case {
        const char* text;
        bool emotion;
    } cases[] = {
        {"/HMM", true}, {"  /hmm  and more", true}, {"/hmmm", false}, {"", false}, {"   ", false},
        {"/\xb1\xdb", true},  // a double-byte word keeps its bytes
        {"hello /hmm", false},
    };
    for (const Case& c : cases) EXPECT_EQ(data().IsEmotionMsg(c.text), c.emotion) << c.text;
}
