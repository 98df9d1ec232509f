#include <gtest/gtest.h>

#include "contents/uiresource/uiresourcemgr.h"
#include "resource/resmgr.h"
#include "resource/resourcetypes.h"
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

    // The name-table texts the builder reads; "" outside their tables.
    data->InitJobNameTable();
    const JobResourceTables& names = data->Tables().jobResources;
    EXPECT_EQ(data->GetJobSpriteName(1), data->m_jobNames[1]);
    EXPECT_FALSE(data->GetJobSpriteName(1).empty());
    EXPECT_EQ(data->GetNameTableText2(1), names.imf[1]);
    EXPECT_EQ(data->GetNameTableText3(1), names.weaponFolder[1]);
    EXPECT_FALSE(data->GetNameTableText3(1).empty());
    EXPECT_EQ(data->GetNameTableText4(4001), names.bodyPalette[static_cast<size_t>(JobTableIndex(4001))]);
    EXPECT_EQ(data->GetNameTableText5(1), names.headgear[1]);
    for (int32_t outside : {-1, kJobNameTableSize}) EXPECT_EQ(data->GetJobSpriteName(outside), "") << outside;
    for (int32_t outside : {-1, kJobTableSize}) {
        EXPECT_EQ(data->GetNameTableText2(outside), "") << outside;
        EXPECT_EQ(data->GetNameTableText5(outside), "") << outside;
    }
    EXPECT_EQ(data->GetNameTableText4(kJobIdLimit + 1), "");
}

// Garments, weapons, glows, the hair headgear and the default hair of a palette.
TEST_F(ResourcePathTest, GarmentWeaponAndHairHeadgearNames) {
    Scripts(R"(
        function ReqRobSprName(id) if id == 5 then return "wing" end end
        function ReqWeaponName(t) if t == 2 then return "_blade" end return "" end
        function ReqWeaponNameByClassNum(c) return "_relic" end
    )");
    data->InitJobResourceNameTables();
    CResMgr::CreateInstance();  // the client data may have made it already
    RegisterResourceTypes();
    CUIResourceMgr* res = InstanceCUIResourceMgr();
    const std::string robe = "sprite\\\xb7\xce\xba\xea\\";  // the garment folder

    EXPECT_EQ(res->GetRobeResName(1, 1, 1, 0, false), "") << "no garment";
    EXPECT_EQ(res->GetRobeResName(1, 1, 1, 6, false), "") << "the scripts name no garment 6";
    EXPECT_EQ(res->GetRobeResName(1, 1, 1, 5, false), robe + "wing\\" + kMale + "\\" + kSwordman + "_" + kMale + ".spr");
    // A shared sheet serves the sprite; the action stays per job.
    dir.Write("data/sprite/\xb7\xce\xba\xea/wing/wing.spr", "x");
    platform::ClearPathCache();
    EXPECT_EQ(res->GetRobeResName(1, 1, 1, 5, false), robe + "wing\\wing.spr");
    EXPECT_EQ(res->GetRobeResName(0, 1, 1, 5, false), robe + "wing\\" + kMale + "\\" + kSwordman + "_" + kMale + ".act");

    const std::string weapon = kHuman + "\\" + kSwordman + "\\" + kSwordman + "_" + kMale;
    EXPECT_EQ(res->GetWeaponResName(1, 1, 1, 2, -1), weapon + "_blade.spr");
    EXPECT_EQ(res->GetWeaponResName(0, 1, 1, 2, 1101), weapon + "_relic.act");
    EXPECT_EQ(res->GetWeaponGlowResName(1, 1, 1, 2, -1, 0), weapon + "_blade_\xb0\xcb\xb1\xa4.spr");
    EXPECT_EQ(res->GetWeaponGlowResName(1, 1, 1, 2, 1101, 1), weapon + "_relic_\xb9\xdf\xb1\xa4.spr");
    // An item weapon of a reduced Doram index is drawn from the Doram folder.
    EXPECT_EQ(res->GetWeaponResName(1, 268, 1, 2, 1101).rfind("\xb5\xb5\xb6\xf7\xc1\xb7", 0), 0u);

    // Headgear 185 is the wearer's hair: two hair styles, two names.
    const std::string hairA = res->GetAccessoryResName(1, 1, 1, 3, 185);
    EXPECT_EQ(hairA.rfind("\xbe\xc7\xbc\xbc\xbb\xe7\xb8\xae\\" + kMale + "\\" + kMale + "_\xb8\xd3\xb8\xae", 0), 0u);
    EXPECT_NE(hairA, res->GetAccessoryResName(1, 1, 1, 4, 185));
    // Hair style 0 takes the job's default style: 2 for a swordman, 1 for others.
    EXPECT_EQ(res->GetHeadPaletteName(0, 1, 1, 0), res->GetHeadPaletteName(2, 1, 1, 0));
    EXPECT_EQ(res->GetHeadPaletteName(0, 4001, 1, 0), res->GetHeadPaletteName(1, 4001, 1, 0));

    // The client data's garment and weapon paths are the builder's.
    EXPECT_EQ(data->GetRobeSprName(1, 1, 5, false), robe + "wing\\wing.spr");
    EXPECT_EQ(data->GetRobeActName(1, 1, 5, false), robe + "wing\\" + kMale + "\\" + kSwordman + "_" + kMale + ".act");
    EXPECT_EQ(data->GetResPathA1(1, 1, 2, -1), weapon + "_blade.spr");
    EXPECT_EQ(data->GetResPathA0(1, 1, 2, 1101), weapon + "_relic.act");
    EXPECT_EQ(data->GetResPathB1(1, 1, 2, -1, 0), weapon + "_blade_\xb0\xcb\xb1\xa4.spr");
    EXPECT_EQ(data->GetResPathB0(1, 1, 2, 1101, 1), weapon + "_relic_\xb9\xdf\xb1\xa4.act");
    CResMgr::DestroyInstance();
}

// A shield is drawn from a sheet that exists, and only for a job the client
// data lets show that shield.
TEST_F(ResourcePathTest, ShieldNamesNeedTheSheetAndTheJob) {
    CResMgr::CreateInstance();
    RegisterResourceTypes();
    CUIResourceMgr* res = InstanceCUIResourceMgr();
    const std::string shieldWord = "\xb9\xe6\xc6\xd0";  // 방패
    const std::string guard = "_\xb0\xa1\xb5\xe5", shieldType = "_\xbd\xaf\xb5\xe5";  // _가드, _쉴드
    auto sheet = [&](int32_t job, const std::string& rest) {
        return shieldWord + "\\" + data->Tables().jobResources.weaponFolder[static_cast<size_t>(job)] + "_" + kMale +
               rest + ".spr";
    };
    auto write = [&](const std::string& name) {
        std::string onDisk = "data/sprite/" + name;
        for (char& c : onDisk) if (c == '\\') c = '/';
        dir.Write(onDisk, "x");
    };
    EXPECT_EQ(res->GetShieldResName(1, 1, 1, 1), "") << "no sheet yet";
    for (const std::string& name : {sheet(1, ""), sheet(1, guard), sheet(1, "_2001_" + shieldWord),
                                    sheet(4, shieldType), sheet(13, "_2001_" + shieldWord)})
        write(name);
    platform::ClearPathCache();
    struct Case {
        int32_t job, shield;
        std::string name;
    };
    const Case cases[] = {
        {1, 1, sheet(1, guard)},
        {1, 0, ""},                                     // class 0 is no shield of any job
        {1, 2, ""},                                     // no buckler sheet
        {4, 3, ""},                                     // a sheet, but job 4 shows classes 1 and 2 only
        {1, 2001, sheet(1, "_2001_" + shieldWord)},     // the item's own sheet
        {13, 2001, ""},                                 // a mounted body shows no newer shield
    };
    for (const Case& c : cases) EXPECT_EQ(res->GetShieldResName(1, c.job, 1, c.shield), c.name) << c.job << "/" << c.shield;
    CResMgr::DestroyInstance();
}

}  // namespace
