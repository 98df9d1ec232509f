#pragma once
// Whether an effect id is drawn even while effects are switched off: the
// scripts' "IsForceRenderEffect" decides; false without the scripts or when
// the call fails.
#include <cstdint>

bool IsForceRenderEffect(int32_t effectId);
