/*
 * Checks in numbers how character layers become screen quads. BuildLayerQuad and BuildShadowQuad
 * turn a clip, an image size and a ground point into a LayerQuad of edges, colour and reciprocal
 * depths; the headgear and body adjusters then alter those depths, and MakeQuadPrim turns the quad
 * into four textured corners. A larger rhw is nearer, so the tiny offsets tested here decide which
 * of two overlapping layers is in front. The visit order of the layers is tested on its own, from
 * small .imf tables. Tests that expect a primitive need a live ScopedRecordingRenderer first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "3dlib/matrix.h"
#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "3dlib/trig.h"
#include "resource/imfres.h"
#include "support/body_and_head_imf.h"
#include "support/recording_renderer.h"

#include "resource/actres.h"
#include "resource/sprres.h"
#include "ui/windows/characterrender.h"

namespace {

using Quad = CCharacterRender::LayerQuad;

// Sets the screen size alone. The other members keep their defaults, and the expected depth
// constants below rest on those, so changing a default breaks these tests.
CCharacterRender::QuadDepthValues Depth() {
    CCharacterRender::QuadDepthValues d;
    d.screenWidth = 800.0f;
    d.screenHeight = 600.0f;
    return d;  // the starting depth values
}

// A picture with sizes but no pixels or texture, which is enough for the quad builders because
// they work from dimensions alone. A non-zero halvedHeight makes the shown height twice the stored
// one.
struct Image : CSprImage {
    Image(int16_t w, int16_t h, int16_t halvedHeight = 0) {
        m_width = w;
        m_height = h;
        m_halvedHeight = halvedHeight;
    }
};

TEST(CharacterQuads, RectangleDepthAndColourOfALayer) {
    CSprClip clip;
    clip.x = -10;
    clip.y = -20;
    clip.r = 0x11, clip.g = 0x22, clip.b = 0x33, clip.a = 0x80;
    clip.angle = -30;
    const Image image(20, 15, 1);  // shown 30 rows high
    Quad q;
    ASSERT_TRUE(CCharacterRender::BuildLayerQuad(Depth(), 0, 2.0f, clip, 100.0f, 200.0f, 50.0f, 0.0f, image, 1,
                                                 2, q));
    // The layer offset (1, 2) is added to the clip position before scaling, and the far edges get
    // one more pixel after it. Here top is -18 * 2 + 200 = 164, bottom 12 * 2 + 201 = 225, firstX
    // 82 and secondX 123.
    EXPECT_FLOAT_EQ(q.top, (-20 + 2) * 2.0f + 200.0f);
    EXPECT_FLOAT_EQ(q.bottom, (30 - 20 + 2) * 2.0f + 200.0f + 1.0f);
    EXPECT_FLOAT_EQ(q.firstX, (-10 + 1) * 2.0f + 100.0f);
    EXPECT_FLOAT_EQ(q.secondX, (20 - 10 + 1) * 2.0f + 100.0f + 1.0f);
    const float bias = 3 * 0.000009f + 2.0f / 1.34f * 0.000036f;
    // Depth follows the distance of each edge from the ground line at 200: the bottom edge gives
    // 25 * 0.16 + 50 = 54, the top edge -36 * 0.16 + 50 = 44.24. The top is therefore nearer, and
    // the same bias is added to both.
    EXPECT_FLOAT_EQ(q.bottomRhw, 1.0f / ((q.bottom - 200.0f) * 0.16f + 50.0f) + bias);
    EXPECT_FLOAT_EQ(q.topRhw, 1.0f / ((q.top - 200.0f) * 0.16f + 50.0f) + bias);
    // The colour is packed with alpha in the highest byte, then red, green and blue.
    EXPECT_EQ(q.colour, 0x80112233u);
    EXPECT_FLOAT_EQ(q.angle, -30.0f);

    // Mirrored: the same rectangle with the two x edges exchanged.
    clip.mirror = 1;
    Quad m;
    ASSERT_TRUE(CCharacterRender::BuildLayerQuad(Depth(), 0, 2.0f, clip, 100.0f, 200.0f, 50.0f, 0.0f, image, 1,
                                                 2, m));
    // The extra pixel stays with secondX and does not travel with the exchanged edge: the pair 82
    // and 123 becomes 122 and 83, not 123 and 82.
    EXPECT_FLOAT_EQ(m.firstX, (20 - 10 + 1) * 2.0f + 100.0f);
    EXPECT_FLOAT_EQ(m.secondX, (-10 + 1) * 2.0f + 100.0f + 1.0f);
    EXPECT_FLOAT_EQ(m.top, q.top);
    EXPECT_FLOAT_EQ(m.bottom, q.bottom);

    // The third quad of a character is nearer than the second by one step.
    clip.mirror = 0;
    Quad second, third;
    CCharacterRender::BuildLayerQuad(Depth(), 1, 1.0f, clip, 100.0f, 200.0f, 50.0f, 0.0f, image, 0, 0, second);
    CCharacterRender::BuildLayerQuad(Depth(), 2, 1.0f, clip, 100.0f, 200.0f, 50.0f, 0.0f, image, 0, 0, third);
    // Everything but the quad index is equal in the two calls, so the base depth and the scale
    // term cancel and one index step remains.
    EXPECT_NEAR(third.bottomRhw - second.bottomRhw, 0.000009f, 1e-9f);
}

TEST(CharacterQuads, LayersOffTheScreenMakeNoQuad) {
    CSprClip clip;
    const Image image(10, 10);
    Quad q;
    // The limits are exclusive. A layer starting at 600 or 800 is already outside, and at -11 the
    // far edge is -11 + 10 + 1 = 0, which does not count as visible. At -10.5 that edge is 0.5, so
    // the quad is kept.
    struct Case {
        float x, y;
        bool on;
    } cases[] = {{100, 100, true}, {100, 600, false}, {100, -11, false}, {800, 100, false},
                 {-11, 100, false}, {-10.5f, 100, true}};
    for (const Case& c : cases)
        EXPECT_EQ(CCharacterRender::BuildLayerQuad(Depth(), 0, 1.0f, clip, c.x, c.y, 50.0f, 0.0f, image, 0, 0, q),
                  c.on)
            << c.x << "," << c.y;
}

TEST(CharacterQuads, DepthCorrectionsByCameraDistance) {
    // A distance of 320 already belongs to the far side: the top headgear gets the full correction
    // at 319 and the smaller one, on its top edge alone, at 320. The robe slot gets none even at
    // 300.
    struct Case {
        int32_t layer;
        float distance;
        float bottom, top;
    } cases[] = {
        {CCharacterRender::kSlotBottomHeadgear, 300.0f, 0.000027f, 0.000027f},
        {CCharacterRender::kSlotBottomHeadgear, 320.0f, 0.0f, 0.0f},
        {CCharacterRender::kSlotTopHeadgear, 319.0f, 0.00004f, 0.0001f},
        {CCharacterRender::kSlotTopHeadgear, 320.0f, 0.0f, 0.000045f},
        {CCharacterRender::kSlotMiddleHeadgear, 300.0f, 0.00003f, 0.00003f},
        {CCharacterRender::kSlotMiddleHeadgear, 400.0f, 0.0f, 0.0f},
        {CCharacterRender::kSlotRobeAsHeadgear, 300.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        Quad q;
        // Both depths start from the same value, so what is left after subtracting 0.01 is the
        // correction itself.
        q.bottomRhw = q.topRhw = 0.01f;
        CCharacterRender::AdjustHeadgearDepth(c.layer, q, c.distance);
        EXPECT_NEAR(q.bottomRhw - 0.01f, c.bottom, 1e-9f) << c.layer << " at " << c.distance;
        EXPECT_NEAR(q.topRhw - 0.01f, c.top, 1e-9f) << c.layer << " at " << c.distance;
    }

    // The sign depends on the top headgear. Without one the head is pulled nearer up to the 320
    // limit, while with item 1095 it is pushed back, by more at distance 31 than at 300. The body
    // layer stays as it was.
    struct HeadCase {
        int32_t layer, topHeadgear;
        float distance, change;
    } heads[] = {{CCharacterRender::kSlotHead, 0, 300.0f, 0.000025f},
                 {CCharacterRender::kSlotHead, 0, 320.0f, 0.0f},
                 {CCharacterRender::kSlotHead, 1095, 31.0f, -0.000008f},
                 {CCharacterRender::kSlotHead, 1095, 300.0f, -0.0000005f},
                 {CCharacterRender::kSlotBody, 0, 100.0f, 0.0f}};
    for (const HeadCase& c : heads) {
        Quad q;
        q.bottomRhw = q.topRhw = 0.01f;
        CCharacterRender::AdjustBodyLayerDepth(c.layer, q, c.distance, c.topHeadgear);
        EXPECT_NEAR(q.bottomRhw - 0.01f, c.change, 1e-9f) << c.layer << "/" << c.topHeadgear << " at " << c.distance;
        EXPECT_NEAR(q.topRhw - 0.01f, c.change, 1e-9f);
    }
}

TEST(CharacterQuads, HeadgearsStackAboveTheLargestDepthInScriptOrder) {
    Quad q;
    for (int32_t k = 0; k < 3; ++k) {
        // The same quad is used on each pass, so the depths have to be set from the two bases and
        // not added to what is there. For k = 2 they are 0.020002 and 0.030002.
        CCharacterRender::SetHeadgearRhw(q, 0.02f, 0.03f, k);
        EXPECT_FLOAT_EQ(q.bottomRhw, 0.02f + static_cast<float>(k) * 0.000001f);
        EXPECT_FLOAT_EQ(q.topRhw, 0.03f + static_cast<float>(k) * 0.000001f);
    }
}

}  // namespace

namespace {

// A 32-bit picture of 20 x 10 used pixels on a 32 x 16 texture.
struct OwnTextureImage : CSprImage {
    // The used area is smaller than the texture, so a primitive that mapped the whole texture
    // would show up as coordinates of 1 instead of 20/32 and 10/16.
    OwnTextureImage() {
        m_width = 20;
        m_height = 10;
        m_texture = std::make_unique<CTexture>(32, 16, 0);
        m_texture->m_usedWidth = 20;
        m_texture->m_usedHeight = 10;
    }
};

TEST(CharacterQuadPrims, CornersDepthAndTextureOfAQuad) {
    ScopedRecordingRenderer renderer(800, 600);
    OwnTextureImage image;
    CCharacterRender::LayerQuad q;
    q.top = 10.0f, q.bottom = 30.0f, q.firstX = 100.0f, q.secondX = 140.0f;
    q.topRhw = 0.02f, q.bottomRhw = 0.01f;
    q.colour = 0x80112233;
    q.angle = -30.0f;  // not positive: drawn unrotated
    RenderQuadPrim* prim = CCharacterRender::MakeQuadPrim(q, image, nullptr, 0.0f, 0.0f);
    ASSERT_NE(prim, nullptr);
    EXPECT_EQ(prim->texture, image.m_texture.get());
    // The corners run top left, top right, bottom left, bottom right, each moved by half a pixel.
    // Corners 0 and 1 therefore carry the top depth, and 2 and 3 the bottom one.
    const float xs[4] = {100.5f, 140.5f, 100.5f, 140.5f}, ys[4] = {10.5f, 10.5f, 30.5f, 30.5f};
    const float us[4] = {0.0f, 20.0f / 32.0f, 0.0f, 20.0f / 32.0f}, vs[4] = {0.0f, 0.0f, 10.0f / 16.0f, 10.0f / 16.0f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(prim->quad[i].x, xs[i]) << i;
        EXPECT_FLOAT_EQ(prim->quad[i].y, ys[i]) << i;
        EXPECT_FLOAT_EQ(prim->quad[i].u, us[i]) << i;
        EXPECT_FLOAT_EQ(prim->quad[i].v, vs[i]) << i;
        EXPECT_FLOAT_EQ(prim->quad[i].rhw, i < 2 ? 0.02f : 0.01f) << i;
        EXPECT_FLOAT_EQ(prim->quad[i].z, GetDepthFromRhw(i < 2 ? 0.02f : 0.01f)) << i;
        EXPECT_EQ(prim->quad[i].diffuse, 0x80112233u);
    }
    EXPECT_EQ(prim->srcBlend, 5u);
    EXPECT_EQ(prim->destBlend, 6u);

    // A quarter turn about the centre (120, 20) moved by the shift (1, 2).
    InitTrigTables();  // the start-up fills the degree tables
    q.angle = 90.0f;
    prim = CCharacterRender::MakeQuadPrim(q, image, nullptr, 1.0f, 2.0f);
    ASSERT_NE(prim, nullptr);
    // The turn maps an offset (x, y) to (-y, x), which is clockwise with y pointing down. The
    // shift moves the centre to (121, 22) and the half pixel is added after turning, so corner 0
    // lands at (131.5, 2.5).
    EXPECT_NEAR(prim->quad[0].x, 121.0f + 10.0f + 0.5f, 1e-3f);  // (-20, -10) turns to (10, -20)
    EXPECT_NEAR(prim->quad[0].y, 22.0f - 20.0f + 0.5f, 1e-3f);

    // A palette picture without a palette, and no renderer at all, give nothing.
    CSprImage palettePicture;
    EXPECT_EQ(CCharacterRender::MakeQuadPrim(q, palettePicture, nullptr, 0.0f, 0.0f), nullptr);
}

TEST(CharacterQuadPrims, NothingWithoutARenderer) {
    OwnTextureImage image;
    // The image brings its own texture, so the absent renderer is what makes the result null.
    EXPECT_EQ(CCharacterRender::MakeQuadPrim(CCharacterRender::LayerQuad{}, image, nullptr, 0.0f, 0.0f), nullptr);
}

}  // namespace

namespace {

using testsupport::BodyAndHeadImf;

// In the lists 0 is the body, 1 the head, 2, 3 and 4 the bottom, top and middle headgear, and 8
// the robe. The middle headgear directly follows the head in both directions; the swap is what
// keeps this true when the head comes before the body.
TEST(CharacterVisitOrder, HeadBeforeBodySwapsTheMiddleHeadgearIn) {
    using Ids = std::vector<int32_t>;
    // Facing away (direction 3), body first in the .imf: positions 7 to 2 give
    // the head, the middle headgear, the body, top, bottom and the robe.
    CImfRes away;
    BodyAndHeadImf(away, 3, 0);
    EXPECT_EQ(CCharacterRender::VisitOrder(&away, 3, 0), (Ids{1, 4, 0, 3, 2, 8}));
    // Facing (direction 0), head first in the .imf: body, head, then middle,
    // top, bottom and the robe, no swap.
    CImfRes facing;
    BodyAndHeadImf(facing, 0, 1);
    EXPECT_EQ(CCharacterRender::VisitOrder(&facing, 0, 0), (Ids{0, 1, 4, 3, 2, 8}));
    // Without an .imf there is neither body nor head.
    EXPECT_EQ(CCharacterRender::VisitOrder(nullptr, 0, 0), (Ids{4, 3, 2, 8}));
}

TEST(CharacterShadow, ShadowQuadAroundTheGroundPoint) {
    CSprClip clip;
    clip.x = -8;
    clip.y = -4;
    clip.zoomX = 2.0f;
    clip.r = 1, clip.g = 2, clip.b = 3, clip.a = 0x40;
    clip.mirror = 1;  // a shadow is never mirrored
    const Image image(16, 8);
    Quad q;
    // Screen scale d = 0.5, size factor f = 3.
    ASSERT_TRUE(CCharacterRender::BuildShadowQuad(Depth(), clip, image, 400.0f, 300.0f, 0.5f, 3.0f, 60.0f, q));
    // Heights scale by d * f = 1.5 and widths also by zoomX, giving 3. The edges are top 294,
    // bottom 307, left 376 and right 425, the far ones with their extra pixel.
    EXPECT_FLOAT_EQ(q.top, -4 * 1.5f + 300.0f);
    EXPECT_FLOAT_EQ(q.bottom, (-4 + 8) * 1.5f + 300.0f + 1.0f);
    EXPECT_FLOAT_EQ(q.firstX, -8 * 3.0f + 400.0f);
    EXPECT_FLOAT_EQ(q.secondX, (-8 + 16) * 3.0f + 400.0f + 1.0f);
    // The slope has the opposite sign to that of a standing layer, because a shadow lies on the
    // ground: the bottom edge is at 60 - 1.12 = 58.88 and the top at 60.96, so the lower edge is
    // nearer.
    EXPECT_FLOAT_EQ(q.bottomRhw, 1.0f / (60.0f - (q.bottom - 300.0f) * 0.16f) + 0.00001f);
    EXPECT_FLOAT_EQ(q.topRhw, 1.0f / (60.0f - (q.top - 300.0f) * 0.16f) + 0.00001f);
    EXPECT_EQ(q.colour, 0x40010203u);
    // Off the screen on each side.
    for (const auto& [x, y] : {std::pair{400.0f, 610.0f}, std::pair{400.0f, -20.0f}, std::pair{830.0f, 300.0f},
                              std::pair{-30.0f, 300.0f}})
        EXPECT_FALSE(CCharacterRender::BuildShadowQuad(Depth(), clip, image, x, y, 0.5f, 3.0f, 60.0f, q)) << x << " " << y;
}

TEST(CharacterShadow, NoShadowWithoutASizeOrAGameWorld) {
    ScopedRecordingRenderer renderer(800, 600);
    CCharacterRender render(0, 0);
    const C3dMatrix view = C3dMatrix::Identity();
    EXPECT_EQ(render.MakeShadowPrim(view, 0.0f), nullptr);
    EXPECT_EQ(render.MakeShadowPrim(view, 1.0f), nullptr);  // no game mode runs
}

}  // namespace
