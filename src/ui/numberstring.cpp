/*
 * Builds decimal text for 32-bit values, either cut to a fixed width or grouped.
 */
#include "ui/numberstring.h"

#include <cstdio>

std::string MakeNumberString(int32_t value, int32_t digits) {
    if (digits <= 0) return std::to_string(value);
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%.10d", value);
    std::string padded(text, n > 0 ? static_cast<size_t>(n) : 0);
    // The front goes, sign included: -123 with 3 digits gives "123".
    if (padded.size() > static_cast<size_t>(digits)) padded.erase(0, padded.size() - static_cast<size_t>(digits));
    return padded;
}

std::string MakeGroupedNumberString(int32_t value, bool grouped, bool withSign) {
    if (!grouped) return MakeNumberString(value, 0);
    // Widened first, since the lowest int32_t has no positive counterpart.
    const int64_t magnitude = value < 0 ? -static_cast<int64_t>(value) : value;
    const std::string digits = std::to_string(magnitude);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma precedes each remaining multiple of three: 1234567 becomes "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    if (value < 0) return "-" + out;
    if (withSign && value != 0) return "+" + out;
    return out;
}
