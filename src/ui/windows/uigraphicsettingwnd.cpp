/*
 * Runs a two-tab settings window whose general tab acts at once, while most of its graphics tab
 * waits for the apply button. OnCreate reads the saved settings and builds the controls; later
 * input arrives through SendMsg, which passes it to the check box, scroll bar, list and button
 * handlers. Switches and volumes go straight to the game mode, the client data or the sound
 * manager. Device, mode and detail choices stay in members until UpdateApplyButton finds a
 * difference from the saved values and Apply stores them. LayoutTab shows a tab by moving the
 * other tab's controls off to kHiddenAt, and OnDraw paints labels and list boxes at the controls'
 * positions.
 */
#include "ui/windows/uigraphicsettingwnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "3dlib/3ddevice.h"
#include "3dlib/displaydevices.h"
#include "3dlib/displayoptions.h"
#include "3dlib/texture.h"
#include "app/modemgr.h"
#include "app/setupsettings.h"
#include "app/shellglobals.h"
#include "app/soundmgr.h"
#include "app/startupsteps.h"
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "effect/weathermgr.h"
#include "gamemode/gamecamera.h"
#include "gamemode/gamemode.h"
#include "network/connection.h"
#include "resource/bitmapres.h"
#include "resource/spritequality.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uitabcontrol.h"
#include "ui/controls/uitextbutton.h"
#include "ui/controls/uitoggle.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"

namespace {

using GSW = UIGraphicSettingWnd;

// Window messages.
constexpr int32_t kGswMsgCommand = 6, kGswMsgRefresh = 23, kGswMsgLayout = 34, kGswMsgListRow = 39,
                  kGswMsgInvalidate = 60, kGswMsgTab = 22;
// To the list window: a row, the current row, the window to tell.
constexpr int32_t kGswListAddRow = 31, kGswListMarkRow = 40, kGswListOwner = 83;
// To the current mode: music follows its switch; quit.
constexpr int32_t kGswModeMusicSwitch = 90, kGswModeQuit = 2;
// Opened and closed by ToggleCommandList, and repainted by OnCheckBox while it is open.
constexpr int32_t kGswCommandListWndId = 112;
constexpr int32_t kGswAnswerOk = 171, kGswAnswerCancel = 172;
// "메시지": the title of the window's boxes.
constexpr const char* kGswBoxTitle = "\xb8\xde\xbd\xc3\xc1\xf6";
constexpr int32_t kGswBoxW = 280, kGswBoxH = 120, kGswBoxYesNo = 2;
// The kGswMsg values from here to kGswMsgFrameOff are message string numbers for MsgStr, unlike
// the window messages above that share the prefix.
constexpr int32_t kGswMsgAskDetail = 3167, kGswMsgAskRestart = 3168, kGswMsgAskReset = 3166;
constexpr int32_t kGswMsgBasicSkin = 3090, kGswMsgTitle = 2374, kGswMsgTabGeneral = 3163, kGswMsgTabGraphics = 3164;
constexpr int32_t kGswMsgFrameOn = 3527, kGswMsgFrameOff = 3528;
constexpr uint32_t kGswFrameLineColour = 0x64ffff;
// Modes listed: heights 664 to 1440, widths up to 2048, 32-bit only (the screen always runs 32-bit).
constexpr int32_t kGswMinHeight = 664, kGswMaxHeight = 1440, kGswMaxWidth = 2048, kGswDepth = 32;
constexpr int32_t kGswDeviceNameMax = 39;
// The camera's longest free distance with the extended view switch off and on.
constexpr float kGswCameraNear = 400.0f, kGswCameraFar = 480.0f;
constexpr int32_t kGswRowX = 18, kGswDropDownH = 18, kGswCheckH = 12, kGswBarLength = 181;
// The sound group's label (message 1485) heads the two volume rows, drawn at
// the row labels' x in the free row 16 pixels above the music volume's.
constexpr int32_t kGswMsgSoundGroup = 1485, kGswGroupLabelAbove = 16;
constexpr uint32_t kGswDropDownOutline = 0xC0C0C0;

// One row of check box data. GetSwitchValue and SetSwitchValue index the table by the switch's
// value, so a row out of order would bind a box to another switch's command and caption.
struct GswSwitchRow {
    const char* command;  // a chat-command switch; null for the others
    int32_t caption;      // message string of the box's label
    int32_t rowLabel;     // message string of the row label, 0 for none
};
// In the order of UIGraphicSettingWnd::Switch.
constexpr GswSwitchRow kGswSwitchRows[GSW::SW_COUNT] = {
    {"/snap", 1999, 278},     {"/skillsnap", 2000, 0}, {"/itemsnap", 2001, 0}, {"/fog", 3169, 3179},
    {"/aura", 3170, 0},       {"/aura2", 3171, 0},     {"/effect", 3172, 0},   {"/lightmap", 3173, 0},
    {nullptr, 3576, 0},       {nullptr, 3577, 0},      {"/noctrl", 2002, 3180}, {"/noshift", 3174, 0},
    {nullptr, 3089, 0},       {nullptr, 3089, 0},      {nullptr, 3089, 3509},
};
// The switch defaults a reset takes when the scripts give none.
constexpr struct {
    // The extended damage, map name and camera distance switches have no row here, so a reset
    // leaves them as they are.
    GSW::Switch which;
    // The option name looked up in the client data. The music and effect sound rows have a key
    // here although they have no chat command in the table above.
    const char* key;
    // Used when the client data is absent, and handed to GetDefaultOptionValue as the value to
    // fall back on.
    int32_t fallback;
} kGswResetDefaults[] = {
    {GSW::SW_SNAP, "/snap", 0},       {GSW::SW_SKILLSNAP, "/skillsnap", 0}, {GSW::SW_ITEMSNAP, "/itemsnap", 0},
    {GSW::SW_FOG, "/fog", 1},         {GSW::SW_AURA, "/aura", 1},           {GSW::SW_AURA2, "/aura2", 0},
    {GSW::SW_EFFECT, "/effect", 1},   {GSW::SW_LIGHTMAP, "/lightmap", 1},   {GSW::SW_NOCTRL, "/noctrl", 1},
    {GSW::SW_NOSHIFT, "/noshift", 0}, {GSW::SW_BGM, "/bgm", 1},             {GSW::SW_SOUND, "/sound", 1},
};

CGameMode* GswGameMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetGameMode() : nullptr;
}

// The chat-command switch of the running game; null outside the game.
int32_t* GswCommandSwitch(const char* command) {
    // GetCmdOnOffSwitch needs a variable for the switch's index; it is not used here, just the
    // pointer to the value. Callers must test that pointer, since this window can be used without
    // a game mode.
    CGameMode* game = GswGameMode();
    int32_t index = 0;
    return game ? game->GetCmdOnOffSwitch(command, index) : nullptr;
}

// The two Christmas maps snow while the effects switch is on.
void GswSwitchChristmasSnow(bool on) {
    // Both the game mode and the weather manager are needed: the first names the current map, the
    // second runs the snow. On other maps the weather is left alone, so turning effects off there
    // does not stop it from here.
    CGameMode* game = GswGameMode();
    if (!game || !g_weatherMgr) return;
    const std::string& world = game->GetWorldName();
    if (world != "xmas_fild01.rsw" && world != "xmas.rsw") return;
    if (on) {
        g_weatherMgr->StartSnow();
    } else {
        g_weatherMgr->StopWeatherEffect();
    }
}

// Shows a modal question and returns the chosen answer. Without a window manager the result is the
// cancel answer, so Apply and Reset change nothing when nobody could be asked.
int32_t GswAsk(int32_t msgId) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->ShowModalMessageBox(MsgStr(msgId), kGswBoxYesNo, 1, 0, 0, kGswBoxTitle, kGswBoxW,
                                                  kGswBoxH, 0)
                   : kGswAnswerCancel;
}

std::string GswPath(const char* name) { return controls::UIPath(name); }

// Hands a control over to the window and returns a plain pointer to it. The window owns the
// control from then on, so the pointers kept in members must not be deleted and are good only
// while the child exists.
template <typename T>
T* GswAdopt(UIWindow& window, std::unique_ptr<T> control) {
    // Read before the move, because the unique_ptr no longer holds the control once the window has
    // taken it.
    T* raw = control.get();
    window.AddChild(std::move(control));
    return raw;
}

}  // namespace

UIGraphicSettingWnd::UIGraphicSettingWnd() = default;
UIGraphicSettingWnd::~UIGraphicSettingWnd() = default;

// --- Building -----------------------------------------------------------------------

void UIGraphicSettingWnd::OnCreate(int32_t, int32_t) {
    MakeBaseButton();
    MakeCloseButton("Alt+D", 0);
    m_deviceNames.clear();
    const DisplayDeviceInfo* devices = GetDeviceList();
    // Only hardware devices are listed, so a row number here counts hardware devices and is not an
    // index into the device list. BuildModeList counts the same way. strnlen keeps the read inside
    // the fixed name array even if it has no terminator.
    for (int32_t i = 0; devices && i < GetDeviceCount(); ++i)
        if (devices[i].hardware) m_deviceNames.emplace_back(devices[i].name, strnlen(devices[i].name, sizeof devices[i].name));
    const CClientData* data = InstanceCClientData();
    // Despite their names, deviceCount and modeCount hold the chosen device row and mode row, and
    // they are compared with these members to detect a pending change.
    m_selectedDevice = data ? data->m_display.deviceCount : 0;
    m_selectedMode = data ? data->m_display.modeCount : 0;
    // Runs after the selected device is set, since it lists that device's modes and may correct
    // m_selectedMode to the entry of the saved resolution.
    BuildModeList();
    MakeControls();
    // Clamped because the value later positions a scroll bar and picks the halving flags. The
    // controls exist by now, and RefreshControls below moves the bars to these two values.
    m_spriteDetail = std::clamp(data ? data->m_spriteMode : 2, 0, kDetailMax);
    m_textureDetail = std::clamp(data ? data->m_textureMode : 2, 0, kDetailMax);
    if (data) {
        m_graphicBoxes[GB_FULLSCREEN]->SetCheckNoNotify(data->m_display.fullScreen);
        m_graphicBoxes[GB_MOUSE_EXCLUSIVE]->SetCheckNoNotify(data->m_display.mouseExclusive);
    }
    // The filter's current state is the global Trilinear and not a client data field;
    // UpdateApplyButton compares the box with the same global.
    m_graphicBoxes[GB_TRILINEAR]->SetCheckNoNotify(Trilinear);
    RefreshControls();
    // The tab is set before LayoutTab, which reads it to decide which controls to place and which
    // to hide.
    m_currentTab = TAB_GENERAL;
    LayoutTab();
}

// Creates the controls of both tabs once; LayoutTab later moves them in and out of view. Positions
// given here, except the tab strip's, do not matter because LayoutTab places the controls
// afterwards.
void UIGraphicSettingWnd::MakeControls() {
    auto tabs = std::make_unique<UITabControl>();
    tabs->Init(UITabControl::STYLE_HORIZONTAL_DOWN, 16, 16, false, false, false, 0, 0, 0, 0, 0, 0x808080);
    tabs->AddTab(MsgStr(kGswMsgTabGeneral));
    tabs->AddTab(MsgStr(kGswMsgTabGraphics));
    tabs->Move(4, 18);
    m_tabs = GswAdopt(*this, std::move(tabs));
    m_tabs->SelectTab(TAB_GENERAL);

    // A row label is stored with its control and tab, so OnDraw can write it at the control's
    // current height. A label number of 0 means the box gets no row label, as with boxes that
    // share a row with a labelled one.
    auto makeBox = [this](int32_t caption, int32_t rowLabel, int32_t tab) {
        auto box = std::make_unique<UICheckBox>();
        box->Create(kGswCheckH, kGswCheckH);
        box->SetBitmapAndText(GswPath("checkbox_1.bmp").c_str(), GswPath("checkbox_0.bmp").c_str(), MsgStr(caption));
        UICheckBox* raw = GswAdopt(*this, std::move(box));
        if (rowLabel) m_rowLabels.push_back({rowLabel, raw, tab});
        return raw;
    };
    for (int32_t i = 0; i < SW_COUNT; ++i)
        m_switchBoxes[static_cast<size_t>(i)] = makeBox(kGswSwitchRows[i].caption, kGswSwitchRows[i].rowLabel, TAB_GENERAL);
    m_graphicBoxes[GB_FULLSCREEN] = makeBox(3177, 3183, TAB_GRAPHICS);
    m_graphicBoxes[GB_MOUSE_EXCLUSIVE] = makeBox(3178, 3184, TAB_GRAPHICS);
    m_graphicBoxes[GB_TRILINEAR] = makeBox(1998, 1998, TAB_GRAPHICS);
    m_graphicBoxes[GB_EMBLEM_FRAME] = makeBox(3089, 3526, TAB_GRAPHICS);

    // Bars start at 0, 0 and are positioned by LayoutTab. The range's upper end is the same
    // constant that OnScroll clamps to, so bar and value share their limits.
    auto makeBar = [this](int32_t range, int32_t rowLabel, int32_t tab) {
        auto bar = std::make_unique<UIScrollBar>();
        bar->CreateAt(0, 0, UIScrollBar::ORIENT_HORIZONTAL, kGswBarLength);
        bar->SetRange(range, 1, range + 1);
        UIScrollBar* raw = GswAdopt(*this, std::move(bar));
        m_rowLabels.push_back({rowLabel, raw, tab});
        return raw;
    };
    m_musicBar = makeBar(kVolumeMax, 1495, TAB_GENERAL);
    m_effectBar = makeBar(kVolumeMax, 1496, TAB_GENERAL);
    m_spriteBar = makeBar(kDetailMax, 324, TAB_GRAPHICS);
    m_textureBar = makeBar(kDetailMax, 325, TAB_GRAPHICS);

    // A drop-down is a plain button whose id tells SendMsg which list to open. Its outline, arrow
    // and current text are painted by OnDraw.
    auto makeDropDown = [this](int32_t id, int32_t rowLabel, int32_t tip, int32_t tab) {
        auto button = std::make_unique<UIButton>();
        button->Create(kListWidth, kListRowHeight);
        button->SetId(static_cast<uint32_t>(id));
        button->SetToolTip(MsgStr(tip));
        UIButton* raw = GswAdopt(*this, std::move(button));
        m_rowLabels.push_back({rowLabel, raw, tab});
        return raw;
    };
    m_skinList = makeDropDown(ID_SKIN_LIST, 1497, 3091, TAB_GENERAL);
    m_deviceList = makeDropDown(ID_DEVICE_LIST, 3181, 3175, TAB_GRAPHICS);
    m_modeList = makeDropDown(ID_MODE_LIST, 3182, 3176, TAB_GRAPHICS);

    // The three bitmaps share a stem: "btn_apply" gives btn_apply.bmp, btn_apply_a.bmp for the
    // mouse over it and btn_apply_b.bmp for pressed.
    auto makeButton = [this](int32_t id, const char* stem, int32_t tip) {
        auto button = std::make_unique<UIBitmapButton>();
        const std::string base = stem;
        button->SetBitmapName(GswPath((base + ".bmp").c_str()).c_str(), UIBitmapButton::BITMAP_NORMAL);
        button->SetBitmapName(GswPath((base + "_a.bmp").c_str()).c_str(), UIBitmapButton::BITMAP_OVER);
        button->SetBitmapName(GswPath((base + "_b.bmp").c_str()).c_str(), UIBitmapButton::BITMAP_PRESSED);
        // Sized after the bitmaps are set, so that the largest of them fits. The minimum of 1
        // keeps a button whose bitmaps report no size from being created with a zero extent.
        button->Create(std::max(button->GetLargestWidth(), 1), std::max(button->GetLargestHeight(), 1));
        button->SetId(static_cast<uint32_t>(id));
        // A tip number of 0 leaves the button without a tool tip.
        if (tip) button->SetToolTip(MsgStr(tip));
        return GswAdopt(*this, std::move(button));
    };
    m_resetButton = makeButton(ID_RESET, "btn_reset", 3165);
    m_applyButton = makeButton(ID_APPLY, "btn_apply", 0);
    m_closeButton = makeButton(ID_CLOSE, "btn_close", 0);

    auto caption = std::make_unique<UITextButton>();
    caption->Create(60, 16);
    caption->SetId(ID_COMMAND_LIST);
    caption->SetText(MsgStr(3195), 0, 0, 12, false, false);
    // As wide as its caption (a fixed width cut longer captions short).
    caption->FitToText();
    // Keeps the fitted width and sets the height back to 16.
    caption->Resize(caption->GetWidth(), 16);
    m_commandListButton = GswAdopt(*this, std::move(caption));
}

// Fills the mode list of the selected device and remembers the device's name and ids for Apply. It
// runs at creation and again when another device is chosen. If no hardware device has the selected
// number, the lists stay empty and the name and ids keep their earlier values.
void UIGraphicSettingWnd::BuildModeList() {
    m_modeTexts.clear();
    // The two lists are filled together, so entry i of m_modeTexts describes entry i of m_modes,
    // and m_selectedMode indexes both.
    m_modes.clear();
    CClientData* data = InstanceCClientData();
    const DisplayDeviceInfo* devices = GetDeviceList();
    int32_t hardwareIndex = 0;
    for (int32_t i = 0; devices && i < GetDeviceCount(); ++i) {
        const DisplayDeviceInfo& device = devices[i];
        if (!device.hardware) continue;
        // Counts hardware devices only. With a software device first and two hardware devices
        // after it, selection 1 means the third entry of the device list.
        if (hardwareIndex++ != m_selectedDevice) continue;
        m_selectedDeviceName.assign(device.name, strnlen(device.name, sizeof device.name));
        // The copy is limited to the smaller of the two sizes, so neither the stored id nor the
        // device's id is overrun.
        std::memcpy(m_driverId.data(), &device.driverGuid, std::min(m_driverId.size(), sizeof device.driverGuid));
        std::memcpy(m_deviceId.data(), &device.deviceGuid, std::min(m_deviceId.size(), sizeof device.deviceGuid));
        for (uint32_t m = 0; device.modes && m < device.modeCount; ++m) {
            const DisplayMode mode{static_cast<int32_t>(device.modes[m].width),
                                   static_cast<int32_t>(device.modes[m].height),
                                   static_cast<int32_t>(device.modes[m].format.bitCount)};
            // 1024 x 768 at 32 bits passes and is listed as "1024 x 768 x 32". 800 x 600 is
            // dropped because 600 is below 664, and 2560 x 1440 because its width is above 2048.
            if (mode.height >= kGswMinHeight && mode.height <= kGswMaxHeight && mode.width <= kGswMaxWidth &&
                mode.depth == kGswDepth) {
                char text[48];
                std::snprintf(text, sizeof text, "%d x %d x %d", mode.width, mode.height, mode.depth);
                m_modeTexts.emplace_back(text);
                m_modes.push_back(mode);
            }
            // The saved mode picks the entry listed last so far (a mode of another depth included).
            if (data && mode.width == data->m_display.width && mode.height == data->m_display.height &&
                mode.depth == data->m_display.bitsPerPixel) {
                // If the match is the third mode listed, the size is 3 and the index 2. A match
                // before anything was listed gives -1, which is why users of the index check its
                // range. When a size is reported more than once, the last match wins.
                m_selectedMode = static_cast<int32_t>(m_modes.size()) - 1;
                // The saved row is moved along with the selection; otherwise UpdateApplyButton
                // would take the renumbered row for a change by the player.
                data->m_display.modeCount = m_selectedMode;
            }
        }
    }
}

// --- Pending changes and their apply --------------------------------------------------

int32_t UIGraphicSettingWnd::UpdateApplyButton() {
    // The result is 0 for nothing pending, 1 for changes that Apply can make in the running game,
    // and 2 for changes that need a restart. Without client data there is nothing to compare with,
    // so it stays 0 and the button is hidden.
    const CClientData* data = InstanceCClientData();
    int32_t level = 0;
    if (data) {
        const CClientData::DisplayOptions& saved = data->m_display;
        // Tested first, so a restart change outranks a detail change: a new resolution together
        // with a new texture detail gives 2.
        if (m_selectedDevice != saved.deviceCount || m_selectedMode != saved.modeCount ||
            m_graphicBoxes[GB_FULLSCREEN]->GetCheck() != saved.fullScreen)
            level = 2;
        else if (m_spriteDetail != data->m_spriteMode || m_textureDetail != data->m_textureMode ||
                 m_graphicBoxes[GB_MOUSE_EXCLUSIVE]->GetCheck() != saved.mouseExclusive ||
                 m_graphicBoxes[GB_TRILINEAR]->GetCheck() != Trilinear)
            level = 1;
    }
    // The button stands 10 pixels left of the close button, so the close button must have its
    // place before this runs. LayoutTab keeps that order.
    if (level > 0)
        m_applyButton->Move(m_closeButton->GetX() - 10 - m_applyButton->GetWidth(), m_closeButton->GetY());
    else
        m_applyButton->Move(kHiddenAt, kHiddenAt);
    return level;
}

void UIGraphicSettingWnd::Apply() {
    // The level is worked out afresh instead of being remembered, so the question asked fits the
    // present state of the controls.
    const int32_t level = UpdateApplyButton();
    CClientData* data = InstanceCClientData();
    if (level == 0 || !data) return;
    if (level == 1) {
        // Nothing has been stored yet, so cancelling leaves the choices pending and the button in
        // place.
        if (GswAsk(kGswMsgAskDetail) == kGswAnswerCancel) return;
        data->m_spriteMode = m_spriteDetail;
        // Detail 0 halves sprites in width and height, detail 1 in height only, and detail 2 in
        // neither.
        g_sprHalveWidth = m_spriteDetail == 0 ? 1 : 0;
        g_sprHalveHeight = m_spriteDetail <= 1 ? 1 : 0;
        data->m_textureMode = m_textureDetail;
        // Detail 0 gives a divisor of 4, detail 1 gives 2 and detail 2 gives 1. The old divisor is
        // compared before it is overwritten, because a reload is needed only if it really changed.
        const int32_t divisor = m_textureDetail == 0 ? 4 : m_textureDetail == 1 ? 2 : 1;
        const bool divisorChanged = divisor != data->m_textureDivisor;
        data->m_textureDivisor = divisor;
        if (g_texMgr) g_texMgr->m_textureDetailDivisor = divisor;
        const int32_t trilinear = m_graphicBoxes[GB_TRILINEAR]->GetCheck();
        // Compared before Trilinear is overwritten. The new value is in place before the mipmap
        // settings are updated and the textures reloaded.
        const bool filterChanged = trilinear != Trilinear;
        Trilinear = trilinear;
        data->m_display.trilinear = trilinear;
        if (filterChanged) g_3dDevice.UpdateMipmapSettings();
        // Textures pick up the filter and the divisor when they are loaded again.
        if ((filterChanged || divisorChanged) && g_texMgr) g_texMgr->ReloadAll();
        data->m_display.mouseExclusive = m_graphicBoxes[GB_MOUSE_EXCLUSIVE]->GetCheck();
        // The saved values now equal the chosen ones, so this call hides the button.
        UpdateApplyButton();
        return;
    }
    if (GswAsk(kGswMsgAskRestart) == kGswAnswerCancel) return;
    CClientData::DisplayOptions& saved = data->m_display;
    // The selected row can lie outside the list, for instance -1 or a row left over from a device
    // with more modes, so it is checked before it is used as an index.
    const bool modeListed = m_selectedMode >= 0 && m_selectedMode < static_cast<int32_t>(m_modes.size());
    if (m_selectedDevice != saved.deviceCount || m_selectedMode != saved.modeCount) {
        // Stored even when the mode is not listed; only the size and depth below depend on a valid
        // entry.
        saved.deviceCount = m_selectedDevice;
        saved.modeCount = m_selectedMode;
        // A device past the list has no modes: the saved size and depth stay
        // (no entry to read them from).
        if (modeListed) {
            const DisplayMode& mode = m_modes[static_cast<size_t>(m_selectedMode)];
            saved.width = mode.width;
            saved.height = mode.height;
            saved.bitsPerPixel = mode.depth;
        }
        // The device the next start opens.
        std::memset(SetupSettings.deviceName, 0, sizeof SetupSettings.deviceName);
        // At most one byte less than the array is copied, so the last zero from the memset stays
        // as the terminator of a long name.
        std::memcpy(SetupSettings.deviceName, m_selectedDeviceName.data(),
                    std::min(m_selectedDeviceName.size(), sizeof SetupSettings.deviceName - 1));
        std::memcpy(SetupSettings.guidDriver, m_driverId.data(), sizeof SetupSettings.guidDriver);
        std::memcpy(SetupSettings.guidDevice, m_deviceId.data(), sizeof SetupSettings.guidDevice);
        // Written only when a registry key is open; the settings in memory are updated either way.
        if (g_registryKey) WriteSetupDevice(g_registryKey);
    }
    saved.fullScreen = m_graphicBoxes[GB_FULLSCREEN]->GetCheck();
    // The restart flag is set before the connection is closed and the mode is told to quit, so it
    // already stands when the shutdown begins.
    RestartAfterSettings = true;
    InstanceCTevConnection().Disconnect();
    controls::SendModeMsg(kGswModeQuit, 0, 0);
}

void UIGraphicSettingWnd::Reset() {
    // Goes on only with the OK answer. The pending device, mode and detail choices on the graphics
    // tab are not touched by a reset.
    if (GswAsk(kGswMsgAskReset) != kGswAnswerOk) return;
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->InvalidateAllWindows();
    if (CSkinMgr* skins = InstanceCSkinMgr(); skins && skins->GetSkinCount() > 0) skins->SetSkinIndex(0);
    CClientData* data = InstanceCClientData();
    // Asks the client data for a default and uses the given fallback when there is no client data.
    auto defaultOf = [data](const char* key, int32_t fallback) {
        return data ? data->GetDefaultOptionValue(key, fallback) : fallback;
    };
    for (const auto& row : kGswResetDefaults) SetSwitchValue(row.which, defaultOf(row.key, row.fallback));
    // Sent after the loop has stored the music switch, so the mode acts on the new value.
    controls::SendModeMsg(kGswModeMusicSwitch, 0, 0);
    if (CSoundMgr* sound = InstanceCSoundMgr()) {
        if (sound->m_effectsOn) sound->m_buttonSoundOnly = 0;
        sound->SetStreamVolume(defaultOf("Bgm_Volume", 100));
        // Looked up once and given to both the plain and the 3D effect volume, which OnScroll
        // keeps equal too.
        const int32_t effects = defaultOf("Effect_Volume", 100);
        sound->SetEffectVolume(effects);
        sound->Set3dEffectVolume(effects);
    }
    // The loop and the volume calls changed the values behind the controls, so the boxes and bars
    // are set from them again.
    RefreshControls();
}

// --- Switches -------------------------------------------------------------------------

int32_t UIGraphicSettingWnd::GetSwitchValue(Switch which) const {
    // Reads the live value from whichever object owns it; the window keeps no copy. An absent
    // owner reads as 0, that is, off.
    const CClientData* data = InstanceCClientData();
    const CSoundMgr* sound = InstanceCSoundMgr();
    switch (which) {
        case SW_EXTEND_DAMAGE: return data ? data->m_bExtendDamage : 0;
        case SW_SHOW_MAP_NAME: return data ? data->m_bShowMapName : 0;
        case SW_CAMERA_DISTANCE: return data ? data->m_bExtendedViewDistance : 0;
        case SW_BGM: return sound ? sound->m_musicOn : 0;
        case SW_SOUND: return sound ? sound->m_effectsOn : 0;
        default: {
            // Reached for switches with a chat command. A new switch without one needs its own
            // case above, here and in SetSwitchValue, or a null command would be looked up.
            const int32_t* value = GswCommandSwitch(kGswSwitchRows[which].command);
            return value ? *value : 0;
        }
    }
}

void UIGraphicSettingWnd::SetSwitchValue(Switch which, int32_t value) {
    // Stores the raw switch value; the box's inversion for the auras and the visible follow-ups
    // such as fog and snow belong to OnSwitchBox. Where the owner is absent, the value is dropped.
    CClientData* data = InstanceCClientData();
    CSoundMgr* sound = InstanceCSoundMgr();
    switch (which) {
        case SW_EXTEND_DAMAGE:
            if (data) data->m_bExtendDamage = value;
            return;
        case SW_SHOW_MAP_NAME:
            if (data) data->m_bShowMapName = value;
            return;
        case SW_CAMERA_DISTANCE:
            if (data) data->m_bExtendedViewDistance = value;
            // The camera limit is set even without client data: 480 when on, 400 when off.
            g_gameCamera.maxFreeDistance = value ? kGswCameraFar : kGswCameraNear;
            return;
        case SW_BGM:
            if (sound) sound->m_musicOn = value;
            return;
        case SW_SOUND:
            if (sound) sound->m_effectsOn = value;
            return;
        default:
            if (int32_t* target = GswCommandSwitch(kGswSwitchRows[which].command)) {
                *target = value;
                // The ground drawing reads the light map switch the other way round.
                if (which == SW_LIGHTMAP && g_weatherMgr) g_weatherMgr->lightMapOff = value == 0;
            }
            return;
    }
}

void UIGraphicSettingWnd::OnSwitchBox(Switch which, int32_t state) {
    // The aura boxes show the opposite of their switch.
    const bool inverted = which == SW_AURA || which == SW_AURA2;
    // A checked aura box (1) stores 0 and a cleared one stores 1. RefreshControls makes the same
    // inversion when reading; the two must agree or the box would flip at the next refresh.
    SetSwitchValue(which, inverted ? 1 - state : state);
    if (inverted) {
        // Called after the new value is stored, so the refresh works with the changed aura switch.
        if (CGameMode* game = GswGameMode()) game->RefreshStateEffects(false);
    }
    if (which == SW_FOG) {
        if (CGameMode* game = GswGameMode()) game->ApplyMapFog(state != 0);
    }
    if (which == SW_EFFECT) GswSwitchChristmasSnow(state != 0);
    // The sound manager's flag is already updated; the message lets the current mode start or stop
    // its music accordingly.
    if (which == SW_BGM) controls::SendModeMsg(kGswModeMusicSwitch, 0, 0);
}

// Finds out which setting a box stands for by comparing pointers, as the boxes share one command
// id. General tab boxes act at once, and so does the emblem frame box; the other graphics boxes
// only update the apply button.
void UIGraphicSettingWnd::OnCheckBox(UICheckBox* box, int32_t state) {
    for (int32_t i = 0; i < SW_COUNT; ++i)
        if (m_switchBoxes[static_cast<size_t>(i)] == box) OnSwitchBox(static_cast<Switch>(i), state);
    if (box == m_graphicBoxes[GB_EMBLEM_FRAME]) {
        if (CClientData* data = InstanceCClientData()) data->m_bShowEmblemFrame = state;
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
            // The chat is asked to open before the line that reports the new state is sent to it.
            windows->SendMsg(UIWindowMgr::MSG_OPEN_CHAT);
            windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE,
                             reinterpret_cast<intptr_t>(MsgStr(state ? kGswMsgFrameOn : kGswMsgFrameOff)),
                             kGswFrameLineColour);
        }
    } else if (box == m_graphicBoxes[GB_FULLSCREEN] || box == m_graphicBoxes[GB_MOUSE_EXCLUSIVE] ||
               box == m_graphicBoxes[GB_TRILINEAR]) {
        UpdateApplyButton();
    }
    // The command list window, if open, is repainted after a box changes.
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        if (UIWindow* commands = windows->GetWindow(kGswCommandListWndId)) commands->Invalidate();
}

void UIGraphicSettingWnd::RefreshControls() {
    for (int32_t i = 0; i < SW_COUNT; ++i) {
        const auto which = static_cast<Switch>(i);
        const int32_t value = GetSwitchValue(which);
        const bool inverted = which == SW_AURA || which == SW_AURA2;
        // The auras are turned round here as in OnSwitchBox: a stored 1 shows as an empty box.
        m_switchBoxes[static_cast<size_t>(i)]->SetCheck(inverted ? 1 - value : value);
    }
    if (const CSoundMgr* sound = InstanceCSoundMgr()) {
        m_musicBar->SetPos(sound->GetStreamVolume());
        m_effectBar->SetPos(sound->GetEffectVolume());
    }
    m_spriteBar->SetPos(m_spriteDetail);
    m_textureBar->SetPos(m_textureDetail);
    // Set without notification, because OnCheckBox answers a change of this box with a line in the
    // chat.
    if (const CClientData* data = InstanceCClientData())
        m_graphicBoxes[GB_EMBLEM_FRAME]->SetCheckNoNotify(data->m_bShowEmblemFrame);
    Invalidate();
}

// --- Scroll bars and lists ----------------------------------------------------------------

intptr_t UIGraphicSettingWnd::OnScroll(UIWindow* bar, int32_t step) {
    // Adds a signed step to the value behind a bar, clamps it and returns how far it really moved.
    // A value of 2 with step -5 ends at 0 and returns -2; at a limit the result is 0.
    CSoundMgr* sound = InstanceCSoundMgr();
    int32_t before = 0, after = 0;
    if (bar == m_musicBar && sound) {
        before = sound->GetStreamVolume();
        after = std::clamp(before + step, 0, kVolumeMax);
        sound->SetStreamVolume(after);
        // The music volume is set from the value read back from the sound manager, so it follows
        // what was actually stored there.
        sound->SetBGMVolume(sound->GetStreamVolume());
        m_musicBar->SetPos(after);
    } else if (bar == m_effectBar && sound) {
        before = sound->GetEffectVolume();
        after = std::clamp(before + step, 0, kVolumeMax);
        sound->SetEffectVolume(after);
        sound->Set3dEffectVolume(after);
        m_effectBar->SetPos(after);
    } else if (bar == m_spriteBar || bar == m_textureBar) {
        // A reference to the matching member lets one branch serve both detail bars. The new
        // detail is only a pending choice until Apply stores it.
        int32_t& detail = bar == m_spriteBar ? m_spriteDetail : m_textureDetail;
        before = detail;
        after = std::clamp(before + step, 0, kDetailMax);
        detail = after;
        static_cast<UIScrollBar*>(bar)->SetPos(after);
        UpdateApplyButton();
    } else {
        // Reached for an unknown sender, and also for a volume bar when there is no sound manager.
        return 0;
    }
    bar->Invalidate();
    Invalidate();
    return after - before;
}

UIButton* UIGraphicSettingWnd::GetDropDown(int32_t controlId) const {
    switch (controlId) {
        case ID_SKIN_LIST: return m_skinList;
        case ID_DEVICE_LIST: return m_deviceList;
        case ID_MODE_LIST: return m_modeList;
        default: return nullptr;
    }
}

void UIGraphicSettingWnd::OpenDropDown(int32_t controlId) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    UIButton* control = GetDropDown(controlId);
    if (!windows || !control) return;
    // The three lists share one popup window id, so a list still open is removed before the next
    // is made.
    if (windows->GetWindow(kComboWndId)) windows->DeleteWindow(kComboWndId);
    UIWindow* list = windows->MakeWindow(kComboWndId);
    if (!list) return;
    // The popup carries the id of the drop-down it was opened for. When a row is chosen, SendMsg
    // reads that id back from the sender to know which list it was.
    list->SetId(static_cast<uint32_t>(controlId));
    std::vector<std::string> rows;
    int32_t current = 0;
    if (controlId == ID_SKIN_LIST) {
        // The basic skin takes row 0, which shifts the real skins down by one: skin index -1 is
        // row 0 and index 2 is row 3. OnListRowChosen takes the one off again.
        rows.emplace_back(MsgStr(kGswMsgBasicSkin));
        const CSkinMgr* skins = InstanceCSkinMgr();
        for (int32_t i = 0; skins && i < skins->GetSkinCount(); ++i) rows.push_back(skins->GetSkinNameAt(i));
        current = skins ? skins->GetCurrentIndex() + 1 : 0;
    } else if (controlId == ID_DEVICE_LIST) {
        rows = m_deviceNames;
        current = m_selectedDevice;
    } else {
        rows = m_modeTexts;
        current = m_selectedMode;
    }
    // The rows are passed as plain pointers into the local vector, which stays unchanged until
    // this function ends.
    for (const std::string& row : rows) list->SendMsg(this, kGswListAddRow, reinterpret_cast<intptr_t>(row.c_str()));
    list->SendMsg(this, kGswListMarkRow, current);
    // The popup is as tall as its rows, up to kListMaxRows; with fewer rows it shrinks to fit
    // them.
    const int32_t shownRows = std::min(static_cast<int32_t>(rows.size()), kListMaxRows);
    list->Resize(kListWidth, kListRowHeight * shownRows);
    // Names this window as the one to be told about the chosen row, which comes back as
    // kGswMsgListRow.
    list->SendMsg(this, kGswListOwner, kWindowId);
    int32_t x = control->GetX(), y = control->GetY();
    // The control's position is relative to this window, while the popup is a window of its own,
    // so the point is converted first. The offset of 18 equals the drawn height of the box, which
    // puts the list right below it.
    GetScreenPos(x, y);
    list->Move(x + 1, y + 18);
}

void UIGraphicSettingWnd::OnListRowChosen(int32_t listId, int32_t row) {
    if (listId == ID_SKIN_LIST) {
        CSkinMgr* skins = InstanceCSkinMgr();
        // Choosing the current skin again is ignored, which avoids redrawing the windows for
        // nothing.
        if (!skins || row == skins->GetCurrentIndex() + 1) return;
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->InvalidateAllWindows();
        // Row 0, the basic skin, becomes index -1.
        skins->SetSkinIndex(row - 1);
    } else if (listId == ID_DEVICE_LIST) {
        if (row == m_selectedDevice) return;
        m_selectedDevice = row;
        // The modes are rebuilt for the new device before the button is updated, because the
        // rebuild can change both the selected and the saved mode row. If the device does not
        // offer the saved mode, the selected row number stays as it was.
        BuildModeList();
        UpdateApplyButton();
    } else if (listId == ID_MODE_LIST) {
        if (row == m_selectedMode) return;
        m_selectedMode = row;
        UpdateApplyButton();
    }
    Invalidate();
}

void UIGraphicSettingWnd::ToggleCommandList() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    if (windows->GetWindow(kGswCommandListWndId))
        windows->DeleteWindow(kGswCommandListWndId);
    else
        windows->MakeWindow(kGswCommandListWndId);
}

// --- Messages ------------------------------------------------------------------------------

intptr_t UIGraphicSettingWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                      intptr_t x, intptr_t y) {
    // Handles the window's own messages and passes the rest, unknown commands included, to
    // UIFrameWnd.
    switch (message) {
        case kGswMsgCommand:
            switch (wparam) {
                case ID_CLOSE_BOX:
                case ID_CLOSE:
                    // The window asks for its own deletion here, so the code returns at once and
                    // touches no member afterwards.
                    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
                    return 0;
                case ID_CHECK:
                    // The sender must really be a check box; a null sender or another kind of
                    // control is ignored. lparam carries the box's new state.
                    if (auto* box = dynamic_cast<UICheckBox*>(sender)) OnCheckBox(box, static_cast<int32_t>(lparam));
                    return 0;
                case ID_SKIN_LIST:
                case ID_DEVICE_LIST:
                case ID_MODE_LIST: OpenDropDown(static_cast<int32_t>(wparam)); return 0;
                case ID_APPLY: Apply(); return 0;
                case ID_RESET: Reset(); return 0;
                case ID_COMMAND_LIST: ToggleCommandList(); return 0;
                default: break;
            }
            break;
        // A direct scroll brings its step in wparam, while a page click moves by a single step
        // back or forward.
        case UIScrollBar::MSG_HSCROLL: return OnScroll(sender, static_cast<int32_t>(wparam));
        case UIScrollBar::MSG_HPAGE_BACK: return OnScroll(sender, -1);
        case UIScrollBar::MSG_HPAGE_FORWARD: return OnScroll(sender, 1);
        case kGswMsgTab:
            // Choosing the tab already shown causes no new layout.
            if (static_cast<int32_t>(wparam) != m_currentTab) {
                m_currentTab = static_cast<int32_t>(wparam);
                LayoutTab();
            }
            return 0;
        case kGswMsgRefresh: RefreshControls(); return 0;
        case kGswMsgLayout:
            if (auto* record = reinterpret_cast<LayoutRecord*>(wparam)) {
                const UIWindowMgr* windows = InstanceUIWindowMgr();
                LayoutContext context;
                if (windows) context = {windows->GetScreenWidth(), windows->GetScreenHeight(), false};
                // A record whose size differs from this window's, or that is not valid for the
                // screen, is replaced as a whole: position 200, 200 and the window's fixed size.
                if (record->W() != kWidth || record->H() != kHeight || !record->IsValid(context)) {
                    record->X() = 200;
                    record->Y() = 200;
                    record->W() = kWidth;
                    record->H() = kHeight;
                }
                // The pointer is kept, not a copy, and StoreInfo writes through it later, so the
                // record must outlive the window's use of it.
                m_layoutRecord = record;
                Move(record->X(), record->Y());
            }
            return 0;
        case kGswMsgListRow:
            // The sender is the popup, whose id OpenDropDown set to the drop-down's id.
            if (sender) OnListRowChosen(static_cast<int32_t>(sender->GetId()), static_cast<int32_t>(wparam));
            return 0;
        case kGswMsgInvalidate: Invalidate(); return 0;
        default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void UIGraphicSettingWnd::StoreInfo() {
    // Without a layout message there is no record to write to, and the position is not kept.
    if (!m_layoutRecord) return;
    m_layoutRecord->X() = m_x;
    m_layoutRecord->Y() = m_y;
    m_layoutRecord->W() = m_w;
    m_layoutRecord->H() = m_h;
}

// --- Layout and drawing ----------------------------------------------------------------------

void UIGraphicSettingWnd::LayoutTab() {
    // Controls are shown and hidden purely by moving them. A new control therefore needs a place
    // in its own tab's branch and a hide in the other, or it would stay visible on both.
    auto place = [](UIWindow* control, int32_t x, int32_t y) {
        if (control) control->Move(x, y);
    };
    auto hide = [](UIWindow* control) {
        if (control) control->Move(kHiddenAt, kHiddenAt);
    };
    const int32_t bottom = m_h - 3;
    // Placed first and on both tabs, since UpdateApplyButton measures from it.
    place(m_closeButton, m_w - m_closeButton->GetWidth() - 5, bottom - m_closeButton->GetHeight());
    if (m_currentTab == TAB_GENERAL) {
        for (UIWindow* c : {static_cast<UIWindow*>(m_deviceList), static_cast<UIWindow*>(m_modeList),
                            static_cast<UIWindow*>(m_spriteBar), static_cast<UIWindow*>(m_textureBar),
                            static_cast<UIWindow*>(m_applyButton)})
            hide(c);
        for (UICheckBox* box : m_graphicBoxes) hide(box);
        place(m_resetButton, 5, m_h - m_resetButton->GetHeight() - 3);
        place(m_commandListButton, m_resetButton->GetX() + m_resetButton->GetWidth() + 5, m_resetButton->GetY());
        place(m_skinList, 95, 43);
        // The offsets in the table count from 95, 79. The first aura box, at 100, 32, lands at
        // 195, 111.
        const int32_t x0 = 95, y0 = 43 + 36;
        const struct {
            Switch which;
            int32_t dx, dy;
        } spots[] = {
            {SW_SNAP, 0, 0},          {SW_SKILLSNAP, 100, 0},       {SW_ITEMSNAP, 200, 0},
            {SW_FOG, 0, 32},          {SW_AURA, 100, 32},           {SW_AURA2, 200, 32},
            {SW_EFFECT, 0, 50},       {SW_LIGHTMAP, 100, 50},       {SW_EXTEND_DAMAGE, 200, 50},
            {SW_SHOW_MAP_NAME, 0, 68}, {SW_NOCTRL, 0, 96},          {SW_NOSHIFT, 100, 96},
            {SW_CAMERA_DISTANCE, 0, 192},
        };
        // The music and effect sound boxes are not in the table; they are placed below, once the
        // bars they stand beside have their positions.
        for (const auto& spot : spots) place(m_switchBoxes[spot.which], x0 + spot.dx, y0 + spot.dy);
        place(m_musicBar, x0 + 50, y0 + 128);
        place(m_switchBoxes[SW_BGM], BesideBarX(*m_musicBar), y0 + 128);
        place(m_effectBar, x0 + 50, y0 + 160);
        place(m_switchBoxes[SW_SOUND], BesideBarX(*m_effectBar), y0 + 160);
    } else {
        for (UICheckBox* box : m_switchBoxes) hide(box);
        for (UIWindow* c : {static_cast<UIWindow*>(m_skinList), static_cast<UIWindow*>(m_musicBar),
                            static_cast<UIWindow*>(m_effectBar), static_cast<UIWindow*>(m_resetButton),
                            static_cast<UIWindow*>(m_commandListButton)})
            hide(c);
        // Shows or hides the apply button according to what is pending, instead of placing it
        // outright.
        UpdateApplyButton();
        place(m_deviceList, 150, 43);
        UIWindow* rows[] = {m_modeList, m_spriteBar, m_textureBar, m_graphicBoxes[GB_FULLSCREEN],
                            m_graphicBoxes[GB_MOUSE_EXCLUSIVE], m_graphicBoxes[GB_TRILINEAR],
                            m_graphicBoxes[GB_EMBLEM_FRAME]};
        int32_t y = 43;
        // The height is raised before it is used, so the mode list is at 75, just one row below
        // the device list at 43, and the seventh control ends up at 267.
        for (UIWindow* control : rows) place(control, 150, y += 32);
    }
    Invalidate();
}

int32_t UIGraphicSettingWnd::BesideBarX(const UIWindow& bar) {
    // A volume bar's switch stands 55 pixels past the bar's end.
    constexpr int32_t kGap = 55;
    // For a bar at x 145 that is 181 wide this gives 381. The bar must be placed before the call.
    return bar.GetX() + bar.GetWidth() + kGap;
}

std::string UIGraphicSettingWnd::DropDownText(int32_t controlId) const {
    if (controlId == ID_SKIN_LIST) {
        const CSkinMgr* skins = InstanceCSkinMgr();
        return skins ? skins->GetSkinName() : std::string();
    }
    // A selection outside the list, such as a saved device that is no longer present, gives an
    // empty text, and OnDraw then leaves the box blank.
    if (controlId == ID_DEVICE_LIST)
        return m_selectedDevice >= 0 && m_selectedDevice < static_cast<int32_t>(m_deviceNames.size())
                   ? m_deviceNames[static_cast<size_t>(m_selectedDevice)]
                   : std::string();
    return m_selectedMode >= 0 && m_selectedMode < static_cast<int32_t>(m_modeTexts.size())
               ? m_modeTexts[static_cast<size_t>(m_selectedMode)]
               : std::string();
}

void UIGraphicSettingWnd::OnDraw() {
    ClearDC(controls::kColorKey);
    DrawTitleBar(false, nullptr, 0);
    DrawBody(17, 0, nullptr);
    // Continues the line beside the tab strip from its right end to the window's edge.
    if (m_tabs) FillBox(m_tabs->GetX() + m_tabs->GetWidth(), 34, m_w - m_tabs->GetX() - m_tabs->GetWidth(), 1, 0xC3C3C3);
    DrawButtonBar(0, 0, 2);
    const char* title = MsgStr(kGswMsgTitle);
    // The title is drawn in white one pixel lower and to the right, then in black on top; the
    // order matters, as the black text must cover the white.
    TextOut(17, 4, title, 0, 0, 12, 0xFFFFFF);
    TextOut(16, 3, title, 0, 0, 12, 0x000000);
    for (const RowLabel& label : m_rowLabels) {
        // Labels of the other tab are skipped, because their controls are parked at kHiddenAt and
        // give no useful height.
        if (label.tab != m_currentTab || !label.control) continue;
        const char* text = MsgStr(label.msgId);
        TextOut(kGswRowX, label.control->GetY(), text, 0, 0, 12, 0x000000);
    }
    if (m_currentTab == TAB_GENERAL && m_musicBar)
        TextOut(kGswRowX, m_musicBar->GetY() - kGswGroupLabelAbove, MsgStr(kGswMsgSoundGroup), 0, 0, 12, 0x000000);
    for (int32_t id : {ID_SKIN_LIST, ID_DEVICE_LIST, ID_MODE_LIST}) {
        const UIButton* control = GetDropDown(id);
        // The x position tells whether a drop-down is on the current tab, so hidden ones must be
        // parked at exactly kHiddenAt.
        if (!control || control->GetX() == kHiddenAt) continue;
        const int32_t x = control->GetX(), y = control->GetY();
        DrawRect(x, y, kListWidth, kGswDropDownH, kGswDropDownOutline);
        // The arrow is aligned to the right edge of the box by its own width. If the bitmap does
        // not load, the box is drawn without it.
        if (CBitmapRes* arrow = controls::LoadUIBitmap(GswPath("basic_interface\\txtbox_btn_a.bmp")))
            DrawBitmap(x + kListWidth - arrow->m_width, y, arrow, true);
        const std::string text = DropDownText(id);
        if (!text.empty()) TextOut(x + 3, y + 4, text.c_str(), static_cast<int32_t>(text.size()), 0, 12, 0x000000);
    }
}

// Must run before the window manager is asked for this window id, as it supplies the factory that
// creates it.
void RegisterGraphicSettingWindow() {
    // The factory creates the window at its row's size.
    UIWindowMgr::RegisterWindow(UIGraphicSettingWnd::kWindowId, [] { return std::make_unique<UIGraphicSettingWnd>(); });
}
