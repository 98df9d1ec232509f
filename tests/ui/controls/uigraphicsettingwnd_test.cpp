// The graphics settings window over the recording display: the device and
// mode lists, pending changes and their apply (detail, filter, restart),
// reset to the scripts' defaults, clamped volumes and the drop-down lists.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/modemgr.h"
#include "app/setupsettings.h"
#include "app/shellglobals.h"
#include "app/soundmgr.h"
#include "3dlib/3ddevice.h"
#include "3dlib/dc.h"
#include "3dlib/displaydevices.h"
#include "3dlib/displayoptions.h"
#include "3dlib/renderer.h"
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/mapparamtables.h"
#include "control_fixture.h"
#include "effect/weathermgr.h"
#include "gamemode/gamemode.h"
#include "network/connection.h"
#include "platform/directdraw.h"
#include "platform/path.h"
#include "platform/registry.h"
#include "resource/spritequality.h"
#include "support/realdisplay.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uitoggle.h"
#include "ui/skinmgr.h"
#include "ui/windows/uigraphicsettingwnd.h"

namespace {

// Stands in for the running game mode: it keeps each message number in arrival order, drops the
// arguments and returns 0. The tests count entries equal to 2 to tell whether the window asked the
// mode to restart.
class GswGameMode : public CGameMode {
public:
    intptr_t SendMsg(int32_t message, intptr_t, intptr_t, intptr_t, intptr_t) override {
        messages.push_back(message);
        return 0;
    }
    std::vector<int32_t> messages;
};

// Takes the window manager's place while a command runs, so a question gets its answer at once
// instead of waiting for a click. Every text asked is kept in order, and the caller picks the
// answer beforehand; it is OK unless changed.
class GswBoxWindowMgr : public UIWindowMgr {
public:
    int32_t ShowModalMessageBox(const std::string& text, int32_t, int32_t, int32_t, uint32_t, const std::string&,
                                int32_t, int32_t, uint8_t) override {
        boxes.push_back(text);
        return answer;
    }
    std::vector<std::string> boxes;
    int32_t answer = MODAL_OK;
};

platform::DDSURFACEDESC2 GswMode(uint32_t w, uint32_t h, uint32_t bits) {
    platform::DDSURFACEDESC2 mode;
    mode.width = w;
    mode.height = h;
    mode.format.bitCount = bits;
    return mode;
}

class GraphicSettingTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be checked
        // again here before any global is touched.
        if (IsSkipped()) return;
        savedBackend = platform::GetGraphicsBackend();
        platform::SetGraphicsBackend(platform::GraphicsBackend::Recording);
        platform::ResetRecordingDisplay();
        // The list goes in before the devices are enumerated below. Of these six modes the window
        // is expected to offer three: 1024 x 700, 1024 x 768 and 1280 x 1024, each at 32 bits. The
        // others show that low, 16-bit and very large modes stay out.
        platform::GetRecordingDisplay().modes = {GswMode(800, 600, 32),   GswMode(1024, 700, 32),
                                                 GswMode(1024, 768, 16),  GswMode(1024, 768, 32),
                                                 GswMode(1280, 1024, 32), GswMode(2560, 1440, 32)};
        ASSERT_EQ(EnumerateDisplayDevices(nullptr), 0);
        CClientData::DestroyInstance();
        ASSERT_TRUE(CClientData::CreateInstance());
        data = InstanceCClientData();
        data->m_display.width = 1024;
        data->m_display.height = 768;
        // The saved mode is 1024 x 768 at 16 bits. The display has it but the window does not list
        // it, so opening the window always starts from a saved mode without an exact match.
        data->m_display.bitsPerPixel = 16;
        // Starts as an index past the end of any list built here, so a test that later reads 0
        // knows the window wrote it.
        data->m_display.modeCount = 7;
        SetupSettings = SetupSettingsRecord{};
        SetupSettings.soundMode = 0;
        ASSERT_TRUE(CSoundMgr::CreateInstance());
        // The recording mode becomes the current one, so messages the window sends to the game
        // land in its list. The manager holds a plain pointer to a member of this fixture, which
        // is why TearDown puts the base fixture's mode back.
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &game);
        // Trilinear and RestartAfterSettings are globals shared by all tests in the process; the
        // first is saved here and both are set back in TearDown.
        savedTrilinear = Trilinear;
        RestartAfterSettings = false;
        RegisterGraphicSettingWindow();
        // The drop-down list window until its own lands: a recording window.
        UIWindowMgr::RegisterWindow(UIGraphicSettingWnd::kComboWndId, [] { return std::make_unique<RecordingParent>(); });
    }
    // GoogleTest runs TearDown even when SetUp skipped, so the undoing is guarded by the base
    // fixture's state. Windows go first, with their postponed deletes carried out, while the
    // sound, skin and client data objects they use still exist.
    void TearDown() override {
        if (cwd) {
            windows.DeleteAllWindows();
            windows.ProcessPostDeletes();
            // An empty factory takes the registration back, so neither window kind can be made
            // through this fixture's entries afterwards.
            UIWindowMgr::RegisterWindow(UIGraphicSettingWnd::kWindowId, nullptr);
            UIWindowMgr::RegisterWindow(UIGraphicSettingWnd::kComboWndId, nullptr);
            // Must happen before the fixture's members are destroyed, or the mode manager would be
            // left pointing at a dead object.
            InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode);
            CSoundMgr::DestroyInstance();
            CSkinMgr::DestroyInstance();
            CClientData::DestroyInstance();
            DestroyCTevConnection();
            FreeDeviceModeLists();
            platform::ResetRecordingDisplay();
            platform::SetGraphicsBackend(savedBackend);
            Trilinear = savedTrilinear;
            RestartAfterSettings = false;
        }
        ControlTest::TearDown();
    }
    // Makes the window through the registered factory, as the program does. The cast gives null if
    // the factory made some other type, so every test checks the result before using it.
    UIGraphicSettingWnd* Open() {
        return dynamic_cast<UIGraphicSettingWnd*>(windows.MakeWindow(UIGraphicSettingWnd::kWindowId));
    }
    // Runs the command with the boxes answered by `answer`.
    std::vector<std::string> Command(UIGraphicSettingWnd& window, int32_t id, int32_t answer) {
        GswBoxWindowMgr boxes;
        boxes.answer = answer;
        UIWindowMgr::ReplaceInstance(&boxes);
        window.SendMsg(nullptr, 6, id, 0);
        UIWindowMgr::ReplaceInstance(&windows);
        return boxes.boxes;
    }

    platform::GraphicsBackend savedBackend{};
    CClientData* data = nullptr;
    GswGameMode game;
    int savedTrilinear = 0;
};

}  // namespace

TEST_F(GraphicSettingTest, ModeListKeepsTallThirtyTwoBitModes) {
    UIGraphicSettingWnd* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetWidth(), UIGraphicSettingWnd::kWidth);
    EXPECT_EQ(window->GetDeviceNames().size(), 1u);
    EXPECT_EQ(window->GetModeTexts(),
              (std::vector<std::string>{"1024 x 700 x 32", "1024 x 768 x 32", "1280 x 1024 x 32"}));
    // The saved 1024 x 768 x 16 mode picks the entry listed just before it.
    EXPECT_EQ(window->GetSelectedMode(), 0);
    // The saved index of 7 has been replaced by the entry picked on opening.
    EXPECT_EQ(data->m_display.modeCount, 0);
    // The result sums up what is pending: 0 for nothing, 1 for changes that can be applied at
    // once, 2 for changes that need a restart. With 0 the button is not destroyed but parked at
    // the hidden x position, so its pointer stays usable.
    EXPECT_EQ(window->UpdateApplyButton(), 0);
    EXPECT_EQ(window->GetApplyButton()->GetX(), UIGraphicSettingWnd::kHiddenAt);

    // A device that does not rasterise in hardware is not offered: no modes either.
    GetDeviceList()[0].hardware = 0;
    // The open window rebuilds its mode list on request. The device names are checked on a second
    // window, created after the device lost its hardware flag.
    window->BuildModeList();
    EXPECT_TRUE(window->GetModeTexts().empty());
    UIGraphicSettingWnd other;
    other.Create(UIGraphicSettingWnd::kWidth, UIGraphicSettingWnd::kHeight);
    EXPECT_TRUE(other.GetDeviceNames().empty());
}

TEST_F(GraphicSettingTest, FilterAloneAppliesWithoutRestart) {
    UIGraphicSettingWnd* window = Open();
    ASSERT_NE(window, nullptr);
    // Set after the window opened and before the box is ticked, so the ticked box and the option
    // are certain to differ and the change counts as pending.
    Trilinear = 0;
    // Message 22 switches the tab; its first value is the tab to show.
    window->SendMsg(nullptr, 22, UIGraphicSettingWnd::TAB_GRAPHICS, 0);
    EXPECT_EQ(window->GetCurrentTab(), UIGraphicSettingWnd::TAB_GRAPHICS);
    window->GetGraphicBox(UIGraphicSettingWnd::GB_TRILINEAR)->SetCheck(1);
    EXPECT_EQ(window->UpdateApplyButton(), 1);
    EXPECT_NE(window->GetApplyButton()->GetX(), UIGraphicSettingWnd::kHiddenAt);
    // Cancelled: nothing changes.
    EXPECT_EQ(Command(*window, UIGraphicSettingWnd::ID_APPLY, UIWindowMgr::MODAL_CANCEL).size(), 1u);
    EXPECT_EQ(Trilinear, 0);
    // A device that filters between mip-map levels takes the change at once.
    const uint32_t savedCaps = g_3dDevice.m_deviceDesc.triCaps.textureFilterCaps;
    g_3dDevice.m_deviceDesc.triCaps.textureFilterCaps = platform::D3DPTFILTERCAPS_LINEARMIPLINEAR;
    // Cleared so that the mip-map flag found afterwards can only come from this apply.
    g_mipmapSurfaceFlags = 0;
    Command(*window, UIGraphicSettingWnd::ID_APPLY, UIWindowMgr::MODAL_OK);
    EXPECT_EQ(Trilinear, 1);
    EXPECT_EQ(g_mipmapSurfaceFlags, static_cast<uint32_t>(platform::DDSD_MIPMAPCOUNT));
    g_3dDevice.m_deviceDesc.triCaps.textureFilterCaps = savedCaps;
    g_mipmapSurfaceFlags = g_mipmapSurfaceCaps = 0;
    EXPECT_FALSE(RestartAfterSettings);
    // Message 2 goes to the game mode only when a restart is needed; a filter change must not send
    // it.
    EXPECT_EQ(std::count(game.messages.begin(), game.messages.end(), 2), 0);
    // After a successful apply the box and the option agree again, so nothing is pending.
    EXPECT_EQ(window->UpdateApplyButton(), 0);

    // Detail bars: clamped to 0..2, applied with the sprite halving flags.
    EXPECT_EQ(window->SendMsg(window->GetSpriteBar(), UIScrollBar::MSG_HSCROLL, -5, 0), -2);
    EXPECT_EQ(window->SendMsg(window->GetSpriteBar(), UIScrollBar::MSG_HPAGE_BACK, 0, 0), 0);
    // The move only changes the level held by the window. The option and the halving flags follow
    // when the apply is confirmed.
    EXPECT_EQ(window->UpdateApplyButton(), 1);
    Command(*window, UIGraphicSettingWnd::ID_APPLY, UIWindowMgr::MODAL_OK);
    EXPECT_EQ(data->m_spriteMode, 0);
    // Sprite level 0 halves the width. Level 2, applied below, must clear the flag again, so both
    // directions of the change are covered.
    EXPECT_EQ(g_sprHalveWidth, 1);
    window->SendMsg(window->GetSpriteBar(), UIScrollBar::MSG_HSCROLL, 2, 0);
    Command(*window, UIGraphicSettingWnd::ID_APPLY, UIWindowMgr::MODAL_OK);
    EXPECT_EQ(g_sprHalveWidth, 0);
    EXPECT_EQ(g_sprHalveHeight, 0);
}

TEST_F(GraphicSettingTest, ModeChangeSavesAndRestarts) {
    // Registry calls go to a file in the test's own directory for as long as this object lives, so
    // the apply can write its values without touching the machine's settings.
    platform::ScopedRegistryFile registry{dir.Path() / "registry.json"};
    const char* const savedKey = g_registryKey;
    g_registryKey = "Software\\Halvern Soft\\Tervalon";
    UIGraphicSettingWnd* window = Open();
    ASSERT_NE(window, nullptr);
    // Plays the drop-down list. The window tells its lists apart by the sender's id, so the id has
    // to be set before the message is sent. Message 39 reports the chosen row, here 2, which is
    // 1280 x 1024 x 32.
    RecordingParent list;
    list.SetId(UIGraphicSettingWnd::ID_MODE_LIST);
    window->SendMsg(&list, 39, 2, 0);
    EXPECT_EQ(window->GetSelectedMode(), 2);
    // A new mode cannot be taken over while running, hence 2 and not 1.
    EXPECT_EQ(window->UpdateApplyButton(), 2);
    Command(*window, UIGraphicSettingWnd::ID_APPLY, UIWindowMgr::MODAL_CANCEL);
    EXPECT_FALSE(RestartAfterSettings);
    const std::vector<std::string> asked = Command(*window, UIGraphicSettingWnd::ID_APPLY, UIWindowMgr::MODAL_OK);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(data->m_display.width, 1280);
    EXPECT_EQ(data->m_display.height, 1024);
    EXPECT_EQ(data->m_display.bitsPerPixel, 32);
    // Despite its name, this field holds the index of the chosen mode: row 2 is stored as 2, not
    // the list's length of 3.
    EXPECT_EQ(data->m_display.modeCount, 2);
    EXPECT_TRUE(RestartAfterSettings);
    // Two commands were run, but the cancelled one sent nothing, so there is exactly one restart
    // message.
    EXPECT_EQ(std::count(game.messages.begin(), game.messages.end(), 2), 1);
    // The next start opens the chosen device: its name and identifiers are in the client's key.
    const DisplayDeviceInfo& device = GetDeviceList()[0];
    EXPECT_STREQ(SetupSettings.deviceName, device.name);
    // Two different identifiers are saved: the device's goes into the setup settings, while the
    // registry value read below holds the driver's. Each is compared as 16 raw bytes.
    EXPECT_EQ(std::memcmp(SetupSettings.guidDevice, &device.deviceGuid, 16), 0);
    platform::HKEY key = 0;
    ASSERT_EQ(platform::RegOpenKeyExA(platform::HKEY_LOCAL_MACHINE, g_registryKey, 0, 0, &key),
              platform::ERROR_SUCCESS);
    char name[40] = {};
    uint8_t guid[16] = {};
    // The size is both input and output: it gives the buffer's room and comes back as the bytes
    // stored. That is why it is set again before the second query.
    uint32_t type = 0, size = sizeof name;
    EXPECT_EQ(platform::RegQueryValueExA(key, "DEVICENAME", &type, name, &size), platform::ERROR_SUCCESS);
    EXPECT_EQ(type, platform::REG_SZ);
    EXPECT_STREQ(name, device.name);
    size = sizeof guid;
    EXPECT_EQ(platform::RegQueryValueExA(key, "GUIDDRIVER", &type, guid, &size), platform::ERROR_SUCCESS);
    EXPECT_EQ(type, platform::REG_BINARY);
    EXPECT_EQ(std::memcmp(guid, &device.driverGuid, 16), 0);
    platform::RegCloseKey(key);
    // The key name is a global pointer, so the former one is put back for the tests that follow.
    g_registryKey = savedKey;
}

TEST_F(GraphicSettingTest, FogEffectAndLightMapBoxesReachTheMap) {
    // Remembers whether this test made the weather manager, so that it destroys at the end only
    // what it created itself.
    const bool madeWeather = CWeatherMgr::CreateInstance();
    // The world name must match the key of the fog record set on the next line, as the map's fog
    // is looked up by it. Of that record's texts, the first becomes the fog start, 0.25, and the
    // second the fog end, 0.75.
    game.SetWorldName("xmas.rsw");
    data->Tables().fog = {MapParamRecord{"xmas.rsw", {"0.25", "0.75", "0x00FFFFFF", "0.5"}}};
    const float savedStart = g_fogStart, savedEnd = g_fogEnd;
    UIGraphicSettingWnd* window = Open();
    ASSERT_NE(window, nullptr);

    // Cleared after the window opened, so the 0.25 found below must come from ticking the box and
    // not from opening the window.
    g_fogStart = 0.0f;
    // (The switches' own values go through the chat command table, which
    // this window stands without; the map's fog is applied all the same.)
    window->GetSwitchBox(UIGraphicSettingWnd::SW_FOG)->SetCheck(0);
    // The box was unticked just before, so this tick is a real change whatever state the box
    // opened in.
    window->GetSwitchBox(UIGraphicSettingWnd::SW_FOG)->SetCheck(1);
    EXPECT_FLOAT_EQ(g_fogStart, 0.25f);  // the map's fog came back at once
    EXPECT_FLOAT_EQ(g_fogEnd, 0.75f);

    // The effects box on the Christmas map starts the snow on the player;
    // this game mode has no world, so nothing is launched and nothing breaks
    // (the snow itself is followed on the effect bench).
    window->GetSwitchBox(UIGraphicSettingWnd::SW_EFFECT)->SetCheck(1);
    window->GetSwitchBox(UIGraphicSettingWnd::SW_EFFECT)->SetCheck(0);
    EXPECT_EQ(g_weatherMgr->weatherEffect, nullptr);

    g_fogStart = savedStart;
    g_fogEnd = savedEnd;
    if (madeWeather) CWeatherMgr::DestroyInstance();
}

TEST_F(GraphicSettingTest, SavedDevicePastTheListKeepsTheSavedMode) {
    // This field is an index into the device list, which has one entry here, so 3 points past its
    // end. The window must cope without reading that entry.
    data->m_display.deviceCount = 3;
    UIGraphicSettingWnd* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->GetModeTexts().empty());
    window->OnDraw();  // nothing for the device and the mode
    window->GetGraphicBox(UIGraphicSettingWnd::GB_FULLSCREEN)->SetCheck(1);
    // Full screen alone counts as a change that needs a restart, even with no device or mode to
    // show.
    EXPECT_EQ(window->UpdateApplyButton(), 2);
    Command(*window, UIGraphicSettingWnd::ID_APPLY, UIWindowMgr::MODAL_OK);
    // With no mode entry to copy from, the apply writes the full screen choice and leaves the size
    // and depth as they were.
    EXPECT_EQ(data->m_display.width, 1024);
    EXPECT_EQ(data->m_display.bitsPerPixel, 16);
    EXPECT_EQ(data->m_display.fullScreen, 1);
}

// A device chosen without any listed mode is saved as chosen; the saved
// size and depth stay, there being no mode entry to take them from.
TEST_F(GraphicSettingTest, ADeviceWithoutListedModesIsSavedKeepingTheSavedMode) {
    UIGraphicSettingWnd* window = Open();
    ASSERT_NE(window, nullptr);
    RecordingParent list;
    list.SetId(UIGraphicSettingWnd::ID_DEVICE_LIST);
    // Row 1 is one past the only device, so picking it leaves the mode list empty.
    window->SendMsg(&list, 39, 1, 0);
    EXPECT_TRUE(window->GetModeTexts().empty());
    EXPECT_EQ(window->UpdateApplyButton(), 2);
    Command(*window, UIGraphicSettingWnd::ID_APPLY, UIWindowMgr::MODAL_OK);
    // The chosen row is stored as it is, though no mode came with it.
    EXPECT_EQ(data->m_display.deviceCount, 1);
    EXPECT_EQ(data->m_display.width, 1024);
    EXPECT_EQ(data->m_display.bitsPerPixel, 16);
    EXPECT_TRUE(RestartAfterSettings);
}

TEST_F(GraphicSettingTest, ResetVolumesAndSwitches) {
    UIGraphicSettingWnd* window = Open();
    ASSERT_NE(window, nullptr);
    CSoundMgr* sound = InstanceCSoundMgr();
    // Starts close to the top so the clamp shows: 120 plus 20 stops at 127, and the bar returns
    // the 7 it really moved. Paging forward from there returns 0.
    sound->SetStreamVolume(120);
    EXPECT_EQ(window->SendMsg(window->GetMusicBar(), UIScrollBar::MSG_HSCROLL, 20, 0), 7);
    EXPECT_EQ(sound->GetStreamVolume(), 127);
    EXPECT_EQ(window->SendMsg(window->GetMusicBar(), UIScrollBar::MSG_HPAGE_FORWARD, 0, 0), 0);
    // The starting effect volume is read and not assumed. A move of -500 goes far below zero, so
    // the distance returned is exactly the old volume with its sign turned.
    const int32_t effectsBefore = sound->GetEffectVolume();
    EXPECT_EQ(window->SendMsg(window->GetEffectBar(), UIScrollBar::MSG_HSCROLL, -500, 0), -effectsBefore);
    EXPECT_EQ(sound->GetEffectVolume(), 0);

    // A box ticked by the player reaches its option; a refresh shows the options' values.
    window->GetSwitchBox(UIGraphicSettingWnd::SW_EXTEND_DAMAGE)->SetCheck(0);
    EXPECT_EQ(data->m_bExtendDamage, 0);
    // Changed behind the window's back: the box shows the new value only once the controls are
    // refreshed.
    sound->m_musicOn = 0;
    window->RefreshControls();
    EXPECT_EQ(window->GetSwitchBox(UIGraphicSettingWnd::SW_BGM)->GetCheck(), 0);

    // Cancelled: nothing; answered yes: the defaults (no scripts: the fallbacks).
    Command(*window, UIGraphicSettingWnd::ID_RESET, UIWindowMgr::MODAL_CANCEL);
    EXPECT_EQ(sound->m_musicOn, 0);
    Command(*window, UIGraphicSettingWnd::ID_RESET, UIWindowMgr::MODAL_OK);
    EXPECT_EQ(sound->m_musicOn, 1);
    // The two volumes were left at 127 and 0, so 100 for both proves that the reset set each of
    // them.
    EXPECT_EQ(sound->GetStreamVolume(), 100);
    EXPECT_EQ(sound->GetEffectVolume(), 100);
    // The reset also refreshes the controls, as no separate refresh is called here.
    EXPECT_EQ(window->GetSwitchBox(UIGraphicSettingWnd::SW_BGM)->GetCheck(), 1);
}

TEST_F(GraphicSettingTest, SkinListHeightFollowsItsRows) {
    ASSERT_TRUE(CSkinMgr::CreateInstance());
    // The folders must exist before the scan, which finds skins by their directories under the
    // working directory.
    for (const char* name : {"amber", "blue"}) std::filesystem::create_directories(dir.Path() / "skin" / name);
    InstanceCSkinMgr()->ScanSkins();
    UIGraphicSettingWnd* window = Open();
    ASSERT_NE(window, nullptr);
    window->SendMsg(nullptr, 6, UIGraphicSettingWnd::ID_SKIN_LIST, 0);
    // The plain cast holds because SetUp registered a RecordingParent for this window id.
    auto* list = static_cast<RecordingParent*>(windows.GetWindow(UIGraphicSettingWnd::kComboWndId));
    ASSERT_NE(list, nullptr);
    // Two folders give three rows, as the message count below shows, and 48 over three rows is 16
    // pixels a row.
    EXPECT_EQ(list->GetHeight(), 48);
    EXPECT_EQ(list->GetId(), static_cast<uint32_t>(UIGraphicSettingWnd::ID_SKIN_LIST));
    // Message 31 adds one row to the list, and message 83, sent once, tells the list which window
    // to answer.
    EXPECT_EQ(list->Of(31).size(), 3u);
    ASSERT_EQ(list->Of(83).size(), 1u);
    EXPECT_EQ(list->Of(83)[0].wparam, UIGraphicSettingWnd::kWindowId);

    for (const char* name : {"cedar", "dune", "ember", "frost"})
        std::filesystem::create_directories(dir.Path() / "skin" / name);
    InstanceCSkinMgr()->ScanSkins();
    window->SendMsg(nullptr, 6, UIGraphicSettingWnd::ID_SKIN_LIST, 0);
    // Carries out postponed deletes before the lookup. The list is then fetched again, because the
    // earlier pointer may belong to a window that is gone.
    windows.ProcessPostDeletes();
    list = static_cast<RecordingParent*>(windows.GetWindow(UIGraphicSettingWnd::kComboWndId));
    ASSERT_NE(list, nullptr);
    // Six folders would need seven rows, or 112 pixels; the height stops at 80, which is five rows
    // of 16.
    EXPECT_EQ(list->GetHeight(), 80);
}

// What a player of a Latin-language service sees: the labels in its
// larger face, the real check box pictures. On each tab every control that
// shows lies wholly inside the window and over no other, and the four bars
// lie along their rows (181 long, 13 across).
TEST_F(GraphicSettingTest, EveryControlOfATabLiesInsideTheWindowApart) {
    std::string messages;
    // A message's id is its line in the table, so every line up to the last has to be present.
    // Most are a single letter; ids 3089 and 3177 get longer words, since caption widths count in
    // the checks below.
    for (int id = 0; id < 3786; ++id) messages += std::string(id == 3089 ? "On" : id == 3177 ? "Full screen" : "M") + "#\r\n";
    dir.Write("data/msgStringTable.txt", messages);
    LoadMsgStringTable();
    // The pictures are written before the window opens, because controls take their size from
    // them: 12 x 12 for a box and 42 x 16 for a button.
    WriteUIBitmap("checkbox_1.bmp", 12, 12, 0x202020);
    WriteUIBitmap("checkbox_0.bmp", 12, 12, 0xFFFFFF);
    for (const char* stem : {"btn_reset", "btn_apply", "btn_close"})
        for (const char* end : {".bmp", "_a.bmp", "_b.bmp"}) WriteUIBitmap(std::string(stem) + end, 42, 16, 0x3C5A82);
    // Both globals are set before the window is made, so its controls are built and measured for
    // this service.
    g_serviceType = 1;
    g_languageType = 1;
    UIGraphicSettingWnd* window = Open();
    ASSERT_NE(window, nullptr);
    for (UIScrollBar* bar : {window->GetMusicBar(), window->GetEffectBar(), window->GetSpriteBar(), window->GetTextureBar()}) {
        EXPECT_EQ(bar->GetWidth(), 181);
        EXPECT_EQ(bar->GetHeight(), 13);
    }
    for (int32_t tab : {UIGraphicSettingWnd::TAB_GENERAL, UIGraphicSettingWnd::TAB_GRAPHICS}) {
        window->SendMsg(nullptr, 22, tab, 0);
        std::vector<const UIWindow*> shown;
        // Controls of the other tab remain children but are parked at the hidden x position, so
        // that position is the test for being shown.
        for (const auto& child : window->Children())
            if (child->GetX() != UIGraphicSettingWnd::kHiddenAt) shown.push_back(child.get());
        for (const UIWindow* c : shown) {
            // Names the tab and the control's rectangle in every failure below, as the loop checks
            // many controls with the same lines.
            SCOPED_TRACE("tab " + std::to_string(tab) + ", control at " + std::to_string(c->GetX()) + ", " +
                         std::to_string(c->GetY()) + ", " + std::to_string(c->GetWidth()) + " x " +
                         std::to_string(c->GetHeight()));
            EXPECT_GE(c->GetX(), 0);
            EXPECT_GE(c->GetY(), 0);
            // A volume switch stands 55 pixels past its bar, its caption
            // running to the window's edge.
            const UIWindow* bar = c == window->GetSwitchBox(UIGraphicSettingWnd::SW_BGM)     ? window->GetMusicBar()
                                  : c == window->GetSwitchBox(UIGraphicSettingWnd::SW_SOUND) ? window->GetEffectBar()
                                                                                              : nullptr;
            if (bar) {
                // With a bar 181 wide, the switch starts 236 pixels right of the bar's left edge.
                // Such a switch is held to this exact place instead of the right-edge check.
                EXPECT_EQ(c->GetX(), bar->GetX() + bar->GetWidth() + 55);
                EXPECT_EQ(c->GetY(), bar->GetY());
            } else {
                EXPECT_LE(c->GetX() + c->GetWidth(), window->GetWidth());
            }
            EXPECT_LE(c->GetY() + c->GetHeight(), window->GetHeight());
            for (const UIWindow* o : shown) {
                if (o == c) continue;
                // Two rectangles are apart when one ends at or before the other's start on either
                // axis. Touching is allowed: a control at x 10, 20 wide, ends at 30 and may have a
                // neighbour starting at 30.
                const bool apart = c->GetX() + c->GetWidth() <= o->GetX() || o->GetX() + o->GetWidth() <= c->GetX() ||
                                   c->GetY() + c->GetHeight() <= o->GetY() || o->GetY() + o->GetHeight() <= c->GetY();
                EXPECT_TRUE(apart) << "over the control at " << o->GetX() << ", " << o->GetY();
            }
        }
    }
    std::filesystem::remove(dir.Path() / "data/msgStringTable.txt");
    // The remembered file paths are dropped after the removal and before the reload, so the table
    // is not looked up through the deleted file and later tests do not see these texts.
    platform::ClearPathCache();
    LoadMsgStringTable();
}

// The general tab draws its row labels at x 18 beside their controls, and
// the sound group's label heads the music volume's row; the graphics tab
// draws neither volume label.
TEST_F(GraphicSettingTest, TheSoundGroupLabelHeadsTheVolumeRows) {
    // Collects every text drawn with its position and ignores fills and pictures. The text is
    // copied into a string, since the view passed in need not outlive the call.
    struct Texts : CDCTrace {
        void OnFill(int, int, int, int, uint32_t) override {}
        void OnText(int x, int y, int, int, std::string_view text, uint32_t) override {
            drawn.push_back({x, y, std::string(text)});
        }
        void OnPicture(int, int, int, int, std::string_view) override {}
        struct Text {
            int x, y;
            std::string text;
        };
        std::vector<Text> drawn;
    } texts;
    std::string messages;
    // Every other message carries its own id, so no other label from the table can match "Sound"
    // or "Music" by accident.
    for (int id = 0; id < 3786; ++id) messages += (id == 1485 ? "Sound" : id == 1495 ? "Music" : "M" + std::to_string(id)) + std::string("#\r\n");
    dir.Write("data/msgStringTable.txt", messages);
    LoadMsgStringTable();
    UIGraphicSettingWnd* window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->GetDC(), nullptr);
    window->GetDC()->m_trace = &texts;
    // Returns the first exact match, or null if the text was not drawn. The pointer leads into the
    // list and dies when the list is cleared, so the positions are compared before that.
    auto find = [&texts](const std::string& text) -> const Texts::Text* {
        for (const Texts::Text& t : texts.drawn)
            if (t.text == text) return &t;
        return nullptr;
    };
    window->SendMsg(nullptr, 22, UIGraphicSettingWnd::TAB_GENERAL, 0);
    window->OnDraw();
    const Texts::Text* group = find("Sound");
    const Texts::Text* music = find("Music");
    ASSERT_NE(group, nullptr);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(group->x, 18);
    EXPECT_EQ(music->x, 18);
    EXPECT_EQ(music->y, window->GetMusicBar()->GetY());
    EXPECT_EQ(group->y, music->y - 16);
    // Emptied before the second drawing; otherwise the labels of the general tab would still be
    // found.
    texts.drawn.clear();
    window->SendMsg(nullptr, 22, UIGraphicSettingWnd::TAB_GRAPHICS, 0);
    window->OnDraw();
    EXPECT_EQ(find("Sound"), nullptr);
    EXPECT_EQ(find("Music"), nullptr);
    // The trace object is local to this test while the window lives on until TearDown, so the
    // drawing surface must let go of it first.
    window->GetDC()->m_trace = nullptr;
    std::filesystem::remove(dir.Path() / "data/msgStringTable.txt");
    platform::ClearPathCache();
    LoadMsgStringTable();
}

// On a real display that reports only its desktop mode (a virtual screen
// of 1280 x 1024), the client playing in a 1024 x 768 window still finds
// its own mode in the list and shows it; no size past the desktop's is
// offered.
TEST_F(GraphicSettingTest, TheWindowedModeIsListedOnADisplayOfOneMode) {
    if (!UseRealDisplay()) GTEST_SKIP() << "no display";
    ScopedLeakCheckOff displayKeepsItsMemory;
    SDL_DisplayMode desktop{};
    // Skips when the size cannot be read as well as when it is too small, since a 1024 x 768 entry
    // could not be expected in either case.
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0 || desktop.w < 1024 || desktop.h < 768)
        GTEST_SKIP() << "the display is smaller than the client's window";
    // SetUp enumerated the recording display, so the devices are enumerated again on the real one
    // before the window opens. TearDown puts the former backend back.
    platform::SetGraphicsBackend(platform::GraphicsBackend::OpenGL);
    ASSERT_EQ(EnumerateDisplayDevices(nullptr), 0);
    // Only 32-bit modes are listed, so the saved depth has to be 32 for the saved mode to be found
    // exactly.
    data->m_display.bitsPerPixel = 32;
    UIGraphicSettingWnd* window = Open();
    ASSERT_NE(window, nullptr);
    const std::vector<std::string>& texts = window->GetModeTexts();
    // Both bounds stop the test on failure, because the index is used on the list right after; a
    // negative one would turn into a huge number in the cast.
    ASSERT_GE(window->GetSelectedMode(), 0);
    ASSERT_LT(window->GetSelectedMode(), static_cast<int32_t>(texts.size()));
    EXPECT_EQ(texts[static_cast<size_t>(window->GetSelectedMode())], "1024 x 768 x 32");
    // A set drops duplicates, so equal sizes mean that no mode is listed twice.
    EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()).size(), texts.size());
    const DisplayDeviceInfo& device = GetDeviceList()[0];
    // A device may have no mode array at all, so the pointer is tested before each read.
    for (uint32_t m = 0; device.modes && m < device.modeCount; ++m) {
        EXPECT_LE(device.modes[m].width, static_cast<uint32_t>(desktop.w));
        EXPECT_LE(device.modes[m].height, static_cast<uint32_t>(desktop.h));
    }
}
