#pragma once
// What the process reserves of its address space for each thread, set once
// at start-up before the first thread is made. Linux gives a thread a stack
// as large as the main thread's limit (often 8 MiB) and the allocator an
// arena of 64 MiB for each thread that allocates, up to eight a processor:
// with the software drawing driver's threads a client at its login window
// held over 3 GB, and a start under an address-space limit below that failed.
#include <cstddef>

namespace platform {

// The stack every thread made without its own size gets: room for the
// client's deepest work on a thread with margin, a quarter of the usual
// default.
inline constexpr size_t kThreadStackBytes = size_t{2} << 20;
// The C library allocator's arenas for the whole process, the main one
// included: threads beyond them share, which costs little since no thread
// allocates in a hot loop. (A program linked with mimalloc allocates through
// that instead, whose per-thread segments this does not change.)
inline constexpr int kMostAllocatorArenas = 4;

// Sets the two limits above for the rest of the process. A stack limit the
// user set smaller is kept, and so is an arena count the user chose in the
// environment (MALLOC_ARENA_MAX). Threads made before keep what they have.
void LimitThreadReservations();

// The stack a thread made now without its own size gets.
size_t DefaultThreadStackBytes();

}  // namespace platform
