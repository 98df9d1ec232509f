#include "ui/controls/uirpdata.h"

#include "3dlib/renderer.h"
#include "3dlib/texture.h"

namespace {

// Depth and 1/w of every window quad: in front of the whole scene.
constexpr float kQuadZ = 0.000001f;
constexpr float kQuadRhw = 0.999999f;

// A quad from the renderer's pool for this frame; null without a renderer.
RenderQuadPrim* MakeQuad(float left, float top, float right, float bottom, uint32_t color, CTexture* texture,
                         float uRight, float vBottom, float uLeft, float vTop) {
    if (!g_renderer) return nullptr;
    RenderQuadPrim* quad = g_renderer->BorrowQuadPrimitive();
    if (!quad) return nullptr;
    quad->texture = texture;
    const float xs[4] = {left, right, left, right};
    const float ys[4] = {top, top, bottom, bottom};
    const float us[4] = {uLeft, uRight, uLeft, uRight};
    const float vs[4] = {vTop, vTop, vBottom, vBottom};
    for (int i = 0; i < 4; ++i) {
        TLVertex& v = quad->quad[i];
        v.x = xs[i];
        v.y = ys[i];
        v.z = kQuadZ;
        v.rhw = kQuadRhw;
        v.diffuse = color;
        v.u = us[i];
        v.v = vs[i];
    }
    return quad;
}

}  // namespace

UIRPData::~UIRPData() { delete m_surface; }

void UIRPData::SetColorQuad(int32_t w, int32_t h, uint32_t color) {
    m_quads.clear();
    if (RenderQuadPrim* quad = MakeQuad(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h), color, nullptr,
                                        0.0f, 0.0f, 0.0f, 0.0f))
        m_quads.push_back(quad);
}

void UIRPData::AddQuadWithTexture(int32_t x, int32_t y, CTexture* texture, uint32_t color, int32_t w, int32_t h) {
    if (!texture || texture->m_width <= 0 || texture->m_height <= 0) return;
    // Half a texel in: the image's edge texels are sampled whole.
    const float tw = static_cast<float>(texture->m_width);
    const float th = static_cast<float>(texture->m_height);
    const float usedW = static_cast<float>(texture->m_usedWidth ? texture->m_usedWidth : texture->m_width);
    const float usedH = static_cast<float>(texture->m_usedHeight ? texture->m_usedHeight : texture->m_height);
    if (RenderQuadPrim* quad =
            MakeQuad(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + w), static_cast<float>(y + h),
                     color, texture, (usedW + 0.5f) / tw, (usedH + 0.5f) / th, 0.5f / tw, 0.5f / th))
        m_quads.push_back(quad);
}
