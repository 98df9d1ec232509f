/*
 * Builds the literal in one pass over the bytes, passing those from 0x80 up through unchanged.
 */
#include "base/luaquote.h"

#include <cstdio>

std::string QuoteScriptString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            // Padded to three digits because a digit may follow: newline then "5" gives \0105,
            // whereas \105 would read back as "i".
            std::snprintf(escaped, sizeof escaped, "\\%03u", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    return out;
}
