#pragma once
// Case folding of wide (UTF-16) texts for the case-insensitive searches the
// shell offers on Windows: a text folded once can be searched many times by
// plain substring search.
#include <string>
#include <string_view>

namespace platform {

// The lower case of a letter of the Latin (basic and Latin-1), Greek,
// Cyrillic and full-width Latin blocks; any other character as it stands.
char16_t FoldWideChar(char16_t c);
std::u16string FoldWideText(std::u16string_view text);

}  // namespace platform
