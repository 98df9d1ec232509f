#pragma once
// The 2D primitives that windows and effects queue on the renderer: filled and
// textured rectangles, a free quad and a thick line, in screen pixels. Colours
// are ARGB. A rectangle's corners are top left, top right, bottom left, bottom
// right (a triangle strip).
#include <cstdint>

class CTexture;
struct RenderQuadPrim;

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
// A line of 2 x halfWidth pixels from (x0, y0) to (x1, y1); nothing when both
// ends are the same point.
void DrawLine2D(float x0, float y0, float x1, float y1, int halfWidth, CTexture* texture, uint32_t colour);
// The top-left width x height texels of a texture, one to one, at (x, y): how
// a texture draws itself on the screen overlay.
void DrawTextureTexels(CTexture* texture, int x, int y, int width, int height, uint32_t colour);
