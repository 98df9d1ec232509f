// The sprite-layer primitives: the layers of one frame of the primitive's
// action drawn at every part record, scaled and tilted in depth like the
// actors' sprites and through the same sprite quad path and cache (ids 5 to
// 8, 21, 40, 46, 51, 84, 85 and 124).
#include <algorithm>
#include <cmath>

#include "3dlib/renderer.h"
#include "effect/effectprim.h"
#include "resource/actres.h"
#include "resource/sprres.h"

namespace {

// Added to both rows' rhw, as the actors' layers do.
constexpr float kRhwLift = 0.0001f;
constexpr uint32_t kOwnLayerColours = 0x200;

uint32_t LayerArgb(const CSprClip& clip) {
    return static_cast<uint32_t>(clip.a) << 24 | static_cast<uint32_t>(clip.r) << 16 |
           static_cast<uint32_t>(clip.g) << 8 | clip.b;
}

}  // namespace

void CEffectPrim::RenderPrim5(const C3dMatrix& view) {
    CActRes* act = GetActRes();
    CSprRes* spr = GetSprRes();
    if (!act || !spr || !g_renderer) return;
    const auto screenWidth = static_cast<float>(g_renderer->m_width);
    const auto screenHeight = static_cast<float>(g_renderer->m_height);
    // The depth factor the actors' sprites use: set with the screen size and
    // recomputed by the camera view as it tilts.
    const float g = g_spriteScale[0];
    const CMotion& motion =
        act->GetMotion(static_cast<uint32_t>(std::max(m_actionIndex, 0)), static_cast<uint32_t>(std::max(m_frameIndex, 0)));
    const int32_t parts = std::clamp(m_partCount, 0, kPartCount);
    for (int32_t k = 0; k < parts; ++k) {
        const PrimPart& part = m_parts[k];
        const float depth = view.TransformPoint(part.pos).z;
        float sx = 0.0f, sy = 0.0f, rhw = 0.0f;
        g_renderer->ProjectPoint(part.pos, view, &sx, &sy, &rhw);
        const float scale = g_renderer->GetScreenScale(rhw);
        const float z = part.size;
        for (const CSprClip& clip : motion.m_sprClips) {
            if (clip.sprIndex == -1) continue;
            const CSprImage* image = spr->GetImage(clip.sprType, clip.sprIndex);
            if (!image) continue;
            const float height = static_cast<float>(image->m_height * (image->m_halvedHeight + 1));
            const float width = static_cast<float>(image->m_width * (image->m_halvedWidth + 1));
            const float ky = z * clip.zoomY * scale, kx = z * clip.zoomX * scale;
            LayerQuad quad;
            quad.top = sy + static_cast<float>(clip.y) * ky;
            quad.bottom = sy + (static_cast<float>(clip.y) + height) * ky;
            if (!(quad.top < screenHeight) || !(quad.bottom > 0.0f)) continue;
            float left = sx + static_cast<float>(clip.x) * kx;
            float right = sx + (static_cast<float>(clip.x) + width) * kx;
            if (!(left < screenWidth) || !(right > 0.0f)) continue;
            if (clip.mirror & 1) std::swap(left, right);
            quad.left = left;
            quad.right = right;
            // Rows above the anchor count as nearer, rows below as farther.
            quad.bottomDepth = 1.0f / ((quad.bottom - sy) * g + depth) + kRhwLift;
            quad.topDepth = 1.0f / ((quad.top - sy) * g + depth) + kRhwLift;
            quad.color = (m_flags & kOwnLayerColours) ? LayerArgb(clip) : part.color;
            quad.angle = static_cast<float>(clip.angle) + m_roll;
            quad.image = image;
            DrawQuad(quad, spr->m_palette, static_cast<uint32_t>(m_primRenderFlags));
        }
    }
}
