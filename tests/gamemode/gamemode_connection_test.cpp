// The connection's own packets against loopback map servers: the server
// tick, echo requests, the hand-over to a second map server and its
// acceptance, the restart and quit answers, the camera information switch,
// the disconnect notice and the map's rule flags.
#include <array>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "3dlib/mappropertymgr.h"
#include "3dlib/screeneffect.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/pinglog.h"
#include "app/shellglobals.h"
#include "base/bytewriter.h"
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "actor/actornamecard.h"
#include "gamemode/mapnamecheck.h"
#include "gamemode/statuslists.h"
#include "gamemode/zonechange.h"
#include "gamemode_fixture.h"
#include "network/protocolconstants.h"
#include "platform/path.h"
#include "platform/winsock.h"
#include "support/loopbackserver.h"
#include "ui/windows/uiwaitwnd.h"

namespace gamemodetest {
namespace {

using testsupport::LoopbackServer;

uint16_t PacketIdOf(const Bytes& packet) {
    return packet.size() >= 2 ? static_cast<uint16_t>(packet[0] | packet[1] << 8) : 0;
}

class GameConnectionTest : public GameModeFixture {
protected:
    void SetUp() override {
        GameModeFixture::SetUp();
        // Message texts "M<id>".
        std::string table;
        for (int id = 0; id < kMsgStringCount; ++id) table += "M" + std::to_string(id) + "#\r\n";
        dir_.Write("data/msgStringTable.txt", table);
        platform::ClearPathCache();
        LoadMsgStringTable();
        OutstandingTickRequests().clear();
        savedFirstState_ = FirstLoginState;
        savedServiceType_ = g_serviceType;
    }
    void TearDown() override {
        if (game_) {
            game_->OnExit();
            game_.reset();
        }
        ReplayPlaybackFlag = false;
        FirstLoginState = savedFirstState_;
        g_serviceType = savedServiceType_;
        OutstandingTickRequests().clear();
        GameModeFixture::TearDown();
        platform::ClearPathCache();
        LoadMsgStringTable();
    }
    // Frames of `frame` until `done`, waiting for the loopback server between them.
    static bool Until(const std::function<void()>& frame, const std::function<bool()>& done) {
        for (int i = 0; i < 3000; ++i) {
            frame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    static size_t CountOf(const LoopbackServer& server, uint16_t id) {
        size_t n = 0;
        for (const Bytes& p : server.Packets()) n += PacketIdOf(p) == id;
        return n;
    }
    static const Bytes* FindPacket(const LoopbackServer& server, uint16_t id, std::vector<Bytes>& keep) {
        keep = server.Packets();
        for (const Bytes& p : keep)
            if (PacketIdOf(p) == id) return &p;
        return nullptr;
    }
    // Connects the one connection to a server.
    static void ConnectTo(LoopbackServer& server) {
        ASSERT_TRUE(InstanceCTevConnection().Connect(server.Address()));
        ASSERT_TRUE(server.WaitForClient());
    }
    void Dispatch(CGameMode& mode, const Bytes& packet) {
        mode.DispatchPacket(PacketIdOf(packet), packet);
    }
    static Bytes MapAccepted(uint16_t id, uint32_t tick, uint8_t b6, uint8_t b7, uint8_t b8) {
        ByteWriter w;
        w.U16(id).U32(tick).U8(b6).U8(b7).U8(b8).U8(5).U8(5);
        if (id == 0x02EB) w.U8(1).U8(0);
        return w.Take();
    }
    static Bytes ZoneChange(const std::string& map, int16_t x, int16_t y, uint16_t port) {
        ByteWriter w;
        w.U16(0x0092).FixedString(map, 16).I16(x).I16(y).U8(127).U8(0).U8(0).U8(1).U16(port);
        return w.Take();
    }

    std::unique_ptr<CGameMode> game_;
    int32_t savedFirstState_ = 0;
    int32_t savedServiceType_ = 0;
};

TEST_F(GameConnectionTest, TicksEchoesAndTheHandOverToASecondMapServer) {
    LoopbackServer first, second;
    ConnectTo(first);
    CTevConnection& connection = InstanceCTevConnection();
    CModeMgr& modes = *InstanceCModeMgr();
    g_login.pingLog = true;
    dir_.Write("data/second.rsw", Str(RswFixture{}.Build()));

    // The map time request is answered with the server tick: the first sets
    // the server time, a later one far behind it only adjusts.
    CGameMode mode;
    modes.SetCurrentMode(CModeMgr::MODE_GAME, &mode);
    ByteWriter tick;
    tick.U16(0x007F).U32(500000);
    first.OnPacket(0x0360, tick.Take());
    mode.SendTickRequest(true);
    ASSERT_EQ(OutstandingTickRequests().size(), 1u);
    ASSERT_TRUE(Until([&] { mode.ProcessPackets(); }, [&] { return mode.m_tickReplyCount == 1; }));
    EXPECT_EQ(mode.m_tickReceived, 1);
    EXPECT_TRUE(OutstandingTickRequests().empty());
    const uint32_t serverTime = data_->GetServerTime();
    EXPECT_NEAR(static_cast<double>(serverTime), 500000.0, 1000.0);
    ByteWriter behind;
    behind.U16(0x007F).U32(100000);
    first.OnPacket(0x0360, behind.Take());
    mode.SendTickRequest(true);
    ASSERT_TRUE(Until([&] { mode.ProcessPackets(); }, [&] { return mode.m_tickReplyCount == 2; }));
    EXPECT_EQ(data_->GetServerTime(), serverTime);

    // An echo request gets one 2-byte answer.
    ASSERT_TRUE(testsupport::AwaitAllRead(InstanceCTevConnection(), first));
    const size_t before = first.Packets().size();
    first.Send({0x5A, 0x08});
    const uint16_t answer = static_cast<uint16_t>(0x085A + kEchoReplyIdOffset);
    ASSERT_TRUE(Until([&] { mode.ProcessPackets(); }, [&] { return CountOf(first, answer) == 1; }));
    EXPECT_EQ(first.Packets().size(), before + 1);
    EXPECT_EQ(first.Packets().back(), (Bytes{static_cast<uint8_t>(answer), static_cast<uint8_t>(answer >> 8)}));

    // The hand-over: the second server's port lies above 32767.
    EXPECT_GT(second.Port(), 32767);
    data_->m_loginId1 = 0x11223344;
    first.Send(ZoneChange("second.gat", 30, 31, second.Port()));
    ASSERT_TRUE(Until([&] { mode.ProcessPackets(); }, [&] { return second.ClientCount() == 1; }));
    EXPECT_TRUE(first.WaitForClientClosed());
    EXPECT_EQ(data_->m_mapName, "second");
    // Kept as the signed value it travels as; the connect above took its 16 bits.
    EXPECT_EQ(g_login.mapServer.port, static_cast<int16_t>(second.Port()));
    EXPECT_STREQ(g_login.mapServer.ip, "127.0.0.1");
    EXPECT_EQ(mode.m_zoneChangePending, 1);
    EXPECT_EQ(mode.m_connected, 1);
    EXPECT_TRUE(connection.IsHolding());
    EXPECT_EQ(windows_.GetModalResult(), 169);
    EXPECT_NE(windows_.GetWindow(6), nullptr);
    // The entry request leaves a second after the connect; later requests wait.
    mode.SendTickRequest(true);
    EXPECT_GT(connection.HoldQueueSize(), 0);
    clock_.Advance(1001);
    ASSERT_TRUE(Until([&] { connection.Poll(); }, [&] { return CountOf(second, 0x0436) == 1; }));
    std::vector<Bytes> keep;
    const Bytes* entry = FindPacket(second, 0x0436, keep);
    ASSERT_NE(entry, nullptr);
    ByteWriter expected;
    expected.U16(0x0436).U32(data_->m_accountId).U32(data_->m_charId).U32(0x11223344);
    ASSERT_EQ(entry->size(), 19u);
    EXPECT_EQ(Bytes(entry->begin(), entry->begin() + 14), expected.Data());
    EXPECT_EQ(CountOf(second, 0x0360), 0u);

    // The second server accepts: a new game mode on the new map, the held
    // request goes out, the ping log has the entry.
    second.Send(MapAccepted(0x02EB, 700000, 30 >> 2, static_cast<uint8_t>((30 << 6) | ((31 >> 4) & 0x3F)),
                            static_cast<uint8_t>((31 << 4) | 4)));
    ASSERT_TRUE(Until([&] { mode.ProcessPackets(); }, [&] { return CountOf(second, 0x0360) == 1; }));
    EXPECT_FALSE(connection.IsHolding());
    EXPECT_EQ(modes.GetNextModeType(), CModeMgr::MODE_GAME);
    ASSERT_STREQ(modes.GetNextWorldName(), "second.rsw");
    modes.SetCurrentMode(CModeMgr::MODE_LOGIN, nullptr);
    game_ = std::make_unique<CGameMode>();
    modes.SetCurrentMode(CModeMgr::MODE_GAME, game_.get());
    game_->OnInit(modes.GetNextWorldName());
    ASSERT_NE(game_->m_world, nullptr);
    ASSERT_NE(game_->m_world->m_player, nullptr);
    float x = 0, z = 0;
    game_->CellToWorld(30, 31, x, z);
    EXPECT_FLOAT_EQ(game_->m_world->m_player->m_pos.x, x);
    EXPECT_FLOAT_EQ(game_->m_world->m_player->m_pos.z, z);
    std::ifstream log(dir_.Path() / "PingLog.txt");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("map:second.gat\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("ip:127.0.0.1\n"), std::string::npos);
    EXPECT_NE(text.str().find('\t'), std::string::npos) << "the tick lines";
}

TEST_F(GameConnectionTest, MapEntryTimeAndCameraPackets) {
    CGameMode mode;
    // 0x0073: bytes 12 34 56 give cell 72, 837 facing 6.
    Dispatch(mode, MapAccepted(0x0073, 1234, 0x12, 0x34, 0x56));
    EXPECT_EQ(data_->m_playerX, 72);
    EXPECT_EQ(data_->m_playerY, 837);
    EXPECT_EQ(data_->m_playerDir, 6);
    EXPECT_STREQ(InstanceCModeMgr()->GetNextWorldName(), "small.rsw");

    // With the ping log off a tick leaves the outstanding requests alone; a
    // tick nobody asked for with the log on writes nothing and removes nothing.
    OutstandingTickRequests() = {5, 6};
    ByteWriter tick;
    tick.U16(0x007F).U32(9000);
    Dispatch(mode, tick.Data());
    EXPECT_EQ(OutstandingTickRequests().size(), 2u);
    g_login.pingLog = true;
    OutstandingTickRequests().clear();
    Dispatch(mode, tick.Data());
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "PingLog.txt"));
    EXPECT_EQ(mode.m_tickReplyCount, 2);

    // Camera information on, then off.
    Dispatch(mode, {0x78, 0x0A, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Dispatch(mode, {0x78, 0x0A, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_GE(windows_.chatLines.size(), 2u);
    EXPECT_EQ(windows_.chatLines[windows_.chatLines.size() - 2], "Camera Info On");
    EXPECT_EQ(windows_.chatLines.back(), "Camera Info Off");
    ASSERT_NE(windows_.GetWindow(289), nullptr);
    EXPECT_EQ(windows_.GetWindow(289)->GetShow(), 0);

    // 0x0093 ends the pending change; 0x00B3 kind 0 keeps mode and connection.
    mode.m_zoneChangePending = 1;
    Dispatch(mode, {0x93, 0x00});
    EXPECT_EQ(mode.m_zoneChangePending, 0);
    LoopbackServer server;
    ConnectTo(server);
    InstanceCModeMgr()->Switch(CModeMgr::MODE_GAME, "small.rsw");
    Dispatch(mode, {0xB3, 0x00, 0});
    EXPECT_TRUE(InstanceCTevConnection().IsOpen());
    EXPECT_EQ(InstanceCModeMgr()->GetNextModeType(), CModeMgr::MODE_GAME);
    Dispatch(mode, {0xB3, 0x00, 1});
    EXPECT_FALSE(InstanceCTevConnection().IsOpen());
    EXPECT_EQ(InstanceCModeMgr()->GetNextModeType(), CModeMgr::MODE_LOGIN);
    EXPECT_EQ(FirstLoginState, 5);

    // 0x018B result 1: string 502 in red.
    Dispatch(mode, {0x8B, 0x01, 1, 0});
    EXPECT_EQ(windows_.chatLines.back(), "M502");
}

TEST_F(GameConnectionTest, ZoneChangesThatConnectNothing) {
    CGameMode mode;
    // What belongs to the old server is forgotten.
    mode.GetNameCards().SetName(77, "Someone");
    data_->m_status856Value = 3;
    g_skillDelayList.push_back(SkillDelayEntry{5, 1000, 1000, {}, {}});
    g_statusIconList.push_back(StatusIconEntry{});
    // During playback nothing connects, the rest happens.
    ReplayPlaybackFlag = true;
    // The upside-down view (screen effect mode 2, as status 34 leaves it) is
    // held over the change: its counter becomes 10001.
    g_screenEffectCounter = 10000;
    g_screenEffectMode = 2;
    Dispatch(mode, ZoneChange("other.gat", 5, 6, 40000));
    EXPECT_EQ(g_screenEffectCounter, 10001);
    EXPECT_TRUE(CClientData::IsViewUpsideDown());
    g_screenEffectCounter = 0;
    g_screenEffectMode = 0;
    EXPECT_EQ(data_->m_mapName, "other");
    EXPECT_EQ(g_login.mapServer.port, -25536) << "port 40000 arrives as a negative int16";
    EXPECT_FALSE(InstanceCTevConnection().IsOpen());
    EXPECT_EQ(windows_.GetModalResult(), 169);
    EXPECT_TRUE(windows_.boxTexts.empty());
    EXPECT_FALSE(mode.GetNameCards().HasCard(77));
    EXPECT_EQ(data_->m_status856Value, 0);
    EXPECT_TRUE(g_statusIconList.empty()) << "the timed statuses were the old server's";
    EXPECT_EQ(g_skillDelayList.size(), 1u) << "the skill delays run on over the change";
    g_skillDelayList.clear();
    EXPECT_EQ(data_->m_targetCellX, 5);
    EXPECT_EQ(data_->m_targetCellY, 6);
    ReplayPlaybackFlag = false;

    // A refused connect: string 1, then the way back to the login unless the
    // box answers 253.
    platform::SetSocketFaultHook([](platform::SocketCall call) -> int {
        return call == platform::SocketCall::Connect ? platform::WSAECONNREFUSED : 0;
    });
    InstanceCModeMgr()->Switch(CModeMgr::MODE_GAME, "small.rsw");
    windows_.boxAnswer = 253;
    windows_.SetModalResult(0);
    Dispatch(mode, ZoneChange("other.gat", 5, 6, 1));
    EXPECT_EQ(mode.m_connected, 0);
    ASSERT_EQ(windows_.boxTexts.size(), 1u);
    EXPECT_EQ(windows_.boxTexts[0], "M1");
    EXPECT_EQ(windows_.GetModalResult(), 0);
    EXPECT_EQ(InstanceCModeMgr()->GetNextModeType(), CModeMgr::MODE_GAME);
    windows_.boxAnswer = 0;
    Dispatch(mode, ZoneChange("other.gat", 5, 6, 1));
    EXPECT_EQ(InstanceCModeMgr()->GetNextModeType(), CModeMgr::MODE_LOGIN);
    EXPECT_EQ(FirstLoginState, 3);
    platform::SetSocketFaultHook({});

    ReplayPlaybackFlag = true;
    // A 0x0AC7 host name without a terminator is cut at its field.
    ByteWriter byHost;
    byHost.U16(0x0AC7).FixedString("other.gat", 16).I16(1).I16(2).U32(0).U16(50000);
    byHost.FixedString(std::string(128, 'h'), 128);
    Dispatch(mode, byHost.Data());
    EXPECT_EQ(std::string(g_login.mapServer.host), std::string(128, 'h'));
}

// A map name that is not one map file of the data folders is refused by
// every map change, before anything of the old map is forgotten or loaded:
// the box names the map name (not a refused login) and the way goes back to
// the login. An empty name (too short for its extension) loaded ".rsw" by
// 0x0092 and 0x0AC7, and a name with a folder reached the world loader.
TEST_F(GameConnectionTest, EveryMapChangeRefusesMapNamesThatAreNotOneMapFile) {
    CGameMode mode;
    // Nothing connects: the plain name at the end goes no further than its wait.
    ReplayPlaybackFlag = true;
    const auto changeOf = [](uint16_t id, const std::string& name) {
        ByteWriter w;
        w.U16(id).FixedString(name, 16).I16(5).I16(6);
        if (id == 0x0091) return w.Take();
        w.U8(127).U8(0).U8(0).U8(1).U16(40000);
        if (id == 0x0AC7) w.FixedString("host", 128);
        return w.Take();
    };
    const char* const names[] = {"", "abc", ".gat", "a/b.gat", "a\\b.gat", "../x/evil.gat", "c:x.gat", "a\tb.gat"};
    for (const uint16_t id : {uint16_t{0x0091}, uint16_t{0x0092}, uint16_t{0x0AC7}}) {
        for (const char* name : names) {
            SCOPED_TRACE(testing::Message() << std::hex << id << " \"" << name << "\"");
            InstanceCModeMgr()->Switch(CModeMgr::MODE_GAME, "small.rsw");
            data_->m_mapName = "small";
            data_->m_targetCellX = 1;
            windows_.boxTexts.clear();
            windows_.SetModalResult(0);
            Dispatch(mode, changeOf(id, name));
            EXPECT_EQ(data_->m_mapName, "small");
            EXPECT_EQ(data_->m_targetCellX, 1) << "nothing of the change is taken";
            ASSERT_EQ(windows_.boxTexts.size(), 1u);
            EXPECT_EQ(windows_.boxTexts[0], RefusedMapNameText(name));
            EXPECT_NE(windows_.boxTexts[0], MsgStr(9));
            EXPECT_NE(windows_.GetModalResult(), 169) << "no wait window";
            EXPECT_EQ(InstanceCModeMgr()->GetNextModeType(), CModeMgr::MODE_LOGIN);
        }
    }
    // A plain name goes on.
    windows_.boxTexts.clear();
    Dispatch(mode, changeOf(0x0092, "other.gat"));
    EXPECT_TRUE(windows_.boxTexts.empty());
    EXPECT_EQ(data_->m_mapName, "other");
}

// The window manager of these tests, but window 6 comes from the window
// factory.
class FactoryWaitWindows : public testsupport::RecordingGameWindows {
public:
    UIWindow* MakeWindow(int32_t id) override {
        return id == UIWaitWnd::kWindowId ? UIWindowMgr::MakeWindow(id) : RecordingGameWindows::MakeWindow(id);
    }
};

TEST_F(GameConnectionTest, TheZoneChangeWaitsInTheWaitWindow) {
    RegisterWaitWindow();
    FactoryWaitWindows windows;
    windows.SetScreenSize(1024, 768);
    UIWindowMgr* previous = UIWindowMgr::ReplaceInstance(&windows);
    CGameMode mode;
    ReplayPlaybackFlag = true;
    Dispatch(mode, ZoneChange("other.gat", 5, 6, 40000));
    auto* wait = dynamic_cast<UIWaitWnd*>(windows.GetWindow(UIWaitWnd::kWindowId));
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->GetShownText(), "M122");
    EXPECT_EQ(wait->GetWidth(), 280);
    EXPECT_EQ(wait->GetX(), 185 + (1024 - 640) / 2);
    EXPECT_EQ(windows.GetModalResult(), 169);
    // Only Cancel acts: Enter and Esc do nothing to the box.
    wait->SendMsg(nullptr, 0);
    wait->SendMsg(nullptr, 1);
    EXPECT_EQ(windows.GetWindow(UIWaitWnd::kWindowId), wait);
    UIWindowMgr::ReplaceInstance(previous);
}

TEST_F(GameConnectionTest, MapAcceptanceAdvancesTheReplayState) {
    CGameMode mode;
    CReplayMgr& replay = *InstanceCReplayMgr();
    const std::pair<int32_t, int32_t> cases[] = {{2, 3}, {7, 8}, {1, 1}, {6, 6}};
    for (auto [from, to] : cases) {
        replay.SetPlayState(from);
        Dispatch(mode, MapAccepted(0x02EB, 1, 0, 0, 0));
        EXPECT_EQ(replay.GetPlayState(), to) << from;
    }
    EXPECT_EQ(data_->m_playerFont, 1);
}

TEST_F(GameConnectionTest, DisconnectReasonsAndMapFlags) {
    CGameMode mode;
    struct Case {
        uint8_t code;
        int32_t serviceType;
        std::string text;
    };
    const Case cases[] = {
        {0, 0, "M3(0)"}, {3, 0, "M241(3)"}, {7, 0, "M3(7)"}, {15, 4, "M579(15)"}, {15, 0, "M1816"},
        {115, 0, "M2347(115)"},
    };
    for (const Case& c : cases) {
        g_serviceType = c.serviceType;
        windows_.boxTexts.clear();
        Dispatch(mode, {0x81, 0x00, c.code});
        ASSERT_EQ(windows_.boxTexts.size(), 1u);
        EXPECT_EQ(windows_.boxTexts[0], c.text) << int{c.code};
    }

    // 0x099B always answers 0x0447 and sets the properties of its bits.
    const bool madeProperties = CMapPropertyMgr::CreateInstance();
    LoopbackServer server;
    ConnectTo(server);
    data_->m_playerJob = 4226;
    for (uint32_t bits : {0u, (1u << 2) | (1u << 8)}) {
        ByteWriter flags;
        flags.U16(0x099B).U16(12).U32(bits);
        Dispatch(mode, flags.Data());
    }
    ASSERT_TRUE(testsupport::PollUntil(InstanceCTevConnection(), [&] { return CountOf(server, 0x0447) == 2; }));
    EXPECT_EQ(data_->m_mapType, 12);
    EXPECT_EQ(InstanceCMapPropertyMgr()->GetProperty(12, 9), 1);
    EXPECT_EQ(InstanceCMapPropertyMgr()->GetProperty(12, 20), 1);
    // A 4047-based job without property 41 is told, and property 20 is shown.
    EXPECT_EQ(std::count(windows_.chatLines.begin(), windows_.chatLines.end(), "M2381"), 2);
    EXPECT_EQ(std::count(windows_.chatLines.begin(), windows_.chatLines.end(), "M1772"), 1);
    // The four rule flags follow properties 15 to 18 of the map; the first
    // falls back to its default.
    struct RuleCase {
        int32_t firstDefault;
        uint32_t bits;
        std::array<int32_t, 4> flags;
    };
    const RuleCase rules[] = {
        {1, (1u << 4) | (1u << 6), {1, 1, 0, 1}},
        {0, (1u << 3) | (1u << 5), {1, 0, 1, 0}},
        {0, 0, {0, 0, 0, 0}},
    };
    for (const RuleCase& rule : rules) {
        data_->m_mapRuleDefault = rule.firstDefault;
        data_->m_mapRuleFlags = {1, 1, 1, 1};
        ByteWriter flags;
        flags.U16(0x099B).U16(13).U32(rule.bits);
        Dispatch(mode, flags.Data());
        EXPECT_EQ(data_->m_mapRuleFlags, rule.flags) << rule.bits;
    }
    EXPECT_EQ(data_->m_mapType, 13);
    if (madeProperties) CMapPropertyMgr::DestroyInstance();
}

TEST_F(GameConnectionTest, AClosedConnectionLeadsBackToTheLogin) {
    LoopbackServer server;
    ConnectTo(server);
    CModeMgr& modes = *InstanceCModeMgr();
    CGameMode mode;
    modes.SetCurrentMode(CModeMgr::MODE_GAME, &mode);
    modes.Switch(CModeMgr::MODE_GAME, "small.rsw");
    FirstLoginState = 0;
    server.CloseClient();
    ASSERT_TRUE(Until([&] { mode.ProcessPackets(); }, [&] { return !windows_.boxTexts.empty(); }));
    EXPECT_EQ(windows_.boxTexts[0], "M2");
    EXPECT_EQ(mode.m_leavePending, 1);
    EXPECT_FALSE(InstanceCTevConnection().IsOpen());
    EXPECT_EQ(modes.GetNextModeType(), CModeMgr::MODE_LOGIN);
    EXPECT_STREQ(modes.GetNextWorldName(), "login.rsw");
    EXPECT_EQ(FirstLoginState, 3);
}

}  // namespace
}  // namespace gamemodetest
