// One frame of the game mode: the world's catch-up after slow frames and the
// status-point requests spread over frames.
#include "gamemode_fixture.h"
#include "support/loopbackserver.h"

#include "3dlib/3ddevice.h"
#include "app/shellglobals.h"
#include "base/mouse.h"
#include "gamemode/gametrace.h"
#include "platform/winmsg.h"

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

    // An inactive full-screen window ends the frame before the drawing: the
    // requests wait for the next drawn frame.
    mode.m_statusPointRequests[0] = 1;
    const int32_t wasActive = AppActive, wasFullScreen = g_3dDevice.m_fullScreen;
    AppActive = 0;
    g_3dDevice.m_fullScreen = 1;
    const uint32_t drawn = mode.GetDrawCount();
    mode.OnUpdate();
    EXPECT_EQ(mode.GetDrawCount(), drawn);
    EXPECT_EQ(mode.m_statusPointRequests[0], 1);
    AppActive = wasActive;
    g_3dDevice.m_fullScreen = wasFullScreen;
    mode.OnUpdate();
    EXPECT_EQ(mode.m_statusPointRequests[0], 0);
    sent = StatusRequests(13);
    ASSERT_EQ(sent.size(), 13u);
    EXPECT_EQ(sent[12], (Bytes{0xBB, 0x00, 13, 0x00, 1}));
}

// A player that keeps the face and move orders it is given.
class OrderRecordingPlayer : public CPlayer {
public:
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1 = 0, int64_t arg2 = 0, int64_t arg3 = 0,
                 int64_t arg4 = 0) override {
        if (message == 16 || message == 17) orders.push_back({message, arg1, arg2, arg3});
        CPlayer::SendMsg(sender, message, arg1, arg2, arg3, arg4);
    }
    std::vector<std::vector<int64_t>> orders;
};

class GameFrameFollowTest : public GameModeInWorldFixture {
protected:
    void TearDown() override {
        g_traceTargetId = g_traceRetryTime = g_traceMissTime = 0;
        GameModeInWorldFixture::TearDown();
    }
};

TEST_F(GameFrameFollowTest, AFollowedCharacterIsAimedAtEverySecondAndForgottenOutOfSightOrOnAPress) {
    OrderRecordingPlayer player;
    player.m_state = 6;  // sitting: the player only turns toward the character
    world_.m_player = &player;
    CGameActor* followed = AddActor(700);
    followed->m_objectType = 0;
    followed->m_gid = 5001;
    followed->m_serverCellX = 31;
    followed->m_serverCellY = 47;

    g_traceTargetId = 5001;
    clock_.Advance(2000);
    mode_.OnUpdate();
    ASSERT_EQ(player.orders.size(), 1u);
    EXPECT_EQ(player.orders[0], (std::vector<int64_t>{16, 0, 31, 47}));
    mode_.OnUpdate();
    clock_.Advance(1000);
    mode_.OnUpdate();
    EXPECT_EQ(player.orders.size(), 1u) << "asked again only after more than a second";
    clock_.Advance(1);
    mode_.OnUpdate();
    EXPECT_EQ(player.orders.size(), 2u);

    // Out of sight: forgotten once more than 10 s have passed without seeing it.
    g_traceTargetId = 5002;
    mode_.OnUpdate();
    clock_.Advance(10000);
    mode_.OnUpdate();
    EXPECT_EQ(g_traceTargetId, 5002u);
    clock_.Advance(1);
    mode_.OnUpdate();
    EXPECT_EQ(g_traceTargetId, 0u);
    EXPECT_EQ(player.orders.size(), 2u);

    // A left press forgets the character at once.
    g_traceTargetId = 5001;
    clock_.Advance(2000);
    g_mouse.OnWindowMessage(platform::HWND{}, platform::WM_LBUTTONDOWN, 0, 0);
    mode_.OnUpdate();
    EXPECT_EQ(g_traceTargetId, 0u);
    EXPECT_EQ(g_traceRetryTime, 0u);
    EXPECT_EQ(player.orders.size(), 2u);
    g_mouse.OnWindowMessage(platform::HWND{}, platform::WM_LBUTTONUP, 0, 0);
    g_mouse.ReadState();
    g_mouse.ReadState();
}

// The balloon text is taken down by the input pass once its time is over.
// A frame of a mode that is ending runs no input pass: it draws with the
// balloon still up, and a frame of a running mode takes it down.
TEST_F(GameFrameTest, OnlyTheInputPassTakesDownAnOldBalloonText) {
    for (const bool ending : {true, false}) {
        CGameMode mode;
        mode.ShowBalloonText("balloon", 10, 10, 0xFFFFFFFFu, 0);
        ASSERT_NE(mode.GetBalloon(), nullptr);
        clock_.Advance(500);
        if (ending) mode.EndLoop();
        const uint32_t drawn = mode.GetDrawCount();
        mode.OnUpdate();
        EXPECT_EQ(mode.GetDrawCount(), drawn + 1) << ending;
        EXPECT_EQ(mode.GetBalloon() != nullptr, ending) << ending;
        mode.HideBalloonText();
    }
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
