#include "platform/textmodefile.h"

#include "platform/hostfile.h"

namespace platform {

namespace {
constexpr char kEndOfText = '\x1A';
}  // namespace

std::string ToTextMode(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == kEndOfText) break;
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        text += c;
    }
    return text;
}

bool ReadTextModeFile(std::string_view dataPath, std::string& text) {
    text.clear();
    HostFile file;
    if (!file.OpenRead(dataPath)) return false;
    // Read to the end rather than trusting the size: the file may change
    // while it is read.
    std::string bytes;
    char chunk[16384];
    for (;;) {
        const int64_t n = file.Read(chunk, sizeof chunk);
        if (n < 0) return false;
        if (n == 0) break;
        bytes.append(chunk, static_cast<size_t>(n));
    }
    text = ToTextMode(bytes);
    return true;
}

}  // namespace platform
