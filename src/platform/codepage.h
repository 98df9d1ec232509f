#pragma once
// Conversion of the client's CP949 byte strings at the platform boundary
// (fonts, window title, input method, clipboard, message boxes, file names).
// Invalid bytes become U+FFFD; nothing else is ever converted.
#include <string>
#include <string_view>

namespace platform {

std::string Cp949ToUtf8(std::string_view cp949);
std::u32string Cp949ToUtf32(std::string_view cp949);
// Text of a Windows code page (932, 936, 949, 950, 874, 1250 to 1258; any
// other number is read as 1252) in UTF-16, as the wide text calls take it.
// Bytes the code page cannot decode become U+FFFD.
std::u16string MultiByteToUtf16(int codePage, std::string_view text);

// Characters that CP949 cannot hold become "?".
std::string Utf8ToCp949(std::string_view utf8);

// UTF-16 text in a Windows code page (as MultiByteToUtf16 reads them);
// characters the code page cannot hold become "?".
std::string Utf16ToMultiByte(int codePage, std::u16string_view text);
// The same conversion that refuses instead of replacing: false (and `out`
// empty) when the code page cannot hold a character of the text.
bool Utf16ToMultiByteHeld(int codePage, std::u16string_view text, std::string& out);

// True when `c` is a CP949 lead byte (the next byte belongs to the same character).
inline bool IsCp949LeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// The code page that stands for "the system's ANSI code page" (code page 0):
// the client's own texts are CP949.
inline constexpr int kSystemAnsiCodePage = 949;

// True when `c` starts a double-byte character in the code page. Only the
// double-byte code pages 932, 936, 949 and 950 have lead bytes; 0 is read as
// the system's code page.
bool IsDBCSLeadByteEx(int codePage, unsigned char c);
// The next character of a zero-terminated text in the code page: a lead byte
// takes the byte after it along unless that is the terminating zero; at the
// terminating zero the text's end itself is returned. Null stays null.
const char* CharNextExA(int codePage, const char* text);

}  // namespace platform
