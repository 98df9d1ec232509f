/*
 * Repaints one piece of text, plain or outlined, on a surface cleared to the colour key.
 */
#include "ui/controls/linecuttertext.h"

#include "ui/controls/controlservices.h"

namespace LineCutter {

UIText::~UIText() = default;

void UIText::OnDraw() {
    ClearDC(controls::kColorKey);
    const int32_t length = static_cast<int32_t>(m_text.size());
    // Outlined text starts one pixel in, which leaves room for the outline at the left and top.
    if (m_outline)
        TextOutWithOutline(1, 1, m_text.c_str(), length, m_colour, m_outlineColour, 0, m_fontSize, m_bold != 0,
                           m_italic != 0);
    else
        TextOut(0, 0, m_text.c_str(), length, 0, m_fontSize, m_colour, m_bold != 0, m_italic != 0);
}

}  // namespace LineCutter
