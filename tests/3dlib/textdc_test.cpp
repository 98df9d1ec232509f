// Text on drawing surfaces: the font table and cache, character-set
// switches, measuring against drawing, Korean glyphs and bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "3dlib/dc.h"
#include "3dlib/fontmgr.h"
#include "3dlib/textdc.h"
#include "base/clientinfo.h"
#include "platform/font.h"
#include "platform/gdi.h"
#include "platform/path.h"
#include "support/font_fixture.h"
#include "support/temp_dir.h"

namespace {

// Opaque on purpose: drawn text leaves alpha 0, so the top byte alone tells touched pixels from
// background.
constexpr uint32_t kBackground = 0xFF000000u;

// The language, service and charset switch settings are globals that steer font choice, so each
// test starts from zeroed values and a new, empty font manager, and the former values are put back
// afterwards.
class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveAnyFont()) {
            GTEST_SKIP() << "no font is installed (scripts/install-deps installs them)";
        }
        savedKind_ = g_languageType;
        savedService_ = g_serviceType;
        savedSwitch_ = g_charsetTag;
        g_languageType = 0;
        g_serviceType = 0;
        g_charsetTag = false;
        ASSERT_TRUE(CFontMgr::CreateInstance());
    }
    void TearDown() override {
        // gtest runs TearDown even when SetUp has skipped, so this is also reached with no font
        // manager created and with the saved members at their initial values.
        CFontMgr::DestroyInstance();
        g_languageType = savedKind_;
        g_serviceType = savedService_;
        g_charsetTag = savedSwitch_;
    }

    // Measures as callers do, with charset switches honoured. Measuring draws nothing, so a 4 x 4
    // bitmap is enough however long the text is.
    platform::SIZE Extent(const char* text, int face = 0, int height = 12) {
        CDCBitmap b(4, 4);
        CTextDC dc(&b);
        dc.SetFont(face, height, false, false);
        platform::SIZE size;
        dc.GetTextExtent(text, static_cast<int>(std::strlen(text)), &size);
        return size;
    }
    // Measures the text as one run in the given charset, without looking for switches, which gives
    // the reference value that GetTextExtent is compared with.
    platform::SIZE Run(const char* text, int length, int charset, bool italic = false) {
        CDCBitmap b(4, 4);
        CTextDC dc(&b);
        dc.SetFont(0, 12, false, italic);
        platform::SIZE size;
        dc.MeasureRun(&size, text, length, charset);
        return size;
    }
    // The charsets of the fonts made so far, in the order they were made.
    std::vector<int> CachedCharsets() const {
        // A cache hit adds no entry, so a charset shows up here once per distinct font key and not
        // once per drawn run.
        std::vector<int> out;
        for (const FontCacheEntry& e : g_fontMgr->Entries()) out.push_back(e.charset);
        return out;
    }

    int savedKind_ = 0, savedService_ = 0;
    bool savedSwitch_ = false;
};

// The box of the pixels that text touched (they carry alpha 0).
struct Box {
    // The start values are reversed so that the first touched pixel replaces all four edges. With
    // nothing touched maxX stays -1, so check count before using the box.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    int count = 0;
};
// Both edges of the box are inclusive: a single touched pixel at (3, 2) gives minX = maxX = 3 and
// minY = maxY = 2.
Box Touched(const CDCBitmap& b) {
    Box box;
    for (uint32_t y = 0; y < b.m_height; ++y)
        for (uint32_t x = 0; x < b.m_width; ++x)
            if ((b.m_pixels[y * b.m_width + x] >> 24) == 0) {
                box.minX = std::min(box.minX, static_cast<int>(x));
                box.maxX = std::max(box.maxX, static_cast<int>(x));
                box.minY = std::min(box.minY, static_cast<int>(y));
                box.maxY = std::max(box.maxY, static_cast<int>(y));
                ++box.count;
            }
    return box;
}

std::unique_ptr<CDCBitmap> Canvas(int w, int h) {
    auto b = std::make_unique<CDCBitmap>(w, h);
    std::fill(b->m_pixels, b->m_pixels + static_cast<size_t>(w) * h, kBackground);
    return b;
}

TEST(FontEscapes, SwitchesAreFoundOnlyWhenTheSettingIsOn) {
    // These are plain tests without the fixture, so the global has to be saved and restored by
    // hand.
    const bool saved = g_charsetTag;
    struct Case {
        const char* text;
        bool on;
        int found;  // -1: the length
    };
    // A switch is a bar and two hex digits of either case. In "a|8|80" the bar at 1 is followed by
    // "8|", which is no pair of digits, so the search goes on and finds the bar at 3.
    const Case cases[] = {
        {"ab|81cd", true, 2},  {"ab|81cd", false, -1}, {"|8", true, -1},     {"ab|8", true, -1},
        {"ab|8g1", true, -1},  {"|aF", true, 0},       {"a|8|80", true, 3},  {"ab|81", true, 2},
    };
    for (const Case& c : cases) {
        g_charsetTag = c.on;
        const int length = static_cast<int>(std::strlen(c.text));
        EXPECT_EQ(FindFontEscape(c.text, length), c.found < 0 ? length : c.found) << c.text << " " << c.on;
    }
    // The switch must lie inside the given length and before a NUL.
    g_charsetTag = true;
    // The switch would fill indices 2 to 4, but length 4 ends the text after index 3.
    EXPECT_EQ(FindFontEscape("ab|81", 4), 4);
    // The NUL at index 1 hides the switch behind it, and the result is still the full length 5,
    // not the position of the NUL.
    EXPECT_EQ(FindFontEscape("a\0|81", 5), 5);
    EXPECT_EQ(FindFontEscape(nullptr, 3), 3);

    g_charsetTag = false;
    // The counterpart for the setting being off: it recognises a complete switch only then, so
    // with the setting on the same text gives false.
    EXPECT_TRUE(IsSkippedFontEscape("|81ab"));
    EXPECT_FALSE(IsSkippedFontEscape("|8"));
    EXPECT_FALSE(IsSkippedFontEscape("x|81"));
    g_charsetTag = true;
    EXPECT_FALSE(IsSkippedFontEscape("|81ab"));
    g_charsetTag = saved;

    const char* colour = "^FF00aaText";
    // A colour code is a caret and six hex digits, seven characters, and the second argument
    // points one past the last readable one. With colour + 6 the last digit is out of reach.
    EXPECT_TRUE(IsColorCode(colour, colour + 7));
    EXPECT_FALSE(IsColorCode(colour, colour + 6));
    const char* badDigit = "^FF00aG";
    const char* noCaret = "FF00aa0";
    EXPECT_FALSE(IsColorCode(badDigit, badDigit + 7));
    EXPECT_FALSE(IsColorCode(noCaret, noCaret + 7));
}

TEST_F(TextTest, FaceZeroIsChosenByTheLanguageKind) {
    struct Case {
        int kind, service, face, height;
        int wantFace, wantHeight, wantCharset;
    };
    // Only face 0 is replaced, together with its height: kind 5 turns face 0 at 12 into face 5 at
    // 15, while face 25 stays 25 at 12 and takes just the charset 222 from the kind. Within kinds
    // 1 and 6 the service decides further, as services 6 and 14 show with faces 8 and 9.
    const Case cases[] = {
        {0, 0, 0, 12, 0, 12, 129},  {5, 5, 0, 12, 5, 15, 222},  {1, 6, 0, 12, 8, 14, 0},
        {1, 14, 0, 12, 9, 15, 204}, {1, 1, 0, 12, 1, 15, 0},    {6, 12, 0, 12, 7, 13, 0},
        {6, 18, 0, 12, 7, 13, 0},   {6, 10, 0, 12, 7, 15, 0},   {7, 15, 0, 12, 10, 15, 163},
        {11, 19, 0, 12, 11, 15, 178}, {2, 2, 0, 12, 2, 12, 128}, {9, 0, 0, 12, 0, 12, 129},
        {1, 1, 3, 12, 3, 12, 134},  {0, 0, 25, 12, 25, 12, 129}, {5, 5, 25, 12, 25, 12, 222},
        {0, 0, 15, 12, 15, 12, 129},
    };
    CDCBitmap b(4, 4);
    for (const Case& c : cases) {
        // Both globals must be set before SetFont, which resolves face 0 from them.
        g_languageType = c.kind;
        g_serviceType = c.service;
        CTextDC dc(&b);
        dc.SetFont(c.face, c.height, true, false);
        EXPECT_EQ(dc.m_face, c.wantFace) << "kind " << c.kind << " service " << c.service;
        EXPECT_EQ(dc.m_height, c.wantHeight) << "kind " << c.kind << " service " << c.service;
        EXPECT_EQ(dc.m_charset, c.wantCharset) << "kind " << c.kind << " service " << c.service;
        EXPECT_EQ(dc.m_bold, 1);
    }
}

TEST_F(TextTest, OneCachedFontPerKey) {
    // The arguments are face, height, charset, bold and italic, and all of them are part of the
    // key.
    platform::Font* a = g_fontMgr->GetFont(0, 12, 129, false, false);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(g_fontMgr->GetFont(0, 12, 129, false, false), a);
    EXPECT_EQ(g_fontMgr->Count(), 1u);
    EXPECT_NE(g_fontMgr->GetFont(0, 12, 129, false, true), a);
    EXPECT_NE(g_fontMgr->GetFont(0, 13, 129, false, false), a);
    EXPECT_NE(g_fontMgr->GetFont(0, 12, 0, false, false), a);
    // The first font plus one each for italic, height 13 and charset 0; the repeated request added
    // nothing.
    EXPECT_EQ(g_fontMgr->Count(), 4u);
    // System faces are drawn without smoothing, at the asked cell height.
    EXPECT_TRUE(a->Monochrome());
    EXPECT_EQ(a->Height(), 12);
    // Embedded faces ignore the asked height and style (but are cached under them).
    platform::Font* embedded = g_fontMgr->GetFont(20, 30, 129, true, true);
    ASSERT_NE(embedded, nullptr);
    EXPECT_FALSE(embedded->Monochrome());
    // A negative lfHeight asks for a character height rather than a cell height, so this is 13
    // whatever the caller wanted, here 30.
    EXPECT_EQ(embedded->Desc().lfHeight, -13);
    EXPECT_EQ(embedded->Desc().lfWeight, platform::FW_NORMAL);
}

TEST_F(TextTest, SwitchesChangeTheCharsetForDrawingAndMeasuring) {
    g_charsetTag = true;
    // Splits into "ab" in the font's own charset, "cd" in 0x81 and "ef" in 0x80; the switches
    // themselves are not drawn.
    const char* text = "ab|81cd|80ef";
    const int length = static_cast<int>(std::strlen(text));
    auto b = Canvas(200, 30);
    {
        CTextDC dc(b.get());
        dc.SetFont(1, 14, false, false);  // charset 0
        dc.TextOut(0, 0, text, length);
    }
    // The fixture's font manager began empty, so the list shows one new font per run, in drawing
    // order.
    EXPECT_EQ(CachedCharsets(), (std::vector<int>{0, 0x81, 0x80}));

    // Measuring honours the first switch only: "cd|80ef" is one run.
    CTextDC dc(b.get());
    dc.SetFont(1, 14, false, false);
    platform::SIZE whole, ab, rest;
    dc.GetTextExtent(text, length, &whole);
    dc.MeasureRun(&ab, "ab", 2, 0);
    // The 12 characters split into 2 for "ab", 3 for the first switch and these 7, in which the
    // second switch is measured as ordinary text.
    dc.MeasureRun(&rest, "cd|80ef", 7, 0x81);
    EXPECT_EQ(whole.cx, ab.cx + rest.cx);
    EXPECT_EQ(whole.cy, std::max(ab.cy, rest.cy));

    // With the setting off the switch is text.
    g_charsetTag = false;
    platform::SIZE plain, five;
    dc.GetTextExtent("|81ab", 5, &plain);
    dc.MeasureRun(&five, "|81ab", 5, 0);
    EXPECT_EQ(plain.cx, five.cx);
    EXPECT_GT(plain.cx, ab.cx);
}

TEST_F(TextTest, BrokenSwitchesAtTheEndAreDrawnAsText) {
    g_charsetTag = true;
    // A bar near the end has fewer than two hex digits after it. The parser must not look past the
    // length for them, and the whole text stays one run in charset 0.
    for (const char* text : {"ab|8", "ab|", "ab|8g"}) {
        const int length = static_cast<int>(std::strlen(text));
        auto b = Canvas(100, 20);
        CTextDC dc(b.get());
        dc.SetFont(1, 14, false, false);
        platform::SIZE extent, run;
        dc.GetTextExtent(text, length, &extent);
        dc.MeasureRun(&run, text, length, 0);
        EXPECT_EQ(extent.cx, run.cx) << text;
        // Nothing is compared after these two calls; they check that both drawing paths get
        // through a cut-off switch.
        dc.TextOut(0, 0, text, length);
        dc.TextOutOneEscape(0, 0, text, length);
    }
}

TEST_F(TextTest, DrawnTextStaysInsideItsMeasuredExtent) {
    for (int face : {0, 1}) {
        auto b = Canvas(300, 40);
        platform::SIZE size;
        {
            CTextDC dc(b.get());
            dc.SetFont(face, 16, false, false);
            dc.SetTextColor(0xFFFFFF);
            const char* text = "Hello, WORLD 123";
            dc.GetTextExtent(text, static_cast<int>(std::strlen(text)), &size);
            dc.TextOut(10, 5, text, static_cast<int>(std::strlen(text)));
        }
        const Box box = Touched(*b);
        ASSERT_GT(box.count, 0) << face;
        EXPECT_EQ(size.cy, 16);
        // The slack allows a glyph to reach one pixel left of its origin. The right limit is loose
        // by one as well, since maxX is inclusive while the extent is a width.
        EXPECT_GE(box.minX, 10 - 1) << face;
        EXPECT_LE(box.maxX, 10 + size.cx) << face;
        EXPECT_GE(box.maxX, 10 + size.cx - 4) << face;  // ends near the measured end ("3" has a small right bearing)
        EXPECT_GE(box.minY, 5);
        EXPECT_LT(box.maxY, 5 + size.cy);
        // Monochrome: every touched pixel is exactly the text colour, with alpha 0.
        for (uint32_t i = 0; i < b->m_width * b->m_height; ++i) {
            const uint32_t p = b->m_pixels[i];
            if (p != kBackground) {
                // Smoothed edges would leave blends between text and background, so an exact match
                // on white proves that no smoothing took place.
                ASSERT_EQ(p, 0x00FFFFFFu) << face;
            }
        }
    }
}

TEST_F(TextTest, Cp949KoreanTextDrawsKoreanGlyphs) {
    platform::Font* font = g_fontMgr->GetFont(0, 16, 129, false, false);
    ASSERT_NE(font, nullptr);
    // Without this glyph both syllables would come out as the same missing-glyph box, and the
    // comparison below would fail for lack of a font.
    if (!font->HasGlyph(U'\uD55C')) {
        GTEST_SKIP() << "no Korean font installed (fonts-nanum)";
    }
    // "한" and "글" in CP949.
    auto draw = [&](const char* text) {
        auto b = Canvas(40, 20);
        CTextDC dc(b.get());
        dc.SetFont(0, 16, false, false);
        dc.SetTextColor(0xFFFFFF);
        dc.TextOut(0, 0, text, static_cast<int>(std::strlen(text)));
        return b;
    };
    // Each pair of bytes is one character in CP949, so the text length of 2 yields a single glyph.
    auto han = draw("\xC7\xD1");
    auto geul = draw("\xB1\xDB");
    const Box a = Touched(*han), c = Touched(*geul);
    EXPECT_GT(a.count, 20);
    EXPECT_GT(c.count, 20);
    EXPECT_NE(std::memcmp(han->m_pixels, geul->m_pixels, 40 * 20 * 4), 0);
    // A full-width syllable: about as wide as the font is high.
    const platform::SIZE size = Extent("\xC7\xD1\xB1\xDB", 0, 16);
    // Two syllables at height 16, each allowed 10 to 18 pixels wide, give a range of 20 to 36.
    EXPECT_GE(size.cx, 2 * 10);
    EXPECT_LE(size.cx, 2 * 18);
}

TEST_F(TextTest, InvalidCodePageBytesBecomeReplacementCharacters) {
    const platform::SIZE ab = Extent("ab");
    // The literal is split because a hex escape takes every hex digit that follows: "\xFFab" would
    // be read as one escape.
    EXPECT_GT(Extent("\xFF\xFF" "ab").cx, ab.cx);
    EXPECT_GT(Extent("ab\xB0").cx, ab.cx);  // a lead byte cut off at the end
    auto b = Canvas(60, 20);
    CTextDC dc(b.get());
    dc.SetFont(0, 12, false, false);
    // The length ends right after the lead byte 0xB0, so the decoder must not take the terminating
    // NUL as its second byte. Only getting through the call is checked.
    dc.TextOut(0, 0, "\x80\xFF\xB0", 3);
}

TEST_F(TextTest, ItalicRunsLeaveOutTheOverhang) {
    const char* text = "TTT";
    const platform::SIZE italic = Run(text, 3, 0, true);
    platform::Font* font = g_fontMgr->GetFont(0, 12, 0, false, true);
    ASSERT_NE(font, nullptr);
    int overhang = 0, advance = 0;
    for (int i = 0; i < 3; ++i) {
        const platform::Glyph& g = font->GetGlyph(U'T');
        const int a = g.width > 0 ? g.left : 0;
        // This is the space to the right of the glyph's black box, negative when the slant leans
        // over the advance. With advance 7, left 0 and width 8 it is -1; three such glyphs advance
        // 21 and measure 21 - (-3) = 24.
        overhang += g.advance - a - g.width;
        advance += g.advance;
    }
    EXPECT_EQ(italic.cx, advance - overhang);
    // If the overhang were 0, the comparison above would hold even for a run measured by plain
    // advances.
    EXPECT_NE(overhang, 0);
}

TEST_F(TextTest, ContextsWithoutADrawingContextDoNothing) {
    CDCSurface noSurface(0, 0, nullptr);
    CTextDC dc(&noSurface);
    EXPECT_EQ(dc.m_dc, nullptr);
    dc.SetFont(0, 12, false, false);
    // Starts at a nonzero size to show that measuring without a context writes 0 rather than
    // leaving the caller's value.
    platform::SIZE size{5, 5};
    dc.GetTextExtent("abc", 3, &size);
    EXPECT_EQ(size.cx, 0);
    dc.TextOut(0, 0, "abc", 3);
}

TEST_F(TextTest, ThePrivateFontFileIsUsedWhenPresentAndTheSystemOtherwise) {
    // Missing file: the system face stands in, nothing was added.
    platform::Font* fallback = g_fontMgr->GetFont(29, 14, 129, false, false);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(g_fontMgr->Entries().back().resourceResult, 0);

    const std::string file = InstalledFontFile("DejaVu Sans");
    if (file.empty()) {
        GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    }
    TempDir dir;
    dir.Write("System/Font/SCDream4.otf", ReadWholeFile(file));
    // Declared after the temporary directory, so the working directory is restored before that
    // directory is removed.
    ScopedWorkingDir cwd(dir.Path());
    platform::ClearPathCache();
    // Charset 0 instead of 129 makes a new key. With the first key the cache would return the
    // fallback font without looking for the file again.
    platform::Font* own = g_fontMgr->GetFont(29, 14, 0, false, false);
    ASSERT_NE(own, nullptr);
    EXPECT_GT(g_fontMgr->Entries().back().resourceResult, 0);
    // The family name comes from inside the font file, which proves that the written copy was
    // loaded under its borrowed file name.
    EXPECT_EQ(own->FamilyName(), "DejaVu Sans");
    EXPECT_EQ(own->Desc().lfHeight, -14);
    // The bold file is missing: the system face again.
    g_fontMgr->GetFont(29, 14, 0, true, false);
    EXPECT_EQ(g_fontMgr->Entries().back().resourceResult, 0);
}

}  // namespace

// A Korean run asked in a Latin face (a box title the program writes in
// Korean under a Latin language) is drawn by a family that has Hangul, not
// by the Latin family as a row of missing-glyph boxes.
TEST_F(TextTest, AKoreanRunInALatinFaceDrawsHangul) {
    if (!g_fontMgr->GetFont(0, 16, 129, false, false)->HasGlyph(U'\uD55C'))
        GTEST_SKIP() << "no Korean font installed (fonts-nanum)";
    for (const int face : {1, 7}) {  // "Arial", "Verdana"
        platform::Font* font = g_fontMgr->GetFont(face, 12, 129, false, false);
        ASSERT_NE(font, nullptr);
        // Checks a different syllable from the one in the skip test. The face alone does not pick
        // the family: charset 129 has to lead to one with Hangul, while charset 0 must still give
        // Latin letters.
        EXPECT_TRUE(font->HasGlyph(U'\uBA54')) << "face " << face << " draws Korean with " << font->FamilyName();
        EXPECT_TRUE(g_fontMgr->GetFont(face, 12, 0, false, false)->HasGlyph(U'A'));
    }
}
