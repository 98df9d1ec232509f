/*
 * Shows the login step that asks for a one-time code, with a masked field, a send button and a
 * running countdown. OnCreate builds the controls and keeps raw pointers to the field and the
 * countdown, which the window owns as children. OnProcess then rewrites the countdown from the
 * login mode's state time. A send command checks the code's length, hands the code to the mode,
 * orders it sent and deletes the window, in that order.
 */
#include "ui/windows/uiloginotpwnd.h"

#include <cstring>
#include <memory>

#include "app/loginmode.h"
#include "app/modemgr.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "platform/clock.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uistatic.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/loginwindowsupport.h"

// The login window's text button, shared with this window.
UIBmpTextButton* AddLoginTextButton(UIWindow& window, int32_t id, const std::string& normal, const std::string& over,
                                    const std::string& pressed, const char* caption, int32_t x, int32_t y);

namespace {

constexpr const char* kOtpBackground = "login_interface\\bg_newotp1.bmp";
constexpr int32_t kOtpMsgTimeLeft = 3410;
constexpr int32_t kOtpMsgExplainFirst = 3385;
constexpr int32_t kOtpMsgExplainSecond = 3386;
constexpr int32_t kOtpMsgCodeLabel = 3255;
constexpr int32_t kOtpMsgSendCaption = 3384;
constexpr int32_t kOtpMsgTitle = 3254;
constexpr int32_t kOtpMsgWrongLength = 3249;
// Mode messages: the code, then the order to send it.
constexpr int32_t kOtpModeMsgCode = 10024;
constexpr int32_t kOtpModeMsgSendCode = 39;

// The returned pointer is for further styling only; the window owns the label after AddChild.
UIStaticText* AddOtpText(UIWindow& window, const char* text, int32_t x, int32_t y, int32_t w, int32_t h) {
    auto label = std::make_unique<UIStaticText>();
    label->Create(w, h);
    label->Move(x, y);
    label->SetText(text, 0);
    UIStaticText* raw = label.get();
    window.AddChild(std::move(label));
    return raw;
}

}  // namespace

UILoginOTPWnd::UILoginOTPWnd() = default;
UILoginOTPWnd::~UILoginOTPWnd() = default;

// Testing the limit first keeps the unsigned subtraction from wrapping to a huge time. Part
// seconds are dropped: 125,900 ms left is 125 seconds, shown as "02 : 05".
std::string UILoginOTPWnd::CountdownText(uint32_t elapsed) {
    const int32_t seconds = elapsed >= kTimeLimit ? 0 : static_cast<int32_t>((kTimeLimit - elapsed) / 1000);
    return FormatMsg("%02d : %02d", seconds / 60, seconds % 60);
}

void UILoginOTPWnd::OnCreate(int32_t, int32_t) {
    auto field = std::make_unique<UIEditCtrl>();
    field->Create(80, 16);
    field->Move(99, 95);
    field->m_maxLength = static_cast<int32_t>(kCodeLength);
    field->m_maskChar = '*';
    field->SetBackColor(243, 243, 243);
    field->SetText("");
    m_codeField = field.get();
    AddChild(std::move(field));

    // Texts placed by their width in the standard font.
    auto width = [this](const char* text) { return GetStdStringWidth(text, static_cast<int32_t>(std::strlen(text))); };
    const char* timeLeft = MsgStr(kOtpMsgTimeLeft);
    // Right-aligned: a caption 60 pixels wide starts at 81, so it ends at 141 whatever the
    // language, just left of the countdown at 150.
    AddOtpText(*this, timeLeft, 141 - width(timeLeft), 67, 80, 20);
    // The caption only fills the countdown until the first OnProcess that finds the login mode
    // replaces it.
    m_countdown = AddOtpText(*this, timeLeft, 150, 66, 80, 20);
    m_countdown->SetFont(0, 14, 1, 0);
    m_countdown->SetTextColor(205, 19, 41);
    m_countdown->SetText(timeLeft, 0);
    for (auto [id, y] : {std::pair{kOtpMsgExplainFirst, 28}, std::pair{kOtpMsgExplainSecond, 42}}) {
        const char* text = MsgStr(id);
        // Centred on x = 141: a text 120 pixels wide starts at 81 and ends at 201.
        AddOtpText(*this, text, 141 - width(text) / 2, y, 200, 40);
    }
    const char* label = MsgStr(kOtpMsgCodeLabel);
    UIStaticText* codeLabel = AddOtpText(*this, label, 74 - width(label), 98, 80, 20);
    codeLabel->SetFont(0, 12, 1, 0);
    codeLabel->SetTextColor(64, 64, 64);
    codeLabel->SetText(label, 0);

    const auto path = [](const char* name) {
        return controls::UIPath((std::string("login_interface\\") + name).c_str());
    };
    AddLoginTextButton(*this, ID_SEND, path("bt_otp_normal.bmp"), path("bt_otp_over.bmp"), path("bt_otp_press.bmp"),
                       MsgStr(kOtpMsgSendCaption), 186, 92);
    m_defaultControlId = ID_SEND;
    // Focus goes to the field once it is a child, so the user can type the code without clicking
    // first.
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_codeField);
}

void UILoginOTPWnd::OnProcess() {
    CModeMgr* modes = InstanceCModeMgr();
    if (!modes || modes->GetModeType() != CModeMgr::MODE_LOGIN || !m_countdown) return;
    const auto* login = dynamic_cast<const CLoginMode*>(modes->GetCurrentMode());
    if (!login) return;
    // Elapsed time is an unsigned 32-bit difference, so it stays right when the tick counter
    // wraps: a start at 0xFFFFFF00 and a present of 0x100 give 512 ms. Past the limit the label
    // stays at "00 : 00".
    m_countdown->SetText(CountdownText(platform::timeGetTime() - login->GetStateTime()).c_str(), 0);
    Invalidate();
}

void UILoginOTPWnd::OnDraw() {
    DrawBitmap(0, 0, controls::LoadUIBitmap(controls::UIPath(kOtpBackground)), false);
    DrawTitleBar(true, MsgStr(kOtpMsgTitle), kWidth);
}

void UILoginOTPWnd::SendCode() {
    loginwindows::PlayButtonSound();
    const std::string code = m_codeField ? m_codeField->GetText() : std::string();
    // The field caps the length, so this catches codes that are too short or empty. The window and
    // the typed text stay for another try.
    if (code.size() != kCodeLength) {
        loginwindows::ShowBox(MsgStr(kOtpMsgWrongLength), loginwindows::kKindOk);
        return;
    }
    // The message carries a pointer into the local string, valid only until this function returns.
    // The code has to arrive before the order to send it.
    loginwindows::SendModeMsg(kOtpModeMsgCode, reinterpret_cast<intptr_t>(code.c_str()));
    loginwindows::SendModeMsg(kOtpModeMsgSendCode);
    // Deleting comes last because no member may be touched once the window is gone.
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
}

intptr_t UILoginOTPWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                intptr_t y) {
    switch (message) {
        case kCommandMsg:
            if (wparam == ID_SEND) SendCode();
            else if (wparam == ID_QUIT) loginwindows::ConfirmQuit(*this);
            return 0;
        // Lets a sender empty the field while the window stays open.
        case kMsgClearCode:
            if (m_codeField) m_codeField->SetText("");
            return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

void RegisterLoginOTPWindow() {
    UIWindowMgr::RegisterWindow(UILoginOTPWnd::kWindowId, [] { return std::make_unique<UILoginOTPWnd>(); });
}
