// Entering a map: the game mode's OnInit (once per map) and LoadMap (every
// entry, also a warp inside the map), with the per-map reset of the members,
// the name balloon position in the registry and the weather and sky.
#include <algorithm>
#include <cstring>

#include "3dlib/actorpicktree.h"
#include "3dlib/pathfinder.h"
#include "3dlib/renderer.h"
#include "3dlib/screeneffect.h"
#include "3dlib/texture.h"
#include "3dlib/view.h"
#include "3dlib/displayoptions.h"
#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/actornamecard.h"
#include "actor/gameactor.h"
#include "app/loginshared.h"
#include "app/modemgr.h"
#include "app/setupsettings.h"
#include "app/soundmgr.h"
#include "base/clientinfo.h"
#include "base/luabridge.h"
#include "base/mouse.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/mapinfomgr.h"
#include "contents/playername/playernamedictionary.h"
#include "contents/replay/replaymgr.h"
#include "contents/replay/replaystartstate.h"
#include "contents/schedule/timescheduler.h"
#include "contents/signboard/signboardmgr.h"
#include "contents/webservice/accountlinkeduserdatamgr.h"
#include "contents/whisper/whisperblockmgr.h"
#include "effect/weathermgr.h"
#include "gamemode/crashsources.h"
#include "gamemode/camerainfoflag.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamemodemsgs.h"
#include "gamemode/gamepackets.h"
#include "gamemode/mapentrytables.h"
#include "gamemode/pinglive.h"
#include "gamemode/zonechange.h"
#include "navigation/navimgr.h"
#include "network/connection.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "ui/replaywindowstate.h"
#include "ui/uiwindow.h"
#include "ui/snapmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/guildinfo.h"
#include "ui/windows/loadingscreen.h"
#include "ui/windows/uimemorialdunwnd.h"

namespace {

// "유저인터페이스\map\": the folder of the mini-map pictures.
constexpr const char* kMiniMapFolder = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\map\\";
constexpr const char* kNameBalloonKey = "NameBaloon";
constexpr const char* kNameBalloonValue = "POS";
// The options the map entry reads: the effects switch ("/effect"), the fog
// switch ("/fog").
constexpr const char* kEffectsOption = "/effect";
constexpr const char* kFogOption = "/fog";
constexpr const char* kAutoSaveLine = "Now Auto chat Save System is ENABLED.";

constexpr int32_t kEntryLoadingWnd = 7;
constexpr int kEntryStatusChunk = 17;
constexpr int32_t kEntryBasicInfoWnd = 0;
constexpr int32_t kEntryQuestWnd = 204;
constexpr int32_t kEntryQuickSlotWnd = 159;
constexpr int32_t kEntryMiniMapWnd = 273;
constexpr int32_t kEntryMiniMapResetMsg = 470;
constexpr int32_t kEntryMemorialWnd = 137;
constexpr int32_t kEntryCashCallWnd = 190;
constexpr int32_t kEntrySeekPartyWnd = 164;
constexpr int32_t kEntryStoreSearchWnd = 181;
constexpr int32_t kEntryStopWatchWnd = 202;
constexpr int32_t kEntryMileageWnd = 267;
constexpr int32_t kEntryMileageMsg = 34;
constexpr int32_t kEntryTipBoxWnd = 315;
constexpr int32_t kEntryReplayPlayWnd = 187;
constexpr int32_t kEntryReplayPlayResumeMsg = 35;
constexpr int32_t kEntryReplayRecWnd = 198;
constexpr int32_t kEntryReplayRecResumeMsg = 123;
// The memorial dungeon window does not follow the player into this map.
constexpr const char* kEntryNoMemorialMap = "new_event.rsw";
// After a character selection: whether replays are recorded, ON or OFF.
constexpr int32_t kEntryReplayOptionText = 3578;
constexpr uint32_t kEntryReplayOptionColour = 0xFF;
constexpr size_t kEntryChatLineLimit = 255;
constexpr int32_t kEntryWindowGroup67 = 67;
constexpr int32_t kEntryChatWnd = 1;
// The recording option that shows the chat during a playback.
constexpr size_t kEntryReplayChatOption = 6;
constexpr int32_t kEntryCameraInfoWnd = 289;
// The first map entry after a login: the command that runs for service 0,
// the mode message that follows it, the greeting line and the line shown
// while the account's settings are not loaded yet.
constexpr int32_t kEntryCommandMsg = 42;
constexpr int32_t kEntryFirstCommand = 13;
constexpr int32_t kEntryFirstEntryMsg = 161;
constexpr int32_t kEntryGreetingText = 22;
constexpr uint32_t kEntryGreetingColour = 0xFFE6E6;
constexpr int32_t kEntrySettingsPendingText = 3457;
constexpr uint32_t kEntrySettingsPendingColour = 0xFF;

// Where the texture manager finds the video textures of the running map.
CVideoCache* CurrentVideoCache() {
    CModeMgr* modes = InstanceCModeMgr();
    CGameMode* game = modes ? modes->GetGameMode() : nullptr;
    return game && game->m_world ? game->m_world->m_videoSet.get() : nullptr;
}

std::string NameBalloonKeyPath() {
    const CClientData* data = InstanceCClientData();
    return std::string(g_registryKey) + "\\" + kNameBalloonKey + "\\" + (data ? data->m_accountName : std::string());
}

void SendMapEntryPacket(uint16_t id) {
    uint8_t packet[2] = {static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8)};
    InstanceCTevConnection().SendPacket(2, packet);
}

// The bounded copy of a text into a field of the given size (terminator included).
std::string BoundedMapText(const std::string& text, size_t fieldSize) {
    return text.substr(0, std::min(text.size(), fieldSize - 1));
}

}  // namespace

void CGameMode::OnInit(const char* worldName) {
    CClientData* data = InstanceCClientData();
    m_commandFlag = 0;
    if (data) {
        const std::string name = data->GetCharName();
        m_nameCards->SetName(data->m_accountId, name);
        if (CPlayerNameDictionary* names = CPlayerNameDictionary::GetInstance()) names->SetName(data->m_charId, name);
    }
    m_bossMarkX = m_bossMarkY = -1;
    m_showBossMark = m_showBossMark2 = 0;
    // A replay being played starts with the statuses it was recorded with,
    // their clocks on the replay's clock. Their mark is cleared here, before
    // the restore, not by the map load after it (it could never be seen set).
    m_cooldownsRestored = 0;
    // Only a playback just loaded (its clock standing) starts from the
    // recorded state. The start-state chunks describe the map the recording
    // began on: restored again after a recorded map change (the playback
    // held, state 8), they would put that map's actors, ground items and
    // skill units and its old statuses into the new map.
    const bool playbackStarts = InstanceCReplayMgr()->GetPlayState() == CReplayMgr::STATE_PAUSED;
    if (playbackStarts) RestoreStatusChunk(InstanceCReplayMgr()->ReadChunk(kEntryStatusChunk));
    if (data) data->ResetSelectionIds(1, 0, 0);

    m_ownWorld = std::make_unique<CWorld>();
    m_world = m_ownWorld.get();
    m_world->m_gameMode = this;
    m_view = std::make_unique<CView>();
    m_view->SetWorld(m_world);
    // The name fills a field of 40 bytes; a longer one is cut.
    m_worldName = BoundedMapText(worldName ? worldName : "", kWorldNameSize);
    const std::string base = m_worldName.size() >= 4 ? m_worldName.substr(0, m_worldName.size() - 4) : std::string();
    m_miniMapImage = BoundedMapText(std::string(kMiniMapFolder) + base + ".bmp", kMiniMapImageSize);
    if (g_renderer) g_renderer->Clear(true);
    if (data) {
        data->m_weight = 0;
        data->UpdateAllWindows();
        data->m_maxWeight = 0;
        data->UpdateAllWindows();
        // The last map's effects went with it: the player's statuses show
        // theirs again when the world makes the player.
        data->m_statusRefreshDone = 0;
    }

    UIWindowMgr* windows = InstanceUIWindowMgr();
    // The chat and the windows of id 67 stay hidden behind the loading
    // screen; a chat that was up comes back once the map is loaded (only the
    // first entry after a login shows it again, so after any later map change
    // the player would be left without his chat window).
    UIWindow* chat = windows ? windows->GetWindow(kEntryChatWnd) : nullptr;
    const bool chatWasShown = chat && chat->GetShow() != 0;
    if (windows) {
        windows->SetWallpaper(nullptr);
        windows->DeleteAllWindowsKeep();  // the login's windows go, the chat stays
        windows->HideChatWindow();
        windows->ShowWindowsOfId(kEntryWindowGroup67, 0);
        windows->MakeWindow(kEntryLoadingWnd);
        windows->SendMsg(4);
        // One frame of the loading screen before the map's files are read.
        windows->RenderWallpaper();
        windows->Render();
    }
    if (g_renderer && g_renderer->DrawScene()) g_renderer->Flip(1);
    m_view->ResetCamera();
    if (g_texMgr) g_texMgr->SetVideoCacheSource(CurrentVideoCache);
    m_world->Init();
    if (data) {
        NoteCrashMapEntry(m_worldName.c_str(), data->LookupJobSpriteName(data->GetPlayerJobWithMount(), data->m_sex),
                          data->m_playerX, data->m_playerY);
    }
    m_pickDisabled = 0;
    SetupMapCamera();
    MakeMousePointer();

    if (data) {
        m_effectsOn = data->GetOptionValue(kEffectsOption, 1);
        m_fogOn = data->GetOptionValue(kFogOption, 1);
        // The data scripts name the switches of the command list window; at
        // start-up there was no game mode to hold them, so they name them
        // again for this one.
        m_cmdOnOffList.clear();
        if (CLuaBridge* scripts = data->GetLuaBridge()) scripts->Call("SetCmdOnOffList", "");
        const std::string music = data->GetMapMusicName(m_worldName);
        // The sound manager keeps the map's music by name, so switching the
        // music back on later plays it, and a switched-off music stays off.
        if (CSoundMgr* sound = InstanceCSoundMgr(); sound && !music.empty()) sound->UpdateBGM(music);
    }
    // Every map entry clears the ground-colour flag; only a switch of the
    // lightmap option sets it again.
    if (g_weatherMgr) g_weatherMgr->lightMapOff = false;
    if (g_renderer) g_renderer->m_backgroundColor = MapBackgroundColor(m_worldName);
    ApplyMapFog(m_fogOn != 0);
    InstanceCReplayMgr()->ResetCounters();
    if (data) {
        data->ReturnMailAttachItems();
        data->ClearMailAttachItems();
    }

    LoadMap();
    if (chatWasShown && windows) {
        if (UIWindow* kept = windows->GetWindow(kEntryChatWnd)) kept->SetShow(1);
    }

    if (data && data->m_bShowMapName != 0) {
        if (CMapInfoMgr* maps = InstanceCMapInfoMgr()) maps->StartMapBanner(data->m_mapName + ".rsw");
    }
    if (const CWhisperBlockMgr* blocks = InstanceCWhisperBlockMgr()) RerunWhisperBlocks(blocks->blockedNames);
    m_continuousAttack = 0;
    m_timerStart = 0;
    m_commandState = 0;
    std::fill(std::begin(m_counters), std::end(m_counters), 0);
    if (m_chatAutoSave && data && data->HasAccountPrivilege(7) && windows)
        windows->SendMsg(1, reinterpret_cast<intptr_t>(kAutoSaveLine), 0xFFFF);
    if (!ReplayPlaybackFlag) {
        if (CTimeScheduler* scheduler = InstanceCTimeScheduler()) {
            auto ping = std::make_unique<CPingLiveSchedule>(ScheduleTimeNow());
            g_pingScheduleId = ping->id;
            scheduler->AddSchedule(std::move(ping));
        }
        // The keep-alive measures silence from the map entry on.
        g_lastRecvTime = platform::timeGetTime();
    }
    if (data && data->HasNoCashShopItems()) SendMapEntryPacket(0x08C9);
    // A replay being played starts from the client data, the actors and the
    // ground objects it was recorded with.
    if (playbackStarts) {
        CReplayMgr& replay = *InstanceCReplayMgr();
        replay.SetSpeed(1.0f);
        if (data) RestoreClientDataStartState(replay, *data);
        RestoreReplayChunks(replay);
        InstanceCNaviMgr().ReadState(replay.ReadChunk(replay::kNavigationChunk));
        if (windows) {
            windows->ReadReplaySettings(replay.ReadChunk(19));
            windows->ReadReplayWindowStates(replay.ReadChunk(18));
            windows->ReadReplayReserved(replay.ReadChunk(20));
        }
        replay.StartPlayback();
        m_replayPauseTime = 0;
        // The chat window shows as the recording's chat option says.
        if (windows) windows->SetWindowShow(kEntryChatWnd, replay.GetInfo().options[kEntryReplayChatOption] != 0 ? 1 : 0);
    }
    // The upside-down view of status 34 outlasts the map change (the camera
    // was reset with the new world); a counter out of its range turns it off.
    if (g_screenEffectMode == 2 && m_world->m_player)
        m_world->m_player->SendMsg(nullptr, ACTOR_MSG_STATUS_EFFECT, 34,
                                   g_screenEffectCounter >= 1 && g_screenEffectCounter <= 10000 ? 1 : 0);
    SendMsg(107);
    if (data && data->GetUserValue(6) > 0) {
        data->SetUserValue(6, 0);
        const bool recording = windows && windows->m_replayOptionFlag == 1;
        const std::string line =
            FormatMsgCut(kEntryChatLineLimit, MsgStr(kEntryReplayOptionText), recording ? "ON" : "OFF");
        if (windows) windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(line.c_str()),
                                      kEntryReplayOptionColour, 0);
    }
    if (data) data->Reset();
}

void CGameMode::RerunWhisperBlocks(const std::set<std::string>& names) {
    // The map server learns the blocked names again on every map.
    for (const std::string& name : names) {
        const std::string args[3] = {name, {}, {}};
        ExecuteCommand(kWhisperBlockCommand, args);
    }
}

void CGameMode::LoadMap() {
    HideBalloonText();
    m_nameCards->Clear();
    m_blockingActors.clear();
    m_pickupRequests.clear();
    m_contextMenuItems.clear();
    m_memberMarks.clear();
    m_npcMarks.clear();
    m_skillUnitList.clear();
    m_mapMarks.clear();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (windows) {
        if (UIWindow* miniMap = windows->GetWindow(kEntryMiniMapWnd)) miniMap->SendMsg(nullptr, kEntryMiniMapResetMsg);
    }
    m_listedAccountIds.clear();
    // A new map starts with no docked group: windows join again as they are made.
    InstanceSnapMgr().Clear();
    if (windows) {
        windows->DeleteAllWindowsKeep();  // the last map's windows go, the chat stays
        windows->SetWallpaper(nullptr);
    }
    OpenMapEntryWindows();
    m_startupFlag = 0;
    m_loop = 1;
    if (g_renderer) g_actorPickTree.Build(1, 0, 0, g_renderer->m_width, g_renderer->m_height);
    if (g_pathFinder) g_pathFinder->SetAttr(m_world ? m_world->m_attr : nullptr);
    InstanceCNaviMgr().AttachWorld();
    ResetMapEntryMembers();
    ReadNameBalloonPos();
    g_mouse.ResetButtons();
    // The 3D sounds of the map are heard from the camera as it now stands.
    if (CSoundMgr* sound = InstanceCSoundMgr(); sound && m_view) sound->SetListenerDirection(m_view->m_targetRotation);
    SendMsg(41);
    if (g_login.firstMapEntry) RunFirstEntryAfterLogin();

    CClientData* data = InstanceCClientData();
    if (data) {
        data->ShuffleRandomSlots();
        data->ClearStorageItems();
        data->ClearNpcShopLists();
        data->ClearShopMakeList();
        data->ClearMyShopItems();
        // The tip box greets the first map of a run, never a replay's.
        if (!ReplayPlaybackFlag && !data->m_tipBoxShown) {
            data->m_tipBoxShown = true;
            if (windows && SetupSettings.showTipsAtStartup != 0) windows->MakeWindow(kEntryTipBoxWnd);
        }
    }
    // The map is loaded: the server may send the map's actors now, and the
    // requests held back during the load go out.
    SendMapEntryPacket(0x007D);
    InstanceCTevConnection().ResetHoldQueue();
    if (data) data->SetUserValue(5, 1);
    SendTickRequest(true);
    StartMapEffects();
    // The companions are forgotten until the server names them on this map.
    m_ownHomunPresent = 0;
    m_ownMercPresent = 0;
    if (data) {
        data->m_homun.actorId = -1;
        data->ResetHomunInfo();
        data->m_merc.actorId = -1;
        data->ResetMerInfo();
        // The targets and cells chosen for the companions were the last map's.
        m_companionSelection[0] = {};
        m_companionSelection[1] = {};
        // Actor ids are the map's own: the blocked ones are asked again by name.
        data->ClearBlockedActors();
    }
    if (windows) windows->FocusChatEdit();
    OpenReplayWindows();
    // The guidance takes its next step on the new map.
    InstanceCNaviMgr().OnMapLoaded();
    m_extraBalloon = nullptr;
    m_extraBalloonTime = 0;
    if (data && data->m_mileageValues[0] != 0 && windows) {
        if (UIWindow* mileage = windows->MakeWindow(kEntryMileageWnd)) {
            const auto& v = data->m_mileageValues;
            mileage->SendMsg(nullptr, kEntryMileageMsg, v[0], v[1], v[2], v[3]);
        }
    }
    m_thirdBalloon = nullptr;
    m_thirdBalloonTime = 0;
    // The boards of the new world, their windows under all others.
    if (CSignBoardMgr* boards = InstanceCSignBoardMgr()) boards->PlaceForMap(*this);
    // The airplane's loading picture was for this entry only.
    AirplaneMoveLoading = 0;
    // The guild's agit numbers come again with the guild packets of this map.
    g_guildInfo.ClearIdList();
}

void CGameMode::OpenMapEntryWindows() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    const CClientData* data = InstanceCClientData();
    windows->MakeWindow(kEntryBasicInfoWnd);
    windows->ShowWindowsOfId(kEntryWindowGroup67, 1);
    windows->MakeWindow(kEntryQuestWnd);
    if (data && data->m_stopWatchFlag != 0) windows->MakeWindow(kEntryStopWatchWnd);
    // The memorial dungeon's window comes back while its flag is set: a window
    // closed for good (in the open dungeon) stays closed, whatever the name.
    if (m_worldName != kEntryNoMemorialMap && memorialdungeon::WindowFlag(*windows))
        windows->MakeWindow(kEntryMemorialWnd);
    if (!ReplayPlaybackFlag) windows->MakeWindow(kEntryQuickSlotWnd);
    // The cash shop call button stands on every map, shown by its on/off value.
    windows->MakeWindow(kEntryCashCallWnd);
    if (data && data->m_partyBooking.bookingWindowShown != 0) windows->MakeWindow(kEntrySeekPartyWnd);
    if (data && data->m_storeSearchFlag != 0) windows->MakeWindow(kEntryStoreSearchWnd);
    if (g_cameraInfoFlag != 0) windows->MakeWindow(kEntryCameraInfoWnd);
}

void CGameMode::OpenReplayWindows() {
    CReplayMgr* replay = InstanceCReplayMgr();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // A playback goes on where the map change held it.
    if (ReplayPlaybackFlag) {
        UIWindow* control = windows ? windows->MakeWindow(kEntryReplayPlayWnd) : nullptr;
        if (replay->GetPlayState() == CReplayMgr::STATE_PLAYING_HELD) {
            if (control) control->SendMsg(nullptr, kEntryReplayPlayResumeMsg);
            replay->SetPlayState(CReplayMgr::STATE_PLAYING);
        }
    }
    // A recording held by the map change records on, its window where it stood.
    if (replay->GetPlayState() == CReplayMgr::STATE_RECORDING_HELD) {
        replay->SetPlayState(CReplayMgr::STATE_RECORDING);
        if (UIWindow* recording = windows ? windows->MakeWindow(kEntryReplayRecWnd) : nullptr) {
            recording->Move(replay->m_recWindowX, replay->m_recWindowY);
            recording->SendMsg(nullptr, kEntryReplayRecResumeMsg);
        }
    }
}

void CGameMode::RunFirstEntryAfterLogin() {
    // The trade, bank and storage state of an earlier login is gone.
    if (CClientData* data = InstanceCClientData()) data->ResetItemServiceState();
    m_tradePartnerName.clear();
    m_trading = 0;
    m_storeSearchResults = {};
    g_login.firstMapEntry = false;
    g_guildInfo.Clear();
    if (g_serviceType == 0) {
        SendMsg(kEntryCommandMsg, kEntryFirstCommand);
        SendMsg(kEntryFirstEntryMsg);
    }
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    windows->SendMsg(UIWindowMgr::MSG_OPEN_CHAT, 0, 0, 0);
    windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(kEntryGreetingText)),
                     kEntryGreetingColour, 0);
    const CAccountLinkedUserDataMgr* settings = InstanceCAccountLinkedUserDataMgr();
    if (!settings || !settings->IsLoaded())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(kEntrySettingsPendingText)),
                         kEntrySettingsPendingColour, 0);
}

void CGameMode::ResetMapEntryMembers() {
    const uint32_t now = platform::timeGetTime();
    m_lastMoveRequestTime = 0;
    m_lastMouseX = m_pressX = g_mouse.GetXPos();
    m_lastMouseY = m_pressY = g_mouse.GetYPos();
    m_hoveredActorId = m_hoveredTargetId = m_lastTargetId = 0;
    m_moveRepeat = 1;
    m_chatGuard.ResetRepeat();
    m_chatRoomRequest = m_chatRoomListRequest = m_tradeItemPending = 0;
    m_equipRequestTime = m_unequipRequestTime = now - 2000;
    m_skillListRequest = m_tradeItemAmount = m_chatRoomJoinPending = 0;
    m_lastInputFlushTime = now;
    m_stateIconId = -1;
    m_leavePending = 0;
    m_leaveTime = now;
    // A new map is entered standing (the way back after a death comes here too).
    m_inputLocked = m_interactionBlock = 0;
    m_tickSyncPending = 1;
    m_lastTickSyncTime = now;
    std::fill(std::begin(m_inputTimers), std::end(m_inputTimers), now);
    m_skillResultFlag = 0;
    m_nameWindow = m_nameWindow2 = nullptr;
    m_noticeBalloon = nullptr;
    m_gaugeWindow = m_skillBalloon = m_skillBalloon2 = nullptr;
    m_balloonTimers[0] = 0;
    m_balloonTimers[1] = now;
    m_noticeTime = now;
    m_balloonFlags[0] = m_balloonFlags[1] = 1;
    m_inventoryGuard = m_itemGuard = m_statusGuard = 0;
    m_itemMoveReady = 1;
    m_nameActorId = 0;
    m_vendorId = m_contextMenuActorId = 0;
    m_nameWindowX = m_nameWindowY = 0;
    ClearDragRecord();
    m_skillTarget = SkillTargetState{};
    m_illustPosition = -1;
    m_lastCommand.clear();
    m_commandValues[0] = m_commandValues[1] = 0;
    m_playerRank = 0;
    m_balloonSkillId = -1;
    m_nameBalloonPos = 0;
    m_statusIconTooltip = nullptr;
    m_itemWindowsEnabled = 1;
    std::fill(std::begin(m_statusPointRequests), std::end(m_statusPointRequests), uint8_t{0});
    m_wheelValue = m_wheelValue2 = 0;
}

void CGameMode::ReadNameBalloonPos() {
    using namespace platform;
    m_nameBalloonPos = 0;
    HKEY key = 0;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, NameBalloonKeyPath(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return;
    uint32_t type = 0, size = sizeof(int32_t);
    int32_t value = 0;
    if (RegQueryValueExA(key, kNameBalloonValue, &type, &value, &size) == ERROR_SUCCESS && type == REG_DWORD &&
        size == sizeof value)
        m_nameBalloonPos = value;
    RegCloseKey(key);
    if (m_nameBalloonPos != 0 && m_nameBalloonPos != 1) m_nameBalloonPos = 0;
}

void CGameMode::WriteNameBalloonPos() const {
    using namespace platform;
    HKEY key = 0;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, NameBalloonKeyPath(), &key) != ERROR_SUCCESS) return;
    const int32_t value = m_nameBalloonPos;
    RegSetValueExA(key, kNameBalloonValue, REG_DWORD, &value, sizeof value);
    RegCloseKey(key);
}

void CGameMode::StartMapEffects() {
    if (!g_weatherMgr) return;
    CWeatherMgr& weather = *g_weatherMgr;
    weather.ForgetWeatherEffect();
    weather.ApplyMapWeather(m_worldName);
    if (m_worldName == "xmas_fild01.rsw" || m_worldName == "xmas.rsw") {
        if (m_effectsOn)
            weather.StartSnow();
        else
            weather.StopWeatherEffect();
    }
    const MapSkyEffects sky = MapSkyEffectKinds(m_worldName, m_effectsOn, g_serviceType);
    for (int32_t kind : sky.kinds) weather.StartMapAmbience(kind);
    if (sky.fireworks) weather.StartFireworks();
}

void CGameMode::SetDragSource(int32_t kind, int32_t id) {
    if (id == -1) return;
    m_drag->kind = kind;
    m_drag->index = id;
}
