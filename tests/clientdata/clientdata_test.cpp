/*
 * Checks how the client data starts up from an item script in a temporary working directory, and
 * how item ids map to view ids. The fixture resets shared state around a test and creates the
 * client data object, but leaves Init to the test body so that a script can be written first.
 * Message boxes are recorded and counted by text. The view id test uses no fixture and works
 * directly on the shared item table.
 */
#include "clientdata/clientdata.h"

#include <gtest/gtest.h>

#include <string>

#include "base/clientinfo.h"
#include "base/filemgr.h"
#include "clientdata/iteminfomgr.h"
#include "clientdata/itemtables.h"
#include "platform/messagebox.h"
#include "platform/path.h"
#include "navigation/navimgr.h"
#include "navigation/worldviewdata.h"
#include "support/clientinfo_reset.h"
#include "support/temp_dir.h"

namespace {

class ClientDataInitTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ClearPathCache();
        CFileMgr::Instance().RemoveAllPaks();
        // The home service would also load its embedded fonts, which these tests do not carry.
        g_serviceType = 1;
        ASSERT_TRUE(CClientData::CreateInstance());
    }
    void TearDown() override {
        CClientData::DestroyInstance();
        ResetClientInfoSettings();
        DestroyCNaviMgr();
        DestroyCWorldViewData();
        CItemInfoMgr::DestroyInstance();
        UnloadItemTables();
        platform::ClearPathCache();
    }
    size_t BoxesWithText(const std::string& text) const {
        size_t n = 0;
        for (const auto& box : boxes.Boxes()) n += box.text == text;
        return n;
    }

    // The order matters: cwd is built from dir.Path(), and since members are destroyed in reverse,
    // cwd goes before the directory it was given.
    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    platform::RecordingMessageBoxes boxes;
};

}  // namespace

TEST_F(ClientDataInitTest, LoadsTheItemScriptAndMergesItIntoTheItemTables) {
    dir.Write(CItemInfoMgr::kScriptFile,
              "function main()\n"
              "  AddItem(501, 'Potion', 'r', 'Red Potion', 'r', 0, 0)\n"
              "  return true, 'good'\n"
              "end\n");
    EXPECT_TRUE(InstanceCClientData()->Init());
    // Init also returns true when the script is missing, so the absence of this box is what marks
    // a good load.
    EXPECT_EQ(BoxesWithText("ItemInfo file Init"), 0u);
    ASSERT_NE(CItemInfoMgr::GetInstance(), nullptr);
    ASSERT_NE(GetItemDesc(501).identifiedName, nullptr);
    EXPECT_STREQ(GetItemDesc(501).identifiedName, "Red Potion");

    // The tables point into the item information: both go with the client data.
    CClientData::DestroyInstance();
    EXPECT_EQ(CItemInfoMgr::GetInstance(), nullptr);
    EXPECT_TRUE(ItemDescTable().empty());
}

TEST_F(ClientDataInitTest, AMissingItemScriptShowsItsBoxAndStartUpGoesOn) {
    EXPECT_TRUE(InstanceCClientData()->Init());
    ASSERT_EQ(BoxesWithText("ItemInfo file Init"), 1u);
    for (const auto& box : boxes.Boxes())
        if (box.text == "ItemInfo file Init") {
            EXPECT_EQ(box.caption, "Error");
        }
    EXPECT_NE(CItemInfoMgr::GetInstance(), nullptr);  // the instance stays
    EXPECT_EQ(ItemDescTable().count(501), 0u);
}

// Ids never drawn as a weapon have no view id, whatever their description
// says; the view number is the description's for every id.
TEST(ItemViewId, IsMinusOneForTheShieldRangesOnly) {
    struct Case {
        int32_t id;
        int32_t viewId;
    };
    // Ranges are pinned on both sides of their limits: 2100 and 2200 keep view id 7, while 2101
    // and 2199 give -1.
    const Case cases[] = {{2100, 7}, {2101, -1}, {2150, -1}, {2199, -1}, {2200, 7},       {28900, 7},
                          {28901, -1}, {28998, -1}, {28999, 7}, {459999, 7}, {460000, -1}, {469999, -1},
                          {470000, 7}};
    for (const Case& c : cases) ItemDescTable()[c.id].viewNumber = 7;
    for (const Case& c : cases) {
        EXPECT_EQ(CClientData::GetItemViewId(c.id), c.viewId) << c.id;
        EXPECT_EQ(CClientData::GetItemViewNumber(c.id), 7) << c.id;
    }
    // The table outlives this test and no fixture clears it here, so the added ids are removed by
    // hand.
    for (const Case& c : cases) ItemDescTable().erase(c.id);
}
