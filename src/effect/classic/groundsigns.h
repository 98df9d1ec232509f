#pragma once
// Ground signs, water sheets and ring walls: the classic effects whose look
// is a flat or standing shape at the effect — squares on the ground that
// turn and pulse (torches, water, dust, a compass), a large water surface,
// twin turning rings, ripples, light cylinders, ring walls that shoot up
// after a delay, and animated sheets at the target.
#include <cstdint>
#include <optional>

class CTevEffect;
enum class EffectRoutine : uint16_t;

namespace tevroutines {

// A square on the ground at the effect: dust (variant 0), a torch (1) at
// `angle`, or water (2) sized and turned by the message's values.
void ProcessEffect827(CTevEffect& effect, int32_t variant, int32_t angle);
// The compass: two faces cross-fading, sized and turned by the message.
void ProcessEffect839(CTevEffect& effect, const char* first, const char* second);
// The water surface of 117 pictures in four series.
void ProcessEffect821(CTevEffect& effect);
void ProcessEffect805(CTevEffect& effect, int32_t baseAngle, const char* texture, int32_t kind);
void ProcessEffect911(CTevEffect& effect);
void ProcessEffect884(CTevEffect& effect, const char* texture);
// A set of ripples every 100 frames.
void ProcessEffect822(CTevEffect& effect, int32_t variant);
void ProcessEffect1569(CTevEffect& effect, int32_t size);
void ProcessEffect831(CTevEffect& effect, const char* texture, int32_t variant);
void ProcessEffect896(CTevEffect& effect, const char* texture);
void ProcessEffect897(CTevEffect& effect, const char* texture);
void ProcessEffect898(CTevEffect& effect, const char* texture);
void ProcessEffect895(CTevEffect& effect, const char* texture);
void ProcessEffect900(CTevEffect& effect, const char* texture);
// Ring walls that shoot up after a delay (code: sizes, heights, spread);
// 804Part2's walls also carry the way to the target.
void ProcessEffect718(CTevEffect& effect, const char* texture, int32_t code);
void ProcessEffect804Part2(CTevEffect& effect, const char* texture, int32_t code);
// The vortex sheets at the target on frames 0, 25, 50 and 75 with their sounds.
void ProcessEffect804(CTevEffect& effect, int32_t mode);
void ProcessEffect883(CTevEffect& effect, const char* texture, int32_t variant);
void ProcessEffect811(CTevEffect& effect, const char* texture, int32_t mode);
void ProcessEffect796(CTevEffect& effect, const char* texture);

// One call of a row's routine of this family with the row's arguments;
// nothing for a routine of another family.
std::optional<bool> RunGroundSignRoutine(CTevEffect& effect, EffectRoutine routine, int32_t firstArg,
                                         int32_t secondArg, const char* text);

}  // namespace tevroutines
