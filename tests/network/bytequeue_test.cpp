/*
 * Pushes known runs of bytes through the queue and compares what comes out, along with the
 * capacity after each step. Reset gives the storage its size, Push appends, PushFront puts bytes
 * ahead of the waiting ones, and Pop, Peek and Skip work at the front. A call that cannot be
 * served in full returns false and changes nothing.
 */
#include "network/bytequeue.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

std::vector<uint8_t> Counting(size_t n, uint8_t start = 0) {
    std::vector<uint8_t> v(n);
    // The values wrap after 255. Different starts show which push a byte came from.
    std::iota(v.begin(), v.end(), start);
    return v;
}

std::vector<uint8_t> PopAll(CByteQueue& q) {
    std::vector<uint8_t> out(static_cast<size_t>(q.GetSize()));
    // Asks for exactly the waiting size, so the queue is empty afterwards.
    EXPECT_TRUE(q.Pop(q.GetSize(), out.data()));
    return out;
}

TEST(ByteQueue, GrowsByDoublingAndKeepsOrder) {
    CByteQueue q;
    q.Reset(kByteQueueSize);
    const auto data = Counting(100000);
    ASSERT_TRUE(q.Push(static_cast<int>(data.size()), data.data()));
    // The first doubled size that holds 100000 bytes, as half of it, 81920, is too small.
    EXPECT_EQ(q.Capacity(), 163840);
    EXPECT_EQ(PopAll(q), data);
}

TEST(ByteQueue, MovesPendingBytesToTheFrontWhenTheTailIsShort) {
    CByteQueue q;
    q.Reset(16);
    const auto a = Counting(12);
    ASSERT_TRUE(q.Push(12, a.data()));
    // Two bytes stay at offset 10, which leaves 4 free behind them, too few for the next 10.
    ASSERT_TRUE(q.Skip(10));
    const auto b = Counting(10, 100);
    ASSERT_TRUE(q.Push(10, b.data()));  // 2 + 10 fit: no growth
    EXPECT_EQ(q.Capacity(), 16);
    std::vector<uint8_t> expected = {10, 11};
    expected.insert(expected.end(), b.begin(), b.end());
    EXPECT_EQ(PopAll(q), expected);
}

TEST(ByteQueue, PopPeekSkipNeedEnoughBytes) {
    CByteQueue q;
    q.Reset(8);
    const auto a = Counting(3);
    q.Push(3, a.data());
    uint8_t out[4] = {9, 9, 9, 9};
    EXPECT_FALSE(q.Pop(4, out));
    EXPECT_FALSE(q.Peek(4, out));
    EXPECT_FALSE(q.Skip(4));
    // A negative count is refused like one that is too large.
    EXPECT_FALSE(q.Pop(-1, out));
    EXPECT_EQ(q.GetSize(), 3);
    EXPECT_EQ(out[0], 9);
    EXPECT_TRUE(q.Peek(2, out));
    EXPECT_EQ(q.GetSize(), 3);
    EXPECT_TRUE(q.Pop(3, out));
    EXPECT_EQ(out[2], 2);
    EXPECT_EQ(q.GetSize(), 0);
}

TEST(ByteQueue, PushFrontGoesAheadAndSizesStorageExactly) {
    CByteQueue q;
    q.Reset(kByteQueueSize);
    const auto tail = Counting(3, 50);
    q.Push(3, tail.data());
    const auto front = Counting(5, 1);
    ASSERT_TRUE(q.PushFront(5, front.data()));
    // 5 + 3 bytes, so the large first storage is replaced by one without spare room.
    EXPECT_EQ(q.Capacity(), 8);
    const auto more = Counting(4, 200);
    ASSERT_TRUE(q.Push(4, more.data()));
    // 8 + 4 bytes no longer fit in 8, and doubling once gives 16.
    EXPECT_EQ(q.Capacity(), 16);
    EXPECT_EQ(PopAll(q), (std::vector<uint8_t>{1, 2, 3, 4, 5, 50, 51, 52, 200, 201, 202, 203}));
}

TEST(ByteQueue, ResetSetsExactSizeAndEmpties) {
    CByteQueue q(true);
    q.Reset(kByteQueueSize);
    const auto a = Counting(100);
    q.Push(100, a.data());
    // Drops the 100 waiting bytes and also shrinks the storage.
    q.Reset(64);
    EXPECT_EQ(q.GetSize(), 0);
    EXPECT_EQ(q.Capacity(), 64);
    EXPECT_FALSE(q.Push(-1, a.data()));
}

TEST(ByteQueue, ALimitRefusesAppendsPastItAndCapsTheStorage) {
    CByteQueue q(false, 200000);
    q.Reset(kByteQueueSize);
    const auto data = Counting(150000);
    ASSERT_TRUE(q.Push(150000, data.data()));
    EXPECT_EQ(q.Capacity(), 163840);
    const auto more = Counting(50001, 7);
    EXPECT_FALSE(q.Push(50001, more.data()));  // one byte too many: nothing appended
    EXPECT_EQ(q.GetSize(), 150000);
    ASSERT_TRUE(q.Push(50000, more.data()));  // exactly up to the limit
    EXPECT_EQ(q.Capacity(), 200000);          // 327680 by doubling, cut to the limit
    // The limit counts waiting bytes, not those ever pushed: 199900 remain, so 100 more fit.
    ASSERT_TRUE(q.Skip(100));
    EXPECT_TRUE(q.Push(100, more.data()));  // room made by taking bytes is used again
    EXPECT_EQ(q.Capacity(), 200000);
    EXPECT_EQ(q.GetSize(), 200000);
    // 149900 bytes of the first run are left, and they come out before the later ones.
    std::vector<uint8_t> head(150000 - 100);
    ASSERT_TRUE(q.Pop(static_cast<int>(head.size()), head.data()));
    EXPECT_EQ(head, std::vector<uint8_t>(data.begin() + 100, data.end()));
}

}  // namespace
