/*
 * Draws each gauge as boxes laid over one another: the whole picture in the frame colour, the
 * background one pixel inside, then the bars. The monster gauge scales a float percentage; the
 * others take a whole percentage and turn it into a width with BarWidth. A maximum of 0 leaves the
 * background without a bar, except in the player gauge, where it counts as 1.
 */
#include "ui/controls/uigage.h"

#include <algorithm>

namespace {

// A pointed-at percentage of the player gauge: a maximum of 0 or less counts
// as 1 and a value above it as full.
int32_t CappedPercent(const int32_t* value, const int32_t* maximum) {
    // 150 of 100 raises the maximum to 150 and gives 100; 5 of 0 is taken as 5 of 5, also 100.
    const int64_t v = *value;
    const int64_t m = std::max<int64_t>(*maximum <= 0 ? 1 : *maximum, v);
    return m == 0 ? 0 : static_cast<int32_t>(v * 100 / m);
}

}  // namespace

int32_t UIGage::Percent(int64_t value, int64_t maximum) {
    if (maximum == 0) return 0;
    return static_cast<int32_t>(std::clamp<int64_t>(value * 100 / maximum, INT32_MIN, INT32_MAX));
}

// The 2 taken off are the frame's two sides: w = 60 gives 58 at 100 percent and 28 at 50. At 1
// percent it gives -1, so a percentage above 0 may yield no width.
int32_t UIGage::BarWidth(int32_t w, int32_t percent) {
    return static_cast<int32_t>(static_cast<float>(w) * static_cast<float>(percent) / 100.0f - 2.0f);
}

void UIPcGage::OnDraw() {
    ClearDC(m_frameColor);
    const int32_t w = m_w, h = m_h;
    if (m_mode == 0) {
        FillBox(1, 1, w - 2, h - 2, m_backgroundColor);
        if (m_maximum == 0) return;
        const int32_t percent = Percent(m_value, m_maximum);
        if (percent != 0) FillBox(1, 1, BarWidth(w, percent), h - 2, percent < 25 ? m_lowColor : m_barColor);
        return;
    }
    // Frame lines stay free above, between and below the two rows: h = 9 gives rows of 3 at 1 and
    // 5, leaving 0, 4 and 8.
    const int32_t row = (h - 3) / 2;
    FillBox(1, 1, w - 2, row, m_backgroundColor);
    FillBox(1, h / 2 + 1, w - 2, row, m_backgroundColor);
    if (m_maximum == 0 || m_secondMaximum == 0) return;
    const int32_t first = Percent(m_value, m_maximum);
    const int32_t second = Percent(m_secondValue, m_secondMaximum);
    if (first != 0) FillBox(1, 1, BarWidth(w, first), row, first < 25 ? m_lowColor : m_barColor);
    if (second != 0) FillBox(1, h / 2 + 1, BarWidth(w, second), row, m_secondBarColor);
}

void UIMonsterGage::OnDraw() {
    ClearDC(m_frameColor);
    FillBox(1, 1, m_w - 2, m_h - 2, m_backgroundColor);
    if (m_maximum <= 0) return;
    const float percent = static_cast<float>(m_value) * 100.0f / static_cast<float>(m_maximum);
    if (percent <= 0.0f) return;
    // The frame is taken off before scaling, so 62 wide at 50 percent gives 30, where BarWidth
    // would give 29.
    const auto width = static_cast<int32_t>(static_cast<float>(m_w - 2) * percent / 100.0f);
    FillBox(1, 1, width, m_h - 2, percent < static_cast<float>(m_lowPercent) ? m_lowColor : m_barColor);
}

void UIPlayerGage::OnDraw() {
    int32_t first = 0, second = 0, third = 0;
    // The sources are checked before ClearDC, so a missing one leaves the last picture as it was
    // instead of an empty frame.
    if (m_mode != 7) {
        if (!m_firstValue || !m_firstMaximum || !m_secondValue || !m_secondMaximum) return;
        first = CappedPercent(m_firstValue, m_firstMaximum);
        second = CappedPercent(m_secondValue, m_secondMaximum);
    }
    if (m_mode == 7 || m_mode == 8) {
        if (!m_thirdValue || !m_thirdMaximum) return;
        third = CappedPercent(m_thirdValue, m_thirdMaximum);
    }
    ClearDC(m_frameColor);
    const int32_t w = m_w, h = m_h;
    int32_t row = (h - 3) / 2, secondTop = h / 2 + 1;
    if (m_mode == 8) {
        // The third row starts 4 below the second, which fits rows of 3: h = 13 gives rows at 1, 5
        // and 9.
        row = (h - 3) / 3;
        secondTop = h / 3 + 1;
        FillBox(1, 1, w - 2, row, m_backgroundColor);
        FillBox(1, secondTop, w - 2, row, m_backgroundColor);
        FillBox(1, h / 3 + 5, w - 2, row, m_backgroundColor);
    } else {
        FillBox(1, 1, w - 2, row, m_backgroundColor);
        FillBox(1, secondTop, w - 2, row, m_backgroundColor);
    }
    if (first != 0) FillBox(1, 1, BarWidth(w, first), row, first < 25 ? m_lowColor : m_barColor);
    if (second != 0) FillBox(1, secondTop, BarWidth(w, second), row, m_secondBarColor);
    if (third == 0) return;
    const uint32_t colour = third < 25 ? m_thirdBarLowColor : m_thirdBarColor;
    if (m_mode == 8)
        FillBox(1, h / 3 + 5, BarWidth(w, third), row, colour);
    else if (m_mode == 7)
        FillBox(1, 1, BarWidth(w, third), h - 2, colour);
}

void UIRechargeGage::OnDraw() {
    ClearDC(m_frameColor);
    FillBox(1, 1, m_w - 2, m_h - 2, m_backgroundColor);
    if (m_total == 0) return;
    const int32_t percent = Percent(m_current, m_total);
    if (percent != 0) FillBox(1, 1, BarWidth(m_w, percent), m_h - 2, m_barColor);
}
