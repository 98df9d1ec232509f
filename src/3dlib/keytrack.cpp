/*
 * Reads animation key lists from model files and evaluates them at a given time. The readers and
 * the Add functions append keys to vectors; the Eval functions find the first key later than the
 * time and blend it with the one before. Version 1 evaluators write a fresh matrix per track,
 * while the version 2 rotation and position evaluators change a matrix passed from step to step
 * and fall back on a base matrix. Key times have to rise along a list, because the search stops at
 * the first later key.
 */
#include "3dlib/keytrack.h"

#include <cmath>
#include <cstddef>

#include "3dlib/trig.h"
#include "base/bytereader.h"
#include "base/clippedread.h"

namespace {

// Reads the int32 count of a key list. A file that ended before the count has
// no keys there (the count reads 0); one that ends inside the list keeps the
// keys that begin before its end.
bool ReadKeyCount(ByteReader& r, size_t recordSize, int32_t& count) {
    count = r.I32();
    if (!ClipCountToData(r, count, recordSize)) {
        r.Fail();
        return false;
    }
    return true;
}

// A component past the end of the data keeps its value, so a key cut off
// stays the identity rotation where it was not read.
void ReadQuat(ByteReader& r, C3dQuat& q) {
    ReadKept(r, q.x);
    ReadKept(r, q.y);
    ReadKept(r, q.z);
    ReadKept(r, q.w);
}

// The fraction between two key times; the denominator is the integer
// difference. Equal times give 0 instead of dividing by zero.
float Fraction(float numerator, int32_t t0, int32_t t1) {
    // Widened to 64 bits because the difference of two int32 times can overflow.
    const int64_t span = static_cast<int64_t>(t1) - t0;
    if (span == 0) return 0.0f;
    return numerator / static_cast<float>(span);
}

// Smallest i >= first with keys[i].time > t (keys.size() when none).
template <typename Key, typename Time>
size_t FindNext(const std::vector<Key>& keys, Time t, size_t first) {
    // The negated comparison makes a NaN time run to the end of the list, which callers check for.
    // Starting at 1 guarantees a key before the result; callers that start at 0 must supply one
    // themselves when the result is 0.
    size_t i = first;
    while (i < keys.size() && !(static_cast<Time>(keys[i].time) > t)) ++i;
    return i;
}

C3dQuat Blend(const C3dQuat& a, float s0, const C3dQuat& b, float s1) {
    return {a.x * s0 + b.x * s1, a.y * s0 + b.y * s1, a.z * s0 + b.z * s1, a.w * s0 + b.w * s1};
}

}  // namespace

// Each record takes 20 bytes: the time and four floats. Keys are added behind those already in the
// list.
bool ReadRotKeys(ByteReader& r, std::vector<C3dRotKey>& keys) {
    int32_t count;
    if (!ReadKeyCount(r, 20, count)) return false;
    // The count has been cut to the data left, so a damaged count cannot ask for a huge block.
    keys.reserve(keys.size() + static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        C3dRotKey key;  // starts as the identity key
        key.time = r.I32();
        ReadQuat(r, key.q);
        keys.push_back(key);
    }
    return true;
}

bool ReadRotKeysV1(ByteReader& r, std::vector<C3dRotKey>& keys) { return ReadRotKeys(r, keys); }

// Records are 20 bytes here too: the time, three components and one extra float. The extra is read
// to stay aligned with the next record; the evaluators below do not use it.
bool ReadVecKeys(ByteReader& r, std::vector<C3dVecKey>& keys) {
    int32_t count;
    if (!ReadKeyCount(r, 20, count)) return false;
    keys.reserve(keys.size() + static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        C3dVecKey key;
        key.time = r.I32();
        key.x = r.F32();
        key.y = r.F32();
        key.z = r.F32();
        key.extra = r.F32();
        keys.push_back(key);
    }
    return true;
}

bool ReadTexChannels(ByteReader& r, C3dTexChannelMap& channels) {
    int32_t channelCount;
    // Each channel takes at least its number and its key count.
    if (!ReadKeyCount(r, 8, channelCount)) return false;
    for (int32_t c = 0; c < channelCount; ++c) {
        const int32_t channel = r.I32();
        int32_t keyCount;
        if (!ReadKeyCount(r, 8, keyCount)) return false;
        // Skipped before the map is touched, since indexing it would create an empty channel.
        if (keyCount == 0) continue;
        // A channel number that appears twice continues the same list.
        auto& list = channels[channel];
        list.reserve(list.size() + static_cast<size_t>(keyCount));
        for (int32_t k = 0; k < keyCount; ++k) {
            C3dTexKey key;
            key.time = r.I32();
            key.value = r.F32();
            list.push_back(key);
        }
    }
    return true;
}

// Appends without sorting, so the caller has to add keys in order of time.
void AddPosKey(std::vector<C3dPosKey>& keys, int32_t time, float x, float y, float z) {
    keys.push_back({time, x, y, z});
}

// Stores the turn as a quaternion of the half angle, in radians; the axis must have length 1 for
// the quaternion to have it too. Half a turn (pi) about y gives (0, 1, 0, 0).
void AddRotKeyAxisAngle(std::vector<C3dRotKey>& keys, int32_t time, float ax, float ay, float az, float angle) {
    const float s = SinRad(angle / 2);
    keys.push_back({time, {ax * s, ay * s, az * s, CosRad(angle / 2)}});
}

void AddScaleKey(std::vector<C3dScaleKey>& keys, int32_t time, float sx, float sy, float sz, float ax, float ay,
                 float az, float angle) {
    const float s = SinRad(angle / 2);
    keys.push_back({time, sx, sy, sz, {ax * s, ay * s, az * s, CosRad(angle / 2)}});
}

// Spherical blend from a (f = 0) to b (f = 1). Only the quaternion of out is written; its time
// stays as it was.
void SlerpKeys(float f, const C3dRotKey& a, const C3dRotKey& b, C3dRotKey& out) {
    float c = a.q.x * b.q.x + a.q.y * b.q.y + a.q.z * b.q.z + a.q.w * b.q.w;
    // A quaternion and its negative are the same rotation; a negative dot product means the blend
    // would take the long way round.
    const bool opposite = c < 0.0f;
    if (opposite) c = -c;
    float s0, s1;
    // For nearly equal keys the sine below approaches 0 and could not be divided by, so the
    // weights become linear. This also catches a dot product rounded slightly above 1, for which
    // acos has no result.
    if (1.0 - static_cast<double>(c) < 1e-6) {
        s0 = 1.0f - f;
        s1 = f;
    } else {
        const float omega = static_cast<float>(std::acos(static_cast<double>(c)));
        const float so = SinRad(omega);
        // With c = 0.5 the angle is 60 degrees, and f = 0.5 gives both weights sin 30 / sin 60 =
        // 0.577.
        s0 = SinRad(omega - f * omega) / so;
        s1 = SinRad(f * omega) / so;
    }
    // The sign goes on b's weight, so the result stays on a's side.
    if (opposite) s1 = -s1;
    out.q = Blend(a.q, s0, b.q, s1);
}

void EvalPositionV1(const std::vector<C3dPosKey>& keys, int32_t t, C3dMatrix& out) {
    if (keys.empty()) {
        out = C3dMatrix::Identity();
        return;
    }
    // Searching from 1 means a time before the first key extends the line through the first two:
    // keys at 10 and 20 with t = 5 give f = -0.5 and weights 1.5 and -0.5. A time at or past the
    // last key holds that key.
    const size_t i = keys.size() == 1 ? keys.size() : FindNext(keys, t, 1);
    if (i >= keys.size()) {
        const C3dPosKey& k = keys.back();
        out.MakeTranslate(k.x, k.y, k.z);
        return;
    }
    const C3dPosKey& a = keys[i - 1];
    const C3dPosKey& b = keys[i];
    const float f = Fraction(static_cast<float>(static_cast<int64_t>(t) - a.time), a.time, b.time);
    const float g = static_cast<float>(1.0 - static_cast<double>(f));
    out.MakeTranslate(a.x * g + b.x * f, a.y * g + b.y * f, a.z * g + b.z * f);
}

void EvalRotationV1(const std::vector<C3dRotKey>& keys, int32_t t, C3dMatrix& out) {
    if (keys.empty()) {
        out = C3dMatrix::Identity();
        return;
    }
    const size_t i = keys.size() == 1 ? keys.size() : FindNext(keys, t, 1);
    if (i >= keys.size()) {
        out.MakeFromQuat(keys.back().q);
        return;
    }
    const C3dRotKey& a = keys[i - 1];
    const C3dRotKey& b = keys[i];
    // A unit quaternion with w = 1 is no rotation, so two such keys need no blend.
    if (a.q.w == 1.0f && b.q.w == 1.0f) {
        out = C3dMatrix::Identity();
        return;
    }
    C3dRotKey q;
    SlerpKeys(Fraction(static_cast<float>(static_cast<int64_t>(t) - a.time), a.time, b.time), a, b, q);
    out.MakeFromQuat(q.q);
}

void EvalScaleV1(const std::vector<C3dScaleKey>& keys, int32_t, C3dMatrix& out) {
    if (keys.empty())
        out = C3dMatrix::Identity();
    else if (keys.size() == 1)
        out.MakeScale(keys[0].sx, keys[0].sy, keys[0].sz);
}

void EvalScaleV2(const std::vector<C3dVecKey>& keys, float t, C3dMatrix& out) {
    if (keys.empty()) {
        out = C3dMatrix::Identity();
        return;
    }
    const C3dVecKey& last = keys.back();
    if (keys.size() == 1 || t >= static_cast<float>(last.time)) {
        out.MakeScale(last.x, last.y, last.z);
        return;
    }
    const size_t i = FindNext(keys, t, 0);
    if (i >= keys.size()) {  // a time that compares with nothing (NaN)
        out.MakeScale(last.x, last.y, last.z);
        return;
    }
    // Before the first key the scale grows from 1 at time 0: a first key of 3 at time 10 gives 2
    // at t = 5.
    const C3dVecKey prev = i == 0 ? C3dVecKey{0, 1, 1, 1, 0} : keys[i - 1];
    const C3dVecKey& next = keys[i];
    const float f = Fraction(t - static_cast<float>(prev.time), prev.time, next.time);
    out.MakeScale(prev.x * (1 - f) + next.x * f, prev.y * (1 - f) + next.y * f, prev.z * (1 - f) + next.z * f);
}

// Applies the track's rotation after whatever inout already holds, normally to be followed by
// EvalPositionV2. Keys replace the base rotation; base is multiplied in only when there are none.
// MakeProduct gets inout as both operand and result, so it has to work in place.
void EvalRotationV2(const std::vector<C3dRotKey>& keys, float t, const C3dMatrix& base, C3dMatrix& inout) {
    C3dMatrix rot;
    if (keys.empty()) {
        inout.MakeProduct(inout, base);
        return;
    }
    if (keys.size() == 1 || t >= static_cast<float>(keys.back().time)) {
        rot.MakeFromQuat(keys.back().q);
        inout.MakeProduct(inout, rot);
        return;
    }
    size_t i = FindNext(keys, t, 0);
    if (i >= keys.size()) i = keys.size() - 1;  // a time that compares with nothing (NaN)
    // Before the first key the blend starts from the rotation of base.
    const C3dRotKey prev = i == 0 ? QuatFromMatrix(base) : keys[i - 1];
    const C3dRotKey& next = keys[i];
    const float f = Fraction(t - static_cast<float>(prev.time), prev.time, next.time);
    C3dQuat q0 = prev.q;
    const C3dQuat& q1 = next.q;
    float d = q0.x * q1.x + q0.y * q1.y + q0.z * q1.z + q0.w * q1.w;
    if (d < 0.0f) {
        // Here the first quaternion is negated for the short way, where SlerpKeys negates the
        // second weight; the rotation is the same, with the opposite sign.
        q0 = {-q0.x, -q0.y, -q0.z, -q0.w};
        d = -d;
    }
    float s0, s1;
    // Above 0.95 the quaternions are less than about 18 degrees apart and linear weights come
    // close to the spherical ones; the division by the sine is then kept well away from 0.
    if (d > 0.95f) {
        s0 = 1.0f - f;
        s1 = f;
    } else {
        const float omega = std::acos(d);
        const float so = SinRad(omega);
        s0 = SinRad((1.0f - f) * omega) / so;
        s1 = SinRad(f * omega) / so;
    }
    rot.MakeFromQuat(Blend(q0, s0, q1, s1));
    inout.MakeProduct(inout, rot);
}

// Overwrites the translation of inout instead of multiplying. It therefore belongs after
// EvalRotationV2, whose product would turn a translation set earlier and, without keys, brings in
// that of base.
void EvalPositionV2(const std::vector<C3dVecKey>& keys, float t, const C3dMatrix& base, C3dMatrix& inout) {
    if (keys.empty()) {
        inout.tx = base.tx;
        inout.ty = base.ty;
        inout.tz = base.tz;
        return;
    }
    const C3dVecKey& last = keys.back();
    if (keys.size() == 1 || t >= static_cast<float>(last.time)) {
        inout.tx = last.x;
        inout.ty = last.y;
        inout.tz = last.z;
        return;
    }
    size_t i = FindNext(keys, t, 0);
    if (i >= keys.size()) i = keys.size() - 1;  // a time that compares with nothing (NaN)
    // Before the first key the move starts from base at time 0: base x = 2 and a first key of x =
    // 6 at time 10 give 4 at t = 5.
    const C3dVecKey prev = i == 0 ? C3dVecKey{0, base.tx, base.ty, base.tz, 0} : keys[i - 1];
    const C3dVecKey& next = keys[i];
    const float f = Fraction(t - static_cast<float>(prev.time), prev.time, next.time);
    inout.tx = prev.x * (1 - f) + next.x * f;
    inout.ty = prev.y * (1 - f) + next.y * f;
    inout.tz = prev.z * (1 - f) + next.z * f;
}

// Fills only the channels that have keys. The others keep what the caller put in out, so it must
// hold the defaults beforehand. Channel numbers outside 0 to kTexChannelCount - 1 may be in the
// map but are not looked up.
void EvalTexChannels(const C3dTexChannelMap& channels, float t, float (&out)[kTexChannelCount]) {
    for (int c = 0; c < kTexChannelCount; ++c) {
        const auto it = channels.find(c);
        if (it == channels.end() || it->second.empty()) continue;
        const auto& keys = it->second;
        if (keys.size() == 1 || t >= static_cast<float>(keys.back().time)) {
            out[c] = keys.back().value;
            continue;
        }
        // From i = 1, so a time before the first key extrapolates along the
        // first two keys.
        size_t i = FindNext(keys, t, 1);
        // The list has at least two keys at this point, so i is at least 1 and the key before it
        // exists.
        if (i >= keys.size()) i = keys.size() - 1;  // a time that compares with nothing (NaN)
        const C3dTexKey& a = keys[i - 1];
        const C3dTexKey& b = keys[i];
        const float f = Fraction(t - static_cast<float>(a.time), a.time, b.time);
        out[c] = a.value * (1 - f) + b.value * f;
    }
}
