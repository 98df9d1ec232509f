#include "ui/controls/uibutton.h"

void UIButton::OnLBtnUp() {
    const bool wasPressed = m_state == STATE_PRESSED;
    m_state = STATE_OVER;
    if (wasPressed && m_parent) m_parent->SendMsg(this, kCommandMsg, m_id);
}
