#pragma once
// The managers a game or login mode works with, made once per process for
// the targets that hand packets to their readers: the mode manager, the
// client data and a window manager whose modal boxes answer at once (a box
// would otherwise run frames). A zone change never reaches out to an address
// from the input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/modemgr.h"
#include "clientdata/clientdata.h"
#include "fontsystem.h"
#include "network/connection.h"
#include "platform/winsock.h"
#include "scratchdir.h"
#include "silentboxes.h"
#include "ui/uiwindowmgr.h"

class InstantBoxWindows : public UIWindowMgr {
public:
    int32_t ShowModalMessageBox(const std::string&, int32_t, int32_t, int32_t, uint32_t, const std::string&,
                                int32_t, int32_t, uint8_t) override {
        return 0;
    }
};

inline InstantBoxWindows& SetUpGameModeManagers() {
    static InstantBoxWindows windows;
    static const bool ready = [] {
        SilenceMessageBoxes();
        ScratchDir();
        StartFontSystem();
        CModeMgr::CreateInstance();
        CClientData::CreateInstance();
        UIWindowMgr::ReplaceInstance(&windows);
        platform::SetSocketFaultHook([](platform::SocketCall call) -> int {
            return call == platform::SocketCall::Connect ? platform::WSAECONNREFUSED : 0;
        });
        return true;
    }();
    (void)ready;
    return windows;
}

// The windows a run opened go with it, as they go when the mode is left, so
// that no run finds another's windows or grows the heap for the next.
inline void CloseRunWindows(UIWindowMgr& windows) {
    windows.DeleteAllWindows();
    windows.ProcessPostDeletes();
}

// The one connection is emptied between runs rather than made anew: a new
// connection clears three 40 KB queues, and the old one wipes two, which was
// most of a short input's run. Emptied, it is as a new one to the next run.
inline void ResetRunConnection() {
    CTevConnection& connection = InstanceCTevConnection();
    if (connection.IsDroppingPackets()) {
        DestroyCTevConnection();  // no way back from dropping: a new one
        return;
    }
    connection.Disconnect();
    connection.Poll();  // takes back the report of a stream broken in this run
    // What the run left unread is taken out: most runs leave a packet's
    // start, and resetting the queues would clear all three again.
    uint8_t unread[4096];
    while (connection.RecvQueueSize() > 0)
        if (connection.Recv(unread, static_cast<int>(sizeof unread), false) <= 0) break;
    if (connection.RecvQueueSize() > 0 || connection.SendQueueSize() > 0 || connection.HoldQueueSize() > 0)
        connection.ResetQueues();
    connection.SetHold(false);
    connection.SetSendNotBefore(0);
}
