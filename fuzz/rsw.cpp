// Reads fuzzed bytes as a world file.
#include <cstddef>
#include <cstdint>
#include <span>

#include "3dlib/trig.h"
#include "resource/worldres.h"
#include "silentboxes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();
    InitTrigTables();
    C3dWorldRes world;
    world.Parse(std::span<const uint8_t>(data, size));
    // The explicit reset comes before the destructor, so the clean-up also runs over a world that
    // is already emptied.
    world.Reset();
    return 0;
}
