// Feeds fuzzed bytes to the login mode's packet reader through the connection.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "app/loginmode.h"
#include "app/loginshared.h"
#include "gamemodesetup.h"
#include "network/connection.h"

// Each run builds a new login mode, queues the whole input as received data and lets the mode read
// it in four rounds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InstantBoxWindows& windows = SetUpGameModeManagers();
    if (size > 1 << 18) return 0;
    ResetLoginShared();
    {
        // The mode lives in this block, so it is destroyed before the connection is reset and the
        // windows are closed.
        auto mode = std::make_unique<CLoginMode>();
        mode->OnInit("");
        InstanceCTevConnection().InjectRecv(static_cast<int>(size), data);
        // A state left pending by one round is entered before the next one reads.
        for (int frame = 0; frame < 4; ++frame) {
            mode->EnterPendingState();
            mode->ProcessPackets();
        }
    }
    ResetRunConnection();
    CloseRunWindows(windows);
    return 0;
}
