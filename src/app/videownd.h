#pragma once
// The window that plays a video over the screen with a skip button (window
// id 304). Its opener makes it through the window manager and sends it the
// file name (message 150). It mutes the music on request while it plays,
// and closes itself when the video ends, on the skip button, or when the
// player confirms Escape.
#include <cstdint>
#include <memory>

#include "ui/controls/uibutton.h"
#include "ui/uiwindow.h"

class CTexture;
class CVideoPlayer;

class UISkipButton : public UIButton {
public:
    static constexpr int32_t kWidth = 127;
    static constexpr int32_t kHeight = 43;
    static constexpr const char* kText = "SKIP>";
    void OnDraw() override;
    // The label's colour: highlighted while the pointer is over the button.
    uint32_t TextColor() const { return m_state == STATE_OVER ? 0x4EC7FFu : 0xFFFFFFu; }
};

// A compositing window: its picture is its quad list (black, then the frame)
// with the skip button's image on top.
class UIVideoWnd : public UIWindow {
public:
    // Messages of the window.
    enum : int32_t {
        MSG_KEY = 0,
        MSG_ASK_CLOSE = 5,
        MSG_COMMAND = UIButton::kCommandMsg,
        MSG_OPEN = 150,
        MSG_TOGGLE_PAUSE = 151,
        MSG_SET_VOLUME = 159,
    };
    static constexpr uint32_t kSkipButtonId = 505;
    static constexpr int32_t kEscapeKey = 27;

    UIVideoWnd();
    ~UIVideoWnd() override;

    bool IsFrameWnd() const override { return true; }
    void OnCreate(int32_t width, int32_t height) override;
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t value1 = 0, intptr_t value2 = 0,
                     intptr_t value3 = 0, intptr_t value4 = 0) override;

    CVideoPlayer* GetPlayer() const { return m_player.get(); }
    CTexture* GetTexture() const { return m_texture.get(); }
    UISkipButton* GetSkipButton() const { return m_skip; }

    // Where the frame goes in a window of w x h: the video fills the width and
    // is centred vertically, never taller than the window.
    static void FrameRect(int32_t w, int32_t h, uint32_t videoWidth, uint32_t videoHeight, int32_t* y,
                          int32_t* height);

private:
    std::unique_ptr<CVideoPlayer> m_player;
    std::unique_ptr<CTexture> m_texture;  // the frame, video width x height
    int32_t m_savedStreamVolume = -1;
    UISkipButton* m_skip = nullptr;
};

// Lets the window manager make the video window by its id.
void RegisterVideoWindow();
