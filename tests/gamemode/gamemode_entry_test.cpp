// From the login's map entry into the game mode against loopback servers:
// the map loads, the entry requests go out, the bytes the login left are
// taken, the keep-alive runs and gives up on a silent server with a notice
// that leads back to the login; the map loads behind the loading window.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include "3dlib/view.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/loginmode.h"
#include "app/shellglobals.h"
#include "base/clientinfo.h"
#include "base/bytewriter.h"
#include "base/msgstringtable.h"
#include "gamemode_fixture.h"
#include "support/image_writer.h"
#include "support/loginservers.h"
#include "ui/windows/loadingscreen.h"
#include "ui/windows/sessionwindows.h"
#include "ui/windows/uiloadingwnd.h"
#include "ui/windows/uinoticeconfirmwnd.h"

namespace gamemodetest {
namespace {

uint16_t IdOf(const Bytes& packet) { return packet.size() >= 2 ? static_cast<uint16_t>(packet[0] | packet[1] << 8) : 0; }

class GameModeEntryTest : public GameModeFixture {
protected:
    void TearDown() override {
        if (game_) {
            game_->OnExit();
            game_.reset();
        }
        GameModeFixture::TearDown();
    }
    // Frames of `frame` until `done`, waiting for the loopback server between them.
    bool Until(const std::function<void()>& frame, const std::function<bool()>& done) {
        for (int i = 0; i < 3000; ++i) {
            frame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // The ids of the packets the map server read so far.
    std::vector<uint16_t> MapIds() const {
        std::vector<uint16_t> ids;
        for (const Bytes& p : servers_.map.Packets()) ids.push_back(IdOf(p));
        return ids;
    }
    size_t CountOf(uint16_t id) const {
        const std::vector<uint16_t> ids = MapIds();
        return static_cast<size_t>(std::count(ids.begin(), ids.end(), id));
    }
    // Game frames until the map server has read a packet of this id `count` times.
    bool GameFramesUntilSent(uint16_t id, size_t count) {
        return Until([&] { game_->OnUpdate(); }, [&] { return CountOf(id) >= count; });
    }

    testsupport::LoginServers servers_;
    std::unique_ptr<CGameMode> game_;
};

TEST_F(GameModeEntryTest, FromTheLoginIntoTheMapAndTheKeepAliveOnASilentServer) {
    CModeMgr& modes = *InstanceCModeMgr();
    // The login has reached its map entry: connect and ask to enter.
    auto login = std::make_unique<CLoginMode>();
    modes.SetCurrentMode(CModeMgr::MODE_LOGIN, login.get());
    g_login.mapServer = servers_.map.Address();
    login->RequestState(12);
    const auto loginFrame = [&] {
        login->EnterPendingState();
        login->ProcessPackets();
    };
    ASSERT_TRUE(Until(loginFrame, [&] { return CountOf(0x0436) == 1; }));

    // The acceptance names cell (40, 41) facing 2; an ignored packet follows
    // in the same read and stays for the game mode.
    ByteWriter accept;
    accept.U16(0x0073).U32(123456).U8(40 >> 2).U8(static_cast<uint8_t>((40 << 6) | ((41 >> 4) & 0x3F)))
        .U8(static_cast<uint8_t>((41 << 4) | 2)).U8(5).U8(5);
    Bytes bytes = accept.Take();
    const Bytes ignored{0x87, 0x01, 1, 2, 3, 4};
    bytes.insert(bytes.end(), ignored.begin(), ignored.end());
    servers_.map.Send(bytes);
    ASSERT_TRUE(Until(loginFrame, [&] { return modes.GetNextModeType() == CModeMgr::MODE_GAME; }));
    CTevConnection& connection = InstanceCTevConnection();
    EXPECT_EQ(connection.RecvQueueSize(), static_cast<int>(ignored.size()));
    login->OnExit();
    modes.SetCurrentMode(CModeMgr::MODE_LOGIN, nullptr);
    login.reset();

    // The mode manager's next mode: a game mode on the named world, loaded
    // behind the loading window with the next picture in turn.
    ASSERT_STREQ(modes.GetNextWorldName(), "small.rsw");
    RegisterSessionWindows();
    windows_.realIds = {UILoadingWnd::kWindowId, UIDisconnectedServerMsgWnd::kWindowId};
    const std::vector<std::string> savedScreens = g_loadingScreens;
    g_loadingScreens = {std::string(kUIFolder) + "loading00.jpg"};
    // The picture is there: the resource manager reports a missing one.
    const std::vector<uint8_t> jpeg = WriteJpeg(8, 6, std::vector<uint32_t>(48, 0xFF3A5A9Au), 85);
    dir_.Write("data/texture/\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98\xEC\x9D\xB4\xEC\x8A\xA4/loading00.jpg",
               std::string_view(reinterpret_cast<const char*>(jpeg.data()), jpeg.size()));
    LoadingScreenTurn = 0;
    AirplaneMoveLoading = 0;
    game_ = std::make_unique<CGameMode>();
    modes.SetCurrentMode(CModeMgr::MODE_GAME, game_.get());
    game_->OnInit(modes.GetNextWorldName());
    g_loadingScreens = savedScreens;
    EXPECT_NE(std::find(windows_.made.begin(), windows_.made.end(), UILoadingWnd::kWindowId), windows_.made.end());
    EXPECT_EQ(LoadingScreenTurn, 1);
    LoadingScreenTurn = 0;
    ASSERT_NE(game_->m_world, nullptr);
    ASSERT_NE(game_->m_world->m_player, nullptr);
    EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.Boxes()[0].text;

    // The first frame takes the bytes the login left.
    const uint32_t entryTime = clock_.Now();
    game_->OnUpdate();
    EXPECT_EQ(connection.RecvQueueSize(), 0);
    EXPECT_EQ(g_lastRecvTime, entryTime);

    // The player's effects-shown request (effects are on: 0), the
    // map-loaded notice, the map time with the clock, the cash-shop list.
    ASSERT_TRUE(GameFramesUntilSent(0x08C9, 1));
    const std::vector<Bytes> sent = servers_.map.Packets();
    ASSERT_GE(sent.size(), 5u);
    EXPECT_EQ(sent[1], (Bytes{0x1D, 0x02, 0, 0, 0, 0}));
    EXPECT_EQ(sent[2], (Bytes{0x7D, 0x00}));
    ByteWriter tick;
    tick.U16(0x0360).U32(entryTime);
    EXPECT_EQ(sent[3], tick.Data());
    EXPECT_EQ(sent[4], (Bytes{0xC9, 0x08}));

    // The player stands on the accepted cell facing its direction, and the
    // camera looks at it.
    float x = 0, z = 0;
    game_->CellToWorld(40, 41, x, z);
    const CPlayer& player = *game_->m_world->m_player;
    EXPECT_FLOAT_EQ(player.m_pos.x, x);
    EXPECT_FLOAT_EQ(player.m_pos.z, z);
    EXPECT_FLOAT_EQ(player.m_dirAngle, 270.0f);
    int32_t cellX = 0, cellY = 0;
    game_->GetPlayerCell(cellX, cellY);
    EXPECT_EQ(cellX, 40);
    EXPECT_EQ(cellY, 41);
    for (int i = 0; i < 60; ++i) game_->OnUpdate();
    EXPECT_NEAR(game_->m_view->m_lookAt.x, x, 0.01f);
    EXPECT_NEAR(game_->m_view->m_lookAt.z, z, 0.01f);

    // An id without an entry empties all three queues: what was received
    // behind it, a request waiting to be sent and one held back.
    connection.SetSendNotBefore(clock_.Now() + 100000);
    uint8_t waiting[6] = {0x87, 0x01, 0, 0, 0, 0};
    connection.SendPacket(6, waiting);
    connection.SetHold(true);
    uint8_t held[6] = {0x87, 0x01, 0, 0, 0, 0};
    connection.SendPacket(6, held);
    ASSERT_GT(connection.SendQueueSize(), 0);
    ASSERT_GT(connection.HoldQueueSize(), 0);
    Bytes unknown{0x74, 0x00, 0};
    unknown.insert(unknown.end(), ignored.begin(), ignored.end());
    servers_.map.Send(unknown);
    ASSERT_TRUE(Until([&] { game_->OnUpdate(); }, [&] { return connection.SendQueueSize() == 0; }));
    EXPECT_EQ(connection.RecvQueueSize(), 0);
    EXPECT_EQ(connection.HoldQueueSize(), 0);
    connection.SetHold(false);
    connection.SetSendNotBefore(0);

    // Ten seconds without sending: one keep-alive at the next firing.
    clock_.Advance(11000);
    ASSERT_TRUE(GameFramesUntilSent(0x0B1C, 1));
    for (int i = 0; i < 10; ++i) game_->OnUpdate();
    EXPECT_EQ(CountOf(0x0B1C), 1u);

    // Sixty seconds of silence: disconnected, the notice opens, the schedule ends.
    const int32_t pingId = g_pingScheduleId;
    ASSERT_NE(InstanceCTimeScheduler()->FindSchedule(pingId), nullptr);
    clock_.Advance(50000);
    game_->OnUpdate();
    EXPECT_FALSE(connection.IsOpen());
    UIWindow* notice = windows_.GetWindow(CPingLiveSchedule::kDisconnectedWnd);
    ASSERT_NE(dynamic_cast<UIDisconnectedServerMsgWnd*>(notice), nullptr);
    game_->OnUpdate();
    EXPECT_EQ(InstanceCTimeScheduler()->FindSchedule(pingId), nullptr);
    // Its OK leads back to the login's account step.
    notice->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIDisconnectedServerMsgWnd::ID_OK);
    EXPECT_EQ(modes.GetNextModeType(), CModeMgr::MODE_LOGIN);
    EXPECT_EQ(FirstLoginState, 3);
}

}  // namespace
}  // namespace gamemodetest
