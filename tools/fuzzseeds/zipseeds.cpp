/*
 * Builds one small zip archive twice, compressed and stored, and hands both to PutSeed as seeds of
 * the skinzip target. WriteZipSeeds holds the entry list, and ZipOf writes it with libzip to a
 * temporary file, reads that back into memory and removes it. A failed archive comes back as an
 * empty vector, which is passed on like any other.
 */
#include "fuzzseeds/zipseeds.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <zip.h>

#include "fuzzseeds/seedfiles.h"

namespace {

struct ZipEntrySeed {
    const char* name;
    std::string bytes;  // a name ending in '/' is a folder
};

// The archive libzip writes, read back; empty when it could not be made.
std::vector<uint8_t> ZipOf(const std::vector<ZipEntrySeed>& entries, bool store) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "tervalon-seed.zip";
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) return {};
    for (const ZipEntrySeed& entry : entries) {
        const std::string name = entry.name;
        if (!name.empty() && name.back() == '/') {
            zip_dir_add(archive, name.c_str(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        // libzip reads this buffer when zip_close writes the archive, and the last argument 0
        // leaves its ownership here, so the entries must outlive that call.
        zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
        // The archive takes over the source only if the add succeeds; after a failure it is freed
        // here and the entry left out.
        if (index < 0) {
            zip_source_free(source);
            continue;
        }
        if (store) zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    // A failed close leaves the archive open, so discarding it is what releases it.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

}  // namespace

void WriteZipSeeds() {
    const std::vector<ZipEntrySeed> skin = {{"basic_interface/", ""},
                                            {"colorchip.bmp", std::string(64, 'c')},
                                            {"basic_interface\\win_bg.bmp", std::string(200, 'w')},
                                            {"../outside.txt", "never written"}};
    PutSeed("skinzip", "compressed.zip", ZipOf(skin, false));
    PutSeed("skinzip", "stored.zip", ZipOf(skin, true));
}
