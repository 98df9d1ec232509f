/*
 * Keeps a balloon's text as a list of lines, fits the window to them and draws them in the look of
 * each class. Text comes in by being split at a width or line by line, and FitToText then measures
 * it and calls Resize. UITransBalloonText only records a new size there and leaves the picture to
 * its next Render. Measuring and drawing walk the lines with the same start and gap, so a change
 * to one has to be made in the other.
 */
#include "ui/controls/uitransballoontext.h"

#include <algorithm>

#include "ui/controls/controlservices.h"
#include "ui/windows/textsplit.h"

namespace {
constexpr uint32_t kBalloonBaseBackground = 0x00FFFFFF;
constexpr uint32_t kBalloonEscapeStart = 0xFFFFFF;
constexpr int32_t kBalloonFitMargin = 12;
constexpr int32_t kBalloonStyledHeight = 12;
constexpr int32_t kBalloonTallStyle = 3;
constexpr int32_t kBalloonTallStyleFace = 22;
}  // namespace

bool UIBalloonText::SetText(const char* text, int32_t maxBytes) {
    // Null or empty text is refused and leaves the balloon as it was. If the split yields no lines
    // the answer is also false, but the old lines are gone by then.
    if (!text || !*text) return false;
    m_text = text;
    m_lines.clear();
    // The flag picks the splitter, so it must be set before the text is.
    if (m_colorEscapes)
        SplitTaggedTextByWidth(text, m_lines, maxBytes, false);
    else
        SplitTextByWidth(text, m_lines, maxBytes);
    if (m_lines.empty()) return false;
    FitToText();
    return true;
}

// Replaces the lines only: m_text and the window's size stay as they were, so the caller has to
// fit the balloon itself.
void UIBalloonText::SplitIntoLines(const char* text, int32_t maxBytes) {
    if (!text || !*text) return;
    m_lines.clear();
    SplitTextByWidth(text, m_lines, maxBytes);
}

void UIBalloonText::AddLine(const char* text) {
    // Null adds an empty line, which keeps its place in the list and its share of the height.
    m_lines.emplace_back(text ? text : "");
    FitToText();
}

void UIBalloonText::SetLineText(const char* text, int32_t index) {
    if (m_lines.empty() || !text) return;
    // -1 means the last line: with 3 lines it becomes index 2. Other indexes outside the list are
    // ignored.
    if (index == -1) index = static_cast<int32_t>(m_lines.size()) - 1;
    if (index < 0 || static_cast<size_t>(index) >= m_lines.size()) return;
    std::string& line = m_lines[static_cast<size_t>(index)];
    // An empty line is never filled in; a line with text is replaced without a new fit, so the
    // balloon keeps its size.
    if (line.empty()) return;
    line = text;
    Invalidate();
}

void UIBalloonText::SetFontHeight(int32_t height) {
    m_fontHeight = height;
    FitToText();
}

void UIBalloonText::FitToText() {
    const int32_t face = controls::StyleFontType(m_style);
    const int32_t heightFace = m_style == kBalloonTallStyle ? kBalloonTallStyleFace : 0;
    int32_t widest = 0;
    int32_t height = kTextY;
    for (const std::string& line : m_lines) {
        const auto len = static_cast<int32_t>(line.size());
        widest = std::max(widest, GetTextWidth(line.c_str(), len, face, m_fontHeight, false));
        height += GetTextHeight(line.c_str(), len, heightFace, m_fontHeight, false) + kLineGap;
    }
    Resize(widest + kBalloonFitMargin, height);
    Invalidate();
}

void UIBalloonText::OnDraw() {
    ClearDC(kBalloonBaseBackground);
    int32_t y = kTextY;
    for (const std::string& line : m_lines) {
        const auto len = static_cast<int32_t>(line.size());
        TextOut(kTextX, y, line.c_str(), len, 0, m_fontHeight, m_textColor);
        y += GetTextHeight(line.c_str(), len, 0, m_fontHeight, false) + kLineGap;
    }
}

// ---------------------------------------------------------------------------

void UITransBalloonText::OnCreate(int32_t w, int32_t h) {
    m_boxX = m_x;
    m_boxY = m_y;
    m_boxWidth = w;
    m_boxHeight = h;
    m_boxValue = m_boxValue2 = 0;
    m_boxColor = kDefaultBoxColour;
    // Creation resets the style, so a style given before it is lost.
    m_style = 0;
}

void UITransBalloonText::Resize(int32_t w, int32_t h) {
    // The text over a speaker's head can change many times between two
    // frames (a map server sending lines at full speed): a picture made at
    // every change would be one made, and thrown away, for every line.
    if (w != m_w || h != m_h) {
        m_w = w;
        m_h = h;
        m_pictureStale = true;
    }
    // Asked for even when the size is unchanged, because the text may differ at the same size.
    Invalidate();
    m_boxWidth = w;
    m_boxHeight = h;
}

bool UITransBalloonText::Render(bool force) {
    if (m_pictureStale) {
        m_pictureStale = false;
        // The delayed resize has to come before the base Render. Five changes of size between two
        // frames lead to this one call, with the last size.
        UIWindow::Resize(m_w, m_h);
    }
    return UIWindow::Render(force);
}

void UITransBalloonText::Move(int32_t x, int32_t y) {
    UIWindow::Move(x, y);
    // The box repeats the position for GetBoxInfo, so it must follow each move.
    m_boxX = x;
    m_boxY = y;
}

bool UITransBalloonText::GetBoxInfo(BOXINFO* box) {
    if (!box) return false;
    *box = BOXINFO{m_boxX, m_boxY, m_boxWidth, m_boxHeight, m_boxValue, m_boxColor, m_boxValue2};
    return true;
}

void UITransBalloonText::AddColoredLine(const char* text, uint32_t colour) {
    AddLine(text);
    // Colours pair with lines by index. A line added through AddLine alone gets no entry, and the
    // colours added later would then belong to earlier lines.
    m_lineColors.push_back(colour);
}

void UITransBalloonText::SetColoredText(const char* text, uint32_t colour) {
    m_lines.clear();
    // Cleared together with the lines; a leftover colour would otherwise be paired with the new
    // first line.
    m_lineColors.clear();
    AddColoredLine(text, colour);
}

void UITransBalloonText::OnDraw() {
    if (m_lines.empty()) return;
    ClearDC(controls::kColorKey);
    DrawRoundRect(0, 0, m_w, m_h, m_outlineColor);
    // Any style other than 0 is drawn at height 12, whatever SetFontHeight was given.
    const int32_t height = m_style != 0 ? kBalloonStyledHeight : m_fontHeight;
    const int32_t face = controls::StyleFontType(m_style);
    int32_t y = kTextY;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const std::string& line = m_lines[i];
        const auto len = static_cast<int32_t>(line.size());
        // A line without an entry, or with the entry 0, takes the balloon's text colour, so 0
        // (black) cannot be chosen for a single line.
        uint32_t colour = i < m_lineColors.size() && m_lineColors[i] != 0 ? m_lineColors[i] : m_textColor;
        if (m_colorEscapes)
            TextOutWithColorCodesBk(kTextX, y, line.c_str(), len, colour, face, height, true);
        else
            TextOutWithShadow(kTextX, y, line.c_str(), len, colour, m_secondColor, face, height);
        y += GetTextHeight(line.c_str(), len, 0, m_fontHeight, false) + kLineGap;
    }
}

void UIAchBalloonText::OnDraw() {
    ClearDC(controls::kColorKey);
    if (m_lines.empty()) return;
    const auto n = static_cast<int32_t>(m_lines.size());
    const int32_t h = GetTextHeight(m_lines[0].c_str(), static_cast<int32_t>(m_lines[0].size()), m_fontType,
                                    m_fontHeight, true);
    // Centres the block of lines, whose last gap does not count. With m_h 60, two lines of 14 and
    // a gap of, say, 2, top is (60 - 32 + 2) / 2 = 15.
    const int32_t top = (m_h - n * (h + kLineGap) + kLineGap) / 2;
    for (int32_t i = 0; i < n; ++i) {
        const std::string& line = m_lines[static_cast<size_t>(i)];
        const auto len = static_cast<int32_t>(line.size());
        // Each line is centred by its own width: text 80 wide in a balloon of 200 starts at x =
        // 60.
        const int32_t x = (m_w - GetTextWidth(line.c_str(), len, m_fontType, m_fontHeight, true)) / 2;
        // The second line starts at top + h, directly below the first; from there on the lines are
        // h + kLineGap apart.
        const int32_t y = top + (i == 0 ? 0 : (h + kLineGap) * i - kLineGap);
        TextOutWithShadow(x, y, line.c_str(), len, m_textColor, m_secondColor, m_fontType, m_fontHeight, true);
    }
}

void UIColorTransBalloonText::OnDraw() {
    ClearDC(controls::kColorKey);
    if (m_lines.empty()) return;
    uint32_t colour = kBalloonEscapeStart;
    // Only the first line is drawn, at height 12 and not at m_fontHeight.
    TextOutWithColorCodesBk(kTextX, kTextY, m_lines[0].c_str(), static_cast<int32_t>(m_lines[0].size()), colour, 0,
                            12, false);
}
