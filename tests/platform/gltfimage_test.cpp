/*
 * Damages copies of a small PNG in different ways and checks which of them PngChunksFit() accepts.
 * The good bytes and the copy with a forged length then go through LoadGltfImage() as an embedded
 * image, to show that the loader decodes the one and leaves no pixels for the other.
 */
#include "platform/gltfimage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/tinygltf.h"
#include "support/image_writer.h"

using platform::LoadGltfImage;
using platform::PngChunksFit;

namespace {

std::vector<uint8_t> TwoByTwoPng() { return WritePngRgba(2, 2, {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0x80FFFFFF}); }

bool LoadEmbeddedImage(const std::vector<uint8_t>& bytes, tinygltf::Image& image) {
    std::string err;
    return LoadGltfImage(&image, 0, &err, nullptr, 0, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr);
}

}  // namespace

TEST(GltfImage, PngChunksMustLieInsideTheBytes) {
    const std::vector<uint8_t> good = TwoByTwoPng();
    constexpr size_t kFirstAfterHeader = 8 + 12 + 13;  // signature, then the 13-byte header chunk
    std::vector<uint8_t> forgedLength = good;
    // Chunk lengths are big-endian, so this is the top byte: 0x3F000000 is 1,056,964,608.
    forgedLength[kFirstAfterHeader] = 0x3F;  // the next chunk claims about a gigabyte
    std::vector<uint8_t> truncated(good.begin(), good.end() - 5);
    // An end chunk has no data: its length, type and checksum make 12 bytes.
    std::vector<uint8_t> noEnd(good.begin(), good.end() - 12);
    // Bytes without the PNG signature pass, as there are no chunks to check.
    const std::vector<uint8_t> notPng = {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3};
    struct Case {
        const char* name;
        const std::vector<uint8_t>& bytes;
        bool fits;
    };
    for (const Case& c : {Case{"good", good, true}, Case{"forged length", forgedLength, false},
                          Case{"truncated", truncated, false}, Case{"no end chunk", noEnd, false},
                          Case{"not a PNG", notPng, true}}) {
        EXPECT_EQ(PngChunksFit(c.bytes.data(), c.bytes.size()), c.fits) << c.name;
    }

    tinygltf::Image image;
    ASSERT_TRUE(LoadEmbeddedImage(good, image));
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.component, 4);
    // 2 x 2 pixels of 4 one-byte components.
    EXPECT_EQ(image.image.size(), 16u);
    tinygltf::Image forged;
    EXPECT_FALSE(LoadEmbeddedImage(forgedLength, forged));
    EXPECT_TRUE(forged.image.empty());
}
