#pragma once
// Ring circles and ripples: the sets of rippling rings that open under a
// portal being readied and under the glass walls.
#include <cstdint>
#include <optional>

class CTevEffect;
enum class EffectRoutine : uint16_t;

namespace tevroutines {

// Three rippling rings that open one after another from the centre (the
// fourth record only counts, carrying `lastCode`).
void LaunchRipples(CTevEffect& effect, const char* texture, float size, int16_t lastCode);
// The readied portal: its sound every 14 frames, its ripples once.
void ProcessEffect316(CTevEffect& effect);
// A set of white ripples every 100 frames, each on top of the last.
void ProcessEffect754Part2(CTevEffect& effect);

// Cloud rings of four kinds, heal rings, spinning circles, funnels and
// the ring walls that travel to the target.
void ProcessEffect389(CTevEffect& effect, int32_t kind);
void ProcessEffect248(CTevEffect& effect, const char* texture, int32_t bare);
void ProcessEffect444(CTevEffect& effect, int32_t turn);
void ProcessEffect552(CTevEffect& effect, const char* texture, int32_t fadeCode);
void ProcessEffect304(CTevEffect& effect, const char* texture, int32_t spread);
void ProcessEffect261(CTevEffect& effect, const char* texture, int32_t kind);
void ProcessEffectGroup223(CTevEffect& effect, const char* texture, int32_t kind);
void ProcessEffect224(CTevEffect& effect);
// The funnel rings and, every 10 frames, a spark circling the owner;
// started over from outside by the frame 99999998.
void ProcessEffect321(CTevEffect& effect, const char* texture, int32_t kind);
// The camera-facing counter marks.
void ProcessEffectGroup758(CTevEffect& effect, const char* texture, int32_t kind);
// The spinning cylinders of bubbles, water tops, flames and notes.
void ProcessEffect880(CTevEffect& effect, int32_t baseAlpha, int32_t kind);
void ProcessEffect830(CTevEffect& effect, int32_t baseAlpha, int32_t kind);
void ProcessEffectGroup831(CTevEffect& effect, int32_t kind);
void ProcessEffect1286(CTevEffect& effect, int32_t kind, float rise);

// One call of a row's routine of this family; nothing for another family's.
std::optional<bool> RunRingCircleRoutine(CTevEffect& effect, EffectRoutine routine, int32_t firstArg,
                                         int32_t secondArg, const char* text);

}  // namespace tevroutines
