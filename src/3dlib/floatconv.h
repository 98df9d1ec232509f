#pragma once
// Truncating float-to-integer conversions that stay defined for every input:
// values from model and world files (speeds, frame rates, lengths) may be
// huge, negative or not numbers, and a plain cast of those is undefined.
#include <cmath>
#include <cstdint>

// Toward zero, saturating at the type's range; NaN gives 0.
inline int32_t TruncToInt32(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// Toward zero, negative values and NaN give 0, large ones saturate.
inline uint32_t TruncToUint32(double v) {
    if (!(v > 0.0)) return 0;
    if (v >= 4294967295.0) return UINT32_MAX;
    return static_cast<uint32_t>(v);
}
