// "MapInfoTable.scp" into the map property manager, and the current map's property queries.
#include <gtest/gtest.h>

#include <string>

#include "3dlib/mappropertymgr.h"
#include "base/clientinfo.h"
#include "clientdata/mapinfotable.h"
#include "tables_fixture.h"

namespace {

class MapInfoTableTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        CMapPropertyMgr::CreateInstance();
        properties = InstanceCMapPropertyMgr();
    }
    void TearDown() override {
        CMapPropertyMgr::DestroyInstance();
        TablesTest::TearDown();
    }
    std::string Numbers(int from, int count, const char* separator) const {
        std::string text;
        for (int i = 0; i < count; ++i) text += std::to_string(from + i) + separator;
        return text;
    }
    CMapPropertyMgr* properties = nullptr;
};

}  // namespace

TEST_F(MapInfoTableTest, RowsOfTwentySevenAndCommentsBetween) {
    // 31 lines of 27 numbers: the 31st is ignored.
    std::string text;
    for (int row = 0; row < 31; ++row) text += Numbers(row * 100, 27, "\t") + "\r\n";
    ParseMapInfoTable(text, *properties);
    EXPECT_EQ(properties->GetProperty(0, 0), 0);
    EXPECT_EQ(properties->GetProperty(29, 26), 2926);
    EXPECT_EQ(properties->FindProperty(30, 0), nullptr);

    properties->Clear();
    ParseMapInfoTable(Numbers(1, 28, " "), *properties);
    EXPECT_EQ(properties->GetProperty(0, 26), 27);
    EXPECT_EQ(properties->GetProperty(1, 0), 28);
    EXPECT_EQ(properties->FindProperty(1, 1), nullptr);

    properties->Clear();
    ParseMapInfoTable("1 /* 2 */ 3 // 4 5\n6 / x 12345678901234567890", *properties);
    EXPECT_EQ(properties->GetProperty(0, 0), 1);
    EXPECT_EQ(properties->GetProperty(0, 1), 3);
    EXPECT_EQ(properties->GetProperty(0, 2), 6);
    EXPECT_EQ(properties->GetProperty(0, 3), 0);  // not a number
    // A value longer than 15 bytes keeps its first 15 ("123456789012345" beyond an int: its end).
    EXPECT_EQ(properties->GetProperty(0, 4), 2147483647);

    // Bare line feeds end values as the carriage returns of the usual files do.
    properties->Clear();
    ParseMapInfoTable("1 2\n3 4\n", *properties);
    EXPECT_EQ(properties->GetProperty(0, 2), 3);
    EXPECT_EQ(properties->GetProperty(0, 3), 4);
}

TEST_F(MapInfoTableTest, LoadingAndTheCurrentMapsProperties) {
    boxes.Clear();
    properties->SetProperty(9, 9, 1);
    g_serviceType = 1;
    EXPECT_TRUE(LoadMapInfoTable());  // missing file, another service: an empty table
    EXPECT_EQ(properties->FindProperty(9, 9), nullptr);
    EXPECT_EQ(boxes.Count(), 0u);
    g_serviceType = 0;
    EXPECT_TRUE(LoadMapInfoTable());
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Load MapInfoTable Failed!");

    std::string text;
    for (int row = 0; row < 6; ++row) text += Numbers(row * 100, 27, " ") + "\r\n";
    Data("MapInfoTable.scp", text);
    EXPECT_TRUE(LoadMapInfoTable());
    properties->SetProperty(7, 19, 4);
    data->m_mapType = 5;
    ASSERT_NE(data->HasMapProperty8(), nullptr);
    EXPECT_EQ(*data->HasMapProperty8(), 508);
    EXPECT_EQ(*data->HasMapProperty15(), 515);
    data->m_mapType = 7;
    EXPECT_EQ(data->HasMapProperty8(), nullptr);  // type 7 has no entry of kind 8
    ASSERT_NE(data->HasMapProperty19(), nullptr);
    EXPECT_EQ(*data->HasMapProperty19(), 4);
    EXPECT_FALSE(data->IsGuildWarMap());  // no game mode
}
