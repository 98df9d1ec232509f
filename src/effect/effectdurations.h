#pragma once
// How many frames a classic effect runs by default, per effect id. The skill
// code of other subsystems reads it too (a launcher plays an effect for its
// duration plus a little).
#include <cstdint>

// Ids outside the table (0 to 1860) run the usual 100 frames.
int32_t GetEffectDuration(int32_t effectId);
