#pragma once
// Values of the game side that belong to one character and must not survive
// a change of character: the character selection resets them.
#include <cstdint>

struct GameCharacterValues {
    int32_t counters[5] = {};  // zero for a new character
    int32_t target = -1;       // none
};

extern GameCharacterValues g_gameCharacterValues;

// All of them (a new character selection), or only the four a unified-server
// selection resets (three counters and the target).
void ResetGameCharacterValues(bool all);
