/*
 * Builds small ground files with GndFixture, parses the bytes with CGndRes, and compares header
 * fields, lookups and lightmaps with what was put in. Lightmaps are covered in two storage forms,
 * raw 256-byte records and packed blocks, both read back through GetLightmap. The last test feeds
 * damaged or unsupported files and checks that Parse refuses them.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "resource/gndres.h"
#include "support/worldfiles.h"

namespace {

TEST(CGndResTest, HeaderSurfacesAndCubes) {
    GndFixture f = GndFixture::Grid(5, 3, 9);
    f.zoom = 12.5f;
    f.textureNames = {"a.bmp", "b.bmp"};
    // The grid already brings one surface, so this one gets index 1 and the count becomes 2.
    f.surfaces.push_back({{1, 2, 3, 4}, {5, 6, 7, 8}, 1, 0, 0x80402010});
    f.cubes[7] = {{1, 2, 3, 4}, 1, 0, -1};
    CGndRes gnd;
    ASSERT_TRUE(gnd.Parse(f.Build()));
    EXPECT_EQ(gnd.loaded, 1);
    EXPECT_EQ(gnd.minorVersion, 9);
    EXPECT_EQ(gnd.width, 5);
    EXPECT_EQ(gnd.height, 3);
    EXPECT_EQ(gnd.zoom, 12.5f);
    ASSERT_EQ(gnd.TextureCount(), 2);
    EXPECT_EQ(gnd.textureNames[1], "b.bmp");
    ASSERT_EQ(gnd.SurfaceCount(), 2);
    EXPECT_EQ(gnd.surfaces[1].v[3], 8);
    EXPECT_EQ(gnd.surfaces[1].textureIndex, 1);
    EXPECT_EQ(gnd.surfaces[1].color, 0x80402010u);
    // Odd width: the cube of column 2, row 1 is index 7.
    const CGndCube* cube = gnd.GetCube(2, 1);
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->height[0], 1);
    EXPECT_EQ(cube->height[3], 4);
    EXPECT_EQ(cube->frontSurface, 0);
    EXPECT_EQ(gnd.GetSurface(cube->topSurface), &gnd.surfaces[1]);
    EXPECT_EQ(gnd.GetSurface(cube->rightSurface), nullptr);  // -1: no face
    EXPECT_EQ(gnd.GetSurface(gnd.SurfaceCount()), nullptr);  // S: no face either
    // Column 5 lies outside a width of 5 and gives null; it must not run on into row 1, where
    // index 5 would be a valid cube.
    EXPECT_EQ(gnd.GetCube(5, 0), nullptr);
    EXPECT_EQ(gnd.GetTextureName(2), nullptr);
}

TEST(CGndResTest, TextureNamesRunToTheirFirstZeroByte) {
    GndFixture f = GndFixture::Grid(1, 1, 8);
    f.nameLength = 8;
    f.textureNames = {"12345678", "ab"};  // the first fills its field
    CGndRes gnd;
    ASSERT_TRUE(gnd.Parse(f.Build()));
    EXPECT_EQ(gnd.textureNames[0], "12345678ab") << "a full field runs on into the next";
    // The overrun does not shift later fields: the second name is still read from byte 8 of the
    // name data.
    EXPECT_EQ(gnd.textureNames[1], "ab");
}

TEST(CGndResTest, RawLightmapsOfVersion17) {
    GndFixture f = GndFixture::Grid(1, 1, 7);
    f.rawLightmaps.resize(2);
    for (size_t i = 0; i < 256; ++i) f.rawLightmaps[1][i] = static_cast<uint8_t>(i);
    CGndRes gnd;
    ASSERT_TRUE(gnd.Parse(f.Build()));
    ASSERT_EQ(gnd.LightmapCount(), 2);
    uint8_t out[256];
    ASSERT_TRUE(gnd.GetLightmap(1, out));
    EXPECT_EQ(std::memcmp(out, f.rawLightmaps[1].data(), 256), 0);
    EXPECT_FALSE(gnd.GetLightmap(2, out));
    // A refused index also clears the buffer, which held 5 at this position after lightmap 1 was
    // read.
    EXPECT_EQ(out[5], 0);
}

TEST(CGndResTest, PackedBlocksUnpackColumnByColumn) {
    uint8_t values[64];
    std::array<uint8_t, 40> block{};
    block[0] = 0xFF;
    CGndRes::UnpackBlock(block.data(), values);
    // A block is 40 bytes, or 64 values of 5 bits, taken from the high bit down. The eight set
    // bits of 0xFF give 11111 = 31 and 11100 = 28; times 8 that is 0xF8 and 0xE0.
    EXPECT_EQ(values[0], 0xF8);
    EXPECT_EQ(values[1], 0xE0);
    for (int k = 2; k < 64; ++k) EXPECT_EQ(values[k], 0) << k;

    // Four planes: intensity, red, green, blue; value k of each plane is
    // texel (k mod 8) * 8 + k / 8.
    GndFixture f = GndFixture::Grid(1, 1, 9);
    std::array<uint8_t, 64> plane[4];
    for (int p = 0; p < 4; ++p)
        for (int k = 0; k < 64; ++k) plane[p][static_cast<size_t>(k)] = static_cast<uint8_t>((k + p * 7) % 32);
    f.packedBlocks.clear();
    for (int p = 0; p < 4; ++p) f.packedBlocks.push_back(GndFixture::PackBlock(plane[p]));
    f.lightmapBlocks = {{0, 1, 2, 3}, {3, 2, 1, 99}};
    CGndRes gnd;
    ASSERT_TRUE(gnd.Parse(f.Build()));
    uint8_t out[256];
    ASSERT_TRUE(gnd.GetLightmap(0, out));
    for (int k = 0; k < 64; ++k) {
        // Example: k = 1 gives p = 8, the first texel of the second row, and k = 8 gives p = 1.
        // The output holds 64 intensity bytes, then 64 red, green, blue triples.
        const int p = (k % 8) * 8 + k / 8;
        EXPECT_EQ(out[p], plane[0][static_cast<size_t>(k)] * 8) << k;
        EXPECT_EQ(out[64 + 3 * p], plane[1][static_cast<size_t>(k)] * 8) << k;
        EXPECT_EQ(out[64 + 3 * p + 1], plane[2][static_cast<size_t>(k)] * 8) << k;
        EXPECT_EQ(out[64 + 3 * p + 2], plane[3][static_cast<size_t>(k)] * 8) << k;
    }
    // A block number past the blocks gives a zero plane.
    ASSERT_TRUE(gnd.GetLightmap(1, out));
    EXPECT_EQ(out[0], plane[3][0] * 8);
    for (int p = 0; p < 64; ++p) EXPECT_EQ(out[64 + 3 * p + 2], 0);

    // A reset ground keeps its packed lightmaps and their count.
    gnd.Reset();
    EXPECT_EQ(gnd.LightmapCount(), 2);
    ASSERT_TRUE(gnd.GetLightmap(0, out));
    EXPECT_EQ(out[8], plane[0][1] * 8);
    EXPECT_EQ(gnd.SurfaceCount(), 0);
}

TEST(CGndResTest, RefusedFiles) {
    CGndRes gnd;
    GndFixture versions = GndFixture::Grid(1, 1, 6);
    EXPECT_FALSE(gnd.Parse(versions.Build()));
    // A refused file can therefore leave loaded at 1, so the result of Parse is what tells
    // success.
    EXPECT_EQ(gnd.loaded, 1);  // the signature matched
    versions = GndFixture::Grid(1, 1, 8);
    versions.major = 2;
    EXPECT_FALSE(gnd.Parse(versions.Build()));

    auto refuse = [&](GndFixture f, const char* what) {
        // A new object per case makes the zero width a statement about this parse alone.
        CGndRes g;
        EXPECT_FALSE(g.Parse(f.Build())) << what;
        EXPECT_EQ(g.width, 0) << what;
    };
    GndFixture f = GndFixture::Grid(4, 4, 9);
    // The header still asks for 4 * 4 = 16 cubes while 15 follow.
    f.cubes.pop_back();
    refuse(f, "one cube short");
    f = GndFixture::Grid(4, 4, 9);
    f.width = 0x7FFFFFFF;
    f.height = 0x7FFFFFFF;
    refuse(f, "width x height overflow");
    f = GndFixture::Grid(4, 4, 9);
    f.height = -4;
    refuse(f, "negative height");
    f = GndFixture::Grid(1, 1, 9);
    f.nameLength = 0;
    refuse(f, "names of zero bytes");
    std::vector<uint8_t> longNames = GndFixture::Grid(1, 1, 9).Build();
    const int32_t huge = 0x10000000;
    // Patching the finished bytes raises the declared length to 268,435,456 without making the
    // file longer.
    std::memcpy(longNames.data() + 22, &huge, 4);  // the name length field
    EXPECT_FALSE(gnd.Parse(longNames));

    const std::vector<uint8_t> good = GndFixture::Grid(2, 2, 8).Build();
    for (size_t cut = 0; cut < good.size(); cut += 7) {
        CGndRes g;
        EXPECT_FALSE(g.Parse(std::span<const uint8_t>(good.data(), cut))) << cut;
    }
    CGndRes whole;
    // The uncut bytes parse, so the failures above come from the cuts.
    EXPECT_TRUE(whole.Parse(good));
}

}  // namespace
