// Weapon view types, the auto-feeding switch packet, awaited names, the
// ranking schedule and the job equipment sprite rules.
#include <gtest/gtest.h>

#include <vector>

#include "clientdata/clientdata.h"
#include "clientwindows_fixture.h"
#include "contents/schedule/showrankingscheduler.h"
#include "contents/schedule/timescheduler.h"
#include "platform/clock.h"

namespace {

// Gives each test a fresh client data object and scheduler, and a calendar clock that reads `now`,
// so a test moves time on by adding to that field instead of waiting.
class OperationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CClientData::CreateInstance());
        ASSERT_TRUE(CTimeScheduler::CreateInstance());
        // The function captures this fixture by pointer and reads `now` at each call, so a later
        // change to the field is seen at once.
        platform::SetCalendarTimeSource([this] { return now; });
    }
    void TearDown() override {
        // The clock source goes first because it points into the fixture; left in place, it would
        // read `now` after the fixture is gone.
        platform::SetCalendarTimeSource({});
        CTimeScheduler::DestroyInstance();
        CClientData::DestroyInstance();
    }
    CClientData& data() { return *InstanceCClientData(); }
    RecordingClientWindows windows;
    int64_t now = 1000000;
};

}  // namespace

TEST(DualWeaponViewType, RangesOfBothHands) {
    struct Case {
        int32_t first, second, expected;
    };
    // The order of the hands matters: 1101 with 1301 gives 30, the same pair swapped gives 6. An
    // empty first hand still yields a type from the second one, and two empty hands give 0.
    for (const Case& c : {Case{1101, 1301, 30}, Case{1301, 1101, 6}, Case{0, 1201, 1}, Case{0, 0, 0},
                          Case{1101, 1102, 26}, Case{13000, 1101, 28}, Case{1201, 1250, 1}, Case{1301, 520000, 27},
                          Case{1250, 1101, 0}}) {
        EXPECT_EQ(CClientData::GetDualWeaponViewType(c.first, c.second), c.expected) << c.first << " " << c.second;
    }
}

TEST_F(OperationsTest, FeedingSwitchesShowTheirLinesAndThePetPacketIsExact) {
    data().SetPetAutoFeed(1);
    data().SetHomunAutoFeed(7);
    // The pet switch keeps its 1, but the 7 given to the other switch is stored as 0. Both calls
    // still add a chat line each.
    EXPECT_EQ(data().m_petAutoFeed, 1);
    EXPECT_EQ(data().m_homunAutoFeed, 0);
    ASSERT_EQ(windows.chat.size(), 2u);
    EXPECT_EQ(windows.chat[0].colour, 0x64ffffu);

    // Ten bytes, low byte first: the 16-bit id 0x02D8, then the two arguments as 32-bit values, 2
    // and 1.
    EXPECT_EQ(CClientData::MakeFeedingSwitchPacket(2, 1),
              (std::vector<uint8_t>{0xD8, 0x02, 0x02, 0, 0, 0, 0x01, 0, 0, 0}));
    data().SendPetOption(1);  // no connection: nothing is queued, nothing fails
}

TEST_F(OperationsTest, MirrorItemsFromInventoryIndexes) {
    ITEM_RECORD held;
    held.index = 4;
    held.count = 2;
    data().AddInventoryItem(held, false);
    // Nothing with index 9 is held, so that entry is skipped: two indexes go in, one item comes
    // out, and the item with index 4 moves up to position 0.
    const uint16_t indexes[] = {9, 4};
    data().SetMirrorItems(2, indexes);
    ASSERT_EQ(data().GetMirrorItemCount(), 1);
    EXPECT_EQ(data().GetMirrorItemAt(0).index, 4);
}

TEST_F(OperationsTest, AnAwaitedNameGoesToTheChatWindowOnce) {
    windows.Open(1);
    data().OnCharNameReceived(5, "Sela");  // nobody awaits it
    EXPECT_TRUE(windows.messages.empty());
    data().WaitForCharName(5);
    data().OnCharNameReceived(5, "Sela");
    ASSERT_EQ(windows.messages.size(), 1u);
    EXPECT_EQ(windows.messages[0].message, 154);
    EXPECT_EQ(windows.managerMessages.size(), 1u);
    // The first delivery used up the wait, so the same name arriving again leaves the message
    // count at one.
    data().OnCharNameReceived(5, "Sela");
    EXPECT_EQ(windows.messages.size(), 1u);
}

TEST_F(OperationsTest, EmotionHotKeysChangedAgainstTheLoadedCopy) {
    EXPECT_TRUE(data().IsEmotionHotkeyChanged());  // nothing loaded
    data().m_savedEmotionShortcuts.assign(data().Tables().emotionShortcuts.begin(),
                                          data().Tables().emotionShortcuts.end());
    EXPECT_FALSE(data().IsEmotionHotkeyChanged());
    // One changed slot in the live table is enough, since the saved copy still holds the old text.
    data().Tables().emotionShortcuts[9] = "/gg";
    EXPECT_TRUE(data().IsEmotionHotkeyChanged());
}

TEST_F(OperationsTest, TwoRankingPacketsMakeOneSchedule) {
    std::vector<uint8_t> body(88, 0);
    // The packet id 0x0AF6 is stored low byte first. The 7 at offset 4 is the only other byte set,
    // so the other ranks stay empty.
    body[0] = 0xF6;
    body[1] = 0x0A;
    body[4] = 7;  // a ranked character whose name is not known yet
    data().ShowRanking(true, body);
    // The second packet joins the schedule the first one made; its id in m_rankingScheduleId is
    // how the test finds it again.
    data().ShowRanking(true, body);
    CTimeScheduler* scheduler = InstanceCTimeScheduler();
    EXPECT_EQ(scheduler->GetScheduleCount(), 1u);
    CSchedule* ranking = scheduler->FindSchedule(data().m_rankingScheduleId);
    ASSERT_NE(ranking, nullptr);
    EXPECT_TRUE(ranking->active);

    now += 3;  // the wait limit: the ranking is shown and the schedule ends
    // The first pass only switches the schedule off, and the next pass takes it from the list.
    // `ranking` is therefore read between the two and not after the second.
    scheduler->Process();
    EXPECT_FALSE(ranking->active);
    scheduler->Process();
    EXPECT_EQ(scheduler->GetScheduleCount(), 0u);
    EXPECT_GE(windows.chat.size(), 14u);
}

TEST(JobSprites, ShieldWeaponAndSecondMotionRules) {
    // Both arguments decide: 3 passes with 1 but not with 0, and 2001 passes with 0 but not with
    // 13.
    EXPECT_TRUE(CClientData::HasShieldSprite(1, 3));
    EXPECT_FALSE(CClientData::HasShieldSprite(0, 3));
    EXPECT_FALSE(CClientData::HasShieldSprite(13, 2001));
    EXPECT_TRUE(CClientData::HasShieldSprite(0, 2001));
    EXPECT_FALSE(CClientData::HasShieldSprite(0, 1000));

    EXPECT_TRUE(CClientData::HasWeaponSprite(0, 2));
    EXPECT_FALSE(CClientData::HasWeaponSprite(0, 3));
    // The shift is done on a 64-bit one, as shifting a plain int by 32 is undefined. It binds
    // tighter than the bar, so the value has 1 in its upper half and 2 in its lower half.
    EXPECT_FALSE(CClientData::HasWeaponSprite(1, int64_t{1} << 32 | 2));
    EXPECT_TRUE(CClientData::HasWeaponSprite(4051, int64_t{1} << 32 | 2));
    EXPECT_TRUE(CClientData::HasWeaponSprite(7777, 1));
    EXPECT_FALSE(CClientData::HasWeaponSprite(7777, 2));
}

TEST_F(OperationsTest, SecondAttackMotionBySexAndRealType) {
    // Without scripts the real weapon type is the view type itself.
    EXPECT_FALSE(data().UsesSecondAttackMotion(3, 0, 11));
    EXPECT_TRUE(data().UsesSecondAttackMotion(3, 0, 40));
    // Weapon 1 for job 0 is asked with three values of the middle argument, the sex: 0 uses the
    // second motion, 1 and 2 do not.
    EXPECT_TRUE(data().UsesSecondAttackMotion(0, 0, 1));
    EXPECT_FALSE(data().UsesSecondAttackMotion(0, 1, 1));
    EXPECT_FALSE(data().UsesSecondAttackMotion(0, 2, 1));
    EXPECT_TRUE(data().UsesSecondAttackMotion(4228, 1, 20));
    EXPECT_FALSE(data().UsesSecondAttackMotion(7777, 1, 1));
}
