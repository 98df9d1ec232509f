#include "ui/controls/uistatic.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/clientinfo.h"
#include "platform/codepage.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/uitext.h"

namespace {

constexpr int32_t kCutTipX = -6;
constexpr int32_t kCutTipY = -4;
constexpr int32_t kBitmapTipY = -20;
constexpr uint32_t kStaticShadowColour = 0xFFFFFF;
constexpr int32_t kStaticFitMargin = 2;

// The byte offsets where the characters of a text start, and its end.
std::vector<size_t> StaticCharacterStarts(const std::string& text) {
    std::vector<size_t> starts;
    const char* begin = text.c_str();
    const char* end = begin + text.size();
    for (const char* p = begin; p < end; p = uitext::Next(p, end)) starts.push_back(static_cast<size_t>(p - begin));
    return starts;
}

int StaticTextCodePage() { return g_codePage ? g_codePage : platform::kSystemAnsiCodePage; }

}  // namespace

// Measured in the label's face, height and weight; the style (italic) only
// changes how the text is drawn.
int32_t UIStaticText::Width(const std::string& text) {
    return GetTextWidth(text.c_str(), static_cast<int32_t>(text.size()), m_fontType, m_fontHeight, m_weight != 0);
}

void UIStaticText::OnDraw() {
    ClearDC(m_background);
    const char* text = m_shownText.c_str();
    const int32_t len = static_cast<int32_t>(m_shownText.size());
    const bool bold = m_weight != 0, italic = m_style != 0;
    // The shadow and the outline are drawn in the plain weight and style;
    // only the shown text itself takes the control's.
    if (m_shadow) TextOut(1, 1, text, len, m_fontType, m_fontHeight, kStaticShadowColour);
    if (m_outline) {
        TextOut(-1, 0, text, len, m_fontType, m_fontHeight, m_outlineColor);
        TextOut(1, 0, text, len, m_fontType, m_fontHeight, m_outlineColor);
        TextOut(0, 1, text, len, m_fontType, m_fontHeight, m_outlineColor);
    }
    const uint32_t colour = static_cast<uint32_t>(m_blue) * 65536u + static_cast<uint32_t>(m_green) * 256u +
                            static_cast<uint32_t>(m_red);
    TextOut(0, 0, text, len, m_fontType, m_fontHeight, colour, bold, italic);
}

void UIStaticText::SetText(const char* text, int32_t outline) {
    m_shownText = m_fullText = text ? text : "";
    m_outline = outline;
    m_cut = false;
    Invalidate();
}

template <typename Candidates>
void UIStaticText::CutToWidth(Candidates&& candidates) {
    m_cut = true;
    // candidates(k): the text of its first k characters. A text of under two
    // bytes is shown whole with the ellipsis, however wide; those are the first
    // one or two candidates at most.
    size_t shortest = 0;
    while (shortest < candidates.count && candidates(shortest + 1).size() < 2) ++shortest;
    // Otherwise the longest k whose first k - 1 characters fit with the ellipsis.
    // The width grows with the prefix, so halving finds it in a few measurements
    // where stepping back one character at a time would measure the text
    // hundreds of times.
    size_t best = 0;
    size_t low = shortest + 1, high = candidates.count;
    while (low <= high) {
        const size_t middle = low + (high - low) / 2;
        if (Width(candidates(middle - 1) + kEllipsis) <= m_w) {
            best = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    m_shownText = (best > shortest ? candidates(best - 1) : candidates(shortest)) + kEllipsis;
}

bool UIStaticText::ShowWholeIfFits(const char* text) {
    m_fullText = text ? text : "";
    m_cut = false;
    // Without a back buffer there is nothing to measure with: shown whole.
    if (m_dc && Width(m_fullText) > m_w) return false;
    m_shownText = m_fullText;
    Invalidate();
    return true;
}

void UIStaticText::SetTextEllipsis(const char* text) {
    if (ShowWholeIfFits(text)) return;
    // Steps back by whole characters of the code page, so no lead byte is left
    // without its trail byte.
    struct {
        std::vector<size_t> starts;
        const std::string* text;
        size_t count;
        std::string operator()(size_t k) const {
            return text->substr(0, k < count ? starts[k] : text->size());
        }
    } byCharacter{StaticCharacterStarts(m_fullText), &m_fullText, 0};
    byCharacter.count = byCharacter.starts.size();
    CutToWidth(byCharacter);
    Invalidate();
}

void UIStaticText::SetTextEllipsisWide(const char* text) {
    if (ShowWholeIfFits(text)) return;
    struct {
        std::u16string wide;
        size_t count;
        std::string operator()(size_t k) const {
            return platform::Utf16ToMultiByte(StaticTextCodePage(), wide.substr(0, std::min(k, count)));
        }
    } byUnit{platform::MultiByteToUtf16(StaticTextCodePage(), m_fullText), 0};
    byUnit.count = byUnit.wide.size();
    CutToWidth(byUnit);
    Invalidate();
}

void UIStaticText::SetTextFitWidth(const char* text) {
    m_cut = false;
    m_fullText = m_shownText = text ? text : "";
    Invalidate();
    Resize(Width(m_fullText) + kStaticFitMargin, m_h);
}

void UIStaticText::SetTextFitOrCut(const char* text, int32_t outline) {
    m_fullText = m_shownText = text ? text : "";
    m_outline = outline;
    m_cut = false;
    const int32_t width = GetTextWidth(m_fullText.c_str(), static_cast<int32_t>(m_fullText.size()), 0, m_fontHeight,
                                       m_weight != 0);
    if (width > m_w)
        SetTextEllipsis(m_fullText.c_str());
    else
        Resize(width, m_h);
    Invalidate();
}

void UIStaticText::SetNumber(int32_t n) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    m_shownText = m_fullText = text;
    m_cut = false;
    Invalidate();
}

void UIStaticText::SetTextColor(int32_t red, int32_t green, int32_t blue) {
    m_red = red;
    m_green = green;
    m_blue = blue;
    Invalidate();
}

void UIStaticText::SetFont(int32_t fontType, int32_t fontHeight, uint8_t weight, uint8_t style) {
    m_fontType = fontType;
    m_fontHeight = fontHeight;
    m_weight = weight;
    m_style = style;
}

void UIStaticText::OnMouseMove(int32_t x, int32_t y) {
    OnMouseHover(x, y);
    UIPassThroughWnd::OnMouseMove(x, y);
}
void UIStaticText::OnMouseHover(int32_t, int32_t) {
    if (m_cut) controls::ShowBalloonAt(*this, m_fullText, kCutTipX, kCutTipY);
}

// ---------------------------------------------------------------------------

void UIStaticBitmap::SetBitmap(const char* path) {
    if (!path) return;
    m_bitmap = path;
    if (CBitmapRes* bitmap = controls::LoadSizingBitmap(m_bitmap)) {
        m_w = bitmap->m_width;
        m_h = bitmap->m_height;
    }
}

void UIStaticBitmap::SetToolTip(const char* text) {
    if (text) m_toolTip = text;
}

void UIStaticBitmap::OnDraw() {
    if (m_bitmap.empty()) return;
    if (m_state == LOOK_BITMAP)
        DrawBitmap(0, 0, controls::LoadUIBitmap(m_bitmap), false);
    else if (m_state == LOOK_NONE)
        ClearDC(controls::kColorKey);
}

void UIStaticBitmap::OnMouseHover(int32_t x, int32_t y) {
    if (m_toolTip.empty()) return;
    if (m_forwardHover && m_parent) m_parent->OnMouseHover(x, y);
    controls::ShowBalloonAt(*this, m_toolTip, 0, kBitmapTipY);
}

UIStaticText* AddStaticText(UIWindow& parent, int32_t x, int32_t y, int32_t w, int32_t h, int32_t fontHeight,
                            uint8_t weight, int32_t r, int32_t g, int32_t b) {
    auto text = std::make_unique<UIStaticText>();
    text->Create(w, h);
    text->Move(x, y);
    text->SetFont(0, fontHeight, weight, 0);
    text->SetTextColor(r, g, b);
    UIStaticText* raw = text.get();
    parent.AddChild(std::move(text));
    return raw;
}
