/*
 * Turns rectangles, free quads and thick lines into four-corner quads and queues them on
 * g_renderer. The drawing functions work out corners and texture coordinates and hand them to
 * QueueScreenQuad, which has MakeScreenQuad fill a borrowed record and then adds it under the
 * given flags. DrawTextureTexels alone goes another way, through the texture's own DrawSurface.
 * Without a renderer the queueing functions do nothing, and those that return a record return
 * null.
 */
#include "3dlib/screenquads.h"

#include <cmath>

#include "3dlib/3ddevice.h"
#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "platform/d3dtypes.h"

namespace {
constexpr uint32_t kBlendedFlags = 0x205;  // the blended list
}  // namespace

QuadCorners RectCorners(float x, float y, float width, float height, float u0, float v0, float u1, float v1) {
    // The corners go row by row, not around the edge: x 10, y 20, width 100, height 50 gives (10,
    // 20), (110, 20), (10, 70), (110, 70).
    return QuadCorners{
        {x, x + width, x, x + width}, {y, y, y + height, y + height}, {u0, u1, u0, u1}, {v0, v0, v1, v1}};
}

QuadCorners TexelRectCorners(float x, float y, float width, float height, const CTexture& texture, float columns,
                             float rows, float offsetU, float offsetV) {
    // Texels are divided by the allocated size. With 100 columns, an offset of 0.5 and a width of
    // 256, u runs from 0.5/256 to 100.5/256: both edges shift, so the span stays 100 texels.
    const float aw = static_cast<float>(texture.m_width), ah = static_cast<float>(texture.m_height);
    return RectCorners(x, y, width, height, offsetU / aw, offsetV / ah, (columns + offsetU) / aw,
                       (rows + offsetV) / ah);
}

RenderQuadPrim* MakeScreenQuad(const QuadCorners& c, uint32_t colour, CTexture* texture, const ScreenQuadStyle& style) {
    if (!g_renderer) return nullptr;
    // The records are recycled from frame to frame: whatever the last user
    // left in them is set again.
    RenderQuadPrim* prim = g_renderer->BorrowQuadPrimitive();
    // A recycled record may still point at other vertices, so it is pointed back at its own four.
    prim->vertices = prim->quad;
    prim->vertexCount = 4;
    prim->indexCount = 0;
    prim->primType = 5;
    prim->texture = texture;
    prim->srcBlend = style.srcBlend;
    prim->destBlend = style.destBlend;
    for (int i = 0; i < 4; ++i) {
        TLVertex& vertex = prim->quad[i];
        vertex.x = c.x[i];
        vertex.y = c.y[i];
        vertex.z = style.z;
        vertex.rhw = style.rhw;
        vertex.diffuse = colour;
        if (style.setSpecular) vertex.specular = style.specular;
        vertex.u = c.u[i];
        vertex.v = c.v[i];
    }
    return prim;
}

RenderQuadPrim* QueueScreenQuad(const QuadCorners& corners, uint32_t colour, CTexture* texture, uint32_t flags,
                                const ScreenQuadStyle& style) {
    RenderQuadPrim* prim = MakeScreenQuad(corners, colour, texture, style);
    // A record comes back only when g_renderer is set, so it needs no second test here.
    if (prim) g_renderer->AddPrimitive(prim, flags);
    return prim;
}

void FillRect2D(int x, int y, int width, int height, uint32_t colour) {
    // The top byte is alpha: 0x00FFFFFF queues nothing. All four corners get texture coordinate
    // (0, 0), so the fill reads the default texture at a single point.
    if ((colour >> 24) == 0) return;
    QueueScreenQuad(RectCorners(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                                static_cast<float>(height), 0, 0, 0, 0),
                    colour, g_defaultTexture, kScreenOverlayFlags);
}

void FillRect2DBlended(int x, int y, int width, int height, uint32_t colour) {
    if ((colour >> 24) == 0) return;
    QueueScreenQuad(RectCorners(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                                static_cast<float>(height), 0, 0, 0, 0),
                    colour, g_defaultTexture, kBlendedFlags,
                    {.z = 1e-6f,
                     .rhw = 1e-6f,
                     .srcBlend = platform::D3DBLEND_SRCALPHA,
                     .destBlend = platform::D3DBLEND_INVSRCALPHA});
}

// Coordinates 0 to 1 span the allocated size, unused margin included; DrawTexture2D stops at the
// used part.
void DrawTexturedRect2D(int x, int y, int width, int height, uint32_t colour, CTexture* texture) {
    if ((colour >> 24) == 0) return;
    QueueScreenQuad(RectCorners(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                                static_cast<float>(height), 0, 0, 1, 1),
                    colour, texture ? texture : g_defaultTexture, kScreenOverlayFlags);
}

RenderQuadPrim* DrawTexture2D(float x, float y, float width, float height, uint32_t colour, CTexture* texture) {
    // The size tests keep TexelRectCorners from dividing by 0.
    if ((colour >> 24) == 0 || !texture || texture->m_width <= 0 || texture->m_height <= 0) return nullptr;
    return QueueScreenQuad(TexelRectCorners(x, y, width, height, *texture, static_cast<float>(texture->m_usedWidth),
                                            static_cast<float>(texture->m_usedHeight), g_texelOffsetU, g_texelOffsetV),
                           colour, texture, kScreenOverlayFlags);
}

// Unlike the rectangles, a colour with alpha 0 is still queued. The corners must come in strip
// order; given around the edge, the quad would cross itself.
void DrawQuad2D(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3, CTexture* texture,
                uint32_t colour) {
    QueueScreenQuad(QuadCorners{{x0, x1, x2, x3}, {y0, y1, y2, y3}, {0, 1, 0, 1}, {0, 0, 1, 1}}, colour, texture,
                    kScreenOverlayFlags, {.z = 0.8f, .rhw = 1.0f});
}

void DrawTexturedQuad2D(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3,
                        CTexture* texture, uint32_t colour) {
    // With these factors a black source pixel leaves the screen as it is, and brighter ones add
    // light while dimming what lies behind.
    QueueScreenQuad(QuadCorners{{x0, x1, x2, x3}, {y0, y1, y2, y3}, {0, 1, 0, 1}, {0, 0, 1, 1}}, colour, texture,
                    kScreenOverlayFlags,
                    {.z = 0.8f, .rhw = 1.0f, .srcBlend = platform::D3DBLEND_ONE, .destBlend = platform::D3DBLEND_INVSRCCOLOR});
}

void DrawLine2D(float x0, float y0, float x1, float y1, int halfWidth, CTexture* texture, uint32_t colour) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0f) return;
    // Rounding can push the quotient just past 1, where acos has no result, hence the clamp. acos
    // covers only half a turn, so a line with negative dy takes the mirrored angle.
    float angle = std::acos(std::fmax(-1.0f, std::fmin(1.0f, dx / length)));
    if (dy < 0.0f) angle = 6.283184f - angle;
    // A quarter turn makes the offset stand across the line: from (0, 0) to (10, 0) with halfWidth
    // 2, the offset is about (0, 2) and the corners are (0, -2), (0, 2), (10, -2), (10, 2).
    angle += 1.570796f;
    const float ox = static_cast<float>(halfWidth) * std::cos(angle);
    const float oy = static_cast<float>(halfWidth) * std::sin(angle);
    DrawQuad2D(x0 - ox, y0 - oy, x0 + ox, y0 + oy, x1 - ox, y1 - oy, x1 + ox, y1 + oy, texture, colour);
}

void DrawTextureTexels(CTexture* texture, int x, int y, int width, int height, uint32_t colour) {
    if (texture) texture->DrawSurface(x, y, width, height, colour);
}
