/*
 * Turns the input method's state, handed over as window messages, into small drawn windows. The
 * candidate and composition windows copy the sender's texts into members, resize to them and
 * invalidate; their drawing uses those copies, so the sent pointers need to live only for the
 * call. The key stroke window keeps no text and reads g_language while it draws. g_languageType
 * chooses the candidate layout once when measuring and again when drawing, so those two places
 * have to change together.
 */
#include "ui/imewindows.h"

#include <algorithm>

#include "base/clientinfo.h"
#include "base/msgformat.h"
#include "ui/language.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"

namespace {

enum : int32_t { kImeKindKorean = 0, kImeKindJapanese = 2, kImeKindSimplifiedChinese = 3, kImeKindTraditionalChinese = 4 };
constexpr int32_t kImeTextHeight = 12;
constexpr int32_t kImeEntryGap = 8;
constexpr uint32_t kImeBlack = 0x000000;
constexpr uint32_t kImeRed = 0x0000FF;          // GDI order
constexpr uint32_t kImeArrowLit = 0xFF9F70;     // light blue, GDI order
constexpr uint32_t kImeArrowGrey = 0xD2D2D2;

// Packs the skin's colour with red in the lowest byte and a full top byte: r 0x10, g 0x20, b 0x30
// give 0xFF302010. Without a skin manager the result is opaque black.
uint32_t ImeChipFill(int32_t x, int32_t y) {
    int32_t r = 0, g = 0, b = 0;
    if (CSkinMgr* skins = CSkinMgr::Instance()) skins->GetChipColor(x, y, r, g, b);
    return 0xFF000000u | (static_cast<uint32_t>(b & 0xFF) << 16) | (static_cast<uint32_t>(g & 0xFF) << 8) |
           static_cast<uint32_t>(r & 0xFF);
}

}  // namespace

// Measuring and drawing both use this text, so the widths match what is painted. The number shown
// is one-based, index 0 giving "1 ...", and the index must lie inside the array of nine because it
// is not checked.
std::string UICandidateWnd::EntryText(int32_t index) const {
    return FormatMsgCut(300, "%d %s", index + 1, m_candidates[static_cast<size_t>(index)]);
}

// With 20 candidates, selection 13 gives page 1, entry 4, last page 2 and 9 entries; selection 19
// gives page 2, entry 1 and the 2 entries left over. No candidates give the all-zero record, and
// that test must precede the clamp, whose upper bound would otherwise be -1.
CandidatePage CandidatePageFor(int32_t selection, int32_t count) {
    CandidatePage page;
    if (count <= 0) return page;
    selection = std::clamp(selection, 0, count - 1);
    const int32_t first = selection / UICandidateWnd::kPageSize * UICandidateWnd::kPageSize;
    page.selected = selection % UICandidateWnd::kPageSize;
    page.page = selection / UICandidateWnd::kPageSize;
    page.pageLimit = (count - 1) / UICandidateWnd::kPageSize;
    page.count = std::min(first + UICandidateWnd::kPageSize, count) - first;
    return page;
}

intptr_t UICandidateWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                 intptr_t y) {
    if (message != MSG_SET_CANDIDATES) return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    const auto* texts = reinterpret_cast<const char* const*>(wparam);
    const auto* page = reinterpret_cast<const CandidatePage*>(lparam);
    if (!page) return 0;
    m_page = *page;
    // The count bounds every later loop over the nine texts, here and in OnDraw, so it is limited
    // before its first use.
    m_page.count = std::clamp(m_page.count, 0, kPageSize);
    for (int32_t i = 0; i < kPageSize; ++i) {
        // Slots past the count are emptied too, so no text of an earlier page stays behind.
        const char* text = texts && i < m_page.count ? texts[i] : nullptr;
        m_candidates[static_cast<size_t>(i)] = text ? text : "";
    }
    int32_t width = 0;
    int32_t height = m_h;
    for (int32_t i = 0; i < m_page.count; ++i) {
        const std::string entry = EntryText(i);
        const int32_t w = GetTextWidth(entry.c_str(), 0, 0, kImeTextHeight, false);
        // Japanese entries stand below each other and need the widest one; the others stand in a
        // row and need the sum. Text widths 30 and 50 give 58 or 96, and so a window 80 or 118
        // wide.
        width = g_languageType == kImeKindJapanese ? std::max(width, w + kImeEntryGap) : width + w + kImeEntryGap;
    }
    if (g_languageType == kImeKindJapanese) height = m_page.count * 20 + 14;
    Resize(width + 22, height);
    Invalidate();
    return 0;
}

void UICandidateWnd::OnDraw() {
    DrawSysBox(0, 0, m_w, m_h);
    const int32_t kind = g_languageType;
    if (kind == kImeKindJapanese) {
        for (int32_t i = 0; i < m_page.count; ++i) {
            const std::string entry = EntryText(i);
            const int32_t y = 12 + i * 20;
            if (i == m_page.selected) {
                const int32_t w = GetTextWidth(entry.c_str(), 0, 0, kImeTextHeight, false);
                FillBox(8, y - 2, w + 4, 16, ImeChipFill(6, 2));
            }
            TextOut(10, y, entry.c_str(), 0, 0, kImeTextHeight, kImeBlack);
        }
        const std::string pages = FormatMsgCut(64, "%d / %d", m_page.page + 1, m_page.pageLimit + 1);
        TextOutRightAligned(110, 192, pages.c_str(), 0, 0, kImeTextHeight, kImeBlack);
        return;
    }
    // A language kind without a layout gets the empty box only.
    if (kind != kImeKindKorean && kind != kImeKindSimplifiedChinese && kind != kImeKindTraditionalChinese) return;
    int32_t x = 14;
    for (int32_t i = 0; i < m_page.count; ++i) {
        const std::string entry = EntryText(i);
        // The Korean list does not mark the selected entry.
        const bool red = kind != kImeKindKorean && i == m_page.selected;
        TextOut(x, 12, entry.c_str(), 0, 0, kImeTextHeight, red ? kImeRed : kImeBlack);
        x += GetTextWidth(entry.c_str(), 0, 0, kImeTextHeight, false) + kImeEntryGap;
    }
    // An arrow is lit while there is a page on its side: on page 0 with last page 2 the left one
    // is grey and the right one lit.
    FillTriangle(8, 18, 14, 10, 14, 26, m_page.page > 0 ? kImeArrowLit : kImeArrowGrey);
    FillTriangle(m_w - 8, 18, m_w - 14, 10, m_w - 14, 26, m_page.page < m_page.pageLimit ? kImeArrowLit : kImeArrowGrey);
}

intptr_t UICompositionWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                   intptr_t y) {
    if (message != MSG_SET_COMPOSITION) return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    const auto* text = reinterpret_cast<const char*>(wparam);
    // Null leaves the window as it was, while an empty text clears the composition and shrinks the
    // window.
    if (!text) return 0;
    m_composition = text;
    const int32_t textWidth = m_composition.empty() ? 0 : GetTextWidth(m_composition.c_str(), 0, 0, kImeTextHeight, false);
    const int32_t width = WidthForText(textWidth);
    // The width moves in steps, so most typed characters need a redraw but no new size.
    if (width != m_w) Resize(width, 34);
    Invalidate();
    return 0;
}

// Adding 27 before the division rounds up: a text of 36 pixels gives 83 / 28 * 28 = 56, one of 37
// gives 84. An empty text comes to 28 and is raised to 34.
int32_t UICompositionWnd::WidthForText(int32_t textWidth) {
    return std::max((std::max(textWidth, 0) + 20 + 27) / 28 * 28, 34);
}

void UICompositionWnd::OnDraw() {
    DrawSysBox(0, 0, m_w, m_h);
    TextOut(10, 12, m_composition.c_str(), 0, 0, kImeTextHeight, kImeBlack);
}

void UIKeyStrokeWnd::OnDraw() {
    if (g_languageType != kImeKindTraditionalChinese) return;
    FillBox(1, 1, m_w - 2, m_h - 2, ImeChipFill(2, 2));
    const uint32_t border = ImeChipFill(22, 2);
    FillBox(0, 0, m_w, 1, border);
    FillBox(0, m_h - 1, m_w, 1, border);
    FillBox(0, 0, 1, m_h, border);
    FillBox(m_w - 1, 0, 1, m_h, border);
    if (!g_language) return;
    const char* reading = g_language->GetReadingString();
    for (int32_t i = 0; i < 4; ++i) {
        const char* symbol = reading + 2 * i;
        // The reading string is taken as two-byte symbols. The first byte is tested before the
        // second, and either NUL ends the loop, so nothing behind the terminator is read and a
        // lone last byte is not drawn.
        if (symbol[0] == '\0') break;
        if (symbol[1] == '\0') break;
        TextOut(2 + 14 * i, 2, symbol, 2, 0, kImeTextHeight, kImeBlack);
    }
}

void RegisterImeWindows() {
    // The factory sizes and places them (the candidate list by the input language).
    UIWindowMgr::RegisterWindow(UIWindowMgr::WID_CANDIDATE, [] { return std::make_unique<UICandidateWnd>(); });
    UIWindowMgr::RegisterWindow(UIWindowMgr::WID_COMPOSITION, [] { return std::make_unique<UICompositionWnd>(); });
    UIWindowMgr::RegisterWindow(UIWindowMgr::WID_READING, [] { return std::make_unique<UIKeyStrokeWnd>(); });
}
