// Bands along an arc drawn cell by cell of a strip texture: the wall drawn
// ten times over in one frame (74), the ribbon that leans sideways (34) and
// the rings standing in a vertical plane (105, 106).
#include <algorithm>
#include <cstdint>

#include "3dlib/floatconv.h"
#include "3dlib/trig.h"
#include "effect/effectprim.h"
#include "effect/effectprim_quads.h"

using effectprim::ArcWalk;
using effectprim::WalkArc;

namespace cellwalls {

// The column stops here, so a profile is read up to values[20] and the last strip cell drawn is
// 19, however long the arc is.
constexpr int32_t kHeldColumn = 20;
constexpr int32_t kPasses = 10;
constexpr int32_t kBandDegrees = 10;
// The upper edge of a standing band is held at this elevation, where the sine, and with it the
// ring's radius, is greatest.
constexpr int32_t kTopElevation = 90;

// The lean of each ribbon record of id 34: records 0 and 2 lean one way,
// 1 and 3 the other.
constexpr int32_t kRibbonLean[CEffectPrim::kImageCount] = {450, 270, 90, 630};

// A point of a ring in a vertical plane turned by psi, at elevation e (106).
C3dVector StandingRingPoint(const PrimImage& image, int32_t t, int32_t e) {
    // At elevation 0 the sine is 0 and all points of the ring fall together; at 90 the ring has
    // its full radius. The push along points[1] goes the other way, from 3 + scale down to 3 times
    // that vector.
    const float r = image.reach, d = image.scale;
    const float around = 3.0f + d * CosDeg(e);
    const float sideways = r * SinDeg(e) * SinDeg(t);
    return {sideways * CosDeg(image.value) + image.points[1].x * around, r * SinDeg(e) * CosDeg(t) - d,
            sideways * SinDeg(image.value) + image.points[1].z * around};
}

}  // namespace cellwalls

void CEffectPrim::RenderPrim74(const C3dMatrix& view) {
    int32_t count = 0;
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        // The column and the last points run on from one pass to the next,
        // so every pass after the first starts joined to the one before.
        int32_t column = 0;
        const ArcWalk walk{image.spin, 10, image.value, ArcWalk::Wrap::Once, ArcWalk::Close::Never, false,
                           cellwalls::kHeldColumn};
        for (int32_t pass = 0; pass < cellwalls::kPasses; ++pass) {
            WalkArc(walk, [&](int32_t, int32_t t) {
                const float r = image.reach, h = image.values[column];
                // The tilt shares the height out between outwards and upwards. With reach 40 and
                // height 10, a tilt of 90 puts the edge 10 straight up, and a tilt of 0 lays it
                // flat at radius 50.
                const float out = r + h * CosDeg(image.tilt);
                image.points[0] = {r * CosDeg(t), 0.0f, r * SinDeg(t)};
                image.points[1] = {out * CosDeg(t), -h * SinDeg(image.tilt), out * SinDeg(t)};
                // A cell needs the pair of points before it, which the very first step lacks. The
                // column is not reset between passes, so this skips one step in the whole record.
                if (column > 0)
                    DrawPrimCell(&count, column - 1, image.alpha, image.alpha, image.points[2], image.points[0],
                                 image.points[1], image.points[3], &view, 0);
                // Kept after the cell is drawn, since the cell still needs the older pair.
                image.points[2] = image.points[0];
                image.points[3] = image.points[1];
                column = std::min(column + 1, cellwalls::kHeldColumn);
            });
        }
    }
}

void CEffectPrim::RenderPrim34(const C3dMatrix& view) {
    int32_t count = 0;
    for (int32_t k = 0; k < kImageCount; ++k) {
        PrimImage& image = m_images[k];
        if (image.active != 1) continue;
        // The two marks hold a sideways shift in whole units, added to both edges so the ribbon
        // moves without changing shape.
        const C3dVector shift{static_cast<float>(image.marks[0]), 0.0f, static_cast<float>(image.marks[1])};
        const ArcWalk walk{image.spin, 9, image.value, ArcWalk::Wrap::Remainder, ArcWalk::Close::Never, true,
                           cellwalls::kHeldColumn};
        WalkArc(walk, [&](int32_t column, int32_t t) {
            // The lean turns against the walk. For records 0 and 2 the edge points straight
            // outwards at 45 and 225 degrees, straight inwards at 135 and 315, and slants along
            // the arc between them.
            int32_t lean = cellwalls::kRibbonLean[k] - t;
            // One subtraction is enough for the largest entry: 630 at t = 0 becomes 270. The
            // result may be negative, as with 90 - 200.
            if (lean >= 360) lean -= 360;
            const float r = image.reach, h = image.values[column];
            const C3dVector base{r * CosDeg(t), 0.0f, r * SinDeg(t)};
            const C3dVector edge{h * CosDeg(image.tilt) * CosDeg(lean), -h * SinDeg(image.tilt),
                                 h * CosDeg(image.tilt) * SinDeg(lean)};
            image.points[0] = effectprim::Sum(base, shift);
            image.points[1] = effectprim::Sum(effectprim::Sum(base, edge), shift);
            if (column > 0)
                DrawPrimCell(&count, column - 1, image.alpha, image.alpha, image.points[2], image.points[0],
                             image.points[1], image.points[3], &view, 0);
            image.points[2] = image.points[0];
            image.points[3] = image.points[1];
        });
    }
}

void CEffectPrim::RenderPrim106(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1 || image.alpha <= 0) continue;
        const int32_t low = TruncToInt32(image.values[1]);
        // Near the top the band narrows: from 80 it spans 10 degrees, from 85 only 5, and at 90
        // its two edges meet.
        const int32_t high = std::min(low + cellwalls::kBandDegrees, cellwalls::kTopElevation);
        C3dVector lastLow, lastHigh;
        const ArcWalk walk{image.spin, 20, image.tilt, ArcWalk::Wrap::Once, ArcWalk::Close::AtFullTurn, false,
                           cellwalls::kHeldColumn};
        WalkArc(walk, [&](int32_t column, int32_t t) {
            const C3dVector lower = cellwalls::StandingRingPoint(image, t, low);
            const C3dVector upper = cellwalls::StandingRingPoint(image, t, high);
            // At column 0 lastLow and lastHigh hold no point of this ring yet, so the first step
            // only records them.
            if (column > 0) {
                // Twice over: the additive presets show it twice as bright.
                for (int32_t again = 0; again < 2; ++again)
                    DrawPrimCell(&count, column - 1, image.alpha, image.alpha, lastLow, lower, upper, lastHigh, &view,
                                 0);
            }
            lastLow = lower;
            lastHigh = upper;
        });
    }
}

void CEffectPrim::RenderPrim105(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1 || image.alpha <= 0) continue;
        const float r = image.reach, s = image.values[0], d = image.scale;
        const float cx = image.points[1].x, cz = image.points[1].z;
        // Each unit of values[0] widens the outer edge by a tenth of the reach: 50 with a value of
        // 2 gives 60.
        const float outerR = r + 0.1f * s * r;
        C3dVector lastInner, lastOuter;
        const ArcWalk walk{image.spin, 20, image.tilt, ArcWalk::Wrap::Once, ArcWalk::Close::AtFullTurn, false,
                           cellwalls::kHeldColumn};
        WalkArc(walk, [&](int32_t column, int32_t t) {
            const C3dVector inner{cx + r * SinDeg(t) * CosDeg(image.value), r * CosDeg(t) - d,
                                  cz + r * SinDeg(t) * SinDeg(image.value)};
            // The outer edge is centred on the other side of the origin from the inner one, by
            // values[0] times the offset. The band therefore spans a distance along points[1] as
            // well as a difference in radius.
            const C3dVector outer{outerR * SinDeg(t) * CosDeg(image.value) - s * cx, outerR * CosDeg(t) - d,
                                  outerR * SinDeg(t) * SinDeg(image.value) - s * cz};
            if (column > 0)
                DrawPrimCell(&count, column - 1, image.alpha, image.alpha, lastInner, inner, outer, lastOuter, &view,
                             0);
            lastInner = inner;
            lastOuter = outer;
        });
    }
}
