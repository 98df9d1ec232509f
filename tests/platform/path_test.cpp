/*
 * Creates files with known upper and lower case in a temporary directory and checks that
 * game-style paths find them. The working directory is moved there, so results are relative to it.
 * An empty result means that nothing was found.
 */
#include "platform/path.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace {

// The path cache is shared by the whole process, so it is emptied on both sides of a test. cwd is
// declared after dir because it needs its path, and is therefore undone first.
class PathTest : public ::testing::Test {
protected:
    void SetUp() override { platform::ClearPathCache(); }
    void TearDown() override { platform::ClearPathCache(); }
    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
};

}  // namespace

TEST_F(PathTest, MatchesEachPartWithoutRegardToCase) {
    dir.Write("Data/Texture/Effect/Fire.BMP", "x");
    EXPECT_EQ(platform::ResolveDataPath("data\\texture\\effect\\fire.bmp"), "Data/Texture/Effect/Fire.BMP");
    EXPECT_EQ(platform::ResolveDataPath("DATA/TEXTURE//effect\\FIRE.bmp"), "Data/Texture/Effect/Fire.BMP");
    // There is no folder x: the ".." cancels it before anything is looked up on disk.
    EXPECT_EQ(platform::ResolveDataPath("data\\.\\x\\..\\texture"), "Data/Texture");
    EXPECT_EQ(platform::ResolveDataPath("data\\texture\\none.bmp"), "");
    EXPECT_EQ(platform::ResolveDataPath(""), "");
}

TEST_F(PathTest, CacheFollowsRenamesAndRemovals) {
    dir.Write("data/One.txt", "1");
    EXPECT_EQ(platform::ResolveDataPath("data\\one.txt"), "data/One.txt");
    std::filesystem::rename(dir.Path() / "data/One.txt", dir.Path() / "data/ONE.TXT");
    // A cached answer has to be checked against the disk, or the old name would come back.
    EXPECT_EQ(platform::ResolveDataPath("data\\one.txt"), "data/ONE.TXT");
    std::filesystem::remove(dir.Path() / "data/ONE.TXT");
    EXPECT_EQ(platform::ResolveDataPath("data\\one.txt"), "");
}

TEST_F(PathTest, WritePathsReuseTheExistingCase) {
    dir.Write("Save/Old.TXT", "x");
    EXPECT_EQ(platform::ResolveDataPathForWrite("save\\old.txt"), "Save/Old.TXT");
    // The folder takes its case from the disk, while the new file keeps the case it was asked for.
    EXPECT_EQ(platform::ResolveDataPathForWrite("save\\New.txt"), "Save/New.txt");
    // A missing folder is not created; the path is refused.
    EXPECT_EQ(platform::ResolveDataPathForWrite("nofolder\\New.txt"), "");
    EXPECT_EQ(platform::ResolveDataPathForWrite("top.txt"), "top.txt");
}

TEST_F(PathTest, DoubleByteNames) {
    // U+AC00 is "\xB0\xA1" in CP949; on disk its name is UTF-8.
    dir.Write("data/\xEA\xB0\x80.txt", "ga");
    EXPECT_EQ(platform::ResolveDataPath("DATA\\\xB0\xA1.TXT"), "data/\xEA\xB0\x80.txt");
    // A raw CP949 name on disk matches as well.
    dir.Write("raw/\xB0\xA1Z.txt", "raw");
    EXPECT_EQ(platform::ResolveDataPath("raw\\\xB0\xA1z.txt"), "raw/\xB0\xA1Z.txt");
    // Trail bytes in the letter range are part of their character: never folded.
    EXPECT_EQ(platform::FoldCp949Case("AB\xB0Z\xC7\x41"), "ab\xB0Z\xC7\x41");
    dir.Write("ext/\x81\x41.txt", "upper trail");
    // 0x41 and 0x61 are "A" and "a" on their own, but after the lead byte 0x81 they belong to two
    // different characters.
    EXPECT_EQ(platform::ResolveDataPath("ext\\\x81\x61.txt"), "");
}

TEST_F(PathTest, WildcardsInTheLastPart) {
    dir.Write("data/Map01.gat", "x");
    EXPECT_TRUE(platform::DataPathMatchesAny("data\\map*.GAT"));
    EXPECT_TRUE(platform::DataPathMatchesAny("DATA\\map0?.gat"));
    EXPECT_FALSE(platform::DataPathMatchesAny("data\\*.gnd"));
    // Without a wildcard the name itself has to exist, and a folder counts.
    EXPECT_TRUE(platform::DataPathMatchesAny("data"));
    EXPECT_FALSE(platform::DataPathMatchesAny("nodir\\*.gat"));
}
