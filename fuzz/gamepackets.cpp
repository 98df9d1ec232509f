// Feeds fuzzed bytes through the game mode's packet dispatcher: the packet
// id table, the handler rows' argument reading and the built handlers.
#include <cstddef>
#include <cstdint>

#include "app/loginshared.h"
#include "gamemode/gamemode.h"
#include "gamemodesetup.h"
#include "network/connection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InstantBoxWindows& windows = SetUpGameModeManagers();
    if (size > 1 << 18) return 0;
    ResetLoginShared();
    {
        CGameMode mode;
        InstanceCTevConnection().InjectRecv(static_cast<int>(size), data);
        for (int frame = 0; frame < 4; ++frame) mode.ProcessPackets();
    }
    ResetRunConnection();
    CloseRunWindows(windows);
    return 0;
}
