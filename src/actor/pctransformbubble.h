#pragma once
// The transformation bubble over a player character: shown while the
// character is transformed and not hidden, taken away otherwise. The other
// characters' frame and the local player's frame share this rule.
#include <cstdint>

class CPc;

// The bubble is wanted for a transformation id above 0.
void UpdatePcTransformBubble(CPc& pc, int32_t transformId);
