#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "platform/messagebox.h"

TEST(Codepage, Cp949RoundTripAndInvalidBytes) {
    const std::string hangul = "\xC7\xD1\xB1\xDB";  // 한글
    EXPECT_EQ(platform::Cp949ToUtf8(hangul), "\xED\x95\x9C\xEA\xB8\x80");
    EXPECT_EQ(platform::Utf8ToCp949("\xED\x95\x9C\xEA\xB8\x80"), hangul);
    EXPECT_EQ(platform::Cp949ToUtf32("a\xC7\xD1"), std::u32string(U"a\uD55C"));
    // A lone lead byte at the end becomes the replacement character.
    EXPECT_EQ(platform::Cp949ToUtf8("a\xC7"), "a\xEF\xBF\xBD");
    EXPECT_EQ(platform::Utf8ToCp949("\xF0\x9F\x98\x80x"), "?x");
}

TEST(MessageBox, RecordingSinkAnswersWithoutBlocking) {
    platform::RecordingMessageBoxes boxes(platform::IDNO);
    EXPECT_EQ(platform::MessageBoxA(nullptr, "text", "caption", platform::MB_YESNO), platform::IDNO);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "caption");
    EXPECT_EQ(boxes.Boxes()[0].type, platform::MB_YESNO);
}
