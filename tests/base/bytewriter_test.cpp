#include "base/bytewriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Bytes taken from the writer's own buffer are copied even when the buffer
// moves to make room for them; bytes from elsewhere are copied as they are.
TEST(ByteWriter, CopiesBytesFromItsOwnBufferAcrossGrowth) {
    ByteWriter w;
    w.Bytes(std::string_view("abcd"));
    for (int i = 0; i < 6; ++i) w.Bytes(w.Data().data() + 1, 3);  // grows past its room on the way
    EXPECT_EQ(w.Str(), "abcd" "bcd" "bcd" "bcd" "bcd" "bcd" "bcd");

    ByteWriter fixed;
    fixed.U16(0x0A39).FixedString("Mirel", 8).U8(2);
    const std::vector<uint8_t> want{0x39, 0x0A, 'M', 'i', 'r', 'e', 'l', 0, 0, 0, 2};
    EXPECT_EQ(fixed.Data(), want);
}

}  // namespace
