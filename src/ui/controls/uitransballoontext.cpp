#include "ui/controls/uitransballoontext.h"

#include <algorithm>

#include "platform/codepage.h"

namespace {
// Size of one character cell of the balloon's text.
constexpr int32_t kCharWidth = 6;
constexpr int32_t kLineHeight = 14;
constexpr int32_t kPadding = 4;
}  // namespace

void UIBalloonText::SetText(const std::string& text, int32_t bytesPerLine) {
    m_text = text;
    if (bytesPerLine <= 0) bytesPerLine = 1;
    int32_t lines = 0, longest = 0, run = 0;
    for (size_t i = 0; i < text.size();) {
        size_t n = platform::IsCp949LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
        if (run + static_cast<int32_t>(n) > bytesPerLine) {
            ++lines;
            run = 0;
        }
        run += static_cast<int32_t>(n);
        longest = std::max(longest, run);
        i += n;
    }
    if (run > 0) ++lines;
    m_lines = lines;
    Create(longest * kCharWidth + 2 * kPadding, lines * kLineHeight + 2 * kPadding);
}
