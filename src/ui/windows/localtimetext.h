#pragma once
// A date and time written by a format from the message table. Such formats
// are data: only the plain date and time fields reach the C library, every
// other "%" is written as it stands.
#include <cstdint>
#include <string>

// The local time of `seconds` (since 1970) in the format; empty when the
// time has no local form or the text would be longer than 127 bytes.
std::string FormatLocalTime(const std::string& format, int64_t seconds);
