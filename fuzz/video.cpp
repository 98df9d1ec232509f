// Hands fuzzed bytes to the client's glue around the system's video library:
// a clip read from memory through the custom IO, its first frames decoded
// and copied out.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/video.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::unique_ptr<platform::Video> video = platform::Video::OpenMemory(std::vector<uint8_t>(data, data + size), &error);
    if (!video) return 0;
    // The pictures are copied into a small frame: the copy keeps to the rows
    // and columns it is given whatever the clip's size.
    std::vector<uint32_t> frame(64 * 64);
    for (int i = 0; i < 4; ++i) {
        if (!video->DoFrame()) break;
        video->CopyToBuffer(frame.data(), 64 * 4, 64);
        video->NextFrame();
    }
    return 0;
}
