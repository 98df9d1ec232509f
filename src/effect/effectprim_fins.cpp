// Thin upright shapes: a strip of five texture bands that scrolls up or down
// and steps through three textures (79), three fins standing out from a
// ring (75) and a spike of two crossed triangles (81).
#include <cstdint>

#include "3dlib/floatconv.h"
#include "3dlib/trig.h"
#include "effect/effectprim.h"
#include "effect/effectprim_quads.h"

using effectprim::QuadLook;

namespace fins {

// The strip scrolls through this height.
constexpr float kScrollHeight = 40.0f;
// Five bands need six edges, values[0] to values[5], because each band reads its own entry and the
// next.
constexpr int32_t kBands = 5;

bool ScrollsDown(int8_t direction) { return direction == 1 || direction == 10; }

QuadLook StripLook(int8_t direction) {
    if (direction == 1) return {effectprim::kAdd, 55, 55, 255};
    if (direction == 10) return {effectprim::kAdd, 255, 55, 255};
    return {effectprim::kBlend};
}

}  // namespace fins

void CEffectPrim::RenderPrim79(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1 || image.alpha <= 0) continue;
        // A period of 0 scrolls nothing; the texture cycle of three periods
        // is taken wide, so a huge period cannot overflow it.
        int32_t n = TruncToInt32(image.scale);
        float o = fins::kScrollHeight;
        int32_t q = 0;
        if (n == 0) {
            n = 1;
        } else {
            // For a positive period q stays within 0 to 3n - 1, so q / n is 0, 1 or 2. With n = 20
            // and a counter of 50, q is 50, the texture shift is 2, o is 10 * 40 / 20 = 20 and f
            // below is 0.5.
            q = static_cast<int32_t>(static_cast<int64_t>(image.counter) % (3 * static_cast<int64_t>(n)));
            o = static_cast<float>(static_cast<int64_t>(image.counter) % n) * fins::kScrollHeight / static_cast<float>(n);
        }
        const bool down = fins::ScrollsDown(image.marks[1]);
        if (down) o = fins::kScrollHeight - o;
        const QuadLook look = fins::StripLook(image.marks[1]);
        const float w = image.reach, z = image.points[0].z;
        const int32_t bands = n == 1 ? 1 : fins::kBands;
        // 0.025 is 1 / kScrollHeight, so f is the scrolled share, from 0 to 1. The two have to
        // change together.
        const float f = o * 0.025f;
        for (int32_t i = 0; i < bands; ++i) {
            float top = o - image.values[i], bottom = o - image.values[i + 1];
            // Marks above 10 shrink the strip by 10 / marks[2], so 20 halves it; 10 and below
            // leave the size alone.
            if (image.marks[2] > 10) {
                top = top * 10.0f / static_cast<float>(image.marks[2]);
                bottom = bottom * 10.0f / static_cast<float>(image.marks[2]);
            }
            // The three textures step every n updates.
            int32_t texture = down ? i % 3 - q / n : i % 3 + q / n;
            // One correction is enough: i % 3 and the shift are each at most 2, so the index lies
            // between -2 and 4 before it is brought back into 0 to 2.
            if (down && texture < 0) texture += 3;
            if (!down && texture > 2) texture -= 3;
            if (!effectprim::TextureUsable(*this, texture)) continue;
            // The end bands are cut where the scroll has moved them.
            float vNear = 1.0f, vFar = 0.0f;
            if (i == 0) {
                // The first band loses the share f at its top and the last one keeps just that
                // share, so together they make up one band. With edges 40 apart and no shrinking,
                // the ends of the strip stand still while the picture moves through it. Moving
                // vFar and vNear along cuts the texture instead of squeezing it.
                top = top - (top - bottom) * f;
                vFar = f;
            } else if (i == fins::kBands - 1) {
                bottom = bottom + (top - bottom) * (1.0f - f);
                vNear = f;
            }
            C3dVector c1{-w / 2.0f, bottom, z}, c2{w / 2.0f, bottom, z}, c3{w / 2.0f, top, z}, c4{-w / 2.0f, top, z};
            // A mark of 1 gives the strip a quarter turn: its width runs along z, and the stored z
            // becomes its x.
            if (image.marks[0] == 1) {
                c1 = {z, bottom, -w / 2.0f};
                c2 = {z, bottom, w / 2.0f};
                c3 = {z, top, w / 2.0f};
                c4 = {z, top, -w / 2.0f};
            }
            DrawPrimQuad(&count, image.alpha, c1, c2, c3, c4, &view, look.blend, static_cast<int8_t>(texture), false,
                         look.red, look.green, look.blue, vFar, vNear, 0.0f, 1.0f, 0);
        }
    }
}

void CEffectPrim::RenderPrim75(const C3dMatrix& view) {
    int32_t count = 0;
    const QuadLook look{effectprim::kAdd};
    for (const PrimImage& image : m_images) {
        if (image.active != 1 || image.alpha <= 0) continue;
        const float r = image.values[0], w = image.reach, h = image.scale;
        for (int32_t i = 0; i < 3; ++i) {
            // The fins stand one degree apart around the record's angle; the wrap matters at the
            // seam, where an angle of 0 gives 359, 0 and 1.
            const int32_t a = effectprim::IntoTurn(image.value - 1 + i);
            const bool middle = i == 1;
            // The outer edge is taller than the inner one. With a scale of 10 the middle fin rises
            // from 2 to 10, and its neighbours from 1 to 4 at a third of the alpha.
            const float outerHeight = middle ? h : 0.4f * h;
            const float innerHeight = middle ? 0.2f * h : 0.1f * h;
            const C3dVector c1 = effectprim::Toward(a, r), c2 = effectprim::Toward(a, r + w);
            effectprim::DrawLookQuad(*this, &count, middle ? image.alpha : image.alpha / 3, c1, c2,
                                     effectprim::Raised(c2, outerHeight), effectprim::Raised(c1, innerHeight), view,
                                     look, false);
        }
    }
}

void CEffectPrim::RenderPrim81(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1 || image.alpha <= 0) continue;
        const float r = image.reach, h = image.values[3];
        // The length follows the sine of the spin between 0 and twice the reach: 2r at 90 degrees
        // and nothing at 270, where the tip falls back onto the base.
        const float length = r + r * SinDeg(image.spin);
        const int32_t e = image.tilt, a = image.value;
        // Tilt and value aim the spike from its base at height -h. As up is negative y, a tilt of
        // -90 points it straight up.
        const C3dVector tip{CosDeg(e) * length * CosDeg(a), SinDeg(e) * length - h, CosDeg(e) * length * SinDeg(a)};
        const QuadLook look{effectprim::kAdd, effectprim::ByteOf(image.values[0]), effectprim::ByteOf(image.values[1]),
                            effectprim::ByteOf(image.values[2])};
        // Passing the tip for two corners folds the quad into a triangle. Its base is one unit
        // wide along x, and the second triangle has its base along z, so the spike does not vanish
        // when one of them is seen edge-on.
        effectprim::DrawLookQuad(*this, &count, image.alpha, {0.5f, -h, 0.0f}, tip, tip, {-0.5f, -h, 0.0f}, view, look,
                                 false);
        effectprim::DrawLookQuad(*this, &count, image.alpha, {0.0f, -h, 0.5f}, tip, tip, {0.0f, -h, -0.5f}, view, look,
                                 false);
    }
}
