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
// sign of d, negative degrees give the value of the negative angle. In line:
// the effects' shapes ask for several every corner.
inline int32_t ReduceTableDegrees(int32_t d) {
    // 360 and -360 stay; beyond them the C remainder keeps the sign of d.
    if (d > 360 || d < -360) d %= 360;
    return d;
}
inline float SinDeg(int32_t d) {
    d = ReduceTableDegrees(d);
    return d >= 0 ? SinTable[d] : -SinTable[-d];
}
inline float CosDeg(int32_t d) {
    d = ReduceTableDegrees(d);
    return d >= 0 ? CosTable[d] : CosTable[-d];
}
float DegToRad(int32_t d);

// Degrees to radians as the client converts float angles inline.
inline float DegreesToRadians(float degrees) { return degrees / 180.0f * 3.141592f; }
