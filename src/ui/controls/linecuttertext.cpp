#include "ui/controls/linecuttertext.h"

#include "ui/controls/controlservices.h"

namespace LineCutter {

UIText::~UIText() = default;

void UIText::OnDraw() {
    ClearDC(controls::kColorKey);
    const int32_t length = static_cast<int32_t>(m_text.size());
    if (m_outline)
        TextOutWithOutline(1, 1, m_text.c_str(), length, m_colour, m_outlineColour, 0, m_fontSize, m_bold != 0,
                           m_italic != 0);
    else
        TextOut(0, 0, m_text.c_str(), length, 0, m_fontSize, m_colour, m_bold != 0, m_italic != 0);
}

void UIText::OnLBtnDown(int32_t x, int32_t y) {
    if (m_parent) m_parent->OnLBtnDown(x + m_x, y + m_y);
}
void UIText::OnLBtnDblClk(int32_t x, int32_t y) {
    if (m_parent) m_parent->OnLBtnDblClk(x + m_x, y + m_y);
}
void UIText::OnMouseMove(int32_t x, int32_t y) {
    if (m_parent) m_parent->OnMouseMove(x + m_x, y + m_y);
}
void UIText::OnSetCursor(int32_t x, int32_t y) {
    if (m_parent) m_parent->OnSetCursor(x + m_x, y + m_y);
}
void UIText::OnLBtnUp(int32_t x, int32_t y) {
    if (m_parent) m_parent->OnLBtnUp(x + m_x, y + m_y);
}
void UIText::OnRBtnDown(int32_t x, int32_t y) {
    if (m_parent) m_parent->OnRBtnDown(x + m_x, y + m_y);
}
void UIText::OnRBtnUp(int32_t x, int32_t y) {
    if (m_parent) m_parent->OnRBtnUp(x + m_x, y + m_y);
}
void UIText::OnWheel(int32_t delta) {
    if (m_parent) m_parent->OnWheel(delta);
}

}  // namespace LineCutter
