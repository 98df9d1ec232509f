#pragma once
// Ground mesh (".gnd"): a grid of cubes with four corner heights, a textured
// top and up to two textured walls, each face with an 8 x 8 lightmap.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "resource/res.h"

struct CGndSurface {  // 40 bytes in the file
    float u[4] = {0, 0, 0, 0};
    float v[4] = {0, 0, 0, 0};
    int16_t textureIndex = 0;
    uint16_t lightmapIndex = 0;
    uint32_t color = 0;
};

struct CGndCube {  // 28 bytes in the file
    float height[4] = {0, 0, 0, 0};
    int32_t topSurface = -1;
    int32_t frontSurface = -1;  // the wall towards the next row
    int32_t rightSurface = -1;  // the wall towards the next column
};

class CGndRes : public CResOf<CGndRes> {
public:
    static constexpr size_t kLightmapSize = 256;     // 64 intensities, then 64 RGB triples
    static constexpr size_t kPackedBlockSize = 40;   // 64 five-bit values
    static constexpr size_t kSurfaceRecordSize = 40;
    static constexpr size_t kCubeRecordSize = 28;

    int32_t loaded = 0;  // 1 once the signature matched
    uint8_t majorVersion = 0;
    uint8_t minorVersion = 0;
    int32_t width = 0;
    int32_t height = 0;
    float zoom = 10.0f;
    // A name runs to its first zero byte, on into the next field when it fills its own.
    std::vector<std::string> textureNames;
    std::vector<CGndSurface> surfaces;
    std::vector<CGndCube> cubes;  // row after row

    int32_t TextureCount() const { return static_cast<int32_t>(textureNames.size()); }
    int32_t SurfaceCount() const { return static_cast<int32_t>(surfaces.size()); }
    int32_t LightmapCount() const { return lightmapCount_; }

    // Reads a ground file; false for a wrong signature, an unsupported
    // version (major not 1, minor below 7) or a file shorter than its counts.
    bool Load(const char* path) override;
    bool Parse(std::span<const uint8_t> data);
    void Reset() override;

    // Fills out with lightmap `index` in the unpacked form. An index outside
    // the lightmaps, or a packed block number outside the blocks, gives zeros
    // (false for a bad lightmap index).
    bool GetLightmap(int32_t index, uint8_t (&out)[kLightmapSize]) const;

    // The surface of a cube face, or null when the number names none.
    const CGndSurface* GetSurface(int32_t number) const;
    const CGndCube* GetCube(int32_t column, int32_t row) const;
    // The texture name of a surface's texture index, or null.
    const std::string* GetTextureName(int32_t index) const;

    // Unpacks one 40-byte block into 64 bytes (value k in the top 5 bits).
    static void UnpackBlock(const uint8_t* block, uint8_t (&values)[64]);

private:
    int32_t lightmapCount_ = 0;
    std::vector<uint8_t> rawLightmaps_;     // version 1.7: count x 256 bytes
    std::vector<int32_t> lightmapBlocks_;   // later versions: four block numbers per lightmap
    std::vector<uint8_t> packedBlocks_;     // later versions: 40 bytes per block
};
