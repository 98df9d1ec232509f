#pragma once
// Where makefuzzseeds puts what it writes: each target's seeds in a folder of
// its own, and the dictionaries beside them (a file in a seed folder would be
// read as one more seed).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

void SetSeedRoot(const std::filesystem::path& root);
void PutSeed(const std::string& target, const std::string& name, const void* bytes, size_t size);
void PutSeed(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes);
void PutSeed(const std::string& target, const std::string& name, const std::string& bytes);
// A libFuzzer dictionary for the target: one quoted entry a line, every byte
// escaped. scripts/fuzz hands it to the target when it exists.
void PutDictionary(const std::string& target, const std::vector<std::string>& entries);

// A little-endian 16-bit value as two bytes, the way ids go on the wire.
std::string LittleEndian16(uint16_t value);
std::string LittleEndian32(uint32_t value);
