#pragma once
// The managers a game or login mode works with, made once per process for
// the targets that hand packets to their readers: the mode manager, the
// client data and a window manager whose modal boxes answer at once (a box
// would otherwise run frames). A zone change never reaches out to an address
// from the input.
#include <cstdint>
#include <string>

#include "app/modemgr.h"
#include "clientdata/clientdata.h"
#include "fontsystem.h"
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
