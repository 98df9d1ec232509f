// The decorative passes of a sprite layer that the one-frame render flags
// select: glows, rising copies, afterimages, pulse rings, shaking edges and
// the tint flashes. Each is one or more extra quads of the layer's picture.
#include <algorithm>

#include "3dlib/floatconv.h"
#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "actor/renderobject.h"
#include "actor/viewpixels.h"
#include "base/random.h"
#include "resource/actres.h"

namespace {

constexpr uint32_t kAdditiveFlags = 5;
constexpr uint32_t kAfterimageFlags = 0x201;
constexpr uint32_t kWhiteRgb = 0xFFFFFF;

// The mask wraps instead of clamping, so -1 would become fully opaque; formulas that can go
// negative need a clamp before this call. rgb must have its top byte clear.
uint32_t WithAlpha(int32_t alpha, uint32_t rgb) { return static_cast<uint32_t>(alpha & 0xFF) << 24 | rgb; }

// The layer's integer box (shifted by h) grown by p pixels on every side;
// the x edges move outward whichever of them is the larger.
LayerQuad Grown(const LayerQuad& layer, const LayerBox& box, float offsetH, float p) {
    // Angle, image, depths and colour are copied from the layer, and only the edges are rebuilt. A
    // mirrored box with left 418 and right 383, grown by 3 without shift, becomes 421 and 380.
    LayerQuad q = layer;
    const float left = static_cast<float>(box.left) + offsetH;
    const float right = static_cast<float>(box.right) + offsetH;
    const bool rightIsLarger = right >= left;
    q.left = rightIsLarger ? left - p : left + p;
    q.right = rightIsLarger ? right + p : right - p;
    q.top = static_cast<float>(box.top) - p;
    q.bottom = static_cast<float>(box.bottom) + p;
    return q;
}

}  // namespace

void CRenderObject::RenderLayerEffects(LayerQuad& quad, const CSprClip& layer, const LayerBox& box, float offsetH,
                                       float bottomDepth, float topDepth, const uint32_t* palette,
                                       const CSprImage* image, uint32_t& primFlags, uint32_t color) {
    // A translucent colour replaces the plain layer flags, and the additive flag then wins over
    // both. This must precede RenderPulseRings, which checks the result.
    if ((color >> 24) < 255) primFlags = 1;
    if (m_renderFlags & RF_ADDITIVE) primFlags = kAdditiveFlags;
    if (m_renderFlags & RF_GLOW)
        RenderGlow(quad, layer, box, offsetH, bottomDepth, topDepth, palette, image, primFlags, color);

    if (m_renderFlags & RF_RISING_COPIES) {
        const int32_t t = m_effectStep;
        for (int32_t j = 1; j <= 10; ++j) {
            // Larger copies appear later and fade sooner: at step 100 copy 1 has alpha 45 and copy
            // 10 is clamped to 0. From step 131 the second formula fades them all out.
            const int32_t alpha = std::clamp(t <= 130 ? t - 5 * j - 50 : 245 - 10 * j - t, 0, 200);
            const float p = ViewPixels(static_cast<float>(3 * j));
            LayerQuad copy = Grown(quad, box, offsetH, p);
            // The depth grows with p, so each larger copy lies a little nearer than the one inside
            // it, and all lie in front of the layer.
            copy.bottomDepth = bottomDepth + p * 5e-6f + 1e-5f;
            copy.topDepth = topDepth + p * 5e-6f + 1e-5f;
            copy.color = WithAlpha(alpha, kWhiteRgb);
            DrawQuad(copy, palette, kAdditiveFlags);
        }
    }
    if (m_renderFlags & (RF_GREEN_GLOW | RF_RED_GLOW)) {
        // Both flags share the same pair of outlines; with both set, the RF_RED_GLOW colour is
        // used.
        const uint32_t rgb = (m_renderFlags & RF_RED_GLOW) ? 0x3737FFu : 0x059B05u;
        for (int32_t i = 1; i <= 2; ++i) {
            const float p = ViewPixels(static_cast<float>(i));
            LayerQuad copy = Grown(quad, box, offsetH, p);
            copy.bottomDepth = bottomDepth + p * 5e-6f + 1e-5f;
            copy.topDepth = topDepth + p * 5e-6f + 1e-5f;
            copy.color = WithAlpha(m_doubleGlowAlpha, rgb);
            DrawQuad(copy, palette, kAdditiveFlags);
        }
    }
    RenderAfterimages(quad, box, offsetH, bottomDepth, topDepth, palette,
                      static_cast<float>(box.bottom - box.top) * 0.05f);
    RenderPulseRings(quad, box, offsetH, bottomDepth, topDepth, palette, primFlags);
    // From here on the layer itself is altered. The copies above were built from box, so they do
    // not shake. An amplitude of 21 with bias 10 moves each edge by -10 to 10 before ViewPixels.
    ShakeOffsets(quad, box, offsetH, 21, 10);
    if (m_renderFlags & RF_TURNED) {
        float angle = static_cast<float>(layer.angle + m_rotation + 60);
        if (angle >= 360.0f) angle -= 360.0f;
        quad.angle = angle;
    }
    // Comes last so that it overrides the colour RenderPulseRings may have set.
    if (m_renderFlags & RF_RED_GLOW) quad.color = 0x643737FFu;
}

void CRenderObject::RenderGlow(LayerQuad& quad, const CSprClip& layer, const LayerBox& box, float offsetH,
                               float bottomDepth, float topDepth, const uint32_t* palette, const CSprImage*,
                               uint32_t&, uint32_t color) {
    // The counter advances once per layer drawn, not once per frame, so an object with more layers
    // pulses faster. The growth swings from 5 to 6.5 and back as the counter runs from 0 to 180.
    if (++m_glowCounter > 180) m_glowCounter = 0;
    const float g = ViewPixels(SinDeg(m_glowCounter) * 1.5f + 5.0f);
    LayerQuad glow = Grown(quad, box, offsetH, g);
    // A smaller 1/z puts the glow behind the layer, so only its grown rim stands out.
    glow.bottomDepth = bottomDepth - 5e-5f;
    glow.topDepth = topDepth - 5e-5f;
    glow.color = color;
    glow.angle = static_cast<float>(layer.angle + m_rotation);
    DrawQuad(glow, palette, kAdditiveFlags);
}

void CRenderObject::RenderAfterimages(const LayerQuad& quad, const LayerBox& box, float offsetH,
                                      float bottomDepth, float topDepth, const uint32_t* palette,
                                      float offsetScale) {
    if (!(m_renderFlags & RF_AFTERIMAGES)) return;
    // With the scale passed in, the four copies drift apart by a twentieth of the layer's height
    // per step: height 100 at step 10 gives 50 before ViewPixels. Alpha starts at 150 and reaches
    // 0 at step 30.
    const float d = ViewPixels(static_cast<float>(m_effectStep) * offsetScale);
    const int32_t alpha = std::max(0, 150 - 5 * m_effectStep);
    const float shifts[4][2] = {{d, 0.0f}, {-d, 0.0f}, {0.0f, d}, {0.0f, -d}};
    for (const auto& shift : shifts) {
        LayerQuad copy = Grown(quad, box, offsetH, 0.0f);
        copy.left += shift[0];
        copy.right += shift[0];
        copy.top += shift[1];
        copy.bottom += shift[1];
        copy.bottomDepth = bottomDepth + 0.1f;
        copy.topDepth = topDepth + 0.1f;
        copy.color = WithAlpha(alpha, kWhiteRgb);
        DrawQuad(copy, palette, kAfterimageFlags);
    }
}

void CRenderObject::RenderPulseRings(LayerQuad& quad, const LayerBox& box, float offsetH, float bottomDepth,
                                     float topDepth, const uint32_t* palette, uint32_t primFlags) {
    if (!(m_renderFlags & RF_PULSE_RINGS)) return;
    if (++m_ringCounter > 200) m_ringCounter = 0;
    if (primFlags != kAdditiveFlags) {
        for (int32_t o = 5; o <= 20; o += 5) {
            // Four rings spaced 5 apart widen together and start again from the middle at 20.
            // Counter 100 puts the first at 10 + 5 = 15 with alpha 25. Alpha stays within 0 to
            // 100.
            float g = static_cast<float>(m_ringCounter) * 0.1f + static_cast<float>(o);
            if (g >= 20.0f) g -= 20.0f;
            const int32_t alpha = TruncToInt32(100.0f - 5.0f * g);
            const float p = ViewPixels(g);
            LayerQuad ring = Grown(quad, box, offsetH, p);
            ring.bottomDepth = bottomDepth - p * 5e-6f - 1e-5f;
            ring.topDepth = topDepth - p * 5e-6f - 1e-5f;
            ring.color = WithAlpha(alpha, kWhiteRgb);
            DrawQuad(ring, palette, primFlags);
        }
    }
    // Applied even when additive blending suppressed the rings: the layer turns white at alpha
    // 150, losing its own colour and the ground light.
    quad.color = 0x96FFFFFFu;
}

void CRenderObject::ShakeOffsets(LayerQuad& quad, const LayerBox& box, float offsetH, int32_t amplitude,
                                 int32_t bias) {
    if (!(m_renderFlags & RF_SHAKE)) return;
    int32_t r[4];
    // Each edge gets its own random value, so the picture stretches as well as moves. The test
    // avoids a remainder by zero.
    for (int32_t& value : r) value = amplitude > 0 ? ClientRand() % amplitude : 0;
    quad.top = static_cast<float>(box.top) + ViewPixels(static_cast<float>(r[0] - bias));
    quad.bottom = static_cast<float>(box.bottom) + ViewPixels(static_cast<float>(r[1] - bias));
    quad.left = static_cast<float>(box.left) + offsetH + ViewPixels(static_cast<float>(r[2] - bias));
    quad.right = static_cast<float>(box.right) + offsetH + ViewPixels(static_cast<float>(r[3] - bias));
}

void CRenderObject::RenderTintPasses(const LayerQuad& quad, const uint32_t* palette) {
    if (m_renderFlags & RF_WHITE_FLASH) {
        const int32_t t = m_effectStep;
        if (t <= 11) {
            // Rises by 50 a step to 250, holds 255 for steps 6 to 8, then falls through 175, 95
            // and 15 before the flash ends after step 11.
            const int32_t alpha = t <= 5 ? 50 * t : t <= 8 ? 255 : (895 - 80 * t) & 0xFF;
            LayerQuad flash = quad;
            flash.color = WithAlpha(alpha, kWhiteRgb);
            DrawQuad(flash, palette, kAdditiveFlags);
        }
    }
    if (m_renderFlags & RF_BLUE_TINT) RenderTint(quad, 5, 5, 255, palette);
    if (m_renderFlags & RF_RED_TINT) RenderTint(quad, 255, 5, 5, palette);
}

void CRenderObject::RenderTint(const LayerQuad& quad, int32_t red, int32_t green, int32_t blue,
                               const uint32_t* palette) {
    const int32_t d = m_tintStep;
    if (d > 50) return;
    // Alpha climbs to 150 at step 10, holds 160 to step 20, then falls from 150 at step 21 to 5 at
    // step 50.
    const int32_t alpha = d <= 10 ? 15 * d : d <= 20 ? 160 : 255 - 5 * d;
    LayerQuad tint = quad;
    tint.color = WithAlpha(alpha, static_cast<uint32_t>((red & 0xFF) << 16 | (green & 0xFF) << 8 | (blue & 0xFF)));
    // Drawn twice because additive passes add up, giving a stronger tint than one pass at this
    // alpha.
    DrawQuad(tint, palette, kAdditiveFlags);
    DrawQuad(tint, palette, kAdditiveFlags);
}
