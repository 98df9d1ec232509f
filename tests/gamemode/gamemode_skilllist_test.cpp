// The guild skill list, single skill updates and the skill delays on the
// handler bench; names of characters and the world reset of a warp inside
// the map.
#include <string>

#include "3dlib/view.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/bytewriter.h"
#include "clientdata/clientdata.h"
#include "contents/playername/playernamedictionary.h"
#include "gamemode/statuslists.h"
#include "support/handlerbench.h"

namespace {

using testsupport::Bytes;

// The delay and icon lists are globals that outlive a test, so they are emptied both before and
// after each one. Otherwise an entry left behind would upset the exact sizes checked here.
class SkillListTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        Reset();
    }
    void TearDown() override {
        Reset();
        HandlerBench::TearDown();
    }
    static void Reset() {
        g_skillDelayList.clear();
        g_shortcutSkillIcons.clear();
        g_quickSlotSkillIcons.clear();
    }
    // Finds the nth entry with this id, counting from 0. The countdown moves only on a matching
    // id, so Entry(28, 1) skips the first 28 and returns the second. The pointer is into the
    // global list and must not be kept across a change to it.
    static const SkillDelayEntry* Entry(int32_t id, int32_t nth = 0) {
        for (const SkillDelayEntry& e : g_skillDelayList)
            if (e.id == id && nth-- == 0) return &e;
        return nullptr;
    }
};

// One record takes 37 bytes: 2 + 4 + 2 + 2 + 2 + 24 + 1. The fixed 9 is read back as the skill
// point cost.
Bytes GuildSkillRecord(uint16_t id, int16_t level, uint8_t upgradable) {
    ByteWriter w;
    w.U16(id).I32(4).I16(level).I16(9).I16(1).Zeros(24).U8(upgradable);
    return w.Take();
}

TEST_F(SkillListTest, GuildSkillListKeepsOnlyGuildSkills) {
    mode_.m_skillListRequest = 1;
    data_->m_guildSkills.clear();
    ByteWriter w;
    w.U16(0x0162).U16(0).I16(7);
    for (const Bytes& r : {GuildSkillRecord(10000, 1, 1), GuildSkillRecord(512, 3, 0), GuildSkillRecord(10019, 2, 0)})
        w.Bytes(r.data(), r.size());
    Bytes packet = w.Take();
    // The length is patched in once the size is known: 6 + 3 * 37 = 117. Only the low byte is
    // written, which is enough for up to six records; a seventh would make 265.
    packet[2] = static_cast<uint8_t>(packet.size());
    Feed(packet);
    EXPECT_EQ(mode_.m_skillListRequest, 0);
    EXPECT_EQ(data_->m_guildSkillPoints, 7);
    ASSERT_EQ(data_->m_guildSkills.size(), 2u);
    EXPECT_EQ(data_->FindGuildSkillInfo(10000).level, 1);
    EXPECT_EQ(data_->FindGuildSkillInfo(10000).upgradable, 1);
    EXPECT_EQ(data_->FindGuildSkillInfo(10019).spCost, 9);
    // A length field beyond the bytes counts only what arrived.
    packet[2] = 0xFF;
    // Of the 112 bytes passed, 106 follow the header, enough for two whole records. The second is
    // skill 512, which is not kept, so one skill remains. The result also shows that the old list
    // is replaced, not extended.
    mode_.RecvGuildSkillList(std::span<const uint8_t>(packet.data(), packet.size() - 5));
    EXPECT_EQ(data_->m_guildSkills.size(), 1u);
}

TEST_F(SkillListTest, SkillUpdatesGoToTheirList) {
    for (uint16_t id : {uint16_t{0x010E}, uint16_t{0x0239}, uint16_t{0x029E}}) {
        ByteWriter w;
        // Each packet id is paired with a skill of its own list: 0x010E with 28, 0x0239 with 8001
        // and 0x029E with 8201.
        w.U16(id).U16(static_cast<uint16_t>(id == 0x010E ? 28 : id == 0x0239 ? 8001 : 8201)).I16(4).I16(12).I16(3).U8(1);
        Feed(w.Take());
    }
    EXPECT_EQ(data_->m_skillBundle.GetSkillInfo(28).level, 4);
    EXPECT_EQ(data_->m_skillBundle.GetSkillInfo(28).range, 3);
    EXPECT_EQ(data_->FindHomunSkillInfo(8001).spCost, 12);
    EXPECT_EQ(data_->FindMercSkillInfo(8201).upgradable, 1);
}

TEST_F(SkillListTest, ASingleDelayClocksEveryIconOfTheSkill) {
    g_shortcutSkillIcons = {{28, 1, 10, 20}, {28, 2, 30, 20}, {29, 3, 50, 20}};
    g_quickSlotSkillIcons = {{28, 7, 0, 0}};
    // The end time is compared exactly, so the clock must read the same here as while the packet
    // is handled.
    const uint32_t now = GameClockNow();
    ByteWriter w;
    w.U16(0x043D).U16(28).U32(5000);
    Feed(w.Take());
    ASSERT_EQ(g_skillDelayList.size(), 1u);
    const SkillDelayEntry& e = g_skillDelayList.front();
    EXPECT_EQ(e.endTime, now + 5000);
    EXPECT_EQ(e.totalTime, 5000);
    ASSERT_EQ(e.shortcutClocks.size(), 2u);
    EXPECT_EQ(e.shortcutClocks[1].key, 2);
    EXPECT_EQ(e.shortcutClocks[1].x, 30);
    EXPECT_TRUE(e.quickSlotClocks.empty());  // the entry already existed
    // A skill no bar shows adds nothing.
    ByteWriter none;
    none.U16(0x043D).U16(77).U32(5000);
    Feed(none.Take());
    EXPECT_EQ(g_skillDelayList.size(), 1u);
}

TEST_F(SkillListTest, DelayListsCountWithinTheirBytes) {
    ByteWriter w;
    w.U16(0x043E).U16(4 + 2 * 6).U16(28).I32(1000).U16(28).I32(2000);
    Feed(w.Take());
    ASSERT_NE(Entry(28, 1), nullptr);  // not emptied first: two entries
    EXPECT_EQ(Entry(28, 1)->totalTime, 2000);
    // A length field above the bytes reads only whole records that arrived.
    Bytes lying = ByteWriter().U16(0x043E).U16(200).U16(30).I32(1000).U16(31).Take();
    // The length claims 200 bytes but 12 are there: the header, one full record of 6 bytes for
    // skill 30, and only the id of skill 31.
    mode_.RecvSkillDelayList(lying);
    EXPECT_NE(Entry(30), nullptr);
    EXPECT_EQ(Entry(31), nullptr);

    g_shortcutSkillIcons = {{28, 1, 10, 20}};
    g_quickSlotSkillIcons = {{28, 7, 0, 0}};
    const uint32_t now = GameClockNow();
    ByteWriter total;
    // A record here is 10 bytes, with the total before the remaining time. 6000 in total with 4000
    // left puts the icon clocks 2000 in.
    total.U16(0x0985).U16(4 + 10).U16(28).I32(6000).I32(4000);
    Feed(total.Take());
    ASSERT_EQ(g_skillDelayList.size(), 1u);  // emptied first
    const SkillDelayEntry& e = g_skillDelayList.front();
    EXPECT_EQ(e.endTime, now + 4000);
    EXPECT_EQ(e.totalTime, 6000);
    ASSERT_EQ(e.shortcutClocks.size(), 1u);
    ASSERT_EQ(e.quickSlotClocks.size(), 1u);
    EXPECT_EQ(e.quickSlotClocks[0].offset, 2000u);
    EXPECT_EQ(e.quickSlotClocks[0].total, 6000u);
}

TEST_F(SkillListTest, ADelayWithItsTotalIsAddedOnce) {
    g_shortcutSkillIcons = {{28, 1, 10, 20}};
    ByteWriter w;
    // This packet gives the remaining time first, the reverse of 0x0985: 9000 - 3000 = 6000
    // already elapsed.
    w.U16(0x0A3A).U16(28).I32(3000).I32(9000);
    Feed(w.Take());
    ByteWriter again;
    again.U16(0x0A3A).U16(28).I32(100).I32(200);
    Feed(again.Take());
    ASSERT_EQ(g_skillDelayList.size(), 1u);
    EXPECT_EQ(g_skillDelayList.front().totalTime, 9000);
    ASSERT_EQ(g_skillDelayList.front().shortcutClocks.size(), 1u);
    EXPECT_EQ(g_skillDelayList.front().shortcutClocks[0].offset, 6000u);
    // Words that overflow when subtracted (a negative remaining time) wrap
    // as the server's clock does.
    g_shortcutSkillIcons.push_back({29, 2, 30, 20});
    ByteWriter wide;
    wide.U16(0x0A3A).U16(29).I32(-5).I32(2147483647);
    Feed(wide.Take());
    ASSERT_EQ(g_skillDelayList.size(), 2u);
    ASSERT_EQ(g_skillDelayList.back().shortcutClocks.size(), 1u);
    // 2147483647 - (-5) is 2147483652, too large for a signed 32-bit value but within an unsigned
    // one.
    EXPECT_EQ(g_skillDelayList.back().shortcutClocks[0].offset, 2147483652u);
}

TEST_F(SkillListTest, CharacterNamesReachTheDictionary) {
    CPlayerNameDictionary* names = CPlayerNameDictionary::GetInstance();
    ASSERT_NE(names, nullptr);
    ByteWriter w;
    w.U16(0x0194).U32(777001).FixedString("Orlena", 24);
    Feed(w.Take());
    EXPECT_TRUE(names->HasName(777001));
    // The name was sent in a field 24 bytes wide, and the padding must not become part of it.
    EXPECT_EQ(names->GetName(777001), "Orlena");
}

TEST_F(SkillListTest, AWarpInsideTheMapStartsTheWorldAgain) {
    Feed(ByteWriter().U16(0x009D).U32(500001).U32(512).U8(1).I16(41).I16(42).I16(1).U8(0).U8(0).Take());
    // The item has to be present before the reset, or its absence afterwards would prove nothing.
    ASSERT_NE(World().GetItem(500001), nullptr);
    mode_.ResetWorldForMapChange();
    ASSERT_NE(World().m_player, nullptr);
    EXPECT_EQ(World().GetItem(500001), nullptr);
    EXPECT_TRUE(World().m_itemList.empty());
    EXPECT_NE(mode_.m_mousePointer, nullptr);
    EXPECT_FLOAT_EQ(mode_.m_view->m_lookAt.x, World().m_player->m_pos.x);
    EXPECT_FLOAT_EQ(mode_.m_view->m_lookAt.z, World().m_player->m_pos.z);
}

}  // namespace
