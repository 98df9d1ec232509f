#pragma once
// The illustration window (78): one picture the server asks for over the game
// view, looked up in the illustration folder and then in the card picture
// folder, the window sized to it. The game mode sets it up (reset, an
// optional title bar, the picture, an optional close button) and places it;
// without title bar and close button it is a bare overlay that clicks pass.
#include <cstdint>
#include <string>

#include "ui/windows/uiframewnd.h"

class CBitmapRes;

class UIIllustWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 78;
    // Set-up messages: the picture (wparam: its file name), and 34 with a
    // reset (-1), a title bar (-2) or a close button (any other value).
    static constexpr int32_t kMsgPicture = 78;
    static constexpr int32_t kMsgSetup = 34;
    static constexpr intptr_t kSetupReset = -1, kSetupTitle = -2;
    // The game mode's picture message: an empty name and kind -1 close it.
    static constexpr int32_t kModeMsgPicture = 100;

    // The base destructor runs only its own hook: the picture goes here.
    ~UIIllustWnd() override { UIIllustWnd::OnDestroy(); }

    bool IsHitTestable() override { return m_hasTitle || m_closable; }
    void OnDestroy() override;
    void OnDraw() override;
    void OnMouseMove(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    bool HasTitle() const { return m_hasTitle; }
    bool IsClosable() const { return m_closable; }
    const std::string& GetPicturePath() const { return m_picturePath; }

private:
    void LoadPicture(const char* name);
    CBitmapRes* Picture() const;

    bool m_hasTitle = false;
    bool m_closable = false;
    std::string m_picturePath;
};

void RegisterIllustWindow();
