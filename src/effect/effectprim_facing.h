#pragma once
// Steps shared by the skill-effect shapes that face the camera or lie on the
// ground: the camera's angles kept in the first two records, squares of
// four corners turned to the camera and placed, corners tipped out of the
// ground plane, wandering angles, and a quad writer that keeps its alpha
// within a byte and draws nothing with a texture index outside the
// primitive's textures.
#include <array>
#include <cstdint>

#include "3dlib/matrix.h"
#include "3dlib/trig.h"
#include "effect/effectprim.h"

namespace effectprim {

using Corners = std::array<C3dVector, 4>;

// images[0].angle takes the camera's yaw, images[1].angle its tilt.
void FaceCamera(PrimImage (&images)[CEffectPrim::kImageCount]);

// A whole degree brought into 0..359.
int32_t IntoCircle(int64_t degrees);
// A float angle brought into 0..360 (below 360).
float IntoCircle(float degrees);
int16_t ToShort(int32_t value);

// The size that breathes by 5% with the phase `phase` (degrees).
float BreathingSize(float reach, float phase);
// Four corners on the ground plane at distance `size` and these angles.
Corners SquareAt(float size, int32_t a, int32_t b, int32_t c, int32_t d);
inline Corners TurningSquare(float size, int32_t a) { return SquareAt(size, a, a + 90, a + 180, a + 270); }
inline Corners DiagonalSquare(float size) { return SquareAt(size, 45, 135, 225, 315); }
// Turned to the camera by the angles in the first two records, then moved
// to `anchor`.
void Billboard(Corners& corners, const CEffectPrim& prim, const C3dVector& anchor);
// A corner at ground-plane angle `theta` and distance `distance`, the shape
// tipped out of the ground by `tip` degrees at height `height`.
// In line: the blades and arrows tip every corner.
inline C3dVector Tipped(int32_t theta, float distance, int32_t tip, float height) {
    const float across = CosDeg(theta) * distance;
    return {CosDeg(tip) * across, SinDeg(tip) * across + height, SinDeg(theta) * distance};
}

// A wandering angle: one degree a step towards its target, a new target
// drawn when it gets there.
void Wander(float& current, float& target);
// The texture frame of a ground shape (values[1]) one further, back to 0 at
// the frame count.
void AdvanceTextureFrame(PrimImage& image, int32_t frameCount);

struct QuadLook {
    int16_t blend = 0;  // 0 additive, 1 translucent
    int32_t texture = 0;
    bool absolute = false;
    uint8_t red = 255, green = 255, blue = 255;
    uint8_t depth = 0;  // 1: in front of everything
};
// The quad with its alpha held to 0..255; nothing when the texture index
// names no texture of the primitive. The texture's u runs from `uLeft`
// (corners 0 and 3) to `uRight`.
void DrawLookQuad(CEffectPrim& prim, int32_t* count, int32_t alpha, const Corners& corners, const C3dMatrix& view,
                  const QuadLook& look, float uLeft = 0.0f, float uRight = 1.0f);

}  // namespace effectprim
