#pragma once
// What the window text and drawing operations share: stepping through a
// text by characters of the current code page within a bound, the colour
// escape, and a text context on a back buffer with a font selected.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "3dlib/textdc.h"
#include "platform/gdi.h"

class CDCBitmap;

namespace uitext {

// The fixed font of the window texts: face 0, height 12, not bold.
inline constexpr int32_t kFixedFace = 0;
inline constexpr int32_t kFixedHeight = 12;
// A colour escape is a caret and six hexadecimal digits.
inline constexpr int32_t kColorCodeLength = 7;

// The next character in [p, end): one step of the current language, never
// past end and never standing still.
const char* Next(const char* p, const char* end);
// The length of a text argument: len, or up to the terminating zero for 0;
// 0 for a null text or a negative length.
int32_t Length(const char* text, int32_t len);
// True when p starts a colour escape that lies wholly before end.
bool IsColorEscape(const char* p, const char* end);
// The GDI colour (0x00BBGGRR) of the escape at p.
uint32_t EscapeColour(const char* p);

// A text context with a font, measuring one run at a time. Single
// characters are measured once per font and kept (wrapping measures the same
// characters over and over).
class Measurer {
public:
    Measurer(CDCBitmap* dc, int32_t face, int32_t height, bool bold, bool italic = false);
    void SetBold(bool bold);
    int32_t Width(const char* p, const char* end);
    int32_t Width(const std::string& text) { return Width(text.data(), text.data() + text.size()); }
    int32_t Height(const char* p, const char* end);
    CTextDC& Context() { return m_dc; }

private:
    int32_t Measure(const char* p, const char* end, bool height);

    CTextDC m_dc;
    int32_t m_face, m_height;
    bool m_bold, m_italic;
    // Width and height of one- and two-byte characters in the current font.
    std::unordered_map<uint32_t, platform::SIZE> m_characters[2];
};

}  // namespace uitext
