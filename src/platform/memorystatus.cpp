/*
 * Multiplies the system's page count by its page size, and lets malloc_trim hand back free heap
 * memory.
 */
#include "platform/memorystatus.h"

#include <malloc.h>
#include <unistd.h>

namespace platform {

uint64_t TotalPhysicalMemory() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
}

void CompactHeap() { ::malloc_trim(0); }

}  // namespace platform
