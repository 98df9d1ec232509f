#include <gtest/gtest.h>

#include <string>

#include "base/clientinfo.h"
#include "platform/path.h"
#include "support/clientinfo_reset.h"
#include "support/temp_dir.h"
#include "ui/wordfilter.h"

namespace {

class WordFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetClientInfoSettings();
        g_codePage = 949;
    }
    void TearDown() override { ResetClientInfoSettings(); }
    std::string Filter(const CWordFilter& filter, std::string text) {
        filter.FilterText(nullptr, text);
        return text;
    }
};

// "한글" and "가" in CP949.
constexpr const char* kHangulWord = "\xC7\xD1\xB1\xDB";

}  // namespace

TEST_F(WordFilterTest, MatchingAndMasking) {
    CWordFilter filter;
    filter.AddWord("abc");
    filter.AddWord(kHangulWord);
    struct Case {
        std::string text;
        bool clean;
        std::string masked;
    };
    const Case cases[] = {
        {"xabcx", false, "x***x"},
        {"xABCx", false, "xABCx"},  // found regardless of case, masked only where typed exactly
        {"ABCabc", false, "ABC***"},
        {"abcABCabc", false, "***ABC***"},
        // A word found after a link masks the first occurrence outside links.
        {"abc<ITEML>abc</ITEML>abc", false, "***<ITEML>abc</ITEML>***"},
        {std::string("a") + kHangulWord + "b", false, "a**b"},  // one star per character
        {"<ITEML>abc</ITEML>", true, "<ITEML>abc</ITEML>"},
        {"abc<ITEML>abc</ITEML>", false, "***<ITEML>abc</ITEML>"},
        {"<ITEML>xx</ITEML><ITEML>abc</ITEML>", true, "<ITEML>xx</ITEML><ITEML>abc</ITEML>"},
        {"<ITEML>abc", false, "<ITEML>***"},  // an unclosed link is searched
        {"abcabc", false, "******"},
        {"ab", true, "ab"},
        // "\xB0\x61" is one character whose trail byte is 'a': no match starts there.
        {"\xB0\x61" "bc", true, "\xB0\x61" "bc"},
        {"", true, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(filter.IsCleanText(c.text.c_str()), c.clean) << c.text;
        EXPECT_EQ(filter.HasForbiddenWord(c.text.c_str()), !c.clean) << c.text;
        EXPECT_EQ(Filter(filter, c.text), c.masked) << c.text;
    }
    // In place: the buffer is masked and the string left alone.
    char buffer[] = "zabcz";
    std::string untouched = "abc";
    filter.FilterText(buffer, untouched);
    EXPECT_STREQ(buffer, "z***z");
    EXPECT_EQ(untouched, "abc");
}

TEST_F(WordFilterTest, EmptyListLongTextsAndLoneLeadBytes) {
    CWordFilter empty;
    EXPECT_TRUE(empty.IsCleanText("abc"));
    EXPECT_TRUE(empty.IsCleanText(nullptr));
    EXPECT_EQ(Filter(empty, "abc"), "abc");

    CWordFilter filter;
    filter.AddWord("bad");
    filter.AddWord(" \t ");  // blanks only: no word
    EXPECT_EQ(filter.Words().size(), 1u);
    std::string longText(5000, 'x');
    longText += "bad";
    EXPECT_FALSE(filter.IsCleanText(longText.c_str()));
    EXPECT_EQ(Filter(filter, longText), std::string(5000, 'x') + "***");
    // A lone lead byte at the end and an invalid trail byte.
    EXPECT_EQ(Filter(filter, "bad\xC7"), "***\xC7");
    EXPECT_EQ(Filter(filter, "\xC7\x01" "bad"), "\xC7\x01" "***");
}

TEST_F(WordFilterTest, WordsComeFromTheTextTable) {
    TempDir dir;
    dir.Write("data/manner.txt", "//skipped#\r\nFoo#  #ba R#\r\n");
    ScopedWorkingDir work(dir.Path());
    platform::ClearPathCache();
    CWordFilter filter;
    filter.LoadWords("manner.txt");
    ASSERT_EQ(filter.Words().size(), 2u);
    EXPECT_STREQ(filter.Words()[0], "foo");
    EXPECT_STREQ(filter.Words()[1], "ba r");
    EXPECT_EQ(Filter(filter, "foo ba rr"), "*** ****r");
    EXPECT_EQ(Filter(filter, "FOO ba rr"), "FOO ****r");  // capitals are found but not masked
}
