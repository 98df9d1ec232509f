// The address sanitizer's own defaults in every test program; ASAN_OPTIONS in
// the environment is read after them and still decides.
//
// The runtime's bookkeeping of dynamic TLS (its __tls_get_addr interceptor)
// guesses where a block begins and ends from the 16 bytes before it whenever
// the block starts 16 bytes into a page, a layout of C libraries long gone; on
// this one those bytes are the allocator's chunk header. When a block of the
// OpenGL driver's libraries happens to land there (more often under load, where
// the order of allocations shifts), the leak checker at exit scans a range at
// a small bogus address and its thread tracer faults ("Tracer caught signal
// 11", "LeakSanitizer has encountered a fatal error"), failing a program whose
// tests all passed. Without the bookkeeping nothing is lost: the leak checker
// holds every block the dynamic linker allocated, the TLS blocks among them,
// as reachable and follows the pointers in it.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>

extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif
