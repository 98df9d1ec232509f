/*
 * Runs two small message boxes whose buttons do nothing but send a message to the current mode.
 * OnCreate adds the buttons and a text view filled from the message table, and SendMsg translates
 * a button's command into the mode's message. The first box lets its maker choose what OK sends,
 * while the second has a fixed answer. Both use the same picture and button height.
 */
#include "ui/windows/uinoticeconfirmwnd.h"

#include <memory>

#include "base/msgstringtable.h"
#include "ui/controls/controlservices.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/msgboxwindowsupport.h"

namespace {
constexpr int32_t kNoticeText = 0, kDisconnectedText = 2;
// The box with a single OK puts it at the Cancel position, x 234.
constexpr int32_t kNoticeOkX = 189, kNoticeCancelX = 234, kBoxButtonY = 96;
}  // namespace

UINoticeConfirmWnd::UINoticeConfirmWnd() : UIFrameWnd(false) {}

void UINoticeConfirmWnd::OnCreate(int32_t w, int32_t h) {
    msgboxwindows::AddButton(*this, msgboxwindows::kOkLooks, ID_OK, kNoticeOkX, kBoxButtonY);
    msgboxwindows::AddButton(*this, msgboxwindows::kCancelLooks, ID_CANCEL, kNoticeCancelX, kBoxButtonY);
    // The view must exist before SetText, which takes it by reference.
    m_textView = msgboxwindows::AddTextView(*this, w, h);
    msgboxwindows::SetText(*m_textView, MsgStr(kNoticeText));
    m_defaultControlId = ID_OK;
}

void UINoticeConfirmWnd::OnDraw() { msgboxwindows::DrawPicture(*this, msgboxwindows::kBoxPicture); }

intptr_t UINoticeConfirmWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                     intptr_t x, intptr_t y) {
    // This only stores the number; nothing is sent until OK is pressed. Without it OK sends 28.
    if (message == kSetOkMsg) {
        m_okMsg = static_cast<int32_t>(wparam);
        return 0;
    }
    // Commands end here: one with an id other than OK or Cancel is dropped with 0 and does not
    // reach the base class.
    if (message != kCommandMsg) return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    if (wparam == ID_OK)
        controls::SendModeMsg(m_okMsg, 0, 0);
    else if (wparam == ID_CANCEL)
        controls::SendModeMsg(kModeQuitMsg, 0, 0);
    return 0;
}

UIDisconnectedServerMsgWnd::UIDisconnectedServerMsgWnd() : UIFrameWnd(false) {}

void UIDisconnectedServerMsgWnd::OnCreate(int32_t w, int32_t h) {
    msgboxwindows::AddButton(*this, msgboxwindows::kOkLooks, ID_OK, kNoticeCancelX, kBoxButtonY);
    m_textView = msgboxwindows::AddTextView(*this, w, h);
    msgboxwindows::SetText(*m_textView, MsgStr(kDisconnectedText));
    m_defaultControlId = ID_OK;
}

void UIDisconnectedServerMsgWnd::OnDraw() { msgboxwindows::DrawPicture(*this, msgboxwindows::kBoxPicture); }

intptr_t UIDisconnectedServerMsgWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                             intptr_t x, intptr_t y) {
    // As in the other box, only messages that are not commands go to the base class.
    if (message != kCommandMsg) return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    if (wparam == ID_OK) controls::SendModeMsg(kModeToLoginMsg, 0, 0);
    return 0;
}

// Must run before either window is requested by its id, 20 or 332.
void RegisterNoticeConfirmWindows() {
    UIWindowMgr::RegisterWindow(UINoticeConfirmWnd::kWindowId, [] { return std::make_unique<UINoticeConfirmWnd>(); });
    UIWindowMgr::RegisterWindow(UIDisconnectedServerMsgWnd::kWindowId,
                                [] { return std::make_unique<UIDisconnectedServerMsgWnd>(); });
}
