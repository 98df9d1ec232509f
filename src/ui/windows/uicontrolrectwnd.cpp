#include "ui/windows/uicontrolrectwnd.h"

#include <algorithm>
#include <memory>

#include "ui/controls/controlservices.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiconnecttwitterwnd.h"

namespace {

constexpr uint32_t kPickerHalfAlpha = 128;

// The signed remainder of a drag's width by the width step.
int32_t PickerWidthRest(float from, float to) {
    return static_cast<int32_t>(to - from) % UIControlRectWnd::kWidthStep;
}

}  // namespace

void UIControlRectWnd::Start() {
    if (m_mode != MODE_DRAG) return;
    StartFade(kPickerHalfAlpha);
    Refresh();
}

void UIControlRectWnd::Refresh() {
    ClearDC(kLayerColour);
    if (m_mode == MODE_CLIENT_AREA) {
        const UIWindowMgr* windows = InstanceUIWindowMgr();
        const int32_t w = windows ? windows->GetScreenWidth() : m_w;
        const int32_t h = windows ? windows->GetScreenHeight() : m_h;
        HandOver(0, 0, w, h);
    }
    if (m_dragging) {
        const auto mx = static_cast<float>(m_mouseX), my = static_cast<float>(m_mouseY);
        const int32_t rest = PickerWidthRest(m_startX, mx);
        const auto left = static_cast<int32_t>(std::min(m_startX, mx));
        const auto right = static_cast<int32_t>(std::max(m_startX, mx) - static_cast<float>(rest));
        const auto top = static_cast<int32_t>(std::min(m_startY, my));
        const auto bottom = static_cast<int32_t>(std::max(m_startY, my));
        if (left > 0 && right > 0 && top > 0 && bottom != 0)
            FillRectColor(controls::kColorKey, left, top, right, bottom);
    }
    Invalidate();
}

void UIControlRectWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (!m_dragging) {
        m_dragging = 1;
        m_startX = static_cast<float>(x);
        m_startY = static_cast<float>(y);
    }
    Invalidate();
}

void UIControlRectWnd::OnMouseMove(int32_t x, int32_t y) {
    m_mouseX = x;
    m_mouseY = y;
    Refresh();
}

void UIControlRectWnd::OnSetCursor(int32_t, int32_t) { controls::SetCursor(kCursorPicker); }

void UIControlRectWnd::OnLBtnUp(int32_t x, int32_t y) {
    if (!m_dragging) return;
    const auto mx = static_cast<float>(x);
    m_endX = mx - static_cast<float>(PickerWidthRest(m_startX, mx));
    m_endY = static_cast<float>(y);
    HandOver(static_cast<int32_t>(std::min(m_startX, m_endX)), static_cast<int32_t>(std::min(m_startY, m_endY)),
             static_cast<int32_t>(std::max(m_startX, m_endX)), static_cast<int32_t>(std::max(m_startY, m_endY)));
}

void UIControlRectWnd::HandOver(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    auto* posting =
        windows ? dynamic_cast<UIConnectTwitterWnd*>(windows->GetWindow(UIConnectTwitterWnd::kWindowId)) : nullptr;
    if (!posting) return;
    // Deleting only queues this window: it lives to the end of the frame.
    windows->DeleteWindow(kWindowId);
    posting->m_captureRect = {left, top, right, bottom};
    posting->TakeScreenShot();
}

void RegisterControlRectWindow() {
    // The factory creates the window at the screen's size.
    UIWindowMgr::RegisterWindow(UIControlRectWnd::kWindowId, [] { return std::make_unique<UIControlRectWnd>(); });
}
