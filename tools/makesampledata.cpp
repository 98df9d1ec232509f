// Makes the sample world in a folder, so the client can be started without
// the game's own data (see support/sampleworld.h for what it holds).
//
//   makesampledata [folder] [login port]   (default: the working folder, the sample server's port)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/sampleworld.h"

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::current_path();
    uint16_t port = sample::kLoginPort;
    if (argc > 2) {
        char* end = nullptr;
        const unsigned long value = std::strtoul(argv[2], &end, 10);
        if (!end || *end != '\0' || value == 0 || value > 65535) {
            std::fprintf(stderr, "makesampledata: not a port: %s\n", argv[2]);
            return 2;
        }
        port = static_cast<uint16_t>(value);
    }
    std::string error;
    if (!sample::WriteSampleWorld(folder, port, &error)) {
        std::fprintf(stderr, "makesampledata: %s\n", error.c_str());
        return 1;
    }
    std::printf("Sample data written to %s\n", folder.string().c_str());
    return 0;
}
