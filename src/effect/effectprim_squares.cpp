// One square (or a stack of them) per record: thrown out from a centre and
// stood in a vertical plane (43), orbiting on a vertical circle (44), a
// stack of slanted squares (103), flat on the ground at a world point (119,
// 122, 125; 86, 92) and spun in a vertical plane (126).
#include <cstdint>
#include <optional>

#include "3dlib/floatconv.h"
#include "3dlib/trig.h"
#include "effect/effectprim.h"
#include "effect/effectprim_quads.h"

using effectprim::QuadLook;
using effectprim::Sum;

namespace squares {

// RenderPrim43 tests this style twice: its square is laid out in the horizontal plane and then
// turned by two shared angles, where the other styles stand in the vertical plane of an azimuth.
constexpr int8_t kLevelStyle = 2;

// A style without an entry gives nothing, and the caller then skips the record instead of falling
// back on a default look.
std::optional<QuadLook> ThrownLook(int8_t style) {
    switch (style) {
    case 0: return QuadLook{effectprim::kAdd, 100, 150, 255};
    case 1: return QuadLook{effectprim::kAdd, 250, 250, 155};
    case 2: return QuadLook{effectprim::kAdd, 250, 100, 100};
    case 3: return QuadLook{effectprim::kAdd, 50, 50, 255};
    case 4: return QuadLook{effectprim::kAdd, 255, 50, 50};
    case 5: return QuadLook{effectprim::kAdd, 50, 255, 50};
    case 6: return QuadLook{effectprim::kAdd, 250, 100, 100, effectprim::kInFront};
    case 7: return QuadLook{effectprim::kAdd, 5, 5, 255, effectprim::kInFront};
    default: return std::nullopt;
    }
}

// Unlike ThrownLook this has an answer for any style: whatever is not 0, 1 or 2 gets the blended
// look, so the caller needs no test.
QuadLook OrbitLook(int8_t style) {
    switch (style) {
    case 0: return {effectprim::kAdd, 225, 225, 80};
    case 1: return {effectprim::kAdd, 255, 255, 255};
    case 2: return {effectprim::kAdd, 65, 184, 240, effectprim::kInFront};
    default: return {effectprim::kBlend, 200, 200, 255};
    }
}

// A level of the stack of id 103: one look, or two for style 11.
struct StackLook {
    QuadLook look;
    // Divides the record's alpha for this look, in whole numbers: an alpha of 200 is drawn at 20
    // with style 8 and at 66 with style 11. It must not be 0.
    int32_t alphaDivisor = 1;
};
// RenderPrim103 draws each level of this style twice, first the white look at a third of the
// alpha, then a red one added over it at full alpha.
constexpr int8_t kDoubleStyle = 11;

// Style 9 lies inside the range but has no entry, so its records are skipped like those of an
// unknown style.
std::optional<StackLook> StackStyle(int8_t style) {
    switch (style) {
    case 0: return StackLook{{effectprim::kAdd, 50, 50, 255}};
    case 1: return StackLook{{effectprim::kBlend, 164, 136, 55}};
    case 2: return StackLook{{effectprim::kBlend, 155, 255, 155}};
    case 3: return StackLook{{effectprim::kBlend, 130, 130, 255}};
    case 4: return StackLook{{effectprim::kBlend, 255, 50, 50}};
    case 5: return StackLook{{effectprim::kBlend, 5, 5, 5}};
    case 6: return StackLook{{effectprim::kBlend, 255, 255, 255}};
    case 7: return StackLook{{effectprim::kBlend, 255, 125, 255}};
    case 8: return StackLook{{effectprim::kBlend, 225, 225, 255}, 10};
    case 10: return StackLook{{effectprim::kAdd, 125, 125, 255}};
    case kDoubleStyle: return StackLook{{effectprim::kBlend, 255, 255, 255}, 3};
    default: return std::nullopt;
    }
}

std::optional<QuadLook> FlatLook(int8_t style) {
    switch (style) {
    case 0: return QuadLook{effectprim::kAdd, 80, 80, 255};
    case 1: return QuadLook{effectprim::kAdd, 80, 255, 80};
    case 2: return QuadLook{effectprim::kBlend, 255, 255, 255};
    case 3: return QuadLook{effectprim::kBlend, 70, 70, 70};
    default: return std::nullopt;
    }
}

// A level square around the world point `at`, its corners at `first` and
// the next three quarter turns.
void DrawFlatSquare(CEffectPrim& prim, int32_t* count, const PrimImage& image, int32_t first, const QuadLook& look,
                    const C3dMatrix& view, int8_t texture) {
    const auto corner = [&](int32_t a) { return Sum(image.points[0], effectprim::Toward(a, image.reach)); };
    effectprim::DrawLookQuad(prim, count, image.alpha, corner(first), corner(first + 90), corner(first + 180),
                             corner(first + 270), view, look, true, texture);
}

}  // namespace squares

void CEffectPrim::RenderPrim43(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        // A record at alpha 0 can still be alive, such as one that is waiting to start; it is left
        // out of the drawing without being switched off.
        if (image.active != 1 || image.alpha <= 0) continue;
        const std::optional<QuadLook> look = squares::ThrownLook(image.marks[0]);
        if (!look) continue;
        const float reach = image.reach;
        // The throw as a direction and a distance: spin is the elevation and tilt the azimuth. A
        // reach of 10 with spin 30 and tilt 0 gives (8.66, 5, 0).
        const C3dVector offset{reach * CosDeg(image.spin) * CosDeg(image.tilt), reach * SinDeg(image.spin),
                               reach * CosDeg(image.spin) * SinDeg(image.tilt)};
        // Distance from the square's centre to a corner, independent of the reach, which is how
        // far the square has been thrown.
        const float r = image.values[1];
        const int32_t b = TruncToInt32(image.values[2]);
        C3dVector c[4];
        for (int32_t j = 0; j < 4; ++j) {
            // The corners lie a quarter turn apart: a value of 10 puts them at 10, 100, 190 and
            // 280 degrees.
            const int32_t f = image.value + 90 * j;
            if (image.marks[0] == squares::kLevelStyle)
                c[j] = {r * CosDeg(f), 0.0f, r * SinDeg(f)};
            else
                c[j] = {CosDeg(b) * r * CosDeg(f), r * SinDeg(f), SinDeg(b) * r * CosDeg(f)};
        }
        // This turn has to come while the corners still lie around the origin; after the offset is
        // added it would act on the thrown position too. The angles come from records 0 and 1
        // whichever record is being drawn.
        if (image.marks[0] == squares::kLevelStyle)
            RotateQuadPoints(&c[0], &c[1], &c[2], &c[3], m_images[0].angle, m_images[1].angle);
        // The corners become world positions here. The calls whose corners include a centre point
        // pass true as the last flag, while ids 44 and 103, whose corners have none, pass false.
        for (C3dVector& corner : c) corner = Sum(Sum(corner, offset), image.points[0]);
        effectprim::DrawLookQuad(*this, &count, image.alpha, c[0], c[1], c[2], c[3], view, *look, true);
    }
}

void CEffectPrim::RenderPrim44(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1 || image.alpha <= 0) continue;
        const int32_t p = image.spin;
        const float r = image.reach, l = image.values[1], n = static_cast<float>(image.marks[1]);
        const float cp = CosDeg(p), sp = SinDeg(p);
        // In-plane (along, height) of the corners, then stood in the plane
        // of azimuth `tilt`.
        const auto corner = [&](float radius, float sideways, float lift) {
            const float along = cp * radius + sideways;
            const float height = sp * radius + lift;
            return C3dVector{along * CosDeg(image.tilt), height, along * SinDeg(image.tilt)};
        };
        // The quad reaches n * l either way along the radius and l either way across it, so n
        // stretches it outwards and an n of 0 flattens it to a line. With p 0, r 10, l 2 and n 3
        // the corners lie at 16 and 4 along and at -2 and 2 in height.
        const C3dVector c1 = corner(r + n * l, sp * l, -cp * l);
        const C3dVector c2 = corner(r + n * l, -sp * l, cp * l);
        const C3dVector c3 = corner(r - n * l, -sp * l, cp * l);
        const C3dVector c4 = corner(r - n * l, sp * l, -cp * l);
        effectprim::DrawLookQuad(*this, &count, image.alpha, c1, c2, c3, c4, view, squares::OrbitLook(image.marks[0]),
                                 false);
    }
}

void CEffectPrim::RenderPrim103(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1 || image.alpha <= 0) continue;
        const std::optional<squares::StackLook> style = squares::StackStyle(image.marks[4]);
        if (!style) continue;
        float h = -image.values[0];
        float r = image.scale;
        // A level count of 0 or less draws nothing.
        for (int32_t i = 0; i < image.marks[0]; ++i) {
            if (i >= 1) {
                h += image.values[1];
                // The shrink gets smaller with each level: 2.0, 1.8, then 1.6 times the reach. A
                // scale of 20 and a reach of 1 give radii of 20, 18, 16.2 and 14.6.
                r -= (2.2f - 0.2f * static_cast<float>(i)) * image.reach;
            }
            // Each level is turned an eighth of a turn against the one below it in the count, so
            // the corners of one fall between those of the next. A value of 300 gives 390 at level
            // 2, brought back to 30.
            int32_t a = 45 * i + image.value;
            if (a > 359) a %= 360;
            const auto corner = [&](int32_t angle, float y) { return C3dVector{r * CosDeg(angle), y, r * SinDeg(angle)}; };
            // Two neighbouring corners sit one unit off the other two, which gives the level its
            // slant.
            const C3dVector c1 = corner(a, h - 1.0f), c2 = corner(a + 90, h - 1.0f);
            const C3dVector c3 = corner(a + 180, h), c4 = corner(a + 270, h);
            effectprim::DrawLookQuad(*this, &count, image.alpha / style->alphaDivisor, c1, c2, c3, c4, view,
                                     style->look, false);
            if (image.marks[4] == squares::kDoubleStyle)
                effectprim::DrawLookQuad(*this, &count, image.alpha, c1, c2, c3, c4, view,
                                         QuadLook{effectprim::kAdd, 255, 55, 55}, false);
        }
    }
}

void CEffectPrim::RenderPrim119(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1 || image.alpha <= 0) continue;
        const std::optional<QuadLook> look = squares::FlatLook(image.marks[3]);
        if (!look) continue;
        // The extra quarter turn leaves the outline as it is and only changes which corner comes
        // first. The tilt grows by 30 an update in ProcessPrim126, which also moves id 119.
        squares::DrawFlatSquare(*this, &count, image, image.tilt + 90, *look, view, 0);
    }
}

void CEffectPrim::RenderPrim86(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1 || image.alpha <= 0) continue;
        QuadLook look{effectprim::kBlend, 200, 200, 255};
        int32_t texture = 0;
        if (image.marks[1] == 1) {
            // Four textures in turn, six updates each.
            look = {effectprim::kBlend, 205, 205, 255};
            // Counts 1 to 5 show texture 0, 6 to 11 texture 1, and 24 starts again at 0. The test
            // for a positive count matters because a waiting record counts up from below 0, where
            // the remainder could be negative.
            texture = image.counter > 0 ? image.counter / 6 % 4 : 0;
        } else if (image.marks[1] == 2) {
            look = {effectprim::kBlend, 0, 255, 0};
        }
        // Only this record is passed over; the next may use another texture.
        if (!effectprim::TextureUsable(*this, texture)) continue;
        // The value is the flight heading, so 45 degrees more turns a side of the square, not a
        // corner, towards the way it flies.
        squares::DrawFlatSquare(*this, &count, image, image.value + 45, look, view, static_cast<int8_t>(texture));
    }
}

void CEffectPrim::RenderPrim126(const C3dMatrix& view) {
    int32_t count = 0;
    const QuadLook look{effectprim::kAdd, 80, 255, 80};
    for (const PrimImage& image : m_images) {
        if (image.active != 1 || image.alpha <= 0) continue;
        const int32_t b = image.value;
        const float r = image.reach;
        // The plane's azimuth is the heading set by ProcessPrim126, so the square spins in the
        // plane it flies along. The reach runs from centre to corner: 10 gives a side of about
        // 14.1.
        const auto corner = [&](int32_t a) {
            return Sum(image.points[0], {CosDeg(a) * r * CosDeg(b), SinDeg(a) * r, CosDeg(a) * r * SinDeg(b)});
        };
        const int32_t t = image.tilt;
        effectprim::DrawLookQuad(*this, &count, image.alpha, corner(t + 90), corner(t + 180), corner(t + 270),
                                 corner(t), view, look, true);
    }
}
