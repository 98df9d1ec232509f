// The drawing of the camera-facing primitives on the handler bench: the
// quads each one queues for its records, by colour and alpha, in their
// corner order, at their places, and the effects a glowing diamond asks of
// its target after the drawing pass.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "3dlib/texture.h"
#include "clientdata/clientdata.h"
#include "effect/effectprim.h"
#include "effect/effectprim_billboards.h"
#include "effect/teveffect.h"
#include "effect_fixture.h"

namespace effecttest {
namespace {

constexpr uint32_t kDrawTarget = 440041;

uint32_t QuadArgb(int32_t alpha, int32_t red, int32_t green, int32_t blue) {
    return static_cast<uint32_t>(alpha & 0xFF) << 24 | static_cast<uint32_t>(red) << 16 |
           static_cast<uint32_t>(green) << 8 | static_cast<uint32_t>(blue);
}

class BillboardDrawTest : public PrimBench {
protected:
    // A young glowing diamond (id 109) aimed at kDrawTarget, standing at
    // (6, -3, 0) from it.
    CEffectPrim* YoungDiamondAimedAtTheTarget() {
        CEffectPrim* diamond = Flat(109);
        diamond->m_lifeFrames = 1000;
        PrimImage& image = diamond->m_images[0];
        image.active = 1;
        image.reach = 2.0f;
        image.values[13] = 100.0f;
        billboard::SetTargetId(image.values[10], image.targetId, kDrawTarget);
        image.points[2] = {6.0f, -3.0f, 0.0f};
        return diamond;
    }
    // A primitive facing straight up: its corners stay in the x-z plane.
    CEffectPrim* Flat(int32_t id) {
        CEffectPrim* prim = Launch(id);
        prim->m_images[0].angle = 0;
        prim->m_images[1].angle = 0;
        return prim;
    }
    // The quads one drawing queues, counted by their colour.
    std::map<uint32_t, int> QuadsByColour(CEffectPrim* prim) {
        EndFrame();
        prim->Render(View());
        std::map<uint32_t, int> quads;
        for (const RenderPrim* queued : Queued())
            if (queued->vertexCount == 3) ++quads[queued->vertices[0].diffuse];
        EndFrame();
        for (auto& [colour, count] : quads) count /= 2;
        return quads;
    }
    int QuadTotal(CEffectPrim* prim) {
        int total = 0;
        for (const auto& [colour, count] : QuadsByColour(prim)) total += count;
        return total;
    }
    // Where a world point lands on the screen.
    ScreenVertex ScreenOf(const C3dVector& point) {
        ScreenVertex v;
        MakeScreenVertex(&v, &View(), point);
        return v;
    }
};

TEST_F(BillboardDrawTest, BubblesTakeTheirAlphaFromTheirHeightAndHideBelowTheGround) {
    struct Case {
        int32_t id;
        int8_t style;
        float y;
        int32_t alpha;
        int32_t red, green, blue;
        int times;
    } cases[] = {
        {29, 0, -25.0f, 125, 255, 255, 255, 2}, {80, 0, -30.0f, 0, 255, 255, 255, 2},
        {29, 1, -10.0f, 250, 80, 80, 255, 2},   {80, 5, -0.2f, 20, 70, 120, 100, 1},
        {29, 5, -2.0f, 50, 70, 120, 100, 1},    {29, 14, -5.0f, 75, 255, 255, 255, 1},
        {29, 0, 0.5f, 0, 255, 255, 255, 0},     {29, 15, 3.0f, 255, 70, 120, 100, 1},
    };
    for (const Case& c : cases) {
        CEffectPrim* bubbles = Flat(c.id);
        PrimImage& image = bubbles->m_images[0];
        image.active = 1;
        image.reach = 2.0f;
        image.marks[0] = c.style;
        image.points[2].y = c.y;
        // The other three bubbles sink under the ground and hide (style 15
        // shows them too: they are counted apart by their alpha).
        image.points[0].y = image.points[3].y = image.points[1].y = 5.0f;
        image.marks[2] = image.marks[3] = image.marks[4] = 100;
        const std::map<uint32_t, int> quads = QuadsByColour(bubbles);
        const auto found = quads.find(QuadArgb(c.alpha, c.red, c.green, c.blue));
        EXPECT_EQ(found == quads.end() ? 0 : found->second, c.times) << c.id << " style " << int{c.style};
        EXPECT_EQ(QuadTotal(bubbles), c.style == 15 ? 4 : c.times) << c.id << " style " << int{c.style};
    }
}

TEST_F(BillboardDrawTest, GlowingLayersDrawByTheirStyleAndTheDarkSquareTurnsGreyFromItsMarkedRecord) {
    struct Case {
        int8_t style;
        std::map<uint32_t, int> quads;
    } cases[] = {
        {3, {{QuadArgb(100, 10, 10, 10), 10}, {QuadArgb(50, 10, 10, 10), 1}}},
        {5, {{QuadArgb(100, 255, 255, 255), 10}, {QuadArgb(100, 5, 5, 255), 10}}},
        {7, {{QuadArgb(100, 255, 255, 255), 10}, {QuadArgb(100, 255, 5, 5), 10}}},
        {0, {{QuadArgb(100, 0, 0, 0), 9}}},
    };
    for (const Case& c : cases) {
        CEffectPrim* layers = Flat(68);
        PrimImage& image = layers->m_images[0];
        image.active = 1;
        image.reach = 3.0f;
        image.marks[4] = c.style;
        for (int32_t i = 1; i <= 10; ++i) image.values[i] = 100.0f;
        if (c.style == 0) image.values[10] = 0.0f;  // layer 0 dark: left out
        EXPECT_EQ(QuadsByColour(layers), c.quads) << int{c.style};
    }

    CEffectPrim* dark = Flat(71);
    for (PrimImage& image : dark->m_images) image.active = 1, image.alpha = 100, image.reach = 5.0f;
    dark->m_images[1].marks[0] = 1;
    const std::map<uint32_t, int> greys{{QuadArgb(100, 10, 10, 10), 8}, {QuadArgb(100, 30, 30, 30), 24}};
    EXPECT_EQ(QuadsByColour(dark), greys);

    CEffectPrim* spikes = Flat(54);
    spikes->m_images[0].active = 1;
    spikes->m_images[0].alpha = 101;
    spikes->m_images[0].reach = 20.0f;
    const std::map<uint32_t, int> pair{{QuadArgb(50, 255, 255, 255), 1}, {QuadArgb(101, 130, 130, 255), 1}};
    EXPECT_EQ(QuadsByColour(spikes), pair);
}

TEST_F(BillboardDrawTest, OrbitingSpritesMirrorByPictureAndFacingAndSkipPicturesTheyDoNotHave) {
    // The sign of the first triangle's first edge on screen: plain and
    // mirrored corner orders give opposite signs.
    const auto edgeSign = [&](int32_t id, int32_t texture, int32_t angle) {
        CEffectPrim* sprites = Flat(id);
        sprites->AllocTextures(3);
        PrimImage& image = sprites->m_images[0];
        image.active = 1;
        image.reach = 3.0f;
        image.counter = 50;
        for (int32_t j = 0; j < 4; ++j) {
            image.values[1 + 4 * j] = 200.0f;
            image.values[2 + 4 * j] = j == 0 ? static_cast<float>(texture) : 7.0f;  // no picture 7
            image.values[3 + 4 * j] = static_cast<float>(angle);
        }
        const int quads = QuadTotal(sprites);
        EXPECT_EQ(quads, id == 99 ? 3 : 1) << "one sprite in " << (id == 99 ? "three layers" : "one");
        sprites->Render(View());
        const PrimTriangle& first = QueuedTriangle(0);
        EndFrame();
        return first.vertices[0].x < first.vertices[1].x;
    };
    for (int32_t id : {99, 35}) {
        const bool plain = edgeSign(id, 1, 90);
        EXPECT_NE(edgeSign(id, 1, 0), plain) << id << ": picture 1 facing the camera is mirrored";
        EXPECT_EQ(edgeSign(id, 0, 0), plain) << id;
        EXPECT_NE(edgeSign(id, 2, 90), plain) << id;
    }
}

TEST_F(BillboardDrawTest, PulsingSquaresDimOnTheWideFieldLiftInStyle25AndCascadeByStyle) {
    struct MapCase {
        const char* map;
        int16_t drawn;
    } maps[] = {{"ecl_fild01.rsw", 100}, {"halvern_dale.rsw", 200}};
    for (const MapCase& c : maps) {
        mode_.SetWorldName(c.map);
        CEffectPrim* square = Flat(33);
        PrimImage& image = square->m_images[0];
        image.active = 1;
        image.alpha = 200;
        image.reach = 4.0f;
        image.marks[2] = 23;
        image.points[0] = square->m_pos;
        const std::map<uint32_t, int> one{{QuadArgb(c.drawn, 255, 255, 255), 1}};
        EXPECT_EQ(QuadsByColour(square), one) << c.map;
        EXPECT_EQ(image.alpha, c.drawn) << c.map << ": kept in the record";
    }

    // Style 25 stands 110 higher than style 23; the first corner is the
    // square's second (mirrored order) at 90 degrees.
    for (int8_t style : {int8_t{23}, int8_t{25}}) {
        CEffectPrim* square = Flat(33);
        PrimImage& image = square->m_images[0];
        image.active = 1;
        image.alpha = 150;
        image.reach = 4.0f;
        image.marks[2] = style;
        image.points[0] = square->m_pos + C3dVector{3.0f, -5.0f, 2.0f};
        square->Render(View());
        const ScreenVertex& v = QueuedTriangle(0).vertices[0];
        const C3dVector corner = image.points[0] + C3dVector{0.0f, style == 25 ? -110.0f : 0.0f, 4.0f};
        EXPECT_NEAR(v.x, ScreenOf(corner).x, 0.01f) << int{style};
        EXPECT_NEAR(v.y, ScreenOf(corner).y, 0.01f) << int{style};
        EndFrame();
    }

    struct StyleCase {
        int8_t style;
        int quads;
    } styles[] = {{2, 6}, {10, 3}, {12, 2}, {15, 1}, {18, 2}, {1, 0}, {33, 0}};
    for (const StyleCase& c : styles) {
        CEffectPrim* mark = Flat(82);
        PrimImage& image = mark->m_images[0];
        image.active = 1;
        image.alpha = 100;
        image.reach = 4.0f;
        image.marks[2] = c.style;
        EXPECT_EQ(QuadTotal(mark), c.quads) << int{c.style};
    }
}

TEST_F(BillboardDrawTest, ThrownCopiesSpaceByTheDivisorAndFadeAlongTheTrail) {
    CEffectPrim* copies = Flat(134);
    PrimImage& image = copies->m_images[0];
    image.active = 1;
    image.alpha = 200;
    image.reach = 2.0f;
    image.counter = 3;
    image.marks[5] = 6;
    image.points[0] = copies->m_pos + C3dVector{120.0f, 0.0f, 0.0f};
    const std::map<uint32_t, int> fading{{QuadArgb(200, 55, 55, 255), 1}, {QuadArgb(80, 55, 55, 255), 1},
                                         {QuadArgb(60, 55, 55, 255), 1},  {QuadArgb(40, 55, 55, 255), 1},
                                         {QuadArgb(20, 55, 55, 255), 1}};
    EXPECT_EQ(QuadsByColour(copies), fading);
    // Copy 0 stands 60 out, copy 4 at 52: the first corner (mirrored: the
    // outline's second, at 270 degrees) of each.
    copies->Render(View());
    for (const auto& [copy, out] : {std::pair{0, 60.0f}, std::pair{4, 52.0f}}) {
        const ScreenVertex& v = QueuedTriangle(2 * copy).vertices[0];
        const C3dVector corner = copies->m_pos + C3dVector{out, -12.0f, -2.0f};
        EXPECT_NEAR(v.x, ScreenOf(corner).x, 0.01f) << copy;
        EXPECT_NEAR(v.y, ScreenOf(corner).y, 0.01f) << copy;
    }
    EndFrame();
    image.marks[5] = 0;
    EXPECT_EQ(QuadTotal(copies), 0) << "no divisor, no copies";
}

TEST_F(BillboardDrawTest, DiamondsTakeTheirColoursAndAlphasFromTheirRecords) {
    // Id 35: a record marked 1 turns the colour red for itself and later ones.
    CEffectPrim* orbit = Flat(35);
    orbit->AllocTextures(1);
    for (int32_t k : {0, 1, 2}) {
        PrimImage& image = orbit->m_images[k];
        image.active = 1;
        image.reach = 2.0f;
        for (int32_t i = 0; i < 4; ++i) image.values[1 + 4 * i] = 100.0f;
    }
    orbit->m_images[1].marks[4] = 1;
    const std::map<uint32_t, int> reds{{QuadArgb(100, 100, 100, 255), 4}, {QuadArgb(100, 255, 20, 20), 8}};
    EXPECT_EQ(QuadsByColour(orbit), reds);

    // Id 27: alpha by the first corner's height, and none below the ground.
    struct Case {
        int8_t style;
        float height;
        int32_t alpha;
        bool drawn;
    } cases[] = {{0, -1.0f, 130, true}, {2, -1.0f, 150, true}, {0, -2.0f, 126, true},
                 {2, -2.0f, 126, true}, {0, -34.0f, 0, true},  {0, 0.5f, 0, false}};
    for (const Case& c : cases) {
        CEffectPrim* motes = Flat(27);
        PrimImage& image = motes->m_images[0];
        image.active = 1;
        image.reach = 2.0f;
        image.marks[1] = c.style;
        image.points[2].y = c.height;
        image.points[0].y = image.points[3].y = image.points[1].y = 5.0f;
        const std::map<uint32_t, int> quads = QuadsByColour(motes);
        const uint32_t colour = c.style == 2 ? QuadArgb(c.alpha, 155, 255, 155) : QuadArgb(c.alpha, 255, 255, 255);
        const std::map<uint32_t, int> expected = c.drawn ? std::map<uint32_t, int>{{colour, 1}} : std::map<uint32_t, int>{};
        EXPECT_EQ(quads, expected) << int{c.style} << " " << c.height;
    }

    // Id 111: a colour scheme without colours draws nothing.
    for (const auto& [scheme, quads] : {std::pair{5.0f, 0}, std::pair{4.0f, 3}, std::pair{1.0f, 3}}) {
        CEffectPrim* sparks = Flat(111);
        PrimImage& image = sparks->m_images[0];
        image.active = 1;
        image.reach = 2.0f;
        image.values[15] = scheme;
        image.values[12] = image.values[13] = image.values[14] = 90.0f;
        EXPECT_EQ(QuadTotal(sparks), quads) << scheme;
    }

    // Id 172 reads its colour from the bytes of the packed colour.
    CEffectPrim* floor = Flat(172);
    floor->m_color = 0xFF102030u;
    floor->m_images[0].active = 1;
    floor->m_images[0].alpha = 100;
    const std::map<uint32_t, int> packed{{QuadArgb(100, 0x30, 0x20, 0x10), 1}};
    EXPECT_EQ(QuadsByColour(floor), packed);

    // Id 171 draws a grey halo and a white core and keeps the core's flags.
    CEffectPrim* grace = Flat(171);
    grace->m_images[0].active = 1;
    grace->m_images[0].alpha = 90;
    grace->m_images[0].reach = 8.0f;
    const std::map<uint32_t, int> halo{{QuadArgb(90, 180, 180, 180), 1}, {QuadArgb(255, 255, 255, 255), 1}};
    EXPECT_EQ(QuadsByColour(grace), halo);
    EXPECT_EQ(grace->m_primRenderFlags, 0x101);
}

TEST_F(BillboardDrawTest, AYoungGlowingDiamondHasItsTargetLaunchItsTrailAfterTheDrawingPass) {
    CGameActor* target = AddMonster(kDrawTarget, carrier_->m_pos + C3dVector{10.0f, 0.0f, 0.0f});
    ASSERT_NE(target, nullptr);
    CEffectPrim* diamond = YoungDiamondAimedAtTheTarget();
    diamond->Render(View());
    EndFrame();
    EXPECT_EQ(target->FindEffect(506), nullptr) << "nothing is made inside the drawing pass";
    diamond->OnProcess();
    const CTevEffect* trail = target->FindEffect(506);
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->m_targetPos, (C3dVector{6.0f, -3.0f, 0.0f})) << "the stand point, relative";
    EXPECT_EQ(diamond->GetLaunchesMade(), 1);

    // The player's own id names the player; from update 180 on nothing more.
    CEffectPrim* own = Flat(109);
    own->m_images[0].active = 1;
    own->m_images[0].values[10] = static_cast<float>(InstanceCClientData()->m_accountId);
    own->Render(View());
    EndFrame();
    own->OnProcess();
    EXPECT_NE(mode_.m_world->m_player->FindEffect(506), nullptr);
    own->m_images[0].counter = 180;
    own->Render(View());
    EndFrame();
    own->OnProcess();
    EXPECT_EQ(own->GetLaunchesMade(), 1);
}

// A young diamond drawn by the view over four workers beside a bolt whose
// drawing draws random numbers (which a worker is refused, so the pass is
// drawn again on the main thread): its trail is asked once, by the main
// thread's drawing, not once more for the workers' dropped attempt.
TEST_F(BillboardDrawTest, ADiamondDrawnInAPassDrawnAgainOnTheMainThreadAsksItsTrailOnce) {
    CGameActor* target = AddMonster(kDrawTarget, carrier_->m_pos + C3dVector{10.0f, 0.0f, 0.0f});
    ASSERT_NE(target, nullptr);
    CEffectPrim* diamond = YoungDiamondAimedAtTheTarget();
    CEffectPrim* bolt = Launch(102);
    ASSERT_NE(bolt, nullptr);
    bolt->m_images[0].points[1].y = 3.0f;  // three joints: nine draws, shown or not
    g_renderer->SetDrawWorkers(4);
    g_renderer->SetLeastSplitItems(1);  // the two primitives alone are split
    const CRenderer::SplitCounts before = g_renderer->GetSplitCounts();
    DrawPass();
    EndFrame();
    EXPECT_GT(g_renderer->GetSplitCounts().redrawn, before.redrawn) << "the bolt's draws were refused on a worker";
    diamond->OnProcess();
    EXPECT_NE(target->FindEffect(506), nullptr);
    EXPECT_EQ(diamond->GetLaunchesMade(), 1);
}

// The world's pulsing squares drawn by the view over four workers: the map's
// name that dims them is asked of the game mode once, before the split, and
// the workers read it; no worker sends the game mode a message (its handlers
// are the main thread's). The squares dim as the serial pass dims them and
// the workers' parts are joined, not drawn again.
TEST_F(BillboardDrawTest, PulsingSquaresDrawnOnWorkersDimByTheMapNameAskedBeforeTheSplit) {
    constexpr int kSquares = 16;
    struct MapCase {
        const char* map;
        int16_t drawn;
    } maps[] = {{"ecl_fild01.rsw", 100}, {"halvern_dale.rsw", 200}};
    for (const MapCase& c : maps) {
        mode_.SetWorldName(c.map);
        std::vector<CEffectPrim*> squares;
        for (int k = 0; k < kSquares; ++k) {
            CEffectPrim* square = Launch(33);
            ASSERT_NE(square, nullptr);
            PrimImage& image = square->m_images[0];
            image.active = 1;
            image.alpha = 200;
            image.reach = 4.0f;
            image.marks[2] = 23;
            image.points[0] = square->m_pos + C3dVector{static_cast<float>(k), 0.0f, 0.0f};
            squares.push_back(square);
        }
        g_renderer->SetDrawWorkers(4);
        g_renderer->SetLeastSplitItems(1);  // the sixteen squares alone are split
        const CRenderer::SplitCounts before = g_renderer->GetSplitCounts();
        mode_.messages.clear();
        DrawPass();
        const CRenderer::SplitCounts after = g_renderer->GetSplitCounts();
        EXPECT_EQ(std::count_if(mode_.messages.begin(), mode_.messages.end(),
                                [](const auto& m) { return m.first == CGameMode::MSG_GET_WORLD_NAME; }),
                  1)
            << c.map;
        EXPECT_GT(after.joined, before.joined) << c.map;
        EXPECT_EQ(after.redrawn, before.redrawn) << c.map << ": nothing was refused on a worker";
        EXPECT_EQ(QueuedWithColour(QuadArgb(c.drawn, 255, 255, 255)), static_cast<size_t>(2 * kSquares)) << c.map;
        for (CEffectPrim* square : squares) EXPECT_EQ(square->m_images[0].alpha, c.drawn) << c.map;
        EndFrame();
        for (CEffectPrim* square : squares) square->m_images[0].active = 0;
    }
}

TEST_F(BillboardDrawTest, PulsingSquaresStartTheirPhaseAgainOnlyFromAWholeTurnOrBelowZero) {
    const float unset = std::numeric_limits<float>::quiet_NaN();
    struct PhaseCase {
        float phase;
        float kept;
    } cases[] = {{360.0f, 0.0f}, {-1.0f, 0.0f}, {359.5f, 359.5f}, {unset, unset}};
    for (const PhaseCase& c : cases) {
        CEffectPrim* square = Flat(33);
        PrimImage& image = square->m_images[0];
        image.active = 1;
        image.alpha = 100;
        image.reach = 4.0f;
        image.values[8] = c.phase;
        square->Render(View());
        EndFrame();
        if (std::isnan(c.kept))
            EXPECT_TRUE(std::isnan(image.values[8])) << "neither a whole turn nor below zero";
        else
            EXPECT_EQ(image.values[8], c.kept) << c.phase;
        image.active = 0;
    }
}

// The nested glow: the pre-quads of styles 20 and 21, the main quad drawn
// opaque (one over zero) unless the variant is 1, and the inner quad.
TEST_F(BillboardDrawTest, TheNestedGlowDrawsItsMainQuadOpaqueUnlessItsVariantIsOne) {
    struct GlowCase {
        int8_t style;
        int32_t variant;
        std::map<uint32_t, int> quads;
        uint32_t mainSource, mainDest;
    } cases[] = {
        {13, 0, {{QuadArgb(100, 255, 255, 255), 1}, {QuadArgb(100, 100, 150, 100), 1}}, 2, 1},
        {13, 1, {{QuadArgb(100, 255, 255, 255), 1}, {QuadArgb(100, 100, 150, 100), 1}}, 5, 2},
        {21, 0, {{QuadArgb(50, 0, 0, 255), 1}, {QuadArgb(100, 0, 0, 255), 1}, {QuadArgb(100, 40, 40, 255), 1},
                 {QuadArgb(100, 250, 250, 255), 1}}, 5, 2},
        {20, 0, {{QuadArgb(100, 0, 0, 255), 1}, {QuadArgb(100, 40, 40, 255), 1}, {QuadArgb(100, 150, 150, 255), 1}}, 5, 2},
        {7, 0, {{QuadArgb(100, 0, 0, 255), 1}, {QuadArgb(100, 255, 255, 0), 1}}, 5, 2},
    };
    for (const GlowCase& c : cases) {
        CEffectPrim* glow = Flat(32);
        glow->m_variant = c.variant;
        PrimImage& image = glow->m_images[0];
        image.active = 1;
        image.alpha = 100;
        image.reach = 4.0f;
        image.marks[0] = c.style;
        EXPECT_EQ(QuadsByColour(glow), c.quads) << int{c.style} << " variant " << c.variant;
        glow->Render(View());
        // The main quad is the one before the inner quad, the last.
        int32_t triangles = 0;
        for (const RenderPrim* queued : Queued()) triangles += queued->vertexCount == 3 ? 1 : 0;
        ASSERT_GE(triangles, 4) << int{c.style};
        const PrimTriangle& main = QueuedTriangle(triangles - 4);
        EXPECT_EQ(main.srcBlend, c.mainSource) << int{c.style} << " variant " << c.variant;
        EXPECT_EQ(main.destBlend, c.mainDest) << int{c.style} << " variant " << c.variant;
        EndFrame();
        image.active = 0;
    }
}

// The trail of style 4 steps its texture along the copies: copy k takes
// frame (marks[0] + k) modulo the frame count.
TEST_F(BillboardDrawTest, TheGrowingTrailStepsItsTextureThroughTheFramesAlongItsCopies) {
    CEffectPrim* trail = Flat(133);
    CTexture* second = g_texMgr->GetTexture("effect\\glwhite.bmp", false, false);
    ASSERT_NE(second, nullptr);
    trail->m_spriteFrameCount = 3;
    trail->AllocTextures(3);
    trail->SetTextureAt(1, second);
    PrimImage& image = trail->m_images[0];
    image.active = 1;
    image.alpha = 120;
    image.reach = 2.0f;
    image.marks[2] = 4;
    image.points[0] = trail->m_pos + C3dVector{120.0f, 0.0f, 0.0f};
    const std::map<uint32_t, int> fourteen{{QuadArgb(120, 255, 150, 150), 14}};
    EXPECT_EQ(QuadsByColour(trail), fourteen);
    // Frame 1 (the one texture set) is taken by copies 4, 7 ... 16 from frame
    // 0, by 5, 8 ... 17 from frame 2 and by 6, 9, 12, 15 from frame 1.
    for (const auto& [start, textured] : {std::pair{int8_t{0}, 5}, std::pair{int8_t{2}, 5}, std::pair{int8_t{1}, 4}}) {
        image.marks[0] = start;
        trail->Render(View());
        int found = 0;
        for (const RenderPrim* queued : Queued())
            if (queued->vertexCount == 3 && queued->texture == second) ++found;
        EXPECT_EQ(found / 2, textured) << int{start};
        EndFrame();
    }
    image.marks[2] = 5;
    EXPECT_EQ(QuadTotal(trail), 0) << "style 5 draws nothing";
}

}  // namespace
}  // namespace effecttest
