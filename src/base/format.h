#pragma once
// printf-style formatting into byte strings, and numbers with thousands
// separators. Over-long results are cut, never overflowed.
#include <cstddef>
#include <cstdint>
#include <string>

#define TV_PRINTF_LIKE(fmt, first) __attribute__((format(printf, fmt, first)))

// Size of each thread's FormatTemp buffer (the text holds one byte less).
constexpr size_t kFormatTempBufferSize = 2048;
// FormatStdString keeps at most this many characters.
constexpr size_t kFormatStdStringMax = 4095;

// Formats into a buffer that belongs to the calling thread. The text stays
// valid until the same thread calls FormatTemp again.
const char* FormatTemp(const char* format, ...) TV_PRINTF_LIKE(1, 2);

// Formats into a byte string of at most kFormatStdStringMax characters.
std::string FormatStdString(const char* format, ...) TV_PRINTF_LIKE(1, 2);

// Smallest buffers that hold every value of each type.
constexpr size_t kFormatNumberBufferSize = 15;
constexpr size_t kFormatNumber64BufferSize = 27;

// Writes the value with a comma between groups of three digits (1234567 ->
// "1,234,567") into `buffer`, which holds kFormatNumberBufferSize bytes.
char* FormatNumber(int32_t value, char* buffer);
// The same for a 64-bit value; the text is cut to bufferSize - 1 bytes.
char* FormatNumber64(int64_t value, char* buffer, size_t bufferSize);
