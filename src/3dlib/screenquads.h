#pragma once
// The 2D primitives that windows and effects queue on the renderer: filled and
// textured rectangles, a free quad and a thick line, in screen pixels. Colours
// are ARGB. A rectangle's corners are top left, top right, bottom left, bottom
// right (a triangle strip).
#include <cstdint>

class CTexture;
struct RenderQuadPrim;

// A quad's four corners in strip order with their texture coordinates.
struct QuadCorners {
    float x[4], y[4];
    float u[4], v[4];
};

// The corners of the rectangle (x, y)-(x + width, y + height), u running from
// u0 to u1 left to right and v from v0 to v1 top to bottom.
QuadCorners RectCorners(float x, float y, float width, float height, float u0, float v0, float u1, float v1);

// The rectangle mapping the top-left columns x rows texels of the texture,
// each texture coordinate shifted by (offsetU, offsetV) texels. The texture's
// allocated size must not be 0.
QuadCorners TexelRectCorners(float x, float y, float width, float height, const CTexture& texture, float columns,
                             float rows, float offsetU, float offsetV);

// Depth, 1/w, blending and specular of a screen quad; the defaults put it in
// front of the whole scene, unblended.
struct ScreenQuadStyle {
    float z = 1e-6f;
    float rhw = 0.999999f;
    uint32_t srcBlend = 0;  // read by the blended lists, and by the overlay where both are set
    uint32_t destBlend = 0;
    bool setSpecular = false;  // false: the borrowed record's specular stays
    uint32_t specular = 0;
};

// Borrows a quad record from the renderer for this frame and makes it a
// four-vertex strip of the corners in the colour, with the texture as given
// (null draws untextured). Not queued: the caller queues it. Null without a
// renderer.
RenderQuadPrim* MakeScreenQuad(const QuadCorners& corners, uint32_t colour, CTexture* texture,
                               const ScreenQuadStyle& style = {});
// As MakeScreenQuad, then queued with the flags (kScreenOverlayFlags: the
// screen overlay).
RenderQuadPrim* QueueScreenQuad(const QuadCorners& corners, uint32_t colour, CTexture* texture, uint32_t flags,
                                const ScreenQuadStyle& style = {});

// Nothing is queued when the colour's alpha is 0.
void FillRect2D(int x, int y, int width, int height, uint32_t colour);
// As FillRect2D, blended by source alpha in the blended list (flags 0x205).
void FillRect2DBlended(int x, int y, int width, int height, uint32_t colour);
// The whole texture (null: the default texture) over the rectangle.
void DrawTexturedRect2D(int x, int y, int width, int height, uint32_t colour, CTexture* texture);
// The used part of the texture, texel for pixel; null when nothing was queued.
RenderQuadPrim* DrawTexture2D(float x, float y, float width, float height, uint32_t colour, CTexture* texture);
// A free quad: corners 0..3 get texture coordinates (0,0), (1,0), (0,1), (1,1).
void DrawQuad2D(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3, CTexture* texture,
                uint32_t colour);
// As DrawQuad2D, the quad drawn with the blend ONE / INVSRCCOLOR.
void DrawTexturedQuad2D(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3,
                        CTexture* texture, uint32_t colour);
// A line of 2 x halfWidth pixels from (x0, y0) to (x1, y1); nothing when both
// ends are the same point.
void DrawLine2D(float x0, float y0, float x1, float y1, int halfWidth, CTexture* texture, uint32_t colour);
// The top-left width x height texels of a texture, one to one, at (x, y): how
// a texture draws itself on the screen overlay.
void DrawTextureTexels(CTexture* texture, int x, int y, int width, int height, uint32_t colour);
