#pragma once
// The notices with one decision: the login mode's notice with OK and Cancel
// (window 20; OK sends the mode the message it was told, Cancel ends the
// program) and the game's lost-connection notice (window 332; OK leads back
// to the login). Neither deletes itself: the mode that made it decides.
#include <cstdint>
#include <string>

#include "ui/windows/uiframewnd.h"

class UITextViewer;

class UINoticeConfirmWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 20;
    enum : int32_t { ID_OK = 168, ID_CANCEL = 169 };
    // Sets the mode message that OK sends.
    static constexpr int32_t kSetOkMsg = 80;
    // OK's message until told another.
    static constexpr int32_t kDefaultOkMsg = 28;
    // The mode's message that ends the program.
    static constexpr int32_t kModeQuitMsg = 2;

    UINoticeConfirmWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    int32_t GetOkMsg() const { return m_okMsg; }

private:
    UITextViewer* m_textView = nullptr;
    int32_t m_okMsg = kDefaultOkMsg;
};

class UIDisconnectedServerMsgWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 332;
    enum : int32_t { ID_OK = 168 };
    // The game mode's message that goes back to the login.
    static constexpr int32_t kModeToLoginMsg = 141;

    UIDisconnectedServerMsgWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

private:
    UITextViewer* m_textView = nullptr;
};

void RegisterNoticeConfirmWindows();
