#include "base/nobject.h"

#include <atomic>

namespace {
// Zero-initialised before any code runs; objects are normally made on the
// main thread, but an atomic keeps ids unique wherever they are made.
std::atomic<int32_t> g_nextObjectId{0};
}  // namespace

NObject::NObject() : id_(++g_nextObjectId) {}
