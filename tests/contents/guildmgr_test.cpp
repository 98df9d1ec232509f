// The guild emblem table: file names, the download queue (one per frame, no
// repeat within a minute), received emblem parts stored as files that the
// emblem resource then loads, and the failed-emblem set.
#include "contents/guild/guildmgr.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "clientdata/clientdata.h"
#include "contents/replay/replaymgr.h"
#include "contents/webservice/asyncworkmgr.h"
#include "contents/webservice/emblemdatamgr.h"
#include "platform/clock.h"
#include "resource/emblemres.h"
#include "resource/resmgr.h"
#include "support/fresh_resources.h"
#include "support/image_writer.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Each test runs against its own set of singletons, created in SetUp and destroyed in TearDown in
// the opposite order. A failed ASSERT in SetUp ends it early and skips the test body, but TearDown
// still runs, so it can meet managers that were not created yet.
class GuildMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(MakeFreshResourceManager());
        ASSERT_TRUE(CClientData::CreateInstance());
        InstanceCClientData()->m_serverName = "Alpha";
        ASSERT_TRUE(CGuildMgr::CreateInstance());
        guilds = g_guildMgr;
        ASSERT_TRUE(CEmblemDataMgr::CreateInstance());
        // Not started: each download stays queued, so the queue counts them.
        ASSERT_TRUE(CAsyncWorkMgr::CreateInstance(1));
    }
    void TearDown() override {
        CAsyncWorkMgr::DestroyInstance();
        CEmblemDataMgr::DestroyInstance();
        CGuildMgr::DestroyInstance();
        CClientData::DestroyInstance();
        CResMgr::DestroyInstance();
        // One test sets this global to true. Left set, it would stop the tests after it from
        // queuing downloads.
        ReplayPlaybackFlag = false;
    }
    // The worker never starts, so nothing leaves its queue and the count only grows. Tests
    // therefore compare running totals, not the downloads of one frame.
    static size_t Downloads() { return InstanceCAsyncWorkMgr()->QueuedRequests(); }
    // One frame: the game asks for the emblem while drawing, then the
    // manager's per-frame step runs.
    void Frame(int32_t guildId) {
        // The returned name is ignored here; the call matters because it queues the request that
        // ProcessRequests then takes up.
        guilds->GetEmblemName(guildId);
        guilds->ProcessRequests();
    }
    // A file that does not exist gives an empty string, which Inflate then turns into its error
    // text, so a comparison with the expected bytes fails readably.
    std::string File(const std::string& name) const {
        std::ifstream in(dir.Path() / "_tmpEmblem" / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::string Inflate(const std::string& packed) {
        // The room must exceed the largest emblem unpacked here, 51200 bytes. uncompress replaces
        // length with the real size, and the resize cuts the string to it; a longer stream would
        // end in the error text.
        std::string out(200000, '\0');
        uLongf length = static_cast<uLongf>(out.size());
        if (uncompress(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(packed.data()),
                       static_cast<uLong>(packed.size())) != Z_OK)
            return "not a zlib stream";
        out.resize(length);
        return out;
    }
    void Piece(uint16_t kind, uint32_t guildId, uint32_t version, std::span<const uint8_t> data = {}) {
        guilds->ReceiveEmblemPiece(kind, guildId, version, data);
    }

    // Members are built in this order before SetUp, so the managers start with the fake clock and
    // inside the temporary folder. On the way out cwd goes before dir, the folder it points to.
    platform::ScopedFakeClock clock{50000};
    TempDir dir;
    // The comma operator writes the file first, so the folder exists on disk before it becomes the
    // working directory.
    ScopedWorkingDir cwd{(dir.Write("data/.keep", ""), dir.Path())};
    CGuildMgr* guilds = nullptr;
};

// The number in the name is the version plus 2147483647, taken as unsigned: 1 gives 2147483648 and
// -1 gives 2147483646. Guild 3000000000 does not fit a signed 32-bit value and would otherwise
// print as -1294967296. In the last case each dot, slash, colon and star of the server name
// becomes one underscore.
TEST_F(GuildMgrTest, FileNamesCarryTheServerTheUnsignedGuildIdAndTheShiftedVersion) {
    struct Case {
        const char* server;
        uint32_t guild;
        int32_t version;
        const char* name;
    };
    const Case cases[] = {
        {"Alpha", 1234, 1, "Alpha_1234_2147483648.ebm"},
        {"Alpha", 3000000000u, 1, "Alpha_3000000000_2147483648.ebm"},
        {"Alpha", 7, 0, "Alpha_7_2147483647.ebm"},
        {"Alpha", 7, -1, "Alpha_7_2147483646.ebm"},
        {"Alpha", 7, 2147483647, "Alpha_7_4294967294.ebm"},
        // A server name cannot reach another folder.
        {"..\\up/x:*", 7, 1, "___up_x___7_2147483648.ebm"},
    };
    for (const Case& c : cases) {
        InstanceCClientData()->m_serverName = c.server;
        EXPECT_EQ(guilds->MakeEmblemFileName(c.guild, c.version), c.name) << c.server << " " << c.guild;
    }
}

// Guild 5 has no version at all, 6 has version 0 and 7 a negative one. A guild needs a version
// above zero before a name is given or a request queued.
TEST_F(GuildMgrTest, UnknownGuildsAndGuildsWithoutEmblemGiveNoNameAndAskNothing) {
    guilds->SetEmblemVersion(6, 0);
    guilds->SetEmblemVersion(7, -3);
    for (int32_t guild : {5, 6, 7}) EXPECT_EQ(guilds->GetEmblemName(guild), "") << guild;
    EXPECT_EQ(guilds->PendingRequests(), 0u);
}

TEST_F(GuildMgrTest, AMissingEmblemIsDownloadedOncePerMinuteWhileItIsWanted) {
    guilds->SetEmblemVersion(1234, 1);
    // The name comes back at once although the file is not there yet, and ten calls leave one
    // entry in the queue because the key is already waiting.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(guilds->GetEmblemName(1234), "Alpha_1234_2147483648.ebm");
    EXPECT_EQ(guilds->PendingRequests(), 1u);
    guilds->ProcessRequests();
    EXPECT_EQ(Downloads(), 1u);
    // Within the minute the key is asked for again and again, and dropped.
    for (uint32_t step : {1u, 30000u, 29998u}) {
        // The steps add up to 59999 ms since the download, one short of the minute, so the last
        // pass checks the limit from below.
        clock.Advance(step);
        Frame(1234);
        EXPECT_EQ(guilds->PendingRequests(), 0u);
        EXPECT_EQ(Downloads(), 1u) << clock.Now();
    }
    clock.Advance(1);  // 60000 ms after the download
    Frame(1234);
    EXPECT_EQ(Downloads(), 2u);

    // Sent just before the clock wraps: the send time + 60000 wraps with it,
    // so the next frame no longer finds the key sent.
    clock.Advance(0xFFFFFFFFu - clock.Now() - 100);
    // The new version is a new key that was never sent. The clock stands 101 ms before its wrap,
    // so the send time plus 60000 becomes 59899. Ten ms later the clock is still a huge number
    // above that, and the key counts as expired.
    guilds->SetEmblemVersion(1234, 2);
    Frame(1234);
    EXPECT_EQ(Downloads(), 3u);
    clock.Advance(10);
    Frame(1234);
    EXPECT_EQ(Downloads(), 4u);
}

// Guild 0 enters the queue like the others and is dropped when its turn comes, which uses up that
// frame. The totals after the four steps are therefore 0, 1, 2 and 2, the last one on an empty
// queue.
TEST_F(GuildMgrTest, TwoMissingEmblemsGoOnTwoFramesAndGuildZeroNeverGoes) {
    for (int32_t guild : {0, 11, 12}) guilds->SetEmblemVersion(guild, 2);
    for (int32_t guild : {0, 11, 12}) guilds->GetEmblemName(guild);
    EXPECT_EQ(guilds->PendingRequests(), 3u);
    guilds->ProcessRequests();  // guild 0: dropped, no download this frame
    EXPECT_EQ(Downloads(), 0u);
    guilds->ProcessRequests();
    EXPECT_EQ(Downloads(), 1u);
    guilds->ProcessRequests();
    EXPECT_EQ(Downloads(), 2u);
    guilds->ProcessRequests();
    EXPECT_EQ(Downloads(), 2u);
}

// The name is still given during playback, so drawing can use a file that is already stored; just
// the request is held back.
TEST_F(GuildMgrTest, NothingIsAskedForWhileAReplayPlaysBack) {
    guilds->SetEmblemVersion(1234, 1);
    ReplayPlaybackFlag = true;
    EXPECT_EQ(guilds->GetEmblemName(1234), "Alpha_1234_2147483648.ebm");
    guilds->ProcessRequests();
    EXPECT_EQ(guilds->PendingRequests(), 0u);
    EXPECT_EQ(Downloads(), 0u);
}

// The version is part of the key, so version 2 is downloaded in the same minute as version 1
// without waiting.
TEST_F(GuildMgrTest, ANewVersionGivesANewNameAndANewDownload) {
    guilds->SetEmblemVersion(1234, 1);
    Frame(1234);
    guilds->SetEmblemVersion(1234, 2);
    EXPECT_EQ(guilds->GetEmblemVersion(1234), 2);
    EXPECT_EQ(guilds->GetEmblemName(1234), "Alpha_1234_2147483649.ebm");
    guilds->ProcessRequests();
    EXPECT_EQ(Downloads(), 2u);
}

TEST_F(GuildMgrTest, ReceivedPartsAreStoredAndTheEmblemThenLoadsWithoutAnotherDownload) {
    const std::vector<uint8_t> bmp = WriteBmp24(24, 24, std::vector<uint32_t>(24 * 24, 0x336699));
    const std::span<const uint8_t> all(bmp);
    const size_t half = bmp.size() / 2;
    guilds->SetEmblemVersion(1234, 1);
    Piece(CGuildMgr::kPieceStart, 1234, 1);
    Piece(CGuildMgr::kPieceData, 1234, 1, all.first(half));
    // Parts of other emblems change nothing.
    Piece(CGuildMgr::kPieceData, 1235, 1, all.first(10));
    // Guild and version must both match the emblem being received. An end piece of version 2 must
    // not close version 1, and the unknown kind 7 must not add its bytes.
    Piece(CGuildMgr::kPieceData, 1234, 2, all.first(10));
    Piece(CGuildMgr::kPieceEnd, 1234, 2);
    Piece(7, 1234, 1, all.first(10));
    // The folder first appears when an emblem is stored, so its absence shows that no end piece
    // was accepted yet.
    EXPECT_FALSE(fs::exists(dir.Path() / "_tmpEmblem"));
    Piece(CGuildMgr::kPieceData, 1234, 1, all.subspan(half));
    Piece(CGuildMgr::kPieceEnd, 1234, 1);

    const std::string name = "Alpha_1234_2147483648.ebm";
    // The file holds the two halves joined in order and packed with zlib, not the bitmap as it was
    // received.
    EXPECT_EQ(Inflate(File(name)), std::string(bmp.begin(), bmp.end()));
    EXPECT_EQ(guilds->GetEmblemName(1234), name);
    // The cast gives null if the name leads to another kind of resource, and the pixel pointer
    // shows that the stored file was also decoded.
    auto* emblem = dynamic_cast<CEmblemRes*>(InstanceCResMgr()->GetFromString(name));
    ASSERT_NE(emblem, nullptr);
    EXPECT_NE(emblem->m_image.m_pixels, nullptr);
    EXPECT_FALSE(guilds->IsFailedEmblem(name));
    EXPECT_EQ(guilds->PendingRequests(), 0u);
}

TEST_F(GuildMgrTest, SavingAVersionRemovesTheGuildsOtherFilesOfThatServerOnly) {
    for (const char* name : {"Alpha_77_2147483648.ebm", "Alpha_77_2147483649.ebm", "Alpha_771_2147483648.ebm",
                             "Beta_77_2147483648.ebm", "Alpha_77_x_1.ebm"})
        dir.Write(std::string("_tmpEmblem/") + name, "old");
    // The read-only file has to go as well, so a plain delete that respects this attribute is not
    // enough on Windows.
    fs::permissions(dir.Path() / "_tmpEmblem" / "Alpha_77_2147483649.ebm", fs::perms::owner_read);
    const uint8_t bytes[] = {1, 2, 3};
    // Version 3 becomes 2147483650 in the name. Guild 771 shares the leading digits of 77, and the
    // name with x has no plain version after the guild, so both must survive a match on the prefix
    // alone.
    guilds->SaveEmblem(bytes, sizeof bytes, 77, 3);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.Path() / "_tmpEmblem"))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives no fixed order. After sorting, 771 comes before 77_ because the
    // digit 1 is lower than the underscore.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha_771_2147483648.ebm", "Alpha_77_2147483650.ebm",
                                               "Alpha_77_x_1.ebm", "Beta_77_2147483648.ebm"}));
    EXPECT_EQ(Inflate(File("Alpha_77_2147483650.ebm")), std::string("\x01\x02\x03"));
}

TEST_F(GuildMgrTest, AnEmblemLargerThanAnyEmblemMayBeIsNotStoredAndCountsAsFailed) {
    const std::vector<uint8_t> block(1010, 0);
    Piece(CGuildMgr::kPieceStart, 9, 4);
    // The pieces come to 202000 bytes, far above the bound, so the extra data must be dropped as
    // it arrives and not at the end piece.
    for (int i = 0; i < 200; ++i) Piece(CGuildMgr::kPieceData, 9, 4, block);
    EXPECT_LE(guilds->IncomingData().size(), 61440u) << "what is kept stays bounded";
    Piece(CGuildMgr::kPieceEnd, 9, 4);
    const std::string name = guilds->MakeEmblemFileName(9, 4);
    EXPECT_FALSE(fs::exists(dir.Path() / "_tmpEmblem" / name));
    EXPECT_TRUE(guilds->IsFailedEmblem(name));
    // A new start begins afresh: an emblem of the largest size is stored.
    Piece(CGuildMgr::kPieceStart, 9, 5);
    // 51200 bytes is the upper edge that is still stored. It also shows that the overflow of
    // version 4 does not carry over into the next emblem.
    const std::vector<uint8_t> largest(51200, 7);
    Piece(CGuildMgr::kPieceData, 9, 5, largest);
    Piece(CGuildMgr::kPieceEnd, 9, 5);
    EXPECT_EQ(Inflate(File(guilds->MakeEmblemFileName(9, 5))), std::string(51200, '\x07'));
}

// Both adding and asking cut the folder off at the backslash, so a path and a bare name meet in
// the same entry. Another version is another name and stays unaffected.
TEST_F(GuildMgrTest, AFailedEmblemIsKnownByItsFileNameWhateverFolderIsInFront) {
    guilds->AddFailedEmblem("..\\_tmpEmblem\\Alpha_1_2147483648.ebm");
    EXPECT_TRUE(guilds->IsFailedEmblem("Alpha_1_2147483648.ebm"));
    EXPECT_TRUE(guilds->IsFailedEmblem("x\\y\\Alpha_1_2147483648.ebm"));
    EXPECT_FALSE(guilds->IsFailedEmblem("Alpha_1_2147483649.ebm"));
}

}  // namespace
