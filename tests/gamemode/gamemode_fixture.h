#pragma once
// The game mode tests' fixture: the small map and the managers of
// support/gamemode_world.h around each test.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/loginshared.h"
#include "app/modemgr.h"
#include "app/setupsettings.h"
#include "clientdata/clientdata.h"
#include "contents/replay/replaymgr.h"
#include "contents/schedule/timescheduler.h"
#include "effect/effectmgr.h"
#include "effect/weathermgr.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "gamemode/pinglive.h"
#include "network/connection.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "resource/resmgr.h"
#include "support/fresh_resources.h"
#include "support/gamemode_world.h"
#include "support/recording_windows.h"
#include "support/sprite_writer.h"
#include "support/temp_dir.h"
#include "support/worldfiles.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace gamemodetest {

using Bytes = std::vector<uint8_t>;

using testsupport::RecordedWindow;
using testsupport::RecordingGameWindows;
using testsupport::WindowCall;

inline std::string Str(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

class GameModeFixture : public ::testing::Test, protected testsupport::GameModeWorld {
protected:
    void SetUp() override { SetUpWorld(); }
    void TearDown() override { TearDownWorld(); }
};

}  // namespace gamemodetest
