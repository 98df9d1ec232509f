#pragma once
// A small map on disk (attributes 80 x 80 cells of 5 units, ground 40 x 40
// cells of 10) in a temporary working folder, with the managers a game mode
// uses, a window manager that records what it is asked, the fake clock and
// the calendar clock following it, and the registry in the folder.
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

class GameModeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetCalendarTimeSource([this] { return int64_t{1700000000} + clock_.Now() / 1000; });
        ResetLoginShared();
        g_hoursNotified = 0;
        g_lastRecvTime = 0;
        ASSERT_TRUE(MakeFreshResourceManager());
        CClientData::DestroyInstance();
        ASSERT_TRUE(CClientData::CreateInstance());
        data_ = InstanceCClientData();
        data_->m_playerX = 40;
        data_->m_playerY = 41;
        data_->m_playerDir = 2;
        data_->m_accountId = 2000001;
        data_->m_charId = 150003;
        data_->m_accountName = "player1";
        data_->m_mapName = "small";
        boxes_.Clear();
        if (!InstanceCModeMgr()) {
            ASSERT_TRUE(CModeMgr::CreateInstance());
            madeModes_ = true;
        }
        if (!InstanceCTimeScheduler()) {
            ASSERT_TRUE(CTimeScheduler::CreateInstance());
            madeScheduler_ = true;
        }
        CEffectMgr::DestroyInstance();
        ASSERT_TRUE(CEffectMgr::CreateInstance());
        if (!g_weatherMgr) {
            ASSERT_TRUE(CWeatherMgr::CreateInstance());
            madeWeather_ = true;
        }
        savedSoundMode_ = SetupSettings.soundMode;
        SetupSettings.soundMode = 0;
        oldWindows_ = UIWindowMgr::ReplaceInstance(&windows_);
        WriteMap();
    }
    void TearDown() override {
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_LOGIN, nullptr);
        DestroyCTevConnection();
        UIWindowMgr::ReplaceInstance(oldWindows_);
        SetupSettings.soundMode = savedSoundMode_;
        if (madeWeather_) CWeatherMgr::DestroyInstance();
        CEffectMgr::DestroyInstance();
        if (madeScheduler_) CTimeScheduler::DestroyInstance();
        if (madeModes_) CModeMgr::DestroyInstance();
        CClientData::DestroyInstance();
        CResMgr::DestroyInstance();
        InstanceCReplayMgr()->SetPlayState(CReplayMgr::STATE_IDLE);
        ResetLoginShared();
        g_pingScheduleId = 0;
        platform::SetCalendarTimeSource(nullptr);
    }

    void WriteMap() {
        dir_.Write("data/map.gat", Str(GatFixture::Flat(80, 80).Build()));
        dir_.Write("data/map.gnd", Str(GndFixture::Grid(40, 40).Build()));
        // The walking-destination marker the game mode makes.
        ActFile cursorAct;
        cursorAct.actions.assign(4, {ActMotion{}});
        dir_.Write("data/sprite/cursors.act", Str(WriteAct(cursorAct)));
        dir_.Write("data/sprite/cursors.spr", Str(WriteSpr(SprFile{})));
        RswFixture rsw;
        rsw.minor = 0;
        rsw.waterLevel = 50.0f;
        rsw.waveHeight = 0.0f;
        dir_.Write("data/small.rsw", Str(rsw.Build()));
    }

    // The packets a mode frame sent, as whole packets the server read.
    platform::ScopedFakeClock clock_{100000};
    platform::RecordingMessageBoxes boxes_;
    TempDir dir_;
    ScopedWorkingDir cwd_{dir_.Path()};
    platform::ScopedRegistryFile registry_{dir_.Path() / "registry.json"};
    RecordingGameWindows windows_;
    UIWindowMgr* oldWindows_ = nullptr;
    CClientData* data_ = nullptr;
    bool madeModes_ = false, madeScheduler_ = false, madeWeather_ = false;
    int32_t savedSoundMode_ = 0;
};

}  // namespace gamemodetest
