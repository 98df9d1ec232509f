#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contents/replay/replayfilemgr.h"
#include "contents/replay/replaymgr.h"
#include "support/replay_writer.h"
#include "support/temp_dir.h"

namespace {

class ReplayTest : public ::testing::Test {
protected:
    void TearDown() override {
        mgr.CloseFile();
        mgr.SetPlayState(CReplayMgr::STATE_IDLE);
    }
    void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
        dir.Write("Replay/" + name, std::string(bytes.begin(), bytes.end()));
    }
    ReplayFileContent Content() {
        ReplayFileContent content;
        content.info = ReplayInfo(2, "Hero", "velmoran", 1);
        content.chunks[3] = {1, 2, 3, 4, 5, 6, 7};
        content.chunks[23] = {9, 9, 9, 9};
        content.records = {{1, 100, {0x8A, 0, 1, 2, 3}}, {2, 250, {0x8D, 0}}, {3, 400, {0x8E, 0, 7}}};
        return content;
    }

    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    CReplayMgr mgr;
};

}  // namespace

TEST(ReplayFormat, ScrambleLeavesTheTailAndUndoesItself) {
    std::vector<uint8_t> block = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const std::vector<uint8_t> original = block;
    replay::Scramble(block, 0x0D0C07EA, 0x2A051100);
    EXPECT_NE(std::vector<uint8_t>(block.begin(), block.begin() + 8),
              std::vector<uint8_t>(original.begin(), original.begin() + 8));
    EXPECT_EQ(std::vector<uint8_t>(block.begin() + 8, block.end()),
              std::vector<uint8_t>(original.begin() + 8, original.end()));
    replay::Scramble(block, 0x0D0C07EA, 0x2A051100);
    EXPECT_EQ(block, original);
}

TEST(ReplayFormat, InfoItemsOverlongOrUnknownAreContained) {
    replay::Info info = ReplayInfo(5, "Hero", "dorvek", 0);
    std::vector<uint8_t> bytes = replay::WriteInfo(info);
    EXPECT_EQ(bytes.size(), 254u);
    // An extra item after the begin item, and a name longer than its field.
    std::vector<uint8_t> extra = {0x10, 0x27, 3, 0, 0, 0, 1, 2, 3};
    bytes.insert(bytes.begin() + 6, extra.begin(), extra.end());
    std::vector<uint8_t> longName = {0xC4, 0x03, 80, 0, 0, 0};
    longName.insert(longName.end(), 80, 'x');
    bytes.insert(bytes.end() - 6, longName.begin(), longName.end());
    replay::Info read;
    ASSERT_TRUE(replay::ReadInfo(bytes, &read));
    EXPECT_EQ(read.serviceType, 5);
    EXPECT_EQ(std::string(read.name), std::string(63, 'x'));
    EXPECT_EQ(read.totalTime, 60000u);

    bytes[0] = 0;  // the first item must be the begin item
    EXPECT_FALSE(replay::ReadInfo(bytes, &read));
    EXPECT_FALSE(replay::ReadInfo({}, &read));
    // Cut short: what was read stays, no read past the end.
    std::vector<uint8_t> cut = replay::WriteInfo(info);
    cut.resize(40);
    replay::Info partial;
    EXPECT_TRUE(replay::ReadInfo(cut, &partial));
    EXPECT_EQ(partial.serviceType, 5);
}

TEST_F(ReplayTest, OpensAFileWithItsInfoAndChunks) {
    Put("a.qrf", WriteReplayFile(Content()));
    ASSERT_TRUE(mgr.OpenForReading("Replay/a.qrf"));
    EXPECT_EQ(std::string(mgr.GetInfo().name), "Hero");
    EXPECT_EQ(mgr.GetMapName(), "velmoran");
    EXPECT_EQ(mgr.GetInfo().recordCount, 3u);
    EXPECT_EQ(mgr.GetInfo().totalTime, 60000u);
    EXPECT_EQ(mgr.ReadChunk(3), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(mgr.ReadChunk(23), (std::vector<uint8_t>{9, 9, 9, 9}));
    EXPECT_TRUE(mgr.ReadChunk(4).empty());
    EXPECT_TRUE(mgr.ReadChunk(0).empty());
    EXPECT_TRUE(mgr.ReadChunk(25).empty());

    // Service types: 2 accepts 0 to 2, the others only themselves.
    EXPECT_TRUE(mgr.CheckServiceType(2));
    EXPECT_FALSE(mgr.CheckServiceType(1));
}

TEST_F(ReplayTest, PeriodicSaveTakesTheDurationFromTheRecords) {
    ReplayFileContent content = Content();
    content.info.magicCopy = replay::kSavedMagic;
    Put("saved.qrf", WriteReplayFile(content));
    ASSERT_TRUE(mgr.OpenForReading("Replay/saved.qrf"));
    EXPECT_EQ(mgr.GetInfo().totalTime, 250u);  // the stamp of record count - 1

    content.headerMagic = replay::kSavedMagic;  // the second magic is accepted in the header too
    content.info.magicCopy = replay::kMagic;
    Put("saved2.qrf", WriteReplayFile(content));
    EXPECT_TRUE(mgr.OpenForReading("Replay/saved2.qrf"));
}

TEST_F(ReplayTest, BadFilesAreRefusedAndNothingStays) {
    ReplayFileContent wrongMagic = Content();
    wrongMagic.headerMagic = 0x12345678;
    ReplayFileContent noInfo = Content();
    noInfo.writeInfo = false;
    std::vector<uint8_t> truncated = WriteReplayFile(Content());
    truncated.resize(200);
    std::vector<uint8_t> badChunk = WriteReplayFile(Content());
    badChunk[replay::kDirectoryAt + 3 * 10 + 6] = 0xFF;  // chunk 3 offset far past the end
    badChunk[replay::kDirectoryAt + 3 * 10 + 9] = 0x7F;

    Put("magic.qrf", WriteReplayFile(wrongMagic));
    Put("noinfo.qrf", WriteReplayFile(noInfo));
    Put("short.qrf", truncated);
    Put("tiny.qrf", {1, 2, 3});
    for (const char* name : {"Replay/magic.qrf", "Replay/noinfo.qrf", "Replay/short.qrf", "Replay/tiny.qrf",
                             "Replay/missing.qrf"}) {
        EXPECT_FALSE(mgr.OpenForReading(name)) << name;
        EXPECT_FALSE(mgr.IsOpen()) << name;
        EXPECT_TRUE(mgr.ReadChunk(3).empty()) << name;
    }
    Put("chunk.qrf", badChunk);
    ASSERT_TRUE(mgr.OpenForReading("Replay/chunk.qrf"));
    EXPECT_TRUE(mgr.ReadChunk(3).empty());
}

TEST_F(ReplayTest, PlayStatesSetThePlaybackFlag) {
    struct Case {
        int32_t given, state;
        bool flag;
    };
    const Case cases[] = {{6, 6, true}, {1, 1, false}, {5, 6, true}, {8, 8, true}, {4, 1, false}, {99, 1, false}};
    for (const Case& c : cases) {
        mgr.SetPlayState(c.given);
        EXPECT_EQ(mgr.GetPlayState(), c.state) << c.given;
        EXPECT_EQ(ReplayPlaybackFlag, c.flag) << c.given;
    }
}

TEST_F(ReplayTest, AMapEntryRestartsThePlayClockUnlessAMapChangeHoldsIt) {
    struct Case {
        int32_t state;
        uint32_t clock;
    };
    const Case cases[] = {{1, 0}, {2, 0}, {6, 0}, {7, 0}, {3, 5000}, {8, 5000}};
    for (const Case& c : cases) {
        mgr.SetPlayState(c.state);
        mgr.RequestClockJump(5000);
        mgr.ApplyClockJump();
        mgr.ResetCounters();
        EXPECT_EQ(mgr.GetPlayClock(), c.clock) << c.state;
    }
    mgr.SetPlayState(1);
}

TEST_F(ReplayTest, FileListNumbersSelectionAndOpening) {
    Put("TervalonReplay_0002.qrf", WriteReplayFile(Content()));
    Put("TervalonReplay_0001.qrf", WriteReplayFile(Content()));
    Put("TervalonReplay_00004.qrf", WriteReplayFile(Content()));  // five digits: number 0
    Put("notes.txt", {1});
    dir.Write("Replay/folder.qrf/inner", "x");
    CReplayFileMgr files;
    files.ScanReplayFolder();
    ASSERT_EQ(files.GetFiles().size(), 3u);
    EXPECT_EQ(std::string(files.GetName(0)), "TervalonReplay_00004.qrf");
    EXPECT_EQ(files.GetFiles()[0].number, 0);
    EXPECT_EQ(files.GetFiles()[1].number, 1);
    EXPECT_EQ(files.GetFiles()[2].number, 2);
    EXPECT_EQ(files.GetName(3), nullptr);
    EXPECT_EQ(files.GetSelected(), -1);

    EXPECT_EQ(files.Open(CReplayFileMgr::OPEN_SELECTED), 0);  // no recorder linked
    ASSERT_TRUE(files.SetReplayMgr(&mgr));
    EXPECT_FALSE(files.SetReplayMgr(nullptr));
    EXPECT_EQ(files.Open(CReplayFileMgr::OPEN_SELECTED), 0);  // nothing selected
    EXPECT_FALSE(files.SelectFile(-1));
    EXPECT_TRUE(files.SelectFile(10));
    EXPECT_EQ(files.GetSelected(), 2);
    EXPECT_EQ(files.Open(CReplayFileMgr::OPEN_SELECTED), 1);
    EXPECT_EQ(files.GetPath(), "Replay\\TervalonReplay_0002.qrf");

    // The command-line file, and a name longer than the path buffer.
    ASSERT_NE(files.SetFileName("Replay\\TervalonReplay_0001.qrf"), nullptr);
    EXPECT_EQ(files.Open(CReplayFileMgr::OPEN_GIVEN), 1);
    EXPECT_EQ(std::string(files.SetFileName(std::string(400, 'n'))).size(), CReplayFileMgr::kPathSize - 1);
    files.m_useGivenName = false;
    EXPECT_EQ(files.SetFileName("other"), nullptr);

    // The stored server list: counts above 100 keep nothing.
    std::vector<uint8_t> servers(CReplayFileMgr::kServerEntrySize * 2, 0x5A);
    files.StoreServers(2, servers.data());
    EXPECT_EQ(files.GetServerCount(), 2);
    EXPECT_EQ(files.GetServerList()[319], 0x5A);
    files.StoreServers(101, servers.data());
    EXPECT_EQ(files.GetServerCount(), 0);
}
