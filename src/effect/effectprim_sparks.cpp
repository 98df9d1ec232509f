// Camera-facing sparks, particles and beams that move on their own: pairs
// of sparks wandering through the air, particles rising from the ground and
// born again below it, a bar growing through its centre, and a point
// circling above the owner that has the actor of an id emit effects towards
// it (ids 141, 150, 151, 155, 170).
#include <algorithm>
#include <cmath>

#include "3dlib/trig.h"
#include "effect/effectmgr.h"
#include "effect/effectprim.h"
#include "effect/effectprim_facing.h"
#include "effect/effectprim_util.h"

using namespace effectprim;

namespace {

// The effects the circling point has its actor launch (by the record's
// first mark: 0, or any other).
constexpr int32_t kTrailEffect = 850, kOtherTrailEffect = 932;
constexpr int32_t kTrailUpdates = 300;
constexpr float kCircleHeight = -25.0f;

bool Count(PrimImage& image) { return ++image.counter > 0; }

// One trail from the actor whose id the record holds toward the circling
// point, while the point is above the ground, young and lit: asked in the
// drawing, so only a point that is drawn (its actor shown to the player)
// lays trails. The drawing pass may not change the world's object list, so
// the manager makes the launch once the pass is over.
void QueueTrailToward(const CEffectPrim& prim, const PrimImage& image) {
    Corners square = DiagonalSquare(image.reach);
    Billboard(square, prim, image.points[2]);
    if (!(square[0].y <= 0.0f) || image.counter >= kTrailUpdates || !(image.values[13] > 0.0f)) return;
    const float id = image.values[10];
    CEffectMgr* effects = InstanceCEffectMgr();
    if (!effects || !(id >= 0.0f && id < 4294967296.0f)) return;
    // The target is the point as the record keeps it, about the primitive:
    // the trail lays its lights about its own actor by it.
    effects->QueueActorLaunch(static_cast<uint32_t>(id), image.marks[0] == 0 ? kTrailEffect : kOtherTrailEffect,
                              image.points[2].x, image.points[2].y, image.points[2].z);
}

// A spark's angle one step nearer its target the shorter way round; on
// reaching it a new target.
template <class NewTarget>
void Chase(float& current, float& target, float step, NewTarget&& next) {
    float difference = IntoCircle(target - current);
    if (difference > 180.0f) difference -= 360.0f;
    if (std::fabs(difference) <= step) {
        current = target;
        target = static_cast<float>(next());
    } else {
        current += difference > 0.0f ? step : -step;
    }
}

// The two sparks of a record of ids 155 and 170: their angles wander, their
// alphas rise while the record is young and fall after `fadeAfter`
// updates; the record ends when either spark has faded out.
void WanderSparks(PrimImage& image, int32_t riseBelow, int32_t fadeAfter, bool anyHeading) {
    for (const int base : {0, 5}) {
        float* v = image.values + base;
        Chase(v[2], v[1], 2.0f, [&] {
            return anyHeading ? v[0] + static_cast<float>(RandomFrom(360, 0))
                              : v[0] - 45.0f + static_cast<float>(RandomFrom(91, 0));
        });
        Chase(v[4], v[3], 1.0f, [] { return RandomFrom(11, 175); });
    }
    for (int32_t i = 0; i < 10; ++i) image.values[i] = IntoCircle(image.values[i]);
    for (const int i : {12, 13}) {
        if (image.counter < riseBelow) image.values[i] = std::min(image.values[i] + 25.0f, 255.0f);
        if (image.counter > fadeAfter) image.values[i] -= 3.0f;
    }
    if (image.values[12] < 0.0f || image.values[13] < 0.0f) image.active = 0;
    const float v = image.scale;
    const float* a = image.values;
    image.points[2] = Plus(image.points[2], {CosDeg(Whole(a[2])) * v, -SinDeg(Whole(a[4])) * v, SinDeg(Whole(a[2])) * v});
    image.points[0] = Plus(image.points[0], {CosDeg(Whole(a[7])) * v, SinDeg(Whole(a[9])) * v, SinDeg(Whole(a[7])) * v});
}

void RunSparks(CEffectPrim& prim, int32_t riseBelow, int32_t fadeAfter, bool anyHeading) {
    FaceCamera(prim.m_images);
    for (PrimImage& image : prim.m_images) {
        if (image.active != 1) continue;
        ++image.counter;
        WanderSparks(image, riseBelow, fadeAfter, anyHeading);
    }
}

// The alpha of a rising particle by its height: fading in near the ground
// and out high up; below the ground it is not drawn (-1).
int32_t RisingAlpha(float y) {
    if (y > 0.0f) return -1;
    float alpha = 50.0f;
    if (y > -0.5f)
        alpha = -100.0f * y;
    else if (y < -4.0f)
        alpha = (y + 4.0f) * 15.0f + 50.0f;
    return std::max(0, Whole(alpha));
}

uint8_t Percent(int8_t value) { return static_cast<uint8_t>(std::clamp(Whole(static_cast<float>(value) * 2.57f), 0, 255)); }

}  // namespace

void CEffectPrim::ProcessPrim141() {
    FaceCamera(m_images);
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        if (Count(image)) {
            image.value = ToShort(image.value + 5);
            if (image.value > 100) {
                image.value = 100;
                image.alpha = ToShort(image.alpha - 2);
            }
        }
        image.alpha = ToShort(std::clamp<int32_t>(image.alpha, 0, 255));
        image.points[0] = {m_pos.x, image.points[2].y, m_pos.z};
    }
}

void CEffectPrim::RenderPrim141(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1 || image.alpha <= 0) continue;
        const float r = image.reach;
        const float from = r - static_cast<float>(image.value) * r / 50.0f;
        const int32_t a = image.spin;
        const C3dVector along{CosDeg(a), 0.0f, SinDeg(a)};
        const C3dVector side{-SinDeg(a) * 0.5f * r, 0.0f, CosDeg(a) * 0.5f * r};
        const C3dVector start{along.x * from, 0.0f, along.z * from}, end{along.x * r, 0.0f, along.z * r};
        Corners bar{Plus(start, {-side.x, 0.0f, -side.z}), Plus(end, {-side.x, 0.0f, -side.z}), Plus(end, side),
                    Plus(start, side)};
        Billboard(bar, *this, image.points[0]);
        DrawLookQuad(*this, &count, image.alpha, bar, view, {0, image.marks[0], true, 100, 100, 255, 1});
    }
}

void CEffectPrim::ProcessPrim150() {
    FaceCamera(m_images);
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        for (int32_t i = 0; i < 16; i += 2) Wander(image.values[i], image.values[i + 1]);
        const float k = static_cast<float>(image.tilt) / 10.0f;
        for (int32_t n = 0; n < 4; ++n) {
            C3dVector& particle = image.points[n];
            particle.y -= image.scale;
            if (particle.y < 0.0f) {
                particle.x += 0.01f * SinDeg(Whole(image.values[4 * n]));
                particle.z += 0.01f * SinDeg(Whole(image.values[4 * n + 2]));
            }
            if (particle.y < -8.0f * k) {
                const float x = static_cast<float>(n == 0 && image.marks[12] != 0 ? RandomFrom(25, -12)
                                                                                  : RandomFrom(45, -22)) * k;
                const float y = static_cast<float>(RandomFrom(30, 0)) * k;
                const float z = static_cast<float>(RandomFrom(11, -5)) * k;
                const int32_t turn = image.spin;
                particle = {x * CosDeg(turn) - z * SinDeg(turn), y, x * SinDeg(turn) + z * CosDeg(turn)};
            }
        }
    }
}

void CEffectPrim::RenderPrim150(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1) continue;
        const QuadLook look{0, 0, false, Percent(image.marks[10]), Percent(image.marks[11]), Percent(image.marks[12])};
        for (const C3dVector& particle : image.points) {
            const int32_t alpha = RisingAlpha(particle.y);
            if (alpha < 0) continue;
            Corners square = DiagonalSquare(image.reach);
            Billboard(square, *this, particle);
            DrawLookQuad(*this, &count, alpha, square, view, look);
        }
    }
}

void CEffectPrim::ProcessPrim151() {
    FaceCamera(m_images);
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active != 1 || !Count(image)) continue;
        const int32_t fadeAfter = image.marks[0] == 0 ? 270 : 90;
        if (image.counter <= 10)
            image.values[13] += 20.0f;
        else if (image.counter > fadeAfter)
            image.values[13] = std::max(image.values[13] - 5.0f, 0.0f);
        image.points[1].x += 0.05f;
        const auto radius = static_cast<float>(Whole(image.points[1].x));
        const int32_t m = image.marks[0] == 1 ? 60 - image.counter % 60 : image.counter % 60;
        image.points[2] = {SinDeg(6 * m) * radius, kCircleHeight, CosDeg(6 * m) * radius};
    }
}

// The point draws nothing itself: what it shows are the trails it has the
// actor lay every frame it is drawn.
void CEffectPrim::RenderPrim151(const C3dMatrix&) {
    for (const PrimImage& image : m_images)
        if (image.active == 1) QueueTrailToward(*this, image);
}

void CEffectPrim::ProcessPrim155() { RunSparks(*this, 10, 20, false); }

void CEffectPrim::ProcessPrim170() { RunSparks(*this, 50, 60, true); }

void CEffectPrim::RenderPrim155(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1) continue;
        const int32_t style = image.marks[0];
        const struct {
            const C3dVector& at;
            float alpha;
        } sparks[2] = {{image.points[2], image.values[12]}, {image.points[0], image.values[13]}};
        for (int32_t s = 0; s < 2; ++s) {
            if (style == 3 && s == 1) break;
            const int32_t alpha = Whole(sparks[s].alpha);
            Corners square = DiagonalSquare(image.reach);
            Billboard(square, *this, sparks[s].at);
            if (style == 2 || style == 3) {
                const Corners mirrored{square[1], square[0], square[3], square[2]};
                DrawLookQuad(*this, &count, alpha, mirrored, view, {0, 0, false, 255, 255, 255, 1});
                continue;
            }
            DrawLookQuad(*this, &count, alpha / 3, square, view, {1, 0, false, 255, 255, 255, 1});
            const QuadLook main = style == 1 ? QuadLook{0, 0, false, 255, 50, 50, 1} : QuadLook{0, 0, false, 50, 50, 255, 1};
            DrawLookQuad(*this, &count, alpha, square, view, main);
        }
    }
}
