// Keeps the memory the program frees committed for a while before the
// allocator hands it back to the system. A crowd's effects end and are cast
// again every few seconds; with the allocator's default of 25 ms, each new
// cast faulted its pages in afresh (hundreds of page faults on one frame).
// Ten seconds covers that rhythm and still gives memory back after a map
// change has settled. A value set in the environment
// (MIMALLOC_DECOMMIT_DELAY) is left as the user set it.
#include <mimalloc.h>

#include <cstdlib>

namespace {

constexpr long kKeepFreedMemoryMs = 10000;

struct KeepFreedMemory {
    KeepFreedMemory() {
        if (!std::getenv("MIMALLOC_DECOMMIT_DELAY")) mi_option_set(mi_option_decommit_delay, kKeepFreedMemoryMs);
    }
};

const KeepFreedMemory keepFreedMemory;

}  // namespace
