#pragma once
// The replay windows: the selection of a replay file in the login flow, the
// playback panel shown while a replay plays and the recording bar used
// during play, with the list box and the button they are built from.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/controls/uibutton.h"
#include "ui/controls/uilistbox.h"
#include "ui/windows/uiframewnd.h"

class LayoutRecord;
class UICheckBox;
class UIEditCtrl;
class UIReplayBarGraph;
class UIStaticBitmap;
class UIStaticText;

// A list box whose click selects the row under the mouse at once and tells
// the parent (message 80).
class UIReplayListBox : public UIListBox {
public:
    static constexpr int32_t kMsgSelected = 80;
    void OnLBtnDown(int32_t x, int32_t y) override;
};

// A bitmap button that reports a click to its parent and then asks it to
// swap it for its twin (message 35); it records nothing into a replay.
class UIReplayButton : public UIBitmapButton {
public:
    static constexpr int32_t kMsgSwap = 35;
    void OnLBtnUp(int32_t x, int32_t y) override;
};

// Window 186: the replay files of the "Replay" folder with five lines about
// the selected one; OK opens it for playback.
class UISelectReplayDataWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 186;
    enum : int32_t { ID_OK = 168, ID_CANCEL = 169, ID_EXIT = 205, ID_OTHER_SERVER = 384 };
    enum : int32_t { MSG_SELECT = 40, MSG_SHOW_EXIT = 89 };
    // Login mode messages: the selection was left; play the open replay.
    static constexpr int32_t kModeMsgLeft = 10025;
    static constexpr int32_t kModeMsgPlay = 10027;
    static constexpr int32_t kLineCount = 5;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDestroy() override {}
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    UIReplayListBox* GetList() const { return m_list; }
    std::string GetLine(int32_t index) const;
    // The name of a recorded server type; null for an unknown one.
    static const char* ServerTypeName(int32_t serverType);

private:
    void RefreshLines();
    void OpenSelection();

    UIReplayListBox* m_list = nullptr;
    UIBitmapButton* m_exitButton = nullptr;
    std::array<UIStaticText*, kLineCount> m_lines{};
};

// Window 187: play and pause, stop, end, faster and slower, the progress bar
// that seeks forward, and the time, speed and location lines.
class UIReplayControlWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 187;
    enum : int32_t { ID_PLAY = 385, ID_PAUSE = 386, ID_STOP = 387, ID_END = 388, ID_FASTER = 389, ID_SLOWER = 390 };
    enum : int32_t { MSG_REFRESH = 60, MSG_SEEK = 125 };
    // Recordings shorter than this cannot be sought on the bar.
    static constexpr int32_t kSeekThreshold = 300000;

    bool NeedsRefresh() override { return true; }
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    bool IsPlaying() const { return m_playing; }
    UIReplayButton* GetPlayButton() const { return m_play; }
    UIReplayButton* GetPauseButton() const { return m_pause; }
    UIReplayBarGraph* GetBar() const { return m_bar; }
    std::string GetLine(int32_t index) const;

private:
    void RefreshLines();
    void SwapPlayPause();
    void JumpForward(intptr_t target, intptr_t current);

    UIReplayButton* m_play = nullptr;
    UIReplayButton* m_pause = nullptr;
    bool m_playing = false;
    UIReplayBarGraph* m_bar = nullptr;
    std::array<UIStaticText*, 4> m_lines{};
    // The bar reads these: the play clock and the duration in milliseconds.
    int32_t m_elapsed = 0, m_total = 0;
};

// Window 198: start and stop a recording, its running time with a blinking
// light, the options of what it records and how the file is named, and the
// view in which the name is typed.
class UIReplayRECControlWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 198;
    enum View : int32_t { VIEW_IDLE = 0, VIEW_RECORDING = 1, VIEW_OPTIONS = 2, VIEW_NAMING = 3 };
    enum : int32_t {
        ID_START = 404, ID_STOP = 405, ID_NAMED_START = 406, ID_OPTIONS = 407, ID_BACK = 408, ID_CLOSE = 409
    };
    enum : int32_t { MSG_LAYOUT = 34, MSG_REFRESH = 60, MSG_STORE_POSITION = 87, MSG_TICK = 116 };
    // The ten options in their order; "ALL" is the last.
    enum Option : int32_t {
        OPT_BASICINFO, OPT_EQUIP, OPT_ITEM, OPT_SKILL, OPT_GUILD, OPT_PARTY, OPT_CHATTING, OPT_SHORTCUT, OPT_STATUS,
        OPT_ALL, OPTION_COUNT
    };
    static constexpr int32_t kWidth = 194, kBarHeight = 34, kOptionsHeight = 200;

    UIReplayRECControlWnd();
    bool NeedsRefresh() override { return true; }
    void StoreInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    View GetView() const { return m_view; }
    bool GetOptionFlag(int32_t option) const { return m_optionFlags[static_cast<size_t>(option)] != 0; }
    UICheckBox* GetOptionBox(int32_t option) const { return m_optionBoxes[static_cast<size_t>(option)]; }
    UICheckBox* GetUserNameBox() const { return m_userNameBox; }
    UIEditCtrl* GetNameField() const { return m_nameField; }
    const std::string& GetTimeText() const;
    UIStaticText* GetTimeTextControl() const { return m_timeText; }
    // The light shown (1 to 4), 0 when none is in sight.
    int32_t GetLitLight() const;
    UIWindow* GetControl(int32_t id) const;

private:
    void Layout();
    void OnOptionChanged(UIWindow* sender, int32_t state);
    void NamedStart();
    void Tick();

    View m_view = VIEW_IDLE;
    UIReplayButton* m_start = nullptr;
    UIReplayButton* m_stop = nullptr;
    UIBitmapButton* m_namedStart = nullptr;
    UIBitmapButton* m_options = nullptr;
    UIBitmapButton* m_back = nullptr;
    UIBitmapButton* m_close = nullptr;
    std::array<UIStaticBitmap*, 5> m_lights{};
    UIStaticText* m_timeText = nullptr;
    UIStaticText* m_optionsTitle = nullptr;
    uint32_t m_lastUpdate = 0;
    std::array<UICheckBox*, OPTION_COUNT> m_optionBoxes{};
    std::array<uint8_t, OPTION_COUNT> m_optionFlags{};
    UICheckBox* m_userNameBox = nullptr;
    UICheckBox* m_repeatedFileBox = nullptr;
    bool m_userNameFlag = false;
    bool m_repeatedFileFlag = false;
    UIEditCtrl* m_nameField = nullptr;
    LayoutRecord* m_layout = nullptr;
};

// Gives the button its pictures under "유저인터페이스\replay_interface\"
// (stem + "a.bmp" normal and hover, stem + "b.bmp" pressed), its size, place,
// id and tool tip, and adds it to the parent.
UIBitmapButton* AddReplayButton(UIWindow& parent, std::unique_ptr<UIBitmapButton> button, int32_t id,
                                const char* stem, int32_t x, int32_t y, const char* toolTip);

// Makes the window factory build these windows for their ids.
void RegisterReplayWindows();
