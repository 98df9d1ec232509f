#include "base/textutil.h"

#include <algorithm>
#include <cstring>

namespace {

bool StartsDoubleByte(unsigned char c) { return c >= 0x80 || c == 0; }

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// Replaces every `from` pair by `to`. A replacement can complete a new pair
// with the byte before it (a backslash before \" becomes \" again), so the
// search goes on one byte before the replaced place.
void ReplacePair(std::string& text, const char* from, char to) {
    size_t pos = 0;
    while ((pos = text.find(from, pos, 2)) != std::string::npos) {
        text.replace(pos, 2, 1, to);
        if (pos > 0) --pos;
    }
}

}  // namespace

void MakeLowerDBCS(std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (StartsDoubleByte(static_cast<unsigned char>(text[i]))) {
            ++i;  // the trail byte stays as it is
            continue;
        }
        text[i] = LowerAscii(text[i]);
    }
}

void MakeLowerDBCS(char* text) {
    if (!text) return;
    for (char* p = text; *p; ++p) {
        if (static_cast<unsigned char>(*p) >= 0x80) {
            // A lead byte at the very end has no trail byte: never step past the terminator.
            if (!p[1]) break;
            ++p;
            continue;
        }
        *p = LowerAscii(*p);
    }
}

void UnescapeString(std::string& text) {
    ReplacePair(text, "\\r", '\r');
    ReplacePair(text, "\\n", '\n');
    ReplacePair(text, "\\\"", '"');
}

const char* FindLastChar(const char* text, char ch) {
    if (!text || ch == '\0') return nullptr;
    return std::strrchr(text, ch);
}

char* FindLastChar(char* text, char ch) {
    return const_cast<char*>(FindLastChar(static_cast<const char*>(text), ch));
}

int32_t ParseHexNumber(const char* text) {
    if (!text) return 0;
    size_t len = std::strlen(text);
    if (len <= 2) return 0;
    uint32_t result = 0;
    unsigned shift = 0;
    for (size_t i = len; i-- > 2; shift += 4) {
        // The shift wraps at 32 bits: digits beyond the eighth land on the low bits again.
        result += static_cast<uint32_t>(std::max(HexDigitValue(text[i]), 0)) << (shift & 31u);
    }
    return static_cast<int32_t>(result);
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

int CodePageOfCharset(int charset) {
    switch (charset) {
        case 128: return 932;
        case 129: return 949;
        case 134: return 936;
        case 136: return 950;
        case 161: return 1253;
        case 162: return 1254;
        case 163: return 1258;
        case 177: return 1255;
        case 178: return 1256;
        case 186: return 1257;
        case 204: return 1251;
        case 222: return 874;
        case 238: return 1250;
        default: return 1252;
    }
}
