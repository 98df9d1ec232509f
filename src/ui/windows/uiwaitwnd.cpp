#include "ui/windows/uiwaitwnd.h"

#include <memory>
#include <vector>

#include "app/mode.h"
#include "app/modemgr.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uitextviewer.h"
#include "ui/uiwindowmgr.h"

namespace {
constexpr const char* kWaitBoxBitmap = "win_msgbox.bmp";
constexpr const char* kWaitCancelBitmap = "btn_cancel.bmp";
constexpr const char* kWaitCancelBitmapOver = "btn_cancel_a.bmp";
constexpr const char* kWaitCancelBitmapPressed = "btn_cancel_b.bmp";
// The text view's place in the box.
constexpr int32_t kWaitTextX = 10, kWaitTextY = 22, kWaitTextMarginW = 20, kWaitTextMarginH = 52;
// The Cancel button's place before message 88 centres it.
constexpr int32_t kWaitCancelRight = 46, kWaitCancelBottom = 24;
constexpr int32_t kWaitCancelGap = 5;
}  // namespace

UIWaitWnd::UIWaitWnd() : UIFrameWnd(false) {}

void UIWaitWnd::OnCreate(int32_t w, int32_t h) {
    auto view = std::make_unique<UITextViewer>();
    view->Create(w > kWaitTextMarginW ? w - kWaitTextMarginW : w, h > kWaitTextMarginH ? h - kWaitTextMarginH : h);
    view->Move(kWaitTextX, kWaitTextY);
    m_textView = view.get();
    AddChild(std::move(view));

    auto cancel = std::make_unique<UIBitmapButton>();
    cancel->SetBitmapName(controls::UIPath(kWaitCancelBitmap).c_str(), UIBitmapButton::BITMAP_NORMAL);
    cancel->SetBitmapName(controls::UIPath(kWaitCancelBitmapOver).c_str(), UIBitmapButton::BITMAP_OVER);
    cancel->SetBitmapName(controls::UIPath(kWaitCancelBitmapPressed).c_str(), UIBitmapButton::BITMAP_PRESSED);
    cancel->Create(cancel->GetLargestWidth(), cancel->GetLargestHeight());
    cancel->Move(w - kWaitCancelRight, h - kWaitCancelBottom);
    cancel->SetId(static_cast<uint32_t>(kCancelId));
    m_cancel = cancel.get();
    AddChild(std::move(cancel));
}

void UIWaitWnd::OnDraw() { DrawBitmap(0, 0, controls::LoadUIBitmap(controls::UIPath(kWaitBoxBitmap)), false); }

intptr_t UIWaitWnd::SendMsg(UIWindow*, int32_t message, intptr_t wparam, intptr_t, intptr_t, intptr_t) {
    // Enter and Esc (the frame's messages) are not passed on: only Cancel
    // ends a wait.
    if (message == kCommandMsg && wparam == kCancelId) {
        if (CModeMgr* modes = InstanceCModeMgr())
            if (CMode* mode = modes->GetCurrentMode()) mode->SendMsg(kCancelModeMsg, 0, 0, 0, 0);
    } else if (message == kCentreCancelMsg && m_cancel) {
        m_cancel->Move((m_w - m_cancel->GetWidth()) / 2, m_h - m_cancel->GetHeight() - kWaitCancelGap);
        Invalidate();
    }
    return 0;
}

void UIWaitWnd::SetMsg(const std::string& text) {
    m_text = text;
    if (!m_textView) return;
    m_textView->ClearItems();
    std::vector<char> copy(text.begin(), text.end());
    copy.push_back('\0');
    m_textView->SendMsg(this, UITextViewer::MSG_ADD_TEXT, reinterpret_cast<intptr_t>(copy.data()), kWrapBytes);
    Invalidate();
}

void RegisterWaitWindow() {
    UIWindowMgr::RegisterWindow(UIWaitWnd::kWindowId, [] { return std::make_unique<UIWaitWnd>(); });
}
