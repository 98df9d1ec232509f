/*
 * Writes small item, card, book, metal and move tables into a temporary data folder, loads them,
 * and checks what the look-up functions return. The tables are shared by the whole process, so the
 * fixture empties them around each of its tests. A test writes its files first, then calls Load,
 * then looks ids up. Many expected values depend on load order: later files replace names but
 * append description lines, and script items come between the text tables and the resource name
 * tables. The last test needs no files and checks a byte layout.
 */
#include "clientdata/itemtables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/clientinfo.h"
#include "base/filemgr.h"
#include "base/msgstringtable.h"
#include "clientdata/iteminfomgr.h"
#include "platform/messagebox.h"
#include "platform/path.h"
#include "support/clientinfo_reset.h"
#include "support/temp_dir.h"

namespace {

using Lines = std::vector<std::string>;

// Copies the lines into strings so that they compare by text, not by pointer. A null entry becomes
// "(null)", because building a std::string from a null pointer is undefined behaviour.
Lines ToLines(const std::vector<const char*>& list) {
    Lines out;
    for (const char* line : list) out.push_back(line ? line : "(null)");
    return out;
}

// Gives each test its own working folder and a recorder for message boxes. Text and names loaded
// here live in global tables, which is why TearDown has as much to do as SetUp.
class ItemTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ClearPathCache();
        CFileMgr::Instance().RemoveAllPaks();
        ResetClientInfoSettings();
        g_serviceType = kServiceAmerica;  // description lines unchanged
        // Cleared by hand because a load without the move file keeps the old records instead of
        // emptying the table.
        ItemMoveTable().clear();
    }
    void TearDown() override {
        CItemInfoMgr::DestroyInstance();
        ResetClientInfoSettings();
        // Tables loaded from an empty folder point into nothing of this test.
        TempDir empty;
        // Declared after the folder it points to, so it is destroyed before that folder.
        ScopedWorkingDir emptyCwd(empty.Path());
        // Cached paths still belong to the test's own folder, so they have to go before the load
        // below.
        platform::ClearPathCache();
        // The empty folder has no move table either, so the load below shows a box; this recorder
        // takes it.
        platform::RecordingMessageBoxes quiet;
        LoadItemTables();
        // The load above leaves the move records in place, since their file was missing.
        ItemMoveTable().clear();
        platform::ClearPathCache();
    }

    // Takes a name relative to the data folder. The path cache is cleared after the write so that
    // a test can replace a file between two loads.
    void Data(const std::string& name, const std::string& text) {
        dir.Write("data/" + name, text);
        platform::ClearPathCache();
    }
    void Load() {
        // Forgets the boxes of earlier loads, so box counts refer to the latest load alone.
        boxes.Clear();
        LoadItemTables();
    }
    // The boxes shown, other than the missing move table's.
    std::vector<platform::MessageBoxRecord> OtherBoxes() const {
        // Most tests write no ItemMoveInfoV5.txt, and each of their loads shows "Can't open file".
        // Filtering by that text lets them expect an empty list when nothing else went wrong.
        std::vector<platform::MessageBoxRecord> out;
        for (const auto& box : boxes.Boxes()) {
            if (box.text != "Can't open file") out.push_back(box);
        }
        return out;
    }

    // The member order matters: cwd is initialised from dir, so dir must be declared first.
    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    platform::RecordingMessageBoxes boxes;
};

// "item.txt 스크립트를 확인해주세요."
const std::string kTruncatedMessage =
    "item.txt \xbd\xba\xc5\xa9\xb8\xb3\xc6\xae\xb8\xa6 \xc8\xae\xc0\xce\xc7\xd8\xc1\xd6\xbc\xbc\xbf\xe4.";

}  // namespace

TEST_F(ItemTablesTest, ItemFilesWithTheirMarkers) {
    // A record is an id, a name and lines up to a lone "#". Then comes either the marker that
    // shares both sides, as for 501, or a second name with its own lines, as for 502. Underscores
    // in names are read as blanks.
    Data("item.txt",
         "501#\r\nRed_Potion#\r\nline one\r\nline two\r\n#\r\nidenitfied equal unidentified#\r\n"
         "502#\r\nSword#\r\nA sword.\r\n#\r\nUnknown_Blade#\r\nSomething sharp.\r\n#\r\n");
    Data("eventItem.txt", "501#\r\nRed_Potion_Plus#\r\nmore\r\n#\r\nidenitfied equal unidentified#\r\n");
    Load();
    EXPECT_TRUE(OtherBoxes().empty());

    const ITEM_DESC& potion = GetItemDesc(501);
    EXPECT_STREQ(potion.identifiedName, "Red Potion Plus");  // the second file replaces names
    EXPECT_STREQ(potion.unidentifiedName, "Red Potion Plus");
    // Each closing "#" leaves an empty line at the end of its block, hence the "" after "line two"
    // and again after "more".
    const Lines potionLines = {"line one", "line two", "", "more", ""};  // and appends lines
    EXPECT_EQ(ToLines(potion.identifiedDesc), potionLines);
    EXPECT_EQ(ToLines(potion.unidentifiedDesc), potionLines);

    const ITEM_DESC& sword = GetItemDesc(502);
    EXPECT_STREQ(sword.identifiedName, "Sword");
    EXPECT_STREQ(sword.unidentifiedName, "Unknown Blade");
    EXPECT_EQ(ToLines(sword.identifiedDesc), (Lines{"A sword.", ""}));
    EXPECT_EQ(ToLines(sword.unidentifiedDesc), (Lines{"Something sharp.", ""}));
}

TEST_F(ItemTablesTest, TruncatedItemFileKeepsWhatWasRead) {
    const char* cases[] = {
        "600#\r\nCut_Short#\r\nline\r\n",  // lines never closed
        "600#\r\nCut_Short#\r\nline\r\n#\r\nOther#\r\nmore\r\n",
        "600#\r\n",  // no name
    };
    // Every case puts a complete record 501 before the cut one, to show that the break costs
    // nothing already read.
    for (const char* tail : cases) {
        Data("item.txt", std::string("501#\r\nRed_Potion#\r\nline\r\n#\r\nidenitfied equal unidentified#\r\n") + tail);
        Load();
        const auto shown = OtherBoxes();
        // An assertion, not an expectation, because shown[0] below must exist.
        ASSERT_EQ(shown.size(), 1u) << tail;
        EXPECT_EQ(shown[0].text, kTruncatedMessage);
        EXPECT_EQ(shown[0].caption, "Error");
        EXPECT_STREQ(GetItemDesc(501).unidentifiedName, "Red Potion") << tail;
        // The record of 600 exists in all three cases, even in the last, where the file ends
        // straight after the id.
        EXPECT_EQ(ItemDescTable().count(600), 1u) << tail;
    }
    // Checks the state left by the last case, the bare id, which has no lines at all.
    EXPECT_EQ(ToLines(GetItemDesc(600).identifiedDesc), (Lines{}));

    // A record may end right after its identified lines: the names are shared.
    Data("item.txt", "700#\r\nShort#\r\nonly\r\n#\r\n");
    Load();
    // Unlike the cut records above, this ending is complete, so no box may appear.
    EXPECT_TRUE(OtherBoxes().empty());
    EXPECT_STREQ(GetItemDesc(700).unidentifiedName, "Short");
}

TEST_F(ItemTablesTest, EventTablesScriptAndTheOtherTables) {
    // The EventNum files fill the unidentified side of an item and the EventIdNum files the
    // identified side, so 512 gets different texts for each.
    Data("EventNum2ItemDisplayNameTable.txt", "512#Apple_Juice#\r\n607#Grape#\r\n");
    // In the description tables a line holding just a number starts a new item, and the lines
    // after it belong to that item until the next number.
    Data("EventNum2itemDescTable.txt", "512\r\nline a\r\nline b\r\n607\r\nline c\r\n");
    Data("EventIdNum2ItemDisplayNameTable.txt", "512#Fresh_Juice#\r\n");
    Data("EventIdNum2itemDescTable.txt", "orphan\r\n512\r\nid line\r\n");
    Data("EventNum2ItemResNameTable.txt", "512#bottle#\r\n");
    Data("EventIdNum2ItemResNameTable.txt", "512#juice_bottle#\r\n");
    Data("itemSlotTable.txt", "512#3#\r\n");
    // Two rows for one id add up: 512 ends with 10, 20, 30, 40.
    Data("itemParamTable.txt", "512#10#20#\r\n512#30#40#\r\n");
    Data("CardItemNameTable.txt", "4001#4002#4003#\r\n");
    Data("Num2CardIllustNameTable.txt", "4001#glumph#\r\n");
    Data("CardPrefixNameTable.txt", "4001#Lucky#\r\n4002#Sharp#\r\n");
    // A card listed here has its name from the prefix table used as a postfix. "Lucky" of 4001
    // therefore moves over, while "Sharp" of 4002 stays a prefix.
    Data("CardPostfixNameTable.txt", "4001#4005#\r\n");
    Data("BookItemNameTable.txt", "7001#7002#\r\n7001#\r\n");
    // Number lines open a list. "Loose" stands before the first number and lands in list 0; a
    // trailing "#" is cut off, but underscores stay, unlike in item names.
    Data("MetalProcessItemList.txt", "Loose\r\n1\r\nOre_A\r\nOre_B\r\n2\r\nOre_C#\r\n");
    // Written through dir because the script path is used as it stands, without the "data/" that
    // Data puts in front. The path cache then has to be cleared separately.
    dir.Write(CItemInfoMgr::kScriptFile,
              "function main()\n"
              "  AddItem(512, 'u', 'ures', 'Scripted', 'ires', 2, 9)\n"
              "  AddItemIdentifiedDesc(512, 'script line')\n"
              "  return true, 'good'\n"
              "end\n");
    platform::ClearPathCache();
    // The manager must exist and hold its script items before Load, which merges them into the
    // item table. TearDown destroys it.
    ASSERT_TRUE(CItemInfoMgr::CreateInstance());
    ASSERT_TRUE(CItemInfoMgr::GetInstance()->Load());
    Load();
    EXPECT_TRUE(OtherBoxes().empty());

    const ITEM_DESC& juice = GetItemDesc(512);
    EXPECT_STREQ(juice.identifiedName, "Scripted");  // the script's names come last
    // The script appends to the table's description where it replaces the name, so both lines
    // remain.
    EXPECT_EQ(ToLines(juice.identifiedDesc), (Lines{"id line", "script line"}));
    EXPECT_EQ(ToLines(juice.unidentifiedDesc), (Lines{"line a", "line b"}));
    EXPECT_STREQ(juice.unidentifiedResName, "bottle");  // the resource tables come after the script
    EXPECT_STREQ(juice.identifiedResName, "juice_bottle");
    // The script's slot count of 2 and the 3 from itemSlotTable.txt are kept in separate fields;
    // neither overwrites the other.
    EXPECT_EQ(juice.slotCount, 2);
    EXPECT_EQ(juice.viewNumber, 9);
    EXPECT_EQ(juice.tableSlotValue, 3);
    EXPECT_EQ(juice.params, (std::vector<int32_t>{10, 20, 30, 40}));
    EXPECT_STREQ(GetItemDesc(607).unidentifiedName, "Grape");
    EXPECT_EQ(ToLines(GetItemDesc(607).unidentifiedDesc), (Lines{"line c"}));
    EXPECT_EQ(ToLines(GetItemDesc(0).identifiedDesc), (Lines{"Unknown Item"}));  // "orphan" went to id 0

    EXPECT_TRUE(IsCardItem(4003));
    EXPECT_STREQ(GetCardIllustName(4001), "glumph");
    // An empty string and a null pointer differ here: 4001 has an empty prefix after its name
    // moved, while a postfix that was never set is null.
    EXPECT_STREQ(GetCardName(4001).prefixName, "");
    EXPECT_STREQ(GetCardName(4001).postfixName, "Lucky");
    EXPECT_STREQ(GetCardName(4002).prefixName, "Sharp");
    EXPECT_EQ(GetCardName(4002).postfixName, nullptr);
    ASSERT_TRUE(IsCardItem(4005));  // listed only as a postfix card
    // 4005 has no row in the prefix table, so there is no name to move and its postfix stays null.
    EXPECT_STREQ(GetCardName(4005).prefixName, "");
    EXPECT_EQ(GetCardName(4005).postfixName, nullptr);
    EXPECT_EQ(GetCardName(4003).illustName, nullptr);

    EXPECT_TRUE(IsBookItem(7001));
    EXPECT_FALSE(IsBookItem(512));
    // Rows with the same id append their texts, so the repeated 7001 appears twice.
    EXPECT_EQ(ToLines(BookItemTable().at(7001)), (Lines{"7001", "7001"}));
    EXPECT_EQ(ToLines(GetMetalProcessList(0)), (Lines{"Loose"}));
    EXPECT_EQ(ToLines(GetMetalProcessList(1)), (Lines{"Ore_A", "Ore_B"}));
    EXPECT_EQ(ToLines(GetMetalProcessList(2)), (Lines{"Ore_C"}));
    EXPECT_TRUE(GetMetalProcessList(3).empty());
}

// The fixture's service leaves description lines unchanged; this test switches to one that runs
// them through MirrorLetters at load time, so the service must be set before Load.
TEST_F(ItemTablesTest, DescriptionLinesPassTheLetterSubstitution) {
    g_serviceType = kServiceKorea;
    Data("EventIdNum2itemDescTable.txt", "512\r\nSecret line\r\n");
    Load();
    std::string mirrored = "Secret line";
    MirrorLetters(mirrored);
    // Guards the comparison below: if the substitution changed nothing, that check would pass
    // without proving anything.
    EXPECT_NE(mirrored, "Secret line");
    EXPECT_EQ(ToLines(GetItemDesc(512).identifiedDesc), (Lines{mirrored}));
}

TEST_F(ItemTablesTest, DefaultsForMissingIds) {
    Data("item.txt", "5#\r\nFive#\r\n#\r\nidenitfied equal unidentified#\r\n");
    Load();
    Load();  // a second load keeps one default line
    // Covers the default id 0, a negative id and one far beyond the loaded items; all three must
    // give the same default texts.
    for (int32_t id : {0, -1, 99999}) {
        const ITEM_DESC& unknown = GetItemDesc(id);
        EXPECT_STREQ(unknown.identifiedName, "Unknown Item") << id;
        EXPECT_STREQ(unknown.unidentifiedName, "Unknown Item");
        EXPECT_STREQ(unknown.identifiedResName, "\xbb\xe7\xb0\xfa");  // "사과"
        EXPECT_STREQ(unknown.unidentifiedResName, "\xbb\xe7\xb0\xfa");
        EXPECT_EQ(ToLines(unknown.identifiedDesc), (Lines{"Unknown Item"}));
        EXPECT_EQ(ToLines(unknown.unidentifiedDesc), (Lines{"Unknown Item"}));
        EXPECT_STREQ(GetCardIllustName(id), "sorry");
        EXPECT_STREQ(GetCardName(id).prefixName, "");
        EXPECT_EQ(GetItemMoveInfo(id).itemId, 0);
    }
    // The one entry is item 5 from the file. The default record answers for id 0 without being
    // counted here.
    EXPECT_EQ(ItemDescTable().size(), 1u);  // look-ups never insert
    EXPECT_EQ(ItemDescTable().count(99999), 0u);
    EXPECT_FALSE(IsCardItem(99999));

    // An item 0 of the tables takes the default texts, and -1 copies it.
    Data("item.txt", "0#\r\nZero#\r\nzero line\r\n#\r\nidenitfied equal unidentified#\r\n");
    Load();
    EXPECT_STREQ(GetItemDesc(0).identifiedName, "Unknown Item");
    EXPECT_EQ(ItemDescTable().count(-1), 0u);
    EXPECT_STREQ(GetItemDesc(-1).identifiedName, "Unknown Item");
}

TEST_F(ItemTablesTest, ItemMoveTable) {
    // A record is nine numbers, the id and eight flags, separated by tabs or blanks. The last flag
    // also needs a separator after it, which is why the rows end in a tab or a blank.
    Data("ItemMoveInfoV5.txt",
         "// item\tflags\r\n"
         "501\t1\t0\t1\t0\t0\t0\t0\t1\t// comment\r\n"
         "502 0 0 0 0 0 0 1 1 \r\n"
         "501\t0\t0\t0\t0\t0\t0\t0\t0\t\r\n"  // an id already present keeps its first record
         "503\t1\t1\t\r\n");                  // cut short: ignored
    Load();
    // Looks at all boxes, unfiltered: with the file present not even the missing-file box may
    // appear.
    EXPECT_TRUE(boxes.Boxes().empty());
    const ITEM_MOVE_INFO& moves = GetItemMoveInfo(501);
    EXPECT_EQ(moves.itemId, 501);
    const uint8_t expected[8] = {1, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), moves.flags));
    EXPECT_EQ(GetItemMoveInfo(502).flags[7], 1);
    EXPECT_EQ(ItemMoveTable().count(503), 0u);

    // Without the file the table stays as it was, after a box.
    std::filesystem::remove(dir.Path() / "data/ItemMoveInfoV5.txt");
    // The file was removed without going through Data, so the cached path must be dropped by hand.
    platform::ClearPathCache();
    Load();
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Can't open file");
    EXPECT_EQ(boxes.Boxes()[0].caption, "ErrorMessage");
    EXPECT_EQ(GetItemMoveInfo(501).itemId, 501);
}

TEST_F(ItemTablesTest, NumberTableEndsNumbersOnlyAtTabsAndBlanks) {
    struct Case {
        const char* text;
        std::vector<int32_t> numbers;
    };
    // Empty fields count as 0, so "7", nothing, "8" reads as 7, 0, 8, and the leading blank before
    // -3 also yields a 0. Digits are read up to the first other character, so "12abc" gives 12,
    // and a value too large for 32 bits stops at 2147483647.
    const Case cases[] = {
        {"1\t2\t3\t// note\r\n4 5 \r\n", {1, 2, 3, 4, 5}},
        {"1\t2\t3\r\n4\t", {1, 2, 4}},  // the last number of a line needs its tab
        {"7\t\t8\t", {7, 0, 8}},
        {"// only a comment\n", {}},
        {" -3\t12abc\t99999999999\t", {0, -3, 12, 2147483647}},
    };
    for (const Case& c : cases) {
        Data("numbers.txt", c.text);
        // Starts with a stray number to show that reading replaces the vector's contents and does
        // not append.
        std::vector<int32_t> out = {42};
        ASSERT_TRUE(ReadNumberTable(out, "numbers.txt"));
        EXPECT_EQ(out, c.numbers) << c.text;
    }
}

TEST_F(ItemTablesTest, SearchByName) {
    // The records are chosen to tell the match kinds apart: 502 is exactly "Potion", 501 and 503
    // merely contain it, and 504 has an empty name.
    Data("item.txt",
         "501#\r\nRed_Potion#\r\n#\r\nidenitfied equal unidentified#\r\n"
         "502#\r\nPotion#\r\n#\r\nidenitfied equal unidentified#\r\n"
         "503#\r\nBlue_Potion#\r\n#\r\nidenitfied equal unidentified#\r\n"
         "504#\r\n#\r\n#\r\nidenitfied equal unidentified#\r\n"
         "4001#\r\nGlumph_Card#\r\n#\r\nidenitfied equal unidentified#\r\n"
         "4002#\r\nGnarl_Card#\r\n#\r\nidenitfied equal unidentified#\r\n");
    Data("CardItemNameTable.txt", "4001#4002#\r\n");
    Data("CardPrefixNameTable.txt", "4001#Lucky Potion#\r\n4002#Sturdy#\r\n");
    Data("CardPostfixNameTable.txt", "4002#\r\n");
    Load();
    std::vector<int32_t> found;
    // The last argument 1 matches part of a name. 4001 is found although its item name lacks the
    // word, because its card prefix is "Lucky Potion".
    SearchItemsByName(found, "Potion", false, 1);
    EXPECT_EQ(found, (std::vector<int32_t>{501, 502, 503, 4001}));
    found.clear();
    // With 0 the whole name must match, which leaves 502 alone.
    SearchItemsByName(found, "Potion", false, 0);
    EXPECT_EQ(found, (std::vector<int32_t>{502}));
    found.clear();
    SearchItemsByName(found, "Potion", true, 1);  // cards only, by their prefix
    EXPECT_EQ(found, (std::vector<int32_t>{4001}));
    SearchItemsByName(found, "Sturdy", true, 0);  // appends; by the postfix
    EXPECT_EQ(found, (std::vector<int32_t>{4001, 4002}));
    found.clear();
    SearchItemsByName(found, "", false, 1);  // items without a name never match
    // Every name contains the empty string, so the five named items match and 504 is left out.
    EXPECT_EQ(found.size(), 5u);
}

// The block is a two-byte type, a four-byte length and the payload, with low bytes first: 281 is
// 0x0119 and becomes 0x19, 0x01.
TEST(ItemTlvBlock, Layout) {
    const uint8_t payload[] = {0xAA, 0xBB, 0xCC};
    EXPECT_EQ(MakeTlvBlock(0x1234, payload, 3),
              (std::vector<uint8_t>{0x34, 0x12, 3, 0, 0, 0, 0xAA, 0xBB, 0xCC}));
    // A null payload is accepted when the length is 0 and gives just the six header bytes.
    EXPECT_EQ(MakeTlvBlock(281, nullptr, 0), (std::vector<uint8_t>{0x19, 0x01, 0, 0, 0, 0}));
    // A negative length, or a null payload with a positive length, gives an empty vector and not
    // even a header.
    EXPECT_TRUE(MakeTlvBlock(281, payload, -1).empty());
    EXPECT_TRUE(MakeTlvBlock(281, nullptr, 5).empty());
}
