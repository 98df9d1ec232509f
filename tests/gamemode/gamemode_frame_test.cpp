// One frame of the game mode: the world's catch-up after slow frames and the
// status-point requests spread over frames.
#include "gamemode_fixture.h"
#include "support/loopbackserver.h"

namespace gamemodetest {
namespace {

class GameFrameTest : public GameModeFixture {
protected:
    void Connect() {
        CTevConnection& connection = InstanceCTevConnection();
        ASSERT_TRUE(connection.Connect(server_.Address()));
        ASSERT_TRUE(server_.WaitForClient());
    }
    // The 0x00BB packets the server has read, once it has read `count` of them.
    std::vector<Bytes> StatusRequests(size_t count) {
        std::vector<Bytes> found;
        testsupport::PollUntil(InstanceCTevConnection(), [&] {
            found.clear();
            for (const Bytes& p : server_.Packets())
                if (p.size() >= 2 && p[0] == 0xBB && p[1] == 0x00) found.push_back(p);
            return found.size() >= count;
        });
        return found;
    }
    testsupport::LoopbackServer server_;
};

TEST_F(GameFrameTest, AnOverrunOfTwoAndAHalfFramesRunsTheWorldThreeTimesAndDrawsOnce) {
    CGameMode mode;
    data_->Reset();
    data_->BeginFrame();
    clock_.Advance(59);  // 3.5 frames of 16.67 ms
    data_->EndFrame();
    const uint32_t drawn = mode.GetDrawCount();
    mode.OnUpdate();
    EXPECT_EQ(mode.GetLastWorldSteps(), 3);
    EXPECT_EQ(mode.GetDrawCount(), drawn + 1);
    EXPECT_NEAR(data_->GetOverrun(), 59.0 - 3 * 1000.0 / 60.0, 0.01)
        << "the half frame carries over";

    // A very long stall catches up a bounded number of steps only.
    data_->BeginFrame();
    clock_.Advance(5000);
    data_->EndFrame();
    mode.OnUpdate();
    EXPECT_EQ(mode.GetLastWorldSteps(), CGameMode::kMaxWorldSteps);
}

TEST_F(GameFrameTest, StatusPointRequestsGoOnePerStatusAndFrameAndWaitWhileInputIsLocked) {
    Connect();
    CGameMode mode;
    // One request for each status: all six in one frame, in status order.
    std::fill(std::begin(mode.m_statusPointRequests), std::end(mode.m_statusPointRequests), uint8_t{1});
    mode.OnUpdate();
    std::vector<Bytes> sent = StatusRequests(6);
    ASSERT_EQ(sent.size(), 6u);
    const uint16_t ids[6] = {13, 14, 18, 16, 15, 17};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(sent[i], (Bytes{0xBB, 0x00, static_cast<uint8_t>(ids[i]), 0x00, 1}));

    // Six requests for one status: one per frame, none while input is locked.
    mode.m_statusPointRequests[3] = 6;
    mode.m_inputLocked = 1;
    mode.OnUpdate();
    EXPECT_EQ(mode.m_statusPointRequests[3], 6);
    mode.m_inputLocked = 0;
    for (int frame = 1; frame <= 6; ++frame) {
        mode.OnUpdate();
        EXPECT_EQ(mode.m_statusPointRequests[3], 6 - frame);
    }
    mode.OnUpdate();
    sent = StatusRequests(12);
    ASSERT_EQ(sent.size(), 12u);
    for (size_t i = 6; i < 12; ++i) EXPECT_EQ(sent[i], (Bytes{0xBB, 0x00, 16, 0x00, 1}));
}

TEST_F(GameFrameTest, SubStateRequestsChangeNothing) {
    CGameMode mode;
    mode.RequestState(5);
    mode.EnterPendingState();
    mode.OnChangeState(7);
    EXPECT_TRUE(mode.IsLooping());
}

}  // namespace
}  // namespace gamemodetest
