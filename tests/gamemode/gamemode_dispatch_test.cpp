// The game packet dispatcher: the table's four entry kinds, the time budget,
// the raw account id ahead of the first packet and the hourly notice.
#include <algorithm>
#include <set>

#include "base/bytewriter.h"
#include "network/packetlengthtable.h"
#include "gamemode_fixture.h"
#include "ui/controls/uitransballoontext.h"

namespace gamemodetest {
namespace {

// A game mode whose handlers take a set time each (1 ms unless told) and
// that records the ids.
class SlowGameMode : public CGameMode {
public:
    explicit SlowGameMode(platform::ScopedFakeClock* clock, uint32_t stepMs = 1) : clock_(clock), stepMs_(stepMs) {}
    void DispatchPacket(uint16_t id, std::span<const uint8_t> packet) override {
        ids.push_back(id);
        clock_->Advance(stepMs_);
        CGameMode::DispatchPacket(id, packet);
    }
    std::vector<uint16_t> ids;

private:
    platform::ScopedFakeClock* clock_;
    uint32_t stepMs_;
};

// Ignored packets 0x0187: the id and a 4-byte account id.
Bytes IgnoredPackets(size_t count) {
    Bytes bytes;
    for (size_t i = 0; i < count; ++i) bytes.insert(bytes.end(), {0x87, 0x01, 1, 2, 3, 4});
    return bytes;
}

using GameDispatchTest = GameModeFixture;

TEST_F(GameDispatchTest, TheTableHoldsTheIgnoredIdsAndDefaultsElsewhere) {
    const std::span<const uint16_t> ignored = IgnoredGamePacketIds();
    EXPECT_EQ(ignored.size(), 40u);
    EXPECT_EQ(std::set<uint16_t>(ignored.begin(), ignored.end()).size(), 40u);
    int ignoredEntries = 0;
    for (uint32_t id = 0; id <= 0xFFFF; ++id) {
        const GamePacketEntry& entry = GetGamePacketEntry(static_cast<uint16_t>(id));
        if (entry.kind == GamePacketKind::Ignored) ++ignoredEntries;
        if (id < kFirstGamePacketId || id > kLastGamePacketId) {
            EXPECT_EQ(entry.kind, GamePacketKind::Default) << id;
        }
    }
    EXPECT_EQ(ignoredEntries, 40);
    EXPECT_EQ(kGamePacketTableSize, 2807);
    for (uint16_t id : {0x0072, 0x0074, 0x0B6A}) EXPECT_EQ(GetGamePacketEntry(id).kind, GamePacketKind::Default);
    EXPECT_EQ(GetGamePacketEntry(0x0075).kind, GamePacketKind::Ignored);
}

// A packet of the id at its length in the table (a variable one at its
// smallest, with that length written at offset 2).
Bytes PacketOfItsLength(uint16_t id) {
    const auto [kind, length] = PacketLengthTable().GetLength(id);
    const int32_t least = kind == CPacketLengthTable::kFixed ? 2 : 4;
    Bytes bytes(static_cast<size_t>(std::max<int32_t>(length, least)), 0);
    bytes[0] = static_cast<uint8_t>(id);
    bytes[1] = static_cast<uint8_t>(id >> 8);
    if (kind != CPacketLengthTable::kFixed) {
        bytes[2] = static_cast<uint8_t>(bytes.size());
        bytes[3] = static_cast<uint8_t>(bytes.size() >> 8);
    }
    return bytes;
}

TEST_F(GameDispatchTest, IgnoredAndInPlaceIdsAreTakenAndThePacketsBehindThemStay) {
    // Every ignored id, and the in-place ids whose routine leaves the test's
    // state alone: each is taken whole and the packet behind it is read next.
    std::vector<uint16_t> ids(IgnoredGamePacketIds().begin(), IgnoredGamePacketIds().end());
    for (uint16_t id : {0x007F, 0x08AE}) ids.push_back(id);
    CTevConnection& connection = InstanceCTevConnection();
    for (uint16_t id : ids) {
        SlowGameMode mode(&clock_);
        Bytes bytes = PacketOfItsLength(id);
        const Bytes behind = IgnoredPackets(1);
        bytes.insert(bytes.end(), behind.begin(), behind.end());
        connection.ResetQueues();
        connection.InjectRecv(static_cast<int>(bytes.size()), bytes.data());
        mode.ProcessPackets();
        EXPECT_EQ(mode.ids, (std::vector<uint16_t>{id, 0x0187})) << std::hex << id;
        EXPECT_EQ(connection.RecvQueueSize(), 0) << std::hex << id;
    }
}

TEST_F(GameDispatchTest, PacketsAreTakenForAThirdOfAFrameAndTheRestWaits) {
    // The budget is 1/180 s (5.555 ms): the test before each packet passes
    // while no more than that has gone, so a handler of 100 ms is the only
    // one of its call and one of 1 ms leaves room for six.
    struct Case {
        uint32_t stepMs;
        size_t perCall;
    };
    for (const Case c : {Case{100, 1}, Case{2, 3}, Case{1, 6}}) {
        SlowGameMode mode(&clock_, c.stepMs);
        const Bytes queued = IgnoredPackets(40960 / 6);
        CTevConnection& connection = InstanceCTevConnection();
        connection.ResetQueues();
        connection.InjectRecv(static_cast<int>(queued.size()), queued.data());
        mode.ProcessPackets();
        EXPECT_EQ(mode.ids.size(), c.perCall) << c.stepMs;
        EXPECT_EQ(connection.RecvQueueSize(), static_cast<int>(queued.size() - c.perCall * 6)) << c.stepMs;
        EXPECT_EQ(g_lastRecvTime, clock_.Now() - c.stepMs) << c.stepMs;
        mode.ProcessPackets();
        EXPECT_EQ(mode.ids.size(), 2 * c.perCall) << c.stepMs;
    }
}

TEST_F(GameDispatchTest, AClockThatJumpsPastTheBudgetStillLetsEveryFrameTakeAPacket) {
    // Both clocks have moved 10 ms by every reading (a coarse counter, or the
    // thread held between the budget's start and its first look): each call
    // still takes the next packet, in order, until the queue is empty.
    uint32_t ms = clock_.Now();
    platform::SetTimeSource([&ms] { return ms += 10; });
    platform::SetCounterSource([&ms] { return uint64_t{ms += 10} * 1000000u; });
    SlowGameMode mode(&clock_, 0);
    Bytes queued = IgnoredPackets(1);
    for (const Bytes& more : {PacketOfItsLength(0x0075), IgnoredPackets(1)})
        queued.insert(queued.end(), more.begin(), more.end());
    CTevConnection& connection = InstanceCTevConnection();
    connection.ResetQueues();
    connection.InjectRecv(static_cast<int>(queued.size()), queued.data());
    for (size_t frame = 1; frame <= 3; ++frame) {
        mode.ProcessPackets();
        EXPECT_EQ(mode.ids.size(), frame);
    }
    EXPECT_EQ(mode.ids, (std::vector<uint16_t>{0x0187, 0x0075, 0x0187}));
    EXPECT_EQ(connection.RecvQueueSize(), 0);
    platform::SetTimeSource([this] { return clock_.Now(); });
    platform::SetCounterSource([this] { return uint64_t{clock_.Now()} * 1000000u; });
}

TEST_F(GameDispatchTest, AnEmptyQueueLeavesTheReceiveTimeAndIgnoredIdsOnlyStampIt) {
    CGameMode mode;
    g_lastRecvTime = 5;
    mode.ProcessPackets();
    EXPECT_EQ(g_lastRecvTime, 5u);
    // A packet of variable length: its length stands at offset 2.
    const Bytes ignored{0x75, 0x00, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    CTevConnection& connection = InstanceCTevConnection();
    connection.InjectRecv(static_cast<int>(ignored.size()), ignored.data());
    mode.ProcessPackets();
    EXPECT_EQ(g_lastRecvTime, clock_.Now());
    EXPECT_EQ(connection.RecvQueueSize(), 0);
}

// A game mode whose first handler runs the dispatcher again, as a modal box
// of a handler runs whole frames, and keeps what its own packet read after.
class NestingGameMode : public CGameMode {
public:
    void DispatchPacket(uint16_t id, std::span<const uint8_t> packet) override {
        seen.emplace_back(packet.begin(), packet.end());
        if (!nested) {
            nested = true;
            ProcessPackets();
            afterInner.assign(packet.begin(), packet.end());
        }
        CGameMode::DispatchPacket(id, packet);
    }
    bool nested = false;
    std::vector<Bytes> seen;
    Bytes afterInner;
};

TEST_F(GameDispatchTest, ADispatcherRunInsideAHandlerLeavesTheOuterPacketAlone) {
    NestingGameMode mode;
    const Bytes outer{0x87, 0x01, 1, 2, 3, 4}, inner{0x87, 0x01, 9, 8, 7, 6};
    Bytes both = outer;
    both.insert(both.end(), inner.begin(), inner.end());
    CTevConnection& connection = InstanceCTevConnection();
    connection.InjectRecv(static_cast<int>(both.size()), both.data());
    mode.ProcessPackets();
    EXPECT_EQ(mode.seen, (std::vector<Bytes>{outer, inner}));
    EXPECT_EQ(mode.afterInner, outer);
}

TEST_F(GameDispatchTest, IdsWithoutEntryEmptyTheQueues) {
    for (uint16_t id : {0x0072, 0x0074, 0x0B6A}) {
        SlowGameMode mode(&clock_);
        // 0x0074 is 3 bytes long; ids the length table lacks carry their length.
        Bytes bytes = id == 0x0074 ? Bytes{0x74, 0x00, 0}
                                   : Bytes{static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8), 4, 0};
        const Bytes behind = IgnoredPackets(3);
        bytes.insert(bytes.end(), behind.begin(), behind.end());
        CTevConnection& connection = InstanceCTevConnection();
        connection.ResetQueues();
        connection.InjectRecv(static_cast<int>(bytes.size()), bytes.data());
        // Nothing is shown and nothing is logged.
        testing::internal::CaptureStderr();
        mode.ProcessPackets();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << std::hex << id;
        EXPECT_EQ(mode.ids, (std::vector<uint16_t>{id})) << std::hex << id;
        EXPECT_EQ(connection.RecvQueueSize(), 0);
    }
}

TEST_F(GameDispatchTest, TheRawAccountIdIsTakenWholeBeforeAnyPacket) {
    SlowGameMode mode(&clock_);
    CTevConnection& connection = InstanceCTevConnection();
    g_login.rawAccountIdPending = 1;
    const Bytes three{1, 2, 3};
    connection.InjectRecv(3, three.data());
    mode.ProcessPackets();
    EXPECT_EQ(connection.RecvQueueSize(), 3);
    EXPECT_EQ(g_login.rawAccountIdPending, 1);
    // The fourth byte arrives with packets behind it: the account id goes in
    // this frame, the packets from the next one on.
    Bytes rest{4};
    const Bytes packets = IgnoredPackets(2);
    rest.insert(rest.end(), packets.begin(), packets.end());
    Bytes all = three;
    all.insert(all.end(), rest.begin(), rest.end());
    connection.ResetQueues();
    connection.InjectRecv(static_cast<int>(all.size()), all.data());
    mode.ProcessPackets();
    EXPECT_EQ(g_login.rawAccountIdPending, 0);
    EXPECT_TRUE(mode.ids.empty());
    EXPECT_EQ(connection.RecvQueueSize(), static_cast<int>(packets.size()));
    mode.ProcessPackets();
    EXPECT_EQ(mode.ids.size(), 2u);
}

TEST_F(GameDispatchTest, TheHourlyNoticeShowsOncePerWholeHour) {
    CGameMode mode;
    g_login.loginAcceptTime = clock_.Now();
    mode.ProcessPackets();
    EXPECT_EQ(mode.m_noticeBalloon, nullptr);
    clock_.Advance(3600000);
    mode.ProcessPackets();
    ASSERT_NE(mode.m_noticeBalloon, nullptr);
    const std::vector<std::string> lines = mode.m_noticeBalloon->GetLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "1 \xbd\xc3\xb0\xa3\xc0\xcc \xb0\xe6\xb0\xfa\xc7\xdf\xbd\xc0\xb4\xcf\xb4\xd9.");
    EXPECT_EQ(mode.m_noticeBalloon->m_textColor, 0x62B0FFu);
    EXPECT_EQ(mode.m_noticeTime, clock_.Now());
    const uint32_t shown = mode.m_noticeTime;
    clock_.Advance(1000);
    mode.ProcessPackets();
    EXPECT_EQ(mode.m_noticeTime, shown) << "the same hour is not shown again";
    clock_.Advance(3600000);
    mode.ProcessPackets();
    EXPECT_EQ(mode.m_noticeBalloon->GetLines()[0].substr(0, 2), "2 ");
    EXPECT_EQ(g_hoursNotified, 2u);

    // While a replay plays back no notice is shown.
    InstanceCReplayMgr()->SetPlayState(CReplayMgr::STATE_PLAYING);
    clock_.Advance(3600000);
    mode.ProcessPackets();
    EXPECT_EQ(g_hoursNotified, 2u);
    InstanceCReplayMgr()->SetPlayState(CReplayMgr::STATE_IDLE);
}

TEST_F(GameDispatchTest, APlayedBackReplayFeedsTheDispatcherWhenItsRecordsAreDue) {
    SlowGameMode mode(&clock_);
    CReplayMgr& replay = *InstanceCReplayMgr();
    std::vector<CReplayMgr::Record> records(2);
    records[0].bytes = IgnoredPackets(1);
    records[1].milliseconds = 500;
    records[1].bytes = {0x75, 0x00, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    replay.SetPlaybackRecords(records);
    replay.SetPlayState(CReplayMgr::STATE_PLAYING);
    mode.ProcessPackets();
    EXPECT_EQ(mode.ids, (std::vector<uint16_t>{0x0187}));
    // The clock passes the end: the replay pauses there, and what was
    // recorded up to its end still comes out.
    clock_.Advance(600);
    EXPECT_EQ(replay.Update(), 0) << "the end of the replay";
    EXPECT_EQ(replay.GetPlayState(), CReplayMgr::STATE_PAUSED);
    mode.ProcessPackets();
    EXPECT_EQ(mode.ids, (std::vector<uint16_t>{0x0187, 0x0075}));
    replay.SetPlaybackRecords({});
    replay.SetPlayState(CReplayMgr::STATE_IDLE);
}

}  // namespace
}  // namespace gamemodetest
