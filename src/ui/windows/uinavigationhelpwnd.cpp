#include "ui/windows/uinavigationhelpwnd.h"

#include <memory>

#include "base/msgstringtable.h"
#include "ui/controls/uitextviewer.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr int32_t kHelpTitle = 2240, kHelpCloseTip = 2202;
// The viewer's place inside the frame and its light grey.
constexpr int32_t kHelpViewerX = 5, kHelpViewerY = 22;
constexpr uint32_t kHelpViewerGrey = 0xFFD2D2D2u;
// Each line wraps at this many bytes.
constexpr intptr_t kHelpLineBytes = 48;

}  // namespace

UINavigationHelpWnd::UINavigationHelpWnd() : UIFrameWnd(false) {}

UINavigationHelpWnd::~UINavigationHelpWnd() = default;

void UINavigationHelpWnd::OnCreate(int32_t w, int32_t h) {
    auto viewer = std::make_unique<UITextViewer>();
    viewer->CreateAt(kHelpViewerX, kHelpViewerY, w - 2 * kHelpViewerX, h - kHelpViewerY - kHelpViewerX, 0);
    viewer->SetBackgroundColour(kHelpViewerGrey);
    m_viewer = viewer.get();
    AddChild(std::move(viewer));
    for (int32_t line : kHelpLines) {
        const char* text = line == 0 ? " " : MsgStr(line);
        m_viewer->SendMsg(this, UITextViewer::MSG_ADD_TEXT, reinterpret_cast<intptr_t>(text), kHelpLineBytes);
    }
    MakeCloseButton(MsgStr(kHelpCloseTip), w);
}

void UINavigationHelpWnd::OnDraw() {
    DrawTitleBar(false, MsgStr(kHelpTitle), 0);
    DrawBody(17, m_w, nullptr);
}

intptr_t UINavigationHelpWnd::SendMsg(UIWindow*, int32_t message, intptr_t wparam, intptr_t, intptr_t, intptr_t) {
    // Only its close button closes it: the frame's Enter and Escape are not passed on.
    if (message == kCommandMsg && wparam == kCloseButtonId)
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
    return 0;
}

void RegisterNavigationHelpWindow() {
    UIWindowMgr::RegisterWindow(UINavigationHelpWnd::kWindowId, [] { return std::make_unique<UINavigationHelpWnd>(); });
}
