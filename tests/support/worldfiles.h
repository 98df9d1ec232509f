#pragma once
// Writers of ground attribute (".gat"), ground mesh (".gnd") and world
// (".rsw") files for tests, benchmarks and fuzz seeds. Each fixture holds
// the content; Build() lays it out as the file version says.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct GatFixtureCell {
    float height[4] = {0, 0, 0, 0};
    int32_t type = 0;
};

struct GatFixture {
    uint8_t major = 1;
    uint8_t minor = 2;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<GatFixtureCell> cells;  // row by row; missing cells are not written
    std::string magic = "VRAT";

    // A width x height grid of flat cells of one type.
    static GatFixture Flat(int32_t width, int32_t height, float groundHeight = 0, int32_t type = 0);
    std::vector<uint8_t> Build() const;
};

struct GndFixtureSurface {
    float u[4] = {0, 1, 0, 1};
    float v[4] = {0, 0, 1, 1};
    int16_t textureIndex = 0;
    uint16_t lightmapIndex = 0;
    uint32_t color = 0xFFFFFFFF;
};

struct GndFixtureCube {
    float height[4] = {0, 0, 0, 0};
    int32_t top = -1;
    int32_t front = -1;
    int32_t right = -1;
};

struct GndFixture {
    uint8_t major = 1;
    uint8_t minor = 7;
    int32_t width = 0;
    int32_t height = 0;
    float zoom = 10.0f;
    int32_t nameLength = 80;
    std::vector<std::string> textureNames;
    // Version 1.7: raw 256-byte lightmaps.
    std::vector<std::array<uint8_t, 256>> rawLightmaps;
    // Later versions: four block numbers per lightmap and the packed blocks.
    std::vector<std::array<int32_t, 4>> lightmapBlocks;
    std::vector<std::array<uint8_t, 40>> packedBlocks;
    std::vector<GndFixtureSurface> surfaces;
    std::vector<GndFixtureCube> cubes;  // row after row; missing cubes are not written

    // A width x height grid whose cubes all show surface 0 on top.
    static GndFixture Grid(int32_t width, int32_t height, uint8_t minor = 9);
    // Gives every cube a top surface of its own (a copy of surface 0), as
    // ground files have them: the client places a surface where its cube is.
    void GiveEachCubeItsSurface();
    // Packs 64 values of 0..31 into a 40-byte block, most significant bit first.
    static std::array<uint8_t, 40> PackBlock(const std::array<uint8_t, 64>& values);
    std::vector<uint8_t> Build() const;
};

struct RswFixtureObject {
    int32_t type = 1;  // 1 model, 2 light, 3 sound, 4 effect, other: the type alone
    std::string name;
    std::string fileName;  // model file or wave file
    std::string nodeName;
    float position[3] = {0, 0, 0};
    float rotation[3] = {0, 0, 0};
    float scale[3] = {1, 1, 1};
    int32_t animType = 0;
    float animSpeed = 1.0f;
    int32_t blockType = 0;
    float volume = 1.0f;
    int32_t width = 0;
    int32_t height = 0;
    float range = 0.0f;
    float cycle = 0.0f;
    int32_t effectId = 0;
    float emitSpeed = 0.0f;
    float param[4] = {0, 0, 0, 0};
};

struct RswFixture {
    uint8_t major = 2;
    uint8_t minor = 1;
    uint8_t extraByte = 0;
    std::string groundFile = "map.gnd";
    std::string attrFile = "map.gat";
    std::string sourceFile = "map.src";
    float waterLevel = 0.0f;
    int32_t waterType = 0;
    float waveHeight = 1.0f;
    float waveSpeed = 2.0f;
    float wavePitch = 50.0f;
    int32_t waterAnimSpeed = 3;
    int32_t longitude = 45;
    int32_t latitude = 45;
    float diffuse[3] = {1, 1, 1};
    float ambient[3] = {0.3f, 0.3f, 0.3f};
    int32_t bounds[4] = {-500, 500, -500, 500};
    std::vector<RswFixtureObject> objects;
    // Node i of the stored quad tree (depth-first order) gets the floats
    // i * 12 .. i * 12 + 11 (version 2.1 and later).
    std::vector<uint8_t> Build() const;
};
