/*
 * Folds texts and words in the same way, so that matching is a plain substring search, and reads
 * decimal numbers.
 */
#include "navigation/navi_textmatch.h"

#include <algorithm>
#include <cstdint>

#include "platform/codepage.h"
#include "platform/widetext.h"

std::u16string NaviFoldText(std::string_view text) {
    return platform::FoldWideText(platform::MultiByteToUtf16(platform::kSystemAnsiCodePage, text));
}

std::vector<std::u16string> NaviFoldWords(const std::vector<std::string>& words) {
    std::vector<std::u16string> folded;
    folded.reserve(words.size());
    for (const std::string& word : words) folded.push_back(NaviFoldText(word));
    return folded;
}

// Words may match in any order and may overlap: "ab" and "bc" both match "abc".
bool NaviMatchesAll(std::u16string_view foldedText, const std::vector<std::u16string>& foldedWords) {
    for (const std::u16string& word : foldedWords)
        if (foldedText.find(word) == std::u16string_view::npos) return false;
    return true;
}

// "  -12x" gives -12, and "x12" gives 0.
int32_t NaviDecimal(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    int64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10 + (text[at] - '0');
        // Holding the value at 2147483648 keeps long digit strings from overflowing, yet still
        // lets -2147483648 through; the clamp below lowers the positive case to 2147483647.
        if (value > int64_t{INT32_MAX} + 1) value = int64_t{INT32_MAX} + 1;
    }
    if (negative) value = -value;
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}
