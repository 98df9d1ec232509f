// The allocator's settings for the programs that link it, set before the
// first allocation. A value set in the environment (MIMALLOC_DECOMMIT_DELAY,
// MIMALLOC_LARGE_OS_PAGES) is left as the user set it.
//
// Freed memory stays committed for a while before it goes back to the system.
// A crowd's effects end and are cast again every few seconds; with the
// allocator's default of 25 ms, each new cast faulted its pages in afresh
// (hundreds of page faults on one frame). Ten seconds covers that rhythm and
// still gives memory back after a map change has settled.
//
// The allocator's segments ask the system for large pages where it gives them
// (transparent huge pages on request): a busy frame walks tens of megabytes of
// effect records and vertices, and with small pages much of that walk is
// spent on address translation.
#include <mimalloc.h>

#include <cstdlib>

namespace {

constexpr long kKeepFreedMemoryMs = 10000;

struct AllocatorSettings {
    AllocatorSettings() {
        if (!std::getenv("MIMALLOC_DECOMMIT_DELAY")) mi_option_set(mi_option_decommit_delay, kKeepFreedMemoryMs);
        if (!std::getenv("MIMALLOC_LARGE_OS_PAGES")) mi_option_enable(mi_option_large_os_pages);
    }
};

const AllocatorSettings allocatorSettings;

}  // namespace
