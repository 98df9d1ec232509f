#include "ui/windows/textsplit.h"

#include <algorithm>
#include <cstring>

#include "3dlib/textdc.h"
#include "base/clientinfo.h"
#include "clientdata/itemrecord.h"
#include "ui/uitext.h"

namespace {

constexpr const char kItemIdTag[] = "^nItemID^";
constexpr int32_t kItemIdTagLength = 9;
constexpr int32_t kItemIdDigitsMax = 9;
constexpr int32_t kSplitFontEscapeLength = 3;

bool IsItemIdDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// The start of the character after the one at index i (never past n).
size_t SplitStepChar(const char* text, size_t i, size_t n) {
    return static_cast<size_t>(uitext::Next(text + i, text + n) - text);
}

// The font switch of the text put back in front of every line after the first
// (after a leading colour escape when asked), so each line draws in its font.
void RepeatSplitFontEscape(const char* text, size_t n, std::vector<std::string>& lines, size_t firstNew,
                      bool afterColour) {
    const int escape = FindFontEscape(text, static_cast<int>(n));
    if (!g_charsetTag || escape < 0 || static_cast<size_t>(escape) >= n) return;
    const std::string code(text + escape, std::min<size_t>(kSplitFontEscapeLength, n - static_cast<size_t>(escape)));
    for (size_t i = firstNew + 1; i < lines.size(); ++i) {
        std::string& line = lines[i];
        size_t at = 0;
        if (afterColour && IsColorCode(line.c_str(), line.c_str() + line.size())) at = uitext::kColorCodeLength;
        line.insert(at, code);
    }
}

}  // namespace

bool ParseItemIdTag(const char* p, const char* end, int32_t& tagLength, int32_t& itemId) {
    if (!p || !end || p >= end || end - p < kItemIdTagLength) return false;
    if (std::memcmp(p, kItemIdTag, kItemIdTagLength) != 0) return false;
    const char* digits = p + kItemIdTagLength;
    int32_t run = 0;
    while (digits + run < end && IsItemIdDigit(digits[run])) {
        if (++run > kItemIdDigitsMax) return false;  // too long to name an item: ordinary text
    }
    if (run == 0) return false;
    int32_t id = 0;
    for (int32_t i = 0; i < run && digits[i] >= '0' && digits[i] <= '9'; ++i) id = id * 10 + (digits[i] - '0');
    tagLength = kItemIdTagLength + run;
    itemId = id;
    return true;
}

void SplitTextByWidth(const char* text, std::vector<std::string>& lines, int32_t maxBytes) {
    if (!text) return;
    const size_t n = std::strlen(text);
    const size_t firstNew = lines.size();
    const int64_t width = maxBytes;
    size_t lineStart = 0, cur = 0, breakPos = 0;
    while (cur < n) {
        size_t next = SplitStepChar(text, cur, n);
        if (text[next] == ' ') {
            while (text[next] == ' ') ++next;
            breakPos = next;
        }
        if (static_cast<int64_t>(next) >= static_cast<int64_t>(lineStart) + width || text[next] == '\n') {
            size_t cut = breakPos;
            if (text[next] == '\n') cut = next++;
            if (cut > lineStart) {
                lines.emplace_back(text + lineStart, cut - lineStart);
                lineStart = cut;
            } else {
                lines.emplace_back(text + lineStart, next - lineStart);
                lineStart = next;
            }
        }
        cur = next;
    }
    if (lineStart < cur) lines.emplace_back(text + lineStart, cur - lineStart);
    RepeatSplitFontEscape(text, n, lines, firstNew, false);
}

void SplitTaggedTextByWidth(const char* text, std::vector<std::string>& lines, int32_t maxBytes,
                            bool breakAtCarriageReturn) {
    if (!text) return;
    const size_t n = std::strlen(text);
    const char* end = text + n;
    const size_t firstNew = lines.size();
    const int64_t width = maxBytes;
    size_t lineStart = 0, cur = 0, breakPos = 0;
    int64_t limit = width;
    auto append = [&](size_t from, size_t to) {
        lines.emplace_back(text + from, to > from ? to - from : 0);
    };
    while (cur < n) {
        if (breakAtCarriageReturn && text[cur] == '\r') {
            append(lineStart, cur);
            ++cur;
            while (text[cur] == '\n') ++cur;
            lineStart = cur;
            limit = static_cast<int64_t>(cur) + width;
            continue;
        }
        int32_t tagLength = 0, itemId = 0;
        if (IsColorCode(text + cur, end)) {
            // An escape takes no room on the line.
            cur += uitext::kColorCodeLength;
            limit += uitext::kColorCodeLength;
            breakPos = cur;
        } else if (ParseItemIdTag(text + cur, end, tagLength, itemId)) {
            append(lineStart, cur);
            cur += static_cast<size_t>(tagLength);
            limit += tagLength;
            lineStart = cur;
            if (itemId != 0) {
                ITEM_RECORD item;
                item.SetItemId(itemId);
                lines.push_back(item.GetItemName());
            }
        } else {
            cur = SplitStepChar(text, cur, n);
        }
        if (text[cur] == ' ') {
            while (text[cur] == ' ') ++cur;
            breakPos = cur;
        }
        if (text[cur] == ']') {
            while (text[cur] == ']') ++cur;
            breakPos = cur;
        }
        // A bracketed name that would cross the limit moves whole to the next
        // line, unless it is at least a line long.
        while (text[cur] == '[') {
            size_t close = cur;
            while (close < n && text[close] != ']') close = SplitStepChar(text, close, n);
            if (close >= n) {
                ++cur;  // no closing bracket: an ordinary byte
                continue;
            }
            const int64_t groupLength = static_cast<int64_t>(close + 1 - cur);
            if (static_cast<int64_t>(cur) + groupLength < limit) {
                ++cur;
            } else if (groupLength >= width || cur <= lineStart + 1) {
                // A line long, or with at most one byte before it: the name
                // stays. Stepping back to the line's start would cut an
                // empty line and meet the same name again, without end.
                break;
            } else {
                limit -= groupLength;
                --cur;
            }
        }
        if (static_cast<int64_t>(cur) >= limit || text[cur] == '\n') {
            size_t cut = breakPos;
            if (text[cur] == '\n') breakPos = cut = ++cur;  // the newline ends its own line
            if (cut > lineStart) {
                append(lineStart, cut);
                lineStart = cut;
            } else {
                append(lineStart, cur);
                lineStart = std::max(lineStart, cur);
            }
            limit = static_cast<int64_t>(lineStart) + width;
        }
    }
    if (lineStart < cur) append(lineStart, cur);
    RepeatSplitFontEscape(text, n, lines, firstNew, true);
}
