#pragma once
// A fresh client data object beside a game mode made current with its own
// world, in a temporary working folder, for the client data operations that
// look actors up by id.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "3dlib/trig.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/modemgr.h"
#include "clientwindows_fixture.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "resource/resmgr.h"
#include "support/fresh_resources.h"
#include "support/temp_dir.h"

class WorldActor : public CGameActor {
public:
    bool OnProcess() override { return true; }
};

class ClientDataWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitTrigTables();
        ASSERT_TRUE(MakeFreshResourceManager());
        CClientData::DestroyInstance();
        ASSERT_TRUE(CClientData::CreateInstance());
        data = InstanceCClientData();
        boxes_.Clear();  // the managers' boxes of the client data's construction
        if (!InstanceCModeMgr()) {
            ASSERT_TRUE(CModeMgr::CreateInstance());
            madeModes_ = true;
        }
        mode_.m_world = &world_;
        world_.m_gameMode = &mode_;
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode_);
    }
    void TearDown() override {
        world_.ClearObjects();
        world_.m_gameMode = nullptr;
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_LOGIN, nullptr);
        if (madeModes_) CModeMgr::DestroyInstance();
        CClientData::DestroyInstance();
        CResMgr::DestroyInstance();
    }
    // A player character in the world with its ids and its name card.
    WorldActor* AddActor(int32_t accountId, int32_t charId, const std::string& name) {
        auto actor = std::make_unique<WorldActor>();
        actor->SetAID(accountId);
        actor->m_gid = charId;
        mode_.SetActorName(accountId, name);
        return static_cast<WorldActor*>(world_.AddActor(std::move(actor)));
    }

    platform::ScopedFakeClock clock_{100000};
    platform::RecordingMessageBoxes boxes_;
    RecordingClientWindows windows_;  // its boxes go to the recorded message boxes
    bool madeModes_ = false;
    TempDir dir_;
    ScopedWorkingDir cwd_{dir_.Path()};
    CWorld world_;
    CGameMode mode_;
    CClientData* data = nullptr;
};
