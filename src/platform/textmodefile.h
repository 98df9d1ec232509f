#pragma once
// Reading a whole file as a text stream the way the Windows C library's text
// mode delivers it: each CR LF pair arrives as one LF, and a byte 0x1A ends
// the text. Other bytes, a lone CR among them, arrive unchanged.
#include <string>
#include <string_view>

namespace platform {

// Reads the file the data path names (see path.h); false, with `text`
// emptied, when no file matches or it cannot be read.
bool ReadTextModeFile(std::string_view dataPath, std::string& text);

// The text-mode form of bytes read raw.
std::string ToTextMode(std::string_view bytes);

}  // namespace platform
