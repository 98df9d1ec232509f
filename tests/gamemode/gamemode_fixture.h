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
#include "3dlib/world.h"
#include "actor/gameactor.h"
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

// The fixture with a game mode and a world of the test's own, linked both
// ways, for the tests that place actors; the world is emptied and the links
// undone before either goes.
class GameModeInWorldFixture : public GameModeFixture {
protected:
    void SetUp() override {
        GameModeFixture::SetUp();
        mode_.m_world = &world_;
        world_.m_gameMode = &mode_;
    }
    void TearDown() override {
        world_.ClearObjects();
        world_.m_player = nullptr;
        world_.m_attr = nullptr;
        world_.m_gameMode = nullptr;
        mode_.m_world = nullptr;
        GameModeFixture::TearDown();
    }
    // An actor of the id that does nothing of its own each frame.
    CGameActor* AddActor(int32_t id) {
        auto actor = std::make_unique<IdleActor>();
        actor->SetAID(id);
        return world_.AddActor(std::move(actor));
    }

    CWorld world_;
    CGameMode mode_;

private:
    class IdleActor : public CGameActor {
    public:
        bool OnProcess() override { return true; }
    };
};

}  // namespace gamemodetest
