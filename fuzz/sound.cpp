// Hands fuzzed bytes to the client's glue around the system's sound
// libraries: a sound effect decoded from memory through the virtual IO, or a
// music stream opened from a file (WAV, Ogg, FLAC or MP3). The first byte
// picks the path.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "platform/miles.h"
#include "scratchdir.h"

namespace {

struct SoundOutput {
    platform::HDIGDRIVER driver = nullptr;
    platform::HSAMPLE sample = nullptr;
};

SoundOutput& Output();

// The device is closed before the sound library's own clean-up at exit runs
// (handlers registered later run first), as the client closes it at its end.
void CloseOutput() {
    SoundOutput& output = Output();
    if (output.sample) platform::AIL_release_sample_handle(output.sample);
    if (output.driver) platform::AIL_close_digital_driver(output.driver);
    platform::AIL_shutdown();
    output = SoundOutput{};
}

SoundOutput& Output() {
    static SoundOutput output = [] {
        SoundOutput made;
        platform::UseSilentSoundOutput(true);
        platform::AIL_startup();
        made.driver = platform::AIL_open_digital_driver(22050, 16, 2, 0);
        if (made.driver) made.sample = platform::AIL_allocate_sample_handle(made.driver);
        std::atexit(CloseOutput);
        return made;
    }();
    return output;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SoundOutput& output = Output();
    if (size < 1) return 0;
    const uint8_t* file = data + 1;
    const size_t length = size - 1;
    if (data[0] % 2 == 0) {
        if (output.sample) platform::AIL_set_sample_file(output.sample, file, length, 0);
        return 0;
    }
    ScratchDir();
    {
        std::ofstream out("fuzzed.snd", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file), static_cast<std::streamsize>(length));
    }
    if (platform::HSTREAM stream = platform::AIL_open_stream(output.driver, "fuzzed.snd", 0))
        platform::AIL_close_stream(stream);
    return 0;
}
