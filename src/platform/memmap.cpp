/*
 * Wraps mmap and munmap for private, read-only file views; the caller must keep the length, since
 * unmapping needs it again.
 */
#include "platform/memmap.h"

#include <sys/mman.h>
#include <unistd.h>

namespace platform {

uint32_t MapGranularity() {
    long page = ::sysconf(_SC_PAGESIZE);
    return page > 0 ? static_cast<uint32_t>(page) : 4096u;
}

const uint8_t* MapFileView(int fd, uint64_t offset, size_t length) {
    if (fd < 0 || length == 0) return nullptr;
    void* p = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, static_cast<off_t>(offset));
    // mmap signals failure with MAP_FAILED, which is not null, so it is translated here.
    if (p == MAP_FAILED) return nullptr;
    return static_cast<const uint8_t*>(p);
}

void UnmapFileView(const uint8_t* view, size_t length) {
    if (view && length) ::munmap(const_cast<uint8_t*>(view), length);
}

}  // namespace platform
