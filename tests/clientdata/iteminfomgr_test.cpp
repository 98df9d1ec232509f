/*
 * Feeds small item scripts to CItemInfoMgr and checks its table, its return value and the text of
 * the message box it shows on failure. Run writes the script into a temporary working folder, as
 * text or compiled, and loads it, so the parameterised tests hold for both forms. A manager keeps
 * its table from one Load to the next, and some tests rely on that by running several scripts in
 * the same one. The last test covers the single instance on its own.
 */
#include "clientdata/iteminfomgr.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/filemgr.h"
#include "clientdata/itemtables.h"
#include "platform/messagebox.h"
#include "platform/path.h"
#include "support/lua_compile.h"
#include "support/temp_dir.h"

namespace {

class ItemInfoMgrTest : public ::testing::TestWithParam<bool> {
protected:
    // The path cache and the list of paks belong to the whole process, so both are emptied here or
    // a script from an earlier test could be found in place of this one's.
    void SetUp() override {
        platform::ClearPathCache();
        CFileMgr::Instance().RemoveAllPaks();
    }
    void TearDown() override { platform::ClearPathCache(); }

    // Runs an item script (text or compiled, by the parameter) in a new
    // manager; `box` receives the text of the one box shown, if any.
    bool Run(CItemInfoMgr& mgr, const std::string& source, std::string* box = nullptr) {
        dir.Write(CItemInfoMgr::kScriptFile, GetParam() ? CompileLua(source) : source);
        // The file has just been written, so the cache must forget what it knew about that path
        // before Load looks for it.
        platform::ClearPathCache();
        boxes.Clear();
        const bool loaded = mgr.Load();
        EXPECT_LE(boxes.Count(), 1u);
        // Without a box, the caller's string keeps its old text; a test that expects no box has to
        // check the count as well.
        if (boxes.Count() == 1) {
            EXPECT_EQ(boxes.Boxes()[0].caption, "CItemInfoMgr");
            if (box) *box = boxes.Boxes()[0].text;
        }
        return loaded;
    }

    // The order matters: the working folder is set from dir's path, and it is left again before
    // dir is destroyed.
    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    platform::RecordingMessageBoxes boxes;
};

}  // namespace

// Arguments are checked from the last to the first, and the first bad one found ends the script.
// With seven tables the 7th is reported, although the 1st is wrong too. From the 6th down,
// AddItem's message carries the id as a number: 501.9 gives 501, while a table or '12x' gives 0.
TEST_P(ItemInfoMgrTest, ArgumentErrorsInTheirOrder) {
    struct Case {
        const char* call;
        const char* message;
    };
    const Case cases[] = {
        {"AddItem(501, 'A', 'B', 'C', 'D', 0, {})", "7th argment is must number"},
        {"AddItem({}, {}, {}, {}, {}, {}, {})", "7th argment is must number"},
        {"AddItem(501, 'A', 'B', 'C', 'D', 'x', 0)", "6th argment is must number [itemID:501]"},
        {"AddItem(501, {}, {}, {}, {}, {}, 0)", "6th argment is must number [itemID:501]"},
        {"AddItem(501.9, 'A', 'B', 'C', {}, 1, 0)", "5th argment is must string [itemID:501]"},
        {"AddItem(-7, 'A', 'B', {}, 'D', 1, 0)", "4th argment is must string [itemID:-7]"},
        {"AddItem(501, 'A', nil, 'C', 'D', 1, 0)", "3th argment is must string [itemID:501]"},
        {"AddItem(501, true, 'B', 'C', 'D', 1, 0)", "2nd argment is must string [itemID:501]"},
        {"AddItem({}, 'A', 'B', 'C', 'D', 1, 0)", "1st argment is must number [itemID:0]"},
        {"AddItem('12x', 'A', 'B', 'C', 'D', 1, 0)", "1st argment is must number [itemID:0]"},
        {"AddItemUnidentifiedDesc({}, {})", "2nd argment is must string"},
        {"AddItemUnidentifiedDesc({}, 'line')", "1st argment is must number"},
        {"AddItemIdentifiedDesc(501, nil)", "2nd argment is must string"},
        {"AddItemIdentifiedDesc('x', 'line')", "1st argment is must number"},
        {"AddItemEffectInfo({}, 'x')", "2nd argment is must number"},
        {"AddItemEffectInfo({}, 3)", "1st argment is must number"},
        {"AddItemIsCostume(501, 1)", "2nd argment is must boolean"},
        {"AddItemIsCostume({}, 'true')", "2nd argment is must boolean"},
        {"AddItemIsCostume({}, false)", "1st argment is must number"},
    };
    for (const Case& c : cases) {
        // A new manager for each call lets the empty table prove that this call stored nothing.
        CItemInfoMgr mgr;
        std::string box;
        EXPECT_FALSE(Run(mgr, std::string("function main() return ") + c.call + " end", &box)) << c.call;
        EXPECT_EQ(box, std::string("error found :") + c.message) << c.call;
        EXPECT_TRUE(mgr.GetTable().empty()) << c.call;  // nothing stored
    }
}

// Calls for the same id gather in one entry. Description lines are appended, even equal ones,
// while a second AddItem overwrites names and numbers.
TEST_P(ItemInfoMgrTest, EntriesAndTheirMerge) {
    CItemInfoMgr mgr;
    std::string box;
    ASSERT_TRUE(Run(mgr,
                    "function main()\n"
                    "  AddItem(501, 'A', 'B', 'C', 'D', 0, 0)\n"
                    "  AddItemIdentifiedDesc(501, 'X')\n"
                    "  AddItemIdentifiedDesc(501, 'X')\n"
                    "  AddItemUnidentifiedDesc('502', 'U')\n"  // a numeric text is a number
                    "  AddItem(503, 'a', 'b', 'c', 'd', '2', 7.9)\n"
                    "  AddItem(503, 'a2', 'b2', 'c2', 'd2', 3, 4)\n"  // replaces the earlier values
                    "  AddItemEffectInfo(503, 17)\n"
                    "  AddItemIsCostume(503, true)\n"
                    "  return true, 'good'\n"
                    "end\n",
                    &box))
        << box;
    // A reference to the live table, so entries made by the getters further down show up in it.
    const auto& table = mgr.GetTable();
    ASSERT_EQ(table.size(), 3u);
    const CItemInfoMgr::lcData& item = table.at(501);
    EXPECT_EQ(item.identifiedDesc.size(), 2u);
    EXPECT_EQ(item.identifiedDesc[1], "X");
    EXPECT_EQ(table.at(502).unidentifiedDesc.front(), "U");
    const CItemInfoMgr::lcData& other = table.at(503);
    EXPECT_EQ(other.unidentifiedName, "a2");
    EXPECT_EQ(other.identifiedResName, "d2");
    EXPECT_EQ(other.slotCount, 3);
    EXPECT_EQ(other.viewNumber, 4);

    // 0 means the entry exists without an effect, -1 that there is no entry.
    EXPECT_EQ(mgr.GetEffectNumber(503), 17);
    EXPECT_EQ(mgr.GetEffectNumber(501), 0);     // named only by AddItem
    EXPECT_EQ(mgr.GetEffectNumber(9999), -1);   // never named: no entry made
    EXPECT_EQ(table.count(9999), 0u);
    EXPECT_EQ(mgr.IsCostume(503), 1);
    EXPECT_EQ(mgr.IsCostume(8888), 0);
    EXPECT_EQ(table.count(8888), 1u);  // asking for a costume flag makes the entry

    std::map<int32_t, ITEM_DESC> descs;
    descs[501].identifiedDesc.push_back("from the event tables");
    // SetItemInfo fills an existing map: names and numbers are set, and description lines are
    // added behind those present, here 1 + 2 = 3.
    mgr.SetItemInfo(descs);
    const ITEM_DESC& desc = descs.at(501);
    EXPECT_STREQ(desc.identifiedName, "C");
    EXPECT_STREQ(desc.unidentifiedName, "A");
    EXPECT_STREQ(desc.unidentifiedResName, "B");
    EXPECT_STREQ(desc.identifiedResName, "D");
    ASSERT_EQ(desc.identifiedDesc.size(), 3u);  // lines already there stay in front
    EXPECT_STREQ(desc.identifiedDesc[0], "from the event tables");
    EXPECT_STREQ(desc.identifiedDesc[2], "X");
    EXPECT_EQ(descs.at(503).slotCount, 3);
    EXPECT_EQ(descs.at(503).viewNumber, 4);
}

TEST_P(ItemInfoMgrTest, ResultChecksOfTheItemScript) {
    CItemInfoMgr mgr;
    std::string box;
    // The number 5 passes as the second value because Lua takes numbers where it wants strings.
    EXPECT_TRUE(Run(mgr, "function main() AddItem(1, 'a', 'b', 'c', 'd', 0, 0) return true, 5 end", &box));
    EXPECT_EQ(boxes.Count(), 0u);
    // A first value of true is not enough: the missing second value alone makes Load fail.
    EXPECT_FALSE(Run(mgr, "function main() return true end", &box));
    EXPECT_EQ(box, "second return value is not string...");
    EXPECT_FALSE(Run(mgr, "function main() AddItem(2, 'a', 'b', 'c', 'd', 0, 0) return false, 'bad' end", &box));
    EXPECT_EQ(box, "error found :bad");
    // Item 1 comes from the first run and item 2 from the failed third one.
    EXPECT_EQ(mgr.GetTable().size(), 2u);  // what was stored before the failure stays
}

INSTANTIATE_TEST_SUITE_P(TextAndCompiled, ItemInfoMgrTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Compiled" : "Text"; });

TEST(ItemInfoMgr, SecondCreateInstanceIsRefused) {
    ASSERT_TRUE(CItemInfoMgr::CreateInstance());  // it does not load at creation
    CItemInfoMgr* first = CItemInfoMgr::GetInstance();
    // The refused call returns false and leaves the first object in place.
    EXPECT_FALSE(CItemInfoMgr::CreateInstance());
    EXPECT_EQ(CItemInfoMgr::GetInstance(), first);
    CItemInfoMgr::DestroyInstance();
    EXPECT_EQ(CItemInfoMgr::GetInstance(), nullptr);
}
