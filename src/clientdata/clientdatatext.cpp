// The client data's text helpers.
#include <cctype>
#include <cstring>
#include <limits>

#include "clientdata/clientdata.h"
#include "platform/codepage.h"

// Target needs room for the whole source and its ending zero. Without a source the text already in
// target is converted in place.
char* CClientData::UnderscoresToBlanks(const char* source, char* target) {
    if (!target) return target;
    if (source && source != target) std::memmove(target, source, std::strlen(source) + 1);
    for (char* p = target; *p; ++p) {
        if (platform::IsCp949LeadByte(static_cast<unsigned char>(*p))) {
            // A lead byte right before the end has no second byte; stepping on would pass the
            // ending zero.
            if (!p[1]) break;
            ++p;
        } else if (*p == '_') {
            *p = ' ';
        }
    }
    return target;
}

int32_t DecimalTextToInt(const char* text) {
    if (!text) return 0;
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    int64_t value = 0;
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; *text >= '0' && *text <= '9'; ++text) {
        // Digits past the limit are dropped, so value cannot overflow 64 bits: 99999999999 stops
        // at 9999999999 and is then cut to 2147483647.
        if (value <= kLimit) value = value * 10 + (*text - '0');
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}
