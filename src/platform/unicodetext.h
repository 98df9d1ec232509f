#pragma once
// UTF-8 and UTF-16 of the desktop's text events (input method, clipboard).
// Invalid sequences become U+FFFD.
#include <string>
#include <string_view>

namespace platform {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace platform
