// Party and friend lists, their colours, the loose name comparison, the party
// blocks and the party marker on members' actors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clientdata/clientdata.h"

namespace {

// Builds a filled record. State 1 sets it apart from the default record that lookups return for a
// missing member, whose state is 0. The default map name is long enough to have its extension
// changed on adding.
CPartyMemberInfo PartyEntry(int32_t aid, int32_t gid, const std::string& name, const std::string& map = "prt_fild01.gat") {
    CPartyMemberInfo m;
    m.state = 1;
    m.accountId = aid;
    m.charId = gid;
    m.charName = name;
    m.mapName = map;
    return m;
}

// The client data is rebuilt around each test, so no members, friends or party name carry over to
// the next one.
class PartyTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CClientData::CreateInstance()); }
    void TearDown() override { CClientData::DestroyInstance(); }
    CClientData& data() { return *InstanceCClientData(); }
};

}  // namespace

TEST_F(PartyTest, MembersAreKeyedByNameAndColouredByPosition) {
    data().AddPartyMember(PartyEntry(1, 11, "Aria"));
    data().AddPartyMember(PartyEntry(2, 12, "Brom", "abc"));
    // A known name replaces the old record where it stands: the count stays at two, and Aria keeps
    // the first position and with it the first colour.
    CPartyMemberInfo again = PartyEntry(1, 11, "Aria", "gef.gat");
    again.offline = 1;
    data().AddPartyMember(again);
    ASSERT_EQ(data().GetPartyMemberCount(), 2);
    EXPECT_EQ(data().GetPartyMemberByAid(1).color, 0xff0a3278u);
    // Adding a member turns the map extension into .rsw, so gef.gat is read back as gef.rsw.
    EXPECT_EQ(data().GetPartyMemberByAid(1).mapName, "gef.rsw");
    EXPECT_EQ(data().GetPartyMemberByName("Brom").mapName, "abc");  // four characters or fewer stay
    EXPECT_EQ(data().GetPartyMemberByName("Brom").color, 0xff007878u);
    // Aria's second record is marked offline, which leaves Brom as the one member counted.
    EXPECT_EQ(data().GetOnlinePartyMemberCount(), 1);
    // Lookups that find nothing answer with a zero id or a default record, so callers can test the
    // state instead of handling an error.
    EXPECT_EQ(data().GetPartyMemberIdByName("Nobody"), 0);
    EXPECT_EQ(data().GetPartyMemberAt(5).state, 0);

    data().SetPartyMemberHp(2, 40, 90);
    data().SetPartyMemberRole(2, 0);
    // Account 99 is no member; the call changes nothing and adds no entry.
    data().SetPartyMemberRole(99, 0);
    EXPECT_EQ(data().GetPartyMemberByAid(2).maxHp, 90);
    EXPECT_EQ(data().GetPartyMemberByAid(2).role, 0);
    data().RemovePartyMemberByName("Aria");
    EXPECT_EQ(data().GetPartyMemberCount(), 1);

    data().m_partyName = "Band";
    data().m_partyValue = 3;
    // Clearing also resets the party's name and value, not just the member list.
    data().ClearPartyMembers();
    EXPECT_EQ(data().GetPartyMemberCount(), 0);
    EXPECT_EQ(data().m_partyName, "");
    EXPECT_EQ(data().m_partyValue, 0);
}

TEST_F(PartyTest, ColoursBeyondTheTableAreGrey) {
    // The table has sixteen colours, 0 to 15. An index on either side of that range gets the grey,
    // so a negative position is covered too.
    EXPECT_EQ(CClientData::GetPartyColor(15), 0xff780000u);
    EXPECT_EQ(CClientData::GetPartyColor(16), 0xff323232u);
    EXPECT_EQ(CClientData::GetPartyColor(-1), 0xff323232u);
}

TEST_F(PartyTest, FriendsAreKeyedByCharacterId) {
    data().AddFriend(PartyEntry(1, 11, "Aria"));
    data().AddFriend(PartyEntry(2, 12, "Brom"));
    // Character id 12 is already listed, so this record takes Brom's place although name and
    // account differ. It stays at index 1 and keeps the second colour. Party members, by contrast,
    // are matched by name.
    data().AddFriend(PartyEntry(9, 12, "Brom2"));
    ASSERT_EQ(data().GetFriendCount(), 2);
    EXPECT_EQ(data().GetFriendAt(1).charName, "Brom2");
    EXPECT_EQ(data().GetFriendAt(1).color, 0xff007878u);
    // The result is the number of friends removed: 0 for an unknown id, 1 for a listed one.
    EXPECT_EQ(data().RemoveFriend(77), 0);
    EXPECT_EQ(data().RemoveFriend(11), 1);
    EXPECT_EQ(data().GetFriendCount(), 1);
}

TEST(CompareNamesLoosely, Cases) {
    struct Case {
        const char* a;
        const char* b;
        int32_t expected;
    };
    // Zero means the names are close enough to be taken for each other, one that they are
    // distinct. An empty second name is distinct. Up to two differing places or extra leading
    // characters are forgiven, three differing places or three extra trailing characters are not.
    const Case cases[] = {
        {"Halvern", "", 1},
        {"Halvern", "Halvern", 0},
        {"HaIvern", "Halvern", 0},    // capital I for small l
        {"xHalvern", "Halvern", 0},   // one extra leading character
        {"xyHalvern", "Halvern", 0},  // two extra leading characters
        {"Abcdefgh", "Axyzefgh", 1},  // three places differ
        {"Abcdefgh", "Axcdefgy", 0},  // two places differ
        {"Abcdefghijk", "Abcdefgh", 1},
        {"Abcxdefg", "Abcdefg", 0},   // one inserted character
    };
    for (const Case& c : cases) EXPECT_EQ(CClientData::CompareNamesLoosely(c.a, c.b), c.expected) << c.a << " " << c.b;
}

TEST(PartyBlocks, AMemberIsWrittenTagByTag) {
    CPartyMemberInfo m;
    m.state = 1;
    m.accountId = 0x01020304;
    m.charId = 5;
    m.role = 1;
    m.offline = 0;
    m.color = 0xff0a3278;
    m.charName = "Ari";
    m.mapName = "gef.rsw";
    std::vector<uint8_t> out;
    CClientData::WritePartyMemberTlv(m, out);
    // Builds one expected block: a 16-bit tag and a 32-bit length, low byte first, then the
    // payload. Tag 258 becomes 02 01. Just the lowest length byte is filled in, so payloads here
    // must stay under 256 bytes.
    auto block = [](uint16_t tag, std::vector<uint8_t> payload) {
        std::vector<uint8_t> b = {static_cast<uint8_t>(tag), static_cast<uint8_t>(tag >> 8),
                                  static_cast<uint8_t>(payload.size()), 0, 0, 0};
        b.insert(b.end(), payload.begin(), payload.end());
        return b;
    };
    std::vector<uint8_t> expected;
    // The empty blocks 251 and 252 enclose the member. The tags in between are not in rising
    // order, as 260 comes before 256 and 257, and the comparison holds the writer to this order.
    // Texts carry no terminator.
    for (const auto& b : {block(251, {}), block(253, {1, 0, 0, 0}), block(254, {4, 3, 2, 1}), block(255, {5, 0, 0, 0}),
                          block(258, {1, 0, 0, 0}), block(259, {0, 0, 0, 0}), block(260, {0x78, 0x32, 0x0a, 0xff}),
                          block(256, {'A', 'r', 'i'}), block(257, {'g', 'e', 'f', '.', 'r', 's', 'w'}), block(252, {})})
        expected.insert(expected.end(), b.begin(), b.end());
    EXPECT_EQ(out, expected);

    std::vector<uint8_t> list;
    CClientData::WritePartyListTlv({m, m}, list);
    // A list is its members' blocks placed end to end, with no count or header, so two members
    // take exactly twice the bytes.
    EXPECT_EQ(list.size(), 2 * expected.size());
}

TEST_F(PartyTest, AdoptionNeedsLevelSkillAndAYoungPartyMember) {
    data().m_baseLevel = 69;
    EXPECT_FALSE(data().CanOfferAdoption(5));
    // The state is filled in step by step, first the level and then the skill flag, and the answer
    // has to stay false after each step.
    data().m_baseLevel = 70;
    EXPECT_FALSE(data().CanOfferAdoption(5));  // skill 336 not arrived
    data().m_adoptionSkillFlag = 1;
    EXPECT_FALSE(data().CanOfferAdoption(5));  // no game mode, no actor
}
