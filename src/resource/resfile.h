#pragma once
// Reads a resource file whole (archives or disk, under the data folder).
#include <cstdint>
#include <vector>

bool ReadResourceFile(const char* path, std::vector<uint8_t>& out);
