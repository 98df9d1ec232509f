/*
 * Lays out ground attribute, ground mesh and world files from plain structs. Flat and Grid fill a
 * fixture with uniform content that a test can then alter, and Build writes whatever the fields
 * hold at that moment. Build does not compare the sizes, counts and indices with each other, so a
 * test that changes one has to change its partners too, unless it wants a file that disagrees with
 * itself.
 */
#include "support/worldfiles.h"

#include "base/bytewriter.h"

GatFixture GatFixture::Flat(int32_t width, int32_t height, float groundHeight, int32_t type) {
    GatFixture f;
    f.width = width;
    f.height = height;
    GatFixtureCell cell;
    for (float& h : cell.height) h = groundHeight;
    cell.type = type;
    f.cells.assign(static_cast<size_t>(width) * static_cast<size_t>(height), cell);
    return f;
}

std::vector<uint8_t> GatFixture::Build() const {
    ByteWriter w;
    w.Bytes(magic).U8(major).U8(minor).I32(width).I32(height);
    for (const GatFixtureCell& c : cells) {
        for (float h : c.height) w.F32(h);
        w.I32(c.type);
    }
    return w.Take();
}

GndFixture GndFixture::Grid(int32_t width, int32_t height, uint8_t minor) {
    GndFixture f;
    f.minor = minor;
    f.width = width;
    f.height = height;
    f.textureNames = {"ground\\grass.bmp"};
    if (minor == 7) {
        f.rawLightmaps.resize(1);
    } else {
        // The single lightmap names block 0 four times, so one zeroed packed block is enough.
        f.lightmapBlocks = {{0, 0, 0, 0}};
        f.packedBlocks.resize(1);
    }
    f.surfaces.resize(1);
    GndFixtureCube cube;
    cube.top = 0;
    f.cubes.assign(static_cast<size_t>(width) * static_cast<size_t>(height), cube);
    return f;
}

// Needs at least one surface, otherwise at() throws. Surface 0 is copied first because assign()
// must not be given a reference into the vector it overwrites. Cube 5 then has surface 5 on top;
// its front and right stay as they were.
void GndFixture::GiveEachCubeItsSurface() {
    const GndFixtureSurface surface = surfaces.at(0);
    surfaces.assign(cubes.size(), surface);
    for (size_t i = 0; i < cubes.size(); ++i) cubes[i].top = static_cast<int32_t>(i);
}

// Each value gives its low five bits, and 64 x 5 bits fill the 40 bytes exactly. Value number 1
// covers bits 5 to 9, so if it is 1 only bit 9 is set, which is 0x40 in byte 1. Higher bits of a
// value are ignored.
std::array<uint8_t, 40> GndFixture::PackBlock(const std::array<uint8_t, 64>& values) {
    std::array<uint8_t, 40> block{};
    for (int k = 0; k < 64; ++k)
        for (int b = 0; b < 5; ++b)
            if (values[static_cast<size_t>(k)] & (0x10 >> b)) {
                const int bit = 5 * k + b;
                block[static_cast<size_t>(bit / 8)] |= static_cast<uint8_t>(0x80 >> (bit % 8));
            }
    return block;
}

std::vector<uint8_t> GndFixture::Build() const {
    ByteWriter w;
    w.Bytes("VRGN").U8(major).U8(minor).I32(width).I32(height).F32(zoom);
    w.I32(static_cast<int32_t>(textureNames.size())).I32(nameLength);
    for (const std::string& n : textureNames) w.FixedString(n, static_cast<size_t>(nameLength));
    // Only the minor number picks the lightmap layout; `major` is written but not looked at.
    if (minor == 7) {
        w.I32(static_cast<int32_t>(rawLightmaps.size())).I32(8).I32(8).I32(1);
        for (const auto& l : rawLightmaps) w.Bytes(l.data(), l.size());
    } else {
        w.I32(static_cast<int32_t>(lightmapBlocks.size())).I32(8).I32(8).I32(1);
        for (const auto& b : lightmapBlocks)
            for (int32_t n : b) w.I32(n);
        w.I32(static_cast<int32_t>(packedBlocks.size()));
        for (const auto& b : packedBlocks) w.Bytes(b.data(), b.size());
    }
    w.I32(static_cast<int32_t>(surfaces.size()));
    for (const GndFixtureSurface& s : surfaces) {
        for (float u : s.u) w.F32(u);
        for (float v : s.v) w.F32(v);
        w.I16(s.textureIndex).U16(s.lightmapIndex).U32(s.color);
    }
    // No count is stored for the cubes; a reader has to derive it from width and height, so a
    // short list simply ends the file early.
    for (const GndFixtureCube& c : cubes) {
        for (float h : c.height) w.F32(h);
        w.I32(c.top).I32(c.front).I32(c.right);
    }
    return w.Take();
}

std::vector<uint8_t> RswFixture::Build() const {
    // Compares the version as a pair, so 2.1 passes atLeast(1, 8) although its minor number is
    // smaller.
    auto atLeast = [&](uint8_t ma, uint8_t mi) { return major > ma || (major == ma && minor >= mi); };
    ByteWriter w;
    w.Bytes("VRSW").U8(major).U8(minor);
    // Version 2.2 alone has this byte; it shifts everything after it by one.
    if (major == 2 && minor == 2) w.U8(extraByte);
    w.FixedString("skipped.ini", 40).FixedString(groundFile, 40);
    if (atLeast(1, 4)) w.FixedString(attrFile, 40);
    w.FixedString(sourceFile, 40);
    if (atLeast(1, 3)) w.F32(waterLevel);
    if (atLeast(1, 8)) w.I32(waterType).F32(waveHeight).F32(waveSpeed).F32(wavePitch);
    if (atLeast(1, 9)) w.I32(waterAnimSpeed);
    if (atLeast(1, 5)) {
        w.I32(longitude).I32(latitude);
        for (float d : diffuse) w.F32(d);
        for (float a : ambient) w.F32(a);
    }
    if (atLeast(1, 7)) w.U32(0xDEADBEEF);
    if (atLeast(1, 6))
        for (int32_t b : bounds) w.I32(b);
    w.I32(static_cast<int32_t>(objects.size()));
    for (const RswFixtureObject& o : objects) {
        w.I32(o.type);
        switch (o.type) {
        case 1:
            // Before 1.3 a model record starts directly with its file name.
            if (atLeast(1, 3)) w.FixedString(o.name, 40).I32(o.animType).F32(o.animSpeed).I32(o.blockType);
            w.FixedString(o.fileName, 80).FixedString(o.nodeName, 80);
            for (float v : o.position) w.F32(v);
            for (float v : o.rotation) w.F32(v);
            for (float v : o.scale) w.F32(v);
            break;
        case 2:
            // A light is written as zeros of the record's length, whatever the object's fields
            // hold.
            w.Zeros(108);
            break;
        case 3:
            w.FixedString(o.name, 80).FixedString(o.fileName, 80);
            for (float v : o.position) w.F32(v);
            w.F32(o.volume).I32(o.width).I32(o.height).F32(o.range);
            if (major >= 2) w.F32(o.cycle);
            break;
        case 4:
            w.FixedString(o.name, 80);
            for (float v : o.position) w.F32(v);
            w.I32(o.effectId).F32(o.emitSpeed);
            for (float p : o.param) w.F32(p);
            break;
        default:
            break;
        }
    }
    // 1365 is 1 + 4 + 16 + 64 + 256 + 1024, a full quad tree of six levels. The rising numbers
    // show a misplaced read: node 2 has to start with 24, and the last float is 16379.
    if (atLeast(2, 1))
        for (int i = 0; i < 1365 * 12; ++i) w.F32(static_cast<float>(i));
    return w.Take();
}
