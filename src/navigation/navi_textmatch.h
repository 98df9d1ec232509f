#pragma once
// The word matching of the navigation search: texts are turned into wide
// characters and folded to one letter case once (names when the graph is
// loaded, words once per search), and a text matches when every word occurs
// in it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

std::u16string NaviFoldText(std::string_view text);
std::vector<std::u16string> NaviFoldWords(const std::vector<std::string>& words);
// Every word is a part of the text; no words match every text.
bool NaviMatchesAll(std::u16string_view foldedText, const std::vector<std::u16string>& foldedWords);

// A decimal number as the C library reads one: blanks, a sign, the digits
// up to the first other character; 0 without digits. Values beyond an int
// stop at its ends.
int32_t NaviDecimal(std::string_view text);
