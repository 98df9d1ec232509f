#pragma once
// Breaking a text into lines by a count of bytes (never inside a double-byte
// character): balloons, tool tips, text viewers and notices wrap this way
// instead of measuring pixels. The functions only append to `lines`.
#include <cstdint>
#include <string>
#include <vector>

// Word wrap of a plain text; every byte counts against the width.
void SplitTextByWidth(const char* text, std::vector<std::string>& lines, int32_t maxBytes);
// Word wrap that lets colour escapes and item tags take no width, keeps
// bracketed names whole, turns an item tag into a line with the item's name
// and, when asked, breaks at carriage returns.
void SplitTaggedTextByWidth(const char* text, std::vector<std::string>& lines, int32_t maxBytes,
                            bool breakAtCarriageReturn);
// The item tag "^nItemID^" and its digits at p: the tag's length and the id
// of its leading decimal digits. A run of more than nine digit characters
// is no tag.
bool ParseItemIdTag(const char* p, const char* end, int32_t& tagLength, int32_t& itemId);
