#pragma once
// What the camera-facing primitives share: angles kept in whole degrees, the
// wander of an angle pair, the target actors that bolts and links look up by
// account id, the two trail rules, and the faced outlines their drawing
// hands to the quad writer.
#include <cstdint>

#include "3dlib/floatconv.h"
#include "3dlib/matrix.h"
#include "3dlib/trig.h"
#include "effect/effectprim.h"

class CGameActor;

namespace billboard {

// Whole degrees brought into 0..359.
inline int16_t Wrap360(int32_t degrees) { return static_cast<int16_t>((degrees % 360 + 360) % 360); }
// A short angle plus a step, less 360 once it reaches 360 (or plus 360
// below 0): the spins and headings of the records.
inline int16_t Turn(int16_t angle, int32_t step) { return Wrap360(angle + step); }
// A record's alpha or angle after a step, held in the short's range (long
// start delays add up).
inline int16_t Short(int32_t value) {
    return static_cast<int16_t>(value < -32768 ? -32768 : (value > 32767 ? 32767 : value));
}
inline int16_t Clamp255(int32_t value) { return static_cast<int16_t>(value < 0 ? 0 : (value > 255 ? 255 : value)); }
// A frame number one further, back to 0 at the count.
inline int8_t NextFrame(int8_t frame, int32_t count) {
    const int32_t next = frame + 1;
    return static_cast<int8_t>(next >= count || next > 127 ? 0 : next);
}

// A float angle plus a step, less 360 at 360 or more.
inline void TurnFloat(float& angle, float step) {
    angle += step;
    if (angle >= 360.0f) angle -= 360.0f;
}

// One update of an angle pair (a, t): a sweeps by `up` towards a target
// above it, or by `down` towards one below it, and draws a new random
// target on the other side once it gets there.
void Wander(float& angle, float& target, float up, float down);
// Pairs 0 and 1 of the record, as WanderPairs(image, 0, 1, ...).
void WanderFirstTwoPairs(PrimImage& image, float up, float down);
// Pairs first..last of the record, as WanderPairs.
void WanderPairRange(PrimImage& image, int32_t first, int32_t last, float up, float down);
// Pairs first..last of the record (values[2k], values[2k+1]). In line: most
// records wander their first two pairs, every step, and that case goes
// straight to its own walk.
inline void WanderPairs(PrimImage& image, int32_t first, int32_t last, float up, float down) {
    if (first == 0 && last == 1)
        WanderFirstTwoPairs(image, up, down);
    else
        WanderPairRange(image, first, last, up, down);
}
// The sine of pair k's whole-degree angle. In line: the motes ask it for
// every pair they drift by, at every step. An angle from 0 up to (not
// including) 361 truncates to its own index of the table; NaN, negative
// angles and those past a turn take the general look-up.
inline float PairSin(const PrimImage& image, int32_t pair) {
    const float angle = image.values[2 * pair];
    if (angle >= 0.0f && angle < 361.0f) return SinTable[static_cast<int32_t>(angle)];
    return SinDeg(TruncToInt32(angle));
}

// The actor an account id names: the player for the own id, else the
// world's actor of that id; none for 0 or when it left. `exact` is the id
// kept as an integer beside the float (0 when only the float was given).
CGameActor* FindTargetActor(float id, uint32_t exact);
// Stores an account id as the float the records carry and as the integer
// that lookups and comparisons use.
void SetTargetId(float& slot, uint32_t& exact, uint32_t id);

// Records 3, 2, 1 take the record before them once the head has counted far
// enough; record 1 loses `headLoss` alpha, the others 25.
void ChainCopy(PrimImage (&images)[CEffectPrim::kImageCount], int32_t headLoss);
// Every third head update, records 3, 2, 1 take the point, tilt and four
// fifths of the alpha of the record before them.
void PointTrail(PrimImage (&images)[CEffectPrim::kImageCount]);

// The four corners of a square of radius `radius` at 45, 135, 225 and 315
// degrees, turned by the records' billboard angles.
void FacedSquare(const PrimImage (&images)[CEffectPrim::kImageCount], float radius, C3dVector (&corners)[4]);
// The outline of a pulsing billboard: a square (0), two rectangles (1, 2)
// or nothing visible, about the record's spin.
void PulseOutline(float radius, int32_t spin, float look, C3dVector (&corners)[4]);
// The pulse: radius S x m breathing by 5 per cent of S with the phase.
inline float PulseRadius(float size, float phase, float multiplier) {
    return SinDeg(TruncToInt32(phase)) * size * 0.05f + size * multiplier;
}

inline C3dVector Add(const C3dVector& a, const C3dVector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

// The quad writer's arguments that stay the same within one drawing.
struct QuadLook {
    int16_t blend = 0;
    int8_t texture = 0;
    bool absolute = false;
    uint8_t red = 255, green = 255, blue = 255;
    uint8_t depth = 0;
};
// Corners in their order (p1 p2 p3 p4) or mirrored (p2 p1 p4 p3).
void DrawFaced(CEffectPrim& prim, int32_t* count, int16_t alpha, const C3dVector (&corners)[4], const C3dMatrix& view,
               const QuadLook& look, bool mirrored = false);

}  // namespace billboard
