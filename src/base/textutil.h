#pragma once
// Small text routines over the client's code-page byte strings.
#include <cstdint>
#include <string>

// Lower-cases A to Z in place. A byte of 0x80 or above (or a zero byte inside
// the text) starts a double-byte character: it and the byte after it stay
// unchanged, since trail bytes include the ASCII letters.
void MakeLowerDBCS(std::string& text);
// The same over a zero-terminated text.
void MakeLowerDBCS(char* text);

// Undoes the escapes of texts read from data files, in place: backslash + r
// becomes a carriage return, backslash + n a line feed, backslash + double
// quote a double quote. A backslash before anything else stays.
void UnescapeString(std::string& text);

// The last byte of the zero-terminated text equal to ch, or null (also for the
// empty text and for ch == 0).
const char* FindLastChar(const char* text, char ch);
char* FindLastChar(char* text, char ch);

// The value of one hexadecimal digit, or -1 for any other character.
int HexDigitValue(char c);

// The hexadecimal number after the text's first two characters ("0x1F" -> 31).
// A character that is not a hexadecimal digit counts as 0 but keeps its place.
int32_t ParseHexNumber(const char* text);
inline int32_t ParseHexNumber(const std::string& text) { return ParseHexNumber(text.c_str()); }

// The Windows code page of a GDI charset (1252 for one without its own).
int CodePageOfCharset(int charset);
