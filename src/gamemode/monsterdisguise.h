#pragma once
// Set by a status packet: while non-zero, actors drawn with the disguise
// argument wear the day's monster sprite.
#include <cstdint>

extern int32_t g_monsterDisguiseFlag;
