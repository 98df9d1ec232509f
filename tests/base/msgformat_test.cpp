#include "base/msgformat.h"

#include <gtest/gtest.h>

#include <string>

TEST(MsgFormat, ConversionsWithMatchingArguments) {
    EXPECT_EQ(FormatMsg("NO MSG : %d", 5000), "NO MSG : 5000");
    EXPECT_EQ(FormatMsg("%s gets %d gold", "Glumph", -12), "Glumph gets -12 gold");
    EXPECT_EQ(FormatMsg("%5d|%-4s|%05.1f", 42, "ab", 3.14159), "   42|ab  |003.1");
    EXPECT_EQ(FormatMsg("%x %X %o %u", 255, 255u, 8, 7u), "ff FF 10 7");
    EXPECT_EQ(FormatMsg("%c%c", 'O', 75), "OK");
    EXPECT_EQ(FormatMsg("100%% %s", std::string("done")), "100% done");
    EXPECT_EQ(FormatMsg("%.2s", "abcdef"), "ab");
    EXPECT_EQ(FormatMsg("%I64d %lld", int64_t{1} << 40, int64_t{-1}), "1099511627776 -1");
}

TEST(MsgFormat, IntegersAreThirtyTwoBitUnlessWidened) {
    // The texts were written for 32-bit ints: %x of -1 is eight f's, and a
    // 64-bit argument given to %d shows its low 32 bits as the original did.
    EXPECT_EQ(FormatMsg("%x", -1), "ffffffff");
    EXPECT_EQ(FormatMsg("%d", int64_t{1} << 32 | 5), "5");
    EXPECT_EQ(FormatMsg("%hd %hhu", 70000, 257), "4464 1");
}

TEST(MsgFormat, NumbersCrossBetweenConversions) {
    EXPECT_EQ(FormatMsg("%d", 2.9), "2");
    EXPECT_EQ(FormatMsg("%.1f", 3), "3.0");
    EXPECT_EQ(FormatMsg("[%s]", 12), "[12]");
    EXPECT_EQ(FormatMsg("%d", 1e300), "-1");  // clamped, then cut to 32 bits
}

TEST(MsgFormat, UnsafeOrUnmatchedConversionsStayAsWritten) {
    struct Case {
        const char* format;
        std::string expected;
    };
    const Case cases[] = {
        {"%d and %s", "7 and %s"},   // missing argument
        {"%n%d", "%n7"},             // never writes through an argument
        {"%p", "%p"},
        {"%*d", "%*d"},
        {"%1$d", "%1$d"},
        {"%S", "%S"},
        {"50%", "50%"},
        {"%ld%", "7%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatMsg(c.format, 7), c.expected) << c.format;
    }
    // A text for a number conversion is not used there; the next conversion takes it.
    EXPECT_EQ(FormatMsg("%d/%s", "abc"), "%d/abc");
    EXPECT_EQ(FormatMsg("%s", static_cast<const char*>(nullptr)), "(null)");
}

TEST(MsgFormat, ResultsAndFieldsAreBounded) {
    EXPECT_EQ(FormatMsg("%99999999d", 1).size(), static_cast<size_t>(kMsgFormatMaxWidth));
    EXPECT_EQ(FormatMsg("%.99999f", 1.0).size(), static_cast<size_t>(kMsgFormatMaxWidth) + 2);
    EXPECT_EQ(FormatMsg("%f", 1e308).size(), 316u);
    std::string longText(5000, 'x');
    EXPECT_EQ(FormatMsg("%s%s", longText, longText).size(), kMsgFormatLimit);
    EXPECT_EQ(FormatMsgCut(19, "NO MSG : %d", -2147483647 - 1), "NO MSG : -214748364");
    EXPECT_EQ(FormatMsgCut(0, "%s", "abc"), "");
}
