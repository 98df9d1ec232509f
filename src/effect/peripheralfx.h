#pragma once
// What the effect classes that no effect id names share: random draws of the
// client's generator, the camera's angles, the matrix that keeps a quad
// fixed to the world, a wave placed relative to the player, the heading of a
// ground direction in whole degrees and the tilted ring edges the casting and
// ribbon rings are built from.
#include <cstdint>

#include "3dlib/matrix.h"
#include "base/random.h"

class CEffect;

namespace peripheralfx {

// The ribbons, rings and tubes are drawn with depth and additive blending.
inline constexpr int32_t kStripFlags = 5;
inline constexpr float kPi = 3.141592f;
// Blend factors.
inline constexpr int32_t kBlendOne = 2;
inline constexpr int32_t kBlendSourceAlpha = 5;
inline constexpr int32_t kBlendInverseSourceAlpha = 6;

// A random whole number from 0 to n - 1; 0 when n is 0 or less.
inline int32_t Rnd(int32_t n) { return n > 0 ? ClientRand() % n : 0; }

// The camera's rotation and latitude in degrees; 0 outside the game mode.
float CameraRotationDegrees();
float CameraLatitudeDegrees();

// The turn about Y that cancels the camera turn of a billboarded quad, so
// that the quad keeps its place in the world.
C3dMatrix FaceWorld();

// The wave at the effect's ground point, relative to the player: audible to
// 250, full volume within 40. Nothing without a sound manager or a name.
void PlayWaveNearPlayer(const CEffect& effect, const char* name);

// The ground height at (x, z); +infinity (never below it) without a map.
float GroundHeight(float x, float z);

// The whole-degree heading of (dx, dz) on the ground: the first degree from
// 0 to `lastDegree` whose cosine dx / length reaches, 360 less it when dz is
// negative; 180 when none does (the zero vector among them). The search is
// bounded and reads the cosine table only within 0..360.
int32_t GroundHeading(float dx, float dz, int32_t lastDegree);

// The ring edge of a casting or ribbon ring: the inner point on the circle
// of radius r at whole degree q, the outer point h further along the tilt t
// (t = 90 stands straight up; up is -y).
void TiltedRingEdge(float r, int32_t q, float h, int32_t t, C3dVector& inner, C3dVector& outer);

}  // namespace peripheralfx
