/*
 * Caps the allocator's arena count and the default thread stack size through process-wide settings
 * that later threads pick up; if the default attributes cannot be read or changed, the stack size
 * stays as it was.
 */
#include "platform/reservations.h"

#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>

#include <cstdlib>

namespace platform {

void LimitThreadReservations() {
    if (std::getenv("MALLOC_ARENA_MAX") == nullptr) mallopt(M_ARENA_MAX, kMostAllocatorArenas);

    // Starting from the current defaults keeps the other attributes as they are when the set is
    // written back.
    pthread_attr_t attributes;
    if (pthread_getattr_default_np(&attributes) != 0) return;
    size_t stack = 0;
    // A smaller stack limit the user set (ulimit -s) is what threads get
    // already: it stays.
    if (pthread_attr_getstacksize(&attributes, &stack) == 0 && (stack == 0 || stack > kThreadStackBytes) &&
        pthread_attr_setstacksize(&attributes, kThreadStackBytes) == 0)
        pthread_setattr_default_np(&attributes);
    pthread_attr_destroy(&attributes);
}

size_t DefaultThreadStackBytes() {
    pthread_attr_t attributes;
    if (pthread_getattr_default_np(&attributes) != 0) return 0;
    size_t stack = 0;
    pthread_attr_getstacksize(&attributes, &stack);
    pthread_attr_destroy(&attributes);
    return stack;
}

}  // namespace platform
