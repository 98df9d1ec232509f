#pragma once
// The cash shop category the client keeps in the registry between runs.
#include <cstdint>

namespace testsupport {

// The stored category, or -1 when there is none (or not a number).
int32_t StoredCashCategory();

}  // namespace testsupport
