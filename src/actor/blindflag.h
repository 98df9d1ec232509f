#pragma once
// 1 while the local player is blinded: set and cleared by the player's state
// processing, cleared when a map is loaded. Model and ground drawing test it.
#include <cstdint>

extern int32_t PlayerBlindFlag;
// 1 while the local player shows the poison effect its status words launched.
extern int32_t PlayerPoisonedFlag;
