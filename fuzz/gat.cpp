// Reads fuzzed bytes as a ground attribute file and queries what it accepts.
#include <cstddef>
#include <cstdint>
#include <span>

#include "3dlib/geometry.h"
#include "resource/attr.h"
#include "silentboxes.h"

// Queries run only on input that Parse accepts, at points inside and far outside the grid.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();
    C3dAttr attr;
    if (!attr.Parse(std::span<const uint8_t>(data, size))) return 0;
    // Used on both axes, the six values give 36 points.
    const float probes[] = {-1e9f, -7.0f, -2.5f, 0.0f, 3.3f, 1e9f};
    for (float x : probes)
        for (float z : probes) {
            attr.GetHeight(x, z);
            attr.GetCellType(x, z);
        }
    float lo, hi;
    // From -1 to width and height, the range reaches one cell beyond the grid on each side.
    attr.GetHeightRange(-1, -1, attr.width, attr.height, lo, hi);
    C3dRay ray{{0, -100, 0}, {0, 1, 0}, 0};
    attr.IntersectRay(ray, 0, 0);
    attr.IsWalkable(attr.width - 1, attr.height - 1);
    return 0;
}
