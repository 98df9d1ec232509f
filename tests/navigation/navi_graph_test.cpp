// The nodes of the navigation graph: objects, links and map nodes, and the
// per-map searches over their names.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "navigation/navi_map.h"
#include "navigation/navi_object.h"
#include "navigation/navi_searchresult.h"
#include "navigation/navi_textmatch.h"
#include "navigation/navimgr.h"

namespace {

// Checks map nodes on small hand-built maps, with no game mode running. TownMap builds a fresh map
// with three objects, a search or listing fills a result vector, and Summary reduces it to plain
// values that can be compared row by row. Words and NaviFoldWords prepare the search words,
// because the searches take them already folded to wide characters. A vector used for several
// searches is cleared in between, so each expectation counts one search alone.
std::vector<std::u16string> Words(std::initializer_list<std::string> words) {
    return NaviFoldWords(std::vector<std::string>(words));
}

// Holds just the values a test compares; a result's map and object pointers are left out, so two
// rows are equal when kind, position and label agree.
struct Found {
    int32_t kind, x, y;
    std::string label;
    bool operator==(const Found&) const = default;
};
// GoogleTest finds this operator through the argument's namespace and prints readable rows when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const Found& f) {
    return out << "{" << f.kind << ", " << f.x << ", " << f.y << ", " << f.label << "}";
}
std::vector<Found> Summary(const std::vector<CNavi_SearchResult>& results) {
    std::vector<Found> out;
    for (const CNavi_SearchResult& r : results) out.push_back({r.kind, r.x, r.y, r.label});
    return out;
}

// A map with one NPC and two monsters.
std::unique_ptr<CNavi_Map> TownMap(const std::string& name, int32_t code = 5001) {
    // The map owns its objects, while each object gets a plain pointer back to the map. Returning
    // the unique_ptr moves only the handle, so those back pointers stay valid.
    auto map = std::make_unique<CNavi_Map>(0, name, "Old Harbour", 200, 100, code);
    map->AddNpc(std::make_unique<CNavi_Object>(101, 0, "Ferryman", "Ferryman", 20, 30, map.get()));
    // For monsters the x slot carries the level that ListMobsInRange compares, here 12, and y
    // comes back in results unchanged.
    map->AddMob(std::make_unique<CNavi_Object>(300, 7, "Reef Crab", "reefcrab", 12, 0x20A, map.get()));
    map->AddMob(std::make_unique<CNavi_Object>(300, 9, "Gull", "gull", 40, 0, map.get()));
    return map;
}

TEST(NaviObjectTest, IdsTypesAndSubIds) {
    CNavi_Object object(101, 0, "a", nullptr, 1, 2, nullptr);
    EXPECT_EQ(object.GetId(), -1);
    EXPECT_STREQ(object.GetDisplayName(), "") << "a null name is empty";
    EXPECT_TRUE(object.SetId(7));
    // An id can be set once: -1 becomes 7, then 9 is refused and 7 stays.
    EXPECT_FALSE(object.SetId(9));
    EXPECT_EQ(object.GetId(), 7);
    // A plain object ignores the new type, unlike the link below.
    object.SetType(203);
    EXPECT_EQ(object.GetType(), 101);

    CNavi_Link link(400, 0, "scroll", nullptr, 0, 0, nullptr, nullptr, 0, 0);
    EXPECT_EQ(link.GetType(), 400) << "the constructor keeps any type";
    // SetType on a link keeps 200 to 206 and turns anything outside into 200, so both neighbours,
    // 199 and 207, end as 200.
    for (const auto& [given, kept] : {std::pair{199, 200}, {207, 200}, {203, 203}, {200, 200}, {206, 206}}) {
        link.SetType(given);
        EXPECT_EQ(link.GetType(), kept) << given;
    }

    // Only the type 300 object splits this value, into low half 18 and high half 5; type 101 and
    // links return it whole, even a link whose type is 300.
    const uint32_t packed = (5u << 16) | 18u;  // 327698
    CNavi_Object mob(300, packed, "m", "m", 0, 0, nullptr);
    EXPECT_EQ(mob.GetSubId(), 18u);
    EXPECT_EQ(mob.GetSubIdHigh(), 5u);
    CNavi_Object plain(101, packed, "p", "p", 0, 0, nullptr);
    EXPECT_EQ(plain.GetSubId(), 327698u);
    CNavi_Link packedLink(300, packed, "l", "l", 0, 0, nullptr, nullptr, 0, 0);
    EXPECT_EQ(packedLink.GetSubId(), 327698u) << "a link's sub id is whole";
}

TEST(NaviObjectTest, DistanceLists) {
    CNavi_Link a(200, 0, "a", "a", 3, 4, nullptr, nullptr, 10, 11);
    CNavi_Link b(200, 0, "b", "b", 5, 6, nullptr, nullptr, 12, 13);
    CNavi_Object npc(101, 0, "npc", "npc", 0, 0, nullptr);
    npc.AddDistance({&a, 4});
    npc.AddDistance({&b, 9});
    // FindDistanceAt compares the link's own cell, FindDistanceLinkTo the cell it leads to. Each
    // lookup is also tried with the other's kind of cell and must give null.
    EXPECT_EQ(npc.FindDistanceAt(5, 6), &b);
    EXPECT_EQ(npc.FindDistanceAt(10, 11), nullptr);
    EXPECT_EQ(npc.FindDistanceLinkTo(10, 11), &a);
    EXPECT_EQ(npc.FindDistanceLinkTo(3, 4), nullptr);

    auto at = npc.GetDistanceBegin();
    // The call moves the iterator on to the next entry, so a loop that erases must not advance it
    // as well.
    npc.EraseDistance(at);
    ASSERT_EQ(npc.GetDistanceCount(), 1u);
    EXPECT_EQ(at->object, &b) << "the iterator names the entry that followed";
    npc.EraseDistance(at);
    EXPECT_TRUE(at == npc.GetDistanceEnd());
    EXPECT_EQ(npc.CopyDistances().size(), 0u);
}

TEST(NaviMapTest, FindsAndVisitedFlag) {
    auto town = TownMap("harbour");
    EXPECT_FALSE(town->AddNpc(nullptr));
    EXPECT_EQ(town->FindLink(-1, false), nullptr);
    // TownMap adds no links, so even index 0 is out of range.
    EXPECT_EQ(town->FindLink(0, false), nullptr);
    EXPECT_EQ(town->FindMob(1, false)->GetName(), std::string("Gull"));
    EXPECT_EQ(town->FindMob(-1, false), nullptr);
    EXPECT_EQ(town->FindNpcAt(20, 30)->GetName(), std::string("Ferryman"));
    // 9 is the Gull's sub id; its index, used above, is 1.
    EXPECT_EQ(town->FindMobBySubId(9)->GetName(), std::string("Gull"));
    EXPECT_EQ(town->FindMobByName(nullptr), nullptr);
    EXPECT_NE(town->FindMobByName("Reef Crab"), nullptr);

    town->SetVisited(true);
    EXPECT_TRUE(town->IsVisited());
    CNavi_Map interior(1, "harbour_in01", "", 10, 10, 5002);
    interior.SetVisited(true);
    EXPECT_FALSE(interior.IsVisited()) << "only plain maps keep the flag";
}

TEST(NaviMapTest, FindSameLinkComparesCellsAndBothMapNames) {
    // The maps share size and code, so the name is what tells b from c.
    CNavi_Map a(0, "a", "", 10, 10, 5001), b(1, "b", "", 10, 10, 5001), c(2, "c", "", 10, 10, 5001);
    a.AddLink(std::make_unique<CNavi_Link>(200, 0, "gate", "", 1, 2, &a, &b, 3, 4));
    // Type and name differ here and the link is still found; neither takes part in the comparison.
    EXPECT_NE(a.FindSameLink(CNavi_Link(201, 0, "other", "", 1, 2, &a, &b, 3, 4)), nullptr);
    EXPECT_EQ(a.FindSameLink(CNavi_Link(200, 0, "gate", "", 1, 2, &a, &c, 3, 4)), nullptr);
    EXPECT_EQ(a.FindSameLink(CNavi_Link(200, 0, "gate", "", 1, 2, &a, &b, 3, 5)), nullptr);
    EXPECT_EQ(a.FindSameLink(CNavi_Link(200, 0, "gate", "", 1, 2, nullptr, &b, 3, 4)), nullptr);
}

TEST(NaviMapTest, SearchWithoutWordsListsMapThenNpcsThenMonsters) {
    std::vector<CNavi_SearchResult> results;
    // The temporary map is gone after this statement, so only the values copied into the results
    // are read afterwards.
    TownMap("harbour")->Search(0, {}, results);
    // The map's own row comes first, then one row per monster with -1000 as position, then the
    // objects themselves with their real values.
    EXPECT_EQ(Summary(results), (std::vector<Found>{{1, -1, -1, "harbour"},
                                                    {3, -1000, -1000, "Reef Crab"},
                                                    {3, -1000, -1000, "Gull"},
                                                    {2, 20, 30, "Ferryman"},
                                                    {3, 12, 0x20A, "Reef Crab"},
                                                    {3, 40, 0, "Gull"}}));
    // Interiors take no part in the map search; "gl_in01" does.
    results.clear();
    // The three rows of the map search drop out, which leaves the Ferryman in front.
    TownMap("harbour_in01", 5002)->Search(0, {}, results);
    EXPECT_EQ(results.size(), 3u);
    EXPECT_EQ(results.front().kind, 2);
    results.clear();
    TownMap("gl_in01", 5002)->Search(0, {}, results);
    EXPECT_EQ(results.size(), 6u);
    // The listing leaves every interior out, "gl_in01" too.
    results.clear();
    // The code here is the default 5001, so the name is enough to keep the map out.
    TownMap("gl_in01")->ListContents(1, results);
    EXPECT_TRUE(results.empty());
    // Filter 2: the map and its NPCs.
    results.clear();
    // Four rows are the map, its two monster rows and the Ferryman; the monsters' own rows are
    // missing.
    TownMap("harbour")->Search(2, {}, results);
    EXPECT_EQ(results.size(), 4u);
}

TEST(NaviMapTest, WordsMatchInAnyLetterCaseAndAllMustOccur) {
    struct Case {
        std::vector<std::string> words;
        size_t found;
    };
    const Case cases[] = {
        {{"HARBOUR"}, 3},        // the map with its monsters
        {{"old", "harb"}, 3},    // the display name counts
        {{"harbour", "cave"}, 0},
        {{"crab"}, 1},           // a monster by name
        {{"REEF", "crab"}, 1},
        {{"e"}, 2},              // the ferryman and the crab; the map has no "e"
    };
    for (const Case& c : cases) {
        std::vector<CNavi_SearchResult> results;
        TownMap("harbour")->Search(0, NaviFoldWords(c.words), results);
        EXPECT_EQ(results.size(), c.found) << c.words.front();
    }
    // Korean names fold through the code page; a long name is matched whole.
    // "항구" (harbour)
    const std::string korean = "\xc7\xd7\xb1\xb8";
    std::string longName;
    // Each round adds two characters in four bytes, so 60 rounds give 120 characters and "END"
    // makes 123. A match on "end" proves the tail is not cut off.
    for (int i = 0; i < 60; ++i) longName += korean;
    auto map = std::make_unique<CNavi_Map>(0, "port", longName + "END", 10, 10, 5001);
    std::vector<CNavi_SearchResult> results;
    map->SearchMap(Words({"end"}), results);
    EXPECT_EQ(results.size(), 1u) << "a name of 123 wide characters is matched to its end";
    results.clear();
    map->SearchMap(Words({korean}), results);
    EXPECT_EQ(results.size(), 1u);
}

TEST(NaviMapTest, LevelRangesAndDisplayNames) {
    std::vector<CNavi_SearchResult> results;
    auto town = TownMap("harbour");
    // Both bounds are inclusive: 12 and 40 are exactly the two levels, and raising the lower one
    // to 13 drops the crab.
    town->ListMobsInRange(12, 40, results);
    EXPECT_EQ(results.size(), 2u);
    results.clear();
    town->ListMobsInRange(13, 40, results);
    EXPECT_EQ(Summary(results), (std::vector<Found>{{3, 40, 0, "Gull"}}));
    results.clear();
    // The lookup goes by display name, yet the row is labelled with the name, "Reef Crab".
    town->FindMobsByDisplayName("reefcrab", results);
    EXPECT_EQ(Summary(results), (std::vector<Found>{{3, 12, 0x20A, "Reef Crab"}}));
    results.clear();
    town->FindMobsByDisplayName("Reefcrab", results);
    EXPECT_TRUE(results.empty()) << "byte for byte";
}

TEST(NaviSearchResultTest, LabelsSortDescendingAsUnsignedBytes) {
    const auto result = [](const char* label) { return CNavi_SearchResult::OfMap(1, nullptr, -1, -1, label); };
    EXPECT_TRUE(CNavi_SearchResult::LabelGreater(result("b"), result("a")));
    // Equal labels must give false, since std::sort requires a strict ordering.
    EXPECT_FALSE(CNavi_SearchResult::LabelGreater(result("a"), result("a")));
    // 0xb0 is 176 unsigned and beats 'z' at 122; as a signed char it would be -80 and sort below.
    EXPECT_TRUE(CNavi_SearchResult::LabelGreater(result("\xb0\xa1"), result("z"))) << "high bytes count above ASCII";
    CNavi_SearchResult reset = result("x");
    reset.Reset();
    EXPECT_EQ(reset.kind, -1);
    EXPECT_FALSE(reset.HasObject());
    EXPECT_EQ(reset.x, -1);
}

}  // namespace
