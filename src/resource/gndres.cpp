/*
 * Reads a ground mesh into flat tables and answers bounds-checked lookups by number. Parse goes
 * through the file strictly in order: header, texture names, lightmaps, surfaces, cubes. Cubes
 * refer to surfaces, and surfaces refer to textures and lightmaps, by index; Parse does not check
 * these links, so the getters do when asked. Version 1.7 stores lightmaps raw, while later ones
 * share packed blocks that GetLightmap expands on each call.
 */
#include "resource/gndres.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "base/bytereader.h"
#include "base/file.h"
#include "resource/recordcopy.h"

namespace {
// Accepts a count only if that many records fit in the remaining data, so a false count cannot
// cause a huge allocation.
bool ReadCount(ByteReader& r, size_t recordSize, int32_t& count) {
    count = r.I32();
    return r.Ok() && count >= 0 && r.HasRoomFor(static_cast<uint64_t>(count), recordSize);
}
}  // namespace

bool CGndRes::Load(const char* path) {
    CFile file;
    if (!file.Open(path, CFile::MODE_READ)) return false;
    return Parse(std::span<const uint8_t>(file.GetBuffer(), file.GetSize()));
}

void CGndRes::Reset() {
    // The packed lightmaps and their count stay with the resource; the raw
    // ones go, and GetLightmap answers zeros for them.
    textureNames.clear();
    surfaces.clear();
    cubes.clear();
    rawLightmaps_.clear();
}

bool CGndRes::Parse(std::span<const uint8_t> data) {
    ByteReader r(data);
    char magic[4];
    if (!r.Bytes(magic, 4) || std::memcmp(magic, "VRGN", 4) != 0) return false;
    // Set before the version check, so it can be 1 even though Parse returns false.
    loaded = 1;
    majorVersion = r.U8();
    minorVersion = r.U8();
    if (r.Failed() || majorVersion != 1 || minorVersion < 7) return false;
    // Reset keeps the packed lightmaps and their count, so a new parse has to clear those itself.
    Reset();
    lightmapBlocks_.clear();
    packedBlocks_.clear();
    lightmapCount_ = 0;

    // The grid size is kept only once its cubes are in.
    width = height = 0;
    // Held in locals until the end: after a parse that stops early, width and height are 0 and
    // GetCube answers null.
    const int32_t w = r.I32();
    const int32_t h = r.I32();
    zoom = r.F32();
    const int32_t textureCount = r.I32();
    const int32_t nameLength = r.I32();
    // Names of zero bytes would let the count alone size the list.
    if (r.Failed() || textureCount < 0 || nameLength < 0 || (textureCount > 0 && nameLength == 0) ||
        !r.HasRoomFor(static_cast<uint64_t>(textureCount), static_cast<uint64_t>(nameLength)))
        return false;
    textureNames.reserve(static_cast<size_t>(textureCount));
    // A name runs up to its first zero byte: one that fills its whole field
    // runs on into the next field (and at most to the end of the file).
    for (int32_t i = 0; i < textureCount; ++i) {
        const size_t start = r.Position();
        // The search covers the rest of the file, not just the field. With 4-byte fields holding
        // "wall" and "a", the names come out as "walla" and "a".
        const size_t end = std::find(data.begin() + static_cast<std::ptrdiff_t>(start), data.end(), uint8_t{0}) -
                           data.begin();
        textureNames.emplace_back(reinterpret_cast<const char*>(data.data()) + start, end - start);
        // Advances by the field size whatever the name's length, which keeps the following fields
        // aligned.
        r.Skip(static_cast<size_t>(nameLength));
    }

    const int32_t lightmapCount = r.I32();
    r.Skip(12);  // three values; lightmaps are always 8 x 8 texels
    if (r.Failed() || lightmapCount < 0) return false;
    if (minorVersion == 7) {
        if (!r.HasRoomFor(static_cast<uint64_t>(lightmapCount), kLightmapSize)) return false;
        const auto bytes = r.Span(static_cast<size_t>(lightmapCount) * kLightmapSize);
        rawLightmaps_.assign(bytes.begin(), bytes.end());
    } else {
        // Each lightmap takes 16 bytes here: four block numbers, one for intensity and one each
        // for red, green and blue.
        if (!r.HasRoomFor(static_cast<uint64_t>(lightmapCount), 16)) return false;
        lightmapBlocks_.resize(static_cast<size_t>(lightmapCount) * 4);
        for (int32_t& b : lightmapBlocks_) b = r.I32();
        int32_t blockCount;
        if (!ReadCount(r, kPackedBlockSize, blockCount)) return false;
        const auto bytes = r.Span(static_cast<size_t>(blockCount) * kPackedBlockSize);
        packedBlocks_.assign(bytes.begin(), bytes.end());
    }
    // Set only once the tables are filled, because GetLightmap indexes lightmapBlocks_ by it
    // without a further size check.
    lightmapCount_ = lightmapCount;

    int32_t surfaceCount;
    if (!ReadCount(r, kSurfaceRecordSize, surfaceCount)) return false;
    surfaces.resize(static_cast<size_t>(surfaceCount));
    for (CGndSurface& s : surfaces) {
        for (float& u : s.u) u = r.F32();
        for (float& v : s.v) v = r.F32();
        s.textureIndex = r.I16();
        s.lightmapIndex = r.U16();
        s.color = r.U32();
    }

    if (w < 0 || h < 0) return false;
    // Both sides are non-negative 32-bit values, so the 64-bit product cannot overflow; the room
    // check then limits the resize.
    const uint64_t cubeCount = static_cast<uint64_t>(w) * static_cast<uint64_t>(h);
    if (!r.HasRoomFor(cubeCount, kCubeRecordSize)) return false;
    cubes.resize(cubeCount);
    const bool read = ReadRecords<CGndCube, kCubeRecordSize>(r, cubes, [](ByteReader& in, CGndCube& c) {
        for (float& corner : c.height) corner = in.F32();
        c.topSurface = in.I32();
        c.frontSurface = in.I32();
        c.rightSurface = in.I32();
    });
    if (!read) return false;
    width = w;
    height = h;
    return r.Ok();
}

// Values are packed from the top bit down and may straddle two bytes, so each is cut from a 16-bit
// pair. For k = 1 the bit offset is 5: the low three bits of byte 0 and the top two of byte 1,
// reached by shifting right by 6.
void CGndRes::UnpackBlock(const uint8_t* block, uint8_t (&values)[64]) {
    for (int k = 0; k < 64; ++k) {
        const int bit = 5 * k;  // counted from the top bit of byte 0
        const int byte = bit / 8, shift = bit % 8;
        uint32_t pair = static_cast<uint32_t>(block[byte]) << 8;
        // The last value ends exactly with byte 39, so there is no next byte to join.
        if (byte + 1 < static_cast<int>(kPackedBlockSize)) pair |= block[byte + 1];
        const uint32_t value = (pair >> (11 - shift)) & 0x1F;
        // Scaling by 8 makes the brightest value 248, not 255.
        values[k] = static_cast<uint8_t>(value << 3);
    }
}

bool CGndRes::GetLightmap(int32_t index, uint8_t (&out)[kLightmapSize]) const {
    std::memset(out, 0, sizeof out);
    if (index < 0 || index >= lightmapCount_) return false;
    if (minorVersion == 7) {
        // The count outlives the raw bytes after Reset, so the storage itself is checked too.
        if (rawLightmaps_.size() < (static_cast<size_t>(index) + 1) * kLightmapSize) return false;
        std::memcpy(out, rawLightmaps_.data() + static_cast<size_t>(index) * kLightmapSize, kLightmapSize);
        return true;
    }
    const size_t blockCount = packedBlocks_.size() / kPackedBlockSize;
    // Planes start at zero, and one whose block number is out of range stays that way while the
    // others are still unpacked.
    uint8_t planes[4][64] = {};
    for (int plane = 0; plane < 4; ++plane) {
        const int32_t block = lightmapBlocks_[static_cast<size_t>(index) * 4 + static_cast<size_t>(plane)];
        if (block >= 0 && static_cast<size_t>(block) < blockCount)
            UnpackBlock(packedBlocks_.data() + static_cast<size_t>(block) * kPackedBlockSize, planes[plane]);
    }
    for (int k = 0; k < 64; ++k) {
        // Turns column order into row order: k = 10 is column 1, row 2, so p = 17 and its colour
        // starts at out[115].
        const int p = (k % 8) * 8 + k / 8;  // the blocks run column by column
        out[p] = planes[0][k];
        out[64 + 3 * p] = planes[1][k];
        out[64 + 3 * p + 1] = planes[2][k];
        out[64 + 3 * p + 2] = planes[3][k];
    }
    return true;
}

// A face without a surface carries a number outside the table, such as the default -1, and gets
// null here.
const CGndSurface* CGndRes::GetSurface(int32_t number) const {
    if (number < 0 || static_cast<size_t>(number) >= surfaces.size()) return nullptr;
    return &surfaces[static_cast<size_t>(number)];
}

const CGndCube* CGndRes::GetCube(int32_t column, int32_t row) const {
    if (column < 0 || row < 0 || column >= width || row >= height) return nullptr;
    // Cubes lie row after row: in a grid 10 wide, column 3 of row 2 is cube 23.
    return &cubes[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)];
}

const std::string* CGndRes::GetTextureName(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= textureNames.size()) return nullptr;
    return &textureNames[static_cast<size_t>(index)];
}
