// Closed solids of quads: a turned box of four walls with a floor (37) or
// styled walls (64), plain boxes and a lit stretch that runs around their
// edge (90), a spinning and bobbing cube (114), a sphere of latitude bands
// (104) and three shells of small squares on a sphere (61).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>

#include "3dlib/floatconv.h"
#include "3dlib/trig.h"
#include "effect/effectprim.h"
#include "effect/effectprim_quads.h"

using effectprim::ArcWalk;
using effectprim::QuadLook;
using effectprim::Raised;
using effectprim::Sum;

namespace solids {

// The ground corners of a box, A B C D, lie one unit above the ground.
constexpr float kBoxBase = -1.0f;

// The four base corners in order around the edge: before any turn A is (+x, +z), B (+x, -z), C
// (-x, -z) and D (-x, +z). Neighbours in the list share a wall, and A-C and B-D are the diagonals;
// the wall, runner and cross drawing all rely on that order.
struct Box {
    C3dVector a, b, c, d;
};

// A box's corners kept in the record as A = points 2, B = 0, C = 1, D = 3.
void KeepCorners(PrimImage& image, const Box& box) {
    image.points[2] = box.a;
    image.points[0] = box.b;
    image.points[1] = box.c;
    image.points[3] = box.d;
}

// Turns the corners about the vertical axis through the local origin by image.value degrees.
// values[0] and values[1] are half the sides, so 3 and 2 make a box 6 by 4. At 90 degrees its
// corner A goes from (3, 2) to (-2, 3).
Box TurnedBox(const PrimImage& image) {
    const float x = image.values[0], z = image.values[1];
    const int32_t v = image.value;
    const auto rot = [&](float px, float pz) {
        return C3dVector{px * CosDeg(v) - pz * SinDeg(v), kBoxBase, px * SinDeg(v) + pz * CosDeg(v)};
    };
    return {rot(x, z), rot(x, -z), rot(-x, -z), rot(-x, z)};
}

// The corners of TurnedBox at angle 0. The walls must stay parallel to the axes because DrawRunner
// slides a corner by changing only its x or only its z.
Box SquareBox(const PrimImage& image) {
    const float x = image.values[0], z = image.values[1];
    return {{x, kBoxBase, z}, {x, kBoxBase, -z}, {-x, kBoxBase, -z}, {-x, kBoxBase, z}};
}

// A wall from one base corner to the next, its texture upright.
void DrawWall(CEffectPrim& prim, int32_t* count, int32_t alpha, const C3dVector& from, const C3dVector& to,
              float height, const QuadLook& look, const C3dMatrix& view) {
    // The corners go round the quad: along the base, then back along the top. Swapping the two
    // raised points would cross the quad over itself.
    effectprim::DrawLookQuad(prim, count, alpha, from, to, Raised(to, height), Raised(from, height), view, look,
                             false);
}

// Each wall starts at the corner where the one before ended, and the last returns to A. The shared
// count runs on through all four, so the caller passes the same one for everything it draws in a
// pass.
void DrawFourWalls(CEffectPrim& prim, int32_t* count, int32_t alpha, const Box& box, float height,
                   const QuadLook& look, const C3dMatrix& view) {
    DrawWall(prim, count, alpha, box.a, box.b, height, look, view);
    DrawWall(prim, count, alpha, box.b, box.c, height, look, view);
    DrawWall(prim, count, alpha, box.c, box.d, height, look, view);
    DrawWall(prim, count, alpha, box.d, box.a, height, look, view);
}

std::optional<QuadLook> StyledBoxLook(const PrimImage& image) {
    // The style is a float compared exactly, so only whole values match: 3 or 0.5 finds no look
    // and the caller draws no walls.
    const float style = image.values[3];
    if (style == 0.0f) return QuadLook{effectprim::kAdd};
    if (style == 1.0f) return QuadLook{effectprim::kBlend, 235, 255, 235};
    if (style == 2.0f) return QuadLook{effectprim::kBlend, 80, 80, 80};
    // Only this style reads values[4] and values[5]: their sum sets the blue part, while red and
    // green stay at 255.
    if (style == 4.0f) return QuadLook{effectprim::kBlend, 255, 255, effectprim::ByteOf(image.values[4] + image.values[5])};
    // Other styles have no colour of their own: nothing is drawn.
    return std::nullopt;
}

// The lit stretch of the runner: its head `p` along the edge from A, `l`
// long, carried over a corner onto the next leg. Every leg is measured with
// X, whatever Z is.
void DrawRunner(CEffectPrim& prim, int32_t* count, PrimImage& image, Box box, const QuadLook& look,
                const C3dMatrix& view) {
    // The head position p picks one of four legs, each 2 * x long: A to B, B to C, C to D, D to A.
    // The box is a copy, so its corners can be moved to the ends of the lit stretch before the
    // walls are drawn.
    const float x = image.values[0], z = image.values[1], height = image.values[2], l = image.values[3];
    const float p = image.reach;
    const int32_t alpha = image.alpha;
    float overflow = 0.0f;
    if (p < 2.0f * x) {
        box.a.z = z - p;
        box.b.z = box.a.z - l;
        // The tail has passed the corner: the end is held there and the rest goes onto the next
        // wall. With x = z = 5, l = 3 and p = 9, A.z is -4 and B.z would be -7. It is held at -5,
        // overflow is 2 and C.x becomes 3, so lengths 1 and 2 add up to l.
        if (box.b.z < -z) {
            box.b.z = -z;
            overflow = -z - (z - p - l);
            box.c.x = x - overflow;
        }
        DrawWall(prim, count, alpha, box.a, box.b, height, look, view);
        // The second piece is right only after an overflow, when B sits on the true corner.
        // Otherwise B is the tail of the stretch, somewhere along the wall, and C has not been
        // moved.
        if (overflow > 0.0f) DrawWall(prim, count, alpha, box.b, box.c, height, look, view);
    } else if (p < 4.0f * x) {
        box.b.x = x - (p - 2.0f * x);
        box.c.x = box.b.x - l;
        if (box.c.x < -x) {
            box.c.x = -x;
            overflow = -x - (box.b.x - l);
            box.d.z = -z + overflow;
        }
        DrawWall(prim, count, alpha, box.b, box.c, height, look, view);
        if (overflow > 0.0f) DrawWall(prim, count, alpha, box.c, box.d, height, look, view);
    } else if (p < 6.0f * x) {
        box.c.z = (p - 4.0f * x) - z;
        box.d.z = box.c.z + l;
        if (box.d.z > z) {
            box.d.z = z;
            overflow = box.c.z + l - z;
            box.a.x = -x + overflow;
        }
        DrawWall(prim, count, alpha, box.c, box.d, height, look, view);
        if (overflow > 0.0f) DrawWall(prim, count, alpha, box.d, box.a, height, look, view);
    } else {
        // This leg takes every p from 6 * x up, with no upper test. D starts at -x and reaches the
        // far corner at p = 8 * x, so the head is on the edge only up to there.
        box.d.x = (p - 6.0f * x) - x;
        box.a.x = box.d.x + l;
        if (box.a.x > x) {
            box.a.x = x;
            overflow = box.d.x + l - x;
            box.b.z = z - overflow;
        }
        DrawWall(prim, count, alpha, box.d, box.a, height, look, view);
        if (overflow > 0.0f) DrawWall(prim, count, alpha, box.a, box.b, height, look, view);
    }
    // Stores the moved corners over the full square that RenderPrim90 kept just before, so a
    // runner's points describe the lit stretch and not the whole box.
    KeepCorners(image, box);
}

// The looks of the three shells RenderPrim61 draws. Only the outer one can choose its texture
// slot; the inner and middle shells use slot 0.
struct ShellLooks {
    QuadLook inner, middle, outer;
    int8_t outerTexture = 1;
};

ShellLooks ShellStyle(int8_t style) {
    // One colour for all three shells: the inner two are added to the scene and the outer one is
    // blended over it.
    const auto same = [](uint8_t r, uint8_t g, uint8_t b) {
        return ShellLooks{{effectprim::kAdd, r, g, b}, {effectprim::kAdd, r, g, b}, {effectprim::kBlend, r, g, b}};
    };
    switch (style) {
    case 2: return same(255, 155, 0);
    case 3: return same(255, 100, 0);
    case 4: return same(255, 150, 255);
    case 5: {
        // Starts from the common pattern, then makes the outer shell additive and moves it to
        // texture slot 0, so all three shells differ only in size and place.
        ShellLooks looks = same(100, 100, 255);
        looks.outer.blend = effectprim::kAdd;
        looks.outerTexture = 0;
        return looks;
    }
    // Takes 0, 1 and any other style without a case, so here an unknown style still draws, unlike
    // in StyledBoxLook. Each shell has its own shade of green.
    default:
        return {{effectprim::kAdd, 205, 255, 205}, {effectprim::kAdd, 155, 255, 155}, {effectprim::kBlend, 225, 255, 225}};
    }
}

}  // namespace solids

void CEffectPrim::RenderPrim37(const C3dMatrix& view) {
    int32_t count = 0;
    const QuadLook walls{effectprim::kBlend};
    const QuadLook floor{effectprim::kAdd};
    for (PrimImage& image : m_images) {
        // A record skipped here also keeps its points as they were, since the corners are stored
        // only further down.
        if (image.active != 1 || image.alpha <= 0) continue;
        const solids::Box box = solids::TurnedBox(image);
        solids::KeepCorners(image, box);
        solids::DrawFourWalls(*this, &count, image.alpha, box, image.values[2], walls, view);
        // Both faces of the floor, at half the walls' alpha.
        const int32_t half = image.alpha / 2;
        effectprim::DrawLookQuad(*this, &count, half, box.a, box.b, box.c, box.d, view, floor, false);
        // The same four corners in reverse order, which turns the quad's winding round so that it
        // faces the other way.
        effectprim::DrawLookQuad(*this, &count, half, box.d, box.c, box.b, box.a, view, floor, false);
    }
}

void CEffectPrim::RenderPrim64(const C3dMatrix& view) {
    int32_t count = 0;
    for (PrimImage& image : m_images) {
        if (image.active != 1 || image.alpha <= 0) continue;
        // The corners are kept whatever the style, as for the other boxes.
        const solids::Box box = solids::TurnedBox(image);
        solids::KeepCorners(image, box);
        const std::optional<QuadLook> look = solids::StyledBoxLook(image);
        if (!look) continue;
        const float height = image.values[2];
        solids::DrawFourWalls(*this, &count, image.alpha, box, height, *look, view);
        // Style 2 adds two walls along the diagonals, which cross in the middle of the box. They
        // are twice as strong as the sides, up to the limit: alpha 100 gives 200, and 150 gives
        // 255.
        if (image.values[3] == 2.0f) {
            const int32_t bright = std::min(2 * image.alpha, 255);
            solids::DrawWall(*this, &count, bright, box.a, box.c, height, *look, view);
            solids::DrawWall(*this, &count, bright, box.b, box.d, height, *look, view);
        }
    }
}

void CEffectPrim::RenderPrim90(const C3dMatrix& view) {
    int32_t count = 0;
    for (int32_t k = 0; k < kImageCount; ++k) {
        PrimImage& image = m_images[k];
        if (image.active != 1 || image.alpha <= 0) continue;
        const bool blue = image.values[4] >= 10.0f;
        const solids::Box box = solids::SquareBox(image);
        solids::KeepCorners(image, box);
        // The record's place in the array decides its role: 0 and 1 are whole boxes, the later
        // ones are runners. Moving a record to another index would change what it draws.
        if (k < 2) {
            const QuadLook look = blue ? QuadLook{effectprim::kAdd, 100, 100, 250} : QuadLook{effectprim::kAdd, 200, 250, 200};
            solids::DrawFourWalls(*this, &count, image.alpha, box, image.values[2], look, view);
        } else {
            const QuadLook look = blue ? QuadLook{effectprim::kAdd, 50, 50, 250} : QuadLook{effectprim::kAdd, 150, 250, 150};
            solids::DrawRunner(*this, &count, image, box, look, view);
        }
    }
}

void CEffectPrim::RenderPrim114(const C3dMatrix& view) {
    int32_t count = 0;
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        const float big = image.reach;
        const int32_t t = image.value;
        // The corner radius swings between 0.8 and 1.0 of reach as tilt goes round: with reach 10
        // it is 9 at tilt 0, 10 at 90 and 8 at 270. The cube's height stays at reach.
        const float r = 0.8f * big + 0.1f * big * (1.0f + SinDeg(image.tilt));
        // The bob uses the same angle as the spin, so the cube moves up and down by 2 exactly once
        // per turn.
        const float y = image.values[0] + 2.0f * SinDeg(t);
        const auto upper = [&](int32_t a) { return C3dVector{r * CosDeg(a), y, r * SinDeg(a)}; };
        const C3dVector p0 = upper(t), p1 = upper(t + 90), p2 = upper(t + 180), p3 = upper(t + 270);
        // Same slots as KeepCorners, written by hand: the first corner in 2, then 0, 1 and 3.
        image.points[2] = p0;
        image.points[0] = p1;
        image.points[1] = p2;
        image.points[3] = p3;
        const C3dVector q0 = Raised(p0, big), q1 = Raised(p1, big), q2 = Raised(p2, big), q3 = Raised(p3, big);
        // Red and green share this mark. The cast takes it modulo 256, so a stored -56 is read as
        // 200.
        const auto c = static_cast<uint8_t>(image.marks[0]);
        // Each face its own shade of blue, as if lit from one side.
        const auto face = [&](const C3dVector& a, const C3dVector& b, const C3dVector& cc, const C3dVector& d,
                              uint8_t blue) {
            effectprim::DrawLookQuad(*this, &count, image.alpha, a, b, cc, d, view, QuadLook{effectprim::kAdd, c, c, blue},
                                     false);
        };
        face(p0, p1, p2, p3, 250);
        face(p0, p1, q1, q0, 220);
        face(p1, p2, q2, q1, 190);
        face(p2, p3, q3, q2, 130);
        face(p3, p0, q0, q3, 160);
        face(q0, q1, q2, q3, 250);
    }
}

void CEffectPrim::RenderPrim104(const C3dMatrix& view) {
    int32_t count = 0;
    const QuadLook look{effectprim::kBlend, 250, 250, 255};
    for (const PrimImage& image : m_images) {
        if (image.active != 1 || image.spin < 0) continue;
        const float r = image.reach, d = image.scale;
        const float cx = image.points[1].x, cz = image.points[1].z;
        // Ten bands of 18 degrees from pole to pole. The lower edge of one band is computed by the
        // same formula as the upper edge of the next, so they meet without a gap.
        for (int32_t f = 0; f < 180; f += 18) {
            const auto point = [&](int32_t band, int32_t a) {
                // scale shifts the sphere along y, where negative is up. With r and d both 10,
                // band 0 lies at y = 0, the equator at -10 and the other pole at -20, so the
                // sphere stands on the ground.
                return C3dVector{r * SinDeg(band) * CosDeg(a) + cx, r * CosDeg(band) - d, r * SinDeg(band) * SinDeg(a) + cz};
            };
            C3dVector lastUpper, lastLower;
            const ArcWalk walk{image.spin, 10, image.value, ArcWalk::Wrap::Once, ArcWalk::Close::AtFullTurn, false,
                               std::numeric_limits<int32_t>::max()};
            WalkArc(walk, [&](int32_t column, int32_t a) {
                const C3dVector upper = point(f, a), lower = point(f + 18, a);
                // Column 0 has no edge before it and only stores its own; from column 1 on, a quad
                // joins the stored edge to the new one.
                if (column > 0)
                    effectprim::DrawLookQuad(*this, &count, image.alpha, lastUpper, upper, lower, lastLower, view, look,
                                             false);
                lastUpper = upper;
                lastLower = lower;
            });
        }
    }
}

void CEffectPrim::RenderPrim61(const C3dMatrix& view) {
    int32_t count = 0;
    constexpr int32_t kRowAngles[3] = {315, 0, 45};
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        const solids::ShellLooks looks = solids::ShellStyle(image.marks[0]);
        const float r = image.scale;
        for (int32_t k = 0; k < 3; ++k) {
            const int32_t a1 = kRowAngles[k];
            const int32_t a2 = effectprim::IntoTurn(a1 + 90);
            // Written into the record on every draw, so a reach set elsewhere does not survive.
            // The rows get 2, 3 and 2, used as half the side of a tile: 6 by 6 on the middle row,
            // 4 by 4 on the outer two.
            image.reach = static_cast<float>(3 - std::abs(k - 1));
            const float s = static_cast<float>(TruncToInt32(image.reach));
            for (int32_t j = 0; j < 5; ++j) {
                // Five columns 45 degrees apart run from -90 to 90 around image.value, so the
                // tiles cover half a turn. b2 lies 90 degrees behind b1, just as a2 lies 90 ahead
                // of a1.
                const int32_t b1 = effectprim::IntoTurn(45 * j - 90 + image.value);
                const int32_t b2 = effectprim::IntoTurn(45 * j - 180 + image.value);
                // e1 runs level and e2 along the meridian, both at right angles to the direction
                // (a1, b1), so a tile lies flat against the sphere. The quarter-turn offsets of a2
                // and b2 are what make this hold.
                const C3dVector e1{CosDeg(b2) * s, 0.0f, SinDeg(b2) * s};
                const C3dVector e2{-CosDeg(a2) * SinDeg(b2) * s, SinDeg(a2) * s, CosDeg(a2) * CosDeg(b2) * s};
                const auto tile = [&](const C3dVector& p, const QuadLook& look, int8_t texture) {
                    if (!effectprim::TextureUsable(*this, texture)) return;
                    effectprim::DrawLookQuad(*this, &count, image.alpha, Sum(Sum(p, e1), e2),
                                             Sum(effectprim::Minus(p, e1), e2),
                                             effectprim::Minus(effectprim::Minus(p, e1), e2),
                                             effectprim::Minus(Sum(p, e1), e2), view, look, false, texture);
                };
                const auto shellPoint = [&](float radius, float drop) {
                    return C3dVector{radius * CosDeg(a1) * CosDeg(b1), radius * SinDeg(a1) - drop,
                                     radius * CosDeg(a1) * SinDeg(b1)};
                };
                // The inner shell's centre is 2 higher than that of the others: with r = 10 it
                // lies at y = -12, theirs at -10. The radii grow by 0.2 to keep the layers apart,
                // and values[0] widens only the outer one.
                tile(shellPoint(r, r + 2.0f), looks.inner, 0);
                tile(shellPoint(r + 0.2f, r), looks.middle, 0);
                tile(shellPoint(r + 0.4f + image.values[0], r), looks.outer, looks.outerTexture);
            }
        }
    }
}
