/*
 * Forwards mouse events to the parent's handler of the same kind, with points shifted by the
 * control's own position.
 */
#include "ui/controls/uipassthroughwnd.h"

// The call through the member pointer is virtual, so the parent's override runs. A click at (5, 5)
// in a control placed at (20, 40) arrives as (25, 45); without a parent it is dropped.
template <UIPassThroughWnd::PointHandler handler>
void UIPassThroughWnd::ToParent(int32_t x, int32_t y) {
    if (m_parent) (m_parent->*handler)(x + m_x, y + m_y);
}

void UIPassThroughWnd::OnLBtnDown(int32_t x, int32_t y) { ToParent<&UIWindow::OnLBtnDown>(x, y); }
void UIPassThroughWnd::OnLBtnDblClk(int32_t x, int32_t y) { ToParent<&UIWindow::OnLBtnDblClk>(x, y); }
void UIPassThroughWnd::OnMouseMove(int32_t x, int32_t y) { ToParent<&UIWindow::OnMouseMove>(x, y); }
void UIPassThroughWnd::OnSetCursor(int32_t x, int32_t y) { ToParent<&UIWindow::OnSetCursor>(x, y); }
void UIPassThroughWnd::OnLBtnUp(int32_t x, int32_t y) { ToParent<&UIWindow::OnLBtnUp>(x, y); }
void UIPassThroughWnd::OnRBtnDown(int32_t x, int32_t y) { ToParent<&UIWindow::OnRBtnDown>(x, y); }
void UIPassThroughWnd::OnRBtnUp(int32_t x, int32_t y) { ToParent<&UIWindow::OnRBtnUp>(x, y); }

void UIPassThroughWnd::OnWheel(int32_t delta) {
    if (m_parent) m_parent->OnWheel(delta);
}
