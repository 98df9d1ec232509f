/*
 * Fills the sine, cosine and private radian tables in one pass; DegToRad reads zeros until that
 * has run.
 */
#include "3dlib/trig.h"

#include <cmath>

float SinTable[kTrigTableSize];
float CosTable[kTrigTableSize];

namespace {
float g_radTable[kTrigTableSize];
float g_negRadTable[kTrigTableSize];
}  // namespace

void InitTrigTables() {
    for (int i = 0; i < kTrigTableSize; ++i) {
        const float angle = static_cast<float>(i) / 180.0f * 3.141592f;
        g_radTable[i] = angle;
        SinTable[i] = std::sin(angle);
        CosTable[i] = std::cos(angle);
        g_negRadTable[i] = -angle;
    }
}

float SinRad(float a) { return std::sin(a); }
float CosRad(float a) { return std::cos(a); }
float SqrtF(float x) { return std::sqrt(x); }

float DegToRad(int32_t d) {
    // Reduction keeps either index within 0..360: -450 becomes -90 and reads g_negRadTable[90],
    // about -1.5708.
    d = ReduceTableDegrees(d);
    return d >= 0 ? g_radTable[d] : g_negRadTable[-d];
}
