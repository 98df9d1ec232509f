/*
 * Checks the map property manager's rules: a property is read back by its pair of numbers and is 0
 * until set, a second create fails and leaves the first instance and its values alone, and a flag
 * word writes a fixed row of types. Each test gets a fresh instance, which the fixture creates and
 * destroys.
 */
#include <gtest/gtest.h>

#include "3dlib/mappropertymgr.h"

namespace {

struct MapPropertyMgrTest : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(CMapPropertyMgr::CreateInstance()); }
    void TearDown() override { CMapPropertyMgr::DestroyInstance(); }
    CMapPropertyMgr& mgr() { return *InstanceCMapPropertyMgr(); }
};

TEST_F(MapPropertyMgrTest, SetGetAndClear) {
    EXPECT_EQ(mgr().GetProperty(3, 7), 0);  // never set
    mgr().SetProperty(3, 7, 5);
    mgr().SetProperty(3, 7, -2);  // the last value stays
    mgr().SetProperty(4, 40, 1);
    EXPECT_EQ(mgr().GetProperty(3, 7), -2);
    EXPECT_EQ(mgr().GetProperty(3, 8), 0);
    EXPECT_EQ(mgr().GetProperty(4, 40), 1);
    mgr().Clear();
    EXPECT_EQ(mgr().GetProperty(3, 7), 0);
    EXPECT_EQ(mgr().GetProperty(4, 40), 0);
}

TEST_F(MapPropertyMgrTest, SecondCreateKeepsTheFirstInstance) {
    CMapPropertyMgr* first = InstanceCMapPropertyMgr();
    first->SetProperty(1, 1, 1);
    EXPECT_FALSE(CMapPropertyMgr::CreateInstance());
    EXPECT_EQ(InstanceCMapPropertyMgr(), first);
    EXPECT_EQ(first->GetProperty(1, 1), 1);
}

TEST_F(MapPropertyMgrTest, PacketFlagsSetEachTypeByItsBit) {
    const int32_t types[] = {7, 8, 9, 15, 16, 17, 18, 19, 20, 40, 41};
    mgr().SetProperty(2, 20, 9);
    // Bits 0, 3 and 10 stand for types 7, 15 and 41. Type 20 held 9, but its bit 8 is clear, so it
    // must read 0 afterwards: a clear bit overwrites too.
    mgr().SetPropertyFlags(2, (1u << 0) | (1u << 3) | (1u << 10) | (1u << 11));
    for (int bit = 0; bit < 11; ++bit) {
        const int32_t expected = (bit == 0 || bit == 3 || bit == 10) ? 1 : 0;
        EXPECT_EQ(mgr().GetProperty(2, types[bit]), expected) << types[bit];
    }
    EXPECT_EQ(mgr().GetProperty(2, 42), 0);  // bit 11 names no type
}

}  // namespace
