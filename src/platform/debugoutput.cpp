/*
 * Writes text to standard error unchanged and flushes at once; null is ignored.
 */
#include "platform/debugoutput.h"

#include <cstdio>

namespace platform {

void OutputDebugStringA(const char* text) {
    if (!text) return;
    std::fputs(text, stderr);
    std::fflush(stderr);
}

}  // namespace platform
