#pragma once
// Clears memory that held a secret (a password, a key schedule, a cipher's
// work area) in a way the compiler may not drop as a dead store.
#include <cstddef>

void SecureWipe(void* data, size_t size);
