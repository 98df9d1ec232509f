/*
 * Builds GIF byte streams in memory, decodes them, and compares pixels, delays and return values
 * with results worked out by hand. The LZW tests call GifLzwEncode and GifLzwDecode directly, so a
 * failure there points at the code stream and not at frame composition. The CGifRes tests describe
 * an image as a GifFile, turn it into bytes with WriteGif, load it through Decode, and read the
 * shown canvas with Pixels or GetPixel. Animation depends on elapsed time, so tests that step it
 * install a fake clock before loading.
 */
#include "resource/gifres.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "support/image_writer.h"

namespace {
// Table entries are 0xRRGGBB, while decoded pixels carry 0xFF in the top byte: index 1 (0xFF0000)
// is expected as kRed, 0xFFFF0000.
const std::vector<uint32_t> kTable = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
constexpr uint32_t kBlack = 0xFF000000, kRed = 0xFFFF0000, kGreen = 0xFF00FF00;

GifFrame Full(int w, int h, uint8_t index) {
    GifFrame f;
    f.width = w, f.height = h;
    f.indices.assign(static_cast<size_t>(w) * h, index);
    return f;
}

// Copies the canvas so that it can be compared by value. Call it after a successful load, when
// m_pixels holds m_width * m_height entries.
std::vector<uint32_t> Pixels(const CGifRes& g) {
    return std::vector<uint32_t>(g.m_pixels, g.m_pixels + static_cast<size_t>(g.m_width) * g.m_height);
}

bool Decode(CGifRes& g, const std::vector<uint8_t>& bytes, bool require24 = false) {
    return g.LoadFromMemory("x.gif", bytes.data(), bytes.size(), require24);
}
}  // namespace

TEST(GifLzw, RoundTripsAndReportsTheLastStringLength) {
    std::vector<uint8_t> indices;
    // Runs of seven equal values cycle through 0 to 3: i = 0..6 give 0, i = 7..13 give 1, and i =
    // 28 starts again at 0. Values stay below 4, so they fit the smallest code size tried, 2 bits.
    for (int i = 0; i < 5000; ++i) indices.push_back(static_cast<uint8_t>((i / 7) % 4));
    for (int m : {2, 3, 8}) {
        std::vector<uint8_t> out;
        const int32_t last = GifLzwDecode(m, GifLzwEncode(m, indices), out, indices.size());
        EXPECT_GT(last, 0);
        EXPECT_EQ(out, indices) << m;
    }
    // A long run makes the encoder emit codes that are not in the table yet.
    const std::vector<uint8_t> run(300, 1);
    std::vector<uint8_t> out;
    EXPECT_GT(GifLzwDecode(2, GifLzwEncode(2, run), out, 300), 0);
    EXPECT_EQ(out, run);
    // Output past the limit is dropped.
    EXPECT_GT(GifLzwDecode(2, GifLzwEncode(2, run), out, 10), 0);
    // The vector still held 300 indices from the call before, so a size of 10 also shows that
    // decoding replaces old output and does not append to it.
    EXPECT_EQ(out.size(), 10u);
}

TEST(GifLzw, EndCasesAndMalformedStreams) {
    std::vector<uint8_t> out;
    // An empty stream gives 0, which callers can tell apart from -1 for a malformed one.
    EXPECT_EQ(GifLzwDecode(2, {}, out, 16), 0);
    auto stream = GifLzwEncode(2, {1, 2, 3});
    auto trailing = stream;
    trailing.push_back(0);
    EXPECT_GT(GifLzwDecode(2, trailing, out, 16), 0) << "one byte after the end code is allowed";
    trailing.push_back(0);
    EXPECT_EQ(GifLzwDecode(2, trailing, out, 16), -1) << "two or more are not";
    // Clear (4) then code 7 (not yet in the table), 3 bits each: 100 111.
    EXPECT_EQ(GifLzwDecode(2, std::vector<uint8_t>{0x3C, 0x00}, out, 16), -1);
    // Code 2 then code 7: above the next free code (6).
    EXPECT_EQ(GifLzwDecode(2, std::vector<uint8_t>{0x3A, 0x00}, out, 16), -1);
    EXPECT_EQ(GifLzwDecode(0, stream, out, 16), -1);
    EXPECT_EQ(GifLzwDecode(12, stream, out, 16), -1);
    // Data without an end code still yields what was decoded.
    stream.pop_back();
    EXPECT_GE(GifLzwDecode(2, stream, out, 16), 0);
}

TEST(GifRes, CompositesPartialFramesWithDelaysAndTransparency) {
    // The clock has to be in place before the load, since the first frame's time is measured from
    // there.
    platform::ScopedFakeClock clock(1000);
    GifFile file;
    file.width = 4, file.height = 2;
    file.globalTable = kTable;
    file.background = 3;
    file.netscapeLoop = true;
    GifFrame first = Full(4, 2, 1);
    first.control = true, first.delay = 5, first.transparent = true, first.transparentIndex = 1;
    GifFrame second;
    second.left = 1, second.top = 1, second.width = 2, second.height = 1;
    // The frame is 2 x 1 at (1, 1). Its index 2 lands on offset 1 * 4 + 1 = 5 and turns it green;
    // its index 1 is transparent and leaves offset 6 red.
    second.indices = {2, 1};
    second.control = true, second.delay = 20, second.transparent = true, second.transparentIndex = 1;
    // Index 0 of this local table has the transparent colour of index 1.
    GifFrame third = Full(4, 2, 0);
    third.localTable = {0x0000FF, 0x0000FF};
    third.control = true, third.delay = 0, third.transparent = true, third.transparentIndex = 1;
    file.frames = {first, second, third};

    CGifRes gif;
    ASSERT_TRUE(Decode(gif, WriteGif(file)));
    EXPECT_TRUE(gif.IsAnimated());
    ASSERT_EQ(gif.m_frames.size(), 3u);
    EXPECT_EQ(gif.m_frames[0].delay, 10) << "delays below 10 become 10";
    EXPECT_EQ(gif.m_frames[1].delay, 20);
    EXPECT_EQ(gif.m_frames[2].delay, 10);
    EXPECT_EQ(gif.m_frames[0].pixels, std::vector<uint32_t>(8, kRed)) << "the first frame writes every pixel";
    EXPECT_EQ(gif.m_frames[1].pixels,
              (std::vector<uint32_t>{kRed, kRed, kRed, kRed, kRed, kGreen, kRed, kRed}));
    EXPECT_EQ(gif.m_frames[2].pixels, gif.m_frames[1].pixels) << "keyed by colour, not by index";
    EXPECT_EQ(Pixels(gif), gif.m_frames[0].pixels);

    gif.UpdateAnimation();
    EXPECT_FALSE(gif.m_frameChanged);
    // Delays count hundredths of a second, so the first frame's 10 lasts 100 ms: 99 ms is too
    // early and one more is enough.
    clock.Advance(99);
    gif.UpdateAnimation();
    EXPECT_FALSE(gif.m_frameChanged);
    clock.Advance(1);
    gif.UpdateAnimation();
    EXPECT_TRUE(gif.m_frameChanged);
    EXPECT_EQ(gif.m_currentFrame, 1);
    EXPECT_EQ(Pixels(gif), gif.m_frames[1].pixels);
    clock.Advance(200);
    gif.UpdateAnimation();
    clock.Advance(100);
    gif.UpdateAnimation();
    EXPECT_EQ(gif.m_currentFrame, 0) << "wraps to the first frame";
}

TEST(GifRes, FrameWithoutControlHasDelayZeroAndSingleFramesStay) {
    platform::ScopedFakeClock clock(1000);
    GifFile file;
    file.width = 2, file.height = 2;
    file.globalTable = kTable;
    file.frames = {Full(2, 2, 2), Full(2, 2, 3)};
    CGifRes gif;
    ASSERT_TRUE(Decode(gif, WriteGif(file)));
    // Without a control block the delay stays 0; the minimum of 10 seen above is not applied here.
    EXPECT_EQ(gif.m_frames[0].delay, 0);
    gif.UpdateAnimation();
    EXPECT_TRUE(gif.m_frameChanged) << "delay 0 changes on every update";
    gif.UpdateAnimation();
    EXPECT_TRUE(gif.m_frameChanged);

    file.frames.resize(1);
    CGifRes single;
    ASSERT_TRUE(Decode(single, WriteGif(file)));
    EXPECT_TRUE(single.IsAnimated());
    // Even 100 seconds do not change a lone frame, although IsAnimated is true for it.
    clock.Advance(100000);
    single.UpdateAnimation();
    EXPECT_FALSE(single.m_frameChanged);
}

TEST(GifRes, InterlacedRowsAreShownInOrder) {
    GifFile file;
    file.width = 1, file.height = 10;
    file.globalTable.resize(16);
    // Colour i is the plain value i, so a pixel's low byte tells which row it came from.
    for (uint32_t i = 0; i < 16; ++i) file.globalTable[i] = i;
    GifFrame f;
    f.width = 1, f.height = 10, f.interlaced = true;
    // For ten rows the interlaced order is 0, 8, 4, 2, 6, 1, 3, 5, 7, 9, so none of the four
    // passes is empty.
    for (uint8_t i = 0; i < 10; ++i) f.indices.push_back(i);
    file.frames = {f};
    CGifRes gif;
    ASSERT_TRUE(Decode(gif, WriteGif(file)));
    for (uint32_t y = 0; y < 10; ++y) EXPECT_EQ(gif.GetPixel(0, static_cast<int>(y)), 0xFF000000u | y);
}

TEST(GifRes, RefusesAndSkipsBadInput) {
    GifFile file;
    file.width = 4, file.height = 2;
    file.globalTable = kTable;
    file.frames = {Full(4, 2, 1)};
    CGifRes gif;

    file.trailer = false;
    EXPECT_FALSE(Decode(gif, WriteGif(file))) << "no trailer";
    file.trailer = true;
    EXPECT_FALSE(Decode(gif, WriteGif(file), true)) << "not 24 x 24";

    // A frame reaching past the canvas keeps what lies inside.
    GifFile outside = file;
    // Shifted by (3, 1), the 4 x 2 frame overlaps the 4 x 2 canvas in the single pixel (3, 1).
    outside.frames[0].left = 3, outside.frames[0].top = 1;
    ASSERT_TRUE(Decode(gif, WriteGif(outside)));
    EXPECT_EQ(gif.GetPixel(3, 1), kRed);
    EXPECT_EQ(gif.GetPixel(0, 0), kBlack);

    // Malformed LZW data and a frame without any colour table are skipped.
    GifFile skipped = file;
    GifFrame bad = Full(4, 2, 1);
    // The same two bytes make GifLzwDecode return -1 above. Here they cost one frame, and the load
    // goes on with the next.
    bad.rawData = {0x3C, 0x00};
    GifFile noTable = file;
    noTable.globalTable.clear();
    noTable.frames[0].minCodeSize = 2;
    skipped.frames = {bad, Full(4, 2, 2)};
    ASSERT_TRUE(Decode(gif, WriteGif(skipped)));
    EXPECT_EQ(gif.m_frames.size(), 1u);
    EXPECT_EQ(gif.GetPixel(0, 0), kGreen);
    EXPECT_FALSE(Decode(gif, WriteGif(noTable))) << "no decodable frame";

    // A huge canvas and truncation at every length.
    GifFile huge = file;
    // 65535 x 65535 pixels at four bytes each would take about 17 GB, so the size has to be
    // refused.
    huge.width = 0xFFFF, huge.height = 0xFFFF;
    EXPECT_FALSE(Decode(gif, WriteGif(huge)));
    const auto good = WriteGif(file);
    for (size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(Decode(gif, std::vector<uint8_t>(good.begin(), good.begin() + n))) << n;
}

TEST(GifRes, NonGifDataGoesToTheImageDecodersAndBlankIsWhite) {
    GifFile file;
    file.width = 2, file.height = 2;
    file.globalTable = kTable;
    file.frames = {Full(2, 2, 1)};
    const auto bytes = WriteGif(file);
    CGifRes gif;
    ASSERT_TRUE(gif.LoadFromMemory("named.bmp", bytes.data(), bytes.size(), false)) << "the signature decides";
    gif.Reset();
    EXPECT_EQ(gif.m_pixels, nullptr);
    EXPECT_EQ(gif.m_width, 0);

    // The flag still holds the value set by the earlier load; a fresh object starts with false.
    gif.MakeBlank(24, 24);
    EXPECT_TRUE(gif.IsAnimated()) << "neither Reset nor MakeBlank touch the flag";
    EXPECT_FALSE(CGifRes().IsAnimated());
    EXPECT_EQ(gif.m_frames.size(), 1u);
    EXPECT_EQ(gif.GetPixel(23, 23), 0xFFFFFFFFu);
}
