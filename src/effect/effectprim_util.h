#pragma once
// Small helpers the primitives' update and drawing routines share: whole
// degrees, the rotations they build, the world and camera of the running
// game mode, the ground height and the positional sounds.
#include <cstdint>

#include "3dlib/floatconv.h"
#include "3dlib/matrix.h"
#include "3dlib/renderer.h"
#include "base/random.h"
#include "effect/effectprim.h"

class CTexture;
class CView;

namespace effectprim {

// Angles reach the tables and rotations as whole degrees.
inline int32_t Whole(float degrees) { return TruncToInt32(degrees); }

// A whole number from `from` to `from + count - 1` of the client's generator.
inline int32_t RandomFrom(int32_t count, int32_t from) { return count > 0 ? ClientRand() % count + from : from; }
// A whole-degree heading of the client's generator, 0 to 359.
inline float RandomAngle() { return static_cast<float>(RandomFrom(360, 0)); }

inline C3dVector Plus(const C3dVector& a, const C3dVector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

// The distance of two points on the ground (x and z).
float GroundDistance(const C3dVector& a, const C3dVector& b);

// The direction in degrees, 0 to below 360, from the ground point (x1, z1)
// to (x2, z2), as objects turn.
float PointAngle(float x1, float z1, float x2, float z2);

// Rotations by whole degrees: about X then Y appended, and the other orders.
C3dMatrix RotationXThenY(float pitch, float angle);
C3dMatrix RotationYThenX(float angle, float pitch);
C3dMatrix RotationY(float angle);

// `value` into `slot` only when it differs: the camera's angles go into
// every camera-facing primitive's records each update, mostly unchanged,
// and a record line the drawing workers read is not to be taken back from
// them for a store of what it already holds.
inline void StoreIfChanged(int16_t& slot, int16_t value) {
    if (slot != value) slot = value;
}

// The game mode's camera, or null.
const CView* PrimView();
// The billboard angles the drawing turns camera-facing records by: record
// 0's angle about the vertical and record 1's tilt, kept at the camera's.
void TakeCameraAngles(PrimImage (&images)[CEffectPrim::kImageCount]);
// The ground height at (x, z); +infinity (never below it) without a map.
float GroundHeightAt(float x, float z);
// A wave at a world point, placed relative to the player (at height y).
void PlayPrimWave(const char* name, float x, float z, float y = 0.0f);
// A wave at the listener itself.
void PlayListenerWave(const char* name, float y = 0.0f);

// A triangle of three world points projected through the view, with their
// texture coordinates, one colour and the texture.
struct ProjectedCorner {
    C3dVector point;
    float u, v;
};
void ProjectTriangle(RenderTriangle& triangle, const C3dMatrix& view, const ProjectedCorner (&corners)[3],
                     uint32_t diffuse, CTexture* texture);

// A scheduled value equal to the unset marker leaves its member alone.
inline bool IsUnset(float value) { return value == CEffectPrim::kUnset; }
inline void TakeScheduled(float scheduled, float& live) {
    if (!IsUnset(scheduled)) live = scheduled;
}

// The first image record in this mode shows a countdown.
inline constexpr uint8_t kCountdownMode = 'b';
// The texture's u steps this much per segment of a ring (four a repeat).
inline constexpr float kSegmentUStep = 0.25f;
// Render flags of the additive shapes.
inline constexpr uint32_t kAdditiveFlags = 5;

// Screen vertices the screen shapes write: just in front of everything.
inline constexpr float kScreenShapeDepth = 0.000001f;
inline constexpr float kScreenShapeRhw = 0.999999f;

}  // namespace effectprim
