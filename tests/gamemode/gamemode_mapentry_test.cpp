// Map entry: the instance-name rule, the per-map colour and sky tables, the
// map's names, the name balloon position in the registry and a warp inside
// the same map.
#include <algorithm>

#include "3dlib/screeneffect.h"
#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "app/modemgr.h"
#include "app/setupsettings.h"
#include "app/soundmgr.h"
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "contents/whisper/whisperblockmgr.h"
#include "gamemode/camerainfoflag.h"
#include "platform/path.h"
#include "ui/windows/guildinfo.h"
#include "gamemode/mapentrytables.h"
#include "navigation/navimgr.h"
#include "gamemode_fixture.h"
#include "support/loopbackserver.h"
#include "ui/windowlayouts.h"
#include "ui/windows/uimemorialdunwnd.h"

namespace gamemodetest {
namespace {

TEST(MapEntryTables, InstanceNamesKeepTheLastCharacterOfTheirPrefix) {
    struct Case {
        const char* name;
        const char* normalised;
    };
    const Case cases[] = {
        {"abc1@xyz.rsw", "1@xyz.rsw"},
        {"yrelle.rsw", "yrelle.rsw"},
        {"ab@cd.rsw", "ab@cd.rsw"},                  // fewer than 4 characters before the "@"
        {"abcdefghijklmnopqrst", "abcdefghijklmno"},  // cut to 15
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_STREQ(NormalizeInstanceMapName(c.name), c.normalised) << c.name;
}

// A map without a colour of its own gives 0x00000000, whose top byte is also zero, while the
// listed colours have FF there. The name "ab" is shorter than the extension and must give zero
// too.
TEST(MapEntryTables, BackgroundColours) {
    struct Case {
        const char* name;
        uint32_t colour;
    };
    const Case cases[] = {
        {"yrelle.rsw", 0xFF99CCFF},      {"gorvanne.rsw", 0xFF6699CC}, {"thana_boss.rsw", 0xFFE0D5C2},
        {"bif_fild01.rsw", 0xFF0F3A93},  {"dali02.rsw", 0xFF061523},   {"t_crack.rsw", 0xFF172A48},
        {"abc5@tower.rsw", 0xFF330033},  {"abc6@tower.rsw", 0x00000000}, {"abc1@mist.rsw", 0xFF290086},
        {"velmoran.rsw", 0x00000000},    {"ab", 0x00000000},
    };
    for (const Case& c : cases) EXPECT_EQ(MapBackgroundColor(c.name), c.colour) << c.name;
}

// The second argument is the user's option. Most rows pair a map with option 1 and again with 0;
// t_crack.rsw keeps its effects at 0, and first_sp.rsw shows that 2 does not count as on.
TEST(MapEntryTables, SkyEffects) {
    struct Case {
        const char* name;
        int32_t option;
        std::vector<int32_t> kinds;
    };
    const Case cases[] = {
        {"yrelle.rsw", 1, {1}},        {"yrelle.rsw", 0, {}},         {"t_crack.rsw", 0, {11, 9}},
        {"first_sp.rsw", 1, {15}},     {"first_sp.rsw", 2, {}},       {"abc5@tower.rsw", 1, {8}},
        {"abc6@tower.rsw", 1, {7}},    {"abc6@tower.rsw", 0, {}},     {"abc5@tower.rsw", 0, {}},
        {"abc1@mist.rsw", 1, {9}},     {"abc1@mist.rsw", 0, {}},      {"airplane.rsw", 1, {4}},
        {"ebrenholt.rsw", 1, {3}},     {"x", 1, {}},
    };
    // The vectors are compared element by element, so the order counts: t_crack.rsw must give 11
    // before 9.
    for (const Case& c : cases) EXPECT_EQ(MapSkyEffectKinds(c.name, c.option, 0).kinds, c.kinds) << c.name;
    // Fireworks need both the option and the value 8 as third argument; each of the two refusals
    // below changes just one of them.
    EXPECT_TRUE(MapSkyEffectKinds("corvalo.rsw", 1, 8).fireworks);
    EXPECT_FALSE(MapSkyEffectKinds("corvalo.rsw", 0, 8).fireworks);
    EXPECT_FALSE(MapSkyEffectKinds("corvalo.rsw", 1, 1).fireworks);
}

// Holds one mode for each test and remembers whether it has been entered, so that every OnInit
// made through Enter gets one OnExit, even when a failed ASSERT ends the test early.
class MapEntryTest : public GameModeFixture {
protected:
    void TearDown() override {
        // The mode leaves before the base fixture takes down what it set up. A test that calls
        // OnExit itself must clear entered_ first, or the mode would be left twice.
        if (entered_) mode_.OnExit();
        GameModeFixture::TearDown();
    }
    void Enter(const char* world) {
        mode_.OnInit(world);
        entered_ = true;
    }
    // Puts a position in the registry as a four-byte number. The ASSERT ends only this helper, not
    // the test that called it.
    void StorePos(int32_t value) {
        using namespace platform;
        HKEY key = 0;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, PosKey(), &key), ERROR_SUCCESS);
        RegSetValueExA(key, "POS", REG_DWORD, &value, sizeof value);
        RegCloseKey(key);
    }
    int32_t StoredPos() {
        using namespace platform;
        HKEY key = 0;
        // Starting from -1 keeps "nothing stored" apart from the valid positions 0 and 1.
        int32_t value = -1;
        uint32_t type = 0, size = sizeof value;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, PosKey(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return -1;
        RegQueryValueExA(key, "POS", &type, &value, &size);
        RegCloseKey(key);
        return value;
    }
    // The spelling of this path is part of the stored data: it has to match the key the mode reads
    // and writes, or the tests would look at a different one.
    static std::string PosKey() { return std::string(g_registryKey) + "\\NameBaloon\\player1"; }

    CGameMode mode_;
    bool entered_ = false;
};

TEST_F(MapEntryTest, TheMiniMapPictureIsNamedInClientBytes) {
    Enter("small.rsw");
    // The world name keeps its extension, while the picture name below swaps ".rsw" for ".bmp" and
    // puts the client's interface folder in front.
    EXPECT_EQ(mode_.GetWorldName(), "small.rsw");
    // "유저인터페이스\map\small.bmp"
    EXPECT_EQ(mode_.m_miniMapImage, "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\map\\small.bmp");
    // These three fields must be -1 after an entry; a mode that merely zeroed them would fail
    // here.
    EXPECT_EQ(mode_.m_bossMarkX, -1);
    EXPECT_EQ(mode_.m_stateIconId, -1);
    EXPECT_EQ(mode_.m_balloonSkillId, -1);
    EXPECT_NE(g_pingScheduleId, 0);
}

TEST_F(MapEntryTest, LongAndShortWorldNamesAreBounded) {
    const std::string longName(50, 'm');
    Enter(longName.c_str());
    // Of the 50 characters 39 are kept.
    EXPECT_EQ(mode_.GetWorldName(), std::string(39, 'm'));
    // One byte of the size is left for the closing zero.
    EXPECT_LE(mode_.m_miniMapImage.size(), CGameMode::kMiniMapImageSize - 1);
    mode_.OnExit();
    // Keeps TearDown from leaving the mode a second time.
    entered_ = false;
    boxes_.Clear();
    // A second mode of its own; TearDown knows only mode_, so this one has to be left by hand at
    // the end.
    CGameMode shortName;
    shortName.OnInit("ab");
    // "ab" has fewer characters than the four of an extension, so the part before ".bmp" comes out
    // empty instead of being cut at a negative length.
    EXPECT_EQ(shortName.m_miniMapImage, "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\map\\.bmp");
    EXPECT_EQ(shortName.GetMapWidth(), 0) << "no attribute map";
    shortName.OnExit();
}

TEST_F(MapEntryTest, TheNameBalloonPositionReadsOnlyZeroOrOneAndIsWrittenBack) {
    // 7 is neither 0 nor 1, so the entry falls back to 0.
    StorePos(7);
    Enter("small.rsw");
    EXPECT_EQ(mode_.m_nameBalloonPos, 0);
    StorePos(1);
    // The load reads the registry again, so a value stored while the map is open counts without a
    // new OnInit.
    mode_.LoadMap();
    EXPECT_EQ(mode_.m_nameBalloonPos, 1);
    mode_.OnExit();
    entered_ = false;
    EXPECT_EQ(StoredPos(), 1);
}

TEST_F(MapEntryTest, AWarpInsideTheMapSendsTheLoadedNoticeAgainAndKeepsTheWorld) {
    testsupport::LoopbackServer server;
    CTevConnection& connection = InstanceCTevConnection();
    // The connection has to stand before the entry, because the first of the two notices is sent
    // during Enter.
    ASSERT_TRUE(connection.Connect(server.Address()));
    ASSERT_TRUE(server.WaitForClient());
    Enter("small.rsw");
    // Kept to compare the pointer after the warp: the same world object must stay, not an equal
    // new one.
    CWorld* world = mode_.m_world;
    // Three leftovers of the old map are planted here. The load must drop the pickup request and
    // the pending trade item but keep the reply that is still awaited.
    mode_.m_pendingReplies[5] = 6;
    mode_.m_pickupRequests.push_back(9);
    mode_.m_tradeItemPending = 1;
    mode_.LoadMap();
    EXPECT_EQ(mode_.m_world, world);
    EXPECT_TRUE(mode_.m_pickupRequests.empty());
    EXPECT_EQ(mode_.m_pendingReplies.size(), 1u) << "kept over a warp";
    EXPECT_EQ(mode_.m_tradeItemPending, 0);
    size_t notices = 0;
    testsupport::PollUntil(connection, [&] {
        // The server hands out all packets received so far, so the count starts from zero at each
        // poll; adding up would count the first notice again.
        notices = 0;
        // The notice is the two bytes 7D 00, packet number 0x007D with its low byte first.
        for (const Bytes& p : server.Packets()) notices += p == Bytes{0x7D, 0x00};
        return notices >= 2;
    });
    // One notice comes from Enter and one from LoadMap. The poll stops at two or more, so the
    // exact number is checked here.
    EXPECT_EQ(notices, 2u);
}

TEST_F(MapEntryTest, EveryEntryOpensTheWindowsTheClientDataKeeps) {
    // Each value set here is the condition of one window below, for instance the stop watch flag
    // for window 202. Windows 0, 204, 159 and 190 have no condition here and open regardless.
    data_->m_stopWatchFlag = 1;
    data_->m_partyBooking.bookingWindowShown = 1;
    data_->m_storeSearchFlag = 1;
    data_->m_memorialText = "Sunken Vault";
    memorialdungeon::SetWindowFlag(windows_, true);
    data_->m_mileageValues = {5, 6, 7, 8};
    data_->m_tipBoxShown = false;
    g_guildInfo.idList = {3, 9};
    Enter("small.rsw");
    const auto made = [&](int32_t id) { return std::count(windows_.made.begin(), windows_.made.end(), id); };
    struct Case {
        int32_t id;
        const char* window;
    };
    const Case opened[] = {{0, "basic information"}, {204, "quest display"}, {202, "stop watch"},
                           {137, "memorial dungeon"},  {159, "quick slots"},   {164, "party recruitment"},
                           {181, "store search"},      {267, "mileage"},       {315, "tip box"},
                           {190, "cash shop call button"}};
    for (const Case& c : opened) EXPECT_EQ(made(c.id), 1) << c.window;
    // The expected count follows the global flag, so the check holds whichever way the flag is
    // set.
    EXPECT_EQ(made(289), g_cameraInfoFlag != 0 ? 1 : 0);
    const auto calls = [&](int32_t id, int32_t message) {
        return std::count_if(windows_.calls.begin(), windows_.calls.end(),
                             [&](const WindowCall& c) { return c.id == id && c.message == message; });
    };
    EXPECT_EQ(calls(267, 34), 1);
    const auto mileage = std::find_if(windows_.calls.begin(), windows_.calls.end(),
                                      [](const WindowCall& c) { return c.id == 267 && c.message == 34; });
    // Stops the test before the iterator is read if the message was not sent.
    ASSERT_NE(mileage, windows_.calls.end());
    // The first two of the four mileage values, 5 and 6, travel as the message's two arguments.
    EXPECT_EQ(mileage->a, 5);
    EXPECT_EQ(mileage->b, 6);
    EXPECT_TRUE(g_guildInfo.idList.empty());

    // A warp: the mini-map hears of it, the tip box stays away, and without
    // their flags the windows stay closed.
    windows_.MakeWindow(273);
    data_->m_stopWatchFlag = data_->m_storeSearchFlag = 0;
    data_->m_partyBooking.bookingWindowShown = 0;
    data_->m_mileageValues = {};
    // Both records are emptied so that the counts below cover the warp alone.
    windows_.made.clear();
    windows_.calls.clear();
    mode_.LoadMap();
    EXPECT_EQ(calls(273, 470), 1);
    EXPECT_EQ(calls(44, 470), 0);
    // Window 315 is in this list although its flag is not touched between the two loads: having
    // been shown at the first entry is enough to keep it away.
    for (int32_t id : {202, 164, 181, 267, 315}) EXPECT_EQ(made(id), 0) << id;
    // The dungeon's text and flag are still set, so its window comes back with the warp.
    EXPECT_EQ(made(137), 1);
    data_->m_memorialText.clear();
    memorialdungeon::SetWindowFlag(windows_, false);
}

// The basic window of a map entry brings the strip over the corner mini-map
// (without it the corner mini-map is not drawn), unless the player closed it.
TEST_F(MapEntryTest, TheBasicWindowOfEveryEntryOpensTheMiniMapStrip) {
    UIWindowMgr::RegisterWindow(0, [this] { return std::make_unique<testsupport::RecordedWindow>(&windows_.calls); });
    windows_.realIds = {0};
    const auto made = [&](int32_t id) { return std::count(windows_.made.begin(), windows_.made.end(), id); };
    Enter("small.rsw");
    EXPECT_EQ(made(0), 1);
    EXPECT_EQ(made(14), 1);
    windows_.DeleteWindow(0);
    windows_.DeleteWindow(14);
    // DeleteWindow only marks a window; this call carries the deletion out, so the warp finds
    // neither window open.
    windows_.ProcessPostDeletes();
    windows_.made.clear();
    // This is how the player's closing of the strip is remembered; the basic window must still
    // open without it.
    windows_.GetLayouts().options.minimapZoomShow = 0;
    mode_.LoadMap();
    EXPECT_EQ(made(0), 1);
    EXPECT_EQ(made(14), 0);
    windows_.GetLayouts().options.minimapZoomShow = 1;
    // The factory captured this fixture, so it must not stay registered after the test has ended.
    UIWindowMgr::RegisterWindow(0, nullptr);
}

TEST_F(MapEntryTest, EveryEntryTurnsTheListenerAndTakesTheGuidanceAlong) {
    // The tables come first, since the expected direction below is read through SinDeg and CosDeg.
    InitTrigTables();
    SetupSettings = SetupSettingsRecord{};
    SetupSettings.soundMode = 2;  // 3D sound: the only mode with a listener
    SetupSettings.numSampleType = 2;
    ASSERT_TRUE(CSoundMgr::CreateInstance());
    Enter("small.rsw");
    // A warp with the camera turned a quarter: the 3D sounds are heard
    // facing as the camera does.
    mode_.m_view->m_targetRotation = 90.0f;
    CNaviMgr& navi = InstanceCNaviMgr();
    navi.m_guidanceState = CNaviMgr::STATE_SELECTED;
    // Leaves only windows made by the warp for the count of the guidance window.
    windows_.made.clear();
    mode_.LoadMap();
    float fx = 0.0f, fy = 0.0f, fz = 0.0f;
    ASSERT_NE(InstanceCSoundMgr()->GetListener(), nullptr);
    platform::AIL_3D_orientation(InstanceCSoundMgr()->GetListener(), &fx, &fy, &fz);
    // The listener faces (sin a, -cos a) for a view turned by a: along -z at 0 degrees, and along
    // +x at the 90 set above.
    EXPECT_FLOAT_EQ(fx, SinDeg(90));
    EXPECT_FLOAT_EQ(fz, -CosDeg(90));
    // A chosen guidance goal shows its window again on the new map.
    EXPECT_EQ(std::count(windows_.made.begin(), windows_.made.end(), CNaviMgr::kNaviWindowId), 1);
    // The guidance, the sound manager and the settings are shared by the whole program, so they
    // are put back for the tests that follow.
    navi.m_guidanceState = CNaviMgr::STATE_IDLE;
    CSoundMgr::DestroyInstance();
    SetupSettings = SetupSettingsRecord{};
}

TEST_F(MapEntryTest, TheMapMusicWaitsWhileTheMusicIsOffAndPlaysWhenItComesOn) {
    SetupSettings = SetupSettingsRecord{};
    SetupSettings.soundMode = 1;
    ASSERT_TRUE(CSoundMgr::CreateInstance());
    CSoundMgr* sound = InstanceCSoundMgr();
    sound->m_musicOn = 0;
    Enter("small.rsw");
    const std::string music = InstanceCClientData()->GetMapMusicName("small.rsw");
    // An empty name would make the last comparison pass without any music.
    ASSERT_FALSE(music.empty());
    // Switched off: entering the map starts nothing.
    EXPECT_EQ(sound->GetMusicFileName(), "");
    // "/bgm" switches it on again: the map's music, not an empty name.
    mode_.m_musicOn = 0;
    // The mode's flag and the sound manager's are both 0 here, so the command switches the music
    // on and has to find the name of the map entered earlier.
    mode_.ExecuteCommand(7, nullptr);
    EXPECT_EQ(sound->m_musicOn, 1);
    EXPECT_EQ(sound->GetMusicFileName(), music);
    CSoundMgr::DestroyInstance();
    SetupSettings = SetupSettingsRecord{};
}

TEST_F(MapEntryTest, TheChatHidesBehindTheLoadingScreenAndComesBack) {
    // Records each change of visibility, since the end state alone would not show that the chat
    // was hidden in between.
    struct Chat : UIWindow {
        void SetShow(int32_t show) override {
            shows.push_back(show);
            UIWindow::SetShow(show);
        }
        std::vector<int32_t> shows;
    };
    // The window manager owns the chat; this pointer is valid only while the window stays there.
    auto* chat = static_cast<Chat*>(windows_.PutWindow(1, std::make_unique<Chat>()));
    Enter("small.rsw");
    ASSERT_GE(chat->shows.size(), 2u);
    // The first call hides the chat and a later one shows it, hence at least two calls.
    EXPECT_EQ(chat->shows.front(), 0);
    EXPECT_EQ(chat->GetShow(), 1);
    // A chat the player had closed stays closed.
    mode_.OnExit();
    entered_ = false;
    chat->SetShow(0);
    chat->shows.clear();
    CGameMode next;
    next.OnInit("small.rsw");
    // The entry must restore the state the chat had before the loading screen, not simply show it.
    EXPECT_EQ(chat->GetShow(), 0);
    next.OnExit();
}

TEST_F(MapEntryTest, TheMemorialDungeonWindowStaysOffTheEventMap) {
    data_->m_memorialText = "Sunken Vault";
    memorialdungeon::SetWindowFlag(windows_, true);
    // Text and flag are both set, so only the map's name can keep window 137 closed.
    Enter("new_event.rsw");
    EXPECT_EQ(std::count(windows_.made.begin(), windows_.made.end(), 137), 0);
    data_->m_memorialText.clear();
    memorialdungeon::SetWindowFlag(windows_, false);
}

TEST_F(MapEntryTest, TheMemorialDungeonWindowComesBackOnlyWhileItsFlagIsSet) {
    // A dungeon is known, but its window was closed for good (the flag is
    // clear): a map change leaves it closed; with the flag set it comes back.
    data_->m_memorialText = "Sunken Vault";
    memorialdungeon::SetWindowFlag(windows_, false);
    Enter("small.rsw");
    EXPECT_EQ(std::count(windows_.made.begin(), windows_.made.end(), 137), 0);
    memorialdungeon::SetWindowFlag(windows_, true);
    // Cleared after the flag is set, so that only a window made by the load itself is counted.
    windows_.made.clear();
    mode_.LoadMap();
    EXPECT_EQ(std::count(windows_.made.begin(), windows_.made.end(), 137), 1);
    data_->m_memorialText.clear();
    memorialdungeon::SetWindowFlag(windows_, false);
}

TEST_F(MapEntryTest, AHeldRecordingOrPlaybackGoesOnWithItsWindow) {
    CReplayMgr* replay = InstanceCReplayMgr();
    Enter("small.rsw");
    // The state is set after the entry, so the load below is the one that meets a held recording
    // and has to resume it.
    replay->SetPlayState(CReplayMgr::STATE_RECORDING_HELD);
    replay->m_recWindowX = 40;
    replay->m_recWindowY = 50;
    mode_.LoadMap();
    EXPECT_EQ(replay->GetPlayState(), CReplayMgr::STATE_RECORDING);
    UIWindow* recording = windows_.GetWindow(198);
    ASSERT_NE(recording, nullptr);
    // The window opens where the replay manager remembered it, at 40, 50.
    EXPECT_EQ(recording->GetX(), 40);
    EXPECT_EQ(recording->GetY(), 50);
    const auto told = [&](int32_t id, int32_t message) {
        return std::any_of(windows_.calls.begin(), windows_.calls.end(),
                           [&](const WindowCall& c) { return c.id == id && c.message == message; });
    };
    EXPECT_TRUE(told(198, 123));

    replay->SetPlayState(CReplayMgr::STATE_PLAYING_HELD);
    windows_.made.clear();
    mode_.LoadMap();
    EXPECT_EQ(replay->GetPlayState(), CReplayMgr::STATE_PLAYING);
    EXPECT_TRUE(told(187, 35));
    EXPECT_EQ(std::count(windows_.made.begin(), windows_.made.end(), 159), 0) << "no quick slots in a playback";
    // The replay manager outlives the test; left playing, it would keep the quick slots from later
    // entries.
    replay->SetPlayState(CReplayMgr::STATE_IDLE);
}

TEST_F(MapEntryTest, AfterACharacterSelectionTheReplayOptionIsShownOnce) {
    std::string table;
    // Every entry ends in "#" and a line break, and its place in the file is its id. All entries
    // are empty but 3578, whose %s takes ON or OFF.
    for (int id = 0; id < kMsgStringCount; ++id) table += (id == 3578 ? "Replays: %s" : "") + std::string("#\r\n");
    dir_.Write("data/msgStringTable.txt", table);
    // The path cache is emptied so that the file just written is found when the table is loaded.
    platform::ClearPathCache();
    LoadMsgStringTable();
    // User value 6 marks that a character was just selected; the entry shows the line and sets the
    // value back to 0.
    data_->SetUserValue(6, 1);
    windows_.m_replayOptionFlag = 1;
    Enter("small.rsw");
    EXPECT_EQ(data_->GetUserValue(6), 0);
    EXPECT_EQ(std::count(windows_.chatLines.begin(), windows_.chatLines.end(), "Replays: ON"), 1);
    mode_.OnExit();
    entered_ = false;
    windows_.m_replayOptionFlag = 0;
    data_->SetUserValue(6, 1);
    for (int entry = 0; entry < 2; ++entry) {
        CGameMode next;
        next.OnInit("small.rsw");
        // The chat lines pile up over both rounds, so a count of 1 after the second entry proves
        // that it added nothing.
        EXPECT_EQ(std::count(windows_.chatLines.begin(), windows_.chatLines.end(), "Replays: OFF"), 1)
            << "once, on the first map after the selection";
        next.OnExit();
    }
    // Removes the test's table and loads again, so that later tests do not run with nearly empty
    // messages.
    std::filesystem::remove(dir_.Path() / "data/msgStringTable.txt");
    platform::ClearPathCache();
    LoadMsgStringTable();
}

TEST_F(MapEntryTest, AWarpInsideTheMapForgetsTheCompanionsUntilTheServerNamesThem) {
    Enter("small.rsw");
    CClientData& data = *InstanceCClientData();
    data.m_homun.actorId = 700;
    data.m_merc.actorId = 701;
    mode_.m_ownHomunPresent = 1;
    mode_.m_ownMercPresent = 1;
    // A target chosen for the homunculus and a cell the mercenary was sent to.
    mode_.m_companionSelection[0].targetId = 9001;
    mode_.m_companionSelection[0].selected = 1;
    mode_.m_companionSelection[1].cellX = 40;
    mode_.m_companionSelection[1].moveMarker = 1;
    mode_.LoadMap();
    // Both selections are checked in all four fields, though each was given only two: slot 0 a
    // target and slot 1 a cell.
    for (const CGameMode::CompanionSelection& selection : mode_.m_companionSelection) {
        EXPECT_EQ(selection.targetId, 0u);
        EXPECT_EQ(selection.selected, 0);
        EXPECT_EQ(selection.cellX, 0);
        EXPECT_EQ(selection.moveMarker, 0);
    }
    EXPECT_EQ(mode_.m_ownHomunPresent, 0);
    EXPECT_EQ(mode_.m_ownMercPresent, 0);
    // -1 means no companion. The old ids 700 and 701 must then no longer be recognised as the
    // player's own.
    EXPECT_EQ(data.m_homun.actorId, -1);
    EXPECT_EQ(data.m_merc.actorId, -1);
    EXPECT_FALSE(data.IsHomunId(700));
    EXPECT_FALSE(data.IsMercId(701));
}

// A pending upside-down view comes back on the new map only while its counter
// is in range; out of range the entry turns the view the right way up.
TEST_F(MapEntryTest, APendingUpsideDownViewOutOfRangeIsTurnedOff) {
    InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode_);
    g_screenEffectMode = 2;
    // Far outside the counter's range, so the entry clears the counter and the view's up vector
    // points to +1 again.
    g_screenEffectCounter = 20000;
    Enter("small.rsw");
    ASSERT_NE(mode_.m_world->m_player, nullptr);
    EXPECT_EQ(g_screenEffectCounter, 0);
    EXPECT_EQ(mode_.m_view->m_up.y, 1.0f);
    g_screenEffectMode = 0;
    g_screenEffectCounter = 0;
    // mode_ ends with the fixture, so the manager must not keep a pointer to it.
    InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, nullptr);
}

TEST_F(MapEntryTest, TheBlockedWhisperNamesAreSentAgainInOrder) {
    ASSERT_TRUE(CWhisperBlockMgr::CreateInstance());
    // Put in as Bram, Aria; the packets must arrive as Aria, Bram, so the sending follows the
    // alphabet and not the order given here.
    InstanceCWhisperBlockMgr()->blockedNames = {"Bram", "Aria"};
    testsupport::LoopbackServer server;
    CTevConnection& connection = InstanceCTevConnection();
    ASSERT_TRUE(connection.Connect(server.Address()));
    ASSERT_TRUE(server.WaitForClient());
    Enter("small.rsw");
    std::vector<std::string> names;
    testsupport::PollUntil(connection, [&] {
        // The packets are read from the first one at each poll, so names from an earlier poll
        // would otherwise appear twice.
        names.clear();
        for (const Bytes& p : server.Packets())
            if (p.size() == 27 && p[0] == 0xCF && p[1] == 0x00)
                names.push_back(Str(Bytes(p.begin() + 2, p.begin() + 6)));
        return names.size() >= 2;
    });
    // The poll takes only four bytes from offset 2 of each 27-byte packet, which is enough because
    // both names have four letters; a longer name would be cut.
    EXPECT_EQ(names, (std::vector<std::string>{"Aria", "Bram"}));
    CWhisperBlockMgr::DestroyInstance();
}

}  // namespace
}  // namespace gamemodetest
