#include "ui/controls/uirpdata.h"

#include "3dlib/screenquads.h"
#include "3dlib/texture.h"

UIRPData::~UIRPData() { delete m_surface; }

void UIRPData::SetColorQuad(int32_t w, int32_t h, uint32_t color) {
    m_quads.clear();
    const QuadCorners corners =
        RectCorners(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h), 0.0f, 0.0f, 0.0f, 0.0f);
    if (RenderQuadPrim* quad = MakeScreenQuad(corners, color, nullptr)) m_quads.push_back(quad);
}

void UIRPData::AddQuadWithTexture(int32_t x, int32_t y, CTexture* texture, uint32_t color, int32_t w, int32_t h) {
    if (!texture || texture->m_width <= 0 || texture->m_height <= 0) return;
    // Half a texel in: the image's edge texels are sampled whole.
    const float usedW = static_cast<float>(texture->m_usedWidth ? texture->m_usedWidth : texture->m_width);
    const float usedH = static_cast<float>(texture->m_usedHeight ? texture->m_usedHeight : texture->m_height);
    if (RenderQuadPrim* quad = MakeScreenQuad(TexelRectCorners(static_cast<float>(x), static_cast<float>(y),
                                                               static_cast<float>(w), static_cast<float>(h), *texture,
                                                               usedW, usedH, 0.5f, 0.5f),
                                              color, texture))
        m_quads.push_back(quad);
}
