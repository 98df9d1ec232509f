// The drawing-context and font layers: code pages, font families, private
// fonts, the alpha-0 rule of text and drawing at the edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/font.h"
#include "platform/gdi.h"
#include "support/font_fixture.h"

namespace {

using namespace platform;

TEST(CodePages, TextOfEachCodePageBecomesUtf16) {
    // The literal is split before the last letter because a hex escape would otherwise take the
    // "a" as a further digit. C7 D1 and B1 DB are one character each, so five bytes give three
    // UTF-16 units.
    EXPECT_EQ(MultiByteToUtf16(949, "\xC7\xD1\xB1\xDB" "a"), u"\uD55C\uAE00a");  // 한글a
    EXPECT_EQ(MultiByteToUtf16(932, "\x82\xA0"), u"\u3042");                       // あ
    EXPECT_EQ(MultiByteToUtf16(1251, "\xC0"), u"\u0410");                          // А
    EXPECT_EQ(MultiByteToUtf16(1252, "\xE9"), u"\u00E9");
    EXPECT_EQ(MultiByteToUtf16(12345, "\xE9"), u"\u00E9");  // unknown: 1252
    // Bytes that do not decode become replacement characters, one per byte.
    EXPECT_EQ(MultiByteToUtf16(949, "\xFF" "a\xB0"), u"\uFFFDa\uFFFD");
    EXPECT_EQ(MultiByteToUtf16(949, ""), u"");
}

// A skip raised in SetUp keeps the test body from running, so the tests below can count on at
// least one installed font.
class FontLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveAnyFont()) {
            GTEST_SKIP() << "no font is installed (scripts/install-deps installs them)";
        }
    }
};

TEST_F(FontLayerTest, SystemFamiliesStandForInstalledOnes) {
    // A positive height asks for the whole cell, which is why Height() must give 16 back; the -12
    // of the Latin font below asks for the character height instead. The face name is in code page
    // 949 bytes, as an ANSI call for a Korean family passes it.
    HFONT korean = CreateFontA(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, HANGUL_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0,
                               "\xB1\xBC\xB8\xB2");  // 굴림
    ASSERT_NE(korean, nullptr);
    EXPECT_TRUE(korean->HasGlyph(U'\uD55C')) << "the Korean family has no Hangul: " << korean->FamilyName();
    EXPECT_EQ(korean->Height(), 16);
    HFONT latin = CreateFontA(-12, 0, 0, 0, FW_BOLD, 1, 0, 0, ANSI_CHARSET, 0, 0, DEFAULT_QUALITY, 0, "Arial");
    ASSERT_NE(latin, nullptr);
    EXPECT_TRUE(latin->HasGlyph(U'A'));
    EXPECT_FALSE(latin->Monochrome());
    DeleteObject(korean);
    DeleteObject(latin);

    // The enumeration names the families the client looks for.
    LOGFONTA filter;
    filter.lfCharSet = HANGUL_CHARSET;
    struct Found {
        bool gulim = false;
    } found;
    // The lambda captures nothing so that it can become a plain callback pointer; the result
    // travels through the intptr_t argument instead. Returning 1 lets the enumeration go on to the
    // next family.
    EnumFontFamiliesExA(
        nullptr, &filter,
        [](const LOGFONTA* f, intptr_t p) {
            if (std::strcmp(f->lfFaceName, "\xB1\xBC\xB8\xB2") == 0) reinterpret_cast<Found*>(p)->gulim = true;
            return 1;
        },
        reinterpret_cast<intptr_t>(&found), 0);
    EXPECT_TRUE(found.gulim);
}

TEST_F(FontLayerTest, PrivateFontsFromMemoryServeTheirFamily) {
    const std::string file = InstalledFontFile("DejaVu Sans");
    if (file.empty()) {
        GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    }
    std::string bytes = ReadWholeFile(file);
    ASSERT_FALSE(bytes.empty());
    uint32_t count = 0;
    HANDLE handle = AddFontMemResourceEx(bytes.data(), static_cast<uint32_t>(bytes.size()), nullptr, &count);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(count, 1u);
    bytes.assign(bytes.size(), '\0');  // the layer keeps its own copy
    // The font is made and its glyph read only after the buffer was wiped, so neither can lean on
    // the caller's bytes. The lower-case name must still find the family, and FamilyName() answers
    // with the font's own spelling.
    HFONT font = CreateFontA(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "dejavu sans");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->FamilyName(), "DejaVu Sans");
    EXPECT_GT(font->GetGlyph(U'A').advance, 0);
    DeleteObject(font);
    EXPECT_TRUE(RemoveFontMemResourceEx(handle));
    // A handle is good for one removal; the second reports failure.
    EXPECT_FALSE(RemoveFontMemResourceEx(handle));

    const char garbage[64] = "not a font at all";
    // All 64 bytes are passed, the text and the zeros that fill up the array. count still holds 1
    // from the load above, so the 0 checked next was written by the failing call.
    EXPECT_EQ(AddFontMemResourceEx(garbage, sizeof(garbage), nullptr, &count), nullptr);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(AddFontResourceExA("no\\such\\font.otf", FR_PRIVATE, nullptr), 0);
    EXPECT_EQ(GetFontFileFamilyName("no\\such\\font.otf"), "");
}

// Compares the metrics and the coverage, not the code point or the face, so a missing character is
// recognised by looking exactly like the box.
bool SameGlyph(const Glyph& a, const Glyph& b) {
    return a.advance == b.advance && a.width == b.width && a.rows == b.rows && a.coverage == b.coverage;
}

// Thai and Japanese lines in a Latin and in a Korean face are measured and
// drawn with the glyphs of installed faces that have them (fonts-thai-tlwg
// and fonts-noto-cjk), not as the face's boxes.
TEST_F(FontLayerTest, CharactersTheFaceLacksComeFromAnotherInstalledFace) {
    if (InstalledFontFile("Loma").empty() || InstalledFontFile("Noto Sans CJK JP").empty())
        GTEST_SKIP() << "no Thai or Japanese font is installed (fonts-thai-tlwg, fonts-noto-cjk)";
    struct Face {
        const char* name;
        uint32_t charset;
    };
    const Face faces[] = {{"Arial", ANSI_CHARSET}, {"\xB1\xBC\xB8\xB2" /*굴림*/, HANGUL_CHARSET}};
    const std::u16string lines[] = {u"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35\u0E04\u0E23\u0E31\u0E1A",  // Thai
                                    u"\u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8\u3092"};    // Japanese
    BITMAPINFOHEADER header;
    header.biWidth = 400;
    // A negative height makes the rows run from the top down, so pixels[0] is the top left corner
    // and the bitmap is 400 * 40 values in reading order.
    header.biHeight = -40;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &header, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    auto* pixels = static_cast<uint32_t*>(bits);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ stock = SelectObject(dc, dib);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0xFF, 0xFF, 0xFF));
    // What a line of the same length of boxes draws.
    auto draw = [&](const std::u16string& text) {
        // Each call starts from a cleared bitmap and returns a copy, because the next call
        // overwrites the same pixels; the comparison of two drawings below needs both.
        std::fill(pixels, pixels + 400 * 40, 0u);
        EXPECT_TRUE(TextOutW(dc, 2, 2, text.data(), static_cast<int>(text.size())));
        return std::vector<uint32_t>(pixels, pixels + 400 * 40);
    };
    std::vector<HFONT> made;
    for (const Face& face : faces) {
        HFONT font = CreateFontA(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, face.charset, 0, 0, DEFAULT_QUALITY, 0, face.name);
        ASSERT_NE(font, nullptr);
        made.push_back(font);
        SelectObject(dc, font);
        const Glyph box = font->GetGlyph(0x10FFFD);  // no face has it
        for (const std::u16string& line : lines) {
            int advances = 0;
            // Going by UTF-16 unit is enough because no character in these lines needs a surrogate
            // pair; a line with one would have to be decoded first.
            for (char16_t c : line) {
                const Glyph& glyph = font->GetGlyph(c);
                EXPECT_FALSE(SameGlyph(glyph, box)) << font->FamilyName() << " draws U+" << std::hex << int(c) << " as a box";
                advances += glyph.advance;
            }
            SIZE size;
            ASSERT_TRUE(GetTextExtentPoint32W(dc, line.data(), static_cast<int>(line.size()), &size));
            // The extent has to be the plain sum of the advances, including those of glyphs taken
            // from another face, or text would be laid out at a width it is not drawn with.
            EXPECT_EQ(size.cx, advances) << "measured as drawn";
            // The line keeps the height asked for, even where another face supplies the glyphs.
            EXPECT_EQ(size.cy, 16);
            const std::vector<uint32_t> drawn = draw(line);
            EXPECT_GT(std::count_if(drawn.begin(), drawn.end(), [](uint32_t p) { return p != 0; }), 20);
            EXPECT_NE(drawn, draw(std::u16string(line.size(), u'\uFFFF')));
        }
    }
    // The bitmap must leave the context before it can be deleted. The last font made is still
    // selected, so the fonts are deleted only after the context is gone.
    SelectObject(dc, stock);
    DeleteObject(dib);
    DeleteDC(dc);
    for (HFONT font : made) DeleteObject(font);
}

TEST_F(FontLayerTest, TextTouchesPixelsWithAlphaZeroAndStaysInside) {
    BITMAPINFOHEADER header;
    header.biWidth = 20;
    header.biHeight = -10;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &header, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    auto* pixels = static_cast<uint32_t*>(bits);
    // The fill has full alpha and a colour the text does not use, so any pixel that differs from
    // it was written by the drawing.
    std::fill(pixels, pixels + 200, 0xFFFF00FFu);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ stock = SelectObject(dc, dib);
    ASSERT_NE(stock, nullptr);
    EXPECT_FALSE(DeleteObject(dib));  // still selected
    // Without antialiasing a pixel is either untouched or exactly the text colour; blended edges
    // would fail the equality check below.
    HFONT font = CreateFontA(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0, "Arial");
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetTextColor(dc, RGB(0x10, 0x20, 0x30));
    SetBkMode(dc, TRANSPARENT);
    // Partly outside on every side: what lies outside is dropped.
    const std::u16string text = u"WWWWWWWW";
    // The bitmap is 20 by 10. This line starts five columns left of it and four rows above; the
    // next starts at column 15, row 6, and its 12-row cell would reach row 17, past the last row,
    // 9.
    EXPECT_TRUE(TextOutW(dc, -5, -4, text.data(), static_cast<int>(text.size())));
    EXPECT_TRUE(TextOutW(dc, 15, 6, text.data(), static_cast<int>(text.size())));
    int touched = 0;
    for (int i = 0; i < 200; ++i) {
        if (pixels[i] == 0xFFFF00FFu) continue;
        ++touched;
        // RGB() keeps red in the low byte while the pixel has it in the third, so 0x10, 0x20, 0x30
        // reads 0x00102030 here. The alpha falls from 0xFF to 0.
        EXPECT_EQ(pixels[i], 0x00102030u);
    }
    EXPECT_GT(touched, 10);

    // An opaque background fills the text's cell, also with alpha 0.
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(0, 0, 0xFF));
    SIZE size;
    const std::u16string dot = u".";
    ASSERT_TRUE(GetTextExtentPoint32W(dc, dot.data(), 1, &size));
    TextOutW(dc, 0, 0, dot.data(), 1);
    // A full stop has its ink near the baseline, so the top left pixel of its cell shows the
    // background colour alone.
    EXPECT_EQ(pixels[0], 0x000000FFu);
    EXPECT_EQ(size.cy, 12);

    // Unpaired surrogates draw as replacement characters.
    const char16_t broken[2] = {0xD800, u'a'};
    EXPECT_TRUE(TextOutW(dc, 0, 0, broken, 2));

    // The old objects go back in first; with the bitmap no longer selected, the DeleteObject that
    // failed above now succeeds.
    SelectObject(dc, oldFont);
    SelectObject(dc, stock);
    EXPECT_TRUE(DeleteObject(dib));
    DeleteObject(font);
    DeleteDC(dc);

    // Only the bit depth differs from the header accepted above. bits still points at the pixels
    // of the deleted bitmap, so the refusal must also reset it to null.
    header.biBitCount = 16;
    EXPECT_EQ(CreateDIBSection(nullptr, &header, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
}

}  // namespace
