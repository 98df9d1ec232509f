/*
 * Checks that CReassemblyPacketMgr creates and destroys the CPacketIdGenerator instance along with
 * its own. Both instances are shared by the whole process, so each test ends by destroying them;
 * otherwise the next test's CreateInstance would fail.
 */
#include "network/packetidgenerator.h"

#include <gtest/gtest.h>

namespace {

TEST(PacketIdGenerator, OutputStaysZeroAndResetsAlike) {
    ASSERT_TRUE(CReassemblyPacketMgr::CreateInstance());
    ASSERT_NE(CPacketIdGenerator::Instance(), nullptr);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(CPacketIdGenerator::Next(0), 0);
    // Other arguments are mixed in between calls with 0, so a state they left behind would show in
    // the next result.
    EXPECT_EQ(CPacketIdGenerator::Next(2), 0);
    EXPECT_EQ(CPacketIdGenerator::Next(0), 0);
    EXPECT_EQ(CPacketIdGenerator::Next(1), 0);
    EXPECT_EQ(CPacketIdGenerator::Next(0), 0);
    CReassemblyPacketMgr::DestroyInstance();
    EXPECT_EQ(CPacketIdGenerator::Instance(), nullptr);
}

TEST(PacketIdGenerator, SecondCreationFailsAndKeepsTheFirst) {
    ASSERT_TRUE(CReassemblyPacketMgr::CreateInstance());
    CReassemblyPacketMgr* mgr = CReassemblyPacketMgr::Instance();
    CPacketIdGenerator* gen = CPacketIdGenerator::Instance();
    EXPECT_FALSE(CReassemblyPacketMgr::CreateInstance());
    EXPECT_EQ(CReassemblyPacketMgr::Instance(), mgr);
    EXPECT_EQ(CPacketIdGenerator::Instance(), gen);
    // The manager has already made the generator, so creating it directly is refused too.
    EXPECT_FALSE(CPacketIdGenerator::CreateInstance());
    CReassemblyPacketMgr::DestroyInstance();
    CReassemblyPacketMgr::DestroyInstance();  // harmless the second time
    EXPECT_EQ(CReassemblyPacketMgr::Instance(), nullptr);
    EXPECT_EQ(CPacketIdGenerator::Instance(), nullptr);
}

}  // namespace
