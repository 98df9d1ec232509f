/*
 * Builds the job name and resource tables for chosen services and checks the names, sprites,
 * palettes and accessory texts they yield. The service type is read while the tables are built, so
 * each change of service needs a new Init. Rows come from three sources, and the tests fix their
 * order: built-in rows beat deployment rows, and script answers fill ids that would otherwise keep
 * a default.
 */
#include <gtest/gtest.h>

#include "base/msgstringtable.h"
#include "tables_fixture.h"

namespace {

class JobNamesTest : public TablesTest {
protected:
    // Sets the service before building, because both calls choose their rows by it. Repeated calls
    // in one test rebuild the tables for the new service; deployment files and scripts must be in
    // place beforehand.
    void Init(int32_t service) {
        g_serviceType = service;
        data->InitJobResourceNameTables();
        data->InitJobNameTable();
    }
    // Reads the tables as the last Init left them, so call it after Init.
    const std::string& Palette(int32_t job) {
        return JobResourceTables::ByJob(data->Tables().jobResources.bodyPalette, job);
    }
};

TEST_F(JobNamesTest, ServiceVariantsOfNamesAndPalettes) {
    // Pairs the same job with different services: job 14 is "Defender" for Indonesia but
    // "Crusader" for the UAE, while job 4 is "Healer" for both. "Zadiro" is also the name that
    // jobs without a row receive.
    struct Case {
        int32_t service, job, sex;
        const char* name;
    } cases[] = {
        {kServiceAmerica, 2, 1, "Mage"},
        {kServiceJapan, 2, 1, "Magician"},
        {kServiceIndonesia, 4, 1, "Healer"},
        {kServiceIndonesia, 14, 1, "Defender"},
        {kServiceUae, 4, 1, "Healer"},
        {kServiceUae, 14, 1, "Crusader"},
        {kServiceAmerica, 4243, 1, "Zadiro"},
        {kServiceKorea, 4243, 1, "\xbc\xba\xc1\xa6"},  // 성제
        {kServiceAmerica, 4046, 0, "TaeKwon Girl"},
        {kServiceKorea, 4046, 0, "\xc5\xc2\xb1\xc7\xbc\xd2\xb3\xe0"},  // 태권소녀
        {kServiceAmerica, 7, 0, "Knight"},
        {kServiceAmerica, 6005, 1, "LIF2"},
        {kServiceAmerica, 6052, 1, "MER_ELEANOR"},
        {kServiceAmerica, 6027, 1, "\xb3\xb2\\\xc3\xa2\xbf\xeb\xba\xb4"},  // 남\창용병
    };
    for (const Case& c : cases) {
        Init(c.service);
        EXPECT_STREQ(data->LookupJobSpriteName(c.job, c.sex), c.name) << c.service << " " << c.job;
    }
    // A sex that is neither 0 nor 1 does not fail for this job; the name then comes from the
    // message table.
    EXPECT_STREQ(data->LookupJobSpriteName(4047, 99), MsgStr(1686));

    // The body palette depends on the service too: jobs 4010 and 14 change palette names between
    // the two builds.
    Init(kServiceKorea);
    EXPECT_EQ(Palette(4010), "\xc7\xcf\xc0\xcc\xc0\xa7\xc0\xfa\xb5\xe5");  // 하이위저드
    EXPECT_EQ(Palette(14), "\xc5\xa9\xb7\xe7");                              // 크루
    Init(kServiceAmerica);
    EXPECT_EQ(Palette(4010), "\xc0\xa7\xc0\xfa\xb5\xe5");  // 위저드
    EXPECT_EQ(Palette(14), "\xb1\xe2\xbb\xe7");            // 기사
}

TEST_F(JobNamesTest, DefaultsWhereNoRowsAndTheFixedTables) {
    Init(kServiceAmerica);
    const JobResourceTables& t = data->Tables().jobResources;
    // These two jobs have no rows of their own and take the novice's resources in every table.
    for (int32_t job : {4053, 4113}) {
        EXPECT_EQ(JobResourceTables::ByJob(t.bodySprite, job), "\xc3\xca\xba\xb8\xc0\xda") << job;  // 초보자
        EXPECT_EQ(JobResourceTables::ByJob(t.imf, job), "\xc3\xca\xba\xb8\xc0\xda");
        EXPECT_EQ(JobResourceTables::ByJob(t.weaponFolder, job), "\xc3\xca\xba\xb8\xc0\xda\\\xc3\xca\xba\xb8\xc0\xda");
        EXPECT_EQ(JobResourceTables::ByJob(t.bodyPalette, job), "\xc3\xca\xba\xb8\xc0\xda");
    }
    // Ids outside the table give an empty string, not the novice default, for numbers too high as
    // well as negative ones.
    EXPECT_EQ(JobResourceTables::ByJob(t.bodySprite, 32001), "");
    EXPECT_EQ(JobResourceTables::ByJob(t.bodySprite, -1), "");
    // Hair styles are looked up, not passed through: male style 2 uses file number 1 and style 32
    // uses number 2, while style 20 happens to keep its own.
    EXPECT_EQ(t.hairMale[2], "1");
    EXPECT_EQ(t.hairFemale[8], "12");
    EXPECT_EQ(t.hairMale[20], "20");
    EXPECT_EQ(t.hairMale[32], "2");
    EXPECT_EQ(t.doramHairFemale[0], "1");
    EXPECT_EQ(t.doramHairFemale[10], "10");
    EXPECT_EQ(t.headgear.size(), 2000u);
    // Entry 0 is empty, and real headgear names start at 1.
    EXPECT_EQ(t.headgear[0], "");
    EXPECT_EQ(t.headgear[1], "_\xba\xb4\xbe\xc6\xb8\xae\xb8\xf0\xc0\xda");  // _병아리모자
    EXPECT_EQ(t.shield[4], "_\xb9\xcc\xb7\xaf\xbd\xaf\xb5\xe5");              // _미러쉴드
    EXPECT_EQ(data->GetNameTableText(1), "\xb0\xcb\xbb\xe7");                 // 검사
    EXPECT_EQ(data->GetNameTableText(28051), "");
}

TEST_F(JobNamesTest, DeploymentRowsScriptsAndBuiltInsWin) {
    // The deployment names job 4012 and tries to rename the built-in row of job 1.
    Data("jobResourceTable.txt",
         "// job#name#body#imf#weapon#palette#other palette#\r\n"
         "4012#Sniper#sniper_body#hunter_imf#hunter\\hunter#sniper_pal##\r\n"
         "1#Renamed#x#x#x#x#x#\r\n"
         "4013#Short#\r\n");
    // Each function answers for a single id and returns nil for the rest, so both outcomes can be
    // checked.
    Scripts(R"(
        function ReqJobName(j) if j == 1002 then return "MOSSLE" end return nil end
        function ReqAccName(v) if v == 5 then return "_ribbon" end return nil end
        function ReqWeaponName(t) if t == 1 then return "_dagger" end return nil end
    )");
    Init(kServiceAmerica);
    const JobResourceTables& t = data->Tables().jobResources;
    EXPECT_EQ(JobResourceTables::ByJob(t.bodySprite, 4012), "sniper_body");
    EXPECT_EQ(JobResourceTables::ByJob(t.bodyPalette, 4012), "sniper_pal");
    EXPECT_STREQ(data->LookupJobSpriteName(4012, 1), "Sniper");
    EXPECT_STREQ(data->LookupJobSpriteName(1, 1), "Swordman");
    // The built-in row wins as a whole: the sprite "x" is refused along with the name "Renamed".
    EXPECT_EQ(JobResourceTables::ByJob(t.bodySprite, 1), "\xb0\xcb\xbb\xe7");  // 검사
    EXPECT_STREQ(data->LookupJobSpriteName(4013, 1), "Zadiro");             // the short row is dropped
    EXPECT_STREQ(data->LookupJobSpriteName(1002, 1), "MOSSLE");
    EXPECT_STREQ(data->LookupJobSpriteName(1003, 1), "Zadiro");             // nil keeps the default
    EXPECT_EQ(t.headgear[5], "_ribbon");
    EXPECT_EQ(t.weapon[1], "_dagger");
    // Where the script returns nil, a weapon entry without a built-in text stays empty.
    EXPECT_EQ(t.weapon[2], "");
}

}  // namespace

namespace {

TEST_F(JobNamesTest, EveryJobBelow31AsksTheSexTables) {
    // No Init runs here; the entry is put straight into the table for sex 0. Negative ids use the
    // same tables as the base jobs, so the name is found for sex 0, and sex 1 gives an empty
    // string.
    data->m_jobNamesSex0[-3] = "Shade";
    EXPECT_STREQ(data->LookupJobSpriteName(-3, 0), "Shade");
    EXPECT_STREQ(data->LookupJobSpriteName(-3, 1), "");
}

}  // namespace
