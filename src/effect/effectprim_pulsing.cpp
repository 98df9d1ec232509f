// Camera-facing shapes whose size pulses with their phase and whose colour
// and blending come from a style number: pulsing squares, a glow of nested
// squares, and trails of copies thrown towards a target point.
#include <algorithm>
#include <cmath>

#include "3dlib/floatconv.h"
#include "3dlib/trig.h"
#include "effect/effectprim.h"
#include "effect/effectprim_billboards.h"
#include "effect/mapeffecttool.h"

using billboard::DrawFaced;
using billboard::QuadLook;

namespace {

// On this map the pulsing squares are held dim.
constexpr const char* kDimSquareMap = "ecl_fild01.rsw";
// A ceiling rather than a fixed value: a square that is already fainter keeps its own alpha.
constexpr int16_t kDimSquareAlpha = 100;
// How far style 25 lifts its square.
constexpr float kLiftedStyleHeight = 110.0f;

// A style without a drawing has `drawn` false, so the caller can still correct its records before
// leaving the quad out.
struct PulseStyle {
    bool drawn;
    uint8_t red, green, blue;
    int16_t blend;
};

// The colour and blend of a pulsing square's style (and sub-style for 9).
PulseStyle StyleOf(int32_t style, int32_t subStyle) {
    // Blend 0 adds to what is behind and 1 blends by alpha. Black needs blend 1, as in style 16,
    // since adding black changes nothing.
    switch (style) {
    case 0: return {true, 255, 255, 255, 1};
    case 1: return {true, 150, 150, 250, 0};
    case 2: return {true, 130, 130, 250, 0};
    case 3: return {true, 200, 200, 100, 0};
    case 4: return {true, 255, 255, 255, 1};
    case 7:
    case 23: return {true, 255, 255, 255, 0};
    case 8: return {true, 135, 255, 135, 1};
    case 9:
        switch (subStyle) {
        case 1: return {true, 255, 135, 135, 1};
        case 2: return {true, 255, 205, 135, 1};
        case 3: return {true, 255, 255, 135, 1};
        case 4: return {true, 255, 255, 255, 1};
        case 5: return {true, 135, 135, 255, 1};
        case 6: return {true, 255, 255, 255, 0};
        default: return {false, 0, 0, 0, 0};
        }
    case 10: return {true, 250, 250, 150, 0};
    case 11: return {true, 220, 250, 220, 0};
    case 12: return {true, 252, 171, 143, 1};
    case 13: return {true, 250, 100, 100, 0};
    case 14: return {true, 94, 0, 0, 1};
    case 15: return {true, 255, 200, 255, 1};
    case 16: return {true, 0, 0, 0, 1};
    case 17: return {true, 255, 180, 180, 1};
    case 18: return {true, 255, 255, 255, 0};
    case 24: return {true, 63, 72, 204, 0};
    case 25: return {true, 255, 255, 255, 0};
    default: return {false, 0, 0, 0, 0};
    }
}

// The angles come from the first two records, so the shapes of one primitive all get the same
// turn. Callers turn the corners while they are still offsets and add the centre afterwards.
void Face(const PrimImage (&images)[CEffectPrim::kImageCount], C3dVector (&c)[4]) {
    RotateQuadPoints(&c[0], &c[1], &c[2], &c[3], images[0].angle, images[1].angle);
}

// The square about the record's spin (corners a, a + 90, a + 180, a + 270).
void SpinSquare(float radius, int32_t spin, C3dVector (&c)[4]) {
    // The radius runs from centre to corner, so a side is about 1.41 times as long. A spin of 300
    // puts the corners at 300, 30, 120 and 210 degrees.
    for (int i = 0; i < 4; ++i) {
        const int32_t d = billboard::Wrap360(spin + 90 * i);
        c[i] = {radius * CosDeg(d), 0.0f, radius * SinDeg(d)};
    }
}

// The horizontal distance from the primitive to the record's target.
float TargetDistance(const C3dVector& from, const C3dVector& to) {
    // Height is left out, so a target straight above or below gives a distance of 0.
    const float dx = to.x - from.x, dz = to.z - from.z;
    return SqrtF(dx * dx + dz * dz);
}

}  // namespace

// Style and sub-style come from the first record and hold for all of them, while radius, spin,
// texture and position are each record's own. Drawing also changes the records: a capped alpha and
// a reset phase are written back.
void CEffectPrim::RenderPrim33(const C3dMatrix& view) {
    int32_t count = 0;
    const int32_t style = m_images[0].marks[2];
    const PulseStyle look = StyleOf(style, m_images[0].marks[3]);
    const bool dimMap = IsCurrentEffectMap(kDimSquareMap);
    for (PrimImage& image : m_images) {
        if (image.active != 1 || image.alpha < 1) continue;
        if (dimMap && image.alpha > kDimSquareAlpha) image.alpha = kDimSquareAlpha;
        // A phase that leaves the circle restarts at 0 instead of keeping its excess: 365 becomes
        // 0, not 5. Records of undrawn styles are reset too, as their test comes later.
        if (image.values[8] >= 360.0f || image.values[8] < 0.0f)
            image.values[8] = 0.0f;
        if (!look.drawn) continue;
        C3dVector c[4];
        SpinSquare(billboard::PulseRadius(image.reach, image.values[8], 1.0f), image.spin, c);
        // Shifted before the turn, so the offset turns with the square instead of staying along
        // the world's x.
        if (image.values[9] == 10.0f)
            for (C3dVector& p : c) p.x += 4.0f;
        Face(m_images, c);
        for (C3dVector& p : c) {
            p = billboard::Add(p, image.points[0]);
            if (style == 25) p.y -= kLiftedStyleHeight;
        }
        QuadLook quad;
        quad.blend = look.blend;
        quad.texture = image.marks[0];
        quad.absolute = true;
        quad.red = look.red, quad.green = look.green, quad.blue = look.blue;
        // Style 18 halves the alpha handed on, 200 to 100, and not the record's, which would
        // otherwise fade further with each draw.
        const auto alpha = static_cast<int16_t>(style == 18 ? image.alpha / 2 : image.alpha);
        DrawFaced(*this, &count, alpha, c, view, quad, !(style == 0 || style == 1 || style == 15));
    }
}

// Only the first record is drawn. Its layers go from widest to narrowest, so the bright core lands
// on top of the rest, and they share one triangle count.
void CEffectPrim::RenderPrim32(const C3dMatrix& view) {
    int32_t count = 0;
    const PrimImage& image = m_images[0];
    if (image.active != 1 || image.alpha < 1) return;
    const int32_t style = image.marks[0];
    const auto quad = [&](float multiplier, int16_t alpha, int16_t blend, uint8_t r, uint8_t g, uint8_t b) {
        C3dVector c[4];
        SpinSquare(billboard::PulseRadius(image.reach, image.values[8], multiplier), 0, c);
        Face(m_images, c);
        for (C3dVector& p : c) p = billboard::Add(p, image.points[0]);
        QuadLook look;
        look.blend = blend;
        look.red = r, look.green = g, look.blue = b;
        DrawFaced(*this, &count, alpha, c, view, look);
    };
    // Outer glow: at alpha 200, style 21 lays a square of 3 times the radius at 100, then one of
    // 1.7 times at 200.
    if (style == 21) {
        quad(3.0f, static_cast<int16_t>(image.alpha / 2), 0, 0, 0, 255);
        quad(1.7f, image.alpha, 0, 0, 0, 255);
    } else if (style == 20) {
        quad(1.3f, image.alpha, 0, 0, 0, 255);
    }
    // Blend 10 replaces what is behind instead of adding to it; variant 1 falls back to adding.
    const int16_t solid = m_variant == 1 ? 0 : 10;
    switch (style) {
    case 1: quad(1.0f, image.alpha, 0, 68, 42, 30); break;
    case 10: quad(1.0f, image.alpha, solid, 255, 50, 50); break;
    case 11: quad(1.0f, image.alpha, solid, 200, 200, 50); break;
    case 12: quad(1.0f, image.alpha, solid, 50, 50, 255); break;
    case 13: quad(1.0f, image.alpha, solid, 255, 255, 255); break;
    case 20:
    case 21: quad(1.0f, image.alpha, 0, 40, 40, 255); break;
    default: quad(1.0f, image.alpha, 0, 0, 0, 255); break;
    }
    switch (style) {
    case 1: quad(0.5f, image.alpha, 0, 255, 255, 255); break;
    case 10: quad(0.5f, image.alpha, 0, 255, 50, 50); break;
    case 11: quad(0.5f, image.alpha, 0, 200, 200, 50); break;
    case 12: quad(0.5f, image.alpha, 0, 50, 50, 255); break;
    case 13: quad(0.5f, image.alpha, 0, 100, 150, 100); break;
    case 20: quad(0.5f, image.alpha, 0, 150, 150, 255); break;
    case 21: quad(0.5f, image.alpha, 0, 250, 250, 255); break;
    default: quad(0.5f, image.alpha, 0, 255, 255, 0); break;
    }
}

void CEffectPrim::RenderPrim134(const C3dMatrix& view) {
    int32_t count = 0;
    const int32_t style = m_images[0].marks[2];
    constexpr uint8_t kBlues[4] = {55, 105, 75, 85};
    // Checked before the style is used as an index into the four tints.
    if (style < 0 || style > 3) return;
    // The copies' spacing divides by this byte; 0 leaves them out.
    const int32_t steps = m_images[0].marks[5];
    if (steps == 0) return;
    for (const PrimImage& image : m_images) {
        if (image.active != 1 || image.alpha <= 0) continue;
        C3dVector outline[4];
        billboard::PulseOutline(billboard::PulseRadius(image.reach, image.values[8], 1.0f), image.spin,
                                image.values[10], outline);
        Face(m_images, outline);
        // The target gives the length of the flight, while the heading comes from the record's
        // tilt. At distance 100 with 20 steps, a counter of 5 puts the first copy 25 units out,
        // and a counter of 20 puts it at the full distance.
        const float along = TargetDistance(m_pos, image.points[0]) / static_cast<float>(steps) *
                            static_cast<float>(image.counter);
        QuadLook look;
        look.texture = image.marks[0];
        look.absolute = true;
        look.red = look.green = kBlues[style];
        for (int32_t k = 0; k < 5; ++k) {
            // Copies follow 2 units apart and wait at the start until their turn: 5 units along,
            // they stand at 5, 3, 1, 0 and 0.
            const float t = std::max(0.0f, along - 2.0f * static_cast<float>(k));
            const C3dVector centre{m_pos.x + t * CosDeg(image.tilt), m_pos.y - 12.0f, m_pos.z + t * SinDeg(image.tilt)};
            C3dVector c[4];
            for (int i = 0; i < 4; ++i) c[i] = billboard::Add(outline[i], centre);
            // The followers drop sharply behind the leader: alpha 255 gives 255, 135, 115, 95 and
            // 75. At 120 or less they are all invisible.
            const int32_t alpha = k == 0 ? image.alpha : std::max(0, image.alpha - (5 + k) * 20);
            DrawFaced(*this, &count, static_cast<int16_t>(alpha), c, view, look, true);
        }
    }
}

void CEffectPrim::RenderPrim133(const C3dMatrix& view) {
    int32_t count = 0;
    const int32_t style = m_images[0].marks[2];
    if (style != 0 && style != 3 && style != 4) return;
    for (const PrimImage& image : m_images) {
        if (image.active != 1 || image.alpha <= 0) continue;
        const float s = image.reach;
        const float d = TargetDistance(m_pos, image.points[0]);
        // Swings by a twentieth of the reach either way, the same amount for each copy: a reach of
        // 40 gives -2 to 2.
        const float pulse = SinDeg(TruncToInt32(image.values[8])) * s * 0.05f;
        // Copy 12 stands at the target's distance. The trail starts a third of the way out and
        // runs past it to 17 twelfths.
        for (int32_t k = 4; k <= 17; ++k) {
            const float kf = static_cast<float>(k);
            C3dVector c[4];
            // The radius grows faster than the distance: about 0.29 of the reach at k 4, 1.2 at k
            // 14 and 1.53 at k 17, before the pulse.
            billboard::PulseOutline(kf * s / 14.0f * (kf + 46.0f) / 50.0f + pulse, image.spin, image.values[10], c);
            Face(m_images, c);
            const float t = d / 12.0f * kf;
            const C3dVector centre{m_pos.x + t * CosDeg(image.tilt), m_pos.y - 12.0f, m_pos.z + t * SinDeg(image.tilt)};
            for (C3dVector& p : c) p = billboard::Add(p, centre);
            QuadLook look;
            look.absolute = true;
            if (style == 4) {
                // The texture steps along the trail through the frames.
                if (m_spriteFrameCount <= 0) return;
                // The second remainder keeps a negative sum in range: with 8 frames, -3 becomes
                // frame 5, and 10 becomes 2.
                const int32_t frame = ((image.marks[0] + k) % m_spriteFrameCount + m_spriteFrameCount) %
                                      m_spriteFrameCount;
                // The texture index is a signed byte, so a frame above 127 would turn negative.
                look.texture = static_cast<int8_t>(std::min(frame, 127));
                look.green = look.blue = 150;
                DrawFaced(*this, &count, image.alpha, c, view, look, true);
            } else {
                look.blend = 1;
                look.texture = image.marks[0];
                DrawFaced(*this, &count, image.alpha, c, view, look);
            }
        }
    }
}
