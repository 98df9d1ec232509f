#include "ui/windows/uiwaitwnd.h"

#include <memory>

#include "base/msgstringtable.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/msgboxwindowsupport.h"

namespace {
// The Cancel button's top before message 88 moves it to the bottom.
constexpr int32_t kWaitCancelTop = 50;
constexpr int32_t kWaitCancelGap = 5;
// The box says it waits until its maker gives the reason.
constexpr int32_t kWaitText = 121;
}  // namespace

UIWaitWnd::UIWaitWnd() : UIFrameWnd(false) {}

void UIWaitWnd::OnCreate(int32_t w, int32_t h) {
    m_cancel = msgboxwindows::AddButton(*this, msgboxwindows::kCancelLooks, kCancelId, 0, kWaitCancelTop);
    m_cancel->Move((w - m_cancel->GetWidth()) / 2, kWaitCancelTop);
    m_cancel->SetToolTip("");
    m_textView = msgboxwindows::AddTextView(*this, w, h);
    SetMsg(MsgStr(kWaitText));
}

void UIWaitWnd::OnDraw() { msgboxwindows::DrawPicture(*this, msgboxwindows::kBoxPicture); }

intptr_t UIWaitWnd::SendMsg(UIWindow*, int32_t message, intptr_t wparam, intptr_t, intptr_t, intptr_t) {
    // Enter and Esc (the frame's messages) are not passed on: only Cancel
    // ends a wait.
    if (message == kCommandMsg && wparam == kCancelId) {
        controls::SendModeMsg(kCancelModeMsg, 0, 0);
    } else if (message == kCentreCancelMsg && m_cancel) {
        m_cancel->Move((m_w - m_cancel->GetWidth()) / 2, m_h - m_cancel->GetHeight() - kWaitCancelGap);
        Invalidate();
    }
    return 0;
}

void UIWaitWnd::SetMsg(const std::string& text) {
    m_text = text;
    if (!m_textView) return;
    msgboxwindows::SetText(*m_textView, text);
    Invalidate();
}

void RegisterWaitWindow() {
    UIWindowMgr::RegisterWindow(UIWaitWnd::kWindowId, [] { return std::make_unique<UIWaitWnd>(); });
}
