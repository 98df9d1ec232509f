#include "ui/controls/uibutton.h"

void UIButton::OnMouseMove(int32_t, int32_t) {
    if (m_state != STATE_PRESSED && m_state != STATE_OVER) {
        m_state = STATE_OVER;
        Invalidate();
    }
}

void UIButton::OnLBtnDown(int32_t, int32_t) {
    m_state = STATE_PRESSED;
    Invalidate();
}

void UIButton::OnLBtnUp(int32_t, int32_t) {
    const bool wasPressed = m_state == STATE_PRESSED;
    m_state = STATE_OVER;
    Invalidate();
    if (wasPressed && m_parent) m_parent->SendMsg(this, kCommandMsg, static_cast<intptr_t>(m_id));
}

void UIButton::UpdateHover(int32_t x, int32_t y) {
    int32_t left = 0, top = 0;
    GetScreenPos(left, top);
    const bool inside = x >= left && x < left + m_w && y >= top && y < top + m_h;
    if (!inside && m_state != STATE_NORMAL) {
        m_state = STATE_NORMAL;
        Invalidate();
    }
}
