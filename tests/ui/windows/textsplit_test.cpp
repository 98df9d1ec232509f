// Byte-count line splitting: word wrap, newlines, double-byte characters,
// font switches repeated on later lines, colour escapes and item tags that
// take no width, bracketed names kept whole, carriage returns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/clientinfo.h"
#include "ui/windows/textsplit.h"

namespace {

using Lines = std::vector<std::string>;

class TextSplit : public ::testing::Test {
protected:
    void SetUp() override {
        savedCodePage_ = g_codePage;
        savedTag_ = g_charsetTag;
        g_codePage = 949;
        g_charsetTag = false;
    }
    void TearDown() override {
        g_codePage = savedCodePage_;
        g_charsetTag = savedTag_;
    }
    static Lines Plain(const char* text, int32_t maxBytes) {
        Lines lines;
        SplitTextByWidth(text, lines, maxBytes);
        return lines;
    }
    static Lines Tagged(const char* text, int32_t maxBytes, bool breakAtCr = false) {
        Lines lines;
        SplitTaggedTextByWidth(text, lines, maxBytes, breakAtCr);
        return lines;
    }
    int savedCodePage_ = 0;
    bool savedTag_ = false;
};

}  // namespace

TEST_F(TextSplit, PlainTextWrapsByBytes) {
    struct Case {
        const char* text;
        int32_t maxBytes;
        Lines lines;
    };
    const Case cases[] = {
        {"abc def", 5, {"abc ", "def"}},
        {"abcdefgh", 3, {"abc", "def", "gh"}},
        {"ab\ncd", 100, {"ab", "\ncd"}},
        {"a\n\nb", 100, {"a", "\n\nb"}},  // of two newlines only the first breaks
        {"ab\xB0\xA1" "c", 3, {"ab\xB0\xA1", "c"}},  // 가 starts at the last allowed byte: kept whole
        {"ab  cd", 0, {"a", "b  ", "c", "d"}},  // one character per line with its blanks
        {"", 10, {}},
        {" x", 10, {" x"}},  // the first byte is never tested
    };
    for (const Case& c : cases) EXPECT_EQ(Plain(c.text, c.maxBytes), c.lines) << c.text << " / " << c.maxBytes;

    Lines appended{"kept"};
    SplitTextByWidth("new", appended, 10);
    EXPECT_EQ(appended, (Lines{"kept", "new"}));
    SplitTextByWidth(nullptr, appended, 10);
    EXPECT_EQ(appended.size(), 2u);
}

TEST_F(TextSplit, FontSwitchIsRepeatedOnLaterLinesWhenTheSettingIsOn) {
    EXPECT_EQ(Plain("|05first second", 7), (Lines{"|05firs", "t ", "second"}));
    g_charsetTag = true;
    EXPECT_EQ(Plain("|05first second", 7), (Lines{"|05firs", "|05t ", "|05second"}));
    // In tagged texts the switch goes after a line's leading colour escape.
    EXPECT_EQ(Tagged("|05ab ^ff0000cd", 5), (Lines{"|05ab ", "^ff0000|05cd"}));
}

TEST_F(TextSplit, TaggedTextLetsEscapesAndTagsTakeNoWidth) {
    struct Case {
        const char* text;
        int32_t maxBytes;
        bool breakAtCr;
        Lines lines;
    };
    const Case cases[] = {
        {"^ff0000red text", 4, false, {"^ff0000red ", "text"}},
        {"ab\ncd", 100, false, {"ab\n", "cd"}},
        {"a\r\n\r\nb", 100, true, {"a", "", "b"}},
        {"a\r\nb", 100, false, {"a\r\n", "b"}},  // without the switch the newline breaks
        {"buy ^nItemID^0 now", 100, false, {"buy ", " now"}},  // item 0: the tag goes, no name line
        {"buy ^nItemID^ now", 100, false, {"buy ^nItemID^ now"}},  // no digit: ordinary text
        {"x^nItemID^1234567890y", 100, false, {"x^nItemID^1234567890y"}},  // ten digits: ordinary text
        {"^zz0000abc", 3, false, {"^zz", "000", "0ab", "c"}},  // a malformed escape is text
        {"ab [cd] ef", 6, false, {"ab ", "[cd]", " ef"}},  // a bracketed name moves whole
        {"[abcdefgh]", 4, false, {"[abc", "defg", "h]"}},  // unless it is a line long
        {"a[bcd]", 6, false, {"a[bcd]"}},  // or only one byte stands before it
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tagged(c.text, c.maxBytes, c.breakAtCr), c.lines) << c.text << " / " << c.maxBytes;
}

TEST_F(TextSplit, ItemTagBecomesALineWithTheItemsName) {
    const Lines lines = Tagged("buy ^nItemID^501 now", 100);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "buy ");
    EXPECT_EQ(lines[1], " ");  // no item table holds 501 here: a single blank
    EXPECT_EQ(lines[2], " now");
}

TEST_F(TextSplit, ItemTagReader) {
    struct Case {
        const char* text;
        bool ok;
        int32_t length, id;
    };
    const Case cases[] = {
        {"^nItemID^501", true, 12, 501}, {"^nItemID^12ab", true, 13, 12}, {"^nItemID^ab", true, 11, 0},
        {"^nItemID^", false, 0, 0},      {"^nItemI", false, 0, 0},        {"^nItemID^123456789", true, 18, 123456789},
        {"^nItemID^1234567890", false, 0, 0},
    };
    for (const Case& c : cases) {
        int32_t length = 0, id = 0;
        const std::string text = c.text;
        EXPECT_EQ(ParseItemIdTag(text.data(), text.data() + text.size(), length, id), c.ok) << c.text;
        EXPECT_EQ(length, c.length) << c.text;
        EXPECT_EQ(id, c.id) << c.text;
    }
}
