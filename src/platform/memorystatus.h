#pragma once
// The machine's memory as the client asks for it.
#include <cstdint>

namespace platform {

// Total physical memory in bytes (0 when it cannot be read).
uint64_t TotalPhysicalMemory();

// Gives the heap's free memory back to the system where it can.
void CompactHeap();

}  // namespace platform
