// Window texts on CP949 fixtures: colour escapes, measuring, wrapping,
// shortening and link markup. Widths come from the same measuring call.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "3dlib/fontmgr.h"
#include "base/clientinfo.h"
#include "platform/codepage.h"
#include "support/font_fixture.h"
#include "ui/uiwindow.h"

namespace {

// "가나다라마바사아자차" (ten Hangul syllables) in CP949, made by iconv.
std::string Hangul() { return platform::Utf8ToCp949("\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4\xEB\x9D\xBC\xEB\xA7\x88"
                                                     "\xEB\xB0\x94\xEC\x82\xAC\xEC\x95\x84\xEC\x9E\x90\xEC\xB0\xA8"); }

// True when the text is made of whole CP949 characters.
bool WholeCharacters(const std::string& text) {
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p < end) {
        // A lead byte with nothing after it is half a character. In a text of three bytes made of
        // one syllable and a lead byte, the first step goes to offset 2, where p + 1 equals end.
        if (platform::IsCp949LeadByte(static_cast<unsigned char>(*p)) && p + 1 >= end) return false;
        p = platform::CharNextExA(949, p);
    }
    return p == end;
}

// Pins the language, service, charset and code page globals to fixed values, since the text
// functions under test may depend on them, and gives each test a window that can measure.
class WindowText : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveAnyFont()) GTEST_SKIP() << "no font is installed (scripts/install-deps installs them)";
        savedKind_ = g_languageType;
        savedService_ = g_serviceType;
        savedTag_ = g_charsetTag;
        savedCodePage_ = g_codePage;
        g_languageType = 0;
        g_serviceType = 0;
        g_charsetTag = false;
        g_codePage = 949;
        ASSERT_TRUE(CFontMgr::CreateInstance());
        // Measuring needs a back buffer: without this call the widths would be 0 and the limits
        // built from them meaningless.
        window.Create(64, 16);
    }
    void TearDown() override {
        CFontMgr::DestroyInstance();
        g_languageType = savedKind_;
        g_serviceType = savedService_;
        g_charsetTag = savedTag_;
        g_codePage = savedCodePage_;
    }
    // Measures the text as it stands, so a colour escape counts with its seven characters. The
    // font arguments 0, 12, false are the ones most tests pass on, which makes the results
    // comparable to the pixel.
    int32_t Width(const std::string& text) {
        return window.GetTextWidth(text.c_str(), static_cast<int32_t>(text.size()), 0, 12, false);
    }

    UIWindow window;
    int savedKind_ = 0, savedService_ = 0;
    bool savedTag_ = false;
    int32_t savedCodePage_ = 0;
};

}  // namespace

TEST(WindowTextNoFont, EscapesAndMarkupNeedNoFont) {
    const char* text = "^FF0000abc^00ff00d";
    const char* end = text + std::strlen(text);
    // The 7 is a marker: a call that finds no escape must leave it untouched.
    uint32_t colour = 7;
    // The result points just past the escape, and the colour comes out in GDI order: the text
    // FF0000 gives 0x000000FF, with red in the low byte.
    const char* p = UIWindow::ParseColorCode(text, colour);
    EXPECT_EQ(colour, 0x000000FFu);
    EXPECT_EQ(std::string(p, UIWindow::FindColorCode(p, end)), "abc");
    p = UIWindow::ParseColorCode(UIWindow::FindColorCode(p, end), colour);
    EXPECT_EQ(colour, 0x0000FF00u);
    EXPECT_EQ(std::string(p), "d");
    EXPECT_EQ(UIWindow::RemoveColorCodes(text), "abcd");

    // Not escapes: five digits, non-hexadecimal letters, a caret at the end.
    for (const char* plain : {"^FFFFF", "^GG0000x", "ab^", "^12345"}) {
        EXPECT_EQ(UIWindow::RemoveColorCodes(plain), plain);
        colour = 7;
        // Both sides are char pointers, so this compares addresses: without an escape the very
        // pointer passed in comes back.
        EXPECT_EQ(UIWindow::ParseColorCode(plain, colour), plain);
        EXPECT_EQ(colour, 7u);
    }
    EXPECT_EQ(UIWindow::FindColorCode(nullptr, nullptr), nullptr);
    EXPECT_EQ(UIWindow::RemoveColorCodes(nullptr), "");
    // A caret as the trail byte of a double-byte character starts no escape.
    const std::string trail = std::string("\xB0^") + "123456";
    EXPECT_EQ(UIWindow::RemoveColorCodes(trail.c_str()), trail);

    struct Strip {
        std::string in, out;
    };
    const Strip items[] = {
        {"a<ITEM>b</ITEM>c", "abc"},
        {"<ITEM>x</ITEM><ITEM>y</ITEM>", "xy"},
        {"a<ITEM>b", "a<ITEM>b"},  // no closing tag: the rest stands
        {"plain", "plain"},
    };
    for (const Strip& s : items) EXPECT_EQ(UIWindow::StripItemTag(s.in.c_str()), s.out) << s.in;
    // Unlike the item tag, which loses only its markers, an info section goes together with its
    // content.
    EXPECT_EQ(UIWindow::StripInfoTag("x<INFO>y</INFO>z"), "xz");
    EXPECT_EQ(UIWindow::StripInfoTag("x<INFO>y"), "x<INFO>y");
    EXPECT_EQ(UIWindow::StripUrlTag(nullptr), "");

    std::vector<TagSection> sections;
    UIWindow::ExtractNaviSections("123456<NAVI>Town<INFO>map 10 20</INFO></NAVI>", sections);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].position, 6);
    EXPECT_EQ(sections[0].display, "Town");
    EXPECT_EQ(sections[0].info, "map 10 20");
    sections.clear();
    UIWindow::ExtractUrlSections("a<INFO>zz</INFO>b<URL>one</URL>cd<URL>two</URL><URL>open", sections);
    ASSERT_EQ(sections.size(), 2u);
    // Positions count bytes of the text as shown, without tags. Here "a" and "b" give 2 for the
    // first link; "one" and "cd" add 3 and 2, which gives 7 for the second. The unclosed last tag
    // yields no section.
    EXPECT_EQ(sections[0].position, 2);  // info sections are not shown
    EXPECT_EQ(sections[1].position, 7);
    EXPECT_EQ(sections[1].display, "two");

    EXPECT_TRUE(UIWindow::HasLinkTag("see <ITEML>x</ITEML>"));
    EXPECT_FALSE(UIWindow::HasLinkTag("<INFO>only</INFO>"));
    EXPECT_FALSE(UIWindow::HasLinkTag(nullptr));

    // Cutting to bytes never splits a double-byte character.
    const std::string hangul = Hangul();
    // The text has 20 bytes, two to a syllable: 0 and 1 are too small for one, 3, 5 and 19 fall
    // inside one, 20 fits exactly and 25 is more than there is.
    for (int32_t limit : {0, 1, 3, 5, 19, 20, 25}) {
        const char* cut = UIWindow::CutTextToBytes(hangul.c_str(), limit);
        const std::string kept(cut);
        EXPECT_TRUE(WholeCharacters(kept)) << limit;
        // Below 2 bytes no syllable fits and the text may come back whole, longer than the limit,
        // so the size is checked from 2 on.
        if (limit >= 2) {
            EXPECT_LE(kept.size(), static_cast<size_t>(limit)) << limit;
        }
    }
    EXPECT_EQ(UIWindow::CutTextToBytes(hangul.c_str(), 1), hangul.c_str());  // not even one character fits
    EXPECT_EQ(std::string(UIWindow::CutTextToBytes(hangul.c_str(), 5)).size(), 4u);
    EXPECT_EQ(UIWindow::CutTextToBytes(nullptr, 3), nullptr);
}

TEST_F(WindowText, MeasuringAndTheBlackEscape) {
    EXPECT_EQ(window.GetTextWidth(nullptr, 0, 0, 12, false), 0);
    EXPECT_EQ(window.GetTextWidth("", 0, 0, 12, false), 0);
    EXPECT_GT(Width("abc"), 0);
    // The black escape is not taken out of the measure: its seven characters count like ordinary
    // text.
    EXPECT_EQ(window.GetColoredTextWidth("^000000abc", 0, 0, 12, false), Width("^000000abc"));
    EXPECT_EQ(window.GetColoredTextWidth("abc", 0, 0, 12, false), Width("abc"));
    // For each of the two escapes the width of "^000000" is taken off, whatever its own digits
    // are, and 6 is added to the total.
    EXPECT_EQ(window.GetColoredTextWidth("^FF0000abc^00FF00d", 0, 0, 12, false),
              Width("^FF0000abc^00FF00d") - 2 * Width("^000000") + 6);
    // Between ^b and ^/b the letters are measured with the last argument true, then added one by
    // one. The colour escape and the two-character \n add no width.
    EXPECT_EQ(window.GetRichTextWidth("^bab^/b^FF0000c\\n", 0, 12, false),
              window.GetTextWidth("a", 1, 0, 12, true) + window.GetTextWidth("b", 1, 0, 12, true) + Width("c"));
    UIWindow bare;  // no back buffer: nothing is measured
    EXPECT_EQ(bare.GetTextWidth("abc", 0, 0, 12, false), 0);
}

TEST_F(WindowText, SplittingAndWrapping) {
    std::vector<std::string> lines;
    // The second text holds a backslash and the letter n, which breaks a line like a real newline.
    // The closing newline of the third adds no empty line.
    for (const char* text : {"ab\ncd", "ab\\ncd", "ab\ncd\n"}) {
        // The list is not cleared between the texts: SplitTextLines starts it afresh, and so does
        // WrapText below.
        window.SplitTextLines(text, 1000, 0, 12, false, lines);
        EXPECT_EQ(lines, (std::vector<std::string>{"ab", "cd"})) << text;
    }
    window.SplitTextLines("", 1000, 0, 12, false, lines);
    EXPECT_TRUE(lines.empty());

    // A red text that wraps goes on in red.
    const std::string red = "^FF0000aaaa aaaa aaaa";
    // Room for six of the fourteen visible characters, so the text must wrap; where exactly it
    // breaks is left open.
    const int32_t limit = Width("aaaa a");
    window.WrapText(red.c_str(), limit, 0, 12, false, lines);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(0, 7), "^FF0000");
    EXPECT_EQ(lines[1].substr(0, 7), "^FF0000");
    window.WrapText("^FF0000ab\\ncd", 1000, 0, 12, false, lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"^FF0000ab", "cd"}));  // a \n escape carries no colour

    // A line that the next character does not fit is appended even while it is
    // still empty: a first character wider than the room comes after an empty line.
    const int32_t narrow = Width("W") - 1;
    // The cases below rely on "a" fitting a line that is one pixel too narrow for "W".
    ASSERT_LE(Width("a"), narrow);
    struct Narrow {
        bool rich;
        const char* text;
        std::vector<std::string> lines;
    };
    const Narrow narrowCases[] = {
        {false, "W", {"", "W"}},
        {false, "a\nW", {"a", "", "W"}},
        {true, "W", {"", "W"}},
        {true, "a\nW", {"a", "", "W"}},
        {true, "^FF0000W", {"^FF0000", "^FF0000W"}},
    };
    for (const Narrow& c : narrowCases) {
        if (c.rich)
            window.WrapText(c.text, narrow, 0, 12, false, lines);
        else
            window.SplitTextLines(c.text, narrow, 0, 12, false, lines);
        EXPECT_EQ(lines, c.lines) << c.text;
    }

    lines.clear();
    // WrapColoredText turns a blank line into a single space, not into an empty string.
    window.WrapColoredText("a\n\nb", lines, 1000);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", " ", "b"}));
    lines.clear();
    // The \r and the \n each break the line, so this pair gives the same blank line as two
    // newlines.
    window.WrapColoredText("a\r\nb", lines, 1000);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", " ", "b"}));
    lines.clear();
    window.WrapColoredText("", lines, 1000);
    EXPECT_TRUE(lines.empty());

    // A bracketed token moves to the next line when it fits there.
    lines.clear();
    // One pixel short of the whole text, so the token cannot stay beside "aaaa".
    const int32_t room = Width("aaaa [bbbb]") - 1;
    window.WrapColoredText("aaaa [bbbb]", lines, room);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "[bbbb]");

    std::vector<bool> hard;
    lines.clear();
    // WrapPlainText keeps the break characters at the end of their line. The flags run parallel to
    // the lines: true where a break in the text ended the line, false for the last one here.
    window.WrapPlainText("ab\r\ncd", lines, hard, 1000);
    EXPECT_EQ(lines, (std::vector<std::string>{"ab\r\n", "cd"}));
    EXPECT_EQ(hard, (std::vector<bool>{true, false}));
    // A character wider than the line stands alone; widths of 0 or less end.
    lines.clear(), hard.clear();
    window.WrapPlainText("ab", lines, hard, 0);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b"}));
}

TEST_F(WindowText, DoubleByteCharactersAreNeverSplit) {
    const std::string hangul = Hangul();
    // Four bytes are two syllables. The limits are narrower than one character, a pixel short of
    // two, exactly two, and slightly more.
    const std::string two = hangul.substr(0, 4);
    std::vector<std::string> lines;
    for (int32_t limit : {1, Width(two) - 1, Width(two), Width(two) + 3}) {
        window.SplitTextLines(hangul.c_str(), limit, 0, 12, false, lines);
        for (const std::string& line : lines) EXPECT_TRUE(WholeCharacters(line)) << limit;
        // Emptied before each of the next two wrappers, so that the checks see just the lines of
        // the call before them.
        lines.clear();
        window.WrapColoredText(hangul.c_str(), lines, limit);
        for (const std::string& line : lines) EXPECT_TRUE(WholeCharacters(line)) << limit;
        lines.clear();
        std::vector<bool> hard;
        window.WrapPlainText(hangul.c_str(), lines, hard, limit);
        std::string joined;
        for (const std::string& line : lines) {
            EXPECT_TRUE(WholeCharacters(line)) << limit;
            joined += line;
        }
        // WrapPlainText drops and adds nothing: its lines put together are the original text.
        EXPECT_EQ(joined, hangul);
        // The width of the dots is added, so that limit is what remains for the characters in
        // front of them.
        const std::string shortened = window.GetShortenedText(hangul.c_str(), limit + Width("..."), 0, 12, false);
        EXPECT_TRUE(WholeCharacters(shortened)) << limit;
        EXPECT_TRUE(WholeCharacters(window.GetShortenedString(hangul.c_str(), limit + Width("..."), 0, 12, false)));
    }
    // A lead byte at the very end counts as one character.
    const std::string torn = hangul.substr(0, 3);
    // One syllable and a lone lead byte: the stray byte must be kept, not dropped or read past the
    // end.
    window.SplitTextLines(torn.c_str(), 1000, 0, 12, false, lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], torn);
}

TEST_F(WindowText, Shortening) {
    const char* fits = "abc";
    // Compares pointers: a text exactly as wide as the limit still fits and is handed back itself,
    // not as a copy.
    EXPECT_EQ(window.GetShortenedText(fits, Width("abc"), 0, 12, false), fits);
    const char* wide = "WWWWWWWW";
    const int32_t limit = Width("WWW") + Width("...");
    EXPECT_STREQ(window.GetShortenedText(wide, limit, 0, 12, false), "WWW...");
    // Not even the first character fits beside "...": the text itself.
    EXPECT_EQ(window.GetShortenedText(wide, Width("..."), 0, 12, false), wide);
    EXPECT_EQ(window.GetShortenedText(nullptr, 10, 0, 12, false), nullptr);

    // The tags are removed before measuring, so the bare "abc" fits exactly and gets no dots.
    EXPECT_EQ(window.GetShortenedString("<ITEM>abc</ITEM>", Width("abc"), 0, 12, false), "abc");
    const std::string cut = window.GetShortenedString("WWWWWWWW", limit, 0, 12, false);
    EXPECT_EQ(cut, "WWW...");
    // Here GetShortenedString differs from GetShortenedText: it keeps one character and the dots
    // even when they are wider than the limit.
    EXPECT_EQ(window.GetShortenedString("WWWW", 1, 0, 12, false), "W...");  // one character is left
    EXPECT_EQ(window.FitStringToWidth("WWWWWWWW", limit), "WWW...");
    UIWindow bare;
    EXPECT_EQ(bare.FitStringToWidth("WWWWWWWW", limit), "WWW...");  // it makes itself a back buffer
    // Read after FitStringToWidth, since Create was never called on this window.
    EXPECT_EQ(bare.GetHeight(), 15);
}
