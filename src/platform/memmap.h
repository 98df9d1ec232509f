#pragma once
// Read-only views of a file mapped into memory (mmap).
#include <cstddef>
#include <cstdint>

namespace platform {

// Views must start at a multiple of this value.
uint32_t MapGranularity();

// Maps `length` bytes of the open file descriptor from `offset` (a multiple of
// MapGranularity) read-only; null on failure.
const uint8_t* MapFileView(int fd, uint64_t offset, size_t length);
void UnmapFileView(const uint8_t* view, size_t length);

}  // namespace platform
