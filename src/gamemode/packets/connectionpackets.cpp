// The packets about the connection and the map entry: the map server's
// acceptance, the server tick, the hand-over to another map server, the
// answers to the restart and quit requests, the camera information switch,
// the disconnect notice, the map's rule flags and the echo requests.
#include <arpa/inet.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "3dlib/mappropertymgr.h"
#include "3dlib/overlays.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "actor/actornamecard.h"
#include "actor/gameactor.h"
#include "app/loginrequests.h"
#include "app/loginshared.h"
#include "app/modemgr.h"
#include "app/pinglog.h"
#include "app/shellglobals.h"
#include "base/bytereader.h"
#include "base/clientinfo.h"
#include "base/errormsg.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/replay/replaymgr.h"
#include "contents/webservice/characterlinkeduserdatamgr.h"
#include "gamemode/camerainfoflag.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "gamemode/mapnamecheck.h"
#include "gamemode/packetdecoders.h"
#include "gamemode/statuslists.h"
#include "gamemode/zonechange.h"
#include "navigation/navimgr.h"
#include "network/connection.h"
#include "network/packetidgenerator.h"
#include "platform/clock.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiwaitwnd.h"

namespace {

// "메시지"
constexpr const char* kZoneBoxCaption = "\xb8\xde\xbd\xc3\xc1\xf6";
constexpr int32_t kZoneCameraInfoWnd = 289;
constexpr int32_t kZoneReplayRecWnd = 198;
constexpr int32_t kZoneModalWaiting = 169;
constexpr int32_t kZoneBoxKeepMode = 253;
// The player actor's message that puts it to its idle state.
constexpr int64_t kZonePlayerIdleMsg = 8;
// The game mode's own messages these packets send.
constexpr int32_t kZoneMsgLeave = 2;
constexpr int32_t kZoneMsgToLogin = 141;
// The character selection, entered when the restart answer says so.
constexpr int32_t kZoneCharSelectState = 5;
constexpr uint32_t kZoneSendDelayMs = 1000;
constexpr uint32_t kZoneChatYellow = 0xFFFF64;
constexpr uint32_t kZoneChatRed = 0x0000FF;
constexpr uint32_t kZoneCameraInfoColour = 0x64FFFF;
// A distortion of this kind runs until the new map ends it.
constexpr uint8_t kZoneDistortKind = 2;
constexpr int kZoneDistortHold = 10001;


void ZoneChatLine(const std::string& text, uint32_t colour) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(1, reinterpret_cast<intptr_t>(text.c_str()), colour, 0);
}

int32_t ZoneMessageBox(const std::string& text, int32_t kind) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return 0;
    return windows->ShowModalMessageBox(text, kind, 1, 1, 0, kZoneBoxCaption, 280, 120, 0);
}

// A map file name without its 4-character extension, cut to the 19
// characters the map name holds; a name too short for an extension is cut
// whole.
std::string ZoneMapName(const std::string& mapFileName) {
    if (mapFileName.size() < 4) return std::string();
    std::string map = mapFileName.substr(0, mapFileName.size() - 4);
    if (map.size() > 19) map.resize(19);
    return map;
}

// A map name from a map-change packet, without its extension; empty when
// it is refused (too short to carry an extension, or a name that is not one
// map file of the data folders).
std::string AcceptedZoneMapName(const std::string& mapFileName) {
    std::string map = ZoneMapName(mapFileName);
    if (!IsLoadableMapName(map)) return std::string();
    return map;
}

// A refused map name ends the map: the connection goes, the box says why and
// the game mode returns to the login.
void RefuseZoneMapName(CGameMode& mode, const std::string& mapFileName) {
    InstanceCTevConnection().Disconnect();
    ZoneMessageBox(RefusedMapNameText(mapFileName), 1);
    mode.SendMsg(kZoneMsgToLogin);
}

// The zone-change arguments shared by 0x0092 and 0x0AC7 (28 bytes).
bool ReadZoneChangeArgs(std::span<const uint8_t> packet, ZoneChangeArgs& args) {
    ByteReader reader(packet);
    reader.Skip(2);
    args.mapFileName = reader.FixedString(16);
    args.x = reader.I16();
    args.y = reader.I16();
    // The address is stored as it travels, in network order.
    uint8_t address[4] = {};
    reader.Bytes(address, 4);
    std::memcpy(&args.address, address, 4);
    // The port travels as a signed 16-bit value and is kept so (ports above
    // 32767 are negative); the connect takes its low 16 bits.
    args.port = reader.I16();
    return reader.Ok();
}

void ResetTickRequestLog() {
    OutstandingTickRequests().clear();
    g_login.pingStartTime = 0;
}

// The map server accepted the character (0x0073 and 0x02EB): the server
// time, the player's cell, the new game mode on the map's world, the held
// requests released and the ping log's entry.
void AcceptMapEntry(uint32_t serverTick, const uint8_t* packedCell) {
    CClientData* data = InstanceCClientData();
    int32_t x = 0, y = 0, direction = 0;
    DecodeCellAndDirection(packedCell, x, y, direction);
    if (data) {
        data->SetServerTime(serverTick);
        data->SetPlayerPos(x, y, direction);
    }
    const std::string mapName = data ? data->m_mapName : std::string();
    const std::string world = FormatMsg("%s.rsw", mapName.c_str());
    if (CModeMgr* modes = InstanceCModeMgr()) modes->Switch(CModeMgr::MODE_GAME, world.c_str());
    InstanceCTevConnection().SetHold(false);
    if (g_login.pingLog) WriteMapEntryPingLog(mapName.c_str());
}

// A map change ends a recording (its control window closes) and moves a
// playback on to its map-change state.
void ZoneEndReplayAtMapChange() {
    CReplayMgr* replay = InstanceCReplayMgr();
    if (replay->GetPlayState() == CReplayMgr::STATE_RECORDING) {
        replay->SetPlayState(3);
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
            if (UIWindow* control = windows->GetWindow(kZoneReplayRecWnd)) {
                control->SendMsg(nullptr, 87);
                windows->DeleteWindow(kZoneReplayRecWnd);
            }
        }
    } else if (replay->GetPlayState() == CReplayMgr::STATE_PLAYING) {
        replay->SetPlayState(8);
    }
}

// ---- In-place cases ----

void RecvMapEntryAccepted(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const uint32_t tick = reader.U32();
    const std::span<const uint8_t> cell = reader.Span(3);
    if (reader.Failed()) return;
    AcceptMapEntry(tick, cell.data());
    if (g_login.pingLog) ResetTickRequestLog();
}

void RecvServerTick(CGameMode& mode, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const uint32_t tick = reader.U32();
    if (reader.Failed()) return;
    const uint32_t now = platform::timeGetTime();
    std::deque<uint32_t>& outstanding = OutstandingTickRequests();
    // A tick nobody asked for (the option came on after the request went
    // out) has no line and removes nothing.
    if (g_login.pingLog && !outstanding.empty()) {
        WriteTickPingLog(outstanding.front(), now);
        outstanding.pop_front();
    }
    CClientData* data = InstanceCClientData();
    if (data) {
        if (mode.m_tickReplyCount == 0)
            data->SetServerTime(tick);
        else
            data->AdjustServerTime(tick);
    }
    ++mode.m_tickReplyCount;
    mode.m_tickReceived = 1;
    if (data) data->AddPingSample(now - mode.m_lastTickSyncTime);
}

void RecvZoneChange(CGameMode& mode, const GamePacketArgs& args) {
    ZoneChangeArgs zone;
    if (!ReadZoneChangeArgs(args.packet, zone)) return;
    mode.ChangeZoneServer(zone);
}

void RecvZoneChangeCleared(CGameMode& mode, const GamePacketArgs&) { mode.m_zoneChangePending = 0; }

void RecvRestartAnswer(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const uint8_t kind = reader.U8();
    if (reader.Failed()) return;
    // The selected target goes with the navigation's reset.
    CNaviMgr& navigation = InstanceCNaviMgr();
    navigation.Reset(true);
    navigation.ResetRouteSearch();
    // The per-character settings belong to the character being left.
    if (CCharacterLinkedUserDataMgr* userData = InstanceCCharacterLinkedUserDataMgr()) userData->Init();
    if (kind != 1) return;
    InstanceCTevConnection().Disconnect();
    FirstLoginState = kZoneCharSelectState;
    if (CModeMgr* modes = InstanceCModeMgr()) modes->Switch(CModeMgr::MODE_LOGIN, "login.rsw");
}

void RecvQuitAnswer(CGameMode& mode, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const int16_t result = reader.I16();
    if (reader.Failed()) return;
    if (result == 0) {
        InstanceCTevConnection().Disconnect();
        mode.SendMsg(kZoneMsgLeave);
    } else if (result == 1) {
        ZoneChatLine(MsgStr(502), kZoneChatRed);
    }
}

void RecvNoEncryption(CGameMode&, const GamePacketArgs&) { ErrorMsg("No Packet Encryption !!!", 0); }

void RecvRecordedUiAction(CGameMode& mode, const GamePacketArgs& args) {
    // Only a replay being played back carries the windows' recorded actions;
    // a server that sends this id is not listened to.
    if (!ReplayPlaybackFlag) return;
    mode.PlayReplayUiAction(args.packet.data(), args.packet.size());
}

void RecvCameraInfo(CGameMode& mode, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const uint8_t kind = reader.U8();
    const float values[3] = {reader.F32(), reader.F32(), reader.F32()};
    if (reader.Failed()) return;
    if (kind == 1) {
        UIWindowMgr* windows = InstanceUIWindowMgr();
        UIWindow* window = windows ? windows->GetWindow(kZoneCameraInfoWnd) : nullptr;
        if (windows && !window) window = windows->MakeWindow(kZoneCameraInfoWnd);
        g_cameraInfoFlag = g_cameraInfoFlag == 0 ? 1 : 0;
        if (windows) windows->SendMsg(3);
        ZoneChatLine(g_cameraInfoFlag ? "Camera Info On" : "Camera Info Off", kZoneCameraInfoColour);
        if (window) window->SetShow(g_cameraInfoFlag != 0);
        return;
    }
    if (!mode.m_view) return;
    // The view's camera values in their declared order: latitude, rotation,
    // distance; the packet lists them the other way round.
    mode.m_view->m_distance = values[0];
    mode.m_view->m_rotation = values[1];
    mode.m_view->m_latitude = values[2];
}

constexpr GameInlineRow kConnectionInlineRows[] = {
    {0x0073, RecvMapEntryAccepted}, {0x007F, RecvServerTick},   {0x0092, RecvZoneChange},
    {0x0093, RecvZoneChangeCleared}, {0x00B3, RecvRestartAnswer}, {0x018B, RecvQuitAnswer},
    {0x01C7, RecvNoEncryption},     {0x08AE, RecvRecordedUiAction}, {0x0A78, RecvCameraInfo},
};

constexpr GameHandlerRoutine kConnectionHandlers[] = {
    {"RecvDisconnectReason", [](CGameMode& mode, const GamePacketArgs& a) { mode.RecvDisconnectReason(a.packet); }},
    {"RecvZoneChangeByHost", [](CGameMode& mode, const GamePacketArgs& a) { mode.RecvZoneChangeByHost(a.packet); }},
    {"RecvMapChangeAccepted",
     [](CGameMode& mode, const GamePacketArgs& a) { mode.RecvMapChangeAccepted(a.packet); }},
    {"RecvMapPropertyFlags", [](CGameMode& mode, const GamePacketArgs& a) { mode.RecvMapPropertyFlags(a.packet); }},
    {"RecvMapChange", [](CGameMode& mode, const GamePacketArgs& a) { mode.RecvMapChange(a.packet); }},
};

}  // namespace

std::span<const GameInlineRow> ConnectionInlineRows() { return kConnectionInlineRows; }
std::span<const GameHandlerRoutine> ConnectionHandlerRoutines() { return kConnectionHandlers; }

void CGameMode::ChangeZoneServer(const ZoneChangeArgs& args) {
    CClientData* data = InstanceCClientData();
    CTevConnection& connection = InstanceCTevConnection();
    const std::string map = AcceptedZoneMapName(args.mapFileName);
    if (map.empty()) {
        // The map name becomes the file names of the new server's map. Taken
        // as it came, an empty name (too short for its extension) loaded
        // ".rsw" and a name with a folder in it the files of another folder,
        // each ending in the world loader's boxes: refused as the map change
        // on this server refuses it, before anything is forgotten or loaded.
        RefuseZoneMapName(*this, args.mapFileName);
        return;
    }
    if (m_nameCards) m_nameCards->Clear();
    if (data) {
        data->ClearSelectionState();
        data->ClearShortcutSlots();
        data->ClearShortcutSlots2();
        data->m_status856Value = 0;
        data->ClearInventoryAndEquipment();
        data->m_mapName = map;
        data->m_targetCellX = args.x;
        data->m_targetCellY = args.y;
    }
    SERVER_ADDR& server = g_login.mapServer;
    server = SERVER_ADDR{};
    in_addr address{};
    address.s_addr = args.address;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, text, sizeof text);
    std::snprintf(server.ip, sizeof server.ip, "%s", text);
    server.port = args.port;
    std::snprintf(server.host, sizeof server.host, "%s", args.hostName.substr(0, 128).c_str());
    connection.Disconnect();
    // The player's timed statuses were the old server's; the new one sends
    // those that still hold.
    g_statusIconList.clear();
    m_zoneChangePending = 1;
    m_zoneChangeTime = platform::timeGetTime();
    if (m_world && m_world->m_player) m_world->m_player->SendMsg(nullptr, kZonePlayerIdleMsg);
    if (g_screenEffectCounter > 0 && g_screenEffectMode == kZoneDistortKind) g_screenEffectCounter = kZoneDistortHold;

    if (!ReplayPlaybackFlag) {
        m_connected = connection.Connect(server) ? 1 : 0;
        if (!m_connected) {
            connection.Disconnect();
            if (ZoneMessageBox(MsgStr(1), 1) != kZoneBoxKeepMode) SendMsg(kZoneMsgToLogin);
            return;
        }
        CPacketIdGenerator::Next(1);
        connection.SetSendNotBefore(platform::timeGetTime() + kZoneSendDelayMs);
        LoginPacket entry = BuildMapEnter(data ? data->m_accountId : 0, data ? data->m_charId : 0,
                                          data ? data->m_loginId1 : 0, platform::timeGetTime(),
                                          static_cast<uint8_t>(data ? data->GetCharSex() : 0));
        entry.resize(static_cast<size_t>(std::max(2, CTevConnection::GetPacketSize(0x0436))));
        connection.SendPacket(static_cast<int>(entry.size()), entry.data());
        connection.SetHold(true);
    }
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        // The wait box is made anew on every request: the last one goes first.
        windows->DeleteWindow(UIWaitWnd::kWindowId);
        if (auto* wait = dynamic_cast<UIWaitWnd*>(windows->MakeWindow(UIWaitWnd::kWindowId))) wait->SetMsg(MsgStr(122));
        windows->SetModalResult(kZoneModalWaiting);
    }
}

void CGameMode::RecvZoneChangeByHost(std::span<const uint8_t> packet) {
    ZoneChangeArgs zone;
    if (!ReadZoneChangeArgs(packet, zone)) return;
    ByteReader reader(packet);
    reader.Seek(28);
    zone.hostName = reader.FixedString(128);
    if (reader.Failed()) return;
    ChangeZoneServer(zone);
}

void CGameMode::RecvMapChangeAccepted(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint32_t tick = reader.U32();
    const std::span<const uint8_t> cell = reader.Span(3);
    reader.Skip(2);
    const uint8_t font = reader.U8();
    if (reader.Failed()) return;
    ZoneEndReplayAtMapChange();
    if (CClientData* data = InstanceCClientData()) data->m_playerFont = font;
    AcceptMapEntry(tick, cell.data());
    OutstandingTickRequests().clear();
}

void CGameMode::RecvMapChange(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const std::string mapFileName = reader.FixedString(16);
    const int16_t x = reader.I16();
    const int16_t y = reader.I16();
    if (reader.Failed()) return;
    CClientData* data = InstanceCClientData();
    if (data) {
        data->m_playerX = x;
        data->m_playerY = y;
    }
    const std::string map = AcceptedZoneMapName(mapFileName);
    if (map.empty()) {
        // A map name the login would refuse is refused here too.
        RefuseZoneMapName(*this, mapFileName);
        return;
    }
    ZoneEndReplayAtMapChange();
    if (!data || data->m_mapName != map) {
        if (data) data->m_mapName = map;
        const std::string world = map + ".rsw";
        if (CModeMgr* modes = InstanceCModeMgr()) modes->Switch(CModeMgr::MODE_GAME, world.c_str());
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
            // Window 6 is always made new: a box already up would stay on
            // screen beside the new one with no id left to close it by.
            windows->DeleteWindow(UIWaitWnd::kWindowId);
            if (auto* wait = dynamic_cast<UIWaitWnd*>(windows->MakeWindow(UIWaitWnd::kWindowId)))
                wait->SetMsg(MsgStr(121));
            windows->SetModalResult(kZoneModalWaiting);
        }
        if (data) data->ClearSelectionState();
    } else {
        // A warp inside the map keeps the game mode.
        ResetWorldForMapChange();
        LoadMap();
        FadeOut();
    }
    // Only the first of the map-bound statuses ends with the map.
    auto bound = std::find_if(g_statusIconList.begin(), g_statusIconList.end(), [](const StatusIconEntry& entry) {
        return entry.id == 200 || entry.id == 201 || entry.id == 4;
    });
    if (bound != g_statusIconList.end()) g_statusIconList.erase(bound);
    if (data) {
        data->ReturnMailAttachItems();
        data->ClearMailAttachItems();
    }
}

void CGameMode::RecvDisconnectReason(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint8_t code = reader.U8();
    if (reader.Failed()) return;
    InstanceCTevConnection().Disconnect();
    int32_t message = 3;
    switch (code) {
        case 0: message = 3; break;
        case 1: message = 4; break;
        case 2: message = 5; break;
        case 3: message = 241; break;
        case 4: message = 264; break;
        case 5: message = 305; break;
        case 9: message = 529; break;
        case 10: message = 530; break;
        case 15: message = g_serviceType == 4 ? 579 : 0; break;
        case 110: message = 1589; break;
        case 113: message = 2021; break;
        case 115: message = 2347; break;
        default: break;
    }
    std::string text = message ? FormatMsg("%s(%d)", MsgStr(message), code) : std::string();
    if (text.empty()) text = MsgStr(1816);
    ZoneMessageBox(text, 0);
    SendMsg(kZoneMsgLeave);
}

void CGameMode::RecvMapPropertyFlags(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint16_t mapIndex = reader.U16();
    const uint32_t bits = reader.U32();
    if (reader.Failed()) return;
    CMapPropertyMgr* properties = InstanceCMapPropertyMgr();
    if (properties) properties->SetPropertyFlags(mapIndex, bits);
    const auto has = [&](int32_t type) { return properties && properties->FindProperty(mapIndex, type) &&
                                                properties->GetProperty(mapIndex, type) != 0; };
    CClientData* data = InstanceCClientData();
    if (data) {
        data->m_mapType = mapIndex;
        // The four map rule flags follow properties 15 to 18 of the map.
        const auto set = [](const int32_t* property) { return property && *property != 0; };
        data->m_mapRuleFlags = {data->m_mapRuleDefault, 0, 0, 0};
        if (set(data->HasMapProperty15())) data->m_mapRuleFlags[0] = 1;
        if (set(data->HasMapProperty16())) data->m_mapRuleFlags[1] = 1;
        if (set(data->HasMapProperty17())) data->m_mapRuleFlags[2] = 1;
        if (set(data->HasMapProperty18())) data->m_mapRuleFlags[3] = 1;
    }
    if (m_world) {
        if (has(9)) m_world->m_isGuildWarMap = 1;
        if (has(19)) {
            m_world->m_mapModeFlags[CWorld::kBattlegroundFlag] = 1;
            m_world->m_isMapKind19 = 1;
        }
    }
    if (!has(41) && data && GetBaseJobId(data->m_playerJob) == 4047) ZoneChatLine(MsgStr(2381), kZoneChatYellow);
    if (has(20)) ZoneChatLine(MsgStr(1772), kZoneChatYellow);
    uint8_t answer[2] = {0x47, 0x04};
    InstanceCTevConnection().SendPacket(2, answer);
}

uint8_t g_cameraInfoFlag = 0;
