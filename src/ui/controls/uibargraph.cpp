/*
 * Paints value bars and, for several of them, shows a balloon on hover or reacts to clicks. The
 * int32_t value bars hold pointers to numbers owned elsewhere and read them anew on each draw or
 * mouse event, so those numbers must outlive the window. UIINT64BarGraph keeps its own copies,
 * while UIBarGraph2 and UIPetInfoBarGraph work from a stored percentage. Shared helpers turn a
 * ratio into a framed chip-coloured bar or a one-decimal balloon. The bitmap bars are assembled
 * from left, middle and right pieces.
 */
#include "ui/controls/uibargraph.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <string>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uicombobox.h"

namespace {

constexpr uint32_t kRedText = 0x0000FF;  // red with red in the low byte
constexpr int32_t kMsgReplaySeekHint = 1975;
constexpr int32_t kMsgReplayPlayed = 1976;

// Packs red into the low byte and blue into the third, so the default bar colour 42, 75, 143
// becomes 0x8F4B2A. Masking keeps an out-of-range component from spilling into its neighbours.
uint32_t BarRgb(int32_t red, int32_t green, int32_t blue) {
    return static_cast<uint32_t>(blue & 0xFF) << 16 | static_cast<uint32_t>(green & 0xFF) << 8 |
           static_cast<uint32_t>(red & 0xFF);
}

CBitmapRes* BarPiece(const char* name) { return controls::LoadUIBitmap(controls::UIPath(name)); }

// The chip-coloured bar of the pointer and 64-bit graphs.
void DrawChipBar(UIWindow& graph, double ratio, uint8_t noLowColor) {
    const int32_t w = graph.GetWidth(), h = graph.GetHeight();
    graph.ClearDC(dropdown::ChipColour(26, 2));
    // Filling one pixel inside each edge leaves the first colour visible as a frame.
    graph.FillBox(1, 1, w - 2, h - 2, dropdown::ChipColour(30, 2));
    if (ratio == 0.0) return;
    // The comparison is strict, so a bar at exactly 25 percent keeps the normal colour.
    const uint32_t colour = !noLowColor && ratio * 100.0 < 25.0 ? kRedText : dropdown::ChipColour(2, 6);
    // The width is truncated: a bar 102 wide at ratio 0.5 fills 50 of its 100 inner pixels.
    graph.FillBox(1, 1, static_cast<int32_t>((w - 2) * ratio), h - 2, colour);
}

void ShowRatioBalloon(UIWindow& graph, double ratio) {
    char text[32];
    // Tenths of a percent are cut off, not rounded: 0.4567 becomes 456 and shows as 45.6, and
    // 0.9999 shows 99.9 instead of claiming 100.
    std::snprintf(text, sizeof text, "%.1f %%", static_cast<double>(static_cast<int64_t>(ratio * 1000.0)) * 0.1);
    controls::ShowBalloonAt(graph, text, 0, -16);
}

}  // namespace

void UIBarGraph2::OnDraw() {
    const uint32_t back = BarRgb(m_backRed, m_backGreen, m_backBlue);
    const uint32_t bar = BarRgb(m_barRed, m_barGreen, m_barBlue);
    if (m_vertical) {
        ClearDC(back);
        if (m_percent != 0.0f) {
            // The filled part grows from the bottom: with m_h 50 and 30 percent, c is 15 and the
            // box starts at y 35.
            const auto c = static_cast<int32_t>(static_cast<float>(m_h) * m_percent / 100.0f);
            FillBox(0, m_h - c, m_w, c, bar);
        }
        return;
    }
    FillBox(0, 0, m_w, m_h, 0xFFFF00);
    FillBox(1, 1, m_w - 2, m_h - 2, back);
    if (m_percent != 0.0f)
        FillBox(1, 1, static_cast<int32_t>(static_cast<float>(m_w - 2) * m_percent / 100.0f), m_h - 2, bar);
    char text[32];
    // The cast drops the fraction, so 99.9 is shown as 99.
    std::snprintf(text, sizeof text, "%3ld%%", static_cast<long>(m_percent));
    TextOut(m_w / 2 - 20, m_h / 2 - 7, text, 0, 1, 16, 0xFFFF);
}

void UIBarGraph4::OnDraw() {
    // Missing sources or a value above its maximum paint nothing at all, not even the frame. A
    // zero maximum passes and gives an empty bar, with the division skipped on the next line.
    if (!m_value || !m_maximum || *m_maximum < *m_value) return;
    const double ratio = *m_maximum != 0 ? static_cast<float>(*m_value) / static_cast<float>(*m_maximum) : 0.0;
    DrawChipBar(*this, ratio, m_noLowColor);
}

void UIBarGraph4::OnMouseHover(int32_t, int32_t) {
    // Repeats the checks of OnDraw but also rejects a zero maximum, because the ratio is divided
    // here without a fallback.
    if (!m_value || !m_maximum || *m_maximum == 0 || *m_maximum < *m_value) return;
    ShowRatioBalloon(*this, static_cast<float>(*m_value) / static_cast<float>(*m_maximum));
}

void UIReplayBarGraph::OnMouseHover(int32_t x, int32_t) {
    if (!m_value || !m_maximum || *m_maximum == 0 || *m_maximum < *m_value || m_w == 0) return;
    const double hovered = static_cast<double>(x) / m_w;
    const double played = static_cast<double>(*m_value) / *m_maximum;
    // Maps the pointer position to a time in the recording, in milliseconds: halfway along a
    // maximum of 600000 gives 300000.
    const auto t = static_cast<int64_t>(*m_maximum * hovered);
    std::string text;
    // The target time is offered only ahead of the played part and only for recordings above the
    // threshold; otherwise the balloon tells just the played percentage.
    if (m_seekThreshold < *m_maximum && hovered > played) {
        // Splits the milliseconds into clock parts: 3725000 gives 1 hour, 62 - 60 = 2 minutes and
        // 3725 - 3720 = 5 seconds.
        const int64_t hours = t / 3600000;
        const int64_t minutes = t / 60000 - hours * 60;
        const int64_t seconds = t / 1000 - (t / 60000) * 60;
        text = FormatMsg(MsgStr(kMsgReplaySeekHint), played * 100.0, hours, minutes, seconds);
    } else {
        text = FormatMsg(MsgStr(kMsgReplayPlayed), played * 100.0);
    }
    controls::ShowBalloonAt(*this, text, 0, -16);
}

void UIReplayBarGraph::OnLBtnUp(int32_t x, int32_t) {
    // The width check also protects the division by m_w - 2 below.
    if (!m_value || !m_maximum || !m_parent || *m_maximum == 0 || *m_maximum < m_seekThreshold || m_w <= 2) return;
    // Positions travel as whole thousandths: x 50 on a bar 202 wide gives 250.
    const auto clicked = static_cast<intptr_t>(static_cast<double>(x) / (m_w - 2) * 1000.0);
    const auto played = static_cast<intptr_t>(static_cast<double>(*m_value) / *m_maximum * 1000.0);
    // The bar does not seek by itself. It hands the parent both the clicked and the played
    // position and passes no sender.
    m_parent->SendMsg(nullptr, kMsgSeek, clicked, played, 0, 0);
}

// Joins 32-bit halves into signed 64-bit values; high 1 and low 5 give 4294967301. The high half
// goes through unsigned types so that no negative number is shifted.
void UIINT64BarGraph::SetValues(uint32_t valueLow, int32_t valueHigh, uint32_t maximumLow, int32_t maximumHigh) {
    m_value = static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(valueHigh)) << 32 | valueLow);
    m_maximum = static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(maximumHigh)) << 32 | maximumLow);
}

void UIINT64BarGraph::OnDraw() {
    if (m_value > m_maximum) return;
    const double ratio = m_maximum != 0 ? static_cast<double>(m_value) / static_cast<double>(m_maximum) : 0.0;
    DrawChipBar(*this, ratio, m_noLowColor);
}

void UIINT64BarGraph::OnMouseHover(int32_t, int32_t) {
    if (m_maximum == 0 || m_maximum < m_value) return;
    ShowRatioBalloon(*this, static_cast<double>(m_value) / static_cast<double>(m_maximum));
}

void UIBarGraphHomun::DrawPieces(const char* background, bool wide) {
    // Cleared first so that each early return below reports no middle pieces; m_red keeps its
    // earlier value in those cases.
    m_middleCount = 0;
    if (!m_value || !m_maximum || *m_maximum < *m_value) return;
    DrawBitmap(0, 0, BarPiece(background), false);
    if (*m_maximum == 0) return;
    const double fraction = static_cast<double>(*m_value) / *m_maximum;
    // A zero value leaves the bare background, without the numbers.
    if (fraction == 0.0) return;
    m_red = fraction < 0.25;
    const std::string colour = m_red ? "basic_interface\\gzered" : "basic_interface\\gzeblue";
    DrawBitmap(0, 0, BarPiece((colour + "_left.bmp").c_str()), true);
    // The 8 pixels are the two 4-pixel ends. With m_w 68 and half full, n is 30: middles start at
    // x 4 to 33 and the right end at 34.
    const int32_t n = static_cast<int32_t>((m_w - 8) * fraction);
    CBitmapRes* middle = BarPiece((colour + "_mid.bmp").c_str());
    for (int32_t i = 0; i < n; ++i) DrawBitmap(4 + i, 0, middle, true);
    DrawBitmap(n + 4, 0, BarPiece((colour + "_right.bmp").c_str()), true);
    // A bar narrower than 8 pixels can make n negative, which must not be reported as a count.
    m_middleCount = std::max(n, 0);
    char text[64];
    if (wide)
        std::snprintf(text, sizeof text, "%3" PRId64 "  /  %3" PRId64, static_cast<int64_t>(*m_value),
                      static_cast<int64_t>(*m_maximum));
    else
        std::snprintf(text, sizeof text, "%3d  /  %3d", *m_value, *m_maximum);
    TextOutCentered(0, -2, text, m_w, 1, 13, 0);
}

void UIBarGraphHomun::OnDraw() { DrawPieces("basic_interface\\gze_bg.bmp", false); }

void UIBarGraphPlayer::OnDraw() { DrawPieces("basic_interface\\gze_bg1.bmp", true); }

void UIPetInfoBarGraph::OnDraw() {
    CBitmapRes* left = BarPiece("basic_interface\\gze_bg_left.bmp");
    CBitmapRes* mid = BarPiece("basic_interface\\gze_bg_mid.bmp");
    CBitmapRes* right = BarPiece("basic_interface\\gze_bg_right.bmp");
    // A piece that did not load counts as zero wide, so its width is never read through a null
    // pointer.
    const int32_t leftW = left ? left->m_width : 0, rightW = right ? right->m_width : 0;
    DrawBitmap(0, 0, left, false);
    for (int32_t i = 0; i < m_w - leftW - rightW; ++i) DrawBitmap(leftW + i, 0, mid, false);
    DrawBitmap(m_w - rightW, 0, right, false);
    if (m_percent == 0) return;
    CBitmapRes* blueLeft = BarPiece("basic_interface\\gzeblue_left.bmp");
    CBitmapRes* blueMid = BarPiece("basic_interface\\gzeblue_mid.bmp");
    CBitmapRes* blueRight = BarPiece("basic_interface\\gzeblue_right.bmp");
    const int32_t blueLeftW = blueLeft ? blueLeft->m_width : 0, blueRightW = blueRight ? blueRight->m_width : 0;
    const int32_t midW = blueMid ? blueMid->m_width : 0;
    DrawBitmap(0, 0, blueLeft, true);
    // Only the space between the ends scales with the percentage: 100 wide with 4-pixel ends at 50
    // percent gives 46 middle copies.
    const auto n = static_cast<int32_t>((m_w - blueRightW - blueLeftW) * (m_percent / 100.0));
    for (int32_t i = 0; i < n; ++i) DrawBitmap(blueLeftW + i, 0, blueMid, true);
    DrawBitmap(n * midW + blueLeftW, 0, blueRight, true);
}
