// Unpacks fuzzed bytes as a skin archive into a folder of its own, as the
// skin manager does, and checks that nothing was written outside it: entry
// names that climb out, start at the root or name a drive are passed over.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "base/file.h"
#include "scratchdir.h"
#include "silentboxes.h"
#include "ui/skinmgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();
    namespace fs = std::filesystem;
    const fs::path root = ScratchDir() / "skinzip";
    std::error_code error;
    fs::remove_all(root, error);
    fs::create_directories(root / "skin" / "unpacked", error);
    const fs::path archive = root / "skin" / "fuzzed.zip";
    {
        std::ofstream out(archive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    UnpackSkinArchive(archive.string(), (root / "skin" / "unpacked").string());
    for (const fs::directory_entry& entry : fs::directory_iterator(root, error))
        if (entry.path().filename() != "skin") std::abort();
    for (const fs::directory_entry& entry : fs::directory_iterator(root / "skin", error))
        if (entry.path() != archive && entry.path().filename() != "unpacked") std::abort();
    // The names a skin archive's entries are checked with, over the input.
    CFile::IsSafeDataName(std::string_view(reinterpret_cast<const char*>(data), size));
    fs::remove_all(root, error);
    return 0;
}
