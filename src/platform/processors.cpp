/*
 * Counts the processors in the calling thread's affinity mask, with the thread library as
 * fallback.
 */
#include "platform/processors.h"

#include <sched.h>

#include <thread>

namespace platform {

int UsableProcessorCount() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) {
        const int count = CPU_COUNT(&allowed);
        if (count > 0) return count;
    }
    // May be 0 when the number is unknown.
    const unsigned machine = std::thread::hardware_concurrency();
    return machine > 0 ? static_cast<int>(machine) : 1;
}

}  // namespace platform
