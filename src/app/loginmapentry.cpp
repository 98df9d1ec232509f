// The last steps of the login: the map server's address, the entry request
// and its answer, which hands over to the game mode; and the ping log.
#include <cstdio>
#include <cstring>
#include <ctime>

#include "app/loginbox.h"
#include "app/loginmode.h"
#include "app/modemgr.h"
#include "app/pinglog.h"
#include "base/crashinfo.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/mapnamecheck.h"
#include "network/connection.h"
#include "platform/clock.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

void CLoginMode::RecvZoneServerAddress(uint32_t charId, const std::string& mapName, const uint8_t ip[4],
                                       uint16_t port, const std::string& host) {
    CClientData* data = InstanceCClientData();
    // The map name becomes a file name of the game mode: anything that is not
    // one map file of the data folders is refused. An empty name (too short
    // for its extension) went on to load ".rsw" and a name with a folder in
    // it another folder's files; both ended in the world loader's boxes. The
    // box says the map name was refused: the server did not refuse the login.
    std::string map = mapName.size() >= 4 ? mapName.substr(0, mapName.size() - 4) : std::string();
    if (!IsLoadableMapName(map)) {
        InstanceCTevConnection().Disconnect();
        ShowLoginBox(RefusedMapNameText(mapName), 0);
        ReturnToLogin();
        return;
    }
    if (data) data->m_charId = charId;
    SendMsg(10009, data ? data->m_selectedSlot : 0);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        if (UIWindow* w = windows->GetWindow(WID_SELECT_CHAR)) windows->PostDelete(w);
    }
    if (data) data->m_mapName = map;
    SERVER_ADDR& addr = g_login.mapServer;
    addr = SERVER_ADDR{};
    std::snprintf(addr.ip, sizeof addr.ip, "%d.%d.%d.%d", ip[0], ip[1], ip[2], ip[3]);
    addr.port = port;
    std::strncpy(addr.host, host.c_str(), sizeof addr.host - 1);
    InstanceCTevConnection().Disconnect();
    RequestState(12);
}

void CLoginMode::ZoneAcceptCommon(std::span<const uint8_t> packet) {
    CClientData* data = InstanceCClientData();
    const uint32_t tick = uint32_t{packet[2]} | (uint32_t{packet[3]} << 8) | (uint32_t{packet[4]} << 16) |
                          (uint32_t{packet[5]} << 24);
    const uint8_t b0 = packet[6], b1 = packet[7], b2 = packet[8];
    if (data) {
        data->SetServerTime(tick);
        data->m_playerX = b0 * 4 + (b1 >> 6);
        data->m_playerY = (b1 & 0x3F) * 16 + (b2 >> 4);
        data->m_playerDir = b2 & 0x0F;
    }
    // The crash report names the cell the player entered at.
    g_mapEntryX = b0 * 4 + (b1 >> 6);
    g_mapEntryY = (b1 & 0x3F) * 16 + (b2 >> 4);
    const std::string mapName = data ? data->m_mapName : std::string();
    const std::string world = mapName + ".rsw";
    if (CModeMgr* modes = InstanceCModeMgr()) modes->Switch(CModeMgr::MODE_GAME, world.c_str());
    OpenWaitWindow(121);
    InstanceCTevConnection().SetHold(false);
    if (g_login.pingLog) {
        WriteMapEntryPingLog(mapName.c_str());
        OutstandingTickRequests().clear();
        g_login.pingStartTime = 0;
    }
}

void CLoginMode::RecvZoneAccept(std::span<const uint8_t> packet) {
    if (packet.size() < 11) return;
    ZoneAcceptCommon(packet);
}

void CLoginMode::RecvZoneAccept2(std::span<const uint8_t> packet) {
    if (packet.size() < 13) return;
    if (CClientData* data = InstanceCClientData()) data->m_playerFont = packet[11];
    ZoneAcceptCommon(packet);
    if (CClientData* data = InstanceCClientData()) data->m_equipWindowValue = 0;
    std::memset(m_chars, 0, sizeof m_chars);
}
