// The primitives' own drawings on the recording renderer, through the
// primitive's draw test and its drawing by id: the screen shapes, the
// projected meshes and panels, and the sprite layers at the part records.
#include <algorithm>
#include <cmath>
#include <vector>

#include "3dlib/trig.h"
#include "effect/effectprim.h"
#include "effect/teveffect.h"
#include "effect_fixture.h"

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
    EXPECT_FLOAT_EQ(ring->GetTriangle(8).vertices[0].u, 0.0f) << "the texture repeats every four segments";
    EXPECT_FLOAT_EQ(ring->GetTriangle(0).vertices[0].z, 0.000001f);
    EXPECT_FLOAT_EQ(ring->GetTriangle(0).vertices[0].rhw, 0.999999f);

    CEffectPrim* diamond = Launch(2);
    diamond->m_pos = {200.0f, 200.0f, 0.0f};
    diamond->m_width = 40.0f;
    diamond->m_length = 60.0f;
    diamond->m_color = 0x80102030u;
    Draw(*diamond);
    for (int t = 0; t < 2; ++t) {
        const ScreenVertex* v = diamond->GetTriangle(t).vertices;
        EXPECT_EQ(v[1].diffuse, 0xFFFFFFFFu) << "the bottom point is opaque white";
        EXPECT_FLOAT_EQ(v[1].y, 230.0f);
        EXPECT_EQ(v[0].diffuse, 0x80102030u);
        EXPECT_EQ(v[2].diffuse, 0x80102030u);
    }
    EXPECT_NEAR(diamond->GetTriangle(0).vertices[0].y, 200.0f - (30.0f - 30.0f / 1.2f), 1e-4f)
        << "the left point above the centre line";

    // The rectangle standing on its anchor: bottom on the anchor, twice as high.
    CEffectPrim* rect = Launch(1);
    rect->m_flags = 1;
    rect->m_pos = {100.0f, 300.0f, 0.0f};
    rect->m_width = 10.0f;
    rect->m_length = 25.0f;
    Draw(*rect);
    const ScreenVertex* v = rect->GetTriangle(0).vertices;
    EXPECT_FLOAT_EQ(v[0].y, 299.5f);
    EXPECT_FLOAT_EQ(v[1].y, 300.0f - 50.0f - 0.5f);
    EXPECT_FLOAT_EQ(v[0].x, 89.5f);
}

TEST_F(PrimShapeTest, MeshesCoverTheirRecordsAndTexturesAsTheyShould) {
    CEffectPrim* sphere = Launch(14);
    sphere->m_pos = PlayerPos();
    sphere->m_radius = 10.0f;
    EXPECT_EQ(WithVertices(Draw(*sphere), 3), 100u) << "5 bands of 10 cells";
    float vMin = 1.0f, vMax = 0.0f;
    for (int t = 0; t < 100; ++t)
        for (const ScreenVertex& v : sphere->GetTriangle(t).vertices) {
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
    EXPECT_FLOAT_EQ(rings->GetTriangle(20).vertices[0].u, 0.5f) << "the second ring continues the u of the first";

    CEffectPrim* pyramid = Launch(9);
    pyramid->m_pos = PlayerPos();
    pyramid->m_size = 2.0f;
    pyramid->m_length = 6.0f;
    pyramid->m_color = 0x40FFFFFFu;
    pyramid->m_images[0].marks[0] = 3;
    EXPECT_EQ(WithVertices(Draw(*pyramid), 3), 4u);
    EXPECT_EQ(pyramid->m_color >> 24, 255u) << "a fresh blue each frame";
    EXPECT_EQ(pyramid->m_color & 0xFFu, 255u);
    EXPECT_EQ(pyramid->GetTriangle(3).srcBlend, 5u);
    EXPECT_EQ(pyramid->GetTriangle(3).destBlend, 2u) << "drawn additively";
    EXPECT_NEAR(pyramid->GetTriangle(3).vertices[2].u, 0.8f, 1e-5f);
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
        EXPECT_NEAR(panel->GetTriangle(0).vertices[0].y, expected.y, 1e-3f) << tall;
        MakeScreenVertex(&expected, &View(), panel->m_pos + C3dVector{0.0f, 6.0f, -4.0f});
        EXPECT_NEAR(panel->GetTriangle(1).vertices[0].y, expected.y, 1e-3f) << tall;
    }

    CEffectPrim* sign = Launch(22);
    sign->m_pos = PlayerPos();
    sign->m_width = 10.0f;
    sign->m_length = 5.0f;
    Draw(*sign);
    float x = 0.0f, y = 0.0f, rhw = 0.0f;
    g_renderer->ProjectPoint(sign->m_pos, View(), &x, &y, &rhw);
    const float k = g_renderer->GetScreenScale(rhw);
    const ScreenVertex* v = sign->GetTriangle(1).vertices;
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

    // Rows above the anchor count as nearer.
    const float depth = View().TransformPoint(PlayerPos()).z;
    float sx = 0.0f, sy = 0.0f, rhw = 0.0f;
    g_renderer->ProjectPoint(PlayerPos(), View(), &sx, &sy, &rhw);
    const float top = sy - 8.0f * g_renderer->GetScreenScale(rhw);
    const float ratio = g_renderer->GetScreenYRatio();
    const float g = ratio > 0.0f ? g_baseSpriteScale / ratio : g_baseSpriteScale;
    EXPECT_NEAR(quads[0]->vertices[0].rhw, 1.0f / ((top - sy) * g + depth) + 0.0001f, 1e-6f);
    EXPECT_GT(quads[0]->vertices[0].rhw, quads[0]->vertices[2].rhw);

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
            for (const ScreenVertex& v : shape->GetTriangle(0).vertices) {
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

}  // namespace
}  // namespace effecttest
