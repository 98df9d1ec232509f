/*
 * Zeroes the leading counters and sets the target to none.
 */
#include "gamemode/gamecharvalues.h"

GameCharacterValues g_gameCharacterValues;

void ResetGameCharacterValues(bool all) {
    // With false, counters[3] and counters[4] survive.
    const int counters = all ? 5 : 3;
    for (int i = 0; i < counters; ++i) g_gameCharacterValues.counters[i] = 0;
    g_gameCharacterValues.target = -1;
}
