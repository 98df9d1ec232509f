// The login mode's replay viewer: the replay list, opening a replay (chosen
// in the list or named on the command line) and handing over to the game
// mode on the recorded map.
#include <cstring>

#include "app/loginbox.h"
#include "app/loginmode.h"
#include "app/modemgr.h"
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/replay/replayfilemgr.h"
#include "contents/replay/replaymgr.h"
#include "gamemode/mapnamecheck.h"
#include "network/connection.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uireplaywnd.h"

namespace {
// "유저인터페이스\login_interface\warning2.bmp"
constexpr const char* kReplayWallpaper =
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\login_interface\\warning2.bmp";
// Shown both when the chosen file cannot be opened and when its map name is refused.
constexpr int32_t kReopenFailedMsg = 3150;
constexpr int32_t kStartStateChunk = 3;

}  // namespace

// The replay viewer's states: 25 opens the chosen file and moves on to 28, or back to the list in
// 26 on failure; 26 reloads the servers and lists the replays, 27 only lists them, 28 starts
// playing.
void CLoginMode::EnterReplayState(int32_t state) {
    CReplayFileMgr* files = InstanceCReplayFileMgr();
    switch (state) {
        case 25:
            if (files->Open(CReplayFileMgr::OPEN_SELECTED) == 1) {
                RequestState(28);
            } else {
                ShowLoginBox(MsgStr(kReopenFailedMsg), 4);
                RequestState(26);
            }
            break;
        case 26: {
            const int32_t count = files->GetServerCount();
            // A count below zero or above kMaxServers is treated as no servers, which keeps the
            // copy below within bounds.
            m_serverCount = count >= 0 && count <= kMaxServers ? count : 0;
            if (m_serverCount > 0) std::memcpy(m_servers, files->GetServerList(), m_serverCount * sizeof(ServerListEntry));
            SendMsg(10026);
            ListReplays();
            break;
        }
        case 27: ListReplays(); break;
        case 28: StartReplay(); break;
        case 29:
        case 33:
            ApplyLoginNameTextFlags();
            files->SetReplayMgr(InstanceCReplayMgr());
            EnterWallpaper(kReplayWallpaper);
            // The two states differ only in the number handed to the confirm window: 10026 for
            // state 29, 10031 for state 33.
            WndMsg(MakeWnd(WID_NOTICE_CONFIRM), 80, state == 29 ? 10026 : 10031);
            break;
        default: break;
    }
}

// Rebuilds the list window from the replay folder each time it is entered.
void CLoginMode::ListReplays() {
    CReplayFileMgr* files = InstanceCReplayFileMgr();
    EnterWallpaper();
    UIWindow* list = MakeWnd(WID_SELECT_REPLAY);
    // Scanned before the names are read, so that the loop below lists the folder as it is now.
    files->ScanReplayFolder();
    auto* select = dynamic_cast<UISelectReplayDataWnd*>(list);
    // The cast gives null if the window is missing or of another type, and the list is then left
    // unfilled. The loop ends at the first index without a name.
    if (UIListBox* names = select ? select->GetList() : nullptr)
        for (int i = 0; const char* name = files->GetName(i); ++i) names->AddItem(name);
    WndMsg(list, 40);
    files->StoreServers(m_serverCount, m_servers);
}

// Prepares the client data from the opened replay, then switches to the game mode. A replay file
// must already be open, as state 25 ensures.
void CLoginMode::StartReplay() {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(269);
    if (CClientData* data = InstanceCClientData()) ReleaseCharacterItems(*data);
    CReplayMgr* replay = InstanceCReplayMgr();
    // Held paused while the recorded state is loaded.
    replay->SetPlayState(CReplayMgr::STATE_PAUSED);
    const replay::Info& info = replay->GetInfo();
    const std::string map = replay->GetMapName();
    // The map name becomes a file name of the game mode: anything that is not
    // one map file of the data folders ends the replay instead.
    if (!IsLoadableMapName(map)) {
        // Undoes the pause above and goes back to the list; the recorded name and position have
        // not been copied yet.
        replay->CloseFile();
        replay->SetPlayState(CReplayMgr::STATE_IDLE);
        ShowLoginBox(MsgStr(kReopenFailedMsg), 4);
        RequestState(26);
        return;
    }
    if (CClientData* data = InstanceCClientData()) {
        data->SetCharName(info.name, sizeof info.name);
        data->m_mapName = map;
        data->m_mapType = info.mapType;
        data->m_playerX = info.x;
        data->m_playerY = info.y;
        data->m_playerDir = info.dir;
        // The chunk is stored first, then the character state is read from that stored copy.
        data->m_replayStartState = replay->ReadChunk(kStartStateChunk);
        data->ReadReplayCharacterState(data->m_replayStartState);
    }
    // Comes last, since the game mode starts on the data set above. A map named "abc" is passed as
    // "abc.rsw".
    if (CModeMgr* modes = InstanceCModeMgr()) modes->Switch(CModeMgr::MODE_GAME, (map + ".rsw").c_str());
}

// Opens the replay named on the command line. There is no list to fall back on, so both failures
// mark the start as failed and quit.
void CLoginMode::OpenGivenReplay() {
    InstanceCTevConnection().SetDropPackets();
    CReplayMgr* replay = InstanceCReplayMgr();
    if (InstanceCReplayFileMgr()->Open(CReplayFileMgr::OPEN_GIVEN) != 1) {
        ShowLoginBox("No Replay File.", 0);
        MarkProgramStartFailed();
        SendMsg(MSG_QUIT);
        return;
    }
    // A replay recorded for another service type is closed again before the box is shown.
    if (!replay->CheckServiceType(g_serviceType)) {
        replay->CloseFile();
        ShowLoginBox("Server No Matching", 0);
        MarkProgramStartFailed();
        SendMsg(MSG_QUIT);
        return;
    }
    if (CModeMgr* modes = InstanceCModeMgr()) {
        // The current mode gets the message if there is one; otherwise this object handles it
        // itself. The return keeps it from being sent twice.
        if (CMode* mode = modes->GetCurrentMode()) {
            mode->SendMsg(10027);
            return;
        }
    }
    SendMsg(10027);
}
