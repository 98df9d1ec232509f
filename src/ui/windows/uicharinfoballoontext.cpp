/*
 * Draws a balloon's text as rows of a label and its value, taking m_lines two at a time and
 * placing the next row below the height of the value just drawn.
 */
#include "ui/controls/controlservices.h"
#include "ui/windows/uiselcharforuserverwnd.h"

namespace {
constexpr int32_t kInfoLabelX = 6, kInfoValueX = 50, kInfoTop = 6, kInfoGap = 4;
}  // namespace

void UICharInfoBalloonText::OnDraw() {
    ClearDC(controls::kColorKey);
    // Even lines are labels, odd lines their values on the same row.
    int32_t y = kInfoTop;
    // A last line without a partner is not drawn: five lines give two rows, one line gives none.
    for (size_t i = 0; i + 1 < m_lines.size(); i += 2) {
        const std::string& label = m_lines[i];
        const std::string& value = m_lines[i + 1];
        TextOutWithShadow(kInfoLabelX, y, label.c_str(), static_cast<int32_t>(label.size()), m_textColor,
                          m_secondColor, 0, m_fontHeight);
        TextOutWithShadow(kInfoValueX, y, value.c_str(), static_cast<int32_t>(value.size()), m_textColor,
                          m_secondColor, 0, m_fontHeight);
        y += GetTextHeight(value.c_str(), static_cast<int32_t>(value.size()), 0, m_fontHeight, false) + kInfoGap;
    }
}
