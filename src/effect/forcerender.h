#pragma once
// Whether an effect id is drawn even while effects are switched off: the
// scripts' "IsForceRenderEffect" decides; false without the scripts or when
// the call fails.
#include <cstdint>

// `missingReported`, when given, is where the caller keeps whether a
// missing script function was reported already: it is reported once, and
// the function is not called while it is missing.
bool IsForceRenderEffect(int32_t effectId, bool* missingReported = nullptr);
