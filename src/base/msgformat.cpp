#include "base/msgformat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

int64_t MsgArg::AsInt() const {
    switch (kind_) {
        case Kind::Int: return i_;
        case Kind::Uint: return static_cast<int64_t>(u_);
        case Kind::Double:
            // A value outside the range of the integer has no meaning; clamp it
            // instead of converting with undefined behaviour.
            if (std::isnan(d_)) return 0;
            if (d_ >= 9.2e18) return std::numeric_limits<int64_t>::max();
            if (d_ <= -9.2e18) return std::numeric_limits<int64_t>::min();
            return static_cast<int64_t>(d_);
        case Kind::Text: break;
    }
    return 0;
}

uint64_t MsgArg::AsUint() const {
    if (kind_ == Kind::Uint) return u_;
    return static_cast<uint64_t>(AsInt());
}

double MsgArg::AsDouble() const {
    switch (kind_) {
        case Kind::Int: return static_cast<double>(i_);
        case Kind::Uint: return static_cast<double>(u_);
        case Kind::Double: return d_;
        case Kind::Text: break;
    }
    return 0;
}

namespace {

// One conversion as parsed from the text.
struct Conversion {
    std::string flags;
    int width = -1;
    int precision = -1;
    int intBits = 32;  // 8, 16, 32 or 64
    char conv = 0;
};

bool IsFlag(char c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a run of digits, cut to the width bound (the run itself may be long).
int ReadNumber(std::string_view f, size_t& i) {
    int value = 0;
    while (i < f.size() && IsDigit(f[i])) {
        value = std::min(kMsgFormatMaxWidth, value * 10 + (f[i] - '0'));
        ++i;
    }
    return value;
}

// Parses the conversion that starts after the "%" at f[i]; on success i points
// past it. Anything this formatter does not take answers false.
bool ParseConversion(std::string_view f, size_t& i, Conversion& cv) {
    while (i < f.size() && IsFlag(f[i])) {
        if (cv.flags.find(f[i]) == std::string::npos) cv.flags += f[i];
        ++i;
    }
    if (i < f.size() && IsDigit(f[i])) {
        size_t start = i;
        cv.width = ReadNumber(f, i);
        if (i < f.size() && f[i] == '$') return false;  // positional
        (void)start;
    }
    if (i < f.size() && f[i] == '.') {
        ++i;
        cv.precision = ReadNumber(f, i);
    }
    // Length modifiers.
    if (f.compare(i, 3, "I64") == 0) {
        cv.intBits = 64;
        i += 3;
    } else if (f.compare(i, 3, "I32") == 0) {
        i += 3;
    } else if (f.compare(i, 2, "hh") == 0) {
        cv.intBits = 8;
        i += 2;
    } else if (f.compare(i, 2, "ll") == 0) {
        cv.intBits = 64;
        i += 2;
    } else if (i < f.size()) {
        switch (f[i]) {
            case 'h': cv.intBits = 16; ++i; break;
            case 'l': case 'L': ++i; break;  // long is 32-bit where these texts come from
            case 'j': case 'q': case 'I': cv.intBits = 64; ++i; break;
            case 'z': case 't': cv.intBits = 64; ++i; break;
            default: break;
        }
    }
    if (i >= f.size()) return false;
    cv.conv = f[i];
    switch (cv.conv) {
        case 'd': case 'i': case 'u': case 'x': case 'X': case 'o': case 'c':
        case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A':
        case 's':
            ++i;
            return true;
        default: return false;
    }
}

std::string PrintfFormat(const Conversion& cv, const char* length, char conv) {
    std::string s = "%" + cv.flags;
    if (cv.width >= 0) s += std::to_string(cv.width);
    if (cv.precision >= 0) {
        s += '.';
        s += std::to_string(cv.precision);
    }
    s += length;
    s += conv;
    return s;
}

// Pads a text to the conversion's width.
std::string Pad(const Conversion& cv, std::string body) {
    if (cv.width > 0 && body.size() < static_cast<size_t>(cv.width)) {
        size_t fill = static_cast<size_t>(cv.width) - body.size();
        if (cv.flags.find('-') != std::string::npos) {
            body.append(fill, ' ');
        } else {
            body.insert(0, fill, ' ');
        }
    }
    return body;
}

template <typename T>
std::string Snprintf(const std::string& fmt, T value) {
    // Width and precision are at most kMsgFormatMaxWidth each; the largest
    // double has 309 integer digits. The buffer holds every possible result.
    char buffer[2 * kMsgFormatMaxWidth + 400];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    int n = std::snprintf(buffer, sizeof(buffer), fmt.c_str(), value);
#pragma GCC diagnostic pop
    if (n < 0) return std::string();
    return std::string(buffer, std::min(static_cast<size_t>(n), sizeof(buffer) - 1));
}

// Formats one conversion with its argument; false when the argument does not
// fit the conversion (the conversion then stays as written).
bool Convert(const Conversion& cv, const MsgArg& arg, std::string& out) {
    const bool isText = arg.kind() == MsgArg::Kind::Text;
    switch (cv.conv) {
        case 's': {
            if (!isText) {
                std::string number;
                if (arg.kind() == MsgArg::Kind::Double) {
                    number = Snprintf("%g", arg.AsDouble());
                } else if (arg.kind() == MsgArg::Kind::Uint) {
                    number = std::to_string(arg.AsUint());
                } else {
                    number = std::to_string(arg.AsInt());
                }
                out = Pad(cv, number);
                return true;
            }
            std::string_view text = arg.Text();
            if (cv.precision >= 0) text = text.substr(0, static_cast<size_t>(cv.precision));
            out = Pad(cv, std::string(text));
            return true;
        }
        case 'c': {
            if (isText) return false;
            char c = static_cast<char>(arg.AsInt());
            out = Pad(cv, c ? std::string(1, c) : std::string());
            return true;
        }
        case 'd': case 'i': {
            if (isText) return false;
            int64_t v = arg.AsInt();
            switch (cv.intBits) {
                case 8: v = static_cast<int8_t>(v); break;
                case 16: v = static_cast<int16_t>(v); break;
                case 32: v = static_cast<int32_t>(v); break;
                default: break;
            }
            out = Snprintf(PrintfFormat(cv, "ll", 'd'), static_cast<long long>(v));
            return true;
        }
        case 'u': case 'x': case 'X': case 'o': {
            if (isText) return false;
            uint64_t v = arg.AsUint();
            switch (cv.intBits) {
                case 8: v = static_cast<uint8_t>(v); break;
                case 16: v = static_cast<uint16_t>(v); break;
                case 32: v = static_cast<uint32_t>(v); break;
                default: break;
            }
            out = Snprintf(PrintfFormat(cv, "ll", cv.conv), static_cast<unsigned long long>(v));
            return true;
        }
        default: {
            if (isText) return false;
            out = Snprintf(PrintfFormat(cv, "", cv.conv), arg.AsDouble());
            return true;
        }
    }
}

}  // namespace

std::string FormatMsgArgs(std::string_view format, std::span<const MsgArg> args, size_t limit) {
    std::string out;
    size_t next = 0;
    auto append = [&](std::string_view piece) {
        if (out.size() >= limit) return;
        out.append(piece.substr(0, limit - out.size()));
    };
    size_t i = 0;
    while (i < format.size() && out.size() < limit) {
        size_t percent = format.find('%', i);
        if (percent == std::string_view::npos) {
            append(format.substr(i));
            break;
        }
        append(format.substr(i, percent - i));
        if (percent + 1 < format.size() && format[percent + 1] == '%') {
            append("%");
            i = percent + 2;
            continue;
        }
        size_t j = percent + 1;
        Conversion cv;
        std::string piece;
        if (ParseConversion(format, j, cv) && next < args.size() && Convert(cv, args[next], piece)) {
            ++next;
            append(piece);
            i = j;
            continue;
        }
        // Not a conversion this formatter takes, or no argument for it: the
        // "%" stays, and the text goes on after it as plain text.
        append("%");
        i = percent + 1;
    }
    return out;
}
