// The navigation search: the kinds of search a text asks for, the sorting
// and grouping of the results, selections, navigation data lines and the
// result buffer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/bytewriter.h"
#include "base/msgstringtable.h"
#include "navigation/navi_map.h"
#include "navigation/navimgr.h"
#include "support/message_table.h"

namespace {

// Every test searches the same three maps, built anew in SetUp because TearDown destroys the
// manager that owns them.
class NaviSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        CNaviMgr& navi = InstanceCNaviMgr();
        CNavi_Map* harbour = AddMap("harbour", "Old Harbour");
        harbour->AddNpc(std::make_unique<CNavi_Object>(101, 0, "Ferryman", "", 20, 30, harbour));
        // A monster carries its level where an NPC carries its x: 12 for this crab, 30 for the one
        // in the cave and 200 for the bat.
        harbour->AddMob(std::make_unique<CNavi_Object>(300, 7, "Crab", "crab", 12, 0, harbour));
        CNavi_Map* cave = AddMap("cave", "Deep Cave");
        // The high half of this number is how many of the monster the map holds, 4 here;
        // GetSearchResultMapName gives it back.
        cave->AddMob(std::make_unique<CNavi_Object>(300, (4 << 16) | 8, "Crab", "crab", 30, 0, cave));
        cave->AddMob(std::make_unique<CNavi_Object>(300, 9, "Bat", "bat", 200, 0, cave));
        cave->AddNpc(std::make_unique<CNavi_Object>(101, 0, "Ferryman", "", 5, 5, cave));
        CNavi_Map* zozevedo = AddMap("zozevedo", "Zozevedo");
        zozevedo->AddNpc(std::make_unique<CNavi_Object>(101, 0, "Crabber", "", 7, 7, zozevedo));
        navi.m_searchKind = 0;
    }
    void TearDown() override { DestroyCNaviMgr(); }
    static CNavi_Map* AddMap(const std::string& name, const std::string& shown) {
        return InstanceCNaviMgr().AddMap(std::make_unique<CNavi_Map>(0, name, shown, 100, 100, 5001));
    }
    static std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        for (const CNavi_SearchResult& r : InstanceCNaviMgr().m_searchResults) labels.push_back(r.label);
        return labels;
    }
    // The groups as the labels of their results.
    static std::vector<std::vector<std::string>> Groups() {
        const CNaviMgr& navi = InstanceCNaviMgr();
        std::vector<std::vector<std::string>> groups;
        for (const auto& group : navi.m_resultGroups) {
            groups.emplace_back();
            // A group holds indexes into the result list, not results, so it is good only for the
            // list it was made from.
            for (int32_t i : group) groups.back().push_back(navi.m_searchResults[static_cast<size_t>(i)].label);
        }
        return groups;
    }

    // Commands begin with "$": "$lv" a level range (from-to), "$list" the listing.
    ScopedMessageTable messages_{{{2322, "$"}, {2323, "$lv"}, {2324, "-"}, {2325, "$list"}}};
};

TEST_F(NaviSearchTest, WordsAreSplitAtBlanksAndBlanksAloneKeepTheResults) {
    CNaviMgr& navi = InstanceCNaviMgr();
    ASSERT_TRUE(navi.Search("crab", 0, 1));
    const std::vector<std::string> found = Labels();
    EXPECT_EQ(found, (std::vector<std::string>{"Crabber", "Crab", "Crab"}));
    EXPECT_FALSE(navi.RunTextSearch("   ", 0, navi.m_searchResults));
    EXPECT_EQ(Labels(), found);
    EXPECT_TRUE(navi.Search("old  harbour", 0, 1)) << "two blanks make two words";
    // The map is found by its shown name but labelled with its short one. Its monster comes along
    // with it, its NPC does not.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"harbour", "Crab"}));
    // The same text found three results above; the second argument alone makes these fail, 5 and
    // -1 being out of its range.
    EXPECT_FALSE(navi.Search("crab", 5, 1));
    EXPECT_FALSE(navi.Search("crab", -1, 1));
}

TEST_F(NaviSearchTest, CommandWordsChooseTheKindOfSearch) {
    struct Case {
        std::string text;
        int32_t kind;
        std::vector<std::string> results;  // labels, sorted
    };
    // The sort goes down by byte value, where small letters stand above capitals: the three map
    // names come before Ferryman. A level range takes in both ends, so 12-29 holds the crab of
    // level 12 and not the one of level 30.
    const Case cases[] = {
        {"$lv10-", 3, {"Crab", "Crab"}},  // 10..199 does not reach the bat's 200
        {"$lv12-29", 3, {"Crab"}},
        {"$lv200", 3, {"Bat"}},
        {"$lv201", 0, {}},                       // out of range: a word search for the text
        {"$lv0-20", 0, {}},
        {"$lv30-10", 0, {}},
        {"$list", 2, {"zozevedo", "harbour", "cave", "Ferryman", "Ferryman", "Crabber", "Crab", "Crab", "Bat"}},
        {"$$DB crab", 4, {"Crab", "Crab"}},
        {"$$DB crab harbour", 4, {}},
        {"$other", 0, {}},
        {"crab", 1, {"Crabber", "Crab", "Crab"}},
    };
    CNaviMgr& navi = InstanceCNaviMgr();
    for (const Case& c : cases) {
        std::vector<std::string> words;
        for (size_t at = 0; at < c.text.size();) {
            const size_t end = std::min(c.text.find(' ', at), c.text.size());
            words.push_back(c.text.substr(at, end - at));
            at = end + 1;
        }
        // 0 is a command that could not be read, 1 a word search, 2 the listing, 3 a level range
        // and 4 a $$DB search. The words are passed by reference and may be rewritten, so each
        // case splits its text anew.
        EXPECT_EQ(navi.ParseSearchText(words), c.kind) << c.text;
        ASSERT_TRUE(navi.Search(c.text, 0, 1));
        EXPECT_EQ(Labels(), c.results) << c.text;
    }
    std::vector<std::string> range = {"$lv10-"};
    navi.ParseSearchText(range);
    // The command word has become the two bounds; an open end is filled with 199.
    EXPECT_EQ(range, (std::vector<std::string>{"10", "199"}));
}

TEST_F(NaviSearchTest, EmptyCommandTextsAreNoCommands) {
    ScopedMessageTable empty({{2322, ""}, {2323, ""}, {2324, ""}, {2325, ""}});
    std::vector<std::string> words = {"$$DB", "crab"};
    EXPECT_EQ(InstanceCNaviMgr().ParseSearchText(words), 1);
    ScopedMessageTable emptyCommands({{2322, "$"}, {2323, ""}, {2324, ""}, {2325, ""}});
    words = {"$lv10"};
    EXPECT_EQ(InstanceCNaviMgr().ParseSearchText(words), 0);
}

TEST_F(NaviSearchTest, MapsGroupTheirMonstersAndEqualNamesGroupTogether) {
    CNaviMgr& navi = InstanceCNaviMgr();
    // A monster found by name and through its map sits in two groups: the cave's crab is in the
    // group of the cave and in the one of the crabs.
    ASSERT_TRUE(navi.Search("a", 0, 1));
    // Sorted by label, descending; a map opens a group holding its monsters;
    // NPCs and monsters of one name form one group.
    EXPECT_EQ(Groups(), (std::vector<std::vector<std::string>>{{"harbour", "Crab"},
                                                               {"cave", "Crab", "Bat"},
                                                               {"Ferryman", "Ferryman"},
                                                               {"Crabber"},
                                                               {"Crab", "Crab"},
                                                               {"Bat"}}));
    // The group whose first label is the search text comes first; the first
    // group takes its place.
    ASSERT_TRUE(navi.Search("Crab", 0, 1));
    // By label alone Crabber would stand first, as the longer name sorts above its own beginning;
    // the two groups have changed places.
    EXPECT_EQ(Groups(), (std::vector<std::vector<std::string>>{{"Crab", "Crab"}, {"Crabber"}}));

    // With filter 2 only the NPCs are grouped.
    navi.m_searchKind = 2;
    navi.m_searchText = "a";
    ASSERT_TRUE(navi.RunSearch());
    EXPECT_EQ(Groups(), (std::vector<std::vector<std::string>>{{"Ferryman", "Ferryman"}, {"Crabber"}}));
    EXPECT_EQ(navi.GroupSearchResultsFlat(), navi.m_searchResults.size());
    EXPECT_EQ(navi.m_resultGroups.size(), navi.m_searchResults.size());
}

TEST_F(NaviSearchTest, SelectingAResult) {
    CNaviMgr& navi = InstanceCNaviMgr();
    EXPECT_FALSE(navi.SelectSearchResult(0)) << "no results";
    ASSERT_TRUE(navi.Search("$$DB crab", 0, 1));
    int32_t number = -1;
    EXPECT_EQ(navi.GetSearchResultMapName(1, &number), "cave");
    EXPECT_EQ(number, 4) << "how many of the monster the map holds";
    EXPECT_EQ(navi.GetSearchResultMapName(5, &number), "");
    EXPECT_EQ(navi.GetSearchResult(9).kind, -1);
    navi.m_selectedGroup = 0;
    navi.m_selectedPosition = 1;
    // The position counts inside the group, and the group's entry leads to the result: group 0
    // holds both crabs, so position 1 is result 1.
    navi.SelectGroupedResult();
    EXPECT_EQ(navi.m_selectedTarget.object, navi.m_searchResults[1].object);
    navi.m_selectedPosition = 7;
    EXPECT_FALSE(navi.SelectGroupedResult());
    // A failed selection also drops the earlier one, so no stale target stays behind.
    EXPECT_EQ(navi.m_selectedTarget.kind, -1);
    EXPECT_TRUE(navi.m_previewTextLines.empty());
}

TEST_F(NaviSearchTest, DataLinesAndCells) {
    CNaviMgr& navi = InstanceCNaviMgr();
    ASSERT_TRUE(navi.AddTextSearchResult({"zozevedo", "150/180", "west", "gate"}));
    const CNavi_SearchResult& line = navi.m_searchResults.back();
    EXPECT_EQ(line.kind, 0);
    EXPECT_EQ(line.map, navi.FindMap("zozevedo"));
    EXPECT_EQ(line.x, 150);
    EXPECT_EQ(line.y, 180);
    // Every word after the cell is added with a blank before it, which leaves one at the front.
    EXPECT_EQ(line.label, " west gate");
    ASSERT_TRUE(navi.AddTextSearchResult({"zozevedo", "1/2"}));
    EXPECT_EQ(navi.m_searchResults.back().label, "");
    EXPECT_FALSE(navi.AddTextSearchResult({"zozevedo", "150/501"}));
    EXPECT_FALSE(navi.AddTextSearchResult({"atlantis", "1/1"}));
    EXPECT_FALSE(navi.AddTextSearchResult({"zozevedo"}));

    struct Case {
        const char* text;
        int32_t x, y;
    };
    // Both numbers have to be there and in range, or both come back as -1. Text after the digits
    // is ignored, as in 7x/8y, and so is a third number; 99999999999 does not fit 32 bits.
    const Case cases[] = {{"0/500", 0, 500},  {"12/34/56", 12, 34}, {"/5", -1, -1},       {"5/", -1, -1},
                          {"55", -1, -1},     {"-1/5", -1, -1},    {"99999999999/1", -1, -1}, {"7x/8y", 7, 8}};
    for (const Case& c : cases) {
        int32_t x = 9, y = 9;
        CNaviMgr::ParseCellPair(c.text, x, y);
        EXPECT_EQ(x, c.x) << c.text;
        EXPECT_EQ(y, c.y) << c.text;
    }
    int32_t x = 9, y = 9;
    EXPECT_FALSE(CNaviMgr::ParseCellPair(nullptr, x, y));
    EXPECT_EQ(x, -1);
}

TEST_F(NaviSearchTest, ResultBufferRoundTripDropsUnknownMaps) {
    CNaviMgr& navi = InstanceCNaviMgr();
    // An empty list makes no bytes at all, not a count of 0, and the last check shows that such a
    // buffer is refused on loading.
    EXPECT_TRUE(navi.ExportSearchResults().empty());
    navi.AddTextSearchResult({"zozevedo", "150/180", "west", "gate"});
    navi.AddTextSearchResult({"cave", "1/2"});
    std::vector<uint8_t> bytes = navi.ExportSearchResults();
    // A count of 4 bytes, then for each record 36: kind, 20 bytes of map name, x, y and label
    // length. The label follows, 10 bytes for the first record and none for the second, 86 in all.
    ASSERT_EQ(bytes.size(), 4u + 36 + 10 + 36);
    // The second record's map becomes one the graph does not hold.
    bytes[4 + 36 + 10 + 4] = 'k';
    navi.m_searchResults.clear();
    ASSERT_TRUE(navi.LoadSearchResults(bytes));
    ASSERT_EQ(navi.m_searchResults.size(), 1u);
    EXPECT_EQ(navi.m_searchResults[0].label, " west gate");
    EXPECT_EQ(navi.m_searchResults[0].x, 150);
    EXPECT_FALSE(navi.LoadSearchResults({}));
}

TEST_F(NaviSearchTest, DamagedResultBuffersAreRefusedWhole) {
    CNaviMgr& navi = InstanceCNaviMgr();
    navi.AddTextSearchResult({"cave", "1/2", "kept"});
    const auto record = [](int32_t kind, const std::string& map, int32_t labelLength, const std::string& label) {
        ByteWriter w;
        w.I32(kind).FixedString(map, 20).I32(3).I32(4).I32(labelLength).Bytes(label);
        return w.Take();
    };
    const auto buffer = [](int32_t count, std::vector<std::vector<uint8_t>> records) {
        ByteWriter w;
        w.I32(count);
        for (const auto& r : records) w.Bytes(r.data(), r.size());
        return w.Take();
    };
    std::vector<uint8_t> noTerminator = record(0, "", 0, "");
    std::fill(noTerminator.begin() + 4, noTerminator.begin() + 24, 'z');
    // In order: a count far beyond the bytes, a negative label length, a label longer than what is
    // left, a second record that is not there, and fewer bytes than the count itself takes.
    const std::vector<std::vector<uint8_t>> refused = {
        buffer(0x7FFFFFFF, {record(0, "cave", 0, "")}),
        buffer(1, {record(0, "cave", -5, "")}),
        buffer(1, {record(0, "cave", 1000000, "abc")}),
        buffer(2, {record(0, "cave", 1, "a")}),
        {1, 0, 0},
    };
    for (const auto& bytes : refused) {
        EXPECT_FALSE(navi.LoadSearchResults(bytes));
        // A refused buffer changes nothing, although some hold a good first record, so none of it
        // may reach the list before the whole has been read.
        ASSERT_EQ(navi.m_searchResults.size(), 1u);
        EXPECT_EQ(navi.m_searchResults[0].label, " kept");
    }
    // A negative count holds no record: the list is emptied.
    EXPECT_TRUE(navi.LoadSearchResults(buffer(-1, {})));
    EXPECT_TRUE(navi.m_searchResults.empty());
    // Puts an entry back so that the next load, which keeps neither record but succeeds, is seen
    // to empty the list.
    navi.AddTextSearchResult({"cave", "1/2", "kept"});
    // A name filling its 20 bytes is read within them; an NPC record is not a map result.
    EXPECT_TRUE(navi.LoadSearchResults(buffer(2, {noTerminator, record(2, "cave", 0, "")})));
    EXPECT_TRUE(navi.m_searchResults.empty());
}

}  // namespace
