/*
 * Checks how a job's sprite name is chosen: the map for the requested sex answers first, then the
 * shared job table, and a job found in neither gives an empty string. Sex -1 stands for the
 * character's own sex.
 */
#include <gtest/gtest.h>

#include <string>

#include "clientdata/clientdata.h"

TEST(ClientDataJobSpriteName, PerSexMapsThenTheJobTable) {
    ASSERT_TRUE(CClientData::CreateInstance());
    CClientData* data = InstanceCClientData();
    data->SetJobName(1, "table_swordman");
    data->SetJobName(1002, "glumph");
    data->SetSexJobName(0, 1, "female_swordman");
    data->SetSexJobName(99, 1, "neutral_swordman");
    data->SetSexJobName(0, 4001, "female_high_novice");
    data->SetJobName(2000000000, "ignored");
    struct Case {
        int32_t job, sex, playerSex;
        const char* name;
    } cases[] = {
        {1, 0, 1, "female_swordman"},    {1, 99, 0, "neutral_swordman"}, {1, 1, 0, "table_swordman"},
        {1, -1, 0, "female_swordman"},   {1, -1, 1, "table_swordman"},    {1002, 0, 0, "glumph"},
        {4001, -1, 0, "female_high_novice"}, {4001, 1, 0, ""},          {5000, 0, 0, ""},
        {-3, 0, 0, ""},
    };
    for (const Case& c : cases) {
        // Matters to the rows with sex -1: job 1 gives "female_swordman" after 0 but
        // "table_swordman" after 1.
        data->SetCharSex(c.playerSex);
        EXPECT_STREQ(data->LookupJobSpriteName(c.job, c.sex), c.name) << c.job << " " << c.sex;
    }
    CClientData::DestroyInstance();
}
