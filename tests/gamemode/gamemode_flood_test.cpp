// Hostile map servers that flood the client, through the real connection
// and the real dispatcher: what the flood makes the client keep stays at its
// bound, and a server that asks for answers it never reads is given up the
// way a lost connection is.
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "app/shellglobals.h"
#include "base/msgstringtable.h"
#include "gamemode_fixture.h"
#include "network/protocolconstants.h"
#include "platform/path.h"
#include "support/loopbackserver.h"

namespace gamemodetest {
namespace {

using testsupport::LoopbackServer;

class GameFloodTest : public GameModeFixture {
protected:
    void SetUp() override {
        GameModeFixture::SetUp();
        // Message texts "M<id>".
        std::string table;
        for (int id = 0; id < kMsgStringCount; ++id) table += "M" + std::to_string(id) + "#\r\n";
        dir_.Write("data/msgStringTable.txt", table);
        platform::ClearPathCache();
        LoadMsgStringTable();
        savedFirstState_ = FirstLoginState;
    }
    void TearDown() override {
        StopFlood();
        FirstLoginState = savedFirstState_;
        GameModeFixture::TearDown();
        platform::ClearPathCache();
        LoadMsgStringTable();
    }
    static void ConnectTo(LoopbackServer& server) {
        ASSERT_TRUE(InstanceCTevConnection().Connect(server.Address()));
        ASSERT_TRUE(server.WaitForClient());
    }
    // Sends `block` over and over on a thread of its own until the client is
    // gone or the test ends.
    void StartFlood(LoopbackServer& server, Bytes block) {
        flooding_ = true;
        flood_ = std::thread([this, &server, block = std::move(block)] {
            while (flooding_ && server.Send(block)) {
            }
        });
    }
    void StopFlood() {
        flooding_ = false;
        if (flood_.joinable()) flood_.join();
    }

    std::atomic<bool> flooding_{false};
    std::thread flood_;
    int32_t savedFirstState_ = 0;
};

TEST_F(GameFloodTest, EchoRequestsToAServerThatNeverReadsEndInTheLostConnectionsBox) {
    LoopbackServer deaf(64 * 1024);
    deaf.PauseReading(true);
    ConnectTo(deaf);
    CTevConnection& connection = InstanceCTevConnection();
    CModeMgr& modes = *InstanceCModeMgr();
    CGameMode mode;
    modes.SetCurrentMode(CModeMgr::MODE_GAME, &mode);
    modes.Switch(CModeMgr::MODE_GAME, "small.rsw");
    FirstLoginState = 0;

    // Echo requests of both runs, 256 KiB at a time.
    Bytes block;
    for (int i = 0; block.size() < (256u << 10); ++i) {
        const uint16_t id = static_cast<uint16_t>(i % 2 == 0 ? 0x085A + i % 42 : 0x0917 + i % 42);
        block.push_back(static_cast<uint8_t>(id));
        block.push_back(static_cast<uint8_t>(id >> 8));
    }
    StartFlood(deaf, block);
    // Frames until the box shows. On a busy machine the flood reaches the
    // client slowly and the answers take many more frames: only a long run of
    // frames in which the queue stopped growing tells of a fault.
    int most = 0;
    for (int stalled = 0; windows_.boxTexts.empty() && stalled < 60000;) {
        mode.ProcessPackets();
        const int queued = connection.SendQueueSize();
        if (queued > most) {
            most = queued;
            stalled = 0;
        } else {
            ++stalled;
        }
        if (windows_.boxTexts.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(windows_.boxTexts.empty()) << "the send queue stopped growing at " << most << " bytes";
    StopFlood();

    // The answers filled the send queue to its bound, no further; the
    // connection was then closed as a lost one: its box, and back to the login.
    EXPECT_GT(most, kMaxSendQueueBytes / 2);
    EXPECT_LE(most, kMaxSendQueueBytes);
    ASSERT_EQ(windows_.boxTexts.size(), 1u);
    EXPECT_EQ(windows_.boxTexts[0], "M2");
    EXPECT_EQ(mode.m_leavePending, 1);
    EXPECT_FALSE(connection.IsOpen());
    EXPECT_EQ(connection.SendQueueSize(), 0);
    EXPECT_EQ(modes.GetNextModeType(), CModeMgr::MODE_LOGIN);
    EXPECT_STREQ(modes.GetNextWorldName(), "login.rsw");
    EXPECT_EQ(FirstLoginState, 3);
    // Later frames find the connection closed and show nothing more.
    for (int i = 0; i < 5; ++i) mode.ProcessPackets();
    EXPECT_EQ(windows_.boxTexts.size(), 1u);
}

}  // namespace
}  // namespace gamemodetest
