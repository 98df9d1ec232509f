#pragma once
// The ground the actor tests stand on: a fresh resource manager reading loose
// files from a temporary folder, the fake clock, a client data object, and a
// game mode made current with its own world and camera.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "app/modemgr.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "resource/resmgr.h"
#include "support/fresh_resources.h"
#include "support/sprite_writer.h"
#include "support/temp_dir.h"

class ActorTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitTrigTables();
        ASSERT_TRUE(MakeFreshResourceManager());
        CClientData::DestroyInstance();
        ASSERT_TRUE(CClientData::CreateInstance());
        if (!InstanceCModeMgr()) {
            ASSERT_TRUE(CModeMgr::CreateInstance());
        }
        mode_.m_view = std::make_unique<CView>();
        mode_.m_view->ResetCamera();
        mode_.m_world = &world_;
        world_.m_gameMode = &mode_;
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode_);
    }
    void TearDown() override {
        world_.ClearObjects();
        world_.m_gameMode = nullptr;
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_LOGIN, nullptr);
        CClientData::DestroyInstance();
        CResMgr::DestroyInstance();
    }
    // Writes a file under the data folder's "sprite\".
    void WriteSprite(const std::string& name, const std::vector<uint8_t>& bytes) {
        dir_.Write("data/sprite/" + name, std::string(bytes.begin(), bytes.end()));
    }

    platform::ScopedFakeClock clock_{100000};
    platform::RecordingMessageBoxes boxes_;
    TempDir dir_;
    ScopedWorkingDir cwd_{dir_.Path()};
    CWorld world_;
    CGameMode mode_;
};
