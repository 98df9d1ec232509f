/*
 * Checks sprite pictures from their bytes to their decoded form: the run-length coding of zero
 * pixels, the 16-bit palette, the file versions, halving and the refusal of damaged files. Files
 * are built in memory by a writer or byte by byte, loaded, and compared with the source pixels.
 * Pictures with palette indices land in the first image list as encoded bytes, and those with
 * their own colours land in the second as textures. Halving is steered by two global flags, which
 * the tests set through a scoped helper so that no setting leaks into the next test.
 */
#include "resource/sprres.h"

#include <gtest/gtest.h>

#include "3dlib/palette.h"
#include "3dlib/texture.h"
#include "platform/messagebox.h"
#include "resource/spritequality.h"
#include "support/sprite_writer.h"

namespace {
// Every third value is 0 and the others lie between 1 and 251, so zeros appear as short runs
// between literal bytes: 0, 2, 3, 0, 5, 6 and so on. The sum i % 251 + 1 can never give 0, which
// would blur the two kinds.
std::vector<uint8_t> Pattern(int w, int h) {
    std::vector<uint8_t> v(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < v.size(); ++i) v[i] = (i % 3 == 0) ? 0 : static_cast<uint8_t>(i % 251 + 1);
    return v;
}

// The result of DecodeImage is not looked at; data that ends early shows up as trailing zeros in
// the comparison.
std::vector<uint8_t> Decoded(const CSprImage& image) {
    std::vector<uint8_t> out;
    CSprRes::DecodeImage(image.m_encoded, image.m_width, image.m_height, out);
    return out;
}

// Sets the global halving flags for one scope. The destructor also runs when an ASSERT leaves the
// test early. It puts both flags to 0 and not to their earlier values, so nested use would lose
// the outer setting.
struct QualityFlags {
    QualityFlags(int w, int h) {
        g_sprHalveWidth = w;
        g_sprHalveHeight = h;
    }
    ~QualityFlags() { g_sprHalveWidth = g_sprHalveHeight = 0; }
};
}  // namespace

TEST(SprRunLength, ZeroRunContinuesAcrossTheRowEnd) {
    // A zero byte is followed by a count, and any other byte is one pixel. The run of four fills
    // the last three pixels of row 0 and the first of row 1: 1 + 4 + 1 + 2 = 8 pixels for 4 x 2.
    const std::vector<uint8_t> encoded = {0x05, 0x00, 0x04, 0x07, 0x00, 0x02};
    std::vector<uint8_t> out;
    EXPECT_TRUE(CSprRes::DecodeImage(encoded, 4, 2, out));
    EXPECT_EQ(out, (std::vector<uint8_t>{5, 0, 0, 0, 0, 7, 0, 0}));
}

TEST(SprRunLength, EncodesRunsOfAtMost255) {
    const std::vector<uint8_t> zeros(300, 0);
    // The count is a single byte, so 300 zeros split into 255 and 45 (0x2D).
    EXPECT_EQ(CSprRes::EncodeImage(zeros.data(), 300, 1), (std::vector<uint8_t>{0x00, 0xFF, 0x00, 0x2D}));
    EXPECT_EQ(CSprRes::EncodeImage(zeros.data(), 1, 1), (std::vector<uint8_t>{0x00, 0x01}));
    const std::vector<uint8_t> exact(255, 0);
    // A run that ends exactly at the limit adds no second, empty run. That matters because a count
    // of 0 reads back as one pixel.
    EXPECT_EQ(CSprRes::EncodeImage(exact.data(), 255, 1), (std::vector<uint8_t>{0x00, 0xFF}));
    const std::vector<uint8_t> mixed = {0, 0, 3, 0, 4, 4};
    // Only zeros are packed: the two equal 4s stay two literal bytes, and even a lone zero takes
    // two bytes.
    EXPECT_EQ(CSprRes::EncodeImage(mixed.data(), 3, 2), (std::vector<uint8_t>{0, 2, 3, 0, 1, 4, 4}));
}

TEST(SprRunLength, RoundTripsAndBoundsBadData) {
    const auto pixels = Pattern(37, 23);
    std::vector<uint8_t> out;
    EXPECT_TRUE(CSprRes::DecodeImage(CSprRes::EncodeImage(pixels.data(), 37, 23), 37, 23, out));
    EXPECT_EQ(out, pixels);

    // A count byte of 0 stands for one pixel.
    EXPECT_TRUE(CSprRes::DecodeImage(std::vector<uint8_t>{0, 0, 9}, 2, 1, out));
    EXPECT_EQ(out, (std::vector<uint8_t>{0, 9}));
    // A run past the picture is cut; extra data is ignored.
    EXPECT_TRUE(CSprRes::DecodeImage(std::vector<uint8_t>{0, 200, 1, 2, 3}, 2, 2, out));
    EXPECT_EQ(out, (std::vector<uint8_t>(4, 0)));
    // Data that ends early fills the rest with 0 and says so.
    EXPECT_FALSE(CSprRes::DecodeImage(std::vector<uint8_t>{7}, 2, 2, out));
    EXPECT_EQ(out, (std::vector<uint8_t>{7, 0, 0, 0}));
    // Here the zero marker has no count byte after it, which also counts as data that ends early.
    EXPECT_FALSE(CSprRes::DecodeImage(std::vector<uint8_t>{7, 0}, 3, 1, out));
    EXPECT_FALSE(CSprRes::DecodeImage(std::vector<uint8_t>{}, 1, 1, out));
}

TEST(SprPalette, ConvertsTo16BitWithMagentaKey) {
    // Each entry takes four bytes, with red, green and blue first. Entry 3 (254, 3, 254) is close
    // enough to magenta to get the key value, while entry 4 with red 253 is not.
    const uint8_t entries[] = {255, 0, 255, 0, 255, 255, 255, 0, 0, 0, 0, 0, 254, 3, 254, 0, 253, 0, 255, 0, 8, 16, 24, 0};
    uint32_t out[6];
    ConvertPaletteTo16Bit(out, entries, 6);
    EXPECT_EQ(out[0], 0x0421u);
    EXPECT_EQ(out[1], 0xFFFFu);
    EXPECT_EQ(out[2], 0x8000u);
    EXPECT_EQ(out[3], 0x0421u);
    EXPECT_NE(out[4], 0x0421u);
    // Each channel drops its low three bits, so 8, 16 and 24 become 1, 2 and 3, packed five bits
    // each under the set top bit.
    EXPECT_EQ(out[5], 0x8000u + 1 * 1024 + 2 * 32 + 3);
}

TEST(SprFile, ReadsEveryVersion) {
    std::vector<uint8_t> palette(1024, 0);
    palette[4] = 255, palette[5] = 255, palette[6] = 255;  // entry 1 white
    const auto indices = Pattern(5, 3);
    struct Case {
        uint16_t version;
        bool hasPalette;
        bool hasArgb;
    };
    // All versions get the same pictures, and the flags say what must come back: a palette from
    // 0x101 on, and colour pictures from 0x200 on. Without a palette, entry 1 stays 0.
    for (const Case c : {Case{0x100, false, false}, Case{0x101, true, false}, Case{0x200, true, true},
                         Case{0x201, true, true}}) {
        SCOPED_TRACE(c.version);
        SprFile file;
        file.version = c.version;
        file.palette = palette;
        file.palettePictures.push_back({5, 3, indices, {}, {}});
        file.palettePictures.push_back({1, 1, {0}, {}, {}});
        file.argbPictures.push_back({2, 2, {}, {0x80302010, 0xFF000001, 0x01020304, 0x7F00FF00}, {}});
        CSprRes spr;
        ASSERT_TRUE(spr.LoadFromMemory("sprite\\a.spr", WriteSpr(file)));
        EXPECT_EQ(spr.m_paletteImageCount, 2);
        ASSERT_EQ(spr.m_images[0].size(), 2u);
        EXPECT_EQ(spr.m_images[0][0]->m_width, 5);
        EXPECT_EQ(spr.m_images[0][0]->m_height, 3);
        EXPECT_EQ(spr.m_images[0][0]->m_texture, nullptr);
        EXPECT_EQ(Decoded(*spr.m_images[0][0]), indices);
        EXPECT_EQ(spr.m_palette[1], c.hasPalette ? 0xFFFFu : 0u);
        ASSERT_EQ(spr.m_images[1].size(), c.hasArgb ? 1u : 0u);
        if (c.hasArgb) {
            // Each channel keeps its top four bits, so 0x80302010 becomes 0x8321 and 0x01020304
            // becomes 0.
            const CTexture& t = *spr.m_images[1][0]->m_texture;
            ASSERT_EQ(t.m_width, 2);
            // Kept as A4R4G4B4 texels.
            EXPECT_EQ(t.TexelAt(0, 0), 0x8321u);
            EXPECT_EQ(t.TexelAt(1, 0), 0xF000u);
            EXPECT_EQ(t.TexelAt(0, 1), 0x0000u);
            EXPECT_EQ(t.TexelAt(1, 1), 0x70F0u);
        }
        spr.Reset();
        EXPECT_TRUE(spr.m_images[0].empty());
        EXPECT_TRUE(spr.m_images[1].empty());
    }
}

TEST(SprFile, ArgbPixelBytesAreAlphaBlueGreenRedFromTheBottomRow) {
    // One 1 x 2 picture: the first stored row is the bottom one.
    const std::vector<uint8_t> bytes = [] {
        // After the signature come little-endian 16-bit values: version 0x200, no palette
        // pictures, one colour picture, width 1 and height 2. The eight pixel bytes follow. The
        // first stored pixel 80 10 20 30 reads as 0x80302010 and belongs at y = 1.
        std::vector<uint8_t> b = {'S', 'P', 0x00, 0x02, 0, 0, 1, 0, 1, 0, 2, 0, 0x80, 0x10, 0x20, 0x30, 1, 2, 3, 4};
        // The 1024 bytes at the end are the palette, 256 entries of four bytes.
        b.resize(b.size() + 1024, 0);
        return b;
    }();
    CSprRes spr;
    ASSERT_TRUE(spr.LoadFromMemory("x.spr", bytes));
    const CTexture& t = *spr.m_images[1][0]->m_texture;
    EXPECT_EQ(t.TexelAt(0, 0), 0x0000u);  // 0x01040302 as A4R4G4B4
    EXPECT_EQ(t.TexelAt(0, 1), 0x8321u);  // 0x80302010
}

TEST(SprFile, HalvesPicturesWithTheQualityFlags) {
    const auto indices = Pattern(9, 4);
    for (uint16_t version : {uint16_t{0x200}, uint16_t{0x201}}) {
        SCOPED_TRACE(version);
        QualityFlags flags(1, 0);
        SprFile file;
        file.version = version;
        file.palettePictures.push_back({9, 4, indices, {}, {}});
        std::vector<uint32_t> argb(9 * 4);
        // The column number sits in the high half of blue, because a 16-bit texel drops the low
        // half. Column 2 holds 0x20, which reads back as 2.
        for (size_t i = 0; i < argb.size(); ++i) argb[i] = 0xFF000000u | static_cast<uint32_t>(i % 16) << 4;
        file.argbPictures.push_back({9, 4, {}, argb, {}});
        CSprRes spr;
        ASSERT_TRUE(spr.LoadFromMemory("x.spr", WriteSpr(file)));
        const CSprImage& image = *spr.m_images[0][0];
        // The stored width is already the halved one, 9 / 2 = 4, and m_halvedWidth records that it
        // was halved. Column 8 is dropped although it is even, since only four columns fit.
        EXPECT_EQ(image.m_width, 4);
        EXPECT_EQ(image.m_height, 4);
        EXPECT_EQ(image.m_halvedWidth, 1);
        EXPECT_EQ(image.m_halvedHeight, 0);
        std::vector<uint8_t> expected;
        for (int y = 0; y < 4; ++y)
            for (int x : {0, 2, 4, 6}) expected.push_back(indices[static_cast<size_t>(y) * 9 + x]);
        EXPECT_EQ(Decoded(image), expected);
        const CSprImage& argbImage = *spr.m_images[1][0];
        EXPECT_EQ(argbImage.m_width, 4);
        EXPECT_EQ(argbImage.m_halvedWidth, 1);
        EXPECT_EQ(argbImage.m_texture->m_width, 4);
        EXPECT_EQ(argbImage.m_texture->TexelAt(1, 0), 0xF002u) << "every second column";
    }
    QualityFlags both(1, 1);
    // With both directions halved, rows 0 and 2 remain; row 2 starts at index 2 * 9 = 18.
    EXPECT_EQ(CSprRes::HalveImage(indices.data(), 9, 4, true, true),
              (std::vector<uint8_t>{indices[0], indices[2], indices[4], indices[6], indices[18], indices[20],
                                    indices[22], indices[24]}));
}

TEST(SprFile, RefusesBadFiles) {
    platform::RecordingMessageBoxes boxes;
    SprFile good;
    good.palettePictures.push_back({4, 4, Pattern(4, 4), {}, {}});
    const auto bytes = WriteSpr(good);

    CSprRes spr;
    auto bad = bytes;
    bad[0] = 'X';
    EXPECT_FALSE(spr.LoadFromMemory("sprite\\bad.spr", bad));
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Illegal File Format");
    EXPECT_EQ(boxes.Boxes()[1].text, "sprite\\bad.spr");

    boxes.Clear();
    bad = bytes;
    // The version is stored low byte first, so this makes 0x0202. Unlike a wrong signature, it
    // gives a single box without the file name.
    bad[2] = 0x02, bad[3] = 0x02;
    EXPECT_FALSE(CSprRes().LoadFromMemory("x.spr", bad));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Unsupported Version. Content may be corrupted");

    // Truncated at every length: a clean refusal, never a crash.
    for (size_t n = 0; n + 1024 < bytes.size(); ++n) {
        // The loop ends before the last 1024 bytes, the size of a palette, so each cut loses
        // something ahead of them. Adding 1024 to n, rather than taking it from the size, keeps
        // the unsigned arithmetic from wrapping.
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(n));
        EXPECT_FALSE(CSprRes().LoadFromMemory("x.spr", cut)) << n;
    }
    // An encoded length past the end, a raw picture past the end, and a huge
    // picture that its few encoded bytes cannot cover when halving.
    EXPECT_FALSE(CSprRes().LoadFromMemory("x.spr", std::vector<uint8_t>{'S', 'P', 1, 2, 1, 0, 0, 0, 2, 0, 2, 0, 50, 0}));
    EXPECT_FALSE(CSprRes().LoadFromMemory("x.spr", std::vector<uint8_t>{'S', 'P', 0, 1, 1, 0, 0xFF, 0x7F, 0xFF, 0x7F}));
    QualityFlags flags(1, 1);
    // The two encoded bytes stand for one pixel of a 32767 x 32767 picture. The flags set above
    // ask for halving, which needs the decoded pixels, over a thousand million of them.
    std::vector<uint8_t> huge = {'S', 'P', 1, 2, 1, 0, 0, 0, 0xFF, 0x7F, 0xFF, 0x7F, 2, 0, 0, 0};
    huge.resize(huge.size() + 1024, 0);
    EXPECT_FALSE(CSprRes().LoadFromMemory("x.spr", huge));
}

TEST(PaletteFile, ConvertsAndZeroFillsShortFiles) {
    std::vector<uint8_t> raw(1024, 0);
    raw[0] = 255, raw[2] = 255;
    raw[4] = 255, raw[5] = 255, raw[6] = 255;
    CPaletteRes pal;
    pal.LoadFromMemory(raw);
    EXPECT_EQ(pal.m_palette[0], 0x0421u);
    EXPECT_EQ(pal.m_palette[1], 0xFFFFu);
    EXPECT_EQ(pal.m_rawPalette[4], 255);

    CPaletteRes shortPal;
    // The file is 24 bytes short, and none of it is used: even the 250 complete entries come out
    // as opaque black, 0x8000, instead of white.
    shortPal.LoadFromMemory(std::vector<uint8_t>(1000, 255));
    for (uint32_t c : shortPal.m_palette) EXPECT_EQ(c, 0x8000u);
}
