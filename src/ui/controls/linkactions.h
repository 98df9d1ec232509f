#pragma once
// What a click on a link of a text viewer does, by link kind: open a web page
// (absolute http and https addresses only), start navigation guidance, show
// an item in the item information window, show a tip or open a quest. The
// parameters are the link's comma-separated "<INFO>" texts; a missing one
// reads as empty, whose number is 0.
#include <cstdint>
#include <string>
#include <vector>

namespace linkaction {

// Link kinds, also the window ids of the link buttons.
inline constexpr int32_t kUrl = 421;
inline constexpr int32_t kNavi = 422;
inline constexpr int32_t kItem = 448;
inline constexpr int32_t kTipbox = 501;
inline constexpr int32_t kQuest = 523;
// The target id and the search marker of navigation links.
inline constexpr int32_t kNaviLinkId = 1002;
inline constexpr int32_t kNaviSearchMark = -222;

// The leading decimal number of a text (atoi without its overflow): 0 for none.
int32_t DecimalValue(const std::string& text);
// Parameter i, or an empty text past the end.
const std::string& Param(const std::vector<std::string>& params, size_t i);
// A number of three decimal digits as switches: hundreds bit 0, tens bit 1, units bit 2.
int32_t DigitSwitches(int32_t value);
// The text viewer's reading of the same number: hundreds when above 99, tens
// when the rest is above 9, units when what is left is at least 1.
int32_t ThresholdSwitches(int32_t value);

// Runs the link of a kind; false when the kind is none of the five or
// nothing was done.
bool Run(int32_t kind, const std::vector<std::string>& params);
bool OpenWebLink(const std::string& address);
// Up to three parameters: map, x, y (a position, type 2, flags 5). More:
// map, x, y, type, switches (-222: a search), keep-closed (0 opens), id.
bool StartNaviLink(const std::vector<std::string>& params, int32_t (*switchesOf)(int32_t) = DigitSwitches);
bool ShowItemLink(const std::vector<std::string>& params);
bool ShowTipLink(const std::vector<std::string>& params);
bool ShowQuestLink(const std::vector<std::string>& params);

}  // namespace linkaction
