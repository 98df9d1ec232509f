/*
 * Feeds pictures encoded in memory to CBitmapRes::LoadFromMemory and checks the decoded size,
 * alpha flag and pixels. Pixels are compared as 0xAARRGGBB words with the top row first, whatever
 * row order the format stores. The decoder is picked from the extension of the name passed in, so
 * the name matters even though no file is opened. Several tests load repeatedly into one object,
 * so a load has to replace what an earlier one left there. Damaged inputs are made by patching
 * header bytes at fixed offsets or by cutting a good file short.
 */
#include "resource/bitmapres.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/bytewriter.h"
#include "platform/messagebox.h"
#include "support/image_writer.h"

namespace {
// The colour tables are written as 0x00RRGGBB while decoded pixels carry an alpha byte, so
// expected values go through here: 0x102030 becomes 0xFF102030. The argument is a copy, which
// leaves shared tables such as kRgb unchanged.
std::vector<uint32_t> Opaque(std::vector<uint32_t> rgb) {
    for (uint32_t& p : rgb) p |= 0xFF000000u;
    return rgb;
}

// Copies width times height words, so the rows must lie back to back with no padding. The cast
// makes the product a size_t instead of an int.
std::vector<uint32_t> Pixels(const CBitmapRes& b) {
    return std::vector<uint32_t>(b.m_pixels, b.m_pixels + static_cast<size_t>(b.m_width) * b.m_height);
}

bool Load(CBitmapRes& b, const char* name, const std::vector<uint8_t>& bytes, bool require24 = false) {
    return b.LoadFromMemory(name, bytes.data(), bytes.size(), require24);
}

// 3 x 2 picture, distinct colours.
const std::vector<uint32_t> kRgb = {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0x010203};
}  // namespace

TEST(BitmapRes, DispatchesByExtension) {
    platform::RecordingMessageBoxes boxes;
    const auto bmp = WriteBmp24(3, 2, kRgb);
    CBitmapRes b;
    EXPECT_TRUE(Load(b, "texture\\A.BMP", bmp));
    // A name without a dot fails silently, while an unknown extension also shows a box. The box
    // count is therefore checked between the two cases.
    EXPECT_FALSE(Load(b, "noextension", bmp));
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_FALSE(Load(b, "x.jpeg", bmp));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Unsupport fileformat!");
    EXPECT_FALSE(Load(b, "x.png", bmp)) << "the decoder is chosen by name, not content";
}

// Three 24-bit pixels take 9 bytes and are padded to 12 in the file. With six distinct colours, a
// wrong stride or an unflipped row order changes the comparison.
TEST(BitmapRes, Bmp24ReadsPaddedRowsBottomUp) {
    CBitmapRes b;
    ASSERT_TRUE(Load(b, "a.bmp", WriteBmp24(3, 2, kRgb)));
    EXPECT_EQ(b.m_width, 3);
    EXPECT_EQ(b.m_height, 2);
    EXPECT_EQ(b.m_hasAlpha, 0);
    EXPECT_EQ(Pixels(b), Opaque(kRgb));

    auto bad = WriteBmp24(3, 2, kRgb);
    // The two BMP headers take 14 + 40 = 54 bytes, so 54 is where the pixels of a file without a
    // palette begin. Even one byte more is refused.
    bad[10] = 55;  // pixel data offset past the header
    EXPECT_FALSE(Load(b, "a.bmp", bad));
    EXPECT_FALSE(Load(b, "a.bmp", WriteBmp24(3, 2, kRgb), true)) << "not 24 x 24";
    // With require24 set the size must be 24 x 24; the 576 colours are 24 * 24.
    EXPECT_TRUE(Load(b, "a.bmp", WriteBmp24(24, 24, std::vector<uint32_t>(576, 0x123456)), true));
}

TEST(BitmapRes, Bmp8ReadsThePaletteAndOffsets) {
    const std::vector<uint8_t> indices = {0, 1, 2, 2, 1, 0, 1, 1, 1, 2, 2, 2, 0, 0, 0};
    // A full table of 256 entries matches a colours-used field of 0. Entries 0, 1 and 2 equal the
    // short palette below, so both files must decode to the same pixels.
    std::vector<uint32_t> palette(256, 0);
    palette[1] = 0xFF0000, palette[2] = 0x00FF00;
    CBitmapRes b;
    ASSERT_TRUE(Load(b, "a.bmp", WriteBmp8(5, 3, indices, palette, 0))) << "0 colours used means 256";
    std::vector<uint32_t> expected;
    for (uint8_t i : indices) expected.push_back(palette[i] | 0xFF000000u);
    EXPECT_EQ(Pixels(b), expected);

    const std::vector<uint32_t> small = {0x000000, 0xFF0000, 0x00FF00};
    // Only three palette entries are stored, so the pixels begin at 54 + 3 * 4 = 66 instead of 54
    // + 256 * 4 = 1078. A reader that assumed a full palette would miss them.
    ASSERT_TRUE(Load(b, "a.bmp", WriteBmp8(5, 3, indices, small, 3)));
    EXPECT_EQ(Pixels(b), expected);

    auto bad = WriteBmp8(5, 3, indices, small, 3);
    bad[10] = 54 + 12 + 1;  // pixel data offset beyond the palette
    EXPECT_FALSE(Load(b, "a.bmp", bad));
    bad = WriteBmp8(5, 3, indices, small, 3);
    // The colours-used field is little-endian at byte 46, so these two bytes give 1 + 1 * 256 =
    // 257, one more than an 8-bit index can reach.
    bad[46] = 1, bad[47] = 1;  // 257 colours
    EXPECT_FALSE(Load(b, "a.bmp", bad));
}

TEST(BitmapRes, BmpRefusesOtherDepthsTopDownAndTruncation) {
    CBitmapRes b;
    auto bmp = WriteBmp24(3, 2, kRgb);
    bmp[28] = 16;
    // Another bit count is told on the debugger output, not in a box.
    platform::RecordingMessageBoxes boxes;
    // The capture must start before both refused loads. Each prints the message once without a
    // line break, so the expected text is the same sentence twice in a row.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Load(b, "a.bmp", bmp));
    auto packed = WritePackedBmp24(3, 2, kRgb);
    packed[16] = 2;
    EXPECT_FALSE(Load(b, "a.bmp", packed));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Only 16M or 8bit color format supportedOnly 16M or 8bit color format supported");
    EXPECT_EQ(boxes.Count(), 0u);
    bmp = WriteBmp24(3, 2, kRgb);
    const int32_t negative = -2;
    // Byte 22 holds the height, and a negative height marks a BMP stored top row first. Such files
    // are refused, not flipped.
    std::memcpy(bmp.data() + 22, &negative, 4);
    EXPECT_FALSE(Load(b, "a.bmp", bmp));
    bmp = WriteBmp24(3, 2, kRgb);
    const int32_t huge = 0x7FFFFFFF;
    // Byte 18 holds the width. At 3 bytes a pixel this row would need over 6 GB, more than 32-bit
    // arithmetic can hold, so the size check must not wrap round to a small number.
    std::memcpy(bmp.data() + 18, &huge, 4);
    EXPECT_FALSE(Load(b, "a.bmp", bmp));
    const auto good = WriteBmp24(3, 2, kRgb);
    // Tries every length short of the whole file, including 0. Each prefix is copied into its own
    // vector, so its storage is not followed by the rest of the good file.
    for (size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(Load(b, "a.bmp", std::vector<uint8_t>(good.begin(), good.begin() + n))) << n;
}

TEST(BitmapRes, PackedBmpRoundTrips) {
    CBitmapRes b;
    ASSERT_TRUE(Load(b, "a.bmp", WritePackedBmp24(3, 2, kRgb)));
    EXPECT_EQ(Pixels(b), Opaque(kRgb));
    const std::vector<uint8_t> indices = {0, 1, 2, 2, 1, 0};
    const std::vector<uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00};
    ASSERT_TRUE(Load(b, "a.bmp", WritePackedBmp8(3, 2, indices, palette)));
    EXPECT_EQ(Pixels(b), Opaque({0, 0xFF0000, 0x00FF00, 0x00FF00, 0xFF0000, 0}));
    // The 24 x 24 demand applies to the packed form too; the same bytes loaded without it just
    // above.
    EXPECT_FALSE(Load(b, "a.bmp", WritePackedBmp8(3, 2, indices, palette), true));
    auto bad = WritePackedBmp24(3, 2, kRgb);
    bad[16] = 2;
    EXPECT_FALSE(Load(b, "a.bmp", bad));
    bad = WritePackedBmp24(3, 2, kRgb);
    bad.resize(bad.size() - 1);
    EXPECT_FALSE(Load(b, "a.bmp", bad));
}

TEST(BitmapRes, TgaRawAndRunLengthRowsBottomUp) {
    const int w = 5, h = 3;
    std::vector<uint32_t> argb(w * h);
    // The first 7 pixels are equal and the others all differ. Row 0 is thus one run of 5, and row
    // 1 starts with a run of 2 followed by single pixels, which exercises both packet kinds when
    // rle is on.
    for (size_t i = 0; i < argb.size(); ++i) argb[i] = (i < 7 ? 0x80FF0000u : 0x40000000u | static_cast<uint32_t>(i));
    for (bool rle : {false, true}) {
        SCOPED_TRACE(rle);
        CBitmapRes b;
        ASSERT_TRUE(Load(b, "a.tga", WriteTga(w, h, argb, 32, rle)));
        EXPECT_EQ(b.m_hasAlpha, 1);
        EXPECT_EQ(Pixels(b), argb);
        ASSERT_TRUE(Load(b, "a.tga", WriteTga(w, h, argb, 24, rle)));
        std::vector<uint32_t> opaque = argb;
        for (uint32_t& p : opaque) p |= 0xFF000000u;
        EXPECT_EQ(Pixels(b), opaque) << "24-bit pictures are opaque";
        // A top-left origin in the descriptor does not change the row order.
        ASSERT_TRUE(Load(b, "a.tga", WriteTga(w, h, argb, 32, rle, 0x20)));
        EXPECT_EQ(Pixels(b), argb);
    }
}

TEST(BitmapRes, TgaRefusesBadInput) {
    CBitmapRes b;
    const std::vector<uint32_t> argb(4, 0xFF112233);
    auto tga = WriteTga(2, 2, argb, 32, false);
    tga[1] = 1;  // colour map
    EXPECT_FALSE(Load(b, "a.tga", tga));
    tga = WriteTga(2, 2, argb, 32, false);
    tga[2] = 3;  // grey
    EXPECT_FALSE(Load(b, "a.tga", tga));
    // A run-length packet running past its row.
    ByteWriter w;
    // The header describes a 2 x 2 picture of 24 bits. Packet byte 0x82 has the run bit set and a
    // count of 2 + 1 = 3, one pixel more than the row holds.
    w.U8(0).U8(0).U8(10).Zeros(9).U16(2).U16(2).U8(24).U8(0).U8(0x82).U8(1).U8(2).U8(3).U8(0x81).U8(1).U8(2).U8(3);
    EXPECT_FALSE(Load(b, "a.tga", w.Take()));
    // Huge sizes with little data.
    ByteWriter huge;
    // 65535 x 65535 pixels of 4 bytes come to about 17 GB, which overflows 32 bits, while the
    // single packet supplies only 128 pixels.
    huge.U8(0).U8(0).U8(10).Zeros(9).U16(0xFFFF).U16(0xFFFF).U8(32).U8(0).U8(0xFF).U32(0);
    EXPECT_FALSE(Load(b, "a.tga", huge.Take()));
    const auto good = WriteTga(2, 2, argb, 32, true);
    for (size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(Load(b, "a.tga", std::vector<uint8_t>(good.begin(), good.begin() + n))) << n;
}

TEST(BitmapRes, JpegKeysMagentaAndHandlesOddWidths) {
    // Flat 8 x 8 blocks survive the compression closely; magenta comes back
    // within a step or two.
    const int w = 21, h = 8;
    std::vector<uint32_t> rgb(w * h);
    // The colour bands are 8, 8 and 5 pixels wide, so the last block of each row is partial. A row
    // is 63 bytes of RGB, not a multiple of 4, which would expose a wrongly padded stride.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) rgb[y * w + x] = x < 8 ? 0xFF00FF : (x < 16 ? 0x3060A0 : 0xF0F0F0);
    CBitmapRes b;
    ASSERT_TRUE(Load(b, "a.JPG", WriteJpeg(w, h, rgb, 100)));
    EXPECT_EQ(b.m_width, w);
    EXPECT_EQ(b.m_hasAlpha, 0);
    // A keyed pixel is compared exactly because the key replaces the decoded colour with a fixed
    // value. Its alpha is 0 although m_hasAlpha stays 0, so that flag does not reveal keyed
    // pixels.
    EXPECT_EQ(b.GetPixel(2, 3), 0x000A0A0Au);
    const uint32_t mid = b.GetPixel(11, 7);
    EXPECT_EQ(mid >> 24, 0xFFu);
    EXPECT_NEAR(static_cast<int>((mid >> 16) & 0xFF), 0x30, 3);
    EXPECT_NEAR(static_cast<int>(mid & 0xFF), 0xA0, 3);
    EXPECT_NEAR(static_cast<int>(b.GetPixel(20, 0) & 0xFF), 0xF0, 3) << "no shearing on a 21-pixel row";

    // Several batches of rows, the last one short: each lands on its own rows.
    const int tallW = 37, tallH = 40;
    std::vector<uint32_t> tall(tallW * tallH);
    for (int y = 0; y < tallH; ++y)
        for (int x = 0; x < tallW; ++x) tall[y * tallW + x] = y >= 32 && x < 16 ? 0xFF00FF : (y / 8 % 2 ? 0x3060A0 : 0xF0F0F0);
    CBitmapRes t;
    ASSERT_TRUE(Load(t, "t.jpg", WriteJpeg(tallW, tallH, tall, 100)));
    for (int y = 0; y < tallH; y += 4)
        for (int x = 2; x < tallW; x += 9) {
            const uint32_t p = t.GetPixel(x, y);
            if (y >= 32 && x < 16) {
                EXPECT_EQ(p, 0x000A0A0Au) << x << "," << y;
            } else {
                EXPECT_EQ(p >> 24, 0xFFu) << x << "," << y;
                EXPECT_NEAR(static_cast<int>(p & 0xFF), y / 8 % 2 ? 0xA0 : 0xF0, 4) << x << "," << y;
            }
        }

    EXPECT_FALSE(Load(b, "a.jpg", std::vector<uint8_t>{0xFF, 0xD8, 0xFF}));
    const auto good = WriteJpeg(w, h, rgb, 90);
    // The start of a valid file must fail as a whole and not yield a partly filled picture. The
    // range needs the encoded file to be at least 200 bytes long.
    EXPECT_FALSE(Load(b, "a.jpg", std::vector<uint8_t>(good.begin(), good.begin() + 200)));
}

TEST(BitmapRes, JpegColourKeyBounds) {
    EXPECT_EQ(CBitmapRes::KeyedJpegPixel(255, 0, 255), 0x000A0A0Au);
    EXPECT_EQ(CBitmapRes::KeyedJpegPixel(254, 3, 254), 0x000A0A0Au);
    // Red 253 is just below the bound, so the colour comes back unchanged and opaque.
    EXPECT_EQ(CBitmapRes::KeyedJpegPixel(253, 0, 255), 0xFFFD00FFu);
    EXPECT_EQ(CBitmapRes::KeyedJpegPixel(255, 4, 255), 0xFFFF04FFu);
    EXPECT_EQ(CBitmapRes::KeyedJpegPixel(255, 0, 253), 0xFFFF00FDu);
    // Every colour: keyed exactly when red and blue are 254 or more and green 3 or less.
    int wrong = 0;
    for (uint32_t rgb = 0; rgb < 0x1000000u; ++rgb) {
        const uint32_t red = rgb >> 16, green = (rgb >> 8) & 0xFF, blue = rgb & 0xFF;
        const bool keyed = red >= 254 && green <= 3 && blue >= 254;
        const uint32_t got = CBitmapRes::KeyedJpegPixel(static_cast<uint8_t>(red), static_cast<uint8_t>(green),
                                                        static_cast<uint8_t>(blue));
        // Mismatches are counted and checked once after the loop, since an expectation for each of
        // the 16,777,216 colours would flood the output on failure.
        wrong += got != (keyed ? 0x000A0A0Au : 0xFF000000u | rgb);
    }
    EXPECT_EQ(wrong, 0);
}

TEST(BitmapRes, PngGreyPaletteAndAlpha) {
    CBitmapRes b;
    // One-bit grey has to be stretched to the full range, so sample 1 becomes 255 and not 1.
    ASSERT_TRUE(Load(b, "a.png", WritePngGrey(3, 1, 1, {0, 1, 0})));
    EXPECT_EQ(Pixels(b), (std::vector<uint32_t>{0xFF000000, 0xFFFFFFFF, 0xFF000000}));
    EXPECT_EQ(b.m_hasAlpha, 1);
    ASSERT_TRUE(Load(b, "a.png", WritePngGrey(2, 1, 16, {0x1234, 0xFFFF})));
    // Sixteen-bit samples keep their high byte: 0x1234 gives 0x12 in each channel.
    EXPECT_EQ(Pixels(b), (std::vector<uint32_t>{0xFF121212, 0xFFFFFFFF}));

    const std::vector<uint32_t> rgb = {0x102030, 0x405060, 0x708090};
    // Only two alpha values are given for three colours; the entry without one is opaque.
    ASSERT_TRUE(Load(b, "a.png", WritePngPalette(3, 1, {0, 1, 2}, rgb, {0x00, 0x80})));
    EXPECT_EQ(Pixels(b), (std::vector<uint32_t>{0x00102030, 0x80405060, 0xFF708090}));

    const std::vector<uint32_t> rgba = {0x01020304, 0xFF00FF00, 0x80808080, 0x00000000};
    ASSERT_TRUE(Load(b, "a.png", WritePngRgba(2, 2, rgba)));
    // The first pixel keeps its colour 02 03 04 with an alpha of only 1, so colours are not
    // premultiplied.
    EXPECT_EQ(Pixels(b), rgba);

    const auto good = WritePngRgba(2, 2, rgba);
    // Cut anywhere before the end chunk (which the decoder does not need).
    for (size_t n = 0; n + 12 < good.size(); n += 3)
        EXPECT_FALSE(Load(b, "a.png", std::vector<uint8_t>(good.begin(), good.begin() + n))) << n;
    auto corrupt = good;
    // The signature takes 8 bytes and the IHDR chunk 25, so byte 40 is the last letter of the next
    // chunk's type, which that chunk's checksum covers.
    corrupt[40] ^= 0xFF;
    EXPECT_FALSE(Load(b, "a.png", corrupt));
}

TEST(BitmapRes, GetPixelAndTintedCopies) {
    CBitmapRes b;
    ASSERT_TRUE(Load(b, "a.bmp", WriteBmp24(3, 1, {0x000000, 0xFF00FF, 0xFFFFFF})));
    // Outside the picture the result is red with alpha 0, which differs from opaque red,
    // 0xFFFF0000.
    EXPECT_EQ(b.GetPixel(-1, 0), 0x00FF0000u);
    EXPECT_EQ(b.GetPixel(3, 0), 0x00FF0000u);
    EXPECT_EQ(b.GetPixel(0, 1), 0x00FF0000u);
    EXPECT_EQ(b.GetPixel(2, 0), 0xFFFFFFFFu);

    ASSERT_TRUE(b.MakeTintedCopy(0));
    // Black rises to 0x78 in each channel and white stays at 0xFF, while the magenta key colour is
    // left untouched.
    EXPECT_EQ(b.m_tinted, (std::vector<uint32_t>{0xFF787878, 0xFFFF00FF, 0xFFFFFFFF}));
    EXPECT_FALSE(b.MakeTintedCopy(1)) << "the first copy stays";
    EXPECT_EQ(b.m_tinted[0], 0xFF787878u);
    // A copy must be freed before another tint can be made, because an existing one makes
    // MakeTintedCopy return false.
    b.FreeTintedCopy();
    ASSERT_TRUE(b.MakeTintedCopy(1));
    EXPECT_EQ(b.m_tinted, (std::vector<uint32_t>{0xFFC86464, 0xFFFF00FF, 0xFFC8FFFF}));
    b.FreeTintedCopy();
    ASSERT_TRUE(b.MakeTintedCopy(3));
    EXPECT_EQ(b.m_tinted[0], 0xFF6464C8u);

    CBitmapRes empty;
    EXPECT_FALSE(empty.MakeTintedCopy(0));
    b.Reset();
    EXPECT_EQ(b.m_pixels, nullptr);
    EXPECT_TRUE(b.m_tinted.empty());
}

// An image of no columns or no rows decodes to an empty picture.
TEST(BitmapRes, EmptyImagesDecode) {
    // Success with a zero dimension is distinct from failure: the other dimension is still
    // reported, and GetPixel(0, 0) gives the out-of-range colour because no pixel exists.
    const struct {
        const char* name;
        int width, height;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"a.bmp", 0, 3, WriteBmp24(0, 3, {})},
        {"a.bmp", 2, 0, WriteBmp24(2, 0, {})},
        {"a.bmp", 0, 2, WriteBmp8(0, 2, {}, {0x000000}, 1)},
        {"a.bmp", 0, 2, WritePackedBmp24(0, 2, {})},
        {"a.tga", 0, 4, WriteTga(0, 4, {}, 24, false)},
        {"a.tga", 3, 0, WriteTga(3, 0, {}, 32, true)},
    };
    for (const auto& c : cases) {
        CBitmapRes b;
        ASSERT_TRUE(Load(b, c.name, c.bytes)) << c.name << " " << c.width << "x" << c.height;
        EXPECT_EQ(b.m_width, c.width) << c.name;
        EXPECT_EQ(b.m_height, c.height) << c.name;
        EXPECT_EQ(b.GetPixel(0, 0), 0x00FF0000u) << c.name;
    }
}
