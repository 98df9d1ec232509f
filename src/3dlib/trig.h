#pragma once
// Float trigonometry and the per-degree tables that the hot paths read
// instead of calling sine and cosine. InitTrigTables fills the tables once at
// start-up, before any 3D work.
#include <cstdint>

inline constexpr int kTrigTableSize = 361;  // whole degrees 0..360

// Shared tables, indexed directly by whole degrees 0..360.
extern float SinTable[kTrigTableSize];
extern float CosTable[kTrigTableSize];

void InitTrigTables();

float SinRad(float a);
float CosRad(float a);
float SqrtF(float x);

// Table lookups of a whole degree; values beyond +-360 are reduced with the
// sign of d, negative degrees give the value of the negative angle.
float SinDeg(int32_t d);
float CosDeg(int32_t d);
float DegToRad(int32_t d);

// Degrees to radians as the client converts float angles inline.
inline float DegreesToRadians(float degrees) { return degrees / 180.0f * 3.141592f; }
