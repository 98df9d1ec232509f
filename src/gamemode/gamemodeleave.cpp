// Leaving the game mode for the login mode.
#include "gamemode/gamemodeleave.h"

#include <string>

#include "app/modemgr.h"
#include "app/shellglobals.h"
#include "base/msgstringtable.h"
#include "contents/replay/replaymgr.h"
#include "gamemode/gamemode.h"
#include "network/connection.h"
#include "platform/clock.h"
#include "ui/uiwindowmgr.h"

namespace {

// "메시지"
constexpr const char* kLeaveBoxCaption = "\xb8\xde\xbd\xc3\xc1\xf6";
// The box answer that keeps the game mode (the program is quitting).
constexpr int32_t kLeaveBoxKeepMode = 253;
constexpr int32_t kLeaveMsgLost = 1;
constexpr int32_t kLeaveMsgToLogin = 141;
constexpr int32_t kLeaveMsgReplayPaused = 278;
constexpr int32_t kLeaveMsgReplayIdle = 281;

// The state is stored before the switch is requested, so that it is already in place when the
// login mode starts.
void LeaveGameToLogin(int32_t firstState) {
    FirstLoginState = firstState;
    if (CModeMgr* modes = InstanceCModeMgr()) modes->Switch(CModeMgr::MODE_LOGIN, "login.rsw");
}

}  // namespace

bool HandleGameLeaveMsg(CGameMode& mode, int32_t message) {
    switch (message) {
        case kLeaveMsgLost: {
            mode.m_leavePending = 1;
            mode.m_leaveTime = platform::timeGetTime();
            // The connection is closed before the box opens, because the modal box holds this
            // function until it is answered.
            InstanceCTevConnection().Disconnect();
            UIWindowMgr* windows = InstanceUIWindowMgr();
            // Without a window manager the answer is 0, which is not 253, so the way to the login
            // mode is still taken.
            const int32_t answer =
                windows ? windows->ShowModalMessageBox(MsgStr(2), 0, 1, 1, 0, kLeaveBoxCaption, 280, 120, 0) : 0;
            // Message 141 is the next case, with login state 3. On 253 nothing is sent, and
            // m_leavePending stays set.
            if (answer != kLeaveBoxKeepMode) mode.SendMsg(kLeaveMsgToLogin);
            return true;
        }
        case kLeaveMsgToLogin:
            LeaveGameToLogin(3);
            return true;
        case kLeaveMsgReplayPaused:
            // The play state changes before the mode does: 278 pauses the replay and enters login
            // state 25, 281 idles it and enters 26.
            InstanceCReplayMgr()->SetPlayState(CReplayMgr::STATE_PAUSED);
            LeaveGameToLogin(25);
            return true;
        case kLeaveMsgReplayIdle:
            InstanceCReplayMgr()->SetPlayState(CReplayMgr::STATE_IDLE);
            LeaveGameToLogin(26);
            return true;
        default:
            return false;
    }
}
