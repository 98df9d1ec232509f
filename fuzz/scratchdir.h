#pragma once
// Fuzz targets that read through files work in a folder of their own, made
// once per process under the system's temporary folder.
#include <filesystem>
#include <string>
#include <unistd.h>

inline const std::filesystem::path& ScratchDir() {
    static const std::filesystem::path dir = [] {
        std::filesystem::path d = std::filesystem::temp_directory_path() / ("tervalon-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        std::filesystem::current_path(d);
        return d;
    }();
    return dir;
}
