#pragma once
// Asking the cache for an object's lines ahead of the step that reads and
// writes them. The drawing workers read the same lines every frame: a line
// the step then only reads comes over shared, but a store to a line fetched
// for reading waits a second time, for the workers' copies to be given up.
// A line fetched for writing comes over ready for the store, in one request.
#include <cstddef>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace prefetch {

#if defined(__x86_64__) || defined(__i386__)
// PREFETCHW is not part of the baseline instruction set the build targets;
// the processor says whether it has it (extended leaf 1, ECX bit 8).
inline bool ProcessorFetchesForWrite() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(0x80000001u, &eax, &ebx, &ecx, &edx)) return false;
    return (ecx >> 8 & 1u) != 0;
}
#endif

// Whether the processor fetches lines for writing; asked once.
inline bool FetchesForWrite() {
#if defined(__x86_64__) || defined(__i386__)
    static const bool kWriteIntent = ProcessorFetchesForWrite();
    return kWriteIntent;
#else
    return false;
#endif
}

// The lines of the `Bytes` bytes from `p` fetched for a store that follows:
// PREFETCHW where the processor has it, else an ordinary fetch. Reads and
// writes nothing. The processor is asked once a call, not once a line: a
// step's objects ask for a dozen lines each.
template <size_t Bytes>
inline void ForWrite(const void* p) {
    static_assert(Bytes > 0);
    const char* at = static_cast<const char*>(p);
#if defined(__x86_64__) || defined(__i386__)
    if (FetchesForWrite()) {
        for (size_t offset = 0; offset < Bytes; offset += 64) asm volatile("prefetchw %0" : : "m"(at[offset]));
        return;
    }
#endif
    for (size_t offset = 0; offset < Bytes; offset += 64) __builtin_prefetch(at + offset, 1);
}

// The line at `p` fetched for writing.
inline void ForWrite(const void* p) { ForWrite<1>(p); }

}  // namespace prefetch
