#include "3dlib/trig.h"

#include <cmath>

float SinTable[kTrigTableSize];
float CosTable[kTrigTableSize];

namespace {
float g_radTable[kTrigTableSize];
float g_negRadTable[kTrigTableSize];
float g_negSinTable[kTrigTableSize];

int32_t ReduceDegrees(int32_t d) {
    // 360 and -360 stay; beyond them the C remainder keeps the sign of d.
    if (d > 360 || d < -360) d %= 360;
    return d;
}
}  // namespace

void InitTrigTables() {
    for (int i = 0; i < kTrigTableSize; ++i) {
        const float angle = static_cast<float>(i) / 180.0f * 3.141592f;
        g_radTable[i] = angle;
        SinTable[i] = std::sin(angle);
        CosTable[i] = std::cos(angle);
        g_negRadTable[i] = -angle;
        g_negSinTable[i] = -SinTable[i];
    }
}

float SinRad(float a) { return std::sin(a); }
float CosRad(float a) { return std::cos(a); }
float SqrtF(float x) { return std::sqrt(x); }

float SinDeg(int32_t d) {
    d = ReduceDegrees(d);
    return d >= 0 ? SinTable[d] : g_negSinTable[-d];
}

float CosDeg(int32_t d) {
    d = ReduceDegrees(d);
    return d >= 0 ? CosTable[d] : CosTable[-d];
}

float DegToRad(int32_t d) {
    d = ReduceDegrees(d);
    return d >= 0 ? g_radTable[d] : g_negRadTable[-d];
}
