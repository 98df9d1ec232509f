#include "3dlib/screenquads.h"

#include <cmath>

#include "3dlib/3ddevice.h"
#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "platform/d3dtypes.h"

namespace {

constexpr uint32_t kOverlayFlags = 0x201;
constexpr uint32_t kBlendedFlags = 0x205;

struct QuadCorners {
    float x[4], y[4];
    float u[4], v[4];
};

QuadCorners RectCorners(float x, float y, float w, float h, float u0, float v0, float u1, float v1) {
    return QuadCorners{{x, x + w, x, x + w}, {y, y, y + h, y + h}, {u0, u1, u0, u1}, {v0, v0, v1, v1}};
}

// Borrows a quad record, fills its four vertices and queues it.
RenderQuadPrim* Queue(const QuadCorners& c, float z, float rhw, uint32_t colour, CTexture* texture, uint32_t flags,
                      uint32_t srcBlend = 0, uint32_t destBlend = 0, const uint32_t* specular = nullptr) {
    if (!g_renderer) return nullptr;
    RenderQuadPrim* prim = g_renderer->BorrowQuadPrimitive();
    prim->vertices = prim->quad;
    prim->vertexCount = 4;
    prim->indexCount = 0;
    prim->primType = 5;
    prim->texture = texture;
    prim->srcBlend = srcBlend;
    prim->destBlend = destBlend;
    for (int i = 0; i < 4; ++i) {
        TLVertex& vertex = prim->quad[i];
        vertex.x = c.x[i];
        vertex.y = c.y[i];
        vertex.z = z;
        vertex.rhw = rhw;
        vertex.diffuse = colour;
        if (specular) vertex.specular = *specular;
        vertex.u = c.u[i];
        vertex.v = c.v[i];
    }
    g_renderer->AddPrimitive(prim, flags);
    return prim;
}

constexpr float kRectZ = 1e-6f;
constexpr float kRectRhw = 0.999999f;

}  // namespace

void FillRect2D(int x, int y, int width, int height, uint32_t colour) {
    if ((colour >> 24) == 0) return;
    Queue(RectCorners(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                      static_cast<float>(height), 0, 0, 0, 0),
          kRectZ, kRectRhw, colour, g_defaultTexture, kOverlayFlags);
}

void FillRect2DBlended(int x, int y, int width, int height, uint32_t colour) {
    if ((colour >> 24) == 0) return;
    Queue(RectCorners(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                      static_cast<float>(height), 0, 0, 0, 0),
          1e-6f, 1e-6f, colour, g_defaultTexture, kBlendedFlags, platform::D3DBLEND_SRCALPHA,
          platform::D3DBLEND_INVSRCALPHA);
}

void DrawTexturedRect2D(int x, int y, int width, int height, uint32_t colour, CTexture* texture) {
    if ((colour >> 24) == 0) return;
    Queue(RectCorners(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                      static_cast<float>(height), 0, 0, 1, 1),
          kRectZ, kRectRhw, colour, texture ? texture : g_defaultTexture, kOverlayFlags);
}

RenderQuadPrim* DrawTexture2D(float x, float y, float width, float height, uint32_t colour, CTexture* texture) {
    if ((colour >> 24) == 0 || !texture || texture->m_width <= 0 || texture->m_height <= 0) return nullptr;
    const float aw = static_cast<float>(texture->m_width), ah = static_cast<float>(texture->m_height);
    return Queue(RectCorners(x, y, width, height, g_texelOffsetU / aw, g_texelOffsetV / ah,
                             (static_cast<float>(texture->m_usedWidth) + g_texelOffsetU) / aw,
                             (static_cast<float>(texture->m_usedHeight) + g_texelOffsetV) / ah),
                 kRectZ, kRectRhw, colour, texture, kOverlayFlags);
}

void DrawQuad2D(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3, CTexture* texture,
                uint32_t colour) {
    Queue(QuadCorners{{x0, x1, x2, x3}, {y0, y1, y2, y3}, {0, 1, 0, 1}, {0, 0, 1, 1}}, 0.8f, 1.0f, colour, texture,
          kOverlayFlags);
}

void DrawLine2D(float x0, float y0, float x1, float y1, int halfWidth, CTexture* texture, uint32_t colour) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0f) return;
    float angle = std::acos(std::fmax(-1.0f, std::fmin(1.0f, dx / length)));
    if (dy < 0.0f) angle = 6.283184f - angle;
    angle += 1.570796f;
    const float ox = static_cast<float>(halfWidth) * std::cos(angle);
    const float oy = static_cast<float>(halfWidth) * std::sin(angle);
    DrawQuad2D(x0 - ox, y0 - oy, x0 + ox, y0 + oy, x1 - ox, y1 - oy, x1 + ox, y1 + oy, texture, colour);
}

namespace {
// Textures that can draw themselves on the overlay do; the quad below is
// the same one for those that cannot.
template <typename Texture>
void QueueTexels(Texture* texture, int x, int y, int width, int height, uint32_t colour) {
    if constexpr (requires { texture->DrawSurface(x, y, width, height, colour); }) {
        texture->DrawSurface(x, y, width, height, colour);
    } else {
        if (texture->m_width <= 0 || texture->m_height <= 0) return;
        const float aw = static_cast<float>(texture->m_width), ah = static_cast<float>(texture->m_height);
        const uint32_t specular = 0xFFFFFFFFu;
        Queue(RectCorners(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                          static_cast<float>(height), g_texelOffsetU / aw, g_texelOffsetV / ah,
                          (static_cast<float>(width) + g_texelOffsetU) / aw,
                          (static_cast<float>(height) + g_texelOffsetV) / ah),
              0.00001f, 0.99999f, colour, texture, kOverlayFlags, 0, 0, &specular);
    }
}
}  // namespace

void DrawTextureTexels(CTexture* texture, int x, int y, int width, int height, uint32_t colour) {
    if (texture) QueueTexels(texture, x, y, width, height, colour);
}
