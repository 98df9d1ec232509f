// A map server that floods the guild emblem stores, through the loopback
// listener, the real connection, dispatcher and handlers: ever new emblem
// versions for the guilds in view, drawn by their emblem windows each frame,
// and ever new emblems too large to keep. The download queue and the set of
// failed emblems stay at their bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "base/bytewriter.h"
#include "contents/guild/guildmgr.h"
#include "contents/replay/replaymgr.h"
#include "support/handlerbench.h"
#include "ui/windows/uiemblemwnd.h"

namespace {

using testsupport::Bytes;

class GuildEmblemFloodTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        if (HasFatalFailure()) return;
        madeGuilds_ = CGuildMgr::CreateInstance();
        ASSERT_NE(g_guildMgr, nullptr);
    }
    void TearDown() override {
        if (madeGuilds_) CGuildMgr::DestroyInstance();
        HandlerBench::TearDown();
    }
    // 0x0B47: the actor's guild and that guild's emblem version.
    static Bytes ActorGuild(uint32_t actorId, uint32_t guildId, uint32_t version) {
        return ByteWriter().U16(0x0B47).U32(actorId).U32(guildId).U32(version).Take();
    }
    // 0x0B36: one part of an emblem.
    static Bytes EmblemPiece(uint16_t kind, uint32_t guildId, uint32_t version, const Bytes& data = {}) {
        ByteWriter w;
        w.U16(0x0B36).U16(static_cast<uint16_t>(14 + data.size())).U16(kind).U32(guildId).U32(version);
        if (!data.empty()) w.Bytes(data.data(), data.size());
        return w.Take();
    }
    void FeedAll(const std::vector<Bytes>& packets) {
        for (const Bytes& packet : packets) ASSERT_TRUE(server_.Send(packet));
        const int64_t target = mode_.dispatched + static_cast<int64_t>(packets.size());
        for (int i = 0; i < 5000 && mode_.dispatched < target; ++i) mode_.ProcessPackets();
        ASSERT_EQ(mode_.dispatched, target);
    }

    bool madeGuilds_ = false;
};

TEST_F(GuildEmblemFloodTest, EverNewVersionsOfTheGuildsInViewQueueAtMostTheBoundOfDownloads) {
    ASSERT_EQ(ReplayPlaybackFlag, 0);
    // A guild-war map's worth of guilds, each drawn by its emblem window.
    constexpr uint32_t kGuilds = 64;
    std::vector<std::unique_ptr<UIEmblemWnd>> windows;
    for (uint32_t g = 0; g < kGuilds; ++g) {
        windows.push_back(std::make_unique<UIEmblemWnd>());
        windows.back()->SendMsg(nullptr, UIEmblemWnd::MSG_SET_ACTOR, 0, static_cast<intptr_t>(7000 + g));
    }
    size_t most = 0;
    for (uint32_t round = 1; round <= 3 * CGuildEmblemReqBundle::kMaxPending / kGuilds; ++round) {
        std::vector<Bytes> packets;
        for (uint32_t g = 0; g < kGuilds; ++g) packets.push_back(ActorGuild(0, 7000 + g, round));
        FeedAll(packets);
        if (HasFatalFailure()) return;
        // A frame: the windows ask for their emblems, one download goes.
        for (const auto& window : windows) window->OnProcess();
        most = std::max(most, g_guildMgr->PendingRequests());
        ASSERT_LE(g_guildMgr->PendingRequests(), CGuildEmblemReqBundle::kMaxPending) << "round " << round;
        g_guildMgr->ProcessRequests();
    }
    EXPECT_EQ(most, CGuildEmblemReqBundle::kMaxPending);
    EXPECT_EQ(g_guildMgr->GuildCount(), kGuilds);
}

TEST_F(GuildEmblemFloodTest, EverNewEmblemsTooLargeToKeepAreRememberedAsFailedUpToTheBound) {
    // Emblems of at most 8 bytes: every emblem of the flood is too large.
    g_guildMgr->maxEmblemSize = 8;
    const Bytes tooLarge(32, 0x5A);
    const uint32_t count = static_cast<uint32_t>(CGuildMgr::kMaxFailedEmblems) + 200;
    for (uint32_t first = 0; first < count; first += 100) {
        std::vector<Bytes> packets;
        for (uint32_t i = first; i < std::min(count, first + 100); ++i) {
            packets.push_back(EmblemPiece(CGuildMgr::kPieceStart, 50000 + i, 1));
            packets.push_back(EmblemPiece(CGuildMgr::kPieceData, 50000 + i, 1, tooLarge));
            packets.push_back(EmblemPiece(CGuildMgr::kPieceEnd, 50000 + i, 1));
        }
        FeedAll(packets);
        if (HasFatalFailure()) return;
        ASSERT_LE(g_guildMgr->FailedEmblemCount(), CGuildMgr::kMaxFailedEmblems);
    }
    EXPECT_EQ(g_guildMgr->FailedEmblemCount(), CGuildMgr::kMaxFailedEmblems);
    // The newest are remembered; the first went to make room.
    EXPECT_TRUE(g_guildMgr->IsFailedEmblem(g_guildMgr->MakeEmblemFileName(50000 + count - 1, 1)));
    EXPECT_FALSE(g_guildMgr->IsFailedEmblem(g_guildMgr->MakeEmblemFileName(50000, 1)));
    EXPECT_TRUE(g_guildMgr->IncomingData().empty());
}

}  // namespace
