/*
 * Draws and measures multi-byte text by cutting it into runs at the character-set switches. For
 * each run SelectRun converts the bytes to UTF-16 and selects a font of the run's character set,
 * with the face, height and style that SetFont stored. The device context is borrowed from the CDC
 * in the constructor and handed back, with its first font restored, in the destructor. The
 * language and service globals decide what face 0 means.
 */
#include "3dlib/textdc.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "3dlib/dc.h"
#include "3dlib/fontmgr.h"
#include "base/clientinfo.h"
#include "base/languagemakers.h"
#include "base/textutil.h"
#include "platform/codepage.h"
#include "platform/font.h"
#include "platform/gdi.h"

namespace {

constexpr int kTurkish = 0x1F;

// May read three bytes, so callers first make sure that three are there.
bool IsEscapeAt(const char* p) { return p[0] == '|' && HexDigitValue(p[1]) >= 0 && HexDigitValue(p[2]) >= 0; }

// Valid only where IsEscapeAt holds: "|81" gives 8 x 16 + 1 = 129.
int EscapeCharset(const char* p) { return HexDigitValue(p[1]) * 16 + HexDigitValue(p[2]); }

int CurrentLanguageId() { return LanguageUserLanguage(); }

// Face and height of face 0 under the language kind.
void ResolveDefaultFace(int* face, int* height) {
    // The height is adjusted by adding to the caller's value, so this must run once per requested
    // height. With language kind 1 and service 6, a height of 12 becomes 14 with face 8. Callers
    // that need only the face pass a dummy height.
    const int service = g_serviceType;
    const bool turkish = CurrentLanguageId() == kTurkish;
    switch (g_languageType) {
        case 1:
            *face = service == 6 ? 8 : service == 14 ? 9 : turkish ? 6 : 1;
            *height += service == 6 ? 2 : 3;
            break;
        case 2: case 3: case 4:
            *face = g_languageType;
            break;
        case 5:
            *face = 5;
            *height += 3;
            break;
        // Turkish counts here only for service 18, which then takes face 6 and adds 3. Otherwise
        // the face is 7, and services 12 and 18 add 1 where others add 3.
        case 6:
            *face = service == 18 && turkish ? 6 : 7;
            *height += service == 12 ? 1 : service == 18 ? (turkish ? 3 : 1) : 3;
            break;
        case 7:
            *face = 10;
            *height += 3;
            break;
        case 11:
            *face = 11;
            *height += 3;
            break;
        default:
            *face = 0;
            break;
    }
}

// The charset of a face: the table's, else (faces outside it) the charset of
// the face the language kind draws face 0 with.
int FaceCharset(int face) {
    if (const FontFace* entry = GetFontFace(face)) return entry->charset;
    int defaultFace = 0, height = 0;
    ResolveDefaultFace(&defaultFace, &height);
    return GetFontFace(defaultFace)->charset;
}

// The bytes before the first NUL, at most length.
int TextLength(const char* text, int length) {
    if (!text || length <= 0) return 0;
    // Stops at length, so the text need not end in a NUL.
    return static_cast<int>(strnlen(text, static_cast<size_t>(length)));
}

}  // namespace

int ServiceTextCodePage() {
    int face = 0, height = 0;
    ResolveDefaultFace(&face, &height);
    return CodePageOfCharset(FaceCharset(face));
}

// Returns length, not the shorter NUL-limited count, when nothing is found. Callers therefore test
// the result against length, which also covers a null text.
int FindFontEscape(const char* text, int length) {
    if (!g_charsetTag || !text) return length;
    const int limit = TextLength(text, length);
    // A switch must fit whole: in "ab|81" the limit is 5 and the one at 2 is found, while "ab|8"
    // has none.
    for (int i = 0; i + 2 < limit; ++i)
        if (IsEscapeAt(text + i)) return i;
    return length;
}

bool IsSkippedFontEscape(const char* text) {
    return !g_charsetTag && text && strnlen(text, 3) >= 3 && IsEscapeAt(text);
}

bool IsColorCode(const char* text, const char* end) {
    // The marker and its digits take seven bytes, as in "^FF0000".
    if (!text || !end || end - text < 7 || text[0] != '^') return false;
    for (int i = 1; i <= 6; ++i)
        if (HexDigitValue(text[i]) < 0) return false;
    return true;
}

CTextDC::CTextDC(CDC* owner) : m_owner(owner) {
    if (!owner || !owner->GetDC(&m_dc) || !m_dc) {
        // A null m_dc makes SelectRun refuse each run and the destructor skip its work.
        m_dc = nullptr;
        return;
    }
    // Has to be read before the first run selects a font of its own.
    m_savedFont = platform::GetCurrentObject(m_dc, platform::OBJ_FONT);
    platform::SetBkMode(m_dc, platform::TRANSPARENT);
}

CTextDC::~CTextDC() {
    if (!m_dc) return;
    // The font goes back first, while the context is still ours, so the CDC gets it without a
    // cached font selected.
    platform::SelectObject(m_dc, m_savedFont);
    m_owner->ReleaseDC(m_dc);
}

void CTextDC::SetFont(int face, int height, bool bold, bool italic) {
    // Comes before the fields are stored, because it changes both face and height.
    if (face == 0) ResolveDefaultFace(&face, &height);
    m_face = face;
    m_height = height;
    // Under language kind 0, faces from 20 up borrow the character set of face 0. A character set
    // given by the owner overrides either choice, but a switch inside the text still beats it for
    // its own run.
    m_charset = g_languageType == 0 && face >= 20 ? GetFontFace(0)->charset : FaceCharset(face);
    if (m_owner && m_owner->m_textCharset >= 0) m_charset = m_owner->m_textCharset;
    m_bold = bold ? 1 : 0;
    m_italic = italic ? 1 : 0;
}

void CTextDC::SetTextColor(uint32_t colour) {
    m_textColour = colour;
    platform::SetTextColor(m_dc, colour);
}
void CTextDC::SetBkColor(uint32_t colour) { platform::SetBkColor(m_dc, colour); }
void CTextDC::SetBkMode(int mode) { platform::SetBkMode(m_dc, mode); }

bool CTextDC::SelectRun(const char* text, int length, int charset, std::u16string* wide) {
    if (!text || length <= 0) return false;
    *wide = platform::MultiByteToUtf16(CodePageOfCharset(charset), std::string_view(text, static_cast<size_t>(length)));
    platform::Font* font = g_fontMgr ? g_fontMgr->GetFont(m_face, m_height, charset, m_bold, m_italic) : nullptr;
    if (!m_dc || !font) return false;
    // The font stays selected until another run or the destructor replaces it.
    platform::SelectObject(m_dc, font);
    return true;
}

void CTextDC::MeasureRun(platform::SIZE* size, const char* text, int length, int charset) {
    if (!size) return;
    *size = platform::SIZE{};
    std::u16string wide;
    // The size was zeroed above, so a run that cannot be measured counts as 0 x 0.
    if (!SelectRun(text, length, charset, &wide)) return;
    platform::GetTextExtentPoint32W(m_dc, wide.data(), static_cast<int>(wide.size()), size);
    if (!m_italic) return;
    // A slanted run is as wide as its characters' boxes: the overhang past
    // the last advance is not counted.
    int width = 0;
    for (char16_t c : wide) {
        platform::ABC abc;
        // abcA may be negative, so abcB is cast to keep the sum signed. With A = 1, B = 7 and C =
        // -2 the character adds 8, not its advance of 6.
        if (platform::GetCharABCWidthsW(m_dc, c, c, &abc)) width += abc.abcA + static_cast<int>(abc.abcB);
    }
    size->cx = width;
}

void CTextDC::DrawRun(int x, int y, const char* text, int length, int charset) {
    std::u16string wide;
    if (SelectRun(text, length, charset, &wide))
        platform::TextOutW(m_dc, x, y, wide.data(), static_cast<int>(wide.size()));
}

// Handles one switch, like TextOutOneEscape. In "ab|81cd" the first run is "ab" in the current
// character set and the rest is "cd" in 129. Widths add up and the taller run gives the height.
void CTextDC::GetTextExtent(const char* text, int length, platform::SIZE* size) {
    if (!size) return;
    const int i = FindFontEscape(text, length);
    MeasureRun(size, text, i, m_charset);
    if (i >= length) return;
    platform::SIZE rest;
    MeasureRun(&rest, text + i + 3, length - i - 3, EscapeCharset(text + i));
    size->cx += rest.cx;
    size->cy = std::max(size->cy, rest.cy);
}

void CTextDC::TextOutOneEscape(int x, int y, const char* text, int length) {
    const int i = FindFontEscape(text, length);
    DrawRun(x, y, text, i, m_charset);
    if (i >= length) return;
    platform::SIZE first;
    MeasureRun(&first, text, i, m_charset);
    DrawRun(x + first.cx, y, text + i + 3, length - i - 3, EscapeCharset(text + i));
}

void CTextDC::TextOut(int x, int y, const char* text, int length) {
    // The trace gets the whole text with its switches, before any drawing.
    if (m_owner && m_owner->m_trace && text && length > 0) {
        platform::SIZE extent{};
        GetTextExtent(text, length, &extent);
        m_owner->m_trace->OnText(x, y, extent.cx, extent.cy, std::string_view(text, static_cast<size_t>(length)),
                                 m_textColour);
    }
    if (!g_charsetTag) {
        TextOutOneEscape(x, y, text, length);
        return;
    }
    // A switch holds until the next one. This stays local, so m_charset is unchanged for the next
    // call.
    int charset = m_charset;
    int pos = 0;
    while (text && pos < length) {
        const int i = FindFontEscape(text + pos, length - pos);
        DrawRun(x, y, text + pos, i, charset);
        // No switch is left, so the run just drawn was the last.
        if (pos + i >= length) break;
        platform::SIZE run;
        MeasureRun(&run, text + pos, i, charset);
        // Moves the pen past this run. Two adjacent switches give an empty run of width 0, and x
        // stays put.
        x += run.cx;
        charset = EscapeCharset(text + pos + i);
        // Skips the run and the three bytes of the switch: "ab|81cd" goes on at 5.
        pos += i + 3;
    }
}
