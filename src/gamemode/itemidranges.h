#pragma once
// The two item-id ranges that a sell list may be limited to (kind 2 lists
// the ids 990 to 993, kind 1 the ids 994 to 997).
#include <cstdint>

inline bool IsItemId990To993(int32_t id) { return id >= 990 && id <= 993; }
inline bool IsItemId994To997(int32_t id) { return id >= 994 && id <= 997; }
