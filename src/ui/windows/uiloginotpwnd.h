#pragma once
// The one-time-password window: the eight-character code the login server
// may ask for after the password, with the time left to type it. It hands the
// code to the login mode and closes.
#include <cstdint>
#include <string>

#include "ui/windows/uiframewnd.h"

class UIEditCtrl;
class UIStaticText;

class UILoginOTPWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 180;
    static constexpr int32_t kWidth = 280, kHeight = 142;
    enum : int32_t { ID_SEND = 366, ID_QUIT = 169 };
    static constexpr int32_t kMsgClearCode = 60;
    static constexpr size_t kCodeLength = 8;
    // How long the code may be typed, in milliseconds.
    static constexpr uint32_t kTimeLimit = 60000;

    UILoginOTPWnd();
    ~UILoginOTPWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // "MM : SS" of the time left after `elapsed` milliseconds; it stays at
    // "00 : 00" once the time is up.
    static std::string CountdownText(uint32_t elapsed);

    UIEditCtrl* GetCodeField() const { return m_codeField; }
    UIStaticText* GetCountdown() const { return m_countdown; }

private:
    void SendCode();

    UIEditCtrl* m_codeField = nullptr;
    UIStaticText* m_countdown = nullptr;
};

void RegisterLoginOTPWindow();
