#pragma once
// Keyframe tracks of the model nodes: key records as the model files store
// them, the readers that fill them and the evaluators that turn a track and a
// time into a matrix or a value. Version 1 tracks take an integer time,
// version 2 tracks a float time in frames.
#include <cstdint>
#include <map>
#include <vector>

#include "3dlib/matrix.h"

class ByteReader;

struct C3dPosKey {  // 16 bytes
    int32_t time = 0;
    float x = 0, y = 0, z = 0;
};

struct C3dScaleKey {  // 32 bytes; only the scale is evaluated
    int32_t time = 0;
    float sx = 1, sy = 1, sz = 1;
    C3dQuat axis;
};

struct C3dVecKey {  // 20 bytes; the extra value is stored, never evaluated
    int32_t time = 0;
    float x = 0, y = 0, z = 0;
    float extra = 0;
};

struct C3dTexKey {  // 8 bytes
    int32_t time = 0;
    float value = 0;
};

// Texture-coordinate channels of one texture: 0 offset u, 1 offset v,
// 2 scale u, 3 scale v, 4 rotation in radians.
using C3dTexChannelMap = std::map<int32_t, std::vector<C3dTexKey>>;
inline constexpr int kTexChannelCount = 5;

// Readers: an int32 count, then that many records, appended in file order.
// A negative count or one that does not fit in the rest of the data fails the
// reader (and returns false) without allocating.
bool ReadRotKeys(ByteReader& r, std::vector<C3dRotKey>& keys);
bool ReadRotKeysV1(ByteReader& r, std::vector<C3dRotKey>& keys);
bool ReadVecKeys(ByteReader& r, std::vector<C3dVecKey>& keys);
// An int32 channel count; per channel its number, a key count and the keys.
// A repeated channel number appends to the same list; no keys, no entry.
bool ReadTexChannels(ByteReader& r, C3dTexChannelMap& channels);

// Default single keys of a version 1 node.
void AddPosKey(std::vector<C3dPosKey>& keys, int32_t time, float x, float y, float z);
void AddRotKeyAxisAngle(std::vector<C3dRotKey>& keys, int32_t time, float ax, float ay, float az, float angle);
void AddScaleKey(std::vector<C3dScaleKey>& keys, int32_t time, float sx, float sy, float sz, float ax, float ay,
                 float az, float angle);

// Spherical interpolation of two rotation keys (writes only out's quaternion).
void SlerpKeys(float f, const C3dRotKey& a, const C3dRotKey& b, C3dRotKey& out);

void EvalPositionV1(const std::vector<C3dPosKey>& keys, int32_t t, C3dMatrix& out);
void EvalRotationV1(const std::vector<C3dRotKey>& keys, int32_t t, C3dMatrix& out);
// Writes nothing for two or more keys (a version 1 node holds exactly one).
void EvalScaleV1(const std::vector<C3dScaleKey>& keys, int32_t t, C3dMatrix& out);

void EvalScaleV2(const std::vector<C3dVecKey>& keys, float t, C3dMatrix& out);
// Multiplies inout on the right by the rotation at t.
void EvalRotationV2(const std::vector<C3dRotKey>& keys, float t, const C3dMatrix& base, C3dMatrix& inout);
// Sets only inout's translation.
void EvalPositionV2(const std::vector<C3dVecKey>& keys, float t, const C3dMatrix& base, C3dMatrix& inout);

// Writes out[c] for each channel c = 0..4 that has keys.
void EvalTexChannels(const C3dTexChannelMap& channels, float t, float (&out)[kTexChannelCount]);
