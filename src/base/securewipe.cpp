/*
 * Wipes through explicit_bzero, which optimisation may not remove; null or empty input is skipped.
 */
#include "base/securewipe.h"

#include <string.h>

void SecureWipe(void* data, size_t size) {
    if (data != nullptr && size > 0) explicit_bzero(data, size);
}
