/*
 * Takes the clan record from creation through two stored packets and a reset to destruction, and
 * expects Reset to bring it back to the state of having no clan.
 */
#include "clientdata/claninfomgr.h"

#include <gtest/gtest.h>

TEST(ClanInfoMgr, ResetReturnsToNoClan) {
    ASSERT_TRUE(CClanInfoMgr::CreateInstance());
    EXPECT_FALSE(CClanInfoMgr::CreateInstance());
    CClanInfoMgr& clan = *InstanceCClanInfoMgr();
    EXPECT_TRUE(clan.m_ok);
    EXPECT_FALSE(clan.m_hasClan);

    // A clan information packet as the handlers store it: reset first.
    for (int packet = 0; packet < 2; ++packet) {
        // Without this reset the relations of both passes would pile up to 4; with it the size
        // ends at 2, and the id at 3 + 1 = 4.
        clan.Reset();
        clan.m_clanName = "Wolves";
        clan.m_masterName = "Ana";
        clan.m_clanMap = "velmoran";
        clan.m_clanId = 3 + packet;
        clan.m_hasClan = true;
        clan.m_relations.push_back({0, "Bears"});
        clan.m_relations.push_back({1, "Crows"});
    }
    clan.m_memberCount1 = 12;
    EXPECT_EQ(clan.m_relations.size(), 2u);
    EXPECT_EQ(clan.m_clanId, 4);

    clan.Reset();
    EXPECT_FALSE(clan.m_hasClan);
    EXPECT_TRUE(clan.m_clanName.empty());
    EXPECT_TRUE(clan.m_masterName.empty());
    EXPECT_TRUE(clan.m_clanMap.empty());
    EXPECT_EQ(clan.m_clanId, 0);
    EXPECT_EQ(clan.m_memberCount1, 0);
    EXPECT_TRUE(clan.m_relations.empty());
    CClanInfoMgr::DestroyInstance();
    EXPECT_EQ(InstanceCClanInfoMgr(), nullptr);
}
