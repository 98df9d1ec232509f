// Bolts: chains of joints from a start point, neighbours joined by thin
// three-sided tubes whose joints jitter and whose sides take random shades
// every frame, so the bolt flickers. The crackling beam (102) runs straight
// with a wavy height, the leaping arc (101) hops forward and up by its
// per-joint angles.
#include <algorithm>
#include <cstdint>

#include "3dlib/floatconv.h"
#include "3dlib/trig.h"
#include "base/random.h"
#include "effect/effectprim.h"
#include "effect/effectprim_quads.h"

namespace bolts {

using effectprim::QuadLook;

// A record's joint count lives in a float; the joints' arrays hold 21.
constexpr int32_t kMostJoints = 20;
// Only these segments are drawn: the first and any past 18 are not.
constexpr int32_t kFirstDrawn = 1, kLastDrawn = 18;

int32_t JointCount(const PrimImage& image) { return std::clamp(TruncToInt32(image.points[1].y), 0, kMostJoints); }

struct Jitter {
    C3dVector at[kMostJoints + 1];
};

// Three draws per joint, in the order y, x, z, of `spread` tenths around 0.
Jitter DrawJitter(int32_t joints, int32_t spread) {
    Jitter jitter;
    const float half = 0.1f * static_cast<float>(spread / 2);
    for (int32_t j = 0; j <= joints; ++j) {
        const float y = static_cast<float>(ClientRand() % spread) * 0.1f - half;
        const float x = static_cast<float>(ClientRand() % spread) * 0.1f - half;
        const float z = static_cast<float>(ClientRand() % spread) * 0.1f - half;
        jitter.at[j] = {x, y, z};
    }
    return jitter;
}

// The three sides of the tube from joint `from` to joint `to`, each drawn
// with its own colour when `alpha` shows.
template <typename Shade>
void DrawTube(CEffectPrim& prim, int32_t* count, const C3dVector& from, const C3dVector& to, float radius,
              int32_t alpha, const C3dMatrix& view, Shade&& shade) {
    int16_t heading = 180;
    VectorToAngle(from.x - to.x, from.z - to.z, &heading);
    const int32_t side = effectprim::TurnOnce(heading + 90);
    const auto ring = [&](const C3dVector& joint, int32_t k) {
        return C3dVector{joint.x + radius * CosDeg(k) * CosDeg(side), joint.y + radius * SinDeg(k),
                         joint.z + radius * CosDeg(k) * SinDeg(side)};
    };
    for (int32_t k = 1; k <= 3; ++k) {
        const QuadLook look = shade();
        effectprim::DrawLookQuad(prim, count, alpha, ring(from, 120 * k), ring(to, 120 * k), ring(to, 120 * (k - 1)),
                                 ring(from, 120 * (k - 1)), view, look, true);
    }
}

}  // namespace bolts

void CEffectPrim::RenderPrim102(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        const int32_t joints = bolts::JointCount(image);
        if (joints <= 0) continue;
        // The jitter is drawn whether or not the record shows.
        const bolts::Jitter jitter = bolts::DrawJitter(joints, 11);
        if (image.active != 1 || image.alpha <= 0 || image.counter <= 0) continue;
        C3dVector at[bolts::kMostJoints + 1];
        for (int32_t j = 0; j <= joints; ++j) {
            const float d = static_cast<float>(j) / 5.0f * image.reach;
            const float wave = 15.0f * image.points[1].x * SinDeg(TruncToInt32(image.values[j]));
            at[j] = {image.points[0].x + jitter.at[j].x + d * CosDeg(image.tilt),
                     image.points[0].y + jitter.at[j].y - 8.0f - wave,
                     image.points[0].z + jitter.at[j].z + d * SinDeg(image.tilt)};
        }
        for (int32_t j = bolts::kFirstDrawn; j < joints && j <= bolts::kLastDrawn; ++j) {
            // Brightest in the middle, fading towards both ends.
            const int32_t alpha = 150 - 15 * j > 0 ? image.alpha - 135 + 15 * j : image.alpha + 150 - 15 * j;
            if (alpha <= 0) continue;
            bolts::DrawTube(*this, &count, at[j], at[j + 1], image.scale, alpha, view, [] {
                const auto green = static_cast<uint8_t>(ClientRand() % 121);
                const auto red = static_cast<uint8_t>(ClientRand() % 121);
                return bolts::QuadLook{effectprim::kAdd, red, green, 255};
            });
        }
    }
}

void CEffectPrim::RenderPrim101(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        const int32_t joints = bolts::JointCount(image);
        if (joints <= 0) continue;
        const bolts::Jitter jitter = bolts::DrawJitter(joints, 7);
        if (image.active != 1 || image.alpha <= 0 || image.counter <= 0) continue;
        C3dVector at[bolts::kMostJoints + 1];
        for (int32_t j = 0; j <= joints; ++j) {
            const float e = image.values[j];
            const float d = e > 0.0f ? e / 90.0f * image.reach : 0.0f;
            const float lift = image.reach * image.points[1].x * SinDeg(TruncToInt32(e));
            at[j] = {image.points[0].x + jitter.at[j].x + d * CosDeg(image.tilt),
                     image.points[0].y + jitter.at[j].y - 2.0f - lift,
                     image.points[0].z + jitter.at[j].z + d * SinDeg(image.tilt)};
        }
        const bool fire = image.spin == 3;
        for (int32_t j = bolts::kFirstDrawn; j < joints && j <= bolts::kLastDrawn; ++j) {
            const int32_t alpha = image.alpha - 5 * j;
            if (alpha <= 0) continue;
            bolts::DrawTube(*this, &count, at[j], at[j + 1], image.scale, alpha, view, [fire, j] {
                if (!fire) {
                    const auto pale = static_cast<uint8_t>(6 * j);
                    return bolts::QuadLook{effectprim::kAdd, pale, pale, 255};
                }
                const auto green = static_cast<uint8_t>(ClientRand() % 100);
                const auto red = static_cast<uint8_t>(200 + ClientRand() % 50);
                return bolts::QuadLook{effectprim::kAdd, red, green, 255};
            });
        }
    }
}
