/*
 * Formats into fixed stack buffers and cuts what does not fit. Both number functions print plain
 * decimal digits first and pass them to WriteGrouped, which adds the commas in a scratch buffer
 * before copying what the caller's buffer can hold.
 */
#include "base/format.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

std::string FormatStdString(const char* format, ...) {
    char buffer[kFormatStdStringMax + 1];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) return {};
    // vsnprintf returns the length the whole text needed, not what it stored: for 5000 the result
    // keeps 4095 characters.
    return std::string(buffer, std::min<size_t>(static_cast<size_t>(n), kFormatStdStringMax));
}

namespace {

// Rewrites the plain decimal text `digits` ("-1234") with separators into the
// buffer, cut to its size.
char* WriteGrouped(const char* digits, char* buffer, size_t bufferSize) {
    if (bufferSize == 0) return buffer;
    size_t len = std::strlen(digits);
    char grouped[kFormatNumber64BufferSize + 8];
    size_t out = 0;
    if (len <= 3) {
        std::memcpy(grouped, digits, len);
        out = len;
    } else {
        size_t start = 0;
        if (digits[0] == '-') grouped[out++] = digits[start++];
        size_t count = len - start;
        for (size_t i = 0; i < count; ++i) {
            // A comma goes in when a multiple of three digits is left: 1234567 gets one at i = 1
            // (6 left) and i = 4 (3 left). Testing i > 0 keeps -123 from becoming "-,123".
            if (i > 0 && (count - i) % 3 == 0) grouped[out++] = ',';
            grouped[out++] = digits[start + i];
        }
    }
    size_t keep = std::min(out, bufferSize - 1);
    std::memcpy(buffer, grouped, keep);
    buffer[keep] = '\0';
    return buffer;
}

}  // namespace

char* FormatNumber(int32_t value, char* buffer) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    return WriteGrouped(digits, buffer, kFormatNumberBufferSize);
}

char* FormatNumber64(int64_t value, char* buffer, size_t bufferSize) {
    char digits[24];
    std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(value));
    return WriteGrouped(digits, buffer, bufferSize);
}
