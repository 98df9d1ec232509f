/*
 * Checks the text formatting helpers at their limits: the extremes of the integer types, buffers
 * that are too short and text longer than the helper holds. The number formatters write into the
 * caller's buffer, FormatStdString returns its own string, and FormatTemp lends a buffer that
 * belongs to the calling thread.
 */
#include "base/format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <thread>

TEST(FormatNumber, GroupsDigitsInThrees) {
    struct Case {
        int32_t value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},           {-1, "-1"},           {999, "999"},
        {-123, "-123"},     {1000, "1,000"},      {-1234, "-1,234"},
        {-123456, "-123,456"}, {1234567, "1,234,567"}, {INT32_MAX, "2,147,483,647"},
        {INT32_MIN, "-2,147,483,648"},
    };
    for (const auto& c : cases) {
        char buffer[kFormatNumberBufferSize];
        // The filler makes a missing terminator visible in the comparison below.
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(FormatNumber(c.value, buffer), buffer);
        EXPECT_STREQ(buffer, c.text) << c.value;
    }
}

TEST(FormatNumber, SixtyFourBitExtremesAndShortBuffers) {
    char buffer[kFormatNumber64BufferSize];
    EXPECT_STREQ(FormatNumber64(INT64_MAX, buffer, sizeof buffer), "9,223,372,036,854,775,807");
    // The smallest value has no positive counterpart in 64 bits, so simply negating it before
    // taking digits would overflow.
    EXPECT_STREQ(FormatNumber64(INT64_MIN, buffer, sizeof buffer), "-9,223,372,036,854,775,808");
    // The sign is no digit: six digits give one comma, not "-,100,000".
    EXPECT_STREQ(FormatNumber64(-100000, buffer, sizeof buffer), "-100,000");
    EXPECT_STREQ(FormatNumber64(12, buffer, sizeof buffer), "12");

    // A buffer smaller than the text gets the text cut, never overrun.
    char small[8];
    std::memset(small, 'x', sizeof small);
    FormatNumber64(1234567890, small, 6);
    // A size of 6 leaves room for five characters and the terminator, so "1,234,567,890" is cut to
    // "1,234".
    EXPECT_STREQ(small, "1,234");
    EXPECT_EQ(small[6], 'x');
}

TEST(FormatStdString, FormatsAndCutsAt4095) {
    EXPECT_EQ(FormatStdString("%s=%d", "gold", 42), "gold=42");
    std::string longText(5000, 'a');
    std::string out = FormatStdString("%s", longText.c_str());
    EXPECT_EQ(out.size(), kFormatStdStringMax);
    EXPECT_EQ(out, longText.substr(0, kFormatStdStringMax));
}

TEST(FormatTemp, CutsAtItsBufferAndKeepsOneBufferPerThread) {
    std::string longText(3000, 'b');
    const char* first = FormatTemp("%s", longText.c_str());
    EXPECT_EQ(std::strlen(first), 2047u);
    EXPECT_EQ(std::string(first), longText.substr(0, 2047));

    const char* second = FormatTemp("(%d)", 7);
    // The pointer from the first call now reads "(7)", so a caller has to copy the text before
    // formatting again.
    EXPECT_EQ(first, second) << "one thread reuses its buffer";
    EXPECT_STREQ(second, "(7)");

    const char* other = nullptr;
    std::thread t([&] { other = FormatTemp("%s", "other thread"); });
    t.join();
    EXPECT_NE(other, second);
    EXPECT_STREQ(other, "other thread") << "the other thread's text outlives the thread";
    EXPECT_STREQ(second, "(7)");
}
