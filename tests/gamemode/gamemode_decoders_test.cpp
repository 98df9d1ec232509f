// The shared decoders and job tables of the packet handlers, and the
// player's state-bit effects.
#include <tuple>

#include "3dlib/world.h"
#include "gamemode/packetdecoders.h"
#include "gamemode_fixture.h"

namespace gamemodetest {
namespace {

TEST(PacketDecoders, PackedMovesJobsAndSexes) {
    using Move = std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t>;
    const auto decode = [](std::array<uint8_t, 6> bytes) {
        Move m;
        auto& [a, b, c, d, e, f] = m;
        DecodeMoveData(bytes.data(), a, b, c, d, e, f);
        return m;
    };
    EXPECT_EQ(decode({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), Move(1023, 1023, 1023, 1023, 15, 15));
    EXPECT_EQ(decode({0, 0, 0, 0, 0, 0}), Move(0, 0, 0, 0, 0, 0));
    // Source (72, 837), destination (401, 514), sub-cell (10, 3).
    EXPECT_EQ(decode({0x12, 0x34, 0x56, 0x46, 0x02, 0xA3}), Move(72, 837, 6 * 64 + 17, 2 * 256 + 2, 10, 3));

    const std::pair<int32_t, int32_t> jobs[] = {{13, 13},   {21, 21},   {4226, 4047}, {4001, 0},  {0, 0},
                                                {4023, 0},  {4096, 7},  {4224, 25},   {4242, 4049}, {7, 7}};
    for (auto [job, base] : jobs) EXPECT_EQ(GetBaseJobId(job), base) << job;
    EXPECT_EQ(CGameMode::GetEffectiveSex(4075, 0), 1);
    EXPECT_EQ(CGameMode::GetEffectiveSex(4105, 1), 0);
    EXPECT_EQ(CGameMode::GetEffectiveSex(8, 1), 1);
    EXPECT_TRUE(IsParenOrStar('('));
    EXPECT_TRUE(IsParenOrStar('*'));
    EXPECT_FALSE(IsParenOrStar(')'));
}

// A game mode that records the status changes it is asked for.
class StatusRecordingMode : public CGameMode {
public:
    void SetActorStatus(uint32_t actorId, int32_t on, int32_t statusId, uint32_t time1, uint32_t time2, int32_t,
                        int32_t, int32_t) override {
        changes.push_back({statusId, on});
        EXPECT_EQ(actorId, InstanceCClientData()->m_accountId);
        EXPECT_EQ(time1, 9999u);
        EXPECT_EQ(time2, 9999u);
    }
    std::vector<std::pair<int32_t, int32_t>> changes;
};

using StateEffectTest = GameModeFixture;

TEST_F(StateEffectTest, HealthBitsAndTheBodyStateSwitchTheirEffects) {
    StatusRecordingMode mode;
    data_->m_bodyState = 3;
    mode.ApplyStateBitEffects(6, 0x010 | 0x001 | 0x100);
    const std::vector<std::pair<int32_t, int32_t>> expected = {
        {883, 1}, {884, 0}, {885, 0}, {886, 0}, {890, 0}, {891, 1},  // 887 to 889 untouched
        {877, 0},                                                      // the old body state off
        {880, 1},                                                      // the new one on
    };
    EXPECT_EQ(mode.changes, expected);
    // A repeated body state goes off and on again; 0 turns nothing on; a
    // state without an effect changes nothing.
    data_->m_bodyState = 6;
    mode.changes.clear();
    mode.ApplyStateBitEffects(6, 0);
    EXPECT_EQ(mode.changes[6], (std::pair<int32_t, int32_t>{880, 0}));
    EXPECT_EQ(mode.changes[7], (std::pair<int32_t, int32_t>{880, 1}));
    data_->m_bodyState = 9;
    mode.changes.clear();
    mode.ApplyStateBitEffects(0, 0);
    EXPECT_EQ(mode.changes.size(), 6u);
}

TEST_F(StateEffectTest, ShortcutTabsAndMapMarksReachTheirWindows) {
    CGameMode mode;
    windows_.MakeWindow(36);
    data_->m_shortcutPageShift[1] = 2;
    std::vector<uint8_t> table(266, 0);
    table[0] = 1;                 // the first slot's type
    table[1] = 0x34;              // its id
    table[252] = 2;               // the first quick slot's type
    table[253] = 0xAB;            // its id
    table[265] = 0xCD;            // the second quick slot's count, high byte
    mode.StoreShortcutTab(10, table, 0);
    EXPECT_EQ(int{data_->m_shortcutSlots[0].type}, 1);
    EXPECT_EQ(uint32_t{data_->m_shortcutSlots[0].id}, 0x34u);
    EXPECT_EQ(int{data_->m_quickSlots[0].type}, 2);
    EXPECT_EQ(uint32_t{data_->m_quickSlots[0].id}, 0xABu);
    EXPECT_EQ(uint16_t{data_->m_quickSlots[1].count}, 0xCD00u);
    // A short table counts as zeros; the second table's base value counts.
    mode.StoreShortcutTab(10, std::span<const uint8_t>(table.data(), 3), 1);
    EXPECT_EQ(int{data_->m_shortcutSlots2[0].type}, 1);
    mode.StoreShortcutTab(10, {}, 5);
    ASSERT_EQ(windows_.calls.size(), 3u);
    EXPECT_EQ(windows_.calls[0].message, 143);
    EXPECT_EQ(windows_.calls[0].a, 14);
    EXPECT_EQ(windows_.calls[1].a, 12);
    EXPECT_EQ(windows_.calls[1].b, 1);
    EXPECT_EQ(windows_.calls[2].a, 14);

    windows_.calls.clear();
    mode.SendQuestMarksToMiniMap();
    EXPECT_TRUE(windows_.calls.empty()) << "no mini-map";
    windows_.MakeWindow(273);
    mode.m_mapMarks[1] = MapMark{10, 20, 3, 0xFF00FF00u, ""};
    mode.m_mapMarks[2] = MapMark{11, 21, 3, 0, ""};
    mode.SendQuestMarksToMiniMap();
    ASSERT_EQ(windows_.calls.size(), 1u);
    EXPECT_EQ(windows_.calls[0].message, 469);
    EXPECT_EQ(windows_.calls[0].a, 3);
    EXPECT_EQ(static_cast<uint32_t>(windows_.calls[0].b), 0xFF00FF00u);
}

}  // namespace
}  // namespace gamemodetest
