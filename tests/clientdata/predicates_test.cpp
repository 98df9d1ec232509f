// The client data's yes-or-no questions and the option-bit tests.
#include <gtest/gtest.h>

#include <string>

#include "base/clientinfo.h"
#include "clientdata/clientdata.h"
#include "clientdata/optionbits.h"
#include "support/clientinfo_reset.h"
#include "ui/windows/guildinfo.h"

namespace {

// Puts known values into the client data object and the guild globals, then checks the answers its
// predicates give, both where they hold and just outside. The fixture builds a new client data
// instance for each of its tests, and the tests reach it through data(), while static predicates
// are called on the class. The option-bit test works on plain words and needs no fixture.
ITEM_RECORD PredicateRecord(int32_t index, const char* id, int32_t count = 1, int32_t refine = 0) {
    ITEM_RECORD item;
    item.index = index;
    item.itemIdText = id;
    item.count = count;
    item.refiningLevel = refine;
    return item;
}

// The settings and g_guildInfo are globals that outlive the client data instance, so TearDown
// clears them as well; otherwise a guild member added by one test would still be found by the
// next.
class PredicatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetClientInfoSettings();
        ASSERT_TRUE(CClientData::CreateInstance());
    }
    void TearDown() override {
        CClientData::DestroyInstance();
        g_guildInfo.Clear();
        ResetClientInfoSettings();
    }
    CClientData& data() { return *InstanceCClientData(); }
};

}  // namespace

TEST(OptionBits, TestsAndChangeTests) {
    EXPECT_TRUE(IsOptionBit5(1u << 5));
    EXPECT_FALSE(IsOptionBit5(1u << 4));
    EXPECT_TRUE(IsOptionBit28(1u << 28));
    EXPECT_TRUE(OptionBit26Changed(0, 1u << 26));
    // Bit 26 is set in both words and only bit 0 differs, so this is no change of bit 26.
    EXPECT_FALSE(OptionBit26Changed(1u << 26, 1u << 26 | 1));
    EXPECT_TRUE(IsOptionZero(0));
    uint32_t word = 1;
    // Setting bit 6 adds 64 to the 1 already there, giving 65, and the call hands back the pointer
    // it was given.
    EXPECT_EQ(SetOptionBit6(&word), &word);
    EXPECT_EQ(word, 65u);
}

TEST_F(PredicatesTest, NamesAndTexts) {
    for (const char* blankEdged : {"", " Aria", "Aria "}) EXPECT_TRUE(CClientData::IsBlankEdgedName(blankEdged));
    EXPECT_FALSE(CClientData::IsBlankEdgedName("Ar ia"));
    EXPECT_TRUE(CClientData::IsAsciiOnly("Aria 7"));
    EXPECT_FALSE(CClientData::IsAsciiOnly("\xB0\xA1"));

    CPartyMemberInfo friendEntry;
    friendEntry.charName = "Halvern";
    data().AddFriend(friendEntry);
    EXPECT_TRUE(data().IsFriendName("Halvern"));
    EXPECT_FALSE(data().IsFriendName("HaIvern"));
    EXPECT_TRUE(data().IsLikeFriendName("HaIvern"));

    g_guildInfo.masterName = "Boss";
    g_guildInfo.AddMember({.accountId = 3, .charId = 33, .name = "Sela", .online = 1});
    EXPECT_TRUE(data().IsGuildMemberName("Sela"));
    // Boss was never added as a member; the name is found through masterName alone.
    EXPECT_TRUE(data().IsGuildMemberName("Boss"));
    EXPECT_FALSE(data().IsGuildMemberName("Sel"));
    EXPECT_TRUE(data().IsLikeGuildMemberName("xSela"));
    EXPECT_TRUE(data().IsGuildMemberAid(3));
    EXPECT_TRUE(data().IsGuildMemberGid(33));
    // Account and character ids are looked up separately: 3 is Sela's account id, so it is no
    // match as a character id.
    EXPECT_FALSE(data().IsGuildMemberGid(3));

    data().m_blockedActors.push_back(44);
    EXPECT_TRUE(data().IsIgnoredAid(44));
    EXPECT_FALSE(data().IsIgnoredAid(45));
}

TEST_F(PredicatesTest, EquippedItemsAndExchange) {
    data().AddInventoryItem(PredicateRecord(7, "1750", 200), false);
    // Ammunition is named by its inventory index, so record 7 has to be in the inventory for its
    // item id 1750 to be found below.
    data().SetAmmoItemIndex(7);
    data().SetEquipItem([] {
        ITEM_RECORD sword = PredicateRecord(2, "1201", 1, 4);
        sword.wornLocation = 2;
        return sword;
    }());
    EXPECT_TRUE(data().IsInventoryIndexEquipped(7));
    EXPECT_TRUE(data().IsInventoryIndexEquipped(2));
    EXPECT_FALSE(data().IsInventoryIndexEquipped(0));
    EXPECT_TRUE(data().IsItemIdEquipped(1201));
    EXPECT_FALSE(data().IsItemIdEquipped(0));
    EXPECT_TRUE(data().IsItemIdEquippedAtRefine(1750, 10));  // the ammunition's refine is not compared
    EXPECT_TRUE(data().IsItemIdEquippedAtRefine(1201, 4));
    EXPECT_FALSE(data().IsItemIdEquippedAtRefine(1201, 5));

    EXPECT_FALSE(data().IsMyExchangeFull());
    // Ten records with indices 50 to 59 fill the table, so index 53 is the one written at i = 3.
    for (int32_t i = 0; i < 10; ++i) data().m_myExchangeItems[static_cast<size_t>(i)] = PredicateRecord(50 + i, "501");
    EXPECT_TRUE(data().IsMyExchangeFull());
    EXPECT_TRUE(data().IsInMyExchange(53));
    data().AddInventoryItem(PredicateRecord(9, "501", 5), false);
    // The refused offer of 2 must leave the inventory stack at 5, not 3.
    EXPECT_FALSE(data().AddMyExchangeItem(PredicateRecord(9, "501", 2)));
    EXPECT_EQ(data().GetInventoryItemByIndex(9).count, 5);
}

TEST_F(PredicatesTest, JobRanges) {
    for (int32_t job : {30, 4001, 5999}) EXPECT_TRUE(CClientData::IsPlayerJob(job)) << job;
    // These values sit right beside the accepted ones: 30 is the last of the low jobs, and the
    // high range runs from 4001 to 5999.
    for (int32_t job : {31, 4000, 6000, -1}) EXPECT_FALSE(CClientData::IsPlayerJob(job)) << job;
    for (int32_t job : {45, 999, 10001, 19998}) EXPECT_TRUE(CClientData::IsNpcJob(job)) << job;
    for (int32_t job : {44, 1000, 10000, 19999}) EXPECT_FALSE(CClientData::IsNpcJob(job)) << job;
    // Job 104 lies inside the NPC range that starts at 45, yet it does not count as ordinary.
    EXPECT_FALSE(CClientData::IsOrdinaryNpcJob(104));
    EXPECT_TRUE(CClientData::IsOrdinaryNpcJob(46));
    char name[64] = "keep";
    EXPECT_FALSE(CClientData::GetJobAltName(1002, name));
    EXPECT_STREQ(name, "keep");
}

TEST_F(PredicatesTest, IndoorMapsDropTheInstanceMarkBeforeTheAt) {
    auto& indoor = data().Tables().indoorMaps;
    indoor.clear();
    // The list holds "1@tower", which is what remains of "abc1@tower" once "abc" is taken out.
    static const char* kIndoor[] = {"1@tower", "prt_in"};
    for (const char* name : kIndoor) indoor.push_back(name);
    EXPECT_TRUE(data().IsIndoorMap("prt_in"));
    EXPECT_TRUE(data().IsIndoorMap("abc1@tower"));  // the three characters from four before the @ go
    EXPECT_FALSE(data().IsIndoorMap("1x@tower"));   // '@' at 2: searched unchanged
}

TEST_F(PredicatesTest, PrivilegesByAccountAndServiceType) {
    g_adminAids = {900};
    data().m_accountId = 900;
    g_serviceType = kServiceAmerica;
    EXPECT_TRUE(data().HasAccountPrivilege(7));
    EXPECT_FALSE(data().HasAccountPrivilege(1));

    struct Case {
        int32_t aid;
        int32_t kind;
        bool korea;
    };
    // The expected answer applies to the Korean service only; the same account and kind must be
    // refused under the Japanese one.
    for (const Case& c : {Case{1900101, 5, true}, Case{1900101, 1, false}, Case{1900102, 1, true},
                          Case{1900103, 2, true}, Case{1900104, 1, true}, Case{1900104, 2, false},
                          Case{1234, 1, false}}) {
        data().m_accountId = static_cast<uint32_t>(c.aid);
        g_serviceType = kServiceKorea;
        EXPECT_EQ(data().HasAccountPrivilege(c.kind), c.korea) << c.aid << " " << c.kind;
        g_serviceType = kServiceJapan;
        EXPECT_FALSE(data().HasAccountPrivilege(c.kind));
    }
}
