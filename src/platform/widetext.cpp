#include "platform/widetext.h"

namespace platform {

char16_t FoldWideChar(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
    if (c < 0x80) return c;
    // Latin-1 capitals, less the multiplication sign.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 32);
    // Greek capitals (0x3A2 is unassigned).
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return static_cast<char16_t>(c + 32);
    // Cyrillic: the capitals with their own block of small letters, then the basic ones.
    if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 80);
    if (c >= 0x410 && c <= 0x42F) return static_cast<char16_t>(c + 32);
    // Full-width Latin capitals.
    if (c >= 0xFF21 && c <= 0xFF3A) return static_cast<char16_t>(c + 32);
    return c;
}

std::u16string FoldWideText(std::u16string_view text) {
    std::u16string folded(text);
    for (char16_t& c : folded) c = FoldWideChar(c);
    return folded;
}

}  // namespace platform
