// Pointers and arrows laid flat around the primitive: one arrow head, a row
// of arrows scrolling towards the centre, two rows running along a bending
// path, and a band whose texture streams along a bent track (ids 163 to
// 166).
#include <algorithm>
#include <cmath>
#include <iterator>

#include "3dlib/trig.h"
#include "effect/effectprim.h"
#include "effect/effectprim_facing.h"
#include "effect/effectprim_util.h"

using namespace effectprim;

namespace {

// Arrows beyond this distance from the centre are not drawn (nor the ones
// after them).
constexpr float kFarthestArrow = 100.0f;
// The bending path: it turns by 5 degrees at each of these distances.
constexpr float kPathBends[] = {20.0f, 33.0f, 46.0f, 59.0f, 71.0f, 84.0f};
constexpr int32_t kPathTurn = 5;
// The flowing band: the straight piece, then two bent pieces whose edges
// differ in length.
constexpr float kStraightLength = 24.0f, kBentOuter = 32.0f, kBentInner = 40.0f;

// The counter one further; false while the record waits (0 or below).
bool Count(PrimImage& image) { return ++image.counter > 0; }

// Slides an offset down by `step`, back up by `period` when it passes 0.
void Scroll(float& offset, float step, float period) {
    offset -= step;
    if (offset < 0.0f) offset += period;
}

C3dVector Along(int32_t degrees, float distance) { return {CosDeg(degrees) * distance, 0.0f, SinDeg(degrees) * distance}; }

// An arrow of four corners about `centre`, each at `size` and one of the
// ground-plane angles, tipped as its record says.
Corners Arrow(const PrimImage& image, const C3dVector& centre, const int32_t (&angles)[4], float size) {
    Corners corners;
    for (int i = 0; i < 4; ++i)
        corners[static_cast<size_t>(i)] = Plus(Tipped(angles[i], size, image.value, image.values[0]), centre);
    return corners;
}

// Where the path of id 165 is at distance `d`, and its direction there.
C3dVector PathPoint(int32_t start, float d, int32_t& heading) {
    C3dVector at{};
    float passed = 0.0f;
    heading = start;
    for (const float bend : kPathBends) {
        if (!(d > bend)) break;
        at = Plus(at, Along(heading, bend - passed));
        passed = bend;
        heading += kPathTurn;
    }
    return Plus(at, Along(heading, d - passed));
}

// The distances of a row's arrows: `first` and every `spacing` after, up to
// `count`; the row ends at the first beyond the farthest, and arrows at or
// before the centre are left out.
template <class ArrowFn>
void ForEachArrow(int32_t count, float first, float spacing, ArrowFn&& arrow) {
    for (int32_t n = 0; n < count; ++n) {
        const float d = static_cast<float>(n) * spacing + first;
        if (!(d <= kFarthestArrow)) break;
        if (d > 0.0f) arrow(d);
    }
}

}  // namespace

void CEffectPrim::ProcessPrim163() {
    FollowOwner();
    for (PrimImage& image : m_images)
        if (image.active == 1 && Count(image)) AdvanceTextureFrame(image, m_spriteFrameCount);
}

void CEffectPrim::RenderPrim163(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1 || image.alpha <= 0) continue;
        const int32_t t = image.tilt;
        const Corners head{Tipped(t - 90, 7.0f, image.value, image.values[0]),
                           Tipped(t - 7, image.reach, image.value, image.values[0]),
                           Tipped(t + 7, image.reach, image.value, image.values[0]),
                           Tipped(t + 90, 7.0f, image.value, image.values[0])};
        DrawLookQuad(*this, &count, image.alpha, head, view, {0, Whole(image.values[1]), false, 105, 105, 255});
    }
}

void CEffectPrim::ProcessPrim164() {
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active != 1 || !Count(image)) continue;
        AdvanceTextureFrame(image, m_spriteFrameCount);
        Scroll(image.reach, 1.0f, image.scale);
    }
}

void CEffectPrim::RenderPrim164(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1 || image.alpha <= 0) continue;
        const int32_t t = image.tilt;
        ForEachArrow(6, image.reach, image.scale, [&](float d) {
            const Corners arrow = Arrow(image, Along(t, d), {t - 160, t - 20, t + 20, t + 160}, image.scale);
            DrawLookQuad(*this, &count, image.alpha, arrow, view, {0, Whole(image.values[1]), false, 105, 105, 255});
        });
    }
}

void CEffectPrim::ProcessPrim165() {
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active != 1 || !Count(image)) continue;
        image.alpha = ToShort(std::min(image.alpha + 2, 255));
        AdvanceTextureFrame(image, m_spriteFrameCount);
        Scroll(image.reach, 0.66f, image.scale);
        Scroll(image.values[10], 1.0f, image.scale);
    }
}

void CEffectPrim::RenderPrim165(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1 || image.alpha <= 0) continue;
        const auto row = [&](float first, int32_t half, uint8_t shade) {
            ForEachArrow(7, first, image.scale, [&](float d) {
                int32_t heading = image.tilt;
                const C3dVector centre = PathPoint(image.tilt, d, heading);
                const int32_t angles[4] = {heading - half, heading + half, heading + 180 - half, heading - 180 + half};
                DrawLookQuad(*this, &count, image.alpha, Arrow(image, centre, angles, image.scale), view,
                             {0, Whole(image.values[1]), false, shade, shade, 255});
            });
        };
        row(image.reach, 15, 65);
        row(image.values[10], 25, 35);
    }
}

void CEffectPrim::ProcessPrim166() {
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active != 1 || !Count(image)) continue;
        AdvanceTextureFrame(image, m_spriteFrameCount);
        image.values[9] += image.values[2];
        if (image.values[9] >= 1.0f) image.values[9] -= 1.0f;
    }
}

void CEffectPrim::RenderPrim166(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1 || image.alpha <= 0) continue;
        const float q = image.values[9];
        const int32_t t = image.tilt;
        const float y = image.values[0];
        const QuadLook look{0, Whole(image.values[1]), false, static_cast<uint8_t>(image.values[3] == 1.0f ? 30 : 155),
                            static_cast<uint8_t>(image.values[3] == 1.0f ? 30 : 155), 255};
        // The two edges of the band, each walked along the track.
        C3dVector edgeA = Along(t, image.reach), edgeB = Along(t, -image.reach);
        edgeA.y = edgeB.y = y;
        const auto piece = [&](int32_t heading, float edgeALength, float edgeBLength) {
            const C3dVector edgeAEnd = Plus(edgeA, Along(heading, edgeALength));
            const C3dVector edgeBEnd = Plus(edgeB, Along(heading, edgeBLength));
            const auto at = [](const C3dVector& from, const C3dVector& to, float f) {
                return C3dVector{from.x + (to.x - from.x) * f, from.y, from.z + (to.z - from.z) * f};
            };
            const float split = 1.0f - q;
            const C3dVector edgeASplit = at(edgeA, edgeAEnd, split), edgeBSplit = at(edgeB, edgeBEnd, split);
            DrawLookQuad(*this, &count, image.alpha, {edgeB, edgeBSplit, edgeASplit, edgeA}, view, look, q, 1.0f);
            DrawLookQuad(*this, &count, image.alpha, {edgeBSplit, edgeBEnd, edgeAEnd, edgeASplit}, view, look, 0.0f, q);
            edgeA = edgeAEnd;
            edgeB = edgeBEnd;
        };
        piece(t + 90, kStraightLength, kStraightLength);
        piece(t + 70, kBentOuter, kBentInner);
        piece(t + 50, kBentOuter, kBentInner);
    }
}
