// SkillRecord lists of the player, companions and guild; hot keys and shortcut
// slots with the messages 313 the game mode gets.
#include <gtest/gtest.h>
#include <lua5.1/lua.hpp>

#include <memory>
#include <utility>
#include <vector>

#include "app/mode.h"
#include "app/modemgr.h"
#include "base/luabridge.h"
#include "clientdata/clientdata.h"
#include "gamemode/statuslists.h"
#include "platform/clock.h"
#include "support/data_script.h"

// Declared here by hand because the tests call it directly. It has to stay outside the unnamed
// namespace below, or the declaration would name a different, file-local function.
int32_t HiddenBefore(int32_t page, int32_t n);

namespace {

// Sets only id, level and type, and the other fields keep the defaults of CSkillInfo. A case that
// needs a certain kind, cell or maximum level sets it on the returned record before handing it
// over.
CSkillInfo SkillRecord(int32_t id, int32_t level, int32_t type = 1) {
    CSkillInfo skill;
    skill.id = id;
    skill.level = level;
    skill.type = type;
    return skill;
}

// A mode that records the shortcut changes it is told about.
class ShortcutRecordingMode : public CMode {
public:
    int Run() override { return 0; }
    void OnInit(const char*) override {}
    void OnExit() override {}
    void OnUpdate() override {}
    // Keeps the first two arguments of message 313: the slot number and the table it belongs to, 0
    // or 1. Other messages are dropped, so the expected lists hold nothing but shortcut changes.
    intptr_t SendMsg(int32_t message, intptr_t a, intptr_t b, intptr_t, intptr_t) override {
        if (message == 313) changes.emplace_back(static_cast<int32_t>(a), static_cast<int32_t>(b));
        return 0;
    }
    // In order of arrival. The tests compare the whole list, so a message too many, or two in the
    // wrong order, fails as well. They clear it between steps.
    std::vector<std::pair<int32_t, int32_t>> changes;
};

// The script numbers pages from 1 and the client data from 0, so the 60 keys of page 3 belong to
// page 2 in the C++ calls. Skill 28 is the only one used by level. ResetTheHotKey collects its
// second argument, which lets ResetCount tell how many calls came in.
constexpr const char* kShortcutSkillScript = R"(
    function IsLevelUseSkill(id) return id == 28 end
    function GetOriginalHotKeyListSize(page) if page == 3 then return 60 end return 12 end
    function GetHotKey(page, index) return page, index, "key", nil end
    reset = {}
    function ResetTheHotKey(a, b, c, d) reset[#reset + 1] = b end
    function ResetCount() return #reset end
)";

class SkillsTest : public ::testing::Test {
protected:
    // The client data must exist before the script is installed into it, and the mode manager
    // before the recording mode is made current. Without a current mode the 313 messages would not
    // reach the recorder.
    void SetUp() override {
        ASSERT_TRUE(CClientData::CreateInstance());
        ASSERT_TRUE(CModeMgr::CreateInstance());
        ASSERT_EQ(testsupport::InstallDataScript(data(), kShortcutSkillScript), "");
        CModeMgr::Instance()->SetCurrentMode(CModeMgr::MODE_LOGIN, &mode);
    }
    // The mode is a member of this fixture, so the manager has to let go of the pointer before it
    // is destroyed.
    void TearDown() override {
        CModeMgr::Instance()->SetCurrentMode(CModeMgr::MODE_LOGIN, nullptr);
        CModeMgr::DestroyInstance();
        CClientData::DestroyInstance();
    }
    CClientData& data() { return *InstanceCClientData(); }
    ShortcutRecordingMode mode;
};

}  // namespace

// A chosen use level is capped by the reported level but does not rise with it: 5 becomes 3 when
// level 3 is reported, while 5 stays 5 when level 7 is.
TEST_F(SkillsTest, ChosenUseLevelFollowsALoweredLevelOnly) {
    data().m_skillBundle.SetSkillUseLevel(28, 5);
    data().AddPlayerSkill(SkillRecord(28, 3), false, 0);
    EXPECT_EQ(data().GetSkillUseLevel(28), 3);
    data().m_skillBundle.SetSkillUseLevel(28, 5);
    data().AddPlayerSkill(SkillRecord(28, 7, 4), false, 0);
    EXPECT_EQ(data().GetSkillUseLevel(28), 5);
    EXPECT_EQ(data().GetSkillInfo(28).level, 7);
    EXPECT_EQ(data().GetSkillInfo(28).type, 1);  // the type only with takeType 1
    data().AddPlayerSkillWithType(SkillRecord(28, 7, 4), false);
    EXPECT_EQ(data().GetSkillInfo(28).type, 4);

    data().RemovePlayerSkill(28);
    // A lookup that finds no skill answers with a record of kind 0, so kind is what tells a
    // removed skill from a known one.
    EXPECT_EQ(data().GetSkillInfo(28).kind, 0);
}

TEST_F(SkillsTest, ASkillOutsideTheTreeJoinsTheExtraSkillsWithoutCellOrAllowance) {
    // The record carries a cell and an allowance on purpose, to show that adding it resets them to
    // -1 and 0 while the maximum level of 10 is kept.
    CSkillInfo reported = SkillRecord(2001, 2);
    reported.treeCell = 7;
    reported.maxLevel = 10;
    reported.learnable = 1;
    data().AddPlayerSkill(reported, false, 0);
    // Must be fatal, since front() below is undefined on an empty list.
    ASSERT_EQ(data().m_skillBundle.ExtraSkills().size(), 1u);
    const CSkillInfo& extra = data().m_skillBundle.ExtraSkills().front();
    EXPECT_EQ(extra.treeCell, -1);
    EXPECT_EQ(extra.learnable, 0);
    EXPECT_EQ(extra.maxLevel, 10);  // the reported record's own
    EXPECT_EQ(data().m_skillBundle.ExtraSkillIds(), std::vector<int32_t>{2001});
    // A skill of kind 0 outside the tree is only listed.
    CSkillInfo unknown = SkillRecord(2002, 1);
    unknown.kind = 0;
    data().AddPlayerSkill(unknown, false, 0);
    EXPECT_EQ(data().m_skillBundle.ExtraSkills().size(), 1u);
    // Still found by its id, although the list of extra skills did not grow.
    EXPECT_EQ(data().GetSkillInfo(2002).level, 1);
}

TEST_F(SkillsTest, CompanionAndGuildListsByRange) {
    EXPECT_TRUE(data().AddHomunSkill(SkillRecord(8040, 1), false));
    EXPECT_TRUE(data().AddMercSkill(SkillRecord(8401, 2), false));
    // True means the skill was new. The second call returns false for the known id but still
    // updates the record, whose level goes from 1 to 3.
    EXPECT_TRUE(data().AddGuildSkill(SkillRecord(10000, 1)));
    EXPECT_FALSE(data().AddGuildSkill(SkillRecord(10000, 3)));
    EXPECT_EQ(data().FindGuildSkillInfo(10000).level, 3);
    EXPECT_EQ(data().GetSkillInfo(8040).level, 1);
    data().AddPlayerSkill(SkillRecord(8045, 9), false, 0);
    EXPECT_EQ(data().GetSkillInfo(8045).level, 9);  // outside the homunculus range: the player's list
    // Only 8040 went into the homunculus list, so index 1 is past its end and gives a record of
    // kind 0.
    EXPECT_EQ(data().GetHomunSkillAt(1).kind, 0);
    EXPECT_EQ(data().GetMercSkillAt(0).id, 8401);
    // The mercenary ids are not one unbroken run: 8241 and 8400 belong to them, 8242 between them
    // does not.
    EXPECT_TRUE(CClientData::IsMercSkill(8241));
    EXPECT_FALSE(CClientData::IsMercSkill(8242));
    EXPECT_TRUE(CClientData::IsMercSkill(8400));
}

TEST_F(SkillsTest, HiddenHotKeysOfPageTwo) {
    EXPECT_EQ(HiddenBefore(2, 40), 5);
    EXPECT_EQ(HiddenBefore(2, 60), 8);
    EXPECT_EQ(HiddenBefore(1, 60), 0);
    // A visible index becomes an original one by skipping hidden keys: one is skipped for 30,
    // giving 31, and three for 32, giving 35.
    EXPECT_EQ(data().GetHotKeyListIndex(2, 30), 31);
    EXPECT_EQ(data().GetHotKeyListIndex(2, 32), 35);
    // The script's 60 keys less the 8 hidden ones. Page 0 hides none and keeps its 12, so index 12
    // is already past the end and gives -1.
    EXPECT_EQ(data().GetHotKeyListSize(2), 52);
    EXPECT_EQ(data().GetHotKeyListSize(0), 12);
    EXPECT_EQ(data().GetHotKeyListIndex(0, 12), -1);
    const CClientData::HotKeyRecord key = data().GetHotKey(1, 4);
    // The page reaches the script one higher, the index unchanged.
    EXPECT_EQ(key.value1, 2);
    EXPECT_EQ(key.value2, 4);
    EXPECT_EQ(key.text1, "key");
    EXPECT_EQ(key.text2, "");
    data().ResetTheHotKey();
    int32_t resets = 0;
    ASSERT_TRUE(data().GetLuaBridge()->Call("ResetCount", ">d", &resets));
    EXPECT_EQ(resets, 2);
}

TEST_F(SkillsTest, ShortcutSlotsMoveDuplicatesAndTellTheMode) {
    data().m_shortcutPage = 1;
    data().m_shortcutPageShift[0] = 2;
    // Each page shift moves a position on by nine slots: 13 + 2 * 9 = 31. The shift was set for
    // table 0 only, so table 1 keeps 13.
    EXPECT_EQ(data().GetShortcutSlotIndex(13, 0), 31);
    EXPECT_EQ(data().GetShortcutSlotIndex(13, 1), 13);

    data().SetShortcutSlot(2, 28, 5, 9, 0);   // slot 27 (page window 27-35)
    data().SetShortcutSlot(2, 28, 5, 13, 0);  // the same skill moves to slot 31
    EXPECT_EQ(uint32_t{data().m_shortcutSlots[27].id}, 0u);
    EXPECT_EQ(uint32_t{data().m_shortcutSlots[31].id}, 28u);
    // Slot 27 is told twice, once when it is filled and once when the move empties it. The
    // emptying comes before the message for the new slot 31.
    EXPECT_EQ(mode.changes, (std::vector<std::pair<int32_t, int32_t>>{{27, 0}, {27, 0}, {31, 0}}));

    mode.changes.clear();
    // The script calls 28 a level-used skill, so level 3 and level 5 count as different entries.
    // Position 14 is slot 32 under the shift.
    data().SetShortcutSlot(2, 28, 3, 14, 0);  // another level of a level-used skill stays beside it
    EXPECT_EQ(uint32_t{data().m_shortcutSlots[31].id}, 28u);
    data().SetShortcutSlot(2, 0, 0, 13, 0);   // clearing
    EXPECT_EQ(uint32_t{data().m_shortcutSlots[31].id}, 0u);
    EXPECT_EQ(mode.changes, (std::vector<std::pair<int32_t, int32_t>>{{32, 0}, {31, 0}}));

    mode.changes.clear();
    data().SetShortcutSlot(1, 10001, 1, 9, 1);
    data().RemoveGuildSkillShortcuts();
    EXPECT_EQ(uint32_t{data().m_shortcutSlots2[9].id}, 0u);
    // One message for filling the slot and one for the removal, both with table 1.
    EXPECT_EQ(mode.changes, (std::vector<std::pair<int32_t, int32_t>>{{9, 1}, {9, 1}}));

    mode.changes.clear();
    data().SetQuickSlot(1, 501, 1, 0);
    data().SetQuickSlot(1, 501, 1, 1);  // moves from the first extra slot to the second
    EXPECT_EQ(uint32_t{data().m_quickSlots[0].id}, 0u);
    EXPECT_EQ(uint32_t{data().m_quickSlots[1].id}, 501u);
    // The extra slots are told as 36 plus their index, with table 0, and a move empties the old
    // one first, as on the page.
    EXPECT_EQ(mode.changes, (std::vector<std::pair<int32_t, int32_t>>{{36, 0}, {36, 0}, {37, 0}}));
}

TEST_F(SkillsTest, EmptiedShortcutsLoseTheirDelayClocks) {
    // Fixes the time at 50000, so the delays ending at 51000 below are still running.
    platform::ScopedFakeClock clock{50000};
    data().m_shortcutPage = 1;  // page window 9-17
    data().SetShortcutSlot(2, 28, 5, 2, 0);  // slot 2 of the table, inside no window: no duplicate check reaches it
    data().SetShortcutSlot(2, 28, 5, 11, 0);
    // Gives the keys in stored order, so the comparisons also show that the remaining clocks keep
    // their places.
    const auto keys = [](const SkillDelayEntry& entry) {
        std::vector<int32_t> out;
        for (const CCooltimer& c : entry.shortcutClocks) out.push_back(c.key);
        return out;
    };
    const auto clockAt = [](int32_t key) { return CCooltimer(key, 0, 0, 1000, 49500, 0, 0); };
    // The list is global and outlives the fixture. It is emptied here and again at the end so that
    // tests cannot see each other's delays.
    g_skillDelayList.clear();
    g_skillDelayList.push_back({28, 51000, 1000, {clockAt(11), clockAt(14), clockAt(5)}, {}});
    g_skillDelayList.push_back({40, 51000, 1000, {clockAt(4)}, {}});

    // The running skill moved on the page: the duplicate at slot 11 (position
    // 9 + 2) loses its clock, the others stay.
    data().SetShortcutSlot(2, 28, 5, 14, 0);
    EXPECT_EQ(uint32_t{data().m_shortcutSlots[11].id}, 0u);
    EXPECT_EQ(keys(g_skillDelayList[0]), (std::vector<int32_t>{14, 5}));

    // Clearing position 4 takes the first clock keyed 4, whichever delay has it.
    data().SetShortcutSlot(2, 0, 0, 4, 0);
    EXPECT_TRUE(g_skillDelayList[1].shortcutClocks.empty());
    // An empty type clears no clock.
    data().SetShortcutSlot(0, 0, 0, 5, 0);
    EXPECT_EQ(keys(g_skillDelayList[0]), (std::vector<int32_t>{14, 5}));

    // A delay that has run out keeps its clocks when a duplicate goes.
    g_skillDelayList[0].endTime = 49000;
    // The end time of 49000 now lies before the clock's 50000. The duplicate is still emptied, but
    // the clock keyed 14 stays.
    data().SetShortcutSlot(2, 28, 5, 12, 0);  // the duplicate at slot 14 (position 9 + 5)
    EXPECT_EQ(uint32_t{data().m_shortcutSlots[14].id}, 0u);
    EXPECT_EQ(keys(g_skillDelayList[0]), (std::vector<int32_t>{14, 5}));
    g_skillDelayList.clear();
}

// The removal has to go by slot, not by position. With a shift of 1, position 12 leads to slot 21,
// and position 29 to 38, which wraps at 36 to slot 2. Clearing through positions would therefore
// hit skill 28 in slot 21.
TEST_F(SkillsTest, GuildSkillsLeaveTheirOwnSlotsUnderAPageShift) {
    data().m_shortcutPageShift[0] = 1;
    // Written straight into the table, so no message is sent for the filling and the list below
    // holds the removals alone, lower slot first.
    data().m_shortcutSlots[12] = {1, 10001, 1};  // a guild skill
    data().m_shortcutSlots[21] = {1, 28, 5};     // where position 12 points under the shift
    data().m_shortcutSlots[2] = {1, 10002, 1};   // position 29 wraps onto it
    data().RemoveGuildSkillShortcuts();
    EXPECT_EQ(uint32_t{data().m_shortcutSlots[12].id}, 0u);
    EXPECT_EQ(uint32_t{data().m_shortcutSlots[2].id}, 0u);
    EXPECT_EQ(uint32_t{data().m_shortcutSlots[21].id}, 28u);
    EXPECT_EQ(mode.changes, (std::vector<std::pair<int32_t, int32_t>>{{2, 0}, {12, 0}}));
}

TEST_F(SkillsTest, NamedSlotKeys) {
    data().SetNamedSlot("Heal", 28, 3);
    data().SetNamedSlot("Heal", 28, 4);  // same text and key elsewhere on the page: "nothing"
    // Slot 3 gave way when slot 4 took the same text and key.
    EXPECT_STREQ(data().GetNamedSlotText(3), "nothing");
    EXPECT_EQ(data().GetNamedSlotKey(4), 28);
    EXPECT_EQ(data().GetNamedSlotKey(40), 0);
    data().ClearNamedSlotKeys();
    EXPECT_EQ(data().GetNamedSlotKey(4), 0);
}
