#pragma once
// Fuzz targets that read through files work in a folder of their own, made
// once per process in memory where the system offers a memory file system
// (every run writes its input there, and a disk's write-back on each
// truncation would cost more than most readers), else under the system's
// temporary folder. The folder goes with a normal exit: memory is not given
// back by the end of the process.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

inline const std::filesystem::path& ScratchDir();

inline void RemoveScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(ScratchDir(), ignored);
}

inline const std::filesystem::path& ScratchDir() {
    static const std::filesystem::path dir = [] {
        std::error_code error;
        const std::filesystem::path memory("/dev/shm");
        const std::filesystem::path base =
            std::filesystem::is_directory(memory, error) ? memory : std::filesystem::temp_directory_path();
        std::filesystem::path d = base / ("tervalon-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        std::filesystem::current_path(d);
        return d;
    }();
    // Registered once the folder is made, so it runs before the folder's
    // path is destroyed.
    static const bool removedAtExit = std::atexit(RemoveScratchDir) == 0;
    (void)removedAtExit;
    return dir;
}
