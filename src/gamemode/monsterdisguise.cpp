/*
 * Defines the disguise flag, which starts at 0, meaning off.
 */
#include "gamemode/monsterdisguise.h"

int32_t g_monsterDisguiseFlag = 0;
