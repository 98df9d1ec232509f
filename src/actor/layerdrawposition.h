#pragma once
// Which layer of a player-shaped character is drawn at each of the nine draw
// positions (0 first): the fixed places of the headgears and the robe by
// facing direction, the body and head as the .imf file orders them.
#include <cstdint>

class CImfRes;

// The layer id at a draw position: 0 body, 1 head, 2-4 headgears, 8 the robe
// drawn as a headgear (5-7 unused); 9 for no layer (a position of 9 or more,
// a direction outside 0-7); -1 where the .imf file names no layer.
int32_t GetLayerAtDrawPosition(const CImfRes* imf, int32_t position, int32_t actionBase, int32_t actionIndex,
                               int32_t motionIndex);
