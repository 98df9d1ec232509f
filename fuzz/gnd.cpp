// Reads fuzzed bytes as a ground mesh and unpacks every lightmap it accepts.
#include <cstddef>
#include <cstdint>
#include <span>

#include "resource/gndres.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CGndRes gnd;
    if (!gnd.Parse(std::span<const uint8_t>(data, size))) return 0;
    uint8_t lightmap[CGndRes::kLightmapSize];
    for (int32_t i = -1; i <= gnd.LightmapCount(); ++i) gnd.GetLightmap(i, lightmap);
    for (const CGndCube& cube : gnd.cubes) {
        const CGndSurface* top = gnd.GetSurface(cube.topSurface);
        if (top) gnd.GetTextureName(top->textureIndex);
    }
    gnd.GetCube(gnd.width, gnd.height);
    return 0;
}
