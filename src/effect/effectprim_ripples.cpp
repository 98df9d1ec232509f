// Ripple and wave ring walls: bands around the primitive whose outer edge
// leans out at the record's tilt by a height per edge point. Ripples keep
// leaving the centre and start again, waves drift and sink, rings turn and
// fade in their styles' colours (ids 137, 144, 146, 149, 158, 173; the
// updates of 139 and 161, drawn as the ring walls and the level square).
#include <algorithm>
#include <cmath>
#include <iterator>

#include "3dlib/trig.h"
#include "effect/effectprim.h"
#include "effect/effectprim_facing.h"
#include "effect/effectprim_util.h"
#include "effect/strplayback.h"

using namespace effectprim;

namespace {

constexpr int32_t kHeights = 21;
// The wall heights that also lift a ripple of id 144 off the ground.
constexpr float kLiftTwo = 6.001f, kLiftOne = 24.001f;
// The tilt a sunk ripple is held at, and where it starts again.
constexpr int16_t kLowestTilt = 10, kRestartTilt = 74;

// The travelling wave of the heights about the base height B, each record
// at its own phase.
void WaveHeights(PrimImage& image, int32_t k, float amplitude) {
    const int64_t c = image.counter;
    const int64_t w = k == 0 ? c : k == 1 ? c + 90 : k == 2 ? (c + 90) * 2 : (c + 135) * 2;
    const float b = image.scale;
    const float swing = SinDeg(IntoCircle(w));
    for (int32_t j = 0; j < kHeights; ++j) image.values[j] = b + SinDeg(9 * j) * b * amplitude * swing;
}

// The counter one further; false while it is still 0 or below (a record
// that waits).
bool Count(PrimImage& image) { return ++image.counter > 0; }

// The ripple leaving the centre: wider and flatter each update, brighter
// until `fadeReach`, then fading; a faded ripple starts again at
// `restartReach` (and `restartTilt`) while `restart` allows.
struct Ripple {
    float fadeReach;
    float restartReach;
    int16_t restartTilt;
    int32_t inStep;
};
void SpreadRipple(PrimImage& image, const Ripple& ripple, bool restart) {
    image.reach += 0.07f;
    image.tilt = ToShort(image.tilt - 1);
    if (image.tilt <= kLowestTilt - 1) {
        image.tilt = kLowestTilt;
        image.alpha = 0;
    }
    if (image.reach >= ripple.fadeReach) {
        const int16_t before = image.alpha;
        image.alpha = ToShort(image.alpha - 3);
        if (before < 4) {
            image.alpha = 0;
            if (restart) {
                image.reach = ripple.restartReach;
                image.tilt = ripple.restartTilt;
            }
        }
    } else {
        image.alpha = ToShort(image.alpha + ripple.inStep);
    }
}

// The ring's points: inner on the circle of `radius` at height `innerY`,
// outer leaning out at the tilt by the point's height, its y moved by
// `outerLift` more. `step` is the arc over `divisor` (a span that gives no
// step draws nothing); point `cap` of a full ring closes on the start.
struct RingEdge {
    C3dVector inner, outer;
};
template <class SegmentFn>
void WalkRing(const PrimImage& image, int32_t divisor, float radius, float innerY, float outerLift,
              SegmentFn&& segment) {
    const int32_t span = image.spin;
    const int32_t step = span / divisor;
    if (span < 0 || step <= 0) return;
    const int32_t cap = divisor;
    const float lean = CosDeg(image.tilt), rise = SinDeg(image.tilt);
    RingEdge previous{};
    int32_t j = 0;
    for (int32_t offset = 0; offset <= span; offset += step, ++j) {
        const int32_t a = span == 360 && j == cap ? IntoCircle(static_cast<int64_t>(image.value))
                                                  : IntoCircle(static_cast<int64_t>(image.value) + offset);
        const float h = image.values[std::min(j, cap)];
        const C3dVector inner{radius * CosDeg(a), innerY, radius * SinDeg(a)};
        const RingEdge edge{inner, {inner.x + lean * h * CosDeg(a), innerY + outerLift - rise * h,
                                    inner.z + lean * h * SinDeg(a)}};
        if (j > 0) segment(j, previous, edge);
        previous = edge;
    }
}

int16_t CellAlpha(int32_t alpha) { return static_cast<int16_t>(std::clamp(alpha, 0, 255)); }

// The texture frame of a ripple by its counter, -1 (no frame) without frames.
int32_t FrameOf(int32_t counter, int32_t frames) {
    if (frames <= 0) return -1;
    return (counter % frames + frames) % frames;
}

// One cell of the strip, unless the frame names no texture.
void DrawCell(CEffectPrim& prim, int32_t* count, int32_t cell, int32_t alpha, const RingEdge& from,
              const RingEdge& to, const C3dMatrix& view, int32_t frame, const C3dVector& innerShift = {},
              const C3dVector& outerShift = {}) {
    if (!prim.HasTextureSlot(frame) || frame > 127) return;
    prim.DrawPrimCell(count, cell, CellAlpha(alpha), 0, Plus(from.inner, innerShift), Plus(to.inner, innerShift),
                      Plus(to.outer, outerShift), Plus(from.outer, outerShift), &view, static_cast<int8_t>(frame));
}

struct RingStyle {
    float preset;
    int32_t alphaFactor;
};
// The colour styles of id 149 (the minimal-effects switch dims style 9).
bool FindRingStyle(int32_t style, RingStyle& out) {
    constexpr RingStyle kStyles[] = {{17, 3}, {17, 3}, {17, 3}, {18, 3}, {19, 2}, {20, 2},
                                     {5, 2},  {21, 2}, {22, 2}, {30, 2}, {6, 3}};
    if (style < 0 || style >= static_cast<int32_t>(std::size(kStyles))) return false;
    out = kStyles[style];
    if (style == 9 && IsMinEffectMode()) out.alphaFactor = 1;
    return true;
}

// The turning rings of ids 149 and 173: fade in while young, out before the
// end.
void TurnAndFade(CEffectPrim& prim, int32_t turn, int32_t inStep, int32_t ceiling, int32_t outStep) {
    prim.FollowOwner();
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& image = prim.m_images[k];
        if (image.active != 1 || !Count(image)) continue;
        image.value = ToShort(IntoCircle(static_cast<int64_t>(image.value) + turn));
        if (image.counter < 30 && image.alpha < ceiling) image.alpha = ToShort(std::min(image.alpha + inStep, ceiling));
        if (image.counter > prim.m_lifeFrames - 46) image.alpha = ToShort(std::max(image.alpha - outStep, 0));
        WaveHeights(image, k, 0.3f);
    }
}

// The share of a sinking wave's height at point j: lower towards both ends.
float WaveEdgeShare(int32_t j) {
    const int32_t fromEnd = std::min(j, kHeights - 1 - j);
    return fromEnd < 6 ? 0.4f + 0.1f * static_cast<float>(fromEnd) : 1.0f;
}

}  // namespace

void CEffectPrim::ProcessPrim144() {
    for (int32_t k = 0; k < kImageCount; ++k) {
        PrimImage& image = m_images[k];
        if (image.active != 1 || !Count(image)) continue;
        SpreadRipple(image, {4.0f, 3.37f, kRestartTilt, 10}, image.counter < m_lifeFrames - 30);
        WaveHeights(image, k, 0.3f);
    }
}

void CEffectPrim::RenderPrim144(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1) continue;
        const float lift = image.scale == kLiftTwo ? -2.0f : image.scale == kLiftOne ? -1.0f : 0.0f;
        const int32_t frame = FrameOf(image.counter, m_spriteFrameCount);
        WalkRing(image, 20, image.reach, lift, lift, [&](int32_t j, const RingEdge& from, const RingEdge& to) {
            DrawCell(*this, &count, j - 1, image.alpha, from, to, view, frame);
        });
    }
}

void CEffectPrim::ProcessPrim158() {
    for (int32_t k = 0; k < kImageCount; ++k) {
        PrimImage& image = m_images[k];
        if (image.active != 1 || !Count(image)) continue;
        SpreadRipple(image, {3.5f, 2.87f, kRestartTilt, 10}, true);
        WaveHeights(image, k, 0.15f);
    }
}

void CEffectPrim::RenderPrim158(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1 || image.counter <= 0) continue;
        const int32_t frame = FrameOf(image.counter, m_spriteFrameCount);
        WalkRing(image, 20, image.reach, 5.0f, 0.0f, [&](int32_t j, const RingEdge& from, const RingEdge& to) {
            DrawCell(*this, &count, j - 1, image.alpha, from, to, view, frame);
        });
    }
}

// Id 173's ring draws as 158's; only its update differs.
void CEffectPrim::RenderPrim173(const C3dMatrix& view) { RenderPrim158(view); }

void CEffectPrim::ProcessPrim149() { TurnAndFade(*this, 3, 3, 100, 2); }

void CEffectPrim::ProcessPrim173() { TurnAndFade(*this, 1, 5, IsMinEffectMode() ? 80 : 150, 4); }

void CEffectPrim::RenderPrim149(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        RingStyle style{};
        if (image.active != 1 || !FindRingStyle(image.angle, style)) continue;
        const bool once = image.angle == 10;
        const int32_t frame = FrameOf(once ? image.counter / 3 : image.counter, m_spriteFrameCount);
        const float radius = image.reach + SinDeg(image.value);
        WalkRing(image, 20, radius, 0.0f, 0.0f, [&](int32_t j, const RingEdge& from, const RingEdge& to) {
            if (!once) {
                m_size = 0.0f;
                DrawCell(*this, &count, j - 1, image.alpha, from, to, view, frame);
            }
            m_size = style.preset;
            DrawCell(*this, &count, j - 1, std::min(image.alpha * style.alphaFactor, 255), from, to, view, frame);
        });
    }
}

void CEffectPrim::ProcessPrim146() {
    for (PrimImage& image : m_images) {
        if (image.active != 1 || !Count(image)) continue;
        const int32_t heading = IntoCircle(static_cast<int64_t>(image.value) - 15);
        image.points[1].x += CosDeg(heading);
        image.points[1].z += SinDeg(heading);
        image.value = ToShort(IntoCircle(static_cast<int64_t>(image.value)));
        if (image.counter < 10) {
            image.alpha = ToShort(std::min(image.alpha + 25, 250));
        } else {
            image.alpha = ToShort(image.alpha - 10);
            if (image.alpha < 0) {
                image.tilt = ToShort(image.tilt - 20);
                image.alpha = 0;
                image.counter = 0;
                image.reach -= 0.4f;
                if (image.tilt < 41) {
                    image.active = 0;
                    image.tilt = 40;
                }
            }
        }
        const float rising = image.counter < 16 ? SinDeg(6 * image.counter) : 1.0f;
        for (int32_t j = 0; j < kHeights; ++j)
            image.values[j] = std::max(0.0f, image.scale * WaveEdgeShare(j) * rising);
    }
}

void CEffectPrim::RenderPrim146(const C3dMatrix& view) {
    int32_t count = 0;
    const C3dVector drift = m_images[0].points[1];
    const C3dVector innerShift{-0.75f * drift.x, 0.0f, -0.75f * drift.z};
    const C3dVector outerShift{-drift.x, 0.0f, -drift.z};
    for (const PrimImage& image : m_images) {
        if (image.active != 1 || image.counter <= 0) continue;
        const int32_t frame = FrameOf(image.counter, m_spriteFrameCount);
        WalkRing(image, 20, image.reach, 0.0f, 0.0f, [&](int32_t j, const RingEdge& from, const RingEdge& to) {
            m_size = image.points[3].x;
            DrawCell(*this, &count, j - 1, image.alpha, from, to, view, frame, innerShift, outerShift);
        });
    }
}

void CEffectPrim::ProcessPrim137() {
    for (PrimImage& image : m_images) {
        if (image.active != 1 || !Count(image)) continue;
        image.value = ToShort(IntoCircle(static_cast<int64_t>(image.value) + 1));
        if (image.counter > 124) {
            image.alpha = ToShort(std::max(image.alpha - 15, 0));
            image.scale = std::max(image.scale - 5.0f, 0.0f);
        }
        float height = image.scale;
        if (image.counter < 100)
            height = 0.0f;
        else if (image.counter < 116)
            height = image.scale * SinDeg(6 * (image.counter - 100));
        std::fill(std::begin(image.values), std::end(image.values), std::max(0.0f, height));
    }
}

void CEffectPrim::RenderPrim137(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1) continue;
        const C3dVector shift = Plus(image.points[0], image.points[3]);
        WalkRing(image, 4, image.reach, 0.0f, 0.0f, [&](int32_t, const RingEdge& from, const RingEdge& to) {
            const Corners corners{Plus(from.inner, shift), Plus(to.inner, shift), Plus(to.outer, shift),
                                  Plus(from.outer, shift)};
            DrawLookQuad(*this, &count, image.alpha / 5, corners, view, {1, 0, false, 255, 10, 10, 0});
        });
        PrimImage turned = image;
        turned.value = ToShort(IntoCircle(static_cast<int64_t>(image.value) + 45));
        WalkRing(turned, 4, 1.5f * image.reach, 0.0f, 0.0f, [&](int32_t j, const RingEdge& from, const RingEdge& to) {
            DrawCell(*this, &count, j - 1, image.alpha, from, to, view, 0, shift, shift);
        });
    }
}

void CEffectPrim::ProcessPrim139() {
    FollowOwner();
    for (int32_t k = 0; k < kImageCount; ++k) {
        PrimImage& image = m_images[k];
        if (image.active != 1) continue;
        // The colour follows the counter even while the record still waits.
        const bool counting = Count(image);
        switch (image.counter % 100) {
        case 0: m_size = 4.0f; break;
        case 25: m_size = 6.0f; break;
        case 50: m_size = 7.0f; break;
        case 75: m_size = 8.0f; break;
        default: break;
        }
        if (!counting) continue;
        const bool slow = image.angle == 22;
        image.tilt = ToShort(image.tilt - 1);
        if (image.tilt < kLowestTilt) {
            image.tilt = kLowestTilt;
            image.alpha = 0;
        }
        image.reach += 0.07f;
        if (image.reach < 4.0f) {
            image.alpha = ToShort(image.alpha + (slow ? 5 : 10));
        } else {
            image.alpha = ToShort(image.alpha - 3);
            if (image.alpha <= 0) {
                image.alpha = 0;
                if (image.counter < m_lifeFrames - 30) {
                    image.reach = 3.37f;
                    image.tilt = slow ? 64 : kRestartTilt;
                }
            }
        }
        WaveHeights(image, k, 0.3f);
    }
}

void CEffectPrim::ProcessPrim161() {
    FollowOwner();
    for (int32_t k = 0; k < 2; ++k) {
        PrimImage& image = m_images[k];
        ++image.counter;
        image.tilt = ToShort(IntoCircle(static_cast<int64_t>(image.tilt) + 3));
        if (image.counter > m_lifeFrames - 25) image.alpha = ToShort(std::max(image.alpha - 8, 0));
    }
}
