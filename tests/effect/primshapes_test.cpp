// The primitives' own drawings on the recording renderer, through the
// primitive's draw test and its drawing by id: the screen shapes, the
// projected meshes and panels, and the sprite layers at the part records.
#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/trig.h"
#include "base/drawworker.h"
#include "effect/effectprim.h"
#include "effect/teveffect.h"
#include "effect_fixture.h"
#include "gamemode/cooltimermgr.h"
#include "gamemode/countdowntimers.h"
#include "platform/clock.h"

namespace effecttest {
namespace {

class PrimShapeTest : public PrimBench {
protected:
    // The primitives queued by one drawing of `prim`.
    std::vector<const RenderPrim*> Draw(CEffectPrim& prim) {
        g_renderer->ResetLists();
        prim.Render(View());
        return Queued();
    }
    static size_t WithVertices(const std::vector<const RenderPrim*>& prims, int32_t count) {
        return static_cast<size_t>(std::count_if(prims.begin(), prims.end(),
                                                 [count](const RenderPrim* p) { return p->vertexCount == count; }));
    }
};

TEST_F(PrimShapeTest, ScreenShapesCountTheirSegmentsAndColourTheirPoints) {
    CEffectPrim* ring = Launch(4);
    ring->m_pos = {320.0f, 240.0f, 0.0f};
    ring->m_radius = 60.0f;
    ring->m_size = 20.0f;
    struct Case {
        float segment;
        size_t triangles;
    };
    // 36 degrees: 10 segments; 50: 7 (0 to 300), a gap before 360.
    for (const Case& c : {Case{36.0f, 20}, Case{50.0f, 14}, Case{0.0f, 0}}) {
        ring->m_segmentAngle = c.segment;
        EXPECT_EQ(WithVertices(Draw(*ring), 3), c.triangles) << c.segment;
    }
    ring->m_segmentAngle = 36.0f;
    Draw(*ring);
    EXPECT_FLOAT_EQ(QueuedTriangle(8).vertices[0].u, 0.0f) << "the texture repeats every four segments";
    EXPECT_FLOAT_EQ(QueuedTriangle(0).vertices[0].z, 0.000001f);
    EXPECT_FLOAT_EQ(QueuedTriangle(0).vertices[0].rhw, 0.999999f);

    CEffectPrim* diamond = Launch(2);
    diamond->m_pos = {200.0f, 200.0f, 0.0f};
    diamond->m_width = 40.0f;
    diamond->m_length = 60.0f;
    diamond->m_color = 0x80102030u;
    Draw(*diamond);
    for (int t = 0; t < 2; ++t) {
        const ScreenVertex* v = QueuedTriangle(t).vertices;
        EXPECT_EQ(v[1].diffuse, 0xFFFFFFFFu) << "the bottom point is opaque white";
        EXPECT_FLOAT_EQ(v[1].y, 230.0f);
        EXPECT_EQ(v[0].diffuse, 0x80102030u);
        EXPECT_EQ(v[2].diffuse, 0x80102030u);
    }
    EXPECT_NEAR(QueuedTriangle(0).vertices[0].y, 200.0f - (30.0f - 30.0f / 1.2f), 1e-4f)
        << "the left point above the centre line";

    // The rectangle standing on its anchor: bottom on the anchor, twice as high.
    CEffectPrim* rect = Launch(1);
    rect->m_flags = 1;
    rect->m_pos = {100.0f, 300.0f, 0.0f};
    rect->m_width = 10.0f;
    rect->m_length = 25.0f;
    Draw(*rect);
    const ScreenVertex* v = QueuedTriangle(0).vertices;
    EXPECT_FLOAT_EQ(v[0].y, 299.5f);
    EXPECT_FLOAT_EQ(v[1].y, 300.0f - 50.0f - 0.5f);
    EXPECT_FLOAT_EQ(v[0].x, 89.5f);
}

// A countdown rectangle draws the status clocks only on the main thread: on a
// drawing worker it refuses, and the pass draws it again on the main thread.
TEST_F(PrimShapeTest, ACountdownDrawsItsClockOnlyOnTheMainThread) {
    ASSERT_NE(InstanceCCooltimerMgr(), nullptr);
    constexpr int32_t kStatus = 37;
    const uint32_t now = platform::timeGetTime();
    InstanceCCooltimerMgr()->AddCooltimer(kStatus, 60000, now, 0);
    CountdownTimerList().push_back(CountdownTimer{kStatus, now + 60000});
    CEffectPrim* rectangle = Launch(0);
    rectangle->m_images[0].active = 'b';
    rectangle->m_images[0].value = kStatus;
    rectangle->m_pos = {120.0f, 90.0f, 0.0f};
    rectangle->m_width = 8.0f;
    rectangle->m_length = 8.0f;

    draw_worker::Bind(0);
    const std::vector<const RenderPrim*> onWorker = Draw(*rectangle);
    EXPECT_TRUE(draw_worker::Refused());
    draw_worker::Bind(-1);
    EXPECT_TRUE(onWorker.empty());
    EXPECT_EQ(InstanceCCooltimerMgr()->FindStatusClock(kStatus)->x, 0) << "the shared clock untouched";

    const std::vector<const RenderPrim*> onMain = Draw(*rectangle);
    EXPECT_EQ(InstanceCCooltimerMgr()->FindStatusClock(kStatus)->x, 120);
    EXPECT_GT(onMain.size(), 2u) << "the rectangle's two triangles and the clock handed to the renderer";
    CountdownTimerList().clear();
    InstanceCCooltimerMgr()->EraseStatusClock(kStatus);
}

TEST_F(PrimShapeTest, MeshesCoverTheirRecordsAndTexturesAsTheyShould) {
    CEffectPrim* sphere = Launch(14);
    sphere->m_pos = PlayerPos();
    sphere->m_radius = 10.0f;
    EXPECT_EQ(WithVertices(Draw(*sphere), 3), 100u) << "5 bands of 10 cells";
    float vMin = 1.0f, vMax = 0.0f;
    for (int t = 0; t < 100; ++t)
        for (const ScreenVertex& v : QueuedTriangle(t).vertices) {
            vMin = std::min(vMin, v.v);
            vMax = std::max(vMax, v.v);
        }
    EXPECT_FLOAT_EQ(vMin, 0.0f);
    EXPECT_NEAR(vMax, 1.0f, 1e-5f);
    sphere->m_segmentAngle = 3.0f;  // would need 7200 records
    EXPECT_EQ(WithVertices(Draw(*sphere), 3), 512u) << "bounded by the records";

    CEffectPrim* rings = Launch(12);
    rings->m_partCount = 2;
    rings->m_size = 2.0f;
    for (int k = 0; k < 2; ++k) {
        rings->m_parts[k].pos = PlayerPos();
        rings->m_parts[k].radius = 8.0f + 4.0f * static_cast<float>(k);
        rings->m_parts[k].color = 0xFF00FF00u;
    }
    EXPECT_EQ(WithVertices(Draw(*rings), 3), 40u);
    EXPECT_FLOAT_EQ(QueuedTriangle(20).vertices[0].u, 0.5f) << "the second ring continues the u of the first";

    CEffectPrim* pyramid = Launch(9);
    pyramid->m_pos = PlayerPos();
    pyramid->m_size = 2.0f;
    pyramid->m_length = 6.0f;
    pyramid->m_color = 0x40FFFFFFu;
    pyramid->m_images[0].marks[0] = 3;
    EXPECT_EQ(WithVertices(Draw(*pyramid), 3), 4u);
    EXPECT_EQ(pyramid->m_color >> 24, 255u) << "a fresh blue each frame";
    EXPECT_EQ(pyramid->m_color & 0xFFu, 255u);
    EXPECT_EQ(QueuedTriangle(3).srcBlend, 5u);
    EXPECT_EQ(QueuedTriangle(3).destBlend, 2u) << "drawn additively";
    EXPECT_NEAR(QueuedTriangle(3).vertices[2].u, 0.8f, 1e-5f);
}

TEST_F(PrimShapeTest, PanelsReachTheirEdgesAndTheSignStandsInFront) {
    CEffectPrim* panel = Launch(15);
    panel->m_pos = PlayerPos();
    panel->m_width = 4.0f;
    panel->m_length = 6.0f;
    ScreenVertex expected;
    for (const bool tall : {false, true}) {
        panel->m_flags = tall ? 0x80u : 0u;
        Draw(*panel);
        MakeScreenVertex(&expected, &View(), panel->m_pos + C3dVector{0.0f, tall ? -12.0f : -6.0f, 4.0f});
        EXPECT_NEAR(QueuedTriangle(0).vertices[0].y, expected.y, 1e-3f) << tall;
        MakeScreenVertex(&expected, &View(), panel->m_pos + C3dVector{0.0f, 6.0f, -4.0f});
        EXPECT_NEAR(QueuedTriangle(1).vertices[0].y, expected.y, 1e-3f) << tall;
    }

    CEffectPrim* sign = Launch(22);
    sign->m_pos = PlayerPos();
    sign->m_width = 10.0f;
    sign->m_length = 5.0f;
    Draw(*sign);
    float x = 0.0f, y = 0.0f, rhw = 0.0f;
    g_renderer->ProjectPoint(sign->m_pos, View(), &x, &y, &rhw);
    const float k = g_renderer->GetScreenScale(rhw);
    const ScreenVertex* v = QueuedTriangle(1).vertices;
    EXPECT_FLOAT_EQ(v[2].x, x + 10.0f * k);
    EXPECT_FLOAT_EQ(v[2].y, y - 5.0f * k);
    EXPECT_FLOAT_EQ(v[2].z, 0.8f);
    EXPECT_FLOAT_EQ(v[2].rhw, 1.0f);

    CEffectPrim* quads = Launch(10);
    quads->m_partCount = 0;
    EXPECT_TRUE(Draw(*quads).empty());
}

TEST_F(PrimShapeTest, SpriteLayersCullTiltMirrorAndTakeTheirColours) {
    ActClip clip;
    clip.x = 0;
    clip.y = -8;  // the picture stands on the anchor
    clip.r = 0x11;
    clip.g = 0x22;
    clip.b = 0x33;
    clip.a = 0x44;
    WriteBall(1, "prim_ball", clip);
    CEffectPrim* sprite = Launch(5);
    sprite->SetPrimSprite("prim_ball");
    ASSERT_NE(sprite->GetSprRes(), nullptr);
    sprite->m_partCount = 2;
    for (PrimPart& part : sprite->m_parts) {
        part.pos = PlayerPos();
        part.size = 1.0f;
    }
    sprite->m_parts[0].color = 0xFF0000FFu;
    sprite->m_parts[1].color = 0xFF00FF00u;
    std::vector<const RenderPrim*> quads = Draw(*sprite);
    ASSERT_EQ(WithVertices(quads, 4), 2u);
    EXPECT_EQ(quads[0]->vertices[0].diffuse, 0xFF0000FFu) << "the part's colour";

    sprite->m_flags = 0x200;
    quads = Draw(*sprite);
    ASSERT_EQ(quads.size(), 2u);
    for (const RenderPrim* quad : quads) EXPECT_EQ(quad->vertices[0].diffuse, 0x44112233u) << "the layer's own";

    // Rows above the anchor count as nearer, by the actors' sprite depth
    // factor as the camera's tilt left it.
    const float savedScale = g_spriteScale[0];
    g_spriteScale[0] = 0.31f;
    quads = Draw(*sprite);
    ASSERT_EQ(quads.size(), 2u);
    const float depth = View().TransformPoint(PlayerPos()).z;
    float sx = 0.0f, sy = 0.0f, rhw = 0.0f;
    g_renderer->ProjectPoint(PlayerPos(), View(), &sx, &sy, &rhw);
    const float top = sy - 8.0f * g_renderer->GetScreenScale(rhw);
    EXPECT_NEAR(quads[0]->vertices[0].rhw, 1.0f / ((top - sy) * 0.31f + depth) + 0.0001f, 1e-6f);
    EXPECT_GT(quads[0]->vertices[0].rhw, quads[0]->vertices[2].rhw);
    g_spriteScale[0] = savedScale;

    // Mirrored: the picture's left edge is drawn on the right.
    const float plainLeft = quads[0]->vertices[0].x;
    ActClip mirrored = clip;
    mirrored.mirror = 1;
    WriteBall(1, "prim_mirror", mirrored);
    sprite->SetPrimSprite("prim_mirror");
    quads = Draw(*sprite);
    ASSERT_FALSE(quads.empty());
    EXPECT_GT(quads[0]->vertices[0].x, plainLeft);

    // Off the screen: nothing at all.
    for (PrimPart& part : sprite->m_parts) part.pos = PlayerPos() + C3dVector{5000.0f, 0.0f, 0.0f};
    EXPECT_TRUE(Draw(*sprite).empty());
}

TEST_F(PrimShapeTest, AnglesWrapAndCountsThatWouldPassTheRecordsAreBounded) {
    // A turn of a whole circle more or less draws the same shape.
    struct Turned {
        int32_t primId;
        float CEffectPrim::*member;
    } turned[] = {{3, &CEffectPrim::m_angle}, {2, &CEffectPrim::m_roll}, {0, &CEffectPrim::m_roll}};
    for (const Turned& t : turned) {
        CEffectPrim* shape = Launch(t.primId);
        shape->m_pos = {300.0f, 200.0f, 0.0f};
        shape->m_width = shape->m_length = 30.0f;
        shape->m_segmentAngle = 10.0f;
        std::vector<float> drawn[3];
        const float angles[] = {40.0f, 400.0f, -320.0f};
        for (int k = 0; k < 3; ++k) {
            shape->*t.member = angles[k];
            Draw(*shape);
            for (const ScreenVertex& v : QueuedTriangle(0).vertices) {
                drawn[k].push_back(v.x);
                drawn[k].push_back(v.y);
            }
        }
        for (int k = 1; k < 3; ++k)
            for (size_t i = 0; i < drawn[0].size(); ++i)
                EXPECT_NEAR(drawn[k][i], drawn[0][i], 1e-3f) << t.primId << " at " << angles[k];
    }

    // Segments and parts that would need more than the 512 records.
    struct Counted {
        int32_t primId;
        float segment;
        int32_t parts;
    } counted[] = {{4, 0.25f, 1}, {12, 0.5f, 50}, {13, 0.5f, 1}, {14, 1.0f, 1}, {10, 36.0f, 100000}, {5, 36.0f, -7}};
    for (const Counted& c : counted) {
        CEffectPrim* prim = Launch(c.primId);
        prim->m_pos = c.primId == 4 ? C3dVector{320.0f, 240.0f, 0.0f} : PlayerPos();
        prim->m_radius = 60.0f;
        prim->m_size = 20.0f;
        prim->m_segmentAngle = c.segment;
        prim->m_partCount = c.parts;
        for (PrimPart& part : prim->m_parts) {
            part.pos = PlayerPos();
            part.radius = 8.0f;
            part.size = 1.0f;
        }
        EXPECT_LE(WithVertices(Draw(*prim), 3), static_cast<size_t>(CEffectPrim::kTriangleCount)) << c.primId;
    }
}

TEST_F(PrimShapeTest, MissingSpritesAndActsDrawNothing) {
    WriteBall(1, "prim_only_spr");
    dir_.Write("data/sprite/prim_only_spr.act", std::string_view("not an act file"));
    platform::ClearPathCache();
    for (const char* stem : {"", "prim_absent", "prim_only_spr"}) {
        CEffectPrim* sprite = Launch(5);
        if (*stem) sprite->SetPrimSprite(stem);
        sprite->m_parts[0].pos = PlayerPos();
        sprite->m_parts[0].size = 1.0f;
        EXPECT_TRUE(Draw(*sprite).empty()) << stem;
    }
}

// A ring-wall record as the effects set one up: active, a whole circle.
void SetWall(PrimImage& image, float scale, float reach, int16_t tilt, int16_t angle = 0) {
    image = PrimImage{};
    image.active = 1;
    image.spin = 360;
    image.scale = scale;
    image.reach = reach;
    image.tilt = tilt;
    image.angle = angle;
}

float WallFull(float scale, int32_t j) { return scale * SinDeg(9 * j); }

TEST_F(PrimShapeTest, RingWallsRiseFadeAndTurnRecordByRecord) {
    // Rising walls (23): three records turn by 3, 4, 5 a frame; all rise
    // along a quarter sine, fade in by 10 up to 180 (record 3 by 8 up to
    // 60, none for a record whose angle is 1) and out 40 frames before
    // the end.
    CEffectPrim* rising = Launch(23);
    rising->m_lifeFrames = 100;
    for (int k = 0; k < 4; ++k) SetWall(rising->m_images[k], 10.0f, 3.0f, 90, k == 1 ? 1 : 0);
    for (int i = 0; i < 30; ++i) rising->OnProcess();
    EXPECT_EQ(rising->m_images[0].value, 90);
    EXPECT_EQ(rising->m_images[2].value, 150);
    EXPECT_EQ(rising->m_images[0].alpha, 180);
    EXPECT_EQ(rising->m_images[1].alpha, 0) << "angle 1 skips the fade-in";
    EXPECT_EQ(rising->m_images[3].alpha, 60);
    for (int j : {0, 5, 10, 20}) EXPECT_FLOAT_EQ(rising->m_images[3].values[j], WallFull(10.0f, j) * SinDeg(30)) << j;
    for (int i = 30; i < 70; ++i) rising->OnProcess();
    EXPECT_EQ(rising->m_images[0].alpha, 180 - 5 * 11) << "out from frame 60";
    EXPECT_EQ(rising->m_images[3].alpha, 60 - 2 * 11);
    for (int i = 70; i < 95; ++i) rising->OnProcess();
    for (int j : {5, 10}) EXPECT_FLOAT_EQ(rising->m_images[0].values[j], WallFull(10.0f, j)) << "risen at 90";
    EXPECT_EQ(rising->m_images[0].alpha, 0);

    // Size 3 animates record 3 alone.
    CEffectPrim* lone = Launch(25);
    lone->m_size = 3.0f;
    for (int k = 0; k < 4; ++k) SetWall(lone->m_images[k], 8.0f, 3.0f, 90);
    lone->OnProcess();
    EXPECT_EQ(lone->m_images[0].counter, 0);
    EXPECT_EQ(lone->m_images[3].counter, 1);

    // The portal's walls (60, kind 2 in every segment) rise and fall within
    // 45 frames, fade in by 3 until frame 15 and out by 2 from their angle;
    // kind 0 swells along the segments; kind 1 turns by k + 8.
    CEffectPrim* portal = Launch(60);
    portal->m_lifeFrames = 200;
    SetWall(portal->m_images[0], 30.0f, 3.7f, 90, 40);
    std::fill(std::begin(portal->m_images[0].marks), std::end(portal->m_images[0].marks), int8_t{2});
    SetWall(portal->m_images[1], 30.0f, 3.4f, 90, 1400);
    SetWall(portal->m_images[2], 10.0f, 3.4f, 90, 1400);
    std::fill(std::begin(portal->m_images[2].marks), std::end(portal->m_images[2].marks), int8_t{1});
    for (int i = 0; i < 10; ++i) portal->OnProcess();
    const PrimImage& pulse = portal->m_images[0];
    for (int j : {0, 7, 20}) EXPECT_FLOAT_EQ(pulse.values[j], 30.0f * SinDeg(40)) << j;
    EXPECT_EQ(pulse.alpha, 30);
    EXPECT_EQ(pulse.value, 40);
    const PrimImage& swell = portal->m_images[1];
    for (int j : {0, 3}) EXPECT_FLOAT_EQ(swell.values[j], 30.0f * (0.75f + 0.25f * SinDeg(34 * j + 30)) * SinDeg(10));
    EXPECT_EQ(swell.value, 0) << "kind 0 does not turn";
    EXPECT_EQ(portal->m_images[2].value, 100);
    for (int i = 10; i < 50; ++i) portal->OnProcess();
    EXPECT_EQ(pulse.values[7], 0.0f) << "fallen after frame 45";
    EXPECT_EQ(pulse.alpha, 45 - 2 * 11) << "out from its angle 40";
    EXPECT_FLOAT_EQ(portal->m_images[2].values[9], 10.0f * SinDeg(50));

    // The casting ring (30): blinks while its reach climbs to 4, waves,
    // and starts again only while more than 30 frames of life are left.
    CEffectPrim* casting = Launch(30);
    casting->m_lifeFrames = 180;
    SetWall(casting->m_images[0], 4.0f, 3.37f, 74);
    SetWall(casting->m_images[2], 4.0f, 3.37f, 74, 22);
    casting->OnProcess();
    EXPECT_EQ(casting->m_images[0].alpha, 10);
    EXPECT_EQ(casting->m_images[2].alpha, 5);
    EXPECT_EQ(casting->m_images[0].tilt, 73);
    EXPECT_FLOAT_EQ(casting->m_images[0].values[5], WallFull(4.0f, 5) * (1.0f + 0.3f * SinDeg(1)));
    EXPECT_FLOAT_EQ(casting->m_images[2].values[5], WallFull(4.0f, 5) * (1.0f + 0.3f * SinDeg(182)));
    int32_t restarts = 0;
    float lastReach = casting->m_images[0].reach;
    for (int i = 1; i < 180; ++i) {
        casting->OnProcess();
        if (casting->m_images[0].reach < lastReach) {
            ++restarts;
            EXPECT_LT(casting->m_images[0].counter, 150);
            EXPECT_EQ(casting->m_images[0].tilt, 74);
            EXPECT_EQ(casting->m_images[0].alpha, 0);
        }
        lastReach = casting->m_images[0].reach;
        EXPECT_GE(casting->m_images[0].alpha, 0);
    }
    EXPECT_GE(restarts, 2);
}

TEST_F(PrimShapeTest, WavingWallsTakeEachSegmentsDegreeRoundTheCircleForAnyCount) {
    // A kind-0 wall k waves segment j by the sine of (34 j + w) % 360, w its
    // count (after the update's step) times 4, 3 or 2 for records 0, 1 and
    // 2-3; the rise is the sine of the count up to 90, then 1. Counts about
    // a turn, below 0 (the remainder keeps the sign) and at the ends of the
    // range where the sums still fit.
    constexpr int32_t kPast = 1000;
    struct Case {
        int32_t record, countBefore, segment;
        int32_t degree;      // of the segment's wave
        int32_t riseDegree;  // kPast: past the rise
    } cases[] = {
        {2, 99, 5, 10, kPast},          {2, 99, 20, 160, kPast},          {0, 89, 0, 0, 90},
        {0, 89, 11, 14, 90},         {1, 1000, 11, 137, kPast},        {3, -250, 3, -36, -249},
        {3, -250, 15, 12, -249},     {3, -250, 0, -138, -249},      {2, 1073741000, 20, 242, kPast},
        {2, 1073741400, 20, 322, kPast}, {2, 1073741469, 20, 100, kPast}, {2, 1073741469, 0, 140, kPast},
    };
    const auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
    for (const Case& c : cases) {
        CEffectPrim* wall = Launch(60);
        wall->m_lifeFrames = 200;
        PrimImage& image = wall->m_images[c.record];
        SetWall(image, 30.0f, 3.4f, 90, 1400);
        image.counter = c.countBefore;
        wall->OnProcess();
        const float rise = c.riseDegree == kPast ? 1.0f : SinDeg(c.riseDegree);
        const float expected = std::max(0.0f, 30.0f * (0.75f + 0.25f * SinDeg(c.degree)) * rise);
        EXPECT_EQ(bits(image.values[c.segment]), bits(expected))
            << "record " << c.record << " from " << c.countBefore << ", segment " << c.segment;
    }
}

TEST_F(PrimShapeTest, RingWallsDrawAsCurtainsOfTextureCellsAlongTheirArcs) {
    CEffectPrim* wall = Launch(23);
    wall->m_pos = PlayerPos();
    wall->m_size = 7.0f;
    struct Case {
        int16_t span;
        size_t triangles;
        int32_t lastCell;
    } cases[] = {
        {360, 40, 19},  // 20 steps of 18: the last quad closes on the start
        {90, 44, 19},   // steps of 4 to 88: the last three on cell 19
        {19, 0, -1},    // a step of 0 would never end: nothing
        {-1, 0, -1},
    };
    for (const Case& c : cases) {
        SetWall(wall->m_images[0], 5.0f, 3.0f, 90);
        wall->m_images[0].spin = c.span;
        wall->m_images[0].alpha = 120;
        for (int j = 0; j < 21; ++j) wall->m_images[0].values[j] = 2.0f + 0.1f * static_cast<float>(j);
        const std::vector<const RenderPrim*> drawn = Draw(*wall);
        ASSERT_EQ(WithVertices(drawn, 3), c.triangles) << c.span;
        if (c.triangles == 0) continue;
        const PrimTriangle& last = QueuedTriangle(static_cast<int32_t>(c.triangles) - 2);
        EXPECT_FLOAT_EQ(last.vertices[0].u, static_cast<float>(c.lastCell) / 21.0f) << c.span;
        EXPECT_EQ(last.vertices[0].diffuse, 0x7864FF64u) << "the cell preset of size 7";
        if (c.span == 360) {
            const ScreenVertex& start = QueuedTriangle(0).vertices[0];
            EXPECT_FLOAT_EQ(last.vertices[1].x, start.x);
            EXPECT_FLOAT_EQ(last.vertices[1].y, start.y);
        }
    }
    // Off, or with no records: nothing.
    wall->m_images[0].active = 0;
    EXPECT_TRUE(Draw(*wall).empty());

    // Ten steps for 36's blinking ring; the marker moves the ring by the
    // offset turned by record 2's angle, as if the ring stood there.
    CEffectPrim* blink = Launch(36);
    blink->m_pos = PlayerPos();
    SetWall(blink->m_images[0], 5.0f, 3.0f, 74);
    blink->m_images[0].alpha = 200;
    blink->m_images[2].angle = 90;
    blink->m_images[0].points[0] = {2.0f, 1234.5f, 0.0f};
    ASSERT_EQ(WithVertices(Draw(*blink), 3), 20u);
    const PrimTriangle moved = QueuedTriangle(5);
    blink->m_images[0].points[0].y = 0.0f;
    blink->m_pos = PlayerPos() + C3dVector{0.0f, 0.0f, 2.0f};
    Draw(*blink);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(QueuedTriangle(5).vertices[i].x, moved.vertices[i].x, 1e-2f);
        EXPECT_NEAR(QueuedTriangle(5).vertices[i].y, moved.vertices[i].y, 1e-2f);
    }
}

}  // namespace
}  // namespace effecttest
