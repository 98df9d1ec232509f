#pragma once
// A short-lived text context on a CDC: it selects fonts from the font cache,
// measures and draws the client's multi-byte text, converting it per
// character set, and honours in-text character-set switches ("|" and two
// hexadecimal digits) when the font-escape setting is on. Made on the stack
// for one drawing job; SetFont comes before any measuring or drawing.
#include <cstdint>
#include <string>

class CDC;
namespace platform {
class DeviceContext;
class GdiObject;
struct SIZE;
}  // namespace platform

class CTextDC {
public:
    explicit CTextDC(CDC* owner);
    ~CTextDC();
    CTextDC(const CTextDC&) = delete;
    CTextDC& operator=(const CTextDC&) = delete;

    // Face 0 is chosen (and its height corrected) by the language kind.
    void SetFont(int face, int height, bool bold, bool italic);
    // GDI colours, 0x00BBGGRR.
    void SetTextColor(uint32_t colour);
    void SetBkColor(uint32_t colour);
    void SetBkMode(int mode);

    void GetTextExtent(const char* text, int length, platform::SIZE* size);
    void TextOut(int x, int y, const char* text, int length);
    // Only the first switch of the text is honoured.
    void TextOutOneEscape(int x, int y, const char* text, int length);
    void MeasureRun(platform::SIZE* size, const char* text, int length, int charset);
    void DrawRun(int x, int y, const char* text, int length, int charset);

private:
    // Converts a run to UTF-16 and selects its font; false when there is
    // nothing to draw or measure with.
    bool SelectRun(const char* text, int length, int charset, std::u16string* wide);

public:
    platform::DeviceContext* m_dc = nullptr;
    platform::GdiObject* m_savedFont = nullptr;
    CDC* m_owner = nullptr;
    int32_t m_face = 0;
    int32_t m_height = 0;
    int32_t m_charset = 0;
    uint8_t m_bold = 0;
    uint8_t m_italic = 0;
    uint32_t m_textColour = 0;  // for the owner's trace
};

// The code page the service's text is drawn in: that of the character set
// face 0 takes under the language kind.
int ServiceTextCodePage();

// The first switch ("|" and two hexadecimal digits inside the text) when the
// font-escape setting is on; otherwise, or when there is none, length.
int FindFontEscape(const char* text, int length);
// True when the setting is off and the text starts with a switch, which the
// window text code then skips.
bool IsSkippedFontEscape(const char* text);
// A colour escape: "^" and six hexadecimal digits, all before end.
bool IsColorCode(const char* text, const char* end);
