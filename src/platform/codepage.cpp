/*
 * Converts text between Windows code pages, UTF-8, UTF-16 and UTF-32 through iconv, and steps
 * through double-byte strings. Most conversions copy pure ASCII straight through and hand the rest
 * to Convert, which borrows a converter from a per-thread cache and puts a replacement in place of
 * what cannot be converted. Utf8ToCp949 instead opens its own converter and feeds it one character
 * at a time. The lead-byte functions at the end use fixed ranges and need no converter.
 */
#include "platform/codepage.h"
#include "platform/unicodetext.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace platform {
namespace {

// Opening a converter costs far more than converting a line of text, so each
// thread keeps the converters it opened (a converter serves one thread).
class ConverterCache {
public:
    // Runs when the owning thread ends. The map holds only descriptors that opened, because Get
    // returns before storing a failed one.
    ~ConverterCache() {
        for (auto& entry : converters_) iconv_close(entry.second);
    }
    // Null when the pair of encodings is not known.
    iconv_t Get(const char* to, const char* from) {
        // The line feed keeps the two names apart, so that "AB" with "C" and "A" with "BC" give
        // different keys.
        const std::string key = std::string(to) + '\n' + from;
        auto it = converters_.find(key);
        if (it != converters_.end()) {
            iconv(it->second, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
            return it->second;
        }
        iconv_t cd = iconv_open(to, from);
        if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;
        converters_.emplace(key, cd);
        return cd;
    }

private:
    std::map<std::string, iconv_t> converters_;
};

// One iconv conversion of a whole text. `invalid` is appended (in the target
// encoding) for each byte sequence the source cannot decode or the target
// cannot hold; `replaced`, when given, counts them.
std::string Convert(const char* to, const char* from, std::string_view in, std::string_view invalid,
                    size_t invalidSkip, size_t* replaced = nullptr) {
    thread_local ConverterCache cache;
    iconv_t cd = cache.Get(to, from);
    // An encoding pair that iconv does not know yields an empty string, the same result as empty
    // input.
    if (!cd) return std::string();
    std::string out;
    out.reserve(in.size() * 2 + 4);
    std::vector<char> buf(4096);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    while (srcLeft > 0) {
        char* dst = buf.data();
        size_t dstLeft = buf.size();
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        // Append before looking at the error: iconv may have converted a good stretch and moved
        // src past it before it stopped.
        out.append(buf.data(), buf.size() - dstLeft);
        if (r == static_cast<size_t>(-1)) {
            // Only the buffer was full. src already stands at the first unconverted byte, so the
            // next round continues there with an empty buffer.
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL (truncated sequence at the end): replace and skip.
            out.append(invalid);
            if (replaced) ++*replaced;
            // Skipping at least one byte guarantees progress. For CP949 bytes 41 FF 42 with a skip
            // of 1, the first call yields "A" and stops at FF, the replacement is added, and the
            // next call yields "B".
            size_t skip = std::min(invalidSkip, srcLeft);
            src += skip;
            srcLeft -= skip;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

}  // namespace

std::string Cp949ToUtf8(std::string_view cp949) {
    // Fast path: plain ASCII needs no conversion.
    bool ascii = true;
    for (unsigned char c : cp949) {
        if (c >= 0x80) { ascii = false; break; }
    }
    if (ascii) return std::string(cp949);
    return Convert("UTF-8", "CP949", cp949, "\xEF\xBF\xBD", 1);
}

std::u32string Cp949ToUtf32(std::string_view cp949) {
    // The length 4 is given because the literal contains zero bytes, which would otherwise end it
    // early. Naming the byte order in "UTF-32LE" keeps iconv from writing a byte order mark.
    std::string bytes = Convert("UTF-32LE", "CP949", cp949, std::string("\xFD\xFF\x00\x00", 4), 1);
    std::u32string out(bytes.size() / 4, U'\0');
    std::memcpy(out.data(), bytes.data(), out.size() * 4);
    return out;
}

namespace {
const char* IconvNameOfCodePage(int codePage) {
    switch (codePage) {
        case 932: return "CP932";
        case 936: return "CP936";
        case 949: return "CP949";
        case 950: return "CP950";
        case 874: return "CP874";
        case 1250: return "CP1250";
        case 1251: return "CP1251";
        case 1253: return "CP1253";
        case 1254: return "CP1254";
        case 1255: return "CP1255";
        case 1256: return "CP1256";
        case 1257: return "CP1257";
        case 1258: return "CP1258";
        // Code page 0 also ends up here; only IsDBCSLeadByteEx turns it into kSystemAnsiCodePage.
        default: return "CP1252";
    }
}
}  // namespace

std::u16string MultiByteToUtf16(int codePage, std::string_view text) {
    bool ascii = true;
    for (unsigned char c : text) {
        if (c >= 0x80) { ascii = false; break; }
    }
    if (ascii) return std::u16string(text.begin(), text.end());
    std::string bytes = Convert("UTF-16LE", IconvNameOfCodePage(codePage), text, std::string("\xFD\xFF", 2), 1);
    std::u16string out(bytes.size() / 2, u'\0');
    std::memcpy(out.data(), bytes.data(), out.size() * 2);
    return out;
}

std::string Utf16ToMultiByte(int codePage, std::u16string_view text) {
    bool ascii = true;
    for (char16_t c : text) {
        if (c >= 0x80) { ascii = false; break; }
    }
    if (ascii) return std::string(text.begin(), text.end());
    const std::string_view bytes(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    // The skip of 2 bytes is one UTF-16 unit. An unmappable character stored as a surrogate pair
    // therefore costs two "?", one for each half.
    return Convert(IconvNameOfCodePage(codePage), "UTF-16LE", bytes, "?", 2);
}

bool Utf16ToMultiByteHeld(int codePage, std::u16string_view text, std::string& out) {
    out.clear();
    bool ascii = true;
    for (char16_t c : text) {
        if (c >= 0x80) { ascii = false; break; }
    }
    if (ascii) {
        out.assign(text.begin(), text.end());
        return true;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    size_t replaced = 0;
    std::string converted = Convert(IconvNameOfCodePage(codePage), "UTF-16LE", bytes, "?", 2, &replaced);
    // The empty check catches a converter that could not be opened, since `replaced` stays 0 then.
    // Empty input does not get this far: it counts as ASCII and succeeds.
    if (replaced != 0 || converted.empty()) return false;
    out = std::move(converted);
    return true;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    const std::string bytes = Convert("UTF-16LE", "UTF-8", utf8, std::string("\xFD\xFF", 2), 1);
    std::u16string out(bytes.size() / 2, u'\0');
    std::memcpy(out.data(), bytes.data(), out.size() * 2);
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    const std::string_view bytes(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    // An unpaired surrogate has no UTF-8 form and becomes U+FFFD.
    return Convert("UTF-8", "UTF-16LE", bytes, "\xEF\xBF\xBD", 2);
}

bool IsDBCSLeadByteEx(int codePage, unsigned char c) {
    if (codePage == 0) codePage = kSystemAnsiCodePage;
    switch (codePage) {
        // The gap from 0xA0 to 0xDF holds the single-byte half-width katakana.
        case 932: return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        case 936:
        case 949:
        case 950: return c >= 0x81 && c <= 0xFE;
        default: return false;
    }
}

const char* CharNextExA(int codePage, const char* text) {
    if (!text || *text == '\0') return text;
    // The check on text[1] keeps a lead byte just before the terminator from carrying the pointer
    // past the end. The bytes B0 A1 41 00 are walked as steps of 2 and 1.
    if (IsDBCSLeadByteEx(codePage, static_cast<unsigned char>(*text)) && text[1] != '\0') return text + 2;
    return text + 1;
}

std::string Utf8ToCp949(std::string_view utf8) {
    bool ascii = true;
    for (unsigned char c : utf8) {
        if (c >= 0x80) { ascii = false; break; }
    }
    if (ascii) return std::string(utf8);
    std::string out;
    // Convert character by character where iconv fails, so an unmappable
    // character costs one "?" and the rest of the text survives.
    iconv_t cd = iconv_open("CP949", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string();
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The length comes from the top bits of the first byte: EA is 1110 1010, so EA B0 80 is
        // taken as three bytes. A stray continuation byte counts as one.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the text is shortened to what is left; iconv then
        // rejects it and it costs one "?".
        if (i + len > utf8.size()) len = utf8.size() - i;
        char* src = const_cast<char*>(utf8.data() + i);
        size_t srcLeft = len;
        char buf[8];
        char* dst = buf;
        size_t dstLeft = sizeof(buf);
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1)) {
            out.push_back('?');
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        } else {
            out.append(buf, sizeof(buf) - dstLeft);
        }
        i += len;
    }
    iconv_close(cd);
    return out;
}

}  // namespace platform
