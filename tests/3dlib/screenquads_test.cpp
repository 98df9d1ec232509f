// The screen quads queued on the renderer.
#include <gtest/gtest.h>

#include <memory>

#include "3dlib/3ddevice.h"
#include "3dlib/overlay_fixture.h"
#include "3dlib/renderer.h"
#include "3dlib/screenquads.h"
#include "3dlib/texture.h"

namespace {

using ScreenQuadTest = OverlayTest;

// Colours carry alpha in the top byte, so 0x00FFFFFF is white with zero alpha. Both lists are
// checked because FillRect2DBlended files into Blend rather than the overlay. DrawTexture2D also
// returns null for a null texture at full alpha, whereas DrawTexturedRect2D falls back to the
// default texture.
TEST_F(ScreenQuadTest, ZeroAlphaQueuesNothing) {
    CTexture texture(4, 4, TEXFMT_A1R5G5B5);
    FillRect2D(0, 0, 10, 10, 0x00FFFFFFu);
    FillRect2DBlended(0, 0, 10, 10, 0x00FFFFFFu);
    DrawTexturedRect2D(0, 0, 10, 10, 0x00FFFFFFu, &texture);
    EXPECT_EQ(DrawTexture2D(0, 0, 10, 10, 0x00FFFFFFu, &texture), nullptr);
    EXPECT_EQ(DrawTexture2D(0, 0, 10, 10, 0xFFFFFFFFu, nullptr), nullptr);
    EXPECT_TRUE(Overlay().empty());
    EXPECT_TRUE(renderer_->GetList(RenderList::Blend).empty());
}

// The arguments are left, top, width and height: 10 + 30 gives the right edge 40 and 20 + 40 the
// bottom edge 60. Strip order is top left, top right, bottom left, bottom right.
TEST_F(ScreenQuadTest, RectanglesAreStripsOfTheirCorners) {
    FillRect2D(10, 20, 30, 40, 0x80112233u);
    ASSERT_EQ(Overlay().size(), 1u);
    const RenderPrim& p = *Overlay()[0].prim;
    EXPECT_EQ(p.texture, g_defaultTexture);
    EXPECT_EQ(p.primType, 5u);
    ASSERT_EQ(p.vertexCount, 4);
    const float xs[4] = {10, 40, 10, 40}, ys[4] = {20, 20, 60, 60};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(p.vertices[i].x, xs[i]);
        EXPECT_FLOAT_EQ(p.vertices[i].y, ys[i]);
        EXPECT_FLOAT_EQ(p.vertices[i].z, 1e-6f);
        EXPECT_FLOAT_EQ(p.vertices[i].rhw, 0.999999f);
        EXPECT_EQ(p.vertices[i].diffuse, 0x80112233u);
        EXPECT_FLOAT_EQ(p.vertices[i].u, 0.0f);
    }
    // This one lands in the Blend list, so the overlay count below goes from 1 to 2 and not to 3.
    FillRect2DBlended(0, 0, 1, 1, 0x80000000u);
    const auto& blend = renderer_->GetList(RenderList::Blend);
    ASSERT_EQ(blend.size(), 1u);
    EXPECT_EQ(blend[0].prim->srcBlend, 5u);   // source alpha
    EXPECT_EQ(blend[0].prim->destBlend, 6u);  // inverse source alpha
    EXPECT_FLOAT_EQ(blend[0].prim->vertices[0].rhw, 1e-6f);

    DrawTexturedRect2D(0, 0, 8, 8, 0xFFFFFFFFu, nullptr);
    ASSERT_EQ(Overlay().size(), 2u);
    EXPECT_EQ(Overlay()[1].prim->texture, g_defaultTexture);
    EXPECT_FLOAT_EQ(Overlay()[1].prim->vertices[3].u, 1.0f);
    EXPECT_FLOAT_EQ(Overlay()[1].prim->vertices[3].v, 1.0f);
}

TEST_F(ScreenQuadTest, TexturesMapTheirUsedPartTexelForPixel) {
    CTexture texture(64, 32, TEXFMT_A1R5G5B5);
    std::vector<uint32_t> pixels(40 * 20);
    texture.Update(0, 0, 40, 20, pixels.data(), false, 0);
    // The offsets are globals shared with other tests, so they are put back straight after the
    // call, before an ASSERT can leave the test early.
    const float savedU = g_texelOffsetU, savedV = g_texelOffsetV;
    g_texelOffsetU = 0.5f;
    g_texelOffsetV = 0.25f;
    RenderQuadPrim* q = DrawTexture2D(5, 6, 40, 20, 0xFFFFFFFFu, &texture);
    g_texelOffsetU = savedU;
    g_texelOffsetV = savedV;
    ASSERT_NE(q, nullptr);
    // Coordinates are divided by the full texture size, not by the used 40 x 20 part: u runs from
    // 0.5 / 64 to (40 + 0.5) / 64.
    EXPECT_FLOAT_EQ(q->quad[0].u, 0.5f / 64);
    EXPECT_FLOAT_EQ(q->quad[0].v, 0.25f / 32);
    EXPECT_FLOAT_EQ(q->quad[3].u, 40.5f / 64);
    EXPECT_FLOAT_EQ(q->quad[3].v, 20.25f / 32);
    EXPECT_FLOAT_EQ(q->quad[3].x, 45.0f);
}

TEST_F(ScreenQuadTest, LinesAreQuadsAroundTheirAxis) {
    struct Case {
        float x0, y0, x1, y1;
        float corners[8];
    };
    // The width of 2 is applied to each side, so the quad is 4 across. The first corner of each
    // end is offset by (dy, -dx) of the unit direction times 2: (1, 0) gives (0, -2), and (0, 1)
    // gives (2, 0). Reversing a line therefore swaps its sides, as the last two cases show.
    const Case cases[] = {
        {0, 0, 10, 0, {0, -2, 0, 2, 10, -2, 10, 2}},
        {0, 0, 0, 10, {2, 0, -2, 0, 2, 10, -2, 10}},
        {0, 10, 0, 0, {-2, 10, 2, 10, -2, 0, 2, 0}},
    };
    for (const Case& c : cases) {
        renderer_->ResetLists();
        DrawLine2D(c.x0, c.y0, c.x1, c.y1, 2, nullptr, 0xFFFFFFFFu);
        ASSERT_EQ(Overlay().size(), 1u);
        const RenderPrim& p = *Overlay()[0].prim;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(p.vertices[i].x, c.corners[2 * i], 1e-4) << i;
            EXPECT_NEAR(p.vertices[i].y, c.corners[2 * i + 1], 1e-4) << i;
            EXPECT_FLOAT_EQ(p.vertices[i].z, 0.8f);
            EXPECT_FLOAT_EQ(p.vertices[i].rhw, 1.0f);
        }
        EXPECT_FLOAT_EQ(p.vertices[1].u, 1.0f);
        EXPECT_FLOAT_EQ(p.vertices[2].v, 1.0f);
    }
    // A line of zero length has no direction to offset from, and queues nothing.
    renderer_->ResetLists();
    DrawLine2D(3, 3, 3, 3, 2, nullptr, 0xFFFFFFFFu);
    EXPECT_TRUE(Overlay().empty());
}

}  // namespace
