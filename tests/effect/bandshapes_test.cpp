// The fixed-orientation shapes on the recording renderer, through the
// primitive's drawing by id: walls and rings cell by cell, ground quads,
// outlines, bolts, squares, boxes, arc bands, tubes, fins, the ground decal
// and the launcher on the player.
#include <algorithm>
#include <cmath>
#include <vector>

#include "3dlib/texture.h"
#include "3dlib/trig.h"
#include "base/random.h"
#include "effect/effectmgr.h"
#include "effect/effectprim.h"
#include "effect/teveffect.h"
#include "effect_fixture.h"

namespace effecttest {
namespace bandshapestest {

class BandShapeTest : public PrimBench {
protected:
    // The triangles queued by one drawing of `prim`.
    size_t Draw(CEffectPrim& prim) {
        g_renderer->ResetLists();
        prim.Render(View());
        size_t count = 0;
        for (const RenderPrim* queued : Queued())
            if (queued->vertexCount == 3) ++count;
        return count;
    }
    CEffectPrim* Shape(int32_t primId) {
        CEffectPrim* prim = Launch(primId);
        prim->m_pos = PlayerPos();
        for (PrimImage& image : prim->m_images) image = PrimImage{};
        return prim;
    }
    static PrimImage& Shown(CEffectPrim& prim, int32_t k, int16_t alpha = 200) {
        PrimImage& image = prim.m_images[k];
        image.active = 1;
        image.alpha = alpha;
        image.counter = 1;
        return image;
    }
    // Where a world point lands on the screen.
    ScreenVertex OnScreen(const C3dVector& point) const {
        ScreenVertex v;
        MakeScreenVertex(&v, &View(), point);
        return v;
    }
    static uint32_t AlphaOf(const PrimTriangle& triangle) { return triangle.vertices[0].diffuse >> 24; }
    static uint32_t RgbOf(const PrimTriangle& triangle) { return triangle.vertices[0].diffuse & 0xFFFFFFu; }
};

TEST_F(BandShapeTest, CellWallsAndRingsWalkTheirArcsAndSkipSpansTooSmallToStep) {
    // 74 walks its arc ten times in one frame: 11 points a pass, one
    // chain of 109 quads, the later passes on cell 19.
    CEffectPrim* tenfold = Shape(74);
    PrimImage& wall = Shown(*tenfold, 0);
    wall.spin = 360;
    wall.reach = 4.0f;
    wall.tilt = 90;
    for (float& h : wall.values) h = 3.0f;
    EXPECT_EQ(Draw(*tenfold), 218u);
    EXPECT_FLOAT_EQ(QueuedTriangle(216).vertices[0].u, 19.0f / 21.0f);
    // The second pass starts with a quad from the first pass's end to the start.
    EXPECT_FLOAT_EQ(QueuedTriangle(20).vertices[0].u, 10.0f / 21.0f);
    wall.spin = 9;
    EXPECT_EQ(Draw(*tenfold), 0u) << "a step of 0 would never end";

    // 34's ribbon: steps of 10 below the span of 90, shifted by its marks.
    CEffectPrim* ribbon = Shape(34);
    PrimImage& band = Shown(*ribbon, 0);
    band.spin = 90;
    band.reach = 4.0f;
    band.marks[0] = 3;
    EXPECT_EQ(Draw(*ribbon), 16u);
    EXPECT_FLOAT_EQ(ribbon->m_images[0].points[2].x, 4.0f * CosDeg(80) + 3.0f);
    band.spin = 0;
    EXPECT_EQ(Draw(*ribbon), 0u);

    // 106 draws each step twice; 105 once; neither while dark.
    for (const auto& [id, triangles] : {std::pair{106, 80u}, std::pair{105, 40u}}) {
        CEffectPrim* ring = Shape(id);
        PrimImage& r = Shown(*ring, 0);
        r.spin = 360;
        r.reach = 5.0f;
        r.values[1] = 20.0f;
        EXPECT_EQ(Draw(*ring), triangles) << id;
        r.alpha = 0;
        EXPECT_EQ(Draw(*ring), 0u) << id;
    }
}

TEST_F(BandShapeTest, GroundQuadsTakeTheirStylesAndSkipUnsetColours) {
    // 26 in style 100 draws each record twice; in style 15 the records sit
    // at 0, 23, 46 and 69 degrees whatever their own angle.
    CEffectPrim* square = Shape(26);
    square->m_size = 100.0f;
    for (int k = 0; k < 4; ++k) Shown(*square, k).reach = 4.0f;
    EXPECT_EQ(Draw(*square), 16u);
    square->m_size = 15.0f;
    square->m_images[1].value = 200;
    EXPECT_EQ(Draw(*square), 8u);
    EXPECT_NEAR(square->m_images[1].points[2].x, 4.0f * (SinDeg(0) + 1.0f) * 0.1f * CosDeg(23) + 3.2f * CosDeg(23),
                1e-4f);

    // 56's strip: code 5 has no colour; 31 is blue in front of the scene.
    CEffectPrim* strip = Shape(56);
    PrimImage& s = Shown(*strip, 0, 120);
    s.scale = 2.0f;
    s.values[2] = 6.0f;
    s.marks[0] = 5;
    EXPECT_EQ(Draw(*strip), 0u);
    s.marks[0] = 31;
    ASSERT_EQ(Draw(*strip), 2u);
    EXPECT_EQ(QueuedTriangle(0).vertices[0].diffuse, 0x784141FFu);
    EXPECT_LT(QueuedTriangle(0).vertices[0].z, 1e-6f);

    // 132's upright square needs a side and a known shade.
    CEffectPrim* upright = Shape(132);
    PrimImage& u = Shown(*upright, 0);
    u.values[2] = 0.0f;
    u.values[3] = 1.0f;
    u.values[5] = 2.0f;
    EXPECT_EQ(Draw(*upright), 0u);
    u.values[2] = 4.0f;
    ASSERT_EQ(Draw(*upright), 2u);
    EXPECT_EQ(RgbOf(QueuedTriangle(0)), 0x05FF05u);
    u.values[3] = 4.0f;
    EXPECT_EQ(Draw(*upright), 0u) << "no colour for shade 4";
}

TEST_F(BandShapeTest, OutlinesCloseTheirRingsAndNarrowTheirSpikes) {
    CEffectPrim* ring = Shape(129);
    PrimImage& r = Shown(*ring, 0);
    r.scale = 1.0f;
    r.points[1] = PlayerPos() + C3dVector{0.0f, -10.0f, 0.0f};
    r.points[3] = PlayerPos();
    ASSERT_EQ(Draw(*ring), 20u) << "ten quads";
    // World points: the ring closes on its first outer point.
    const ScreenVertex first = OnScreen(r.points[1] + C3dVector{4.0f, 0.0f, 0.0f});
    EXPECT_NEAR(QueuedTriangle(18).vertices[1].x, first.x, 1e-2f);
    EXPECT_NEAR(QueuedTriangle(18).vertices[1].y, first.y, 1e-2f);
    EXPECT_EQ(RgbOf(QueuedTriangle(0)), 0xE6FFE6u);

    CEffectPrim* spikes = Shape(89);
    PrimImage& s = Shown(*spikes, 0);
    s.reach = 10.0f;
    s.values[4] = 6.0f;
    ASSERT_EQ(Draw(*spikes), 4u);
    EXPECT_EQ(RgbOf(QueuedTriangle(2)), 0x3232FFu);
    EXPECT_LT(QueuedTriangle(2).vertices[0].z, 1e-6f) << "kind 6 stands in front";
    // Kind 2's narrow spike spans 2 degrees.
    s.values[4] = 2.0f;
    Draw(*spikes);
    const ScreenVertex edge = OnScreen(PlayerPos() + C3dVector{10.0f * CosDeg(359), 0.0f, 10.0f * SinDeg(359)});
    EXPECT_NEAR(QueuedTriangle(0).vertices[0].x, edge.x, 1e-2f);
}

// The prism's five sides between its two centres, in its two colours; the
// tilted square upright at tilt 0 and level at 90, coloured by the low bytes.
TEST_F(BandShapeTest, ThePrismTakesItsColourByItsMarkAndTheTiltedSquareTurnsAboutX) {
    CEffectPrim* prism = Shape(66);
    PrimImage& p = Shown(*prism, 0);
    p.scale = 2.0f;
    p.points[0] = PlayerPos();
    p.points[2] = PlayerPos() + C3dVector{0.0f, -10.0f, 0.0f};
    ASSERT_EQ(Draw(*prism), 10u) << "five sides";
    EXPECT_EQ(RgbOf(QueuedTriangle(0)), 0xE6FFE6u);
    // The first side's second corner: A at 72 degrees round points[0].
    const ScreenVertex a = OnScreen(PlayerPos() + C3dVector{2.0f * CosDeg(72), 0.0f, 2.0f * SinDeg(72)});
    EXPECT_NEAR(QueuedTriangle(0).vertices[1].x, a.x, 1e-2f);
    EXPECT_NEAR(QueuedTriangle(0).vertices[1].y, a.y, 1e-2f);
    p.marks[0] = 13;
    Draw(*prism);
    EXPECT_EQ(RgbOf(QueuedTriangle(0)), 0x5050FFu);

    CEffectPrim* square = Shape(78);
    PrimImage& s = Shown(*square, 0);
    s.scale = 2.0f;
    s.values[0] = 300.0f;
    s.values[1] = 20.0f;
    s.values[2] = 40.0f;
    struct TiltCase {
        int16_t tilt;
        C3dVector second;  // the corner at 90 degrees, from the centre
    } tilts[] = {{0, {0.0f, 2.0f, 0.0f}}, {90, {0.0f, 0.0f, 2.0f}}};
    for (const TiltCase& c : tilts) {
        s.tilt = c.tilt;
        ASSERT_EQ(Draw(*square), 2u) << c.tilt;
        const ScreenVertex corner = OnScreen(PlayerPos() + c.second);
        EXPECT_NEAR(QueuedTriangle(0).vertices[1].x, corner.x, 1e-2f) << c.tilt;
        EXPECT_NEAR(QueuedTriangle(0).vertices[1].y, corner.y, 1e-2f) << c.tilt;
        EXPECT_EQ(RgbOf(QueuedTriangle(0)), 0x2C1428u) << c.tilt;
    }
}

TEST_F(BandShapeTest, BoltsFadeTowardsBothEndsAndTakeTheirJitterEvenWhenHidden) {
    CEffectPrim* beam = Shape(102);
    PrimImage& b = Shown(*beam, 0, 100);
    b.points[0] = PlayerPos();
    b.points[1].y = 10.0f;
    b.reach = 10.0f;
    b.scale = 0.3f;
    // Segments 1 and 2 stay dark at alpha 100; 3 shows 10; 9 the full 100.
    ASSERT_EQ(Draw(*beam), 2u * 3u * 7u);
    EXPECT_EQ(AlphaOf(QueuedTriangle(0)), 10u);
    EXPECT_EQ(AlphaOf(QueuedTriangle(36)), 100u);

    // A record at count 0 draws nothing but still takes three numbers per joint.
    b.counter = 0;
    ClientSrand(99);
    EXPECT_EQ(Draw(*beam), 0u);
    const int next = ClientRand();
    ClientSrand(99);
    for (int i = 0; i < 33; ++i) ClientRand();
    EXPECT_EQ(next, ClientRand());

    // More joints than the arrays hold are held at 20: segments 1 to 18.
    b.counter = 1;
    b.alpha = 255;
    b.points[1].y = 64.0f;
    EXPECT_EQ(Draw(*beam), 2u * 3u * 18u);

    // 101 whitens towards its end.
    CEffectPrim* arc = Shape(101);
    PrimImage& a = Shown(*arc, 0, 250);
    a.points[1].y = 20.0f;
    a.reach = 5.0f;
    a.scale = 0.3f;
    ASSERT_EQ(Draw(*arc), 2u * 3u * 18u);
    EXPECT_EQ(RgbOf(QueuedTriangle(0)), 0x0606FFu);
    EXPECT_EQ(RgbOf(QueuedTriangle(102)), 0x6C6CFFu);
    EXPECT_EQ(AlphaOf(QueuedTriangle(102)), 250u - 90u);
}

TEST_F(BandShapeTest, SquaresStackShrinkAndStepThroughTheirTextures) {
    // 103: three levels with reach 1 shrink by 2.0 and then 1.8.
    CEffectPrim* stack = Shape(103);
    PrimImage& s = Shown(*stack, 0);
    s.scale = 10.0f;
    s.reach = 1.0f;
    s.values[0] = 0.0f;
    s.values[1] = 2.0f;
    s.marks[0] = 3;
    ASSERT_EQ(Draw(*stack), 6u);
    const float radii[3] = {10.0f, 8.0f, 6.2f};
    for (int i = 0; i < 3; ++i) {
        const int a = 45 * i;
        const float h = 2.0f * static_cast<float>(i);
        const ScreenVertex c1 = OnScreen(PlayerPos() + C3dVector{radii[i] * CosDeg(a), h - 1.0f, radii[i] * SinDeg(a)});
        EXPECT_NEAR(QueuedTriangle(2 * i).vertices[0].x, c1.x, 1e-2f) << i;
        EXPECT_NEAR(QueuedTriangle(2 * i).vertices[0].y, c1.y, 1e-2f) << i;
    }
    s.marks[0] = 0;
    EXPECT_EQ(Draw(*stack), 0u);

    // 86 in style 1 steps through four textures every six updates; a
    // texture the primitive does not hold leaves the square out.
    CEffectPrim* flat = Shape(86);
    PrimImage& f = Shown(*flat, 0);
    f.reach = 3.0f;
    f.points[0] = PlayerPos();
    f.marks[1] = 1;
    flat->AllocTextures(1);
    f.counter = 23;
    EXPECT_EQ(Draw(*flat), 0u) << "texture 3";
    f.counter = 24;
    EXPECT_EQ(Draw(*flat), 2u) << "texture 0";
    flat->AllocTextures(4);
    f.counter = 23;
    EXPECT_EQ(Draw(*flat), 2u);

    // 43 draws nothing in style 8; at spin 90 it stands reach straight down.
    CEffectPrim* thrown = Shape(43);
    PrimImage& t = Shown(*thrown, 0);
    t.points[0] = PlayerPos();
    t.reach = 6.0f;
    t.spin = 90;
    t.marks[0] = 8;
    EXPECT_EQ(Draw(*thrown), 0u);
    t.marks[0] = 0;
    ASSERT_EQ(Draw(*thrown), 2u);
    const ScreenVertex below = OnScreen(PlayerPos() + C3dVector{0.0f, 6.0f, 0.0f});
    EXPECT_NEAR(QueuedTriangle(0).vertices[0].x, below.x, 1e-2f);
    EXPECT_NEAR(QueuedTriangle(0).vertices[0].y, below.y, 1e-2f);
}

TEST_F(BandShapeTest, BoxesRunnersAndSpheresKeepTheirCornersAndClose) {
    // 37's floor takes half the walls' alpha: none at alpha 1.
    CEffectPrim* box = Shape(37);
    PrimImage& b = Shown(*box, 0, 1);
    b.values[0] = b.values[1] = 3.0f;
    b.values[2] = 5.0f;
    ASSERT_EQ(Draw(*box), 12u);
    EXPECT_EQ(AlphaOf(QueuedTriangle(0)), 1u);
    EXPECT_EQ(AlphaOf(QueuedTriangle(8)), 0u);
    EXPECT_EQ(AlphaOf(QueuedTriangle(11)), 0u);

    // 90's runner on a square of 10: at 3 it lights A-B from z 7 to 2; at
    // 18 from -8 to -10 and carries 3 onto B-C.
    CEffectPrim* runner = Shape(90);
    PrimImage& r = Shown(*runner, 2);
    r.values[0] = r.values[1] = 10.0f;
    r.values[2] = 4.0f;
    r.values[3] = 5.0f;
    r.reach = 3.0f;
    EXPECT_EQ(Draw(*runner), 2u);
    EXPECT_FLOAT_EQ(r.points[2].z, 7.0f);
    EXPECT_FLOAT_EQ(r.points[0].z, 2.0f);
    r.reach = 18.0f;
    EXPECT_EQ(Draw(*runner), 4u);
    EXPECT_FLOAT_EQ(r.points[2].z, -8.0f);
    EXPECT_FLOAT_EQ(r.points[0].z, -10.0f);
    EXPECT_FLOAT_EQ(r.points[1].x, 7.0f);

    // 64 in style 2 adds the diagonals at twice the alpha, held at 255; a
    // style without a colour draws nothing.
    CEffectPrim* styled = Shape(64);
    PrimImage& st = Shown(*styled, 0);
    st.values[0] = st.values[1] = 2.0f;
    st.values[3] = 2.0f;
    ASSERT_EQ(Draw(*styled), 12u);
    EXPECT_EQ(AlphaOf(QueuedTriangle(10)), 255u);
    st.values[3] = 3.0f;
    st.value = 90;
    EXPECT_EQ(Draw(*styled), 0u);
    // Its corners are still turned and kept: A = rot(2, 2) by 90 degrees.
    EXPECT_NEAR(st.points[2].x, -2.0f, 1e-5f);
    EXPECT_NEAR(st.points[2].z, 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(st.points[2].y, -1.0f);

    // 104 closes a whole sweep exactly on its first longitude.
    CEffectPrim* sphere = Shape(104);
    PrimImage& sp = Shown(*sphere, 0);
    sp.spin = 360;
    sp.reach = 5.0f;
    ASSERT_EQ(Draw(*sphere), 200u);
    // The second band (the first from the pole is a fan on one point).
    const PrimTriangle& firstQuad = QueuedTriangle(20);
    const PrimTriangle& lastOfBand = QueuedTriangle(38);
    EXPECT_FLOAT_EQ(lastOfBand.vertices[1].x, firstQuad.vertices[0].x);
    EXPECT_FLOAT_EQ(lastOfBand.vertices[1].y, firstQuad.vertices[0].y);
    sp.spin = 9;
    EXPECT_EQ(Draw(*sphere), 0u) << "a step of 0 would never end";
}

// The cube's six faces in their shades of blue over a byte read unsigned,
// its upper corners kept; the shells' tiles, whose outer shell needs the
// second texture, and the half-size they leave behind.
TEST_F(BandShapeTest, TheCubeShadesItsFacesAndTheShellsLayTheirTiles) {
    CEffectPrim* cube = Shape(114);
    PrimImage& c = Shown(*cube, 0);
    c.reach = 4.0f;
    c.values[0] = -3.0f;
    c.marks[0] = -56;  // 200
    ASSERT_EQ(Draw(*cube), 12u);
    const uint32_t blues[6] = {250, 220, 190, 130, 160, 250};
    for (int face = 0; face < 6; ++face)
        EXPECT_EQ(RgbOf(QueuedTriangle(2 * face)), 0xC8C800u | blues[face]) << face;
    // r = 0.8 R + 0.1 R (1 + sin 0); P0 at angle 0, y0 = values[0] + 2 sin 0.
    EXPECT_NEAR(c.points[2].x, 3.6f, 1e-5f);
    EXPECT_FLOAT_EQ(c.points[2].y, -3.0f);
    EXPECT_NEAR(c.points[0].z, 3.6f, 1e-5f) << "P1 at 90 degrees";

    CEffectPrim* shells = Shape(61);
    PrimImage& s = Shown(*shells, 0);
    s.scale = 10.0f;
    s.marks[0] = 2;
    EXPECT_EQ(Draw(*shells), 2u * 30u) << "no second texture: the outer shell is left out";
    shells->AllocTextures(2);
    ASSERT_EQ(Draw(*shells), 2u * 45u) << "three rows of five tiles on three shells";
    EXPECT_EQ(RgbOf(QueuedTriangle(0)), 0xFF9B00u);
    EXPECT_FLOAT_EQ(s.reach, 2.0f);
}

// The funnel, the tilted ring and the ring of heights sweep a whole turn:
// twenty steps of 18, or for the ring of heights steps of 17 while below 360.
TEST_F(BandShapeTest, RingBandsSweepAWholeTurnInTheirSteps) {
    struct BandCase {
        int32_t id;
        size_t quads;
    } cases[] = {{73, 20}, {77, 20}, {91, 20}, {62, 21}};
    for (const BandCase& c : cases) {
        CEffectPrim* band = Shape(c.id);
        PrimImage& b = Shown(*band, 0);
        b.spin = 360;
        b.reach = 5.0f;
        b.scale = 1.0f;
        EXPECT_EQ(Draw(*band), 2u * c.quads) << c.id;
        if (c.id == 73 || c.id == 62) {
            // The last sample is kept: the start angle, where the ring closes.
            EXPECT_NEAR(b.points[0].x, 5.0f, 1e-4f) << c.id;
            EXPECT_NEAR(b.points[2].x, 5.0f, 1e-4f) << c.id;
        }
    }
}

TEST_F(BandShapeTest, ArcBandsCountTheirSegmentsAndFadeTheirFlaps) {
    // The rainbow: seven bands of 21 segments for a sweep of 180, the last
    // segment at the end of the texture.
    CEffectPrim* rainbow = Shape(93);
    PrimImage& r = Shown(*rainbow, 0);
    r.spin = 180;
    r.reach = 10.0f;
    ASSERT_EQ(Draw(*rainbow), 7u * 21u * 2u);
    EXPECT_FLOAT_EQ(QueuedTriangle(40).vertices[1].v, 1.0f);
    EXPECT_EQ(RgbOf(QueuedTriangle(0)), 0xFF0000u);
    EXPECT_EQ(RgbOf(QueuedTriangle(6 * 42)), 0xFF00FFu);
    // The segment quad packs the alpha's low byte only.
    r.alpha = 300;
    Draw(*rainbow);
    EXPECT_EQ(AlphaOf(QueuedTriangle(0)), 44u);

    // 121 with a sweep of 110 steps by 5: 23 samples, 22 quads.
    CEffectPrim* sheet = Shape(121);
    PrimImage& s = Shown(*sheet, 0);
    s.spin = 110;
    s.reach = 5.0f;
    EXPECT_EQ(Draw(*sheet), 44u);
    s.spin = 19;
    EXPECT_EQ(Draw(*sheet), 0u);

    // 76: flaps 0..3 of each five keep 0.7 of the next one's alpha.
    CEffectPrim* fan = Shape(76);
    PrimImage& f = Shown(*fan, 0);
    f.reach = 5.0f;
    f.scale = 4.0f;
    ASSERT_EQ(Draw(*fan), 20u);
    const uint32_t alphas[5] = {47, 68, 98, 140, 200};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(AlphaOf(QueuedTriangle(2 * i)), alphas[i % 5]) << i;
}

TEST_F(BandShapeTest, TubesFadeAlongTheirSegmentsAndTheCylinderGrows) {
    CEffectPrim* bouncing = Shape(70);
    PrimImage& b = Shown(*bouncing, 0, 60);
    b.points[0] = PlayerPos();
    b.reach = 5.0f;
    b.scale = 0.5f;
    for (int j = 0; j < 21; ++j) b.values[j] = 9.0f * static_cast<float>(j);
    EXPECT_EQ(Draw(*bouncing), 12u * 3u * 2u) << "segments 0 to 11";

    CEffectPrim* hop = Shape(100);
    PrimImage& h = Shown(*hop, 0, 60);
    h.points[0] = PlayerPos();
    h.points[1] = {1.0f, 30.0f, 0.0f};
    h.reach = 5.0f;
    h.scale = 0.5f;
    EXPECT_EQ(Draw(*hop), 6u * 3u * 2u) << "segments 0 to 5, at most 20";
    h.angle = 3;
    EXPECT_EQ(Draw(*hop), 6u * 3u * 2u * 2u) << "each segment in a sheath at half its alpha";
    h.angle = -1;
    EXPECT_EQ(Draw(*hop), 0u);

    // 38 reaches sin 30 = half way at count 5; a radius of 0 puts the
    // ring on the axis.
    CEffectPrim* cylinder = Shape(38);
    PrimImage& c = Shown(*cylinder, 0, 100);
    c.points[1] = PlayerPos();
    c.points[3] = PlayerPos() + C3dVector{10.0f, 0.0f, 0.0f};
    c.counter = 5;
    ASSERT_EQ(Draw(*cylinder), 40u);
    const ScreenVertex half = OnScreen(PlayerPos() + C3dVector{5.0f, 0.0f, 0.0f});
    EXPECT_NEAR(QueuedTriangle(0).vertices[2].x, half.x, 1e-2f);
    EXPECT_EQ(AlphaOf(QueuedTriangle(20)), 200u) << "layer 1 doubles";
    c.alpha = 200;
    Draw(*cylinder);
    EXPECT_EQ(AlphaOf(QueuedTriangle(20)), 255u) << "held at a byte";
}

TEST_F(BandShapeTest, TheScrollingStripStepsItsTexturesAndTheFinsStand) {
    // Period 4 at count 6: textures 1 2 0 1 2, or 2 0 1 2 0 the other way;
    // with only two textures held the bands asking for the third are left out.
    CEffectPrim* strip = Shape(79);
    PrimImage& s = Shown(*strip, 0);
    s.scale = 4.0f;
    s.counter = 6;
    s.reach = 4.0f;
    for (int i = 0; i < 6; ++i) s.values[i] = 8.0f * static_cast<float>(i);
    strip->AllocTextures(2);
    EXPECT_EQ(Draw(*strip), 6u) << "bands 0, 2 and 3";
    s.marks[1] = 1;
    EXPECT_EQ(Draw(*strip), 6u) << "bands 1, 2 and 4";
    strip->AllocTextures(3);
    ASSERT_EQ(Draw(*strip), 10u);
    // The scroll offset is 20 either way: band 0's far edge cut half way.
    EXPECT_FLOAT_EQ(QueuedTriangle(0).vertices[2].v, 0.5f);
    s.scale = 0.0f;
    EXPECT_EQ(Draw(*strip), 2u) << "one band without a period";

    CEffectPrim* fins = Shape(75);
    PrimImage& f = Shown(*fins, 0, 90);
    f.values[0] = 2.0f;
    f.reach = 3.0f;
    f.scale = 10.0f;
    ASSERT_EQ(Draw(*fins), 6u);
    EXPECT_EQ(AlphaOf(QueuedTriangle(0)), 30u);
    EXPECT_EQ(AlphaOf(QueuedTriangle(2)), 90u);
}

TEST_F(BandShapeTest, TheScrollingStripTakesAnyNonZeroPeriod) {
    // Only a period of 0 (or 1) leaves one band; a negative or a very long
    // period scrolls all five.
    struct Case {
        float scale;
        int32_t counter;
        size_t triangles;
        float firstFarV;  // band 0's cut, o x 0.025
    };
    for (const Case c : {Case{0.0f, 5, 2, 1.0f}, Case{1.0f, 5, 2, 0.0f}, Case{-2.0f, 0, 10, 0.0f},
                         Case{-2.0f, 1, 10, -0.5f}, Case{2000000.0f, 1000000, 10, 0.5f},
                         Case{2000000000.0f, 3, 10, 0.0f}}) {
        CEffectPrim* strip = Shape(79);
        PrimImage& s = Shown(*strip, 0);
        s.scale = c.scale;
        s.counter = c.counter;
        s.reach = 4.0f;
        for (int i = 0; i < 6; ++i) s.values[i] = 8.0f * static_cast<float>(i);
        strip->AllocTextures(3);
        ASSERT_EQ(Draw(*strip), c.triangles) << c.scale;
        EXPECT_NEAR(QueuedTriangle(0).vertices[2].v, c.firstFarV, 1e-6f) << c.scale;
    }
}

TEST_F(BandShapeTest, TheTargetDecalLaysTwoTilesOnEachOfTheSevenBySevenCells) {
    CEffectPrim* decal = Shape(112);
    PrimImage& d = Shown(*decal, 0);
    d.scale = 1.0f;
    g_renderer->ResetLists();
    decal->Render(View());
    size_t tiles = 0, faint = 0;
    float lowestU = 1.0f, highestU = 0.0f;
    for (const RenderPrim* queued : Queued()) {
        if (queued->vertexCount != 4) continue;
        ++tiles;
        if (queued->vertices[0].diffuse == 0x559999FFu) {
            ++faint;
            continue;
        }
        // The mark at scale 1 covers the block exactly.
        for (int v = 0; v < 4; ++v) {
            lowestU = std::min(lowestU, queued->vertices[v].u);
            highestU = std::max(highestU, queued->vertices[v].u);
        }
    }
    EXPECT_EQ(tiles, 98u);
    EXPECT_EQ(faint, 49u);
    EXPECT_NEAR(lowestU, 0.0f, 1e-4f);
    EXPECT_NEAR(highestU, 1.0f, 1e-4f);
    Shown(*decal, 1).scale = 2.0f;
    g_renderer->ResetLists();
    decal->Render(View());
    EXPECT_EQ(Queued().size(), 196u) << "every record lays its own";
}

TEST_F(BandShapeTest, TheLauncherStartsItsEffectsOnThePlayerAfterThePass) {
    CEffectPrim* launcher = Shape(120);
    PrimImage& l = Shown(*launcher, 0);
    l.points[0] = PlayerPos() + C3dVector{3.0f, 0.0f, 0.0f};
    const auto launches = [&](int32_t counter) {
        l.counter = counter;
        g_renderer->ResetLists();
        launcher->Render(View());
        const size_t queued = g_effectMgr->QueuedLaunchCount();
        g_effectMgr->RunQueuedLaunches();
        return queued;
    };
    EXPECT_EQ(launches(8), 1u) << "made after the pass";
    CTevEffect* pulse = mode_.m_world->m_player->FindEffect(552);
    ASSERT_NE(pulse, nullptr);
    EXPECT_FLOAT_EQ(pulse->m_targetPos.x, l.points[0].x);
    EXPECT_FLOAT_EQ(pulse->m_targetPos2.x, 8.0f);
    EXPECT_FLOAT_EQ(pulse->m_targetPos2.y, 1.0f);
    EXPECT_EQ(launches(9), 0u);
    l.marks[0] = 1;
    EXPECT_EQ(launches(9), 1u) << "style 1 on every draw";
    ASSERT_NE(mode_.m_world->m_player->FindEffect(556), nullptr);
    l.marks[0] = 7;
    EXPECT_EQ(launches(16), 0u);
}

}  // namespace bandshapestest
}  // namespace effecttest

namespace effecttest {
namespace bandshapestest {

TEST_F(BandShapeTest, TheTargetEffectLaysItsDecalInTheViewsPass) {
    CTevEffect* target = carrier_->LaunchEffect(513, C3dVector{}, 0.0f);
    ASSERT_NE(target, nullptr);
    size_t tiles = 0;
    for (int frame = 0; frame < 5; ++frame) {
        mode_.m_world->ProcessActors();
        g_renderer->ResetLists();
        mode_.m_view->OnProcess();
        for (const RenderPrim* queued : Queued())
            if (queued->texture && queued->texture->m_name == "effect\\magic_target.tga") ++tiles;
        if (frame == 0) {
            ASSERT_EQ(target->GetPrimList().size(), 1u);
            const CEffectPrim* decal = target->GetPrimList().front();
            EXPECT_EQ(decal->m_primId, 112);
            EXPECT_EQ(decal->m_images[0].active, 1);
        }
    }
    EXPECT_GT(tiles, 0u);
}

}  // namespace bandshapestest
}  // namespace effecttest
