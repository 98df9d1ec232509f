// The skill-effect shapes from id 135 on, on the handler bench: ripples and
// wave rings, camera-facing orbs and markers, ground boards, sprite copies,
// arc tubes, sparks and arrows, each updated and drawn as the running
// program does (a real primitive of a real classic effect, the recording
// renderer behind it), the launches the circling point asks for made after
// the view's pass, and the standing sprite of effect 1240.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "3dlib/trig.h"
#include "3dlib/world.h"
#include "clientdata/clientdata.h"
#include "effect/effectmgr.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/teveffect.h"
#include "effect_fixture.h"

namespace effecttest {
namespace {

// Drives single effect primitives by hand and compares the numbers in their records, and the
// triangles they queue, with worked-out values. A test takes a primitive from Shape, writes the
// record fields that shape reads, advances it with Update and draws it with Draw or Triangles.
// Update and Draw act on that one primitive and leave the rest of the world still. Each draw
// empties the renderer's lists first, so QueuedTriangle and QueuedWithColour see the latest draw
// only, and a test must draw again after changing a record. The standing-sprite tests build on the
// same fixture but launch a whole effect and step the world, because they check how sprite, effect
// and actor move and last together.
class SkillPrimTest : public PrimBench {
protected:
    // A fatal assertion in the base SetUp only returns from that function, so the check is needed
    // before effect_ is used.
    void SetUp() override {
        PrimBench::SetUp();
        if (HasFatalFailure()) return;
        // The carrier's effect outlives every test here.
        effect_->SetDuration(100000);
    }
    // A primitive of the id with `records` active image records, a texture
    // slot per entry and a life long enough for the test.
    CEffectPrim* Shape(int32_t primId, int32_t records = 1, int32_t textures = 1) {
        // Null when the launch fails, so callers assert on the result before they touch its
        // records.
        CEffectPrim* prim = Launch(primId);
        if (!prim) return nullptr;
        prim->m_lifeFrames = 5000;
        // Kept at 1 or more even for a shape without textures. A test that needs a frame count of
        // 0 has to set it after this call.
        prim->m_spriteFrameCount = std::max(textures, 1);
        prim->AllocTextures(textures);
        // Only the first `records` records are switched on. Some shapes read the others too, so a
        // test may still have to fill or switch off records beyond these.
        for (int32_t k = 0; k < records; ++k) prim->m_images[k].active = 1;
        return prim;
    }
    // Calls OnProcess directly and drops its answer, so the primitive goes on being updated even
    // after it reports its end; tests look at the record's active flag instead.
    static void Update(CEffectPrim& prim, int32_t times = 1) {
        for (int32_t i = 0; i < times; ++i) prim.OnProcess();
    }
    // The lists are reset first so that the result holds this primitive's output alone. Use the
    // returned pointers before the next Draw, which resets the lists they come from.
    std::vector<const RenderPrim*> Draw(CEffectPrim& prim) {
        g_renderer->ResetLists();
        prim.Render(View());
        return Queued();
    }
    // Counts three-vertex entries only, two for each quad of a shape. Sprite layers are queued
    // with another vertex count and would give 0 here, so the sprite tests use the size of Draw
    // instead. The queue stays filled afterwards, ready for QueuedTriangle.
    size_t Triangles(CEffectPrim& prim) {
        const std::vector<const RenderPrim*> queued = Draw(prim);
        return static_cast<size_t>(
            std::count_if(queued.begin(), queued.end(), [](const RenderPrim* p) { return p->vertexCount == 3; }));
    }
    // The top byte of the packed colour, read from the first vertex only: 0x28FF0A0A gives 0x28,
    // which is 40.
    static uint32_t AlphaOf(const PrimTriangle& triangle) { return triangle.vertices[0].diffuse >> 24; }
    static uint32_t ColourOf(const PrimTriangle& triangle) { return triangle.vertices[0].diffuse & 0xFFFFFFu; }
    // Sends a world point through the same projection the shapes are drawn with, so expected
    // places can be written as world geometry instead of fixed pixels.
    ScreenVertex Projected(const C3dVector& point) const {
        ScreenVertex out;
        MakeScreenVertex(&out, &View(), point);
        return out;
    }
};

// With a life of 200 the cut-off falls between counters 168 and 169, since one update takes 169 to
// 170 = 200 - 30. Alpha starts at 3 so that a single update brings it to 0, the moment at which
// the ripple either starts again or stays out.
TEST_F(SkillPrimTest, RipplesStartAgainUntilTheLastThirtyUpdatesOfTheirLife) {
    struct Case {
        int32_t counter;
        bool restarts;
    };
    for (const Case c : {Case{100, true}, Case{168, true}, Case{169, false}, Case{300, false}}) {
        CEffectPrim* ripple = Shape(144);
        ASSERT_NE(ripple, nullptr);
        ripple->m_lifeFrames = 200;
        PrimImage& ring = ripple->m_images[0];
        ring.counter = c.counter;
        ring.reach = 4.2f;
        ring.tilt = 40;
        ring.alpha = 3;
        Update(*ripple);
        EXPECT_EQ(ring.alpha, 0) << c.counter;
        // Without a restart the ring takes its plain step, 4.2 + 0.07 = 4.27, and its tilt drops
        // from 40 to 39. A restart leaves 3.37 and 74 whatever stood there before the cut-off.
        EXPECT_FLOAT_EQ(ring.reach, c.restarts ? 3.37f : 4.27f) << c.counter;
        EXPECT_EQ(ring.tilt, c.restarts ? 74 : 39) << c.counter;
    }
}

// The wave ends itself by clearing its record's active flag, so the test runs it to that point and
// then reads what the restarts left behind.
TEST_F(SkillPrimTest, SinkingWaveEndsOnItsFifthRestartFromTilt130) {
    CEffectPrim* wave = Shape(146);
    ASSERT_NE(wave, nullptr);
    PrimImage& ring = wave->m_images[0];
    ring.tilt = 130;
    ring.reach = 5.0f;
    ring.scale = 4.0f;
    ring.spin = 180;
    int32_t restarts = 0, updates = 0;
    // The bound of 1000 keeps a wave that does not end from hanging the run; the check of the
    // active flag below then fails instead.
    while (ring.active == 1 && updates < 1000) {
        Update(*wave);
        ++updates;
        // A restart sets the counter back to 0, so a 0 seen straight after an update marks one
        // restart.
        if (ring.counter == 0) ++restarts;
    }
    EXPECT_EQ(restarts, 5);
    EXPECT_EQ(ring.active, 0);
    EXPECT_EQ(ring.tilt, 40);
    // Five restarts at 0.4 each take 5.0 down to 3.0.
    EXPECT_NEAR(ring.reach, 3.0f, 1e-4f) << "each restart draws it in by 0.4";
    EXPECT_FLOAT_EQ(ring.values[10], 0.0f) << "a wave just started again has no height yet";
    // 345 degrees is -15, so the record's value is 0 here. The drift is one unit for each update
    // and is not set back by a restart, which is why the total number of updates is the factor.
    EXPECT_NEAR(ring.points[1].x, static_cast<float>(updates) * CosDeg(345), 1e-3f) << "drifting along value - 15";
}

// A pass is 20 segments of two triangles, 40 in all, so two passes give 80 and style 10 with its
// single pass gives 40. The alphas are multiples of the record's 50: three times for styles 0 and
// 10, twice for 4 and 9, and once for style 9 with reduced effects.
TEST_F(SkillPrimTest, TurningRingsDrawTheirStylesColoursInOneOrTwoPasses) {
    CClientData* data = InstanceCClientData();
    ASSERT_NE(data, nullptr);
    struct Case {
        int16_t style;
        int32_t minimal;
        size_t triangles;
        uint32_t alpha, colour;
    };
    // 20 segments of a closed ring, each drawn white first unless style 10.
    for (const Case c : {Case{0, 0, 80, 150, 0x0000FF}, Case{4, 0, 80, 100, 0x00FF00}, Case{9, 0, 80, 100, 0x551EB9},
                         Case{9, 1, 80, 50, 0x551EB9}, Case{10, 0, 40, 150, 0xFF6464}, Case{11, 0, 0, 0, 0}}) {
        data->m_minimalEffects = c.minimal;
        CEffectPrim* rings = Shape(149);
        ASSERT_NE(rings, nullptr);
        PrimImage& ring = rings->m_images[0];
        // What a record field means depends on the shape. The style sits in the angle here, while
        // other shapes keep theirs in one of the marks.
        ring.angle = c.style;
        ring.spin = 360;
        ring.reach = 5.0f;
        ring.alpha = 50;
        ring.counter = 40;
        EXPECT_EQ(Triangles(*rings), c.triangles) << c.style;
        // Style 11 queues nothing, so there is no triangle to read.
        if (c.triangles == 0) continue;
        // White and coloured quads alternate segment by segment: triangles 0 and 1 are the first
        // segment in white, 2 and 3 the same segment in its style's colour. Style 10 has no white
        // quad, so its colour is already at 0.
        const PrimTriangle& styled = QueuedTriangle(c.style == 10 ? 0 : 2);
        EXPECT_EQ(AlphaOf(styled), c.alpha) << c.style;
        EXPECT_EQ(ColourOf(styled), c.colour) << c.style;
        if (c.style != 10) {
            EXPECT_EQ(ColourOf(QueuedTriangle(0)), 0xFFFFFFu) << "the white pass first";
        }
    }
    // The setting belongs to the client data and not to the primitive, so it has to be put back
    // once the cases are done.
    data->m_minimalEffects = 0;
}

// The walk divides the span by 20 in whole degrees. 90 / 20 gives steps of 4, so it reaches 88 and
// stops 2 short: 22 segments, 44 triangles. 360 gives steps of 18 and 20 segments, 40 triangles,
// closing where it began. 19 gives a step of 0 and -40 a negative one, and neither draws.
TEST_F(SkillPrimTest, RingWalkClosesFullRingsAndStopsShortOfAnOpenSpan) {
    CEffectPrim* ripple = Shape(144);
    ASSERT_NE(ripple, nullptr);
    PrimImage& ring = ripple->m_images[0];
    ring.reach = 3.0f;
    ring.tilt = 90;
    ring.alpha = 100;
    ring.value = 10;
    std::fill(std::begin(ring.values), std::end(ring.values), 2.0f);
    // The last of the 21 heights differs from the rest, so a corner at height 6 proves that the
    // walk holds the last entry once its points outnumber the heights, as they do for a span of
    // 90.
    ring.values[20] = 6.0f;
    struct Case {
        int16_t spin;
        size_t triangles;
        int32_t lastAngle;
        float lastHeight;
    };
    // 90 steps by 4 to 88: 23 points, the last three at the last height.
    for (const Case c : {Case{90, 44, 98, 6.0f}, Case{360, 40, 10, 6.0f}, Case{19, 0, 0, 0.0f}, Case{-40, 0, 0, 0.0f}}) {
        ring.spin = c.spin;
        const size_t triangles = Triangles(*ripple);
        EXPECT_EQ(triangles, c.triangles) << c.spin;
        if (triangles == 0) continue;
        // The tilt of 90 makes the wall upright, so its top corner has the same x and z as its
        // foot and only the height is added. Height is subtracted because y grows downward. The
        // angle is the span's end plus the ring's value of 10: 88 + 10 = 98, and 360 + 10 comes
        // back to 10.
        const C3dVector inner{3.0f * CosDeg(c.lastAngle), 0.0f, 3.0f * SinDeg(c.lastAngle)};
        const ScreenVertex expected = Projected(ripple->m_pos + inner + C3dVector{0.0f, -c.lastHeight, 0.0f});
        // Two before the end is the first triangle of the last quad, and its third vertex is the
        // upper corner at the last angle.
        const PrimTriangle& last = QueuedTriangle(static_cast<int32_t>(triangles) - 2);
        EXPECT_NEAR(last.vertices[2].x, expected.x, 1e-2f) << c.spin;
        EXPECT_NEAR(last.vertices[2].y, expected.y, 1e-2f) << c.spin;
    }
}

// Five points make four segments, so each pass has 8 triangles and the second pass starts at
// triangle 8. The red pass takes a fifth of the record's alpha, 200 / 5 = 40 = 0x28, and the
// second pass the full 200.
TEST_F(SkillPrimTest, FivePointRingDrawsItsRedQuadsThenItsTurnedCells) {
    CEffectPrim* walls = Shape(137);
    ASSERT_NE(walls, nullptr);
    PrimImage& ring = walls->m_images[0];
    ring.spin = 360;
    ring.reach = 4.0f;
    ring.alpha = 200;
    ring.scale = 3.0f;
    ring.counter = 120;
    // The wall heights are worked out in the update and kept in the record's values, so it has to
    // run before the draw.
    Update(*walls);
    EXPECT_FLOAT_EQ(ring.values[0], 3.0f) << "risen in full after 116 updates";
    ASSERT_EQ(Triangles(*walls), 16u) << "four segments, two passes";
    EXPECT_EQ(QueuedTriangle(0).vertices[0].diffuse, 0x28FF0A0Au) << "a fifth of the alpha, red";
    EXPECT_EQ(QueuedTriangle(0).destBlend, 6u);
    EXPECT_EQ(AlphaOf(QueuedTriangle(8)), 200u);
    // The second pass is turned by 45 degrees at one and a half times the reach.
    const int32_t a = ring.value + 45;
    // The record's value is read after the update and 45 is added to it. The reach is 4 x 1.5 = 6.
    const ScreenVertex turned = Projected(walls->m_pos + C3dVector{6.0f * CosDeg(a), 0.0f, 6.0f * SinDeg(a)});
    EXPECT_NEAR(QueuedTriangle(8).vertices[0].x, turned.x, 1e-2f);
}

// Only a flag of exactly 1 gives the near orbit of 5.5; 0 and 2 both give 7. The jitter depends on
// the pace as well: 0.7 near at pace 0, 1.0 far at pace 0, and 0.5 at paces 3 and 12.
TEST_F(SkillPrimTest, OrbCirclesAtItsRadiusWithItsJitter) {
    struct Case {
        float nearFlag;
        int8_t pace;
        float radius, jitter;
    };
    for (const Case c : {Case{1.0f, 0, 5.5f, 0.7f}, Case{0.0f, 0, 7.0f, 1.0f}, Case{0.0f, 3, 7.0f, 0.5f},
                         Case{2.0f, 12, 7.0f, 0.5f}}) {
        CEffectPrim* orb = Shape(138);
        ASSERT_NE(orb, nullptr);
        PrimImage& image = orb->m_images[0];
        image.values[10] = c.nearFlag;
        image.marks[0] = c.pace;
        image.counter = 5;  // the next update turns the orbit for every pace here
        image.values[0] = image.values[1] = 90.0f;
        // One step takes the orbit from 359 round to 0. There the orbit adds nothing to x and its
        // whole radius to z, so the two checks below read the jitter and the radius separately.
        image.values[6] = 359.0f;
        ASSERT_TRUE(orb->OnProcess());
        EXPECT_FLOAT_EQ(image.values[6], 0.0f) << c.pace;
        EXPECT_NEAR(image.points[0].x, SinDeg(89) * c.jitter, 1e-5f) << c.radius;
        EXPECT_NEAR(image.points[0].z, c.radius, 1e-5f) << c.radius;
        EXPECT_EQ(image.alpha, 2) << "brighter by 2 while young";
    }
}

// The token falls by its scale on each update: from -40 at 5 an update it reaches 0 on the eighth.
// Its alpha holds at 200 until then and afterwards drops by 15 an update.
TEST_F(SkillPrimTest, FallingTokenLandsAfterEightUpdatesAndFades) {
    CEffectPrim* token = Shape(157);
    ASSERT_NE(token, nullptr);
    PrimImage& image = token->m_images[0];
    image.points[0].y = -40.0f;
    image.scale = 5.0f;
    image.counter = 10;
    image.alpha = 200;
    image.reach = 2.0f;
    Update(*token, 8);
    EXPECT_FLOAT_EQ(image.points[0].y, 0.0f);
    EXPECT_EQ(image.alpha, 200);
    for (const int16_t expected : {185, 170, 155}) {
        Update(*token);
        EXPECT_EQ(image.alpha, expected);
    }
    EXPECT_EQ(Triangles(*token), 4u) << "the token and its red outline";
    EXPECT_EQ(ColourOf(QueuedTriangle(2)), 0xFF0101u);
    image.marks[0] = 7;
    EXPECT_EQ(Triangles(*token), 2u) << "other styles draw the outline only";
    image.alpha = 10;
    // 10 - 15 is below 0, and that switches the record off.
    Update(*token);
    EXPECT_EQ(image.active, 0) << "gone once its alpha is below 0";
}

// One column is 36 quads, 72 triangles, and a record draws two of them, so the second column
// starts at triangle 72.
TEST_F(SkillPrimTest, SpiralColumnDrawsTwiceThirtySixQuadsWithinTheRecords) {
    CEffectPrim* column = Shape(136);
    ASSERT_NE(column, nullptr);
    column->m_images[0].alpha = 60;
    column->m_images[0].reach = 2.0f;
    column->m_images[0].points[0] = PlayerPos();
    ASSERT_EQ(Triangles(*column), 144u);
    EXPECT_EQ(ColourOf(QueuedTriangle(0)), 0x3737FFu);
    EXPECT_EQ(QueuedTriangle(0).destBlend, 6u) << "the first column translucent";
    EXPECT_EQ(ColourOf(QueuedTriangle(72)), 0x1919FFu);
    EXPECT_EQ(QueuedTriangle(72).destBlend, 2u) << "the second additive";
    // With all records alike, columns also start at the later ones. 510 is not a multiple of 72,
    // so at least one column is cut short partway instead of reading past the last record.
    for (PrimImage& image : column->m_images) image = column->m_images[0];
    EXPECT_EQ(Triangles(*column), 510u) << "four columns run out of records";
    // The mark picks the texture, and this primitive was given a single one. The other records are
    // switched off because their copies still carry a usable mark and would draw.
    column->m_images[0].marks[0] = 5;
    for (int32_t k = 1; k < CEffectPrim::kImageCount; ++k) column->m_images[k].active = 0;
    EXPECT_EQ(Triangles(*column), 0u) << "a texture the primitive does not have draws nothing";
}

// The framed shape draws a pass at its size and one at its breathing size,
// each by its style: 20 two quads a pass, 19 a paler then a deeper green, 21
// the first pass only, 0 and 3 white blended, other styles nothing.
TEST_F(SkillPrimTest, FramedShapeDrawsItsTwoPassesByItsStyle) {
    // The colours are listed in drawing order, so a swap of the two passes fails as surely as a
    // wrong shade. Style 20 repeats its red and pale pair because each pass draws both.
    struct FrameCase {
        int8_t style;
        std::vector<uint32_t> colours;  // of each quad, in order
    } cases[] = {
        {20, {0xFF0505u, 0xFF9B9Bu, 0xFF0505u, 0xFF9B9Bu}},
        {19, {0xCDFFCDu, 0x69FF69u}},
        {21, {0xE1FFE1u}},
        {3, {0xFFFFFFu, 0xFFFFFFu}},
        {22, {}},
    };
    for (const FrameCase& c : cases) {
        CEffectPrim* frame = Shape(160);
        PrimImage& image = frame->m_images[0];
        image.alpha = 90;
        image.reach = 4.0f;
        image.marks[2] = c.style;
        std::vector<uint32_t> drawn;
        for (const RenderPrim* queued : Draw(*frame))
            if (queued->vertexCount == 3) drawn.push_back(queued->vertices[0].diffuse & 0xFFFFFFu);
        std::vector<uint32_t> quads;
        // The two triangles of a quad share one colour, so every second entry stands for a quad.
        for (size_t t = 0; t < drawn.size(); t += 2) quads.push_back(drawn[t]);
        EXPECT_EQ(quads, c.colours) << int{c.style};
        image.active = 0;
    }
}

// The orb with satellites draws its two squares and a card for every
// record with a height, at that record's tilt as its alpha; the bobbing
// marker draws its square and four halos at half its alpha, blue in style 1.
TEST_F(SkillPrimTest, SatelliteCardsAndMarkerHalosTakeTheirRecordsLooks) {
    // Two textures, since the squares and the cards are not limited to one here.
    CEffectPrim* orb = Shape(145, 1, 2);
    orb->m_images[0].alpha = 100;
    orb->m_images[0].reach = 2.0f;
    // Shape switched on record 0 only. The height in values[12] is what brings up record 2's card,
    // and its tilt of 70 appears as the alpha 0x46.
    orb->m_images[2].values[12] = 3.0f;
    orb->m_images[2].tilt = 70;
    std::vector<uint32_t> drawn;
    for (const RenderPrim* queued : Draw(*orb))
        if (queued->vertexCount == 3) drawn.push_back(queued->vertices[0].diffuse);
    const std::vector<uint32_t> orbQuads{0x64442AFFu, 0x64442AFFu, 0x649B9BFFu, 0x649B9BFFu, 0x464B4BFFu, 0x464B4BFFu};
    EXPECT_EQ(drawn, orbQuads) << "two squares, then record 2's card";

    // The halos take half of the marker's alpha, 100 / 2 = 50 = 0x32. Styles 2 and 7 both give
    // white halos, so only style 1 changes the colour.
    struct MarkerCase {
        int8_t style;
        uint32_t halo;
    } markers[] = {{1, 0x320505FFu}, {2, 0x32FFFFFFu}, {7, 0x32FFFFFFu}};
    for (const MarkerCase& c : markers) {
        CEffectPrim* marker = Shape(156);
        PrimImage& m = marker->m_images[0];
        m.alpha = 100;
        m.reach = 2.0f;
        m.marks[1] = c.style;
        size_t halos = 0, main = 0;
        for (const RenderPrim* queued : Draw(*marker)) {
            if (queued->vertexCount != 3) continue;
            // The whole colour is compared, alpha included, because a white halo differs from the
            // white square in its alpha alone. Eight triangles are the four halos, two the square.
            if (queued->vertices[0].diffuse == c.halo) ++halos;
            if (queued->vertices[0].diffuse == 0x64FFFFFFu) ++main;
        }
        EXPECT_EQ(main, 2u) << int{c.style};
        EXPECT_EQ(halos, 8u) << int{c.style};
        m.active = 0;
    }
}

// The expected alphas rise by 2 a count up to 127 and then fall as 511 - 2 x counter: 127 gives
// 254, 128 gives 255, 200 gives 111, and 256 is 0 again. The second square takes the rest up to
// 255, so the two always sum to 255 in these cases.
TEST_F(SkillPrimTest, GroundSquaresCrossFadeOverAPeriodOf256) {
    CEffectPrim* square = Shape(148, 1, 2);
    ASSERT_NE(square, nullptr);
    PrimImage& image = square->m_images[0];
    image.reach = 5.0f;
    struct Case {
        int32_t counterAfter;
        uint32_t first, second;
    };
    for (const Case c : {Case{127, 254, 1}, Case{128, 255, 0}, Case{200, 111, 144}, Case{256, 0, 255}}) {
        // One less than the counter wanted, because the update adds 1 before the draw reads it.
        image.counter = c.counterAfter - 1;
        Update(*square);
        ASSERT_EQ(Triangles(*square), 4u);
        EXPECT_EQ(AlphaOf(QueuedTriangle(0)), c.first) << c.counterAfter;
        EXPECT_EQ(AlphaOf(QueuedTriangle(2)), c.second) << c.counterAfter;
    }
}

// The blade moves 1 nearer on each update. Starting from 20, its ninth update begins at 12 and its
// tenth at 11, the first distance below 12, and there it starts its fast spin. marks[0] holds the
// stage: 0 flying in, 1 fast, 2 slow.
TEST_F(SkillPrimTest, BladeFliesInSpinsFastThenSlowly) {
    CEffectPrim* blade = Shape(159);
    ASSERT_NE(blade, nullptr);
    PrimImage& image = blade->m_images[0];
    image.points[0] = {20.0f, 0.0f, 0.0f};
    image.values[1] = 1.0f;
    image.reach = 6.0f;
    Update(*blade, 9);
    EXPECT_EQ(image.marks[0], 0) << "still 12 or more away";
    EXPECT_EQ(image.tilt, 0);
    Update(*blade);
    EXPECT_EQ(image.marks[0], 1);
    EXPECT_EQ(image.tilt, 9);
    Update(*blade, 8);
    EXPECT_EQ(image.marks[0], 1);
    Update(*blade);
    EXPECT_EQ(image.marks[0], 2) << "slow after ten fast turns";
    // Nine fast turns of 9 make 81. The update that changes to the slow stage leaves 87, which is
    // 3 short of ten full turns.
    EXPECT_EQ(image.tilt, 9 * 10 - 3);
    EXPECT_EQ(image.value, 1);
    const int16_t alpha = image.alpha;
    // This brings the total to 119 updates, still well before the fading at 300.
    Update(*blade, 100);
    EXPECT_EQ(image.alpha, alpha) << "no fading before update 300";
    struct Case {
        int8_t style;
        size_t triangles;
        uint32_t thin, wide;
    };
    for (const Case c : {Case{0, 4, 0x00FAFA, 0xFA0000}, Case{3, 4, 0xC8C8FF, 0x0505FF}, Case{4, 0, 0, 0}}) {
        // marks[2] chooses the colours and marks[0] the stage, so changing the style does not
        // disturb the spin. The thin quad is queued first and the wide one after it.
        image.marks[2] = c.style;
        ASSERT_EQ(Triangles(*blade), c.triangles) << int{c.style};
        if (c.triangles == 0) continue;
        EXPECT_EQ(ColourOf(QueuedTriangle(0)), c.thin);
        EXPECT_EQ(ColourOf(QueuedTriangle(2)), c.wide);
    }
}

// A record acts only when its counter is above 0 after the update. From -1 it becomes 0 and still
// waits; from 0 it becomes 1 and acts. The counter itself advances either way.
TEST_F(SkillPrimTest, BladesAndWedgesWaitOutANegativeCounter) {
    struct Case {
        int32_t primId, counter;
        bool acts;
    };
    // -3 waits three updates (the counter reaches 0), -1 acts on its second.
    for (const Case c : {Case{159, -3, false}, Case{159, -1, false}, Case{159, 0, true}, Case{154, -3, false},
                         Case{154, 0, true}}) {
        CEffectPrim* prim = Shape(c.primId);
        ASSERT_NE(prim, nullptr);
        PrimImage& image = prim->m_images[0];
        image.counter = c.counter;
        image.points[0] = {20.0f, 0.0f, 0.0f};
        image.values[1] = 1.0f;
        Update(*prim);
        EXPECT_EQ(image.counter, c.counter + 1);
        // Alpha serves as the sign of having acted for both shapes. The position is checked for
        // the blade alone.
        EXPECT_EQ(image.alpha != 0, c.acts) << c.primId << " " << c.counter;
        if (c.primId == 159) {
            EXPECT_EQ(image.points[0].x != 20.0f, c.acts) << c.counter;
        }
    }
    // A waiting blade starts moving once its counter turns positive.
    CEffectPrim* blade = Shape(159);
    ASSERT_NE(blade, nullptr);
    blade->m_images[0].counter = -2;
    blade->m_images[0].points[0] = {20.0f, 0.0f, 0.0f};
    blade->m_images[0].values[1] = 1.0f;
    // The counter goes -1, 0, 1, so only the third update moves the blade: one step from 20 to 19
    // and one gain of 5 in alpha.
    Update(*blade, 3);
    EXPECT_FLOAT_EQ(blade->m_images[0].points[0].x, 19.0f);
    EXPECT_EQ(blade->m_images[0].alpha, 5);
}

// The primitive's size field carries the colour preset for this shape, and it starts at 1 so that
// an untouched value shows. Counter -100 takes the same preset as 0, but -25 does not take that of
// 25, as happens with a C++ remainder, which keeps the sign. Spreading is separate: the tilt falls
// only once the counter is positive.
TEST_F(SkillPrimTest, RippleColourFollowsTheCounterWhileTheRecordWaits) {
    struct Case {
        int32_t counter;
        float size;
        bool spreads;
    };
    // The counter after the update: 0 waits but takes preset 4; 25 takes 6.
    for (const Case c : {Case{-1, 4.0f, false}, Case{-101, 4.0f, false}, Case{-26, 1.0f, false},
                         Case{24, 6.0f, true}}) {
        CEffectPrim* ripple = Shape(139);
        ASSERT_NE(ripple, nullptr);
        ripple->m_size = 1.0f;
        PrimImage& ring = ripple->m_images[0];
        ring.counter = c.counter;
        ring.reach = 1.0f;
        ring.tilt = 50;
        Update(*ripple);
        EXPECT_EQ(ripple->m_size, c.size) << c.counter;
        EXPECT_EQ(ring.tilt, c.spreads ? 49 : 50) << c.counter;
    }
}

// Unlike the blades and wedges, these shapes do not hold back for a negative counter: from -5 the
// turn, the fade value and the position change on the first update just as they do from 0.
TEST_F(SkillPrimTest, SparksWanderFromTheirFirstUpdateWhateverTheirCounter) {
    for (const int32_t primId : {155, 170}) {
        for (const int32_t counter : {-5, 0}) {
            CEffectPrim* sparks = Shape(primId);
            ASSERT_NE(sparks, nullptr);
            PrimImage& image = sparks->m_images[0];
            image.counter = counter;
            image.scale = 1.0f;
            image.values[1] = 90.0f;  // spark A's yaw heads for 90
            Update(*sparks);
            EXPECT_EQ(image.counter, counter + 1);
            EXPECT_FLOAT_EQ(image.values[2], 2.0f) << primId << " " << counter;
            EXPECT_FLOAT_EQ(image.values[12], 25.0f) << primId << " " << counter;
            EXPECT_NE(image.points[2].x, 0.0f) << primId << " " << counter;
        }
    }
}

// The frame steps when the new counter is a multiple of 4: 3 becomes 4 and 7 becomes 8, while 4
// becomes 5 and changes nothing. With three frames, 2 + 1 = 3 wraps to 0.
TEST_F(SkillPrimTest, TurningSquareStepsItsFrameEveryFourthUpdate) {
    struct Case {
        int32_t frames, counter;
        float frameBefore, frameAfter;
    };
    // Reduced by the frame count on reaching it; without frames it only counts up.
    for (const Case c : {Case{3, 3, 1.0f, 2.0f}, Case{3, 7, 2.0f, 0.0f}, Case{3, 4, 1.0f, 1.0f},
                         Case{0, 3, 0.0f, 1.0f}, Case{0, 7, 1.0f, 2.0f}}) {
        CEffectPrim* square = Shape(143, 1, 3);
        ASSERT_NE(square, nullptr);
        // Set after Shape, which would have made the count 3 to match the textures. At 0 the wrap
        // is skipped, so 1 goes on to 2.
        square->m_spriteFrameCount = c.frames;
        PrimImage& image = square->m_images[0];
        image.counter = c.counter;
        image.values[1] = c.frameBefore;
        Update(*square);
        EXPECT_FLOAT_EQ(image.values[1], c.frameAfter) << c.frames << " " << c.counter;
    }
}

// Each panel present adds two triangles. With 60 textures the valid indices end at 59, so at
// counter 29 panels 29 and 59 are drawn while 62 and 116 are left out: 4 triangles. With one
// texture and counter 0 only the lower panel's index 0 exists.
TEST_F(SkillPrimTest, PictureBoardSkipsPanelsWhoseTextureItLacks) {
    struct Case {
        int32_t textures, counter;
        size_t triangles;
    };
    // Counter 29: panels 29 and 59, top 116, front 62.
    // Counter -3: the lower panel's -3 is no texture, 27, 84 and 57 are.
    for (const Case c : {Case{117, 29, 8}, Case{100, 29, 6}, Case{60, 29, 4}, Case{117, -3, 6}, Case{1, 0, 2}}) {
        CEffectPrim* board = Shape(142, 1, c.textures);
        ASSERT_NE(board, nullptr);
        board->m_images[0].counter = c.counter;
        board->m_images[0].reach = 10.0f;
        board->m_images[0].alpha = 255;
        EXPECT_EQ(Triangles(*board), c.triangles) << c.textures << " " << c.counter;
    }
}

TEST_F(SkillPrimTest, ArcTubeShowsElevenSegmentsAtAlpha60AndVanishes43UpdatesAfter60) {
    CEffectPrim* arcs = Shape(135);
    ASSERT_NE(arcs, nullptr);
    PrimImage& arc = arcs->m_images[0];
    // The y of points[1] is no position for this shape but the number of joints, which the cases
    // below change to 0 and 35.
    arc.points[1] = {1.0f, 20.0f, 0.0f};
    arc.reach = 10.0f;
    arc.scale = 0.5f;
    arc.alpha = 60;
    arc.angle = 1;
    Update(*arcs);
    EXPECT_FLOAT_EQ(arc.values[0], 180.0f);
    EXPECT_FLOAT_EQ(arc.values[20], 9.0f) << "laid out along the half turn";
    // The height axis points down, so the minus puts this point 10, the arc's reach, above the
    // primitive.
    EXPECT_FLOAT_EQ(arc.points[0].y, arcs->m_pos.y - 10.0f);
    // Each tube segment is three quads. The same 20 joints show 11 segments at alpha 60 and 18 at
    // alpha 255 further down, so the alpha also decides how much of the arc is visible.
    EXPECT_EQ(Triangles(*arcs), 11u * 3u * 2u);
    EXPECT_EQ(ColourOf(QueuedTriangle(0)), 0xFF0303u) << "segment 1: (255, 3, 3)";
    arc.points[1].y = 0.0f;
    EXPECT_EQ(Triangles(*arcs), 0u) << "no joints, nothing drawn";
    arc.points[1].y = 35.0f;
    arc.alpha = 255;
    EXPECT_EQ(Triangles(*arcs), 18u * 3u * 2u) << "joints above 20 are held there; segments from 19 on draw no tube";
    // With the update above this makes 60, the last one at which the alpha is still full.
    Update(*arcs, 59);
    EXPECT_EQ(arc.alpha, 255);
    int32_t updates = 0;
    // The 43 updates fit a loss of 6 each: 42 x 6 = 252 leaves 3, and one more ends it. The bound
    // of 100 stops the loop if the arc does not fade.
    while (arc.alpha > 0 && updates < 100) {
        Update(*arcs);
        ++updates;
    }
    EXPECT_EQ(updates, 43);
}

// Six joints give five segments. Record 0 draws 5 x 3 quads, 30 triangles, so the membranes start
// at triangle 30, with two triangles a segment. Their alpha is 90 / 3 = 30 = 0x1E.
TEST_F(SkillPrimTest, ArcMembranesJoinTheFirstArc) {
    CEffectPrim* arcs = Shape(135, 2);
    ASSERT_NE(arcs, nullptr);
    for (PrimImage& arc : arcs->m_images) {
        arc.points[1] = {1.0f, 6.0f, 0.0f};
        arc.reach = 10.0f;
        arc.scale = 0.5f;
        arc.alpha = 90;
    }
    Update(*arcs);
    // Five segments: record 0's tube (3 quads each), then a membrane per
    // segment at a third of record 1's alpha.
    ASSERT_EQ(Triangles(*arcs), 5u * 3u * 2u + 5u * 2u);
    EXPECT_EQ(QueuedTriangle(30).vertices[0].diffuse, 0x1EFF0000u);
    // Record 1 is still active, but its membranes take their other edge from record 0 and cannot
    // be drawn alone.
    arcs->m_images[0].active = 0;
    EXPECT_EQ(Triangles(*arcs), 0u) << "nothing to join without the first arc";
}

TEST_F(SkillPrimTest, RisingParticlesFadeByTheirHeight) {
    CEffectPrim* particles = Shape(150);
    ASSERT_NE(particles, nullptr);
    PrimImage& image = particles->m_images[0];
    image.reach = 1.0f;
    image.marks[10] = image.marks[11] = image.marks[12] = 100;
    struct Case {
        float y;
        size_t triangles;
        uint32_t alpha;
    };
    for (const Case c : {Case{-0.2f, 2, 20}, Case{-2.0f, 2, 50}, Case{-4.5f, 2, 42}, Case{-10.0f, 2, 0},
                         Case{0.5f, 0, 0}}) {
        // All particles are first put under the ground, where they draw nothing, so the triangles
        // counted belong to the single one raised afterwards.
        for (C3dVector& particle : image.points) particle = {0.0f, 5.0f, 0.0f};
        image.points[1].y = c.y;
        ASSERT_EQ(Triangles(*particles), c.triangles) << c.y;
        if (c.triangles) {
            EXPECT_EQ(AlphaOf(QueuedTriangle(0)), c.alpha) << c.y;
            EXPECT_EQ(ColourOf(QueuedTriangle(0)), 0xFFFFFFu) << "percent 100 is full";
        }
    }
}

// One end stays at the reach of 10 while the other moves with the value: 10 x (1 - value / 50)
// gives 10 at 0, 0 at 50 and -10 at 100. The edge lies half the reach to the side, at z -5.
TEST_F(SkillPrimTest, GrowingBarRunsFromItsTipThroughTheCentre) {
    CEffectPrim* bar = Shape(141, 1, 1);
    ASSERT_NE(bar, nullptr);
    PrimImage& image = bar->m_images[0];
    image.reach = 10.0f;
    image.alpha = 100;
    image.points[0] = PlayerPos();
    struct Case {
        int16_t value;
        float from;
    };
    for (const Case c : {Case{0, 10.0f}, Case{50, 0.0f}, Case{100, -10.0f}}) {
        image.value = c.value;
        image.spin = 0;
        // Cleared again for each case, on both records, so that a turn left by an earlier draw
        // cannot shift the corners.
        bar->m_images[0].angle = 0;  // no turn to the camera: the corners as laid
        bar->m_images[1].angle = 0;
        ASSERT_EQ(Triangles(*bar), 2u);
        const ScreenVertex start = Projected(PlayerPos() + C3dVector{c.from, 0.0f, -5.0f});
        const ScreenVertex end = Projected(PlayerPos() + C3dVector{10.0f, 0.0f, -5.0f});
        EXPECT_NEAR(QueuedTriangle(0).vertices[0].x, start.x, 1e-2f) << c.value;
        EXPECT_NEAR(QueuedTriangle(0).vertices[1].x, end.x, 1e-2f) << c.value;
    }
    image.value = 98;
    image.alpha = 50;
    // The value stops at 100 instead of running past it, and the alpha loses 4 over the two
    // updates.
    Update(*bar, 2);
    EXPECT_EQ(image.value, 100);
    EXPECT_EQ(image.alpha, 46) << "held at 100 while fading";
}

// values[12] and values[13] are the fade values of two sparks. In style 1 each spark has a white
// quad and then a red one, so 2 x 2 x 2 = 8 triangles, and the white one takes 120 / 3 = 40.
TEST_F(SkillPrimTest, WanderingSparksDrawByTheirStyle) {
    CEffectPrim* sparks = Shape(155);
    ASSERT_NE(sparks, nullptr);
    PrimImage& image = sparks->m_images[0];
    image.reach = 1.0f;
    image.values[12] = image.values[13] = 120.0f;
    struct Case {
        int8_t style;
        size_t triangles;
    };
    for (const Case c : {Case{0, 8}, Case{1, 8}, Case{2, 4}, Case{3, 2}}) {
        image.marks[0] = c.style;
        EXPECT_EQ(Triangles(*sparks), c.triangles) << int{c.style};
    }
    image.marks[0] = 1;
    // Called to fill the queue again: the loop above ended with style 3, whose triangles would
    // otherwise be read.
    Triangles(*sparks);
    EXPECT_EQ(AlphaOf(QueuedTriangle(0)), 40u) << "a white pass at a third";
    EXPECT_EQ(ColourOf(QueuedTriangle(2)), 0xFF3232u);
    image.counter = 30;
    // One spark at the end of its fade is enough to end the record, although the other still
    // stands at 120.
    image.values[13] = 2.0f;
    Update(*sparks);
    EXPECT_EQ(image.active, 0) << "ends once a spark has faded out";
}

// Arrows stand one scale apart, starting at the reach. From 5 by 20 the last one drawn is at 85.
// From -25 the places -25 and -5 are skipped and 75 is the last, so the limit lies beyond 85 but
// does not let in 95.
TEST_F(SkillPrimTest, ArrowRowsStopAtTheFarthestArrowAndFollowTheirPath) {
    CEffectPrim* row = Shape(164);
    ASSERT_NE(row, nullptr);
    row->m_images[0].scale = 20.0f;
    row->m_images[0].reach = 5.0f;
    row->m_images[0].alpha = 200;
    EXPECT_EQ(Triangles(*row), 10u) << "arrows at 5, 25, 45, 65 and 85";
    row->m_images[0].reach = -25.0f;
    EXPECT_EQ(Triangles(*row), 8u) << "none at or before the centre: 15 to 75";

    CEffectPrim* path = Shape(165);
    ASSERT_NE(path, nullptr);
    PrimImage& image = path->m_images[0];
    image.scale = 100.0f;
    image.reach = 40.0f;
    image.values[10] = -700.0f;  // the second row stays behind the centre
    image.tilt = 30;
    image.alpha = 200;
    ASSERT_EQ(Triangles(*path), 2u) << "one arrow of the first row";
    // The path is followed in pieces that turn by 5 degrees each. A reach of 40 uses up 20 at tilt
    // 30 and 13 at 35, and the remaining 7 run at 40. The next arrow would stand at 140 and is not
    // drawn.
    const C3dVector centre{20.0f * CosDeg(30) + 13.0f * CosDeg(35) + 7.0f * CosDeg(40), 0.0f,
                           20.0f * SinDeg(30) + 13.0f * SinDeg(35) + 7.0f * SinDeg(40)};
    // The arrow heads along 40 degrees, and its first corner lies 15 degrees to the side of that,
    // at 25, one scale of 100 from its centre.
    const ScreenVertex tip = Projected(path->m_pos + centre + C3dVector{100.0f * CosDeg(25), 0.0f, 100.0f * SinDeg(25)});
    EXPECT_NEAR(QueuedTriangle(0).vertices[0].x, tip.x, 1e-2f) << "pointing along tilt + 10";
    EXPECT_NEAR(QueuedTriangle(0).vertices[0].y, tip.y, 1e-2f);
    EXPECT_EQ(ColourOf(QueuedTriangle(0)), 0x4141FFu);
}

// The texture scrolls by q along the band. Each piece is cut there: the first quad shows u from q
// to 1, the second the part that has come round, up to q. values[2] is the step for each update
// and values[9] the scroll itself.
TEST_F(SkillPrimTest, FlowingBandSplitsEachPieceAtItsScroll) {
    CEffectPrim* band = Shape(166);
    ASSERT_NE(band, nullptr);
    PrimImage& image = band->m_images[0];
    image.reach = 4.0f;
    image.alpha = 120;
    image.values[2] = 0.25f;
    ASSERT_EQ(Triangles(*band), 12u) << "three pieces of two quads";
    for (int32_t piece = 0; piece < 3; ++piece) {
        // Four triangles a piece: the first two are the quad from q to 1, the next two the quad up
        // to q, which is empty while q is 0.
        const PrimTriangle& whole = QueuedTriangle(4 * piece);
        EXPECT_FLOAT_EQ(whole.vertices[0].u, 0.0f) << "q = 0: u from 0";
        EXPECT_FLOAT_EQ(whole.vertices[1].u, 1.0f) << "to 1";
        const PrimTriangle& empty = QueuedTriangle(4 * piece + 2);
        EXPECT_NEAR(empty.vertices[0].x, empty.vertices[1].x, 1e-3f) << "the second quad has no length";
        EXPECT_NEAR(empty.vertices[0].y, empty.vertices[1].y, 1e-3f);
    }
    // 4 x 0.25 comes round to 0, and the fifth update makes it 0.25 again.
    Update(*band, 5);
    EXPECT_FLOAT_EQ(image.values[9], 0.25f) << "the scroll comes round after four updates";
    // Draws again so that the checks below read the scrolled band and not the one queued before
    // the updates.
    Triangles(*band);
    EXPECT_FLOAT_EQ(QueuedTriangle(0).vertices[0].u, 0.25f);
    EXPECT_FLOAT_EQ(QueuedTriangle(2).vertices[1].u, 0.25f);
}

// Alpha grows by 3 an update, 30 x 3 = 90, and is held there. With a life of 200 the fading begins
// after update 170: the calls below reach 160 and then 171, so exactly one step of 3 has been
// taken.
TEST_F(SkillPrimTest, GhostCopiesReachAlpha90AfterThirtyUpdatesAndKeepIt) {
    // The sprite's files have to be written before SetPrimSprite names them.
    WriteBall(3);
    CEffectPrim* ghosts = Shape(152);
    ASSERT_NE(ghosts, nullptr);
    ghosts->m_lifeFrames = 200;
    ghosts->m_alpha = 0.0f;
    ghosts->SetPrimSprite("effect_ball");
    ghosts->m_parts[0].pos = PlayerPos();
    ghosts->m_parts[0].size = 1.0f;
    ghosts->m_images[0].marks[0] = 2;
    Update(*ghosts, 30);
    EXPECT_FLOAT_EQ(ghosts->m_alpha, 90.0f);
    Update(*ghosts, 130);
    EXPECT_FLOAT_EQ(ghosts->m_alpha, 90.0f) << "until the last 30 updates";
    // The three outlines and three ghosts make six. Alpha 90 is 0x5A, and the middle ghost's half,
    // 45, is 0x2D.
    ASSERT_EQ(Draw(*ghosts).size(), 6u) << "three ghosts, each with its outline";
    EXPECT_EQ(QueuedWithColour(0x5A0AFF0Au), 3u) << "the bright green outline of mark 2";
    EXPECT_EQ(QueuedWithColour(0x5AFFFFFFu), 2u);
    EXPECT_EQ(QueuedWithColour(0x2DFFFFFFu), 1u) << "the middle ghost at half the alpha";
    Update(*ghosts, 11);
    EXPECT_FLOAT_EQ(ghosts->m_alpha, 87.0f) << "fading from the thirtieth update before the end";
}

TEST_F(SkillPrimTest, GlowingCopiesTakeTheBlueTintOrTheirPartsColour) {
    WriteBall(3);
    CEffectPrim* cloud = Shape(167);
    ASSERT_NE(cloud, nullptr);
    cloud->SetPrimSprite("effect_ball");
    cloud->m_partCount = 1;
    cloud->m_parts[0].pos = PlayerPos();
    cloud->m_parts[0].size = 1.0f;
    cloud->m_parts[0].color = 0x80123456u;
    struct Case {
        uint32_t flags;
        int8_t mark;
        uint32_t glow, halo;
    };
    for (const Case c : {Case{0x200, 1, 0xD83737FF, 0x7F3737FF}, Case{0x200, 0, 0xD8FFFFFF, 0x7FFF3737},
                         Case{0, 1, 0x80123456u, 0x80123456u}}) {
        // With flag 0x200 the mark chooses between the blue tint and the white glow with its red
        // halo. Without the flag the colour of the part is used and the mark has no effect.
        cloud->m_flags = c.flags;
        for (PrimImage& image : cloud->m_images) image.marks[0] = c.mark;
        Draw(*cloud);
        // Without the tint, glow and halo share one colour, so a single count finds both sets: 4 +
        // 4 = 8.
        EXPECT_EQ(QueuedWithColour(c.glow), c.glow == c.halo ? 8u : 4u) << "every record, active or not";
        EXPECT_EQ(QueuedWithColour(c.halo), c.glow == c.halo ? 8u : 4u);
    }
}

// The standing sprite of effect 1240 on the player: a sprite of two layers
// one above the other; in action 1 the first lies far off the screen, in
// action 2 the second.
class StandingSpriteTest : public SkillPrimTest {
protected:
    void SetUp() override {
        SkillPrimTest::SetUp();
        if (HasFatalFailure()) return;
        WriteTwoLayers();
    }
    void WriteTwoLayers() {
        SprFile spr;
        SprPicture picture;
        picture.width = picture.height = 8;
        picture.indices.assign(64, 1);
        spr.palettePictures.push_back(picture);
        spr.palette.assign(1024, 0);
        ActFile act;
        act.actions.resize(3);
        for (int32_t action = 0; action < 3; ++action) {
            ActMotion motion;
            ActClip first, second;
            first.sprIndex = second.sprIndex = 0;
            first.y = -8;
            second.y = -16;
            if (action == 1) first.x = 5000;
            if (action == 2) second.x = 5000;
            motion.clips = {first, second};
            // The four motions of an action are the same, so the checks do not depend on which one
            // is being shown.
            act.actions[static_cast<size_t>(action)].assign(4, motion);
        }
        const std::vector<uint8_t> sprBytes = WriteSpr(spr), actBytes = WriteAct(act);
        const std::string path = "data/sprite/\xc0\xcc\xc6\xd1\xc6\xae/digital_space/digital_space";
        // The length is passed explicitly because the bytes hold zeros, at which a plain C string
        // would end.
        dir_.Write(path + ".spr", std::string_view(reinterpret_cast<const char*>(sprBytes.data()), sprBytes.size()));
        dir_.Write(path + ".act", std::string_view(reinterpret_cast<const char*>(actBytes.data()), actBytes.size()));
        // A lookup made before the files were written could otherwise still be remembered as
        // failed.
        platform::ClearPathCache();
    }
    CEffectPrim* StandingSprite() {
        CGameActor* player = mode_.m_world->m_player;
        CTevEffect* effect = player ? player->LaunchEffect(1240, C3dVector{}, 0.0f) : nullptr;
        if (!effect) return nullptr;
        // The primitive is made by the effect's own step and not by the launch, so the world has
        // to be stepped once before the list is searched.
        mode_.m_world->ProcessActors();
        for (CEffectPrim* prim : effect->GetPrimList())
            if (prim->m_primId == 168) return prim;
        return nullptr;
    }
};

TEST_F(StandingSpriteTest, StandsOnTheGroundPulsesWithItsActorAndStopsAtTheFirstLayerOffScreen) {
    CEffectPrim* sprite = StandingSprite();
    ASSERT_NE(sprite, nullptr) << "effect 1240 makes its standing sprite";
    EXPECT_EQ(sprite->m_primRenderFlags, 521);
    std::vector<const RenderPrim*> quads = Draw(*sprite);
    ASSERT_EQ(quads.size(), 2u);
    float sx = 0.0f, sy = 0.0f, rhw = 0.0f;
    const float ground = effectprim::GroundHeightAt(PlayerPos().x, PlayerPos().z);
    ASSERT_TRUE(std::isfinite(ground)) << "the bench map has its ground";
    g_renderer->ProjectPoint({PlayerPos().x, ground, PlayerPos().z}, View(), &sx, &sy, &rhw);
    float lowest = quads[0]->vertices[0].y;
    // Screen y grows downward, so the largest y is the lowest corner.
    for (const RenderPrim* quad : quads)
        for (int v = 0; v < quad->vertexCount; ++v) lowest = std::max(lowest, quad->vertices[v].y);
    const float scale = g_renderer->GetScreenScale(rhw);
    EXPECT_NEAR(lowest, sy + 1.5f, 1e-2f) << "the first layer's foot on the ground, a pixel lower and half a pixel in";
    const float width = quads[0]->vertices[1].x - quads[0]->vertices[0].x;
    // The 8-pixel picture is scaled by its depth and then widened by one pixel. The pulse below
    // halves the 8 but not that extra pixel, hence 4 x scale + 1.
    EXPECT_NEAR(width, 8.0f * scale + 1.0f, 1e-2f);

    CGameActor* player = mode_.m_world->m_player;
    player->m_renderFlags |= RF_SCALE_PULSE;
    player->m_scalePulseCounter = 46;
    quads = Draw(*sprite);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_NEAR(quads[0]->vertices[1].x - quads[0]->vertices[0].x, 4.0f * scale + 1.0f, 1e-2f) << "pulsed to half";
    // Cleared so that the layer checks that follow draw at the normal size.
    player->m_renderFlags &= ~RF_SCALE_PULSE;

    // A first layer far off the screen ends the drawing, though the second
    // would show; an off-screen second layer leaves the first.
    sprite->m_actionIndex = 1;
    // The drawing stops at a layer that is off the screen instead of skipping it, so the order of
    // the layers decides what shows: none in action 1, one in action 2.
    EXPECT_EQ(Draw(*sprite).size(), 0u);
    sprite->m_actionIndex = 2;
    EXPECT_EQ(Draw(*sprite).size(), 1u);
}

TEST_F(StandingSpriteTest, LastsAsLongAsItsOwner) {
    CEffectPrim* sprite = StandingSprite();
    ASSERT_NE(sprite, nullptr);
    CTevEffect* effect = sprite->m_owner;
    ASSERT_NE(effect, nullptr);
    const int32_t duration = effect->GetDuration();
    // Three times the effect's duration, so anything bound to a single run of it would be gone.
    for (int32_t i = 0; i < 3 * duration; ++i) mode_.m_world->ProcessActors();
    const auto& list = mode_.m_world->m_gameObjectList;
    EXPECT_TRUE(std::any_of(list.begin(), list.end(), [&](const auto& o) { return o.get() == sprite; }))
        << "the sprite is still there after three rounds";
    // After that many passes a counter that simply ran on would exceed the duration; staying below
    // it means that it starts over.
    EXPECT_LT(sprite->m_frameCounter, duration);
}

TEST_F(StandingSpriteTest, FollowsItsOwnerAsItWalks) {
    CEffectPrim* sprite = StandingSprite();
    ASSERT_NE(sprite, nullptr);
    CTevEffect* effect = sprite->m_owner;
    ASSERT_NE(effect, nullptr);
    CGameActor* player = mode_.m_world->m_player;
    player->m_pos.x += 30.0f;
    player->m_pos.z -= 20.0f;
    // A single pass has to carry the move from the actor to the effect and on to the sprite, so
    // neither may lag a frame behind. Only x and z are compared.
    mode_.m_world->ProcessActors();
    EXPECT_FLOAT_EQ(effect->m_pos.x, player->m_pos.x);
    EXPECT_FLOAT_EQ(effect->m_pos.z, player->m_pos.z);
    EXPECT_FLOAT_EQ(sprite->m_pos.x, player->m_pos.x) << "the sprite stands under its owner's new place";
    EXPECT_FLOAT_EQ(sprite->m_pos.z, player->m_pos.z);
}

// The circling point has the actor of its id launch effects towards it on
// every frame it is drawn, while its conditions hold; its update alone
// launches nothing.
TEST_F(SkillPrimTest, CirclingPointLaunchesTrailsOnlyWhileItsConditionsHold) {
    // Counts over the whole world and not just over one actor, so a launch made on the wrong actor
    // would be noticed as well.
    const auto trails = [&](int32_t effectId) {
        const auto& list = mode_.m_world->m_gameObjectList;
        return std::count_if(list.begin(), list.end(), [&](const auto& o) {
            const auto* effect = dynamic_cast<const CTevEffect*>(o.get());
            return effect && effect->GetEffectId() == effectId;
        });
    };
    struct Case {
        int32_t counter;
        float level;
        uint32_t actor;
        int8_t mark;
        float reach;
        int32_t launched850, launched932;  // each drawn frame
    };
    // Past its 270th update the light of mark 0 fades by 5: from 0 it stays
    // out. A square as big as the circle's height reaches under the ground.
    for (const Case c : {Case{5, 40.0f, kCarrier, 0, 1.0f, 1, 0}, Case{5, 40.0f, kCarrier, 1, 1.0f, 0, 1},
                         Case{299, 40.0f, kCarrier, 0, 1.0f, 0, 0}, Case{280, 0.0f, kCarrier, 0, 1.0f, 0, 0},
                         Case{5, 40.0f, 777777, 0, 1.0f, 0, 0}, Case{5, 40.0f, kCarrier, 0, 80.0f, 0, 0}}) {
        // Trails of earlier cases may still be alive, so only the differences count.
        const auto before850 = trails(850), before932 = trails(932);
        CEffectPrim* point = Shape(151);
        ASSERT_NE(point, nullptr);
        PrimImage& image = point->m_images[0];
        image.counter = c.counter;
        image.values[13] = c.level;
        // The actor's id travels in a float, which holds whole numbers exactly up to 2^24; 777777,
        // an id without an actor here, is well within that.
        image.values[10] = static_cast<float>(c.actor);
        image.marks[0] = c.mark;
        image.reach = c.reach;
        image.points[1].x = 5.0f;
        // In the case of counter 299 the light still has 40 - 5 = 35 left, so it is the counter,
        // 300 by now, that stops the launches.
        Update(*point);
        EXPECT_EQ(trails(850) - before850, 0) << "the update launches nothing";
        EXPECT_EQ(trails(932) - before932, 0);
        // Drawn twice: it draws nothing itself and launches once a drawn frame.
        for (int32_t i = 0; i < 2; ++i) {
            EXPECT_EQ(Triangles(*point), 0u) << "it draws nothing itself";
            // Drawing only queues the launch; the trail appears when the queue is run after the
            // view's pass. Without this call the counts would stay at 0.
            g_effectMgr->RunQueuedLaunches();
            EndFrame();
        }
        EXPECT_EQ(trails(850) - before850, 2 * c.launched850) << c.counter << " " << c.actor;
        EXPECT_EQ(trails(932) - before932, 2 * c.launched932) << c.counter << " " << c.actor;
        if (c.launched850 == 1) {
            const CTevEffect* trail = carrier_->FindEffect(850);
            ASSERT_NE(trail, nullptr);
            // The point about the primitive, as the record keeps it.
            const C3dVector target = image.points[2];
            // points[2] is an offset from the primitive and reaches the trail as it stands. At x =
            // 0 an offset and a world position would be equal, and the comparison would prove
            // nothing.
            ASSERT_NE(point->m_pos.x, 0.0f) << "a primitive away from the origin tells the two apart";
            EXPECT_FLOAT_EQ(trail->m_targetPos.x, target.x) << "aimed at the point";
            EXPECT_FLOAT_EQ(trail->m_targetPos.y, target.y);
            EXPECT_FLOAT_EQ(trail->m_targetPos.z, target.z);
        }
        point->m_images[0].active = 0;
    }
}

}  // namespace
}  // namespace effecttest
