// The text operations of windows: colour escapes, measuring, wrapping,
// shortening and link markup. Texts are stepped by whole characters of the
// current code page, so a double-byte character is never split.
#include <algorithm>
#include <cstring>

#include "3dlib/dc.h"
#include "base/clientinfo.h"
#include "platform/codepage.h"
#include "platform/gdi.h"
#include "ui/controls/tagmgr.h"
#include "ui/language.h"
#include "ui/uitext.h"
#include "ui/uiwindow.h"
#include "ui/windows/uinewchatwnd.h"

namespace uitext {

namespace {
// Upper and lower case digits both count; -1 marks any other character, which is how IsColorEscape
// rejects a malformed escape.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

// For p before end the result lies past p and not past end, so loops that step with it finish. The
// clamp matters when a counted run stops after the first byte of a double-byte character.
const char* Next(const char* p, const char* end) {
    if (p >= end) return end;
    const char* next = LanguageCharNext(p);
    if (next <= p) next = p + 1;  // a zero byte inside a counted run
    return std::min(next, end);
}

// A len of 0 means the whole string and a negative len means no text. A positive len is an upper
// limit, since a zero byte before it ends the count: "abc" with len 10 gives 3.
int32_t Length(const char* text, int32_t len) {
    if (!text || len < 0) return 0;
    if (len == 0) return static_cast<int32_t>(std::strlen(text));
    return static_cast<int32_t>(strnlen(text, static_cast<size_t>(len)));
}

// The distance to end is tested before p[0] is read, so p may equal end. A '^' followed by too few
// hex digits is ordinary text.
bool IsColorEscape(const char* p, const char* end) {
    if (!p || end - p < kColorCodeLength || p[0] != '^') return false;
    for (int i = 1; i < kColorCodeLength; ++i)
        if (HexValue(p[i]) < 0) return false;
    return true;
}

// The caller must have checked p with IsColorEscape, because HexValue's -1 is not caught here. The
// first digit pair lands in the lowest byte: "^FF8000" gives 0xFF | 0x80 << 8 | 0 << 16, which is
// 0x0080FF.
uint32_t EscapeColour(const char* p) {
    auto byte = [p](int i) { return static_cast<uint32_t>(HexValue(p[i]) * 16 + HexValue(p[i + 1])); };
    return byte(1) | byte(3) << 8 | byte(5) << 16;
}

Measurer::Measurer(CDCBitmap* dc, int32_t face, int32_t height, bool bold, bool italic)
    : m_dc(dc), m_face(face), m_height(height), m_bold(bold), m_italic(italic) {
    // The font is selected here because SetBold returns early when the weight does not change, so
    // it cannot be relied on for the first selection.
    m_dc.SetFont(face, height, bold, italic);
}

// m_bold picks the cache in Measure as well as the font, so the two must change together;
// otherwise widths of one weight would be stored under the other.
void Measurer::SetBold(bool bold) {
    if (bold == m_bold) return;
    m_bold = bold;
    m_dc.SetFont(m_face, m_height, m_bold, m_italic);
}

// Runs of one or two bytes, which cover the single characters the wrapping loops ask for, are
// looked up in a cache per weight; longer runs are measured on each call. An empty or null run
// measures 0.
int32_t Measurer::Measure(const char* p, const char* end, bool height) {
    if (!p || end <= p) return 0;
    const auto length = end - p;
    if (length <= 2) {
        // The length is part of the key so that a single byte cannot be confused with a pair whose
        // second byte is zero. "A" gives 0x10041 and "AB" gives 0x24241. The casts to uint8_t keep
        // bytes above 0x7F from sign-extending over the length bits.
        uint32_t key = static_cast<uint32_t>(length) << 16 | static_cast<uint8_t>(p[0]);
        if (length == 2) key |= static_cast<uint32_t>(static_cast<uint8_t>(p[1])) << 8;
        auto& cache = m_characters[m_bold ? 1 : 0];
        auto it = cache.find(key);
        if (it == cache.end()) {
            platform::SIZE size;
            m_dc.GetTextExtent(p, static_cast<int>(length), &size);
            it = cache.emplace(key, size).first;
        }
        return height ? it->second.cy : it->second.cx;
    }
    platform::SIZE size;
    m_dc.GetTextExtent(p, static_cast<int>(length), &size);
    return height ? size.cy : size.cx;
}

int32_t Measurer::Width(const char* p, const char* end) { return Measure(p, end, false); }

int32_t Measurer::Height(const char* p, const char* end) { return Measure(p, end, true); }

}  // namespace uitext

using namespace uitext;

namespace {

constexpr const char* kBlackEscape = "^000000";
constexpr const char* kEllipsis = "...";
// Limits of a chat-style wrap.
constexpr size_t kMaxWrappedLines = 1001;
// Counts characters stepped over, not bytes; the characters of a colour escape count too, although
// they take no visible room.
constexpr size_t kMaxLineCharacters = 1001;

constexpr const char* kItemOpen = "<ITEM>";
constexpr const char* kItemClose = "</ITEM>";
constexpr const char* kNaviOpen = "<NAVI>";
constexpr const char* kNaviClose = "</NAVI>";
constexpr const char* kQuestOpen = "<QUEST>";
constexpr const char* kQuestClose = "</QUEST>";
constexpr const char* kTipboxOpen = "<TIPBOX>";
constexpr const char* kTipboxClose = "</TIPBOX>";
constexpr const char* kUrlOpen = "<URL>";
constexpr const char* kUrlClose = "</URL>";
constexpr const char* kInfoOpen = "<INFO>";
constexpr const char* kInfoClose = "</INFO>";
// Looked for in HasLinkTag alone; the Strip and Extract functions below do not handle this tag.
constexpr const char* kItemLinkOpen = "<ITEML>";

// The remaining length is compared first, so memcmp does not read past end. end must not lie
// before p, as the difference is converted to an unsigned size.
bool StartsWith(const char* p, const char* end, const char* prefix) {
    const size_t n = std::strlen(prefix);
    return static_cast<size_t>(end - p) >= n && std::memcmp(p, prefix, n) == 0;
}

// Matches the two written characters backslash and n, not a newline byte; callers that also break
// at '\n' test for it separately.
bool IsLineBreakEscape(const char* p, const char* end) { return end - p >= 2 && p[0] == '\\' && p[1] == 'n'; }

// The code page UI texts are converted in when cut by characters.
int TextCodePage() { return g_codePage ? g_codePage : platform::kSystemAnsiCodePage; }

// Removes the last character of a wide text (a surrogate pair counts once).
void DropLastCharacter(std::u16string& wide) {
    if (wide.empty()) return;
    wide.pop_back();
    if (!wide.empty() && wide.back() >= 0xD800 && wide.back() <= 0xDBFF) wide.pop_back();
}

// Shortens a text that does not fit by whole characters until the rest and
// "..." fit or one character is left.
std::string CutWithEllipsis(Measurer& measure, const std::string& text, int32_t maxWidth) {
    // Cutting is done in UTF-16, where the last character can be found from the back; in a
    // double-byte code page a trailing byte alone does not tell where its character starts.
    std::u16string wide = platform::MultiByteToUtf16(TextCodePage(), text);
    auto characters = [](const std::u16string& w) {
        size_t count = 0;
        for (size_t i = 0; i < w.size(); ++i, ++count)
            if (w[i] >= 0xD800 && w[i] <= 0xDBFF && i + 1 < w.size()) ++i;
        return count;
    };
    std::string result;
    while (true) {
        // A character goes before the first measurement, as callers come here only with a text
        // that is too wide. With letters 10 wide, "..." 9 wide and maxWidth 40, "abcdef" is tried
        // as "abcde..." (59), "abcd..." (49) and "abc..." (39), which is returned. A single
        // character is kept and returned with the dots even if that is too wide.
        if (characters(wide) > 1) DropLastCharacter(wide);
        result = platform::Utf16ToMultiByte(TextCodePage(), wide) + kEllipsis;
        if (measure.Width(result) <= maxWidth || characters(wide) <= 1) return result;
    }
}

// Whether a text's full width is at least 1: some character of it takes
// room (measured one by one, so long texts are not laid out whole).
bool HasWidth(Measurer& measure, const char* text, const char* end) {
    for (const char* p = text; p < end;) {
        const char* next = Next(p, end);
        if (measure.Width(p, next) > 0) return true;
        p = next;
    }
    return false;
}

}  // namespace

// Returns end, not null, when no escape is found, so callers can append up to the result without a
// test. Stepping by characters keeps a '^' byte that is the second half of a double-byte character
// from being taken for an escape.
const char* UIWindow::FindColorCode(const char* p, const char* end) {
    if (!p) return nullptr;
    for (const char* q = p; q < end; q = Next(q, end))
        if (IsColorEscape(q, end)) return q;
    return end;
}

// Without an escape at p, the same pointer comes back and colour keeps its old value. The bounded
// strnlen lets it be called close to the terminating zero.
const char* UIWindow::ParseColorCode(const char* p, uint32_t& colour) {
    if (!p) return nullptr;
    const char* end = p + strnlen(p, kColorCodeLength);
    if (!IsColorEscape(p, end)) return p;
    colour = EscapeColour(p);
    return p + kColorCodeLength;
}

std::string UIWindow::RemoveColorCodes(const char* text) {
    std::string out;
    if (!text) return out;
    const char* end = text + std::strlen(text);
    const char* p = text;
    while (p < end) {
        uint32_t colour = 0;
        p = ParseColorCode(p, colour);
        // Directly after one escape this may find another at p itself; the empty append does no
        // harm and the next round skips that escape. "^FF0000Red^000000x" becomes "Redx".
        const char* stop = FindColorCode(p, end);
        out.append(p, stop);
        p = stop;
    }
    return out;
}

std::string UIWindow::RemoveColorCodesKeepFont(const char* text) {
    if (!text) return {};
    const int length = static_cast<int>(std::strlen(text));
    // The font escape counts only at the very start of the text, where it takes three bytes.
    // Anything else falls back to plain removal.
    if (length < 3 || FindFontEscape(text, length) != 0) return RemoveColorCodes(text);
    const std::string font(text, 3);
    std::string out;
    const char* end = text + length;
    const char* p = text;
    while (p < end) {
        uint32_t colour = 0;
        const char* piece = ParseColorCode(p, colour);
        // Each removed colour escape is replaced by the leading font escape, so the following
        // piece still names its font. With F for that escape, "Fab^FF0000cd" becomes "FabFcd".
        if (piece != p && p != text) out += font;
        const char* stop = FindColorCode(piece, end);
        out.append(piece, stop);
        p = stop;
    }
    return out;
}

int32_t UIWindow::GetTextWidth(const char* text, int32_t len, int32_t face, int32_t height, bool bold, bool italic) {
    TextSize size;
    GetTextSize(&size, text, len, face, height, bold, italic);
    return size.cx;
}

int32_t UIWindow::GetTextHeight(const char* text, int32_t len, int32_t face, int32_t height, bool bold, bool italic) {
    TextSize size;
    GetTextSize(&size, text, len, face, height, bold, italic);
    return size.cy;
}

// Measures the text as one run, with markup counted as ordinary characters. The size is zeroed
// before the early return, so a window without a back buffer or an empty text reports 0 by 0;
// GetTextWidth and GetTextHeight rely on this.
void UIWindow::GetTextSize(TextSize* size, const char* text, int32_t len, int32_t face, int32_t height, bool bold,
                           bool italic) {
    if (!size) return;
    *size = TextSize{};
    const int32_t n = Length(text, len);
    if (!m_dc || n == 0) return;
    Measurer measure(m_dc.get(), face, height, bold, italic);
    platform::SIZE extent;
    measure.Context().GetTextExtent(text, n, &extent);
    size->cx = extent.cx;
    size->cy = extent.cy;
}

int32_t UIWindow::GetColoredTextWidth(const char* text, int32_t len, int32_t face, int32_t height, bool bold) {
    const int32_t n = Length(text, len);
    if (!m_dc || n == 0) return 0;
    // This width still includes the escapes as if they were drawn; the correction below takes room
    // for them off again.
    int32_t width = GetTextWidth(text, n, face, height, bold);
    const char* end = text + n;
    const char* first = FindColorCode(text, end);
    // Only the first escape decides: if it is black, or there is none, the width stays as
    // measured. If the black escape measures 42 in the fixed font, the correction is 2 * 42 - 6 =
    // 78, whatever font the text itself uses.
    if (first != end && EscapeColour(first) != 0) {
        // One correction for the escapes, however many there are.
        width -= 2 * GetTextWidth(kBlackEscape, 0, kFixedFace, kFixedHeight, false) - 6;
    }
    return width;
}

// Adds up the heights of the characters as if stacked one below the other.
int32_t UIWindow::GetVerticalTextHeight(const char* text, int32_t len, int32_t face, int32_t height, bool bold) {
    const int32_t n = Length(text, len);
    if (!m_dc || n == 0) return 0;
    const char* p = text;
    const char* end = text + n;
    const int escape = FindFontEscape(text, n);
    // FindFontEscape gives an offset below n when it finds an escape. Measuring starts behind its
    // three bytes, so whatever stands before the escape is left out too.
    if (escape < n) p = text + escape + 3;
    Measurer measure(m_dc.get(), face, height, bold);
    int32_t sum = 0;
    for (const char* q = p; q < end;) {
        const char* next = Next(q, end);
        sum += measure.Height(q, next);
        q = next;
    }
    return sum;
}

// Adds the widths of single characters and skips bold marks, colour escapes and written line
// breaks. A break does not restart the sum, so a text of several lines gives the width of all of
// them side by side.
int32_t UIWindow::GetRichTextWidth(const char* text, int32_t face, int32_t height, bool defaultBold) {
    if (!m_dc || !text) return 0;
    const char* end = text + std::strlen(text);
    Measurer measure(m_dc.get(), face, height, defaultBold);
    int32_t sum = 0;
    for (const char* p = text; p < end;) {
        if (StartsWith(p, end, "^b")) {
            measure.SetBold(true);
            p += 2;
        } else if (StartsWith(p, end, "^/b")) {
            // The closing mark returns to the caller's default weight, so a text that is bold by
            // default stays bold after it.
            measure.SetBold(defaultBold);
            p += 3;
        } else if (IsColorEscape(p, end)) {
            p += kColorCodeLength;
        } else if (IsLineBreakEscape(p, end)) {
            p += 2;
        } else {
            const char* next = Next(p, end);
            sum += measure.Width(p, next);
            p = next;
        }
    }
    return sum;
}

// Replaces the contents of lines and breaks between characters, not words. With characters 10 wide
// and maxWidth 25, "abcde" gives "ab", "cd" and "e"; a line that fits exactly is not broken.
void UIWindow::SplitTextLines(const char* text, int32_t maxWidth, int32_t face, int32_t height, bool bold,
                              std::vector<std::string>& lines) {
    lines.clear();
    if (!m_dc || !text) return;
    const char* end = text + std::strlen(text);
    Measurer measure(m_dc.get(), face, height, bold);
    std::string line;
    int32_t width = 0;
    bool pending = false;  // the current line holds characters not yet appended
    for (const char* p = text; p < end;) {
        if (*p == '\n' || IsLineBreakEscape(p, end)) {
            lines.push_back(line);
            line.clear();
            width = 0;
            // A break at the very end adds no empty last line: "a\n" gives one line, while "a\n\n"
            // gives "a" and an empty one.
            pending = false;
            p += *p == '\n' ? 1 : 2;
            continue;
        }
        const char* next = Next(p, end);
        const int32_t w = measure.Width(p, next);
        if (maxWidth >= width + w) {
            width += w;
        } else {
            // Also a line still empty: a first character wider than maxWidth gets an empty line before it.
            lines.push_back(line);
            line.clear();
            width = w;
        }
        line.append(p, next);
        pending = true;
        p = next;
    }
    if (pending) lines.push_back(line);
}

// Like SplitTextLines, but bold marks and colour escapes are copied into the lines without adding
// width, and a colour is repeated at the start of continued lines.
void UIWindow::WrapText(const char* text, int32_t maxWidth, int32_t face, int32_t height, bool defaultBold,
                        std::vector<std::string>& lines) {
    lines.clear();
    if (!m_dc || !text) return;
    // Without a usable limit the width of the whole text becomes the limit, so lines end only at
    // explicit breaks.
    if (maxWidth < 1) maxWidth = GetRichTextWidth(text, face, height, defaultBold);
    const char* end = text + std::strlen(text);
    Measurer measure(m_dc.get(), face, height, defaultBold);
    std::string line;
    std::string colour;  // the last colour escape seen, carried into continued lines
    int32_t width = 0;
    bool pending = false;
    auto startLine = [&](bool carryColour) {
        // The repeated escape takes no width, so width starts at 0 either way. A newline byte and
        // a wrap by width carry the colour on; the written backslash-n starts a line without it.
        line = carryColour ? colour : std::string();
        width = 0;
    };
    for (const char* p = text; p < end;) {
        if (*p == '\n') {
            lines.push_back(line);
            startLine(true);
            // The new line may already hold the carried colour, so its being non-empty does not
            // show that there is text to store; pending does.
            pending = false;
            ++p;
            continue;
        }
        if (IsLineBreakEscape(p, end)) {
            lines.push_back(line);
            startLine(false);
            pending = false;
            p += 2;
            continue;
        }
        if (StartsWith(p, end, "^b") || StartsWith(p, end, "^/b")) {
            const bool on = p[1] == 'b';
            // The weight must change before the next character is measured, as bold and normal
            // characters may differ in width.
            measure.SetBold(on ? true : defaultBold);
            const size_t n = on ? 2 : 3;
            line.append(p, n);
            p += n;
            pending = true;
            continue;
        }
        if (IsColorEscape(p, end)) {
            colour.assign(p, kColorCodeLength);
            line.append(p, kColorCodeLength);
            p += kColorCodeLength;
            // Markup counts as content here: a last line holding nothing but an escape is still
            // stored.
            pending = true;
            continue;
        }
        const char* next = Next(p, end);
        const int32_t w = measure.Width(p, next);
        if (maxWidth >= width + w) {
            width += w;
        } else {
            lines.push_back(line);  // as SplitTextLines, also a line holding no character yet
            startLine(true);
            width = w;
        }
        line.append(p, next);
        pending = true;
        p = next;
    }
    if (pending) lines.push_back(line);
}

// Adds to lines without clearing them, unlike SplitTextLines and WrapText. Text beyond the line
// limit of one call is dropped.
void UIWindow::WrapColoredText(const char* text, std::vector<std::string>& lines, int32_t maxWidth) {
    if (!m_dc || !text || !*text) return;
    const char* end = text + std::strlen(text);
    Measurer measure(m_dc.get(), kFixedFace, kFixedHeight, false);
    if (!HasWidth(measure, text, end)) return;
    const int32_t escapeWidth = measure.Width(kBlackEscape, kBlackEscape + kColorCodeLength);
    const char* p = text;
    size_t produced = 0;
    while (p < end && produced < kMaxWrappedLines) {
        std::string line;
        int32_t width = 0;
        size_t characters = 0;
        bool brokeAtReturn = false;
        // Reaching the character limit ends the line just as running out of room does; the rest
        // continues on the next line.
        while (p < end && characters < kMaxLineCharacters) {
            // '\r' and '\n' each end a line by themselves, so "a\r\nb" gives "a", a line with one
            // space, and "b".
            if (*p == '\r' || *p == '\n') {
                ++p;
                brokeAtReturn = true;
                break;
            }
            if (*p == '[' && characters > 0) {
                // A bracketed token is not cut when it fits on a line of its own.
                const char* close = static_cast<const char*>(std::memchr(p, ']', static_cast<size_t>(end - p)));
                if (close) {
                    const int32_t token = measure.Width(p, close + 1);
                    // With maxWidth 100, 60 used and a token of 50, the line ends before '[' and
                    // the token starts the next one. A token wider than a whole line is not moved,
                    // since it would have to be cut there as well. The test for characters > 0
                    // above keeps a token at the start of a line from ending it empty.
                    if (width + token > maxWidth && token <= maxWidth) break;
                }
            }
            const char* next = Next(p, end);
            int32_t w = measure.Width(p, next);
            // The '^' is charged the whole escape in advance and its digits then add their own
            // widths back. With 6 per character that is 6 - 42 = -36, then 6 * 6 = 36, so the
            // escape ends up taking no room.
            if (IsColorEscape(p, end)) w -= escapeWidth;
            // A character wider than the line stands alone on its line: ending the line before it
            // would store the same empty line up to the line limit and lose the rest of the text.
            if (width + w > maxWidth && characters > 0) break;
            width += w;
            line.append(p, next);
            ++characters;
            p = next;
        }
        // Nothing was consumed in this case, so going on would repeat the same position.
        if (line.empty() && !brokeAtReturn) break;
        // An empty line made by a return is stored as one space, so this call adds no empty string
        // to lines.
        lines.push_back(line.empty() ? std::string(" ") : line);
        ++produced;
    }
}

// Adds one entry to lines and one to hardBreaks for each line, so the two stay parallel if they
// had the same size before the call. The flag tells a line ended by a return from one ended by
// width or by the end of the text.
void UIWindow::WrapPlainText(const char* text, std::vector<std::string>& lines, std::vector<bool>& hardBreaks,
                             int32_t maxWidth) {
    if (!m_dc || !text || !*text) return;
    const char* end = text + std::strlen(text);
    Measurer measure(m_dc.get(), kFixedFace, kFixedHeight, false);
    if (!HasWidth(measure, text, end)) return;
    const char* p = text;
    while (p < end) {
        std::string line;
        int32_t width = 0;
        bool hard = false;
        while (p < end) {
            // Only '\r' breaks here. A '\n' without one before it is measured and stored like any
            // other character, and so are colour escapes.
            if (*p == '\r') {
                // The return and the byte after it stay with the line.
                const char* stop = std::min(p + 2, end);
                // For "\r\n" both bytes are kept, so joining the lines restores the text. The
                // limit at end covers a '\r' that is the last byte.
                line.append(p, stop);
                p = stop;
                hard = true;
                break;
            }
            const char* next = Next(p, end);
            const int32_t w = measure.Width(p, next);
            // A character wider than the line stands alone on its line.
            if (width + w > maxWidth && !line.empty()) break;
            width += w;
            line.append(p, next);
            p = next;
        }
        if (line.empty()) break;
        lines.push_back(line);
        hardBreaks.push_back(hard);
    }
}

// Returns either the given pointer or a buffer shared by all calls, so a result must be copied if
// it is needed after the next shortening.
const char* UIWindow::GetShortenedText(const char* text, int32_t maxWidth, int32_t face, int32_t height, bool bold) {
    static std::string shortened;
    if (!text) return nullptr;
    if (!m_dc) return text;
    const char* end = text + std::strlen(text);
    Measurer measure(m_dc.get(), face, height, bold);
    if (measure.Width(text, end) <= maxWidth) return text;
    // Room for the dots is set aside first. With maxWidth 50, dots 9 wide and characters 10 wide,
    // 41 remains and four characters are kept.
    const int32_t room = maxWidth - measure.Width(kEllipsis, kEllipsis + 3);
    int32_t sum = 0;
    const char* p = text;
    while (p < end) {
        const char* next = Next(p, end);
        const int32_t w = measure.Width(p, next);
        if (sum + w > room) break;
        sum += w;
        p = next;
    }
    // Not even one character fits beside the dots, or the room is negative: the text comes back
    // unshortened.
    if (p == text) return text;
    shortened.assign(text, p);
    shortened += kEllipsis;
    return shortened.c_str();
}

std::string UIWindow::GetShortenedString(const char* text, int32_t maxWidth, int32_t face, int32_t height, bool bold) {
    if (!text) return std::string();
    // Markup is taken out before measuring, so hidden tags neither use up width nor get cut in the
    // middle. The result is returned by value and does not depend on a shared buffer.
    std::string shown = StripUrlTag(text);
    shown = StripNaviTag(shown.c_str());
    shown = StripTipboxTag(shown.c_str());
    shown = StripItemTag(shown.c_str());
    shown = StripInfoTag(shown.c_str());
    shown = CTagMgr::ReplaceNaviLink(UINewChatWnd::ConvertChatTagsIfOpen(shown));
    shown = StripQuestTag(shown.c_str());
    // Without a back buffer nothing can be measured, so the text is returned without its tags but
    // at full length.
    if (!m_dc) return shown;
    Measurer measure(m_dc.get(), face, height, bold);
    if (measure.Width(shown) <= maxWidth) return shown;
    return CutWithEllipsis(measure, shown, maxWidth);
}

// The text is measured as it stands, in the fixed font: tags and colour escapes use up width here,
// unlike in GetShortenedString.
std::string UIWindow::FitStringToWidth(const char* text, int32_t maxWidth) {
    if (!text) return std::string();
    // At least one pixel wide: a back buffer of no width measures nothing, and a text that
    // does not fit would come back whole as if it fitted.
    if (!m_dc) Resize(std::max(maxWidth, 1), 15);
    Measurer measure(m_dc.get(), kFixedFace, kFixedHeight, false);
    const std::string whole(text);
    if (measure.Width(whole) <= maxWidth) return whole;
    return CutWithEllipsis(measure, whole, maxWidth);
}

// Limits bytes, not pixels, and cuts between characters: with two-byte characters and a limit of
// 5, four bytes remain. The result is the given pointer or a buffer that the next cut overwrites.
const char* UIWindow::CutTextToBytes(const char* text, int32_t maxBytes) {
    static std::string cut;
    if (!text) return nullptr;
    const size_t length = std::strlen(text);
    if (maxBytes >= 0 && length <= static_cast<size_t>(maxBytes)) return text;
    const char* end = text + length;
    const char* p = text;
    while (p < end) {
        const char* next = Next(p, end);
        if (next - text > maxBytes) break;
        p = next;
    }
    // When the first character alone exceeds the limit, as with a limit of 0, the whole text is
    // returned.
    if (p == text) return text;
    cut.assign(text, p);
    return cut.c_str();
}

namespace {
// Removes every complete open/close tag pair; the text between them stays or
// goes with it. An opening tag without its closing tag keeps the rest as it stands.
std::string RemoveTagPairs(const char* text, const char* openTag, const char* closeTag, bool keepBody) {
    const std::string source(text);
    const size_t openLength = std::strlen(openTag), closeLength = std::strlen(closeTag);
    std::string out;
    size_t pos = 0;
    while (true) {
        const size_t open = source.find(openTag, pos);
        if (open == std::string::npos) break;
        // The search starts behind the opening tag and takes the nearest closing tag; a second
        // opening tag in between is treated as part of the body.
        const size_t close = source.find(closeTag, open + openLength);
        if (close == std::string::npos) break;
        out.append(source, pos, open - pos);
        if (keepBody) out.append(source, open + openLength, close - open - openLength);
        // Scanning resumes behind the closing tag, so tags inside a kept body are not looked at
        // again.
        pos = close + closeLength;
    }
    out.append(source, pos, std::string::npos);
    return out;
}
}  // namespace

std::string UIWindow::StripTag(const char* text, const char* openTag, const char* closeTag) {
    if (!text) return std::string();
    // Two empty tags would match at the current position without moving it, and the loop in
    // RemoveTagPairs would not end.
    if (!openTag || !closeTag || !*openTag || !*closeTag) return text;
    return RemoveTagPairs(text, openTag, closeTag, true);
}

std::string UIWindow::StripItemTag(const char* text) { return StripTag(text, kItemOpen, kItemClose); }
std::string UIWindow::StripNaviTag(const char* text) { return StripTag(text, kNaviOpen, kNaviClose); }
std::string UIWindow::StripQuestTag(const char* text) { return StripTag(text, kQuestOpen, kQuestClose); }
std::string UIWindow::StripTipboxTag(const char* text) { return StripTag(text, kTipboxOpen, kTipboxClose); }
std::string UIWindow::StripUrlTag(const char* text) { return StripTag(text, kUrlOpen, kUrlClose); }

// Unlike the other Strip functions, the text between the tags goes too, because it is data
// attached to a link rather than shown text.
std::string UIWindow::StripInfoTag(const char* text) {
    if (!text) return std::string();
    return RemoveTagPairs(text, kInfoOpen, kInfoClose, false);
}

// Adds one entry for each complete tag pair. A position is a byte offset into the text as shown,
// without these tags and without info blocks. "ab", a link showing "cd", "e" and a link showing
// "fg" give positions 2 and 5.
void UIWindow::ExtractTagSections(const char* text, const char* openTag, const char* closeTag,
                                  std::vector<TagSection>& sections) {
    if (!text || !openTag || !closeTag || !*openTag || !*closeTag) return;
    const std::string source(text);
    const size_t openLength = std::strlen(openTag), closeLength = std::strlen(closeTag);
    size_t open = source.find(openTag);
    if (open == std::string::npos) return;
    // Info blocks between links are left out of the count, but tags of other kinds still count
    // with all their bytes.
    auto shownLength = [&](size_t from, size_t to) {
        return static_cast<int32_t>(StripInfoTag(source.substr(from, to - from).c_str()).size());
    };
    int32_t position = shownLength(0, open);
    while (true) {
        const size_t bodyStart = open + openLength;
        const size_t close = source.find(closeTag, bodyStart);
        // A link that is not closed ends the scan; the sections found before it stay in the list.
        if (close == std::string::npos) return;
        const std::string body = source.substr(bodyStart, close - bodyStart);
        TagSection section;
        section.position = position;
        const size_t info = body.find(kInfoOpen);
        if (info != std::string::npos) {
            section.display = body.substr(0, info);
            const size_t infoStart = info + std::strlen(kInfoOpen);
            const size_t infoEnd = body.find(kInfoClose, infoStart);
            // An info block without its closing tag runs to the end of the body.
            section.info = body.substr(infoStart, infoEnd == std::string::npos ? std::string::npos : infoEnd - infoStart);
        } else {
            section.display = body;
        }
        // Only the displayed part moves the position on; the info text and anything after it in
        // the body do not.
        position += static_cast<int32_t>(section.display.size());
        sections.push_back(std::move(section));
        const size_t after = close + closeLength;
        open = source.find(openTag, after);
        if (open == std::string::npos) return;
        position += shownLength(after, open);
    }
}

void UIWindow::ExtractNaviSections(const char* text, std::vector<TagSection>& sections) {
    ExtractTagSections(text, kNaviOpen, kNaviClose, sections);
}
void UIWindow::ExtractTipboxSections(const char* text, std::vector<TagSection>& sections) {
    ExtractTagSections(text, kTipboxOpen, kTipboxClose, sections);
}
void UIWindow::ExtractUrlSections(const char* text, std::vector<TagSection>& sections) {
    ExtractTagSections(text, kUrlOpen, kUrlClose, sections);
}

// An opening tag is enough, whether or not it is closed, so a true result does not promise that an
// Extract function will find a section.
bool UIWindow::HasLinkTag(const char* text) {
    if (!text) return false;
    for (const char* tag : {kUrlOpen, kItemOpen, kTipboxOpen, kNaviOpen, kItemLinkOpen, kQuestOpen})
        if (std::strstr(text, tag)) return true;
    return false;
}
