#pragma once
// Numbers as the windows show them.
#include <cstdint>
#include <string>

// The decimal text of the value; with digits above 0, zero-padded to ten
// digits and cut to its last digits characters (12345, 3 gives "345").
std::string MakeNumberString(int32_t value, int32_t digits);
// With grouping, the magnitude's digits in threes separated by "," and a
// "-" (or, when signed is set and the value is not 0, a "+") in front.
std::string MakeGroupedNumberString(int32_t value, bool grouped, bool withSign);
