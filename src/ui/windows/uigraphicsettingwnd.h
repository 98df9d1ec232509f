#pragma once
// The settings window (window 305) with two tabs. The general tab's skin,
// display switches, volumes and display options take effect at once; the
// graphics tab's device, mode, detail, full screen, exclusive mouse and
// filter wait for the apply button and a confirmation, and a change of
// device, mode or full screen ends the program so that it starts again with
// the new settings.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/uiframewnd.h"

class UIBitmapButton;
class UICheckBox;
class UIScrollBar;
class UITabControl;
class UIButton;
class LayoutRecord;

class UIGraphicSettingWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 305;
    static constexpr int32_t kWidth = 400, kHeight = 350;
    // Control ids.
    enum : int32_t {
        ID_CLOSE_BOX = 169, ID_CLOSE = 185, ID_CHECK = 197, ID_SKIN_LIST = 252, ID_APPLY = 255, ID_RESET = 347,
        ID_COMMAND_LIST = 494, ID_DEVICE_LIST = 498, ID_MODE_LIST = 499,
    };
    enum : int32_t { TAB_GENERAL = 0, TAB_GRAPHICS = 1 };
    // Where controls of the other tab and an unneeded apply button wait.
    static constexpr int32_t kHiddenAt = -200;
    // The drop-down list window and its rows.
    static constexpr int32_t kComboWndId = 26;
    static constexpr int32_t kListWidth = 181, kListRowHeight = 16, kListMaxRows = 5;
    static constexpr int32_t kVolumeMax = 127, kDetailMax = 2;

    struct DisplayMode {
        int32_t width = 0, height = 0, depth = 0;
    };
    // The general tab's switches, in the order of their boxes.
    enum Switch : int32_t {
        SW_SNAP, SW_SKILLSNAP, SW_ITEMSNAP, SW_FOG, SW_AURA, SW_AURA2, SW_EFFECT, SW_LIGHTMAP, SW_EXTEND_DAMAGE,
        SW_SHOW_MAP_NAME, SW_NOCTRL, SW_NOSHIFT, SW_BGM, SW_SOUND, SW_CAMERA_DISTANCE, SW_COUNT
    };
    // The graphics tab's boxes.
    enum GraphicBox : int32_t { GB_FULLSCREEN, GB_MOUSE_EXCLUSIVE, GB_TRILINEAR, GB_EMBLEM_FRAME, GB_COUNT };

    UIGraphicSettingWnd();
    ~UIGraphicSettingWnd() override;

    void StoreInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    void BuildModeList();
    // The pending-change level: 2 restart, 1 apply, 0 nothing; places or hides the apply button.
    int32_t UpdateApplyButton();
    void LayoutTab();
    void RefreshControls();

    const std::vector<std::string>& GetDeviceNames() const { return m_deviceNames; }
    const std::vector<std::string>& GetModeTexts() const { return m_modeTexts; }
    const std::vector<DisplayMode>& GetModes() const { return m_modes; }
    int32_t GetSelectedDevice() const { return m_selectedDevice; }
    int32_t GetSelectedMode() const { return m_selectedMode; }
    int32_t GetSpriteDetail() const { return m_spriteDetail; }
    int32_t GetTextureDetail() const { return m_textureDetail; }
    int32_t GetCurrentTab() const { return m_currentTab; }
    UICheckBox* GetSwitchBox(Switch which) const { return m_switchBoxes[which]; }
    UICheckBox* GetGraphicBox(GraphicBox which) const { return m_graphicBoxes[which]; }
    UIBitmapButton* GetApplyButton() const { return m_applyButton; }
    UIScrollBar* GetMusicBar() const { return m_musicBar; }
    UIScrollBar* GetEffectBar() const { return m_effectBar; }
    UIScrollBar* GetSpriteBar() const { return m_spriteBar; }
    UIScrollBar* GetTextureBar() const { return m_textureBar; }
    UIButton* GetDropDown(int32_t controlId) const;

private:
    struct RowLabel {
        int32_t msgId;
        UIWindow* control;
        int32_t tab;
    };

    void MakeControls();
    void OnCheckBox(UICheckBox* box, int32_t state);
    void OnSwitchBox(Switch which, int32_t state);
    // The step a scroll bar reported; the value's change.
    intptr_t OnScroll(UIWindow* bar, int32_t step);
    void OpenDropDown(int32_t controlId);
    void OnListRowChosen(int32_t listId, int32_t row);
    void Apply();
    void Reset();
    void ToggleCommandList();
    void SetSwitchValue(Switch which, int32_t value);
    int32_t GetSwitchValue(Switch which) const;
    // The screen text of a drop-down: skin, device or mode.
    std::string DropDownText(int32_t controlId) const;
    // Where a volume bar's switch stands.
    static int32_t BesideBarX(const UIWindow& bar);

    std::vector<std::string> m_deviceNames;
    std::vector<std::string> m_modeTexts;
    std::vector<DisplayMode> m_modes;
    int32_t m_selectedDevice = 0;
    int32_t m_selectedMode = 0;
    std::string m_selectedDeviceName;
    std::array<uint8_t, 16> m_driverId{};
    std::array<uint8_t, 16> m_deviceId{};
    int32_t m_currentTab = TAB_GENERAL;
    int32_t m_spriteDetail = 2;
    int32_t m_textureDetail = 2;

    UITabControl* m_tabs = nullptr;
    std::array<UICheckBox*, SW_COUNT> m_switchBoxes{};
    std::array<UICheckBox*, GB_COUNT> m_graphicBoxes{};
    UIScrollBar* m_musicBar = nullptr;
    UIScrollBar* m_effectBar = nullptr;
    UIScrollBar* m_spriteBar = nullptr;
    UIScrollBar* m_textureBar = nullptr;
    UIButton* m_skinList = nullptr;
    UIButton* m_deviceList = nullptr;
    UIButton* m_modeList = nullptr;
    UIBitmapButton* m_resetButton = nullptr;
    UIBitmapButton* m_applyButton = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    UIButton* m_commandListButton = nullptr;
    std::vector<RowLabel> m_rowLabels;
    LayoutRecord* m_layoutRecord = nullptr;  // the saved place, owned by the manager
};

// Makes window 305 through the window factory.
void RegisterGraphicSettingWindow();
