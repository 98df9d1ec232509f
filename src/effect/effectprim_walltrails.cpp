// The walls whose records wave by size code and stop (57), breathe about
// their first height (66, 129), or carry a trail of their past angles in
// their row of heights (70, 100, 101, 102): a trail shifts its first n
// entries down by one each time a new value comes in at the front.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "3dlib/floatconv.h"
#include "3dlib/trig.h"
#include "base/random.h"
#include "effect/effectprim.h"
#include "effect/teveffect.h"

namespace walltrails {

constexpr int32_t kSegments = 21;
// A trail may shift at most this many entries: its row holds 21.
constexpr int32_t kLongestTrail = kSegments - 1;

int16_t Short(int32_t value) { return static_cast<int16_t>(std::clamp<int32_t>(value, -32768, 32767)); }
void Down(int16_t& alpha, int32_t step) { alpha = Short(std::max(0, alpha - step)); }

// Less a turn when it passed 359.
void Turn(int16_t& angle, int32_t step) {
    int32_t turned = angle + step;
    if (turned > 359) turned -= 360;
    angle = Short(turned);
}
void BelowTurn(int16_t& angle) {
    if (angle >= 360) angle = static_cast<int16_t>(angle % 360);
}

// A float angle kept in 0..360 (0 for one that is not a number).
float InTurn(float degrees) {
    if (!std::isfinite(degrees)) return 0.0f;
    float turned = std::fmod(degrees, 360.0f);
    if (turned < 0.0f) turned += 360.0f;
    return turned >= 360.0f ? 0.0f : turned;
}

// The trail length a record keeps in the whole part of its second point's y.
int32_t TrailLength(const PrimImage& image) {
    return std::clamp(TruncToInt32(image.points[1].y), 0, kLongestTrail);
}

// Entries n..1 take n-1..0: the front entry is free for the next value.
void ShiftTrail(PrimImage& image, int32_t n) {
    for (int32_t j = std::min(n, kLongestTrail); j >= 1; --j) {
        image.values[j] = image.values[j - 1];
        image.marks[j] = image.marks[j - 1];
    }
}

// About the full height S of each segment by 30%, at the record's phase.
void WaveAt(PrimImage& image, int32_t phase) {
    const float swing = SinDeg(phase);
    for (int32_t j = 0; j < kSegments; ++j) {
        const float full = image.scale * SinDeg(9 * j);
        image.values[j] = full + 0.3f * full * swing;
    }
}

}  // namespace walltrails

void CEffectPrim::ProcessPrim57() {
    for (int32_t k = 0; k < kImageCount; ++k) {
        PrimImage& image = m_images[k];
        if (image.active != 1) continue;
        ++image.counter;
        walltrails::Turn(image.value, 5 - k);
        if (image.counter <= 0) continue;
        if (image.marks[0] == 0) {
            // Grows and shrinks by its size code until it stops.
            image.scale = static_cast<float>(image.marks[1]) * SinDeg(2 * image.counter);
            if (image.counter > 67) walltrails::Down(image.alpha, 1);
            if (image.counter > 89) image.marks[0] = 1;
        } else {
            walltrails::Down(image.alpha, 10);
        }
        const int32_t phase = k < 2 ? (image.counter + 90 * k) % 360 : 3 * (image.counter + 30 * k) % 360;
        walltrails::WaveAt(image, phase);
    }
}

void CEffectPrim::ProcessPrim66() {
    for (int32_t k = 0; k < kImageCount; ++k) {
        PrimImage& image = m_images[k];
        if (image.active == 0) continue;
        walltrails::BelowTurn(image.value);
        const int32_t old = image.counter++;
        const int8_t kind = image.marks[0];
        if (kind > 10) {
            if (old < 40) image.alpha = walltrails::Short(image.alpha + 1);
            // Kind 13 stays once it is in.
            if (kind != 13 && image.counter > 140) image.alpha = walltrails::Short(image.alpha - 1);
            image.alpha = std::max<int16_t>(image.alpha, 0);
        }
        if (k == 1 || k == 3) image.scale = image.values[0] + 0.5f * SinDeg(image.counter % 720 / 2);
    }
}

void CEffectPrim::ProcessPrim129() {
    for (PrimImage& image : m_images) {
        if (image.active == 0) continue;
        walltrails::BelowTurn(image.value);
        const int32_t old = image.counter++;
        if (image.marks[0] == 11) {
            if (old < 40) image.alpha = walltrails::Short(image.alpha + 1);
            if (image.counter > 140) image.alpha = walltrails::Short(image.alpha - 1);
            image.alpha = std::max<int16_t>(image.alpha, 0);
        }
        image.scale = image.values[0] + 0.1f * SinDeg(image.counter % 360);
    }
}

void CEffectPrim::ProcessPrim70() {
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        ++image.counter;
        if (image.counter > 35) walltrails::Down(image.alpha, 5);
        // Past half a turn the hop starts over, one bounce further.
        image.values[0] += 8.0f;
        if (image.values[0] > 180.0f) {
            image.values[0] -= 180.0f;
            image.marks[0] = static_cast<int8_t>(std::min(image.marks[0] + 1, 127));
        }
        walltrails::ShiftTrail(image, walltrails::kLongestTrail);
    }
}

void CEffectPrim::ProcessPrim100() {
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        ++image.counter;
        if (image.counter > 35) walltrails::Down(image.alpha, 5);
        image.values[0] = std::min(image.values[0] + 6.0f, 180.0f);
        walltrails::ShiftTrail(image, walltrails::TrailLength(image));
        if (m_owner) image.points[0] = m_owner->m_pos;
    }
}

void CEffectPrim::ProcessPrim101() {
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        if (++image.counter <= 0) continue;
        image.reach += 0.4f;
        if (image.reach > 15.0f) image.alpha = walltrails::Short(image.alpha - 2);
        if (image.counter <= 25) image.alpha = walltrails::Short(image.alpha + 5 + ClientRand() % 4);
        image.alpha = std::max<int16_t>(image.alpha, 0);
        if (image.counter != 1) continue;
        // The arc is laid out once, at the record's first update.
        const int32_t n = walltrails::TrailLength(image);
        for (int32_t again = 0; again < walltrails::kSegments; ++again) {
            image.values[0] = std::min(image.values[0] + 9.0f, 180.0f);
            if (image.values[0] < 180.0f) walltrails::ShiftTrail(image, n);
        }
    }
}

void CEffectPrim::ProcessPrim102() {
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        if (++image.counter <= 0) continue;
        image.reach += 0.6f;
        if (image.counter <= 10) image.alpha = walltrails::Short(image.alpha + 15 + ClientRand() % 6);
        if (image.counter > 20) image.alpha = walltrails::Short(image.alpha - 5);
        image.alpha = std::max<int16_t>(image.alpha, 0);
        const int32_t n = walltrails::TrailLength(image);
        if (image.counter == 1) {
            // A fan of angles built once: each new front angle 18 further.
            for (int32_t again = 0; again < walltrails::kSegments; ++again) {
                image.values[0] += 18.0f;
                if (image.values[0] >= 360.0f)
                    image.values[0] -= 360.0f;
                else
                    walltrails::ShiftTrail(image, n);
            }
            continue;
        }
        for (int32_t j = 0; j <= n; ++j) {
            image.values[j] = walltrails::InTurn(image.values[j] + 8.0f);
        }
    }
}
