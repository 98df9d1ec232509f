#include <gtest/gtest.h>

#include "contents/uiresource/uiresourcemgr.h"
#include "tables_fixture.h"

namespace {

class ResourcePathTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        ASSERT_TRUE(CUIResourceMgr::CreateInstance());
        data->InitJobResourceNameTables();
    }
    void TearDown() override {
        CUIResourceMgr::DestroyInstance();
        TablesTest::TearDown();
    }
};

// 인간족\몸통\남\검사_남.spr and friends, in CP949.
const std::string kHuman = "\xc0\xce\xb0\xa3\xc1\xb7";
const std::string kBody = "\\\xb8\xf6\xc5\xeb\\";
const std::string kMale = "\xb3\xb2";
const std::string kSwordman = "\xb0\xcb\xbb\xe7";

TEST_F(ResourcePathTest, BodyHeadAndLayerNames) {
    EXPECT_EQ(data->GetBodySprName(1, 1, 0, 0), kHuman + kBody + kMale + "\\" + kSwordman + "_" + kMale + ".spr");
    EXPECT_EQ(data->GetBodyActName(1, 1, 3, 0),
              kHuman + kBody + kMale + "\\costume_3\\" + kSwordman + "_" + kMale + "_3.act");
    // Doram jobs keep their race folder after the index reduction.
    EXPECT_EQ(data->GetBodySprName(4218, 1, 0, 0).rfind("\xb5\xb5\xb6\xf7\xc1\xb7", 0), 0u);
    EXPECT_EQ(data->GetImfName(1, 1), kSwordman + "_" + kMale + ".imf");

    int32_t hair = 40;
    data->GetHeadSprName(1, 1, hair);
    EXPECT_EQ(hair, 13);
    hair = 0;
    EXPECT_EQ(data->GetHeadSprName(500, 0, hair).rfind(kHuman, 0), 0u);
    hair = 0;
    data->GetHeadSprName(4218, 0, hair);
    EXPECT_EQ(hair, 10);

    // Palettes: 0 becomes 1 for the high first jobs without costume.
    EXPECT_NE(data->GetBodyPaletteName(4005, 1, 0, 0, 0).find("_1.pal"), std::string::npos);
    EXPECT_NE(data->GetBodyPaletteName(4010, 1, 0, 0, 0).find("_0.pal"), std::string::npos);
    EXPECT_NE(data->GetBodyPaletteName(4005, 1, 0, 2, 0).find("_0_2.pal"), std::string::npos);

    EXPECT_EQ(data->GetAccessorySprName(1, 1, 0, 0), "");  // no headgear
    EXPECT_EQ(data->GetShieldSprName(1, 1, 1), "");       // no such file
    EXPECT_EQ(CClientData::GetItemActPath("x"), "\xbe\xc6\xc0\xcc\xc5\xdb\\am_berserkpitcher");
}

}  // namespace
