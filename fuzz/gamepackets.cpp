// Feeds fuzzed bytes through the game mode's packet dispatcher: the packet
// id table, the handler rows' argument reading and the built handlers.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/loginshared.h"
#include "app/modemgr.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "network/connection.h"
#include "platform/winsock.h"
#include "scratchdir.h"
#include "silentboxes.h"
#include "ui/uiwindowmgr.h"

namespace {

// Modal boxes answer at once (a box would otherwise run frames).
class InstantBoxWindows : public UIWindowMgr {
public:
    int32_t ShowModalMessageBox(const std::string&, int32_t, int32_t, int32_t, uint32_t, const std::string&,
                                int32_t, int32_t, uint8_t) override {
        return 0;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();
    static InstantBoxWindows windows;
    static const bool ready = [] {
        ScratchDir();
        CModeMgr::CreateInstance();
        CClientData::CreateInstance();
        UIWindowMgr::ReplaceInstance(&windows);
        // A zone change must never reach out to an address from the input.
        platform::SetSocketFaultHook([](platform::SocketCall call) -> int {
            return call == platform::SocketCall::Connect ? platform::WSAECONNREFUSED : 0;
        });
        return true;
    }();
    (void)ready;
    if (size > 1 << 18) return 0;
    ResetLoginShared();
    {
        CGameMode mode;
        InstanceCTevConnection().InjectRecv(static_cast<int>(size), data);
        for (int frame = 0; frame < 4; ++frame) mode.ProcessPackets();
    }
    DestroyCTevConnection();
    return 0;
}
