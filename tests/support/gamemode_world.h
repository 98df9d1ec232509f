#pragma once
// What a game mode needs around it in a test: a small map on disk (attributes
// 80 x 80 cells of 5 units, ground 40 x 40 cells of 10) in a temporary working
// folder, the client data with the player's ids and cell, the managers the
// game mode uses (the texture manager among them), a window manager that
// records what it is asked, the fake clock with the calendar clock following
// it, and the registry in the folder.
// The game mode test fixture and the packet handler bench both stand on it.
#include <cstdint>

#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "support/recording_windows.h"
#include "support/temp_dir.h"

class CClientData;
class UIWindowMgr;

namespace testsupport {

class GameModeWorld {
protected:
    // The player's own ids and cell on the fixture map.
    static constexpr uint32_t kPlayerAid = 2000001;
    static constexpr uint32_t kPlayerGid = 150003;
    static constexpr int32_t kPlayerX = 40, kPlayerY = 41;

    // Fatal failures are reported through the test's assertions; the caller
    // checks ::testing::Test::HasFatalFailure() after it.
    void SetUpWorld();
    // Leaves the login mode current, closes the connection and puts back every
    // manager and setting the set-up replaced.
    void TearDownWorld();
    // The map "small": small.rsw, map.gat, map.gnd and the cursor sprite.
    void WriteMap();

    platform::ScopedFakeClock clock_{100000};
    platform::RecordingMessageBoxes boxes_;
    TempDir dir_;
    ScopedWorkingDir cwd_{dir_.Path()};
    platform::ScopedRegistryFile registry_{dir_.Path() / "registry.json"};
    RecordingGameWindows windows_;
    CClientData* data_ = nullptr;

private:
    // The manager before the set-up (often none): put back even when null.
    UIWindowMgr* oldWindows_ = nullptr;
    bool replacedWindows_ = false;
    bool madeModes_ = false, madeScheduler_ = false, madeWeather_ = false, madeCooltimers_ = false;
    bool madeTextures_ = false;
    int32_t savedSoundMode_ = 0;
};

}  // namespace testsupport
