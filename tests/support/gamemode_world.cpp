/*
 * Builds and takes down the surroundings of a game mode. SetUpWorld resets the shared log-in
 * state, replaces the resource manager, client data and effect manager, and creates the other
 * managers only where none exists. It then swaps in the recording windows and writes the map files
 * into the temporary folder. TearDownWorld uses the made and replaced flags to undo just what was
 * done here, and must run even after a set-up that stopped halfway.
 */
#include "support/gamemode_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "3dlib/texture.h"
#include "app/loginshared.h"
#include "app/modemgr.h"
#include "app/setupsettings.h"
#include "base/random.h"
#include "clientdata/clientdata.h"
#include "contents/playername/playernamedictionary.h"
#include "contents/replay/replaymgr.h"
#include "contents/schedule/timescheduler.h"
#include "effect/effectmgr.h"
#include "effect/weathermgr.h"
#include "gamemode/cooltimermgr.h"
#include "gamemode/gamepackets.h"
#include "gamemode/pinglive.h"
#include "network/connection.h"
#include "resource/resmgr.h"
#include "support/fresh_resources.h"
#include "support/image_writer.h"
#include "support/sprite_writer.h"
#include "support/worldfiles.h"
#include "ui/uiwindowmgr.h"

namespace testsupport {

namespace {

// The range constructor copies the bytes by count, so zero bytes inside the binary files survive.
std::string WorldFileBytes(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

void GameModeWorld::SetUpWorld() {
    // Turns the fake clock's milliseconds into calendar seconds: at its start of 100000 the
    // calendar reads 1700000100. The function holds this object, so TearDownWorld has to take it
    // out again.
    platform::SetCalendarTimeSource([this] { return int64_t{1700000000} + clock_.Now() / 1000; });
    ClientSrand(12345);
    ResetLoginShared();
    g_hoursNotified = 0;
    g_lastRecvTime = 0;
    ASSERT_TRUE(MakeFreshResourceManager());
    // As in the running program, the textures are there before any model or
    // ground is loaded: a model node without textures is never drawn.
    if (!g_texMgr) {
        ASSERT_TRUE(CTexMgr::CreateInstance());
        // Set only after the creation succeeded, so the tear-down never destroys a texture manager
        // that somebody else made. The other made flags work the same way.
        madeTextures_ = true;
    }
    CClientData::DestroyInstance();
    ASSERT_TRUE(CClientData::CreateInstance());
    data_ = InstanceCClientData();
    data_->m_playerX = kPlayerX;
    data_->m_playerY = kPlayerY;
    data_->m_playerDir = 2;
    data_->m_accountId = static_cast<int32_t>(kPlayerAid);
    data_->m_charId = static_cast<int32_t>(kPlayerGid);
    // The character record of the log-in carries the walk speed.
    data_->m_moveSpeed = 150;
    data_->m_accountName = "player1";
    data_->m_mapName = "small";
    boxes_.Clear();
    if (!CPlayerNameDictionary::GetInstance()) {
        ASSERT_TRUE(CPlayerNameDictionary::CreateInstance());
    }
    CPlayerNameDictionary::GetInstance()->Clear();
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
    if (!CCooltimerMgr::Instance()) {
        ASSERT_TRUE(CCooltimerMgr::CreateInstance());
        madeCooltimers_ = true;
    }
    if (!g_weatherMgr) {
        ASSERT_TRUE(CWeatherMgr::CreateInstance());
        madeWeather_ = true;
    }
    savedSoundMode_ = SetupSettings.soundMode;
    SetupSettings.soundMode = 0;
    // The recorder is a member of this object, so the earlier manager must be back before the
    // object goes away. A separate flag marks the swap because the earlier pointer may itself be
    // null.
    oldWindows_ = UIWindowMgr::ReplaceInstance(&windows_);
    replacedWindows_ = true;
    WriteMap();
}

void GameModeWorld::TearDownWorld() {
    // The mode is switched while the windows, client data and managers still exist, since
    // everything below takes them away.
    if (CModeMgr* modes = InstanceCModeMgr()) modes->SetCurrentMode(CModeMgr::MODE_LOGIN, nullptr);
    DestroyCTevConnection();
    if (replacedWindows_) UIWindowMgr::ReplaceInstance(oldWindows_);
    replacedWindows_ = false;
    SetupSettings.soundMode = savedSoundMode_;
    if (madeWeather_) CWeatherMgr::DestroyInstance();
    CEffectMgr::DestroyInstance();
    if (madeCooltimers_) CCooltimerMgr::DestroyInstance();
    if (madeScheduler_) CTimeScheduler::DestroyInstance();
    if (madeModes_) CModeMgr::DestroyInstance();
    // Clearing the flags keeps a later tear-down from destroying managers that a new set-up did
    // not make.
    madeWeather_ = madeCooltimers_ = madeScheduler_ = madeModes_ = false;
    CClientData::DestroyInstance();
    CResMgr::DestroyInstance();
    // After the resources, which give their textures back to the manager.
    if (madeTextures_) CTexMgr::DestroyInstance();
    madeTextures_ = false;
    InstanceCReplayMgr()->SetPlayState(CReplayMgr::STATE_IDLE);
    ReplayPlaybackFlag = false;
    ResetLoginShared();
    g_pingScheduleId = 0;
    platform::SetCalendarTimeSource(nullptr);
}

void GameModeWorld::WriteMap() {
    // Both grids cover the same area: 80 cells of 5 units and 40 cells of 10 units are each 400
    // units wide.
    dir_.Write("data/map.gat", WorldFileBytes(GatFixture::Flat(80, 80).Build()));
    dir_.Write("data/map.gnd", WorldFileBytes(GndFixture::Grid(40, 40).Build()));
    // The ground's texture: a missing one would be reported in a box.
    dir_.Write("data/texture/ground/grass.bmp",
               WorldFileBytes(WriteBmp24(2, 2, std::vector<uint32_t>(4, 0xFF4C8A3Cu))));
    // The walking-destination marker the game mode makes.
    ActFile cursorAct;
    // Four actions, each holding a single default motion; the sprite file beside it is written
    // from an empty SprFile.
    cursorAct.actions.assign(4, {ActMotion{}});
    dir_.Write("data/sprite/cursors.act", WorldFileBytes(WriteAct(cursorAct)));
    dir_.Write("data/sprite/cursors.spr", WorldFileBytes(WriteSpr(SprFile{})));
    RswFixture rsw;
    rsw.minor = 0;
    rsw.waterLevel = 50.0f;
    rsw.waveHeight = 0.0f;
    dir_.Write("data/small.rsw", WorldFileBytes(rsw.Build()));
}

}  // namespace testsupport
