#include "base/textutil.h"

#include <gtest/gtest.h>

#include <string>

TEST(MakeLowerDBCS, LowersSingleBytesAndSkipsTrailBytes) {
    // "A" then a double-byte character whose trail byte is "A" (0x41), then "BZ[".
    std::string text = "A\x81\x41" "BZ[";
    MakeLowerDBCS(text);
    EXPECT_EQ(text, "a\x81\x41" "bz[");

    // A zero byte inside the text also takes the byte after it.
    std::string withZero("X\0YZ", 4);
    MakeLowerDBCS(withZero);
    EXPECT_EQ(withZero, std::string("x\0Yz", 4));

    // A lead byte at the end of a zero-terminated text stops the walk at the terminator.
    char buffer[] = {'Q', '\xB0', '\0', 'A', '\0'};
    MakeLowerDBCS(buffer);
    EXPECT_EQ(buffer[0], 'q');
    EXPECT_EQ(buffer[3], 'A') << "nothing past the terminator is touched";

    char cText[] = "ABC\xC7\x51Q";
    MakeLowerDBCS(cText);
    EXPECT_STREQ(cText, "abc\xC7\x51q");
}

TEST(UnescapeString, ReplacesTheThreeEscapes) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"a\\nb", "a\nb"},
        {"\\r\\n", "\r\n"},
        {"say \\\"hi\\\"", "say \"hi\""},
        {"lone \\ stays", "lone \\ stays"},
        {"end\\", "end\\"},
        {"\\t", "\\t"},
        // A backslash before \" forms \" again once the first is replaced.
        {"\\\\\"", "\""},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.in;
        UnescapeString(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

TEST(FindLastChar, SearchesFromTheEnd) {
    const char* path = "a\\b\\c.bmp";
    EXPECT_EQ(FindLastChar(path, '.'), path + 5);
    EXPECT_EQ(FindLastChar(path, '\\'), path + 3);
    EXPECT_EQ(FindLastChar("abc", 'x'), nullptr);
    EXPECT_EQ(FindLastChar("", 'x'), nullptr);
    EXPECT_EQ(FindLastChar("abc", '\0'), nullptr);
}

TEST(ParseHexNumber, ReadsDigitsAfterThePrefix) {
    struct Case {
        const char* text;
        int32_t value;
    };
    const Case cases[] = {
        {"0x1F", 31},         {"0xff00", 65280},  {"0x", 0},           {"0", 0},
        {"", 0},              {"0xZ1", 1},        {"0XaBc", 0xABC},    {"#$10", 16},
        {"0xFFFFFFFF", -1},   {"0x7FFFFFFF", INT32_MAX},
        // A ninth digit lands on the low bits again.
        {"0x100000001", 2},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseHexNumber(c.text), c.value) << c.text;
}
