/*
 * Stores seeds and dictionaries under one root folder kept for the whole program. SetSeedRoot has
 * to come first, because with an empty root the paths are relative to the working directory. Seeds
 * go to a folder per target, dictionaries together into "dict".
 */
#include "fuzzseeds/seedfiles.h"

#include <cstdio>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A static inside the function is created on first use; the returned reference lets SetSeedRoot
// assign it.
fs::path& SeedRoot() {
    static fs::path root;
    return root;
}

}  // namespace

void SetSeedRoot(const fs::path& root) { SeedRoot() = root; }

void PutSeed(const std::string& target, const std::string& name, const void* bytes, size_t size) {
    fs::create_directories(SeedRoot() / target);
    // Binary mode keeps line feed bytes unchanged, and a seed of the same name is replaced.
    std::ofstream out(SeedRoot() / target / name, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

void PutSeed(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes) {
    PutSeed(target, name, bytes.data(), bytes.size());
}

void PutSeed(const std::string& target, const std::string& name, const std::string& bytes) {
    PutSeed(target, name, bytes.data(), bytes.size());
}

void PutDictionary(const std::string& target, const std::vector<std::string>& entries) {
    fs::create_directories(SeedRoot() / "dict");
    std::ofstream out(SeedRoot() / "dict" / (target + ".dict"), std::ios::trunc);
    for (const std::string& entry : entries) {
        out << '"';
        // Unsigned, so that 0xFF prints as FF and not sign-extended. Each byte is escaped, quotes
        // included, and takes four characters plus the closing zero.
        for (unsigned char c : entry) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out << escaped;
        }
        out << "\"\n";
    }
}

std::string LittleEndian16(uint16_t value) {
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string LittleEndian32(uint32_t value) {
    // Low half first: 0x12345678 becomes 78 56 34 12.
    return LittleEndian16(static_cast<uint16_t>(value)) + LittleEndian16(static_cast<uint16_t>(value >> 16));
}
