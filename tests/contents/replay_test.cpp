/*
 * Checks the replay file format, the recorder and player CReplayMgr, and the file list
 * CReplayFileMgr. The reading tests build a file in memory, store it in a temporary Replay folder
 * and open it through mgr; the writing tests record through mgr and read the result back with a
 * second manager. Time comes from a fake clock, so record stamps and the play clock are exact
 * numbers. SetPlayState also drives the global ReplayPlaybackFlag, which outlives a manager, so
 * the state is put back to idle after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/bytereader.h"
#include "base/bytewriter.h"
#include "contents/replay/replayfilemgr.h"
#include "contents/replay/replaymgr.h"
#include "platform/clock.h"
#include "support/replay_writer.h"
#include "support/temp_dir.h"

namespace {

class ReplayTest : public ::testing::Test {
protected:
    // The file is closed here, while the temporary folder still exists; on Windows an open file
    // could keep the folder from being removed.
    void TearDown() override {
        mgr.CloseFile();
        mgr.SetPlayState(CReplayMgr::STATE_IDLE);
    }
    void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
        dir.Write("Replay/" + name, std::string(bytes.begin(), bytes.end()));
    }
    // The last record is stamped 400 ms while the info states 60000 ms, so a test can tell which
    // of the two a duration was taken from. The chunks are 7 and 4 bytes long, one with a tail
    // past its whole words and one without.
    ReplayFileContent Content() {
        ReplayFileContent content;
        content.info = ReplayInfo(2, "Hero", "velmoran", 1);
        content.chunks[3] = {1, 2, 3, 4, 5, 6, 7};
        content.chunks[23] = {9, 9, 9, 9};
        content.records = {{1, 100, {0x8A, 0, 1, 2, 3}}, {2, 250, {0x8D, 0}}, {3, 400, {0x8E, 0, 7}}};
        return content;
    }

    // The later members rely on the earlier ones: the working directory needs the folder, and mgr
    // comes last so that it is destroyed while the clock and the folder still exist.
    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    platform::ScopedFakeClock clock{50000};
    CReplayMgr mgr;
};

// A packet of the id, as long as the packet length table frames it (a
// variable one with its own length field), its body counting up from `fill`.
std::vector<uint8_t> Packet(uint16_t id, size_t length, uint8_t fill = 1) {
    std::vector<uint8_t> bytes(length);
    for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>(fill + i);
    // The id goes in low byte first and overwrites the first two bytes of the count. With fill 1
    // and id 0x0080 a 7-byte packet is 80 00 03 04 05 06 07.
    bytes[0] = static_cast<uint8_t>(id);
    bytes[1] = static_cast<uint8_t>(id >> 8);
    return bytes;
}
std::vector<uint8_t> VariablePacket(uint16_t id, uint16_t length) {
    std::vector<uint8_t> bytes = Packet(id, length);
    // Bytes 2 and 3 hold the length of the whole packet, head included, low byte first.
    bytes[2] = static_cast<uint8_t>(length);
    bytes[3] = static_cast<uint8_t>(length >> 8);
    return bytes;
}

std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The records a played file releases, with the play clock far ahead.
std::vector<std::vector<uint8_t>> PlayAll(CReplayMgr& player) {
    // The state has to be playing, or no record is released. The target far ahead of the clock
    // then makes all stamps due at once, so no real or fake time has to pass.
    player.SetPlayState(CReplayMgr::STATE_PLAYING);
    player.SetSeekTarget(player.GetPlayClock() + 100000000u);
    std::vector<std::vector<uint8_t>> packets;
    // A packet length is a 16-bit value, so 65536 bytes hold any record and none is dropped for
    // want of room.
    std::vector<uint8_t> buffer(0x10000);
    uint16_t id = 0, length = 0;
    while (player.ReadNextPacket(buffer.data(), buffer.size(), &id, &length))
        packets.emplace_back(buffer.begin(), buffer.begin() + length);
    // This ends the pending jump, so the player is not left waiting when it goes back to idle.
    player.ApplySeek();
    player.SetPlayState(CReplayMgr::STATE_IDLE);
    return packets;
}

}  // namespace

TEST(ReplayFormat, ScrambleLeavesTheTailAndUndoesItself) {
    // Eleven bytes are two whole 4-byte words and a tail of three. The words change and the tail
    // stays, and a second pass with the same date and time word gives the first bytes back.
    std::vector<uint8_t> block = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const std::vector<uint8_t> original = block;
    replay::Scramble(block, 0x0D0C07EA, 0x2A051100);
    EXPECT_NE(std::vector<uint8_t>(block.begin(), block.begin() + 8),
              std::vector<uint8_t>(original.begin(), original.begin() + 8));
    EXPECT_EQ(std::vector<uint8_t>(block.begin() + 8, block.end()),
              std::vector<uint8_t>(original.begin() + 8, original.end()));
    replay::Scramble(block, 0x0D0C07EA, 0x2A051100);
    EXPECT_EQ(block, original);
    // The multiplier is the time word shifted, nothing more: a recording
    // begun at 00:00:00 leaves its words as they are.
    replay::Scramble(block, 0x0D0C07EA, 0);
    EXPECT_EQ(block, original);
}

TEST(ReplayFormat, InfoItemsOverlongOrUnknownAreContained) {
    replay::Info info = ReplayInfo(5, "Hero", "dorvek", 0);
    std::vector<uint8_t> bytes = replay::WriteInfo(info);
    EXPECT_EQ(bytes.size(), 254u);
    // An extra item after the begin item, and a name longer than its field.
    std::vector<uint8_t> extra = {0x10, 0x27, 3, 0, 0, 0, 1, 2, 3};
    // An item is a 2-byte id, a 4-byte length and the data. The extra one has id 0x2710 and 3
    // bytes, and goes in after the 6-byte begin item; a reader that does not skip it by its length
    // would lose its place in all items after it.
    bytes.insert(bytes.begin() + 6, extra.begin(), extra.end());
    std::vector<uint8_t> longName = {0xC4, 0x03, 80, 0, 0, 0};
    longName.insert(longName.end(), 80, 'x');
    // The long name goes in before the last six bytes, so it comes after the real name and
    // replaces it. Of its 80 characters 63 are kept, since the field needs its last byte for the
    // terminator.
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
    // Forty bytes end inside the item list, yet the read succeeds with the items before the cut.
    // The caller gets true for an incomplete info.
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
    // Chunk 4 is a valid number that this file does not hold, while 0 and 25 lie outside the
    // numbers. The three give the same empty result, so a caller cannot tell these cases apart.
    EXPECT_TRUE(mgr.ReadChunk(4).empty());
    EXPECT_TRUE(mgr.ReadChunk(0).empty());
    EXPECT_TRUE(mgr.ReadChunk(25).empty());

    // Service types: 2 accepts 0 to 2, the others only themselves.
    EXPECT_TRUE(mgr.CheckServiceType(2));
    EXPECT_FALSE(mgr.CheckServiceType(1));
}

TEST_F(ReplayTest, PeriodicSaveTakesTheDurationFromTheRecords) {
    ReplayFileContent content = Content();
    // The second magic in the info marks a file whose stated duration cannot be relied on, so
    // opening walks the records and takes the stamp of the last one. The 60000 ms in the info are
    // replaced by 400.
    content.info.magicCopy = replay::kSavedMagic;
    Put("saved.qrf", WriteReplayFile(content));
    ASSERT_TRUE(mgr.OpenForReading("Replay/saved.qrf"));
    EXPECT_EQ(mgr.GetInfo().totalTime, 400u);  // the stamp of the last record

    content.headerMagic = replay::kSavedMagic;  // the second magic is accepted in the header too
    content.info.magicCopy = replay::kMagic;
    Put("saved2.qrf", WriteReplayFile(content));
    EXPECT_TRUE(mgr.OpenForReading("Replay/saved2.qrf"));
}

TEST_F(ReplayTest, BadFilesAreRefusedAndNothingStays) {
    ReplayFileContent wrongMagic = Content();
    // Four refused files each break a different step: the magic in the header, the info chunk, the
    // length of the file and a file of three bytes. The fifth name has no file at all.
    wrongMagic.headerMagic = 0x12345678;
    ReplayFileContent noInfo = Content();
    noInfo.writeInfo = false;
    std::vector<uint8_t> truncated = WriteReplayFile(Content());
    truncated.resize(200);
    std::vector<uint8_t> badChunk = WriteReplayFile(Content());
    // A directory entry is 10 bytes: a 2-byte number, a 4-byte length and a 4-byte offset. Bytes 6
    // and 9 are the lowest and highest byte of the offset, which thus becomes at least 0x7F000000.
    badChunk[replay::kDirectoryAt + 3 * 10 + 6] = 0xFF;  // chunk 3 offset far past the end
    badChunk[replay::kDirectoryAt + 3 * 10 + 9] = 0x7F;

    Put("magic.qrf", WriteReplayFile(wrongMagic));
    Put("noinfo.qrf", WriteReplayFile(noInfo));
    Put("short.qrf", truncated);
    Put("tiny.qrf", {1, 2, 3});
    Put("good.qrf", WriteReplayFile(Content()));
    for (const char* name : {"Replay/magic.qrf", "Replay/noinfo.qrf", "Replay/short.qrf", "Replay/tiny.qrf",
                             "Replay/missing.qrf"}) {
        // The good file is opened before each bad one, so that anything the refused open fails to
        // clear would show up as the good file's data.
        ASSERT_TRUE(mgr.OpenForReading("Replay/good.qrf"));
        EXPECT_FALSE(mgr.OpenForReading(name)) << name;
        EXPECT_FALSE(mgr.IsOpen()) << name;
        EXPECT_TRUE(mgr.ReadChunk(3).empty()) << name;
        // Neither the refused file's header block nor the good file's items stay.
        EXPECT_EQ(mgr.GetInfo().magic, 0u) << name;
        EXPECT_EQ(mgr.GetInfo().dateWord, 0u) << name;
        EXPECT_EQ(mgr.GetInfo().timeWord, 0u) << name;
        EXPECT_STREQ(mgr.GetInfo().name, "") << name;
        EXPECT_EQ(mgr.GetInfo().recordCount, 0u) << name;
    }
    Put("chunk.qrf", badChunk);
    // One bad chunk offset does not refuse the whole file; just that chunk reads as empty.
    ASSERT_TRUE(mgr.OpenForReading("Replay/chunk.qrf"));
    EXPECT_TRUE(mgr.ReadChunk(3).empty());
}

// The row order matters, because some arguments keep the flag of the row before: 4 follows 6 and
// keeps true, 5 follows 1 and keeps false. The state itself can also differ from the argument: 4
// and 99 end in state 1, and 5 ends in 6.
TEST_F(ReplayTest, PlayStatesSetThePlaybackFlag) {
    struct Case {
        int32_t given, state;
        bool flag;
    };
    // 4, 5 and unknown arguments leave the flag as the case before left it.
    const Case cases[] = {{6, 6, true},  {4, 1, true},  {1, 1, false}, {5, 6, false},
                          {8, 8, true},  {99, 1, true}, {2, 2, false}, {7, 7, true}};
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
        // The target and ApplySeek bring the clock to 5000 without any time passing, so a 0
        // afterwards can come just from ResetCounters. States 3 and 8 keep the value; the last row
        // already begins with the 5000 that the row before left.
        mgr.SetSeekTarget(5000);
        mgr.ApplySeek();
        mgr.ResetCounters();
        EXPECT_EQ(mgr.GetPlayClock(), c.clock) << c.state;
    }
    mgr.SetPlayState(1);
}

TEST_F(ReplayTest, FileListNumbersSelectionAndOpening) {
    // The files are stored out of order and come back as 0, 1, 2. Neither the text file nor the
    // folder with a matching extension may enter the list.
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

    // Open returns 0 both without a linked manager and without a selection. Setting a null manager
    // is refused and leaves the linked one in place, as the successful open further down needs it.
    EXPECT_EQ(files.Open(CReplayFileMgr::OPEN_SELECTED), 0);  // no recorder linked
    ASSERT_TRUE(files.SetReplayMgr(&mgr));
    EXPECT_FALSE(files.SetReplayMgr(nullptr));
    EXPECT_EQ(files.Open(CReplayFileMgr::OPEN_SELECTED), 0);  // nothing selected
    EXPECT_FALSE(files.SelectFile(-1));
    // An index past the end is accepted and moved to the last file, here from 10 to 2, while a
    // negative one is refused.
    EXPECT_TRUE(files.SelectFile(10));
    EXPECT_EQ(files.GetSelected(), 2);
    EXPECT_EQ(files.Open(CReplayFileMgr::OPEN_SELECTED), 1);
    EXPECT_EQ(files.GetPath(), "Replay\\TervalonReplay_0002.qrf");

    // The command-line file, and a name longer than the path buffer.
    ASSERT_NE(files.SetFileName("Replay\\TervalonReplay_0001.qrf"), nullptr);
    EXPECT_EQ(files.Open(CReplayFileMgr::OPEN_GIVEN), 1);
    // The name is cut to leave one byte of the path buffer for the terminator, so a long command
    // line shortens the name and does not write past the end.
    EXPECT_EQ(std::string(files.SetFileName(std::string(400, 'n'))).size(), CReplayFileMgr::kPathSize - 1);
    files.m_useGivenName = false;
    // Once given names are switched off, a new name is not taken and the call answers with null.
    EXPECT_EQ(files.SetFileName("other"), nullptr);

    // The stored server list: counts above 100 keep nothing.
    std::vector<uint8_t> servers(CReplayFileMgr::kServerEntrySize * 2, 0x5A);
    files.StoreServers(2, servers.data());
    EXPECT_EQ(files.GetServerCount(), 2);
    EXPECT_EQ(files.GetServerList()[319], 0x5A);
    // The buffer holds just two entries, so the count has to be checked before anything is copied;
    // a copy of 101 entries would read far past the vector.
    files.StoreServers(101, servers.data());
    EXPECT_EQ(files.GetServerCount(), 0);
}

// ---- Writing ----

class ReplayWriteTest : public ReplayTest {
protected:
    // Opening for writing does not make missing folders, so the Replay folder has to exist before
    // a recording starts.
    void SetUp() override { std::filesystem::create_directories(dir.Path() / "Replay"); }
    // A recording on the file with its info, the chunks and the records.
    void StartRecording(const char* path) {
        // An ASSERT in this helper leaves the helper and not the test that called it, so a test
        // may go on without an open file after a failure here.
        ASSERT_TRUE(mgr.OpenFile(path, CReplayMgr::MODE_WRITE));
        const uint8_t map[replay::kMapItemSize] = {'d', 'o', 'r', 'v', 'e', 'k'};
        // The date word holds the year in the low 16 bits, then month and day, one byte each. The
        // time word holds hour, minute and second in its three upper bytes, here 01:02:03. It must
        // not be zero, because midnight leaves the payload unscrambled and the check for changed
        // bytes would fail.
        ASSERT_TRUE(mgr.SetRecordInfo(2026u | 12u << 16 | 16u << 24, 1u << 8 | 2u << 16 | 3u << 24, "Hero", map, 3,
                                      150, 170, 4, 1, 2, 0));
        // Packets are taken in the recording state, so the state is set after the file and its
        // info are ready.
        mgr.SetPlayState(CReplayMgr::STATE_RECORDING);
    }
};

TEST_F(ReplayWriteTest, ChunksAndRecordsComeBackByteForByte) {
    StartRecording("Replay\\trip.qrf");
    // Lengths 0 to 3 past a whole word: the tail of each stays as it is.
    const std::vector<uint8_t> chunk23 = Packet(0, 8, 40), chunk3 = Packet(0, 7, 60), chunk14 = Packet(0, 13, 80);
    // The lengths 8, 7 and 13 leave tails of 0, 3 and 1 bytes. Both ways of writing must come back
    // through the same ReadChunk.
    EXPECT_TRUE(mgr.WriteChunkData(23, chunk23, CReplayMgr::CHUNK_APPEND));
    EXPECT_TRUE(mgr.WriteChunkData(3, chunk3, CReplayMgr::CHUNK_APPEND));
    EXPECT_TRUE(mgr.WriteChunkRaw(14, chunk14.data(), static_cast<int32_t>(chunk14.size()), CReplayMgr::CHUNK_APPEND));
    for (int32_t bad : {0, 25}) EXPECT_FALSE(mgr.WriteChunkData(bad, {1}, CReplayMgr::CHUNK_APPEND)) << bad;
    // A rewrite goes over the place the chunk already has in the file, so 2 bytes in place of 7
    // are refused. The later read of chunk 3 shows that the refusal left the first content alone.
    EXPECT_FALSE(mgr.WriteChunkData(3, {1, 2}, CReplayMgr::CHUNK_REWRITE)) << "a rewrite keeps its length";
    ASSERT_TRUE(mgr.WriteChunk(CReplayMgr::CHUNK_INFO));
    // The chunks come first and the record stream starts at this mark, whose offset the directory
    // later gives. The timing starts after it, so the stamps count from here.
    mgr.MarkRecordStart();
    mgr.StartTiming();
    const std::vector<std::vector<uint8_t>> packets = {Packet(0x0080, 7), Packet(0x0073, 11),
                                                       VariablePacket(0x0075, 14), Packet(0x008A, 29)};
    // The stamps are 100, 200, 300 and 400 ms. Update runs after each packet, so the first record
    // still carries frame 0.
    for (size_t i = 0; i < packets.size(); ++i) {
        clock.Advance(100);
        EXPECT_TRUE(mgr.RecordPacketBuffer(packets[i], CReplayMgr::STAMP_TIMED)) << i;
        mgr.Update();
    }
    // A packet without a stamp still counts as a record and keeps its place in the stream, behind
    // the four stamped ones.
    EXPECT_TRUE(mgr.RecordPacketBuffer(Packet(0x0080, 7, 9), CReplayMgr::STAMP_NONE));
    // The duration is the time until StopTiming and not the last stamp: 4 times 100 plus 250 gives
    // 650 ms.
    clock.Advance(250);
    mgr.StopTiming();
    mgr.SetPlayState(CReplayMgr::STATE_IDLE);
    // The directory and the final info are completed on closing, so the file has to be closed
    // before its bytes are compared.
    mgr.CloseFile();

    const std::vector<uint8_t> file = FileBytes(dir.Path() / "Replay" / "trip.qrf");
    const std::vector<uint8_t> text = replay::TextHeader();
    ASSERT_GT(file.size(), replay::kDataStart);
    EXPECT_TRUE(std::equal(text.begin(), text.end(), file.begin()));
    ByteReader raw(file.data(), file.size());
    raw.Seek(replay::kHeaderBlockAt);
    EXPECT_EQ(raw.U32(), replay::kMagic);
    // The first record's head and its payload's unscrambled 3-byte tail.
    raw.Seek(replay::kDirectoryAt + replay::kRecordMarkChunk * replay::kDirectoryEntrySize);
    EXPECT_EQ(raw.U16(), replay::kRecordMarkChunk);
    // The mark has length 0 because it gives just a position; the amount of data behind it follows
    // from the record count and each record's own length.
    EXPECT_EQ(raw.U32(), 0u);
    raw.Seek(raw.U32());
    EXPECT_EQ(raw.U32(), 0u);  // frames since the start
    EXPECT_EQ(raw.U32(), 100u);
    EXPECT_EQ(raw.U16(), 7u);
    const std::span<const uint8_t> payload = raw.Span(7);
    // The 7-byte payload has one whole word, which is scrambled, and the last three bytes stand in
    // the file as they were sent.
    EXPECT_NE(payload[0], packets[0][0]);
    EXPECT_TRUE(std::equal(payload.begin() + 4, payload.end(), packets[0].begin() + 4));

    CReplayMgr reader;
    ASSERT_TRUE(reader.OpenForReading("Replay/trip.qrf"));
    EXPECT_STREQ(reader.GetInfo().name, "Hero");
    EXPECT_EQ(reader.GetMapName(), "dorvek");
    EXPECT_EQ(reader.GetInfo().serviceType, 2);
    EXPECT_EQ(reader.GetInfo().recordCount, 5u);
    EXPECT_EQ(reader.GetInfo().totalTime, 650u);
    // The info stores where the recording ends, so it must equal the real file size once all
    // records are written.
    EXPECT_EQ(reader.GetInfo().endOffset, file.size());
    EXPECT_EQ(reader.ReadChunk(23), chunk23);
    EXPECT_EQ(reader.ReadChunk(3), chunk3);
    EXPECT_EQ(reader.ReadChunk(14), chunk14);
    EXPECT_TRUE(reader.ReadChunk(4).empty());
    std::vector<std::vector<uint8_t>> expected = packets;
    expected.push_back(Packet(0x0080, 7, 9));
    EXPECT_EQ(PlayAll(reader), expected);
}

TEST_F(ReplayWriteTest, APeriodicSaveLeavesAFileThatOpensAfterACrash) {
    StartRecording("Replay\\crash.qrf");
    ASSERT_TRUE(mgr.WriteChunk(CReplayMgr::CHUNK_INFO));
    mgr.MarkRecordStart();
    mgr.StartTiming();
    for (uint32_t ms : {100u, 700u, 1500u}) {
        // The clock started at 50000, so the three records are stamped 100, 700 and 1500 ms.
        clock.Set(50000 + ms);
        mgr.RecordPacketBuffer(Packet(0x0080, 7), CReplayMgr::STAMP_TIMED);
    }
    // This makes one call fewer than a save needs, so the next single call is the one that saves.
    for (int call = 1; call < CReplayMgr::kPeriodicSaveCalls; ++call) mgr.WriteChunk(CReplayMgr::CHUNK_PERIODIC);
    CReplayMgr early;
    EXPECT_FALSE(early.OpenForReading("Replay/crash.qrf")) << "no directory on disk before the first save";
    mgr.WriteChunk(CReplayMgr::CHUNK_PERIODIC);
    EXPECT_EQ(mgr.GetInfo().magicCopy, replay::kSavedMagic);
    // This record is stamped 2000 ms and comes after the save, so the count on disk stays at 3
    // until a final save raises it to 4.
    clock.Set(52000);
    mgr.RecordPacketBuffer(Packet(0x0080, 7), CReplayMgr::STAMP_TIMED);  // after the save: not counted

    // The program stops here: the file holds what the save counted.
    CReplayMgr crashed;
    // A second manager reads the file while the first still has it open, which shows what is
    // really on disk without the work of CloseFile.
    ASSERT_TRUE(crashed.OpenForReading("Replay/crash.qrf"));
    EXPECT_EQ(crashed.GetInfo().recordCount, 3u);
    // The saved magic makes the reader take the duration from the last counted record, 1500 ms,
    // and pay no heed to the record behind it.
    EXPECT_EQ(crashed.GetInfo().totalTime, 1500u);
    EXPECT_EQ(PlayAll(crashed).size(), 3u);

    // A final save later keeps the second magic in the info.
    mgr.StopTiming();
    mgr.CloseFile();
    CReplayMgr closed;
    // After the close the info counts all four records. The magic stays the second one, so the
    // duration again comes from the last stamp, 2000 ms.
    ASSERT_TRUE(closed.OpenForReading("Replay/crash.qrf"));
    EXPECT_EQ(closed.GetInfo().magicCopy, replay::kSavedMagic);
    EXPECT_EQ(closed.GetInfo().recordCount, 4u);
    EXPECT_EQ(closed.GetInfo().totalTime, 2000u);
}

TEST_F(ReplayWriteTest, TheRecorderTakesOnlyRecordablePacketsInState2) {
    mgr.ClearRecords();
    // No file is open in this test. The records gather in memory, where their number and content
    // can be checked directly.
    mgr.SetPlayState(CReplayMgr::STATE_RECORDING);
    struct Case {
        std::vector<uint8_t> packet;
        bool chatOn, recorded;
    };
    const Case cases[] = {
        {Packet(0x0080, 7), true, true},
        {Packet(0x0070, 3), true, false},  // the length table does not mark it
        {VariablePacket(0x008D, 8), true, true},
        {VariablePacket(0x008D, 8), false, false},  // chat needs option byte 6
        {Packet(0x0080, 7), false, true},
        {Packet(0x08AE, 6), false, true},  // the windows' own actions
        {{0x80}, true, false},
    };
    for (const Case& c : cases) {
        uint8_t options[replay::kOptionCount];
        // All options start switched on and byte 6 alone varies, so a refused chat packet can be
        // traced to that option. The case with a single byte is too short to hold an id.
        std::fill(std::begin(options), std::end(options), uint8_t{1});
        options[6] = c.chatOn ? 1 : 0;
        mgr.SetOptions(options, replay::kOptionCount);
        const size_t before = mgr.GetRecords().size();
        EXPECT_EQ(mgr.RecordPacketBuffer(c.packet, CReplayMgr::STAMP_TIMED), c.recorded) << c.packet.size();
        // The return value and the list must agree: a refused packet leaves no trace, an accepted
        // one adds exactly one record.
        EXPECT_EQ(mgr.GetRecords().size(), before + (c.recorded ? 1 : 0));
    }
    EXPECT_FALSE(mgr.RecordPacket(0, nullptr, CReplayMgr::STAMP_TIMED));

    // Held by a map change: nothing is written, but the kept packets follow.
    mgr.SetPlayState(CReplayMgr::STATE_RECORDING_HELD);
    // While recording is held, the normal path refuses packets, but an id with the keep flag can
    // still be stored for later. GetKeptPacket returns null for an id without a stored packet, so
    // the pointer is checked before it is used.
    const std::vector<uint8_t> kept = Packet(0x099B, 8);
    EXPECT_FALSE(mgr.RecordPacketBuffer(Packet(0x0080, 7), CReplayMgr::STAMP_TIMED));
    EXPECT_TRUE(mgr.KeepLastPacket(0x099B, 8, kept.data()));
    EXPECT_FALSE(mgr.KeepLastPacket(0x0080, 7, kept.data())) << "no keep flag";
    EXPECT_FALSE(mgr.KeepLastPacket(2931, 8, kept.data()));
    ASSERT_NE(mgr.GetKeptPacket(0x099B), nullptr);
    EXPECT_EQ(*mgr.GetKeptPacket(0x099B), kept);

    // The kept packets open the record stream of the next recording, unstamped.
    mgr.ClearRecords();
    // ClearRecords empties the record list and leaves the kept packets, which is what lets them
    // open the next recording. RecordStatePackets runs in the recording state and gives the kept
    // packet the stamp 0, so playback releases it first.
    mgr.SetPlayState(CReplayMgr::STATE_RECORDING);
    mgr.RecordStatePackets();
    ASSERT_FALSE(mgr.GetRecords().empty());
    EXPECT_EQ(mgr.GetRecords()[0].bytes, kept);
    EXPECT_EQ(mgr.GetRecords()[0].milliseconds, 0u);
    mgr.ClearRecords();
}

TEST_F(ReplayWriteTest, ThePeriodicSaveCounterRunsOnAcrossRecordings) {
    constexpr int kFirstCalls = 700;
    StartRecording("Replay\\first.qrf");
    ASSERT_TRUE(mgr.WriteChunk(CReplayMgr::CHUNK_INFO));
    // The 700 calls must stay below the number that triggers a save, so the first recording ends
    // without one and hands its count on.
    for (int call = 0; call < kFirstCalls; ++call) mgr.WriteChunk(CReplayMgr::CHUNK_PERIODIC);
    mgr.CloseFile();
    StartRecording("Replay\\second.qrf");
    ASSERT_TRUE(mgr.WriteChunk(CReplayMgr::CHUNK_INFO));
    // The loop starts at 701, so both recordings together are one call short of a save. If opening
    // or closing a file reset the counter, the call after the loop would not yet set the magic.
    for (int call = kFirstCalls + 1; call < CReplayMgr::kPeriodicSaveCalls; ++call)
        mgr.WriteChunk(CReplayMgr::CHUNK_PERIODIC);
    EXPECT_NE(mgr.GetInfo().magicCopy, replay::kSavedMagic);
    mgr.WriteChunk(CReplayMgr::CHUNK_PERIODIC);
    EXPECT_EQ(mgr.GetInfo().magicCopy, replay::kSavedMagic) << "the calls of the first recording count";
    mgr.CloseFile();
    mgr.SetPlayState(CReplayMgr::STATE_IDLE);
}

// ---- Playback ----

class ReplayPlayTest : public ReplayTest {
protected:
    // A ten-minute replay: a record every 30 s, map changes at 120 s and 280 s.
    void LoadTenMinutes() {
        std::vector<CReplayMgr::Record> records;
        // The loop gives 21 records from 0 to 600000 ms. The fill byte is the index of the record,
        // so packets with the same id still differ in their body.
        for (uint32_t ms = 0; ms <= 600000; ms += 30000) {
            CReplayMgr::Record record;
            record.milliseconds = ms;
            record.bytes = Packet(0x0080, 7, static_cast<uint8_t>(ms / 30000));
            records.push_back(record);
            // The map change packet follows 10 s after the record it is paired with, so the two
            // are stamped 130000 and 280000 ms and the list stays in time order.
            if (ms == 120000 || ms == 270000) {
                record.milliseconds = ms + 10000;
                record.bytes = Packet(0x0091, 22, static_cast<uint8_t>(ms / 30000));
                records.push_back(record);
            }
        }
        // The records go in without a file, and the duration becomes the last stamp, 600000 ms.
        // The counters are reset after that, so the clock and the read position start at the
        // beginning.
        mgr.SetPlaybackRecords(records);
        mgr.ResetCounters();
    }
    // Ids released at the current clock.
    std::vector<uint16_t> Release() {
        std::vector<uint16_t> ids;
        // 64 bytes are enough for the 22-byte map change. The test with damaged records relies on
        // this size, because its 100-byte packet must not fit.
        uint8_t buffer[64];
        uint16_t id = 0, length = 0;
        while (mgr.ReadNextPacket(buffer, sizeof buffer, &id, &length)) ids.push_back(id);
        return ids;
    }
};

TEST_F(ReplayPlayTest, TheClockRunsAtTheSpeedAndStopsAtTheEnd) {
    LoadTenMinutes();
    mgr.SetPlayState(CReplayMgr::STATE_PLAYING);
    struct Step {
        int speedSteps;  // > 0 faster, < 0 slower
        float speed;
        int32_t index;
        uint32_t advance, clock;
    };
    // Each row goes on from the one before. Two steps up reach 4.0, so 1000 ms of real time add
    // 4000 to the clock; four steps down reach 0.25 and add 250. A step past either end changes
    // nothing, and the index runs from 1 at 0.25 to 5 at 4.0.
    const Step steps[] = {{0, 1.0f, 3, 1000, 1000}, {2, 4.0f, 5, 1000, 5000}, {1, 4.0f, 5, 0, 5000},
                          {-4, 0.25f, 1, 1000, 5250}, {-1, 0.25f, 1, 0, 5250}, {1, 0.5f, 2, 1000, 5750}};
    for (const Step& s : steps) {
        for (int i = 0; i < s.speedSteps; ++i) mgr.SpeedUp();
        for (int i = 0; i > s.speedSteps; --i) mgr.SlowDown();
        EXPECT_EQ(mgr.GetSpeed(), s.speed);
        EXPECT_EQ(mgr.GetSpeedIndex(), s.index);
        clock.Advance(s.advance);
        EXPECT_EQ(mgr.Update(), 1);
        EXPECT_EQ(mgr.GetPlayClock(), s.clock);
    }
    // Paused, the clock stands still.
    mgr.SetPlayState(CReplayMgr::STATE_PAUSED);
    clock.Advance(5000);
    // Update still runs during the pause and takes in the 5000 ms that passed, but adds none of it
    // to the play clock.
    mgr.Update();
    EXPECT_EQ(mgr.GetPlayClock(), 5750u);
    for (float other : {8.0f, 16.0f, 3.0f}) {
        // Speeds that the step keys do not reach can be set directly: 8 has index 6 and 16 has
        // index 7, while a speed outside the list is shown as index 0.
        mgr.SetSpeed(other);
        EXPECT_EQ(mgr.GetSpeedIndex(), other == 3.0f ? 0 : other == 8.0f ? 6 : 7);
    }
    mgr.SetSpeed(1.0f);
    EXPECT_EQ(mgr.GetPlayTimeHMS(), 10u << 16);  // 0 h 10 min 0 s

    // The end of the clock pauses the replay once.
    mgr.SetPlayState(CReplayMgr::STATE_PLAYING);
    clock.Advance(700000);
    // The result is 0 just for the step that reaches the end. The clock is cut back to the
    // duration and the state becomes paused, so the next call is an ordinary paused step and
    // returns 1 again.
    EXPECT_EQ(mgr.Update(), 0);
    EXPECT_EQ(mgr.GetPlayState(), CReplayMgr::STATE_PAUSED);
    EXPECT_EQ(mgr.GetPlayClock(), 600000u);
    EXPECT_EQ(mgr.Update(), 1);
}

TEST_F(ReplayPlayTest, RecordsComeOutWhenDueAndNeverPastTheEnd) {
    ReplayFileContent content = Content();
    // The duration is set below the last stamp, so the record at 900 ms lies behind the end and
    // must not come out even when the clock is pushed far ahead.
    content.info.totalTime = 600;
    content.records = {{0, 0, Packet(0x0080, 7)},
                       {0, 300, Packet(0x0073, 11)},
                       {0, 600, Packet(0x0080, 7)},
                       {0, 900, Packet(0x0073, 11)}};  // stamped past the duration
    Put("due.qrf", WriteReplayFile(content));
    ASSERT_TRUE(mgr.OpenForReading("Replay/due.qrf"));
    mgr.ResetCounters();
    mgr.SetPlayState(CReplayMgr::STATE_PAUSED);
    EXPECT_TRUE(Release().empty()) << "paused";
    mgr.SetPlayState(CReplayMgr::STATE_PLAYING);
    EXPECT_EQ(Release(), (std::vector<uint16_t>{0x0080}));
    // One ms before the stamp nothing is released, and at exactly 300 ms the record is due, so the
    // comparison includes the stamp itself.
    clock.Advance(299);
    mgr.Update();
    EXPECT_TRUE(Release().empty());
    clock.Advance(1);
    mgr.Update();
    EXPECT_EQ(Release(), (std::vector<uint16_t>{0x0073}));
    clock.Advance(5000);
    // The step of 5000 ms is cut to the duration of 600, which makes the record at 600 due. The
    // pause that comes with the end does not hold it back, unlike the pause set by hand at the
    // start.
    EXPECT_EQ(mgr.Update(), 0);
    EXPECT_EQ(Release(), (std::vector<uint16_t>{0x0080})) << "stamped at the end: still released";
    EXPECT_TRUE(Release().empty());
    mgr.SetPlayState(CReplayMgr::STATE_IDLE);
}

TEST_F(ReplayPlayTest, AForwardJumpRewindsToTheLastMapChangeBeforeIt) {
    LoadTenMinutes();
    mgr.SetPlayState(CReplayMgr::STATE_PLAYING);
    clock.Advance(120000);  // 20 %
    mgr.Update();
    // The records at 0, 30, 60, 90 and 120 s are due; the map change at 130 s is not yet read.
    ASSERT_EQ(Release().size(), 5u);  // 0 to 120 s
    // A jump behind the clock does nothing.
    EXPECT_FALSE(mgr.Seek(60000));
    mgr.SetSeekTarget(60000);
    EXPECT_FALSE(mgr.IsSeekPending());
    EXPECT_EQ(mgr.GetPlayClock(), 120000u);
    // To 300 s: played again from the map change at 280 s.
    ASSERT_TRUE(mgr.Seek(300000));
    // Seek moves the read position, and SetSeekTarget then makes the clock show the target. The
    // position goes to the map change at 280 s, so the records between 130 and 270 s are left out
    // and just the last map with what follows it is played.
    mgr.SetSeekTarget(300000);
    // The second that passes during the jump is not added to the clock, because loading the new
    // state must not make later records due.
    clock.Advance(1000);
    EXPECT_EQ(mgr.Update(), 1);
    EXPECT_EQ(mgr.GetPlayClock(), 300000u) << "the clock waits for the jump";
    EXPECT_EQ(Release(), (std::vector<uint16_t>{0x0091, 0x0080}));  // 280 s, 300 s
    // This ends the waiting, and from here the clock runs again: one more second gives 301000.
    mgr.ApplySeek();
    EXPECT_FALSE(mgr.IsSeekPending());
    clock.Advance(1000);
    mgr.Update();
    EXPECT_EQ(mgr.GetPlayClock(), 301000u);

    // Without a map change on the way the read position stays.
    ASSERT_TRUE(mgr.Seek(400000));
    // No map change lies between 301 and 400 s, so nothing is skipped and the three records in
    // between all come out.
    mgr.SetSeekTarget(400000);
    EXPECT_EQ(Release().size(), 3u);  // 330, 360 and 390 s
    mgr.ApplySeek();
    mgr.SetPlayState(CReplayMgr::STATE_IDLE);
}

TEST_F(ReplayPlayTest, WindowsDuringPlayback) {
    // Outside playback the answer is false for a window that may well be allowed later, so callers
    // have to check the state themselves first.
    EXPECT_FALSE(mgr.IsWindowAllowed(1)) << "not playing";
    mgr.SetPlayState(CReplayMgr::STATE_PLAYING);
    struct Case {
        int32_t window, option;
    };
    // Each window hangs on one option byte, and a set byte blocks it. For window 176 the byte 8
    // decides: 1 refuses it, 0 lets it open with all other options still set.
    const Case byOption[] = {{176, 8}, {178, 2}, {179, 1}, {180, 3}, {183, 5}};
    uint8_t options[replay::kOptionCount];
    for (const Case& c : byOption) {
        std::fill(std::begin(options), std::end(options), uint8_t{1});
        mgr.SetOptions(options, replay::kOptionCount);
        EXPECT_FALSE(mgr.IsWindowAllowed(c.window)) << c.window;
        options[c.option] = 0;
        mgr.SetOptions(options, replay::kOptionCount);
        EXPECT_TRUE(mgr.IsWindowAllowed(c.window)) << c.window;
    }
    // These windows have no option in the table that opens them, while 187 stands for a window
    // that no rule mentions and that is allowed.
    for (int32_t never : {185, 255, 270, 494}) EXPECT_FALSE(mgr.IsWindowAllowed(never)) << never;
    EXPECT_TRUE(mgr.IsWindowAllowed(187));
    std::fill(std::begin(options), std::end(options), uint8_t{1});
    mgr.SetOptions(options, replay::kOptionCount);
    mgr.SetPlayState(CReplayMgr::STATE_IDLE);
}

TEST_F(ReplayPlayTest, DamagedRecordsEndThePlaybackWithoutOverReading) {
    ReplayFileContent content = Content();
    content.records = {{0, 0, Packet(0x0080, 7)},
                       {0, 10, Packet(0x0080, 3)},            // shorter than its framed length: dropped
                       {0, 20, VariablePacket(0x0075, 100)},  // longer than the buffer: dropped
                       {0, 30, Packet(0x0073, 11)},
                       {0, 40, Packet(0x0080, 7)}};
    std::vector<uint8_t> cut = WriteReplayFile(content);
    // Three bytes are missing from the payload of the last record, so its head still promises 7
    // bytes that the file no longer has. The reader has to compare the length with what is left.
    cut.resize(cut.size() - 3);  // the last record cut short
    Put("cut.qrf", cut);
    ASSERT_TRUE(mgr.OpenForReading("Replay/cut.qrf"));
    mgr.SetPlayState(CReplayMgr::STATE_PLAYING);
    // With the target at 50 all five stamps are due, so a record missing from the result was
    // dropped for its content and not for its time.
    mgr.SetSeekTarget(50);
    // Both bad records in the middle are passed over by their stored length, so the good one
    // behind them is still found. The cut one at the end stops the playback for good.
    EXPECT_EQ(Release(), (std::vector<uint16_t>{0x0080, 0x0073}));
    EXPECT_TRUE(Release().empty());

    // A count of 0 is no records, also for the duration's walk.
    ReplayFileContent none = Content();
    none.records.clear();
    // The second magic asks for the duration from the records. With no record there is no last
    // stamp, so the 60000 ms of the info stay.
    none.info.magicCopy = replay::kSavedMagic;
    Put("none.qrf", WriteReplayFile(none));
    ASSERT_TRUE(mgr.OpenForReading("Replay/none.qrf"));
    EXPECT_EQ(mgr.GetInfo().recordCount, 0u);
    EXPECT_EQ(mgr.GetInfo().totalTime, 60000u);
    EXPECT_TRUE(Release().empty());
    // A record stream placed past the end of the file.
    std::vector<uint8_t> far = WriteReplayFile(Content());
    // This is the highest byte of the offset in directory entry 1, the one that gives the start of
    // the record stream.
    far[replay::kDirectoryAt + replay::kDirectoryEntrySize + 9] = 0x7F;
    Put("far.qrf", far);
    // The file still opens, since its info can be read, and even a jump is accepted. The offset
    // has to be checked when records are read, where it counts as an empty stream.
    ASSERT_TRUE(mgr.OpenForReading("Replay/far.qrf"));
    EXPECT_TRUE(mgr.Seek(10000));
    EXPECT_TRUE(Release().empty());
    mgr.SetPlayState(CReplayMgr::STATE_IDLE);
}

// ---- File names ----

TEST_F(ReplayWriteTest, NewRecordingsTakeTheFirstFreeNumberOrTheTypedName) {
    // One byte of content is enough, because choosing a free number looks at the names and does
    // not open the files. With 1, 2 and 4 taken the first gap is 3.
    for (const char* name : {"TervalonReplay_0004.qrf", "TervalonReplay_0001.qrf", "TervalonReplay_0002.qrf",
                             "mine.qrf"})
        Put(name, {1});
    CReplayFileMgr files;
    ASSERT_TRUE(files.SetReplayMgr(&mgr));
    files.m_useGivenName = false;
    EXPECT_EQ(files.Open(CReplayFileMgr::OPEN_RECORD), 1);
    EXPECT_EQ(files.GetPath(), "Replay\\TervalonReplay_0003.qrf");
    mgr.CloseFile();
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "Replay" / "TervalonReplay_0003.qrf"));

    // While given names are used the typed name stands as it is, even empty.
    files.m_useGivenName = true;
    // An empty typed name does not fall back to a number; the path is then just the folder and the
    // extension.
    files.SetFileName("");
    EXPECT_EQ(files.Open(CReplayFileMgr::OPEN_RECORD), 1);
    EXPECT_EQ(files.GetPath(), "Replay\\.qrf");
    mgr.CloseFile();

    struct Case {
        std::string typed;
        bool refuseExisting;
        int32_t result;
        std::string path;
    };
    // With the folder in front and the extension behind, 250 characters grow to a path of 261.
    const std::string tooLong(250, 'n');
    const Case cases[] = {
        {"mine", true, CReplayFileMgr::OPEN_NAME_TAKEN, ""},
        {"mine", false, 1, "Replay\\mine.qrf"},
        {"fresh \xC7\xD1", true, 1, "Replay\\fresh \xC7\xD1.qrf"},
        {"x..y", true, 1, "Replay\\x..y.qrf"},
        {"tab\there", true, 1, "Replay\\tab\there.qrf"},
        {"c:x", true, 1, "Replay\\c:x.qrf"},
        {"no/folder", true, 0, "Replay\\no/folder.qrf"},  // the file cannot be made
        {tooLong, true, 0, ""},                            // past the path buffer
    };
    // The order counts for the first two rows: mine.qrf exists, so it is refused first and then
    // overwritten once the refusal is switched off. The close at the end of each pass frees mgr
    // for the next file.
    for (const Case& c : cases) {
        files.m_refuseExisting = c.refuseExisting;
        files.SetFileName(c.typed);
        EXPECT_EQ(files.Open(CReplayFileMgr::OPEN_RECORD), c.result) << c.typed;
        // The path tells how far Open came. A taken or too long name leaves it empty, while the
        // name with a missing folder keeps its full path, because there it is the creation of the
        // file that fails.
        EXPECT_EQ(files.GetPath(), c.path) << c.typed;
        mgr.CloseFile();
    }
}
