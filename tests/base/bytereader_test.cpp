/*
 * Checks that values written by ByteWriter come back in the same order, and that a read longer
 * than the bytes left gives zeros or empty text and leaves the reader failed.
 */
#include "base/bytereader.h"

#include <gtest/gtest.h>

#include "base/bytewriter.h"

TEST(ByteReader, ReadsLittleEndianScalarsAndTexts) {
    ByteWriter w;
    w.U8(0x12).U16(0x3456).U32(0x789ABCDE).I32(-5).F32(1.5f).FixedString("abc", 6).CString("xyz");
    ByteReader r(w.Data());
    EXPECT_EQ(r.U8(), 0x12);
    EXPECT_EQ(r.U16(), 0x3456);
    EXPECT_EQ(r.U32(), 0x789ABCDEu);
    EXPECT_EQ(r.I32(), -5);
    EXPECT_EQ(r.F32(), 1.5f);
    // The three zero bytes that pad "abc" to six are consumed but not returned.
    EXPECT_EQ(r.FixedString(6), "abc");
    EXPECT_EQ(r.CString(), "xyz");
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.Remaining(), 0u);
}

TEST(ByteReader, ReadPastEndFailsWithZerosAndSticks) {
    const uint8_t bytes[3] = {1, 2, 3};
    ByteReader r(bytes, sizeof(bytes));
    EXPECT_EQ(r.U32(), 0u);
    EXPECT_TRUE(r.Failed());
    EXPECT_EQ(r.Position(), 0u);
    EXPECT_EQ(r.U8(), 0u) << "the error state sticks";
    // Filled with nines, so the zero seen afterwards must come from the failed read.
    uint8_t dst[4] = {9, 9, 9, 9};
    EXPECT_FALSE(r.Bytes(dst, 4));
    EXPECT_EQ(dst[0], 0);
}

TEST(ByteReader, CountsAreCheckedBeforeAllocation) {
    const uint8_t bytes[8] = {};
    ByteReader r(bytes, sizeof(bytes));
    EXPECT_TRUE(r.HasRoomFor(2, 4));
    // 3 * 4 = 12 exceeds the 8 bytes left, while 2 * 4 = 8 just fits.
    EXPECT_FALSE(r.HasRoomFor(3, 4));
    EXPECT_FALSE(r.HasRoomFor(UINT64_MAX, 2)) << "no overflow in count * size";
    EXPECT_TRUE(r.HasRoomFor(UINT64_MAX, 0));
}

TEST(ByteReader, UnterminatedTextFails) {
    ByteReader r(std::string_view("abc"));
    EXPECT_EQ(r.CString(), "");
    EXPECT_TRUE(r.Failed());
    ByteReader fixed(std::string_view("abcd"));
    EXPECT_EQ(fixed.FixedString(4), "abcd") << "a full field without a zero byte is the whole field";
}
