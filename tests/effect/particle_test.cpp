// The particle pools and the particles' drawing in the running game mode's
// camera: recycling order, the reset, quads, sprite layers and ground patches.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "3dlib/ground.h"
#include "3dlib/texture.h"
#include "effect/ez2strparticle.h"
#include "effect/multitexparticle.h"
#include "effect/particlequadbatch.h"
#include "effect/tipfootlanes.h"
#include "effect_fixture.h"
#include "resource/actres.h"

namespace effecttest {
namespace {

class ParticleTest : public EffectBench {
protected:
    // The quads of the pass whose first vertex has this colour.
    std::vector<const RenderPrim*> WithColour(uint32_t diffuse) const {
        std::vector<const RenderPrim*> out;
        for (const RenderPrim* prim : Queued())
            if (prim->vertexCount > 0 && prim->vertices[0].diffuse == diffuse) out.push_back(prim);
        return out;
    }
    // What the pass draws, primitive by primitive: the look and every word
    // of the vertices.
    struct Drawn {
        uint32_t srcBlend, destBlend, primType;
        const CTexture* texture;
        std::vector<uint32_t> words;
        uint32_t stagePreset = 0;
        bool operator==(const Drawn&) const = default;
    };
    std::vector<Drawn> DrawnQuads() const {
        std::vector<Drawn> out;
        for (const RenderPrim* prim : Queued()) {
            Drawn d{prim->srcBlend, prim->destBlend, prim->primType, prim->texture, {}, prim->stagePreset};
            const auto* words = reinterpret_cast<const uint32_t*>(prim->vertices);
            d.words.assign(words, words + prim->vertexCount * sizeof(TLVertex) / sizeof(uint32_t));
            out.push_back(d);
        }
        return out;
    }
    // `count` quads of list `flags` above the player, each its own
    // placement and place (all one where placedAlike), strip, depth bias and
    // specular corners, drawn with depth: a quad drawn through another's
    // lane or with another's values differs. The caller frees them.
    void QuadsApart(size_t count, int32_t flags, bool placedAlike, std::vector<CParticle*>& quads,
                    std::vector<ParticleRenderDesc>& descs) {
        for (size_t i = 0; i < count; ++i) {
            CParticle* quad = QuadAbovePlayer(static_cast<int16_t>(20 + i), static_cast<int16_t>(3 * i), 90);
            ASSERT_NE(quad, nullptr);
            quad->m_renderFlags = flags;
            const auto f = static_cast<float>(i);
            const float placing = placedAlike ? 0.0f : f;
            quad->m_pos.x += 0.7f * placing;
            quad->m_pos.z -= 0.2f * placing;
            quad->m_matrix.MakeScale(1.0f + 0.05f * placing, 1.0f + 0.03f * placing, 1.0f);
            quad->m_matrix.AppendZRotation(0.11f * placing + 0.3f);
            for (int k = 0; k < 4; ++k) quad->m_corners[k].specular = 0xFF000000u | static_cast<uint32_t>(i << 8 | k);
            quad->m_depthBias = 0.0001f * f;
            ParticleRenderDesc desc;
            desc.uA = f / 32.0f;
            desc.uB = (f + 1.0f) / 32.0f;
            desc.vA = 0.5f - 0.01f * f;
            desc.useDepth = 1;
            quads.push_back(quad);
            descs.push_back(desc);
        }
    }
    // A particle with the given colour ten units above the player (the
    // caller frees it).
    CParticle* QuadAbovePlayer(int16_t red, int16_t green, int16_t blue) {
        CParticle* quad = AllocParticle(0, 0, 0, 1);
        if (!quad) return nullptr;
        const C3dVector p = PlayerPos();
        quad->m_pos = {p.x, p.y - 10.0f, p.z};
        quad->SetColor(red, green, blue);
        return quad;
    }
    // `quads` drawn together through `toCamera`, with AVX2 and with SSE2,
    // draw what drawing them one at a time does, to the bit: in a list of
    // records and in one streamed (Blend), where runs of alike quads are
    // written straight into the stream (quads of the additive list, 0x3,
    // keep it), with depth and without. `drawn` of them draw.
    void ExpectDrawnTogetherAsOneAtATime(const std::vector<CParticle*>& quads, const C3dMatrix& toCamera,
                                         size_t drawn, const TipAndFootLanes* lanes = nullptr) {
        for (const int32_t flags : {1, 0x5}) {
            SCOPED_TRACE(flags);
            for (CParticle* quad : quads)
                if (quad->m_renderFlags != 0x3) quad->m_renderFlags = flags;
            for (const int useDepth : {1, 0}) {
                for (CParticle* quad : quads)
                    quad->RenderThrough(toCamera, 0.25f, 0.75f, 0.0f, 0.5f, useDepth != 0);
                const std::vector<Drawn> alone = DrawnQuads();
                EndFrame();
                EXPECT_EQ(alone.size(), drawn);
                for (const bool wide : {true, false}) {
                    SCOPED_TRACE(wide ? "wide" : "narrow");
                    g_renderer->SetWideVertexBuilding(wide);
                    CParticle::RenderAllThrough(quads.data(), quads.size(), toCamera, 0.25f, 0.75f, 0.0f, 0.5f,
                                                useDepth != 0, lanes);
                    EXPECT_TRUE(DrawnQuads() == alone) << "depth " << useDepth;
                    EndFrame();
                }
                g_renderer->SetWideVertexBuilding(true);
            }
        }
    }
    // A step of a test that changes the camera, a quad or anything else
    // between draws.
    struct CameraStep {
        const char* what;
        std::function<void()> change;
    };
    // One bit up, the smallest change a float takes.
    static void NextUp(float& f) { f = std::nextafter(f, HUGE_VALF); }
    // The running camera moved along x, its matrices made again.
    void MoveCamera(float dx) {
        CView& view = *mode_.m_view;
        view.m_lookAt.x += dx;
        view.BuildMatrices(nullptr);
    }
    // The unit quad's corners as a fresh camera transform of the particle
    // projects them (billboarded: turned with the camera and moved to its
    // position), its depth bias added.
    static std::array<TLVertex, 4> FreshCorners(const CParticle& q, bool billboarded, const CView& view) {
        C3dMatrix fresh = q.m_matrix;
        if (billboarded) {
            fresh.AppendYRotation(DegreesToRadians(view.m_rotation));
            fresh.AppendTranslate(q.m_pos);
        }
        fresh.MakeProduct(fresh, view.m_viewMatrix);
        TLVertex corners[4];
        MakeUnitQuad(corners);
        std::array<TLVertex, 4> out;
        for (int i = 0; i < 4; ++i) {
            g_renderer->ProjectVertex({corners[i].x, corners[i].y, corners[i].z}, fresh, &out[static_cast<size_t>(i)]);
            out[static_cast<size_t>(i)].rhw += q.m_depthBias;
        }
        return out;
    }
};

TEST_F(ParticleTest, PoolsRecycleTheLongestReturnedParticleResetAndInItsOwnPool) {
    CParticle* a = AllocParticle(1.0f, 2.0f, 3.0f, 7);
    CParticle* b = AllocParticle(0.0f, 0.0f, 0.0f, 7);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->m_pos, (C3dVector{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(a->m_renderFlags, 7);
    a->m_alpha = 3;
    a->m_size = 9.0f;
    a->m_life = 5.0f;
    a->m_work[0].i = 77;
    FreeParticle(a);
    FreeParticle(b);
    EXPECT_EQ(g_effectMemoryMgr->FreeCount(CEffectMemoryMgr::POOL_PARTICLE), 2u);
    CParticle* again = AllocParticle(4.0f, 5.0f, 6.0f, 1);
    EXPECT_EQ(again, a) << "returned first, handed out first";
    EXPECT_EQ(again->m_alpha, 255);
    EXPECT_EQ(again->m_size, 1.0f);
    EXPECT_EQ(again->m_life, 0.0f);
    EXPECT_EQ(again->m_work[0].i, 77) << "the per-effect values stay";
    EXPECT_EQ(again->m_pos, (C3dVector{4.0f, 5.0f, 6.0f}));
    EXPECT_EQ(again->m_renderFlags, 1);
    EXPECT_EQ(AllocParticle(0, 0, 0, 1), b);

    // A sprite particle held as a plain particle goes back to the sprite pool.
    CParticle* sprite = AllocSpriteParticle(0, 0, 0, 5);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->m_poolIndex, CEffectMemoryMgr::POOL_SPRITE);
    FreeParticle(sprite);
    EXPECT_EQ(g_effectMemoryMgr->FreeCount(CEffectMemoryMgr::POOL_SPRITE), 1u);
    EXPECT_EQ(g_effectMemoryMgr->FreeCount(CEffectMemoryMgr::POOL_PARTICLE), 0u);
    FreeParticle(nullptr);
    FreeParticle(again);
    FreeParticle(b);

    EXPECT_FALSE(CEffectMemoryMgr::CreateInstance()) << "the pools stay";
    EXPECT_EQ(g_effectMemoryMgr->FreeCount(CEffectMemoryMgr::POOL_PARTICLE), 2u);
    EXPECT_EQ(g_effectMemoryMgr->Alloc(4), nullptr);
    CEZ2STRParticle* str = AllocEZ2STRParticle(0, 0, 0, 0);
    CMultiTexParticle* patch = AllocMultiTexParticle(0, 0, 0, 0);
    ASSERT_TRUE(str && patch);
    FreeParticle(str);
    FreeParticle(patch);

    // After shutdown a late return is simply deleted.
    CParticle* late = AllocParticle(0, 0, 0, 0);
    CEffectMemoryMgr::DestroyInstance();
    FreeParticle(late);
    EXPECT_EQ(AllocParticle(0, 0, 0, 0), nullptr);
}

TEST_F(ParticleTest, AQuadIsBillboardedAtItsPlaceAndSkippedWhenItHasNoCorners) {
    CParticle* quad = AllocParticle(0, 0, 0, 1);
    ASSERT_NE(quad, nullptr);
    const C3dVector p = PlayerPos();
    quad->m_pos = {p.x, p.y - 10.0f, p.z};
    quad->SetColor(-1, 128, -1);
    EXPECT_EQ(quad->m_r, 255);
    EXPECT_EQ(quad->m_g, 128);
    quad->m_b = 300;  // kept out of range by a careless effect: packed as 255
    quad->m_alpha = -20;
    const uint32_t colour = 0x00FF80FFu;

    quad->Render(false, 0.0f, 1.0f, 0.25f, 0.75f, 0, false);
    ASSERT_EQ(WithColour(colour).size(), 1u);
    const RenderPrim* prim = WithColour(colour)[0];
    EXPECT_EQ(prim, &quad->m_prim);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(prim->vertices[i].z, 0.0f) << "without depth at the near plane";
    EXPECT_EQ(prim->vertices[0].u, 0.25f);
    EXPECT_EQ(prim->vertices[3].u, 0.75f);
    EXPECT_EQ(prim->vertices[2].v, 1.0f);
    EXPECT_EQ(prim->srcBlend, 5u);
    EXPECT_EQ(prim->destBlend, 2u);
    // The quad stands upright: corners 0 and 1 (world y +1) are its lower
    // edge, since down is +y in the world as on the screen.
    EXPECT_GT(prim->vertices[0].y, prim->vertices[2].y);
    EXPECT_NEAR(prim->vertices[0].x, prim->vertices[2].x, 0.1f);
    EndFrame();

    quad->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, 0, true);
    ASSERT_EQ(WithColour(colour).size(), 1u);
    EXPECT_GT(WithColour(colour)[0]->vertices[0].z, 0.0f) << "with depth";
    EndFrame();

    for (TLVertex& corner : quad->m_corners) corner.x = corner.y = corner.z = 0.0f;
    quad->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, 0, true);
    EXPECT_TRUE(WithColour(colour).empty());
    // Behind the eye nothing reaches the lists either.
    MakeUnitQuad(quad->m_corners);
    quad->m_matrix.MakeTranslate(0.0f, 0.0f, -5000.0f);
    quad->Render(true, 0.0f, 1.0f, 0.0f, 1.0f, 0, true);
    EXPECT_TRUE(WithColour(colour).empty());
    FreeParticle(quad);
}

// The camera's turn is kept between quads; a quad drawn after the camera
// turned must take the new turn, to the last bit of what turning its own
// matrix gives.
TEST_F(ParticleTest, ABillboardTakesTheCameraTurnOfTheMomentItIsDrawn) {
    CParticle* quad = AllocParticle(0, 0, 0, 1);
    ASSERT_NE(quad, nullptr);
    const C3dVector p = PlayerPos();
    quad->m_pos = {p.x + 1.5f, p.y - 10.0f, p.z - 0.5f};
    quad->m_matrix.MakeScale(3.0f, 2.0f, 1.0f);
    quad->m_depthBias = 0.0001f;
    quad->SetColor(10, 20, 30);
    const uint32_t colour = 0xFF0A141Eu;
    CView& view = *mode_.m_view;
    const float savedRotation = view.m_rotation;
    for (const float rotation : {0.0f, 37.5f, 37.5f, -90.0f, 200.25f, -0.0f, 359.9f}) {
        view.m_rotation = rotation;
        quad->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, 0, true);
        const auto drawn = WithColour(colour);
        ASSERT_EQ(drawn.size(), 1u) << rotation;
        const std::array<TLVertex, 4> expected = FreshCorners(*quad, true, view);
        for (int i = 0; i < 4; ++i) {
            const TLVertex& want = expected[static_cast<size_t>(i)];
            const TLVertex& got = drawn[0]->vertices[i];
            EXPECT_EQ(got.x, want.x) << rotation << " corner " << i;
            EXPECT_EQ(got.y, want.y) << rotation << " corner " << i;
            EXPECT_EQ(got.rhw, want.rhw) << rotation << " corner " << i;
            EXPECT_EQ(got.z, GetDepthFromRhw(want.rhw)) << rotation << " corner " << i;
        }
        EndFrame();
    }
    view.m_rotation = savedRotation;
    FreeParticle(quad);
}

// The transform of the last quad is kept for the next one with the same
// inputs. Two quads take turns while one thing at a time changes between
// draws - the camera's turn, its place, a quad's matrix or position (by one
// bit too), whether it is billboarded: every drawn corner must be exactly
// what a fresh transform gives at that moment.
TEST_F(ParticleTest, AQuadTakesTheTransformOfWhatHoldsWhenItIsDrawn) {
    CParticle* a = AllocParticle(0, 0, 0, 1);
    CParticle* b = AllocParticle(0, 0, 0, 1);
    ASSERT_TRUE(a && b);
    const C3dVector p = PlayerPos();
    CView& view = *mode_.m_view;
    const float savedRotation = view.m_rotation;
    const C3dVector savedLookAt = view.m_lookAt;
    for (CParticle* q : {a, b}) {
        q->m_pos = {p.x + 1.5f, p.y - 10.0f, p.z - 0.5f};
        q->m_matrix.MakeScale(3.0f, 2.0f, 1.0f);
        q->m_depthBias = 0.0001f;
    }
    a->SetColor(10, 20, 30);
    b->SetColor(40, 50, 60);
    bool aFlat = false;
    const CameraStep steps[] = {
        {"nothing", [] {}},
        {"camera turned", [&] { view.m_rotation = 37.5f; }},
        {"camera moved", [&] { MoveCamera(2.0f); }},
        {"camera moved back", [&] { MoveCamera(-2.0f); }},
        {"one bit of the view matrix", [&] { NextUp(view.m_viewMatrix.tz); }},
        {"matrix of one quad", [&] { a->m_matrix.AppendZRotation(0.5f); }},
        {"one bit of a matrix", [&] { NextUp(b->m_matrix.m11); }},
        {"matrices made equal", [&] { b->m_matrix = a->m_matrix; }},
        {"position of one quad", [&] { a->m_pos.y += 1.0f; }},
        {"positions made equal", [&] { b->m_pos = a->m_pos; }},
        {"one bit of a position", [&] { NextUp(b->m_pos.x); }},
        {"depths zero and negative zero", [&] { a->m_pos.z = 0.0f, b->m_pos.z = -0.0f; }},
        {"one quad unbillboarded", [&] { aFlat = true; }},
        {"turned while unbillboarded", [&] { view.m_rotation = -90.0f; }},
        {"billboarded again", [&] { aFlat = false; }},
    };
    for (const CameraStep& step : steps) {
        step.change();
        for (CParticle* q : {a, b, a, b}) {
            const bool flat = q == a && aFlat;
            q->Render(flat, 0.0f, 1.0f, 0.0f, 1.0f, 0, true);
            const auto drawn = WithColour(q->PackedColor());
            ASSERT_EQ(drawn.size(), 1u) << step.what;
            const std::array<TLVertex, 4> fresh = FreshCorners(*q, !flat, view);
            for (int i = 0; i < 4; ++i) {
                const TLVertex& want = fresh[static_cast<size_t>(i)];
                const TLVertex& got = drawn[0]->vertices[i];
                EXPECT_EQ(std::bit_cast<uint32_t>(got.x), std::bit_cast<uint32_t>(want.x)) << step.what << " " << i;
                EXPECT_EQ(std::bit_cast<uint32_t>(got.y), std::bit_cast<uint32_t>(want.y)) << step.what << " " << i;
                EXPECT_EQ(std::bit_cast<uint32_t>(got.rhw), std::bit_cast<uint32_t>(want.rhw)) << step.what << " " << i;
            }
            EndFrame();
        }
    }
    view.m_rotation = savedRotation;
    view.m_lookAt = savedLookAt;
    view.BuildMatrices(nullptr);
    FreeParticle(a);
    FreeParticle(b);
}

// A corner at the place of the one before (a ray's tip) takes that one's
// projection; corners that share only some coordinates, or differ only in
// the sign of a zero, are each projected for themselves.
TEST_F(ParticleTest, EachCornerIsProjectedFromItsOwnPlace) {
    CParticle* quad = QuadAbovePlayer(70, 80, 90);
    ASSERT_NE(quad, nullptr);
    const CView& view = *mode_.m_view;
    struct Corners {
        const char* what;
        float at[4][3];
    };
    const Corners cases[] = {
        {"a tip", {{2, 3, 1}, {2, 3, 1}, {-0.5f, -1, 0}, {0.5f, -1, 0}}},
        {"one coordinate apart", {{2, 3, 1}, {2, 3, 1.5f}, {2, 3.5f, 1.5f}, {2.5f, 3.5f, 1.5f}}},
        {"a point", {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}},
        {"zero and negative zero", {{0, 1, 0}, {-0.0f, 1, 0}, {0, 1, -0.0f}, {0, -0.0f, -0.0f}}},
    };
    for (const Corners& c : cases) {
        for (int i = 0; i < 4; ++i) {
            quad->m_corners[i].x = c.at[i][0];
            quad->m_corners[i].y = c.at[i][1];
            quad->m_corners[i].z = c.at[i][2];
        }
        quad->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, 0, true);
        const auto drawn = WithColour(quad->PackedColor());
        ASSERT_EQ(drawn.size(), 1u) << c.what;
        C3dMatrix fresh = quad->m_matrix;
        fresh.AppendYRotation(DegreesToRadians(view.m_rotation));
        fresh.AppendTranslate(quad->m_pos);
        fresh.MakeProduct(fresh, view.m_viewMatrix);
        for (int i = 0; i < 4; ++i) {
            TLVertex want;
            g_renderer->ProjectVertex({c.at[i][0], c.at[i][1], c.at[i][2]}, fresh, &want);
            const TLVertex& got = drawn[0]->vertices[i];
            EXPECT_EQ(std::bit_cast<uint32_t>(got.x), std::bit_cast<uint32_t>(want.x)) << c.what << " " << i;
            EXPECT_EQ(std::bit_cast<uint32_t>(got.y), std::bit_cast<uint32_t>(want.y)) << c.what << " " << i;
            EXPECT_EQ(std::bit_cast<uint32_t>(got.rhw), std::bit_cast<uint32_t>(want.rhw)) << c.what << " " << i;
            EXPECT_EQ(std::bit_cast<uint32_t>(got.z), std::bit_cast<uint32_t>(want.z)) << c.what << " " << i;
        }
        EndFrame();
    }
    FreeParticle(quad);
}

// Drawn through the transform its effect made once for many quads, a quad is
// queued with the very vertices and states its own billboarded draw gives.
TEST_F(ParticleTest, AQuadDrawnThroughASharedTransformIsTheQuadItsOwnDrawGives) {
    CParticle* quad = QuadAbovePlayer(40, 50, 60);
    ASSERT_NE(quad, nullptr);
    quad->m_destBlend = 6;
    struct Case {
        const char* what;
        float at[4][3];
        float depthBias;
        bool useDepth;
    };
    const Case cases[] = {
        {"a ray", {{2, 3, 1}, {2, 3, 1}, {-0.5f, -10, 0}, {0.5f, -10, 0}}, 0.0f, true},
        {"the unit quad with a bias", {{-1, 1, 1}, {1, 1, 1}, {-1, -1, 1}, {1, -1, 1}}, 0.002f, true},
        {"without depth", {{0, 1, 0}, {-0.0f, 1, 0}, {0, 1, -0.5f}, {3, -2, 0}}, 0.0f, false},
        {"no corners", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 0.0f, true},
    };
    const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    for (const Case& c : cases) {
        for (int i = 0; i < 4; ++i) {
            quad->m_corners[i].x = c.at[i][0];
            quad->m_corners[i].y = c.at[i][1];
            quad->m_corners[i].z = c.at[i][2];
        }
        quad->m_depthBias = c.depthBias;
        quad->Render(false, 0.25f, 0.75f, 0.0f, 0.5f, 0, c.useDepth);
        const auto own = WithColour(quad->PackedColor());
        std::vector<TLVertex> ownVertices;
        if (!own.empty()) ownVertices.assign(own[0]->vertices, own[0]->vertices + 4);
        EndFrame();
        const C3dMatrix toCamera = mode_.m_view->QuadToCamera(quad->m_matrix, &quad->m_pos);
        quad->RenderThrough(toCamera, 0.25f, 0.75f, 0.0f, 0.5f, c.useDepth);
        const auto through = WithColour(quad->PackedColor());
        ASSERT_EQ(through.size(), own.size()) << c.what;
        EXPECT_EQ(own.empty(), std::string(c.what) == "no corners") << c.what;
        if (!through.empty()) {
            EXPECT_EQ(through[0], &quad->m_prim) << c.what;
            EXPECT_EQ(through[0]->destBlend, 6u) << c.what;
            for (size_t i = 0; i < 4; ++i) {
                const TLVertex& got = through[0]->vertices[i];
                const TLVertex& want = ownVertices[i];
                EXPECT_EQ(bits(got.x), bits(want.x)) << c.what << " " << i;
                EXPECT_EQ(bits(got.y), bits(want.y)) << c.what << " " << i;
                EXPECT_EQ(bits(got.z), bits(want.z)) << c.what << " " << i;
                EXPECT_EQ(bits(got.rhw), bits(want.rhw)) << c.what << " " << i;
                EXPECT_EQ(got.diffuse, want.diffuse) << c.what << " " << i;
                EXPECT_EQ(got.specular, want.specular) << c.what << " " << i;
                EXPECT_EQ(bits(got.u), bits(want.u)) << c.what << " " << i;
                EXPECT_EQ(bits(got.v), bits(want.v)) << c.what << " " << i;
            }
        }
        EndFrame();
    }
    FreeParticle(quad);
}

// One corner that is not a number, lies infinitely far, or so far that its
// place on the screen is past the largest number keeps the whole quad from
// the lists, whichever corner it is; the quad with its own
// corners is drawn.
TEST_F(ParticleTest, AQuadWithOneCornerThatCannotBeProjectedIsNotQueued) {
    CParticle* quad = QuadAbovePlayer(11, 22, 33);
    ASSERT_NE(quad, nullptr);
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Bad {
        const char* what;
        float x, y, z;
    };
    const float huge = std::numeric_limits<float>::max();
    const Bad cases[] = {{"not a number", nan, 0.0f, 0.0f},          {"infinitely far aside", inf, 0.0f, 0.0f},
                         {"infinitely far ahead", 0.0f, 0.0f, -inf}, {"infinitely far up", 0.0f, -inf, 0.0f},
                         {"beyond the screen's numbers aside", huge, 0.0f, 0.0f},
                         {"beyond the screen's numbers up", 0.0f, -huge, 0.0f}};
    for (const Bad& bad : cases) {
        for (int corner = 0; corner < 4; ++corner) {
            MakeUnitQuad(quad->m_corners);
            quad->m_corners[corner].x = bad.x;
            quad->m_corners[corner].y = bad.y;
            quad->m_corners[corner].z = bad.z;
            quad->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, 0, true);
            EXPECT_TRUE(WithColour(quad->PackedColor()).empty()) << bad.what << " at corner " << corner;
            EndFrame();
        }
    }
    MakeUnitQuad(quad->m_corners);
    quad->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, 0, true);
    EXPECT_EQ(WithColour(quad->PackedColor()).size(), 1u) << "the same quad with its own corners";
    EndFrame();
    FreeParticle(quad);
}

TEST_F(ParticleTest, SpriteLayersPlayOnceAdvanceByDelayAndBlendByFlags) {
    CSpriteParticle* ball = AllocSpriteParticle(0, 0, 0, 5);
    ASSERT_NE(ball, nullptr);
    ball->m_pos = PlayerPos();
    ball->Render();
    EXPECT_TRUE(Queued().empty()) << "no sprite, no action: nothing";
    ball->SetSprite(kBallSprite);
    ball->SetAct(kBallAct);
    ASSERT_TRUE(ball->m_sprite && ball->m_act);
    ball->SetColor(1, 2, 3);
    const uint32_t colour = 0xFF010203u;

    ball->m_playMode = CSpriteParticle::PLAY_ONCE;
    for (int draw = 1; draw <= 4; ++draw) {
        ball->Render();
        EXPECT_EQ(ball->m_frame, draw) << "advanced before drawing";
    }
    ASSERT_EQ(WithColour(colour).size(), 4u);
    const RenderPrim* layer = WithColour(colour)[0];
    EXPECT_EQ(layer->srcBlend, 5u);
    EXPECT_EQ(layer->destBlend, 2u) << "flags 5: additive";
    // An 8-pixel picture is 8 / 7 world units wide: a few pixels on screen.
    const float width = std::fabs(layer->vertices[1].x - layer->vertices[0].x);
    EXPECT_GT(width, 0.5f);
    EXPECT_LT(width, 60.0f);
    EndFrame();
    ball->Render();
    EXPECT_EQ(ball->m_life, -1.0f) << "the fifth draw ends the play";
    EXPECT_TRUE(WithColour(colour).empty());

    ball->m_life = 0.0f;
    ball->m_frame = 0;
    ball->m_playMode = CSpriteParticle::PLAY_LOOP;
    ball->m_frameDelay = 2.7f;
    ball->m_renderFlags = 1;
    std::vector<int32_t> advancedAt;
    for (int32_t age = 0; age <= 7; ++age) {
        ball->m_age = age;
        const int32_t before = ball->m_frame;
        ball->Render();
        if (ball->m_frame != before) advancedAt.push_back(age);
    }
    EXPECT_EQ(advancedAt, (std::vector<int32_t>{2, 4, 6}));
    ASSERT_FALSE(WithColour(colour).empty());
    EXPECT_EQ(WithColour(colour)[0]->destBlend, 6u) << "other flags: ordinary alpha blending";

    // Held: the last motion stays; an action out of range draws nothing.
    ball->m_playMode = CSpriteParticle::PLAY_HOLD;
    ball->m_frameDelay = 0.0f;
    for (int i = 0; i < 9; ++i) ball->Render();
    EXPECT_EQ(ball->m_frame, ball->m_act->GetMotionCount(0) - 1);
    EndFrame();
    ball->m_action = 40;
    ball->Render();
    ball->m_action = -3;
    ball->Render();
    EXPECT_TRUE(WithColour(colour).empty());
    FreeParticle(ball);
}

TEST_F(ParticleTest, AGroundPatchLiesJustInFrontOfItsCell) {
    CMultiTexParticle* patch = AllocMultiTexParticle(0, 0, 0, 0);
    ASSERT_NE(patch, nullptr);
    int32_t cellX = 0, cellY = 0;
    CellOf(*mode_.m_world->m_player, cellX, cellY);
    patch->RenderGroundCell(cellX, cellY);
    EXPECT_TRUE(g_renderer->GetMultiTexList(RenderList::MultiTex).empty()) << "no vertices yet";
    patch->AllocVertices(4);
    patch->m_uv1[3][0] = 1.0f;
    patch->m_uvScroll[0] = 0.5f;
    patch->m_uv2[3][1] = 0.75f;
    patch->RenderGroundCell(cellX, cellY);
    const auto& list = g_renderer->GetMultiTexList(RenderList::MultiTex);
    ASSERT_EQ(list.size(), 1u);
    const TLVertex2& v = list[0]->vertices[3];
    EXPECT_EQ(v.u0, 1.5f);
    EXPECT_EQ(v.v1, 0.75f);
    EXPECT_EQ(v.diffuse, 0xFFFFFFFFu);
    C3dVector corners[4];
    ASSERT_TRUE(mode_.m_world->m_ground->GetAttrCellRect(cellX, cellY, corners));
    TLVertex plain;
    g_renderer->ProjectVertex(corners[3], mode_.m_view->m_viewMatrix, &plain);
    EXPECT_FLOAT_EQ(v.z, plain.z - 0.000030517578125f);
    EndFrame();
    patch->RenderGroundCell(-1, 0);
    patch->RenderGroundCell(100000, 0);
    EXPECT_TRUE(g_renderer->GetMultiTexList(RenderList::MultiTex).empty());
    patch->AllocVertices(0);
    patch->AllocVertices(1 << 30);
    EXPECT_EQ(patch->m_multiPrim.vertexCount, 0);
    FreeParticle(patch);
}

// Quads drawn together through one transform (a light sphere's rays) are
// projected a group at a time and written into the stream a run at a time:
// the lists must hold what drawing them one at a time gives, to the bit, on
// the AVX2 path and on the SSE2 path alike. Among them: a quad with no
// corners, one with a corner nowhere, ones of another list (filed as records) and
// of another blend, and a count that leaves a group part full; then a long
// run broken within its later groups (a quad nowhere, another blend, another
// stage preset, no corners) and closed by the end of the batch, and colour
// channels beyond 0..255 either way.
TEST_F(ParticleTest, QuadsDrawnTogetherThroughOneTransformAreTheQuadsDrawnOneAtATime) {
    constexpr size_t kQuads = 93;
    std::vector<CParticle*> quads;
    for (size_t i = 0; i < kQuads; ++i) {
        CParticle* quad = QuadAbovePlayer(static_cast<int16_t>(10 + i), 50, 60);
        ASSERT_NE(quad, nullptr);
        MakeUnitQuad(quad->m_corners);
        for (int k = 0; k < 4; ++k) {
            quad->m_corners[k].x *= 1.0f + 0.37f * static_cast<float>(i);
            quad->m_corners[k].y += 0.11f * static_cast<float>(i * k);
            quad->m_corners[k].z = 0.3f * static_cast<float>(k) - 0.05f * static_cast<float>(i);
            quad->m_corners[k].specular = 0xFF000000u | static_cast<uint32_t>(i << 8 | k);
        }
        quad->m_depthBias = 0.0005f * static_cast<float>(i % 3);
        quads.push_back(quad);
    }
    for (TLVertex& corner : quads[3]->m_corners) corner.x = corner.y = corner.z = 0.0f;
    quads[9]->m_corners[2].x = std::numeric_limits<float>::quiet_NaN();  // nowhere on the screen
    quads[5]->m_renderFlags = quads[6]->m_renderFlags = 0x3;          // additive: records
    for (size_t i = 12; i < 16; ++i) quads[i]->m_destBlend = 6;
    quads[43]->m_corners[1].y = std::numeric_limits<float>::infinity();
    quads[52]->m_srcBlend = 4;
    quads[61]->m_prim.stagePreset = CParticle::kQuadStagePreset + 1;
    for (TLVertex& corner : quads[70]->m_corners) corner.x = corner.y = corner.z = -0.0f;
    const int32_t channels[][4] = {{300, -4, 128, 255}, {-70000, 70000, 0, 1}, {255, 255, 256, -1}, {7, 8, 9, 10}};
    for (size_t i = 0; i < kQuads; ++i) {
        const int32_t(&c)[4] = channels[i % 4];
        quads[i]->m_alpha = c[0] * static_cast<int32_t>(i % 3 + 1);
        quads[i]->m_r = static_cast<int16_t>(c[1] % 30000);
        quads[i]->m_g = static_cast<int16_t>(c[2]);
        quads[i]->m_b = static_cast<int16_t>(c[3]);
    }
    const C3dMatrix toCamera = mode_.m_view->QuadToCamera(quads[0]->m_matrix, &quads[0]->m_pos);

    const auto expectOneAtATime = [&](size_t nowhere, const char* what) {
        SCOPED_TRACE(what);
        // All but the quads with no corners and the ones nowhere.
        ExpectDrawnTogetherAsOneAtATime(quads, toCamera, kQuads - 2 - nowhere);
    };
    expectOneAtATime(2, "corners apart");
    // Light rays: corners 0 and 1 at one point (the tip) with one specular,
    // but where a tip's two corners differ only in a zero's sign or in the
    // specular, and a tip not a number in both corners alike.
    for (CParticle* quad : quads) {
        quad->m_corners[1].x = quad->m_corners[0].x;
        quad->m_corners[1].y = quad->m_corners[0].y;
        quad->m_corners[1].z = quad->m_corners[0].z;
        quad->m_corners[1].specular = quad->m_corners[0].specular;
    }
    quads[17]->m_corners[0].x = 0.0f;
    quads[17]->m_corners[1].x = -0.0f;
    quads[26]->m_corners[1].specular ^= 1u;
    quads[35]->m_corners[0].y = quads[35]->m_corners[1].y = std::numeric_limits<float>::quiet_NaN();
    expectOneAtATime(2, "rays");
    for (CParticle* quad : quads) FreeParticle(quad);
}

// Light rays drawn together as a light sphere sets them: each ray's tip one
// point (corners 0 and 1), its foot (corners 2 and 3) the foot of every ray
// of its orientation, one unit across x or across z, each ray in a colour
// of its own. Eight rays whose feet and depth biases are one to the bit may
// share one projection of the foot; a group where one differs (by a bit of
// a place or of the specular, by its bias, by its orientation), or whose
// feet cannot be drawn, draws what one ray at a time does all the same; so
// do rays drawn from their tips and feet in lanes, as the light sphere keeps
// them.
TEST_F(ParticleTest, LightRaysDrawnTogetherAreTheRaysDrawnOneAtATime) {
    constexpr size_t kRays = 45;  // five groups and a part
    constexpr float kFootDrop = 10.0f;
    std::vector<CParticle*> rays;
    for (size_t i = 0; i < kRays; ++i) {
        CParticle* ray = QuadAbovePlayer(static_cast<int16_t>(255 - 3 * i), static_cast<int16_t>(5 * i),
                                         static_cast<int16_t>(i % 2 ? 128 : 78));
        ASSERT_NE(ray, nullptr);
        ray->m_alpha = 40 + static_cast<int32_t>(i);
        rays.push_back(ray);
    }
    const auto setCorner = [](TLVertex& corner, float x, float y, float z) {
        corner = TLVertex{};
        corner.x = x, corner.y = y, corner.z = z;
    };
    // Rays from `acrossZ` on stand across z.
    const auto placeRays = [&](size_t acrossZ) {
        for (size_t i = 0; i < kRays; ++i) {
            CParticle& ray = *rays[i];
            const float turn = 0.7f * static_cast<float>(i);
            const float length = 2.0f + 0.1f * static_cast<float>(i);
            for (int k = 0; k < 2; ++k)
                setCorner(ray.m_corners[k], std::cos(turn) * length, std::sin(turn) * length - kFootDrop,
                          0.3f * std::sin(2.0f * turn));
            if (i < acrossZ) {
                setCorner(ray.m_corners[2], -0.5f, -kFootDrop, 0.0f);
                setCorner(ray.m_corners[3], 0.5f, -kFootDrop, 0.0f);
            } else {
                setCorner(ray.m_corners[2], 0.0f, -kFootDrop, -0.5f);
                setCorner(ray.m_corners[3], 0.0f, -kFootDrop, 0.5f);
            }
            ray.m_depthBias = 0.0f;
        }
    };
    const auto nextUp = [](float& value) { value = std::nextafter(value, std::numeric_limits<float>::infinity()); };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        size_t acrossZ;
        std::function<void()> change;
        size_t nowhere;  // rays that draw nothing
        // The records still hold what a light sphere's lanes would say of
        // them (each tip its corner 0, the feet across x those of the first
        // ray, across z those of the last), so the rays are drawn from lanes
        // too.
        bool asLanes;
    };
    const Case cases[] = {
        {"each group of one orientation", 24, [] {}, 0, true},
        {"a group of both orientations", 21, [] {}, 0, true},
        {"a foot a bit off in x", 24, [&] { nextUp(rays[10]->m_corners[2].x); }, 0, false},
        {"a foot a bit off in y, the other corner", 24, [&] { nextUp(rays[15]->m_corners[3].y); }, 0, false},
        {"a foot across z a bit off in z", 24, [&] { nextUp(rays[30]->m_corners[2].z); }, 0, false},
        {"a group's first foot a bit off", 24, [&] { nextUp(rays[32]->m_corners[3].x); }, 0, false},
        {"the last ray's foot a bit off", 24, [&] { nextUp(rays[kRays - 1]->m_corners[2].y); }, 0, false},
        {"a foot's specular", 24, [&] { rays[13]->m_corners[2].specular ^= 1u; }, 0, false},
        {"a ray's depth bias", 24, [&] { rays[19]->m_depthBias = 0.0005f; }, 0, true},
        {"every ray's depth bias", 24, [&] { for (CParticle* ray : rays) ray->m_depthBias = 0.0005f; }, 0, true},
        {"a foot apart where nothing is projected", 24,
         [&] {
             for (TLVertex* corner : {&rays[3]->m_corners[2], &rays[4]->m_corners[3]}) {
                 corner->rhw = 7.0f;
                 corner->diffuse = 0x12345678u;
                 corner->u = corner->v = 0.5f;
             }
         },
         0, false},
        {"a foot not a number", 24, [&] { rays[27]->m_corners[3].x = nan; }, 1, false},
        {"every foot across x not a number", 24,
         [&] {
             for (size_t i = 0; i < 24; ++i) rays[i]->m_corners[2].z = nan;
         },
         24, true},
        {"a tip not a number", 24, [&] { for (int k = 0; k < 2; ++k) rays[12]->m_corners[k].y = nan; }, 1, true},
        {"a tip at the origin", 24,
         [&] { for (int k = 0; k < 2; ++k) setCorner(rays[7]->m_corners[k], 0.0f, 0.0f, 0.0f); }, 0, true},
        {"every foot at the origin, and one tip", 24,
         [&] {
             for (CParticle* ray : rays)
                 for (int k = 2; k < 4; ++k) setCorner(ray->m_corners[k], 0.0f, 0.0f, 0.0f);
             for (int k = 0; k < 2; ++k) setCorner(rays[6]->m_corners[k], 0.0f, -0.0f, 0.0f);
         },
         1, true},
    };
    // Drawn from their tips and feet kept in lanes, as the light sphere
    // keeps them, where the records hold the same: the same list, also where
    // a group cannot share its foot's projection or a value is not a number,
    // whether or not the lanes say every ray draws alike.
    TipAndFootStore store;
    const auto lanesOf = [&](size_t acrossZ, bool alike) {
        store.Clear();
        for (size_t i = 0; i < kRays; ++i) {
            store.Add(i < acrossZ ? 0 : 1);
            const TLVertex& tip = rays[i]->m_corners[0];
            store.SetTip(i, tip.x, tip.y, tip.z);
        }
        C3dVector feet[2][2];
        for (size_t k = 0; k < 2; ++k)
            for (size_t j = 0; j < 2; ++j) {
                const TLVertex& corner = rays[k == 0 ? 0 : kRays - 1]->m_corners[2 + j];
                feet[k][j] = {corner.x, corner.y, corner.z};
            }
        return store.Lanes(feet, alike);
    };
    const C3dMatrix toCamera = mode_.m_view->QuadToCamera(rays[0]->m_matrix, &rays[0]->m_pos);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        placeRays(c.acrossZ);
        c.change();
        ExpectDrawnTogetherAsOneAtATime(rays, toCamera, kRays - c.nowhere);
        if (!c.asLanes) continue;
        for (const bool alike : {false, true}) {
            SCOPED_TRACE(alike ? "from lanes, all known alike" : "from lanes");
            const TipAndFootLanes lanes = lanesOf(c.acrossZ, alike);
            ExpectDrawnTogetherAsOneAtATime(rays, toCamera, kRays - c.nowhere, &lanes);
        }
    }
    {
        // A ray that draws otherwise ends its run, where the lanes do not
        // say all draw alike.
        SCOPED_TRACE("from lanes: a ray of another blend");
        placeRays(24);
        rays[20]->m_destBlend = CParticle::kDefaultDestBlend + 1;
        const TipAndFootLanes lanes = lanesOf(24, false);
        ExpectDrawnTogetherAsOneAtATime(rays, toCamera, kRays, &lanes);
        rays[20]->m_destBlend = CParticle::kDefaultDestBlend;
    }
    for (CParticle* ray : rays) FreeParticle(ray);
}

// Quads each drawn through its own transform with its own strip of the
// texture, billboarded or not, depth or not, handed over together: the same
// list as RenderDesc one at a time on both vertex builders, through a run
// broken by a quad with no corners, one nowhere, ones of another list and of
// another texture and blend, and past the batch's chunk; each pair's two
// colours apart, their channels beyond 0..255 either way.
TEST_F(ParticleTest, QuadsDrawnTogetherEachWithItsOwnDescAreTheQuadsDrawnOneAtATime) {
    constexpr size_t kQuads = 77;
    std::vector<CParticle*> quads;
    std::vector<ParticleRenderDesc> descs;
    CTexture* other = g_texMgr->GetTexture("effect\\other.bmp", false, false);
    for (size_t i = 0; i < kQuads; ++i) {
        CParticle* quad = QuadAbovePlayer(static_cast<int16_t>(10 + i), 50, static_cast<int16_t>(i % 7));
        ASSERT_NE(quad, nullptr);
        quad->m_pos.x += 0.3f * static_cast<float>(i);
        quad->m_matrix.MakeScale(1.0f + 0.1f * static_cast<float>(i % 5), 1.0f, 1.0f);
        quad->m_matrix.AppendYRotation(0.05f * static_cast<float>(i));
        for (int k = 0; k < 4; ++k) quad->m_corners[k].specular = 0xFF000000u | static_cast<uint32_t>(i << 8 | k);
        quad->m_depthBias = 0.0005f * static_cast<float>(i % 3);
        ParticleRenderDesc desc;
        desc.unbillboarded = static_cast<uint8_t>(i % 4 == 1);
        desc.uA = static_cast<float>(i) / 21.0f;
        desc.uB = static_cast<float>(i + 1) / 21.0f;
        desc.vA = 0.01f * static_cast<float>(i % 3);
        desc.useDepth = static_cast<uint8_t>(i % 9 != 4);
        quads.push_back(quad);
        descs.push_back(desc);
    }
    for (TLVertex& corner : quads[2]->m_corners) corner.x = corner.y = corner.z = 0.0f;
    quads[8]->m_corners[2].x = std::numeric_limits<float>::quiet_NaN();  // nowhere on the screen
    quads[11]->m_renderFlags = quads[12]->m_renderFlags = 0x3;          // additive: records
    for (size_t i = 20; i < 24; ++i) quads[i]->m_destBlend = 6;
    quads[30]->m_texture = quads[31]->m_texture = other;
    quads[47]->m_corners[1].y = std::numeric_limits<float>::infinity();
    const int32_t channels[][4] = {{300, -4, 128, 255}, {-70000, 70000, 0, 1}, {255, 255, 256, -1}, {7, 8, 9, 10},
                                   {100000, 32767, -32768, 200}};
    for (size_t i = 0; i < kQuads; ++i) {
        const int32_t(&c)[4] = channels[i % 5];
        quads[i]->m_alpha = c[0] * static_cast<int32_t>(i % 3 + 1);
        quads[i]->m_r = static_cast<int16_t>(c[1] % 30000);
        quads[i]->m_g = static_cast<int16_t>(c[2]);
        quads[i]->m_b = static_cast<int16_t>(c[3] + static_cast<int32_t>(i));
    }

    // In a list of records, and in one streamed (Blend), where runs of alike
    // quads are written straight into the stream.
    for (const int32_t flags : {1, 0x5}) {
        SCOPED_TRACE(flags);
        for (size_t i = 0; i < kQuads; ++i)
            if (i != 11 && i != 12) quads[i]->m_renderFlags = flags;
        for (size_t i = 0; i < kQuads; ++i) quads[i]->RenderDesc(descs[i]);
        const std::vector<Drawn> alone = DrawnQuads();
        EndFrame();
        EXPECT_EQ(alone.size(), kQuads - 3) << "all but the quad with no corners and the ones nowhere";
        for (const bool wide : {true, false}) {
            SCOPED_TRACE(wide ? "wide" : "narrow");
            g_renderer->SetWideVertexBuilding(wide);
            CParticle::RenderAllDesc(quads.data(), descs.data(), kQuads);
            EXPECT_TRUE(DrawnQuads() == alone);
            EndFrame();
            {
                ParticleQuadBatch batch;
                for (size_t i = 0; i < kQuads; ++i) batch.Add(*quads[i], descs[i]);
            }
            EXPECT_TRUE(DrawnQuads() == alone) << "through the batch's chunks";
            EndFrame();
        }
    }
    g_renderer->SetWideVertexBuilding(true);
    for (CParticle* quad : quads) FreeParticle(quad);
}

// A streamed run of alike quads, each through its own placement and place,
// is written eight at a time without looking at each quad again; one quad
// that breaks the run anywhere in it (anywhere in an eight, either end
// of a batch of eight transforms) falls back to one at a time and the run
// goes on after it. Quads all placed alike take the transforms of the eight
// before them only while those were placed as they are. Each case: the same
// list as RenderDesc one at a time, on both vertex builders.
TEST_F(ParticleTest, AQuadThatBreaksARunOfPairsIsDrawnAsItsOwnDrawWouldDrawIt) {
    CTexture* other = g_texMgr->GetTexture("effect\\other.bmp", false, false);
    struct Case {
        const char* what;
        size_t count;
        std::vector<size_t> at;  // the quads the change is made to
        std::function<void(CParticle&, ParticleRenderDesc&)> change;
        size_t drawn;         // quads in the list
        bool placedAlike = false;  // every quad one placement and place, as a ribbon's
    };
    const auto moveBy = [](float dx) {
        return [dx](CParticle& p, ParticleRenderDesc&) { p.m_pos.x += dx; };
    };
    const std::vector<Case> cases = {
        {"all alike", 19, {}, [](CParticle&, ParticleRenderDesc&) {}, 19},
        {"one not billboarded", 16, {5}, [](CParticle&, ParticleRenderDesc& d) { d.unbillboarded = 1; }, 16},
        {"billboards and not in turn", 16, {0, 3, 6, 9, 12, 15},
         [](CParticle&, ParticleRenderDesc& d) { d.unbillboarded = 1; }, 16},
        {"no corners, first half", 16, {6},
         [](CParticle& p, ParticleRenderDesc&) {
             for (TLVertex& c : p.m_corners) c.x = c.y = c.z = 0.0f;
         },
         15},
        {"no corners, second half", 16, {3, 8 + 7},
         [](CParticle& p, ParticleRenderDesc&) {
             for (TLVertex& c : p.m_corners) c.x = c.y = c.z = -0.0f;
         },
         14},
        {"one corner at the origin, drawn", 16, {4},
         [](CParticle& p, ParticleRenderDesc&) { p.m_corners[2].x = p.m_corners[2].y = p.m_corners[2].z = 0.0f; },
         16},
        {"filed as a record mid-batch", 16, {9}, [](CParticle& p, ParticleRenderDesc&) { p.m_renderFlags = 0x3; },
         16},
        {"another texture, then the first again", 16, {10, 11},
         [other](CParticle& p, ParticleRenderDesc&) { p.m_texture = other; }, 16},
        {"another blend at a batch's last quad", 16, {7},
         [](CParticle& p, ParticleRenderDesc&) { p.m_destBlend = 6; }, 16},
        {"another stage preset", 16, {1},
         [](CParticle& p, ParticleRenderDesc&) { p.m_prim.stagePreset = CParticle::kQuadStagePreset + 1; }, 16},
        {"nowhere on the screen", 16, {13},
         [](CParticle& p, ParticleRenderDesc&) { p.m_corners[0].y = std::numeric_limits<float>::infinity(); }, 15},
        {"behind the eye", 16, {2},
         [](CParticle& p, ParticleRenderDesc& d) {
             d.unbillboarded = 1;
             p.m_matrix.MakeTranslate(0.0f, 0.0f, -5000.0f);
         },
         15},
        {"no depth in one half", 16, {11}, [](CParticle&, ParticleRenderDesc& d) { d.useDepth = 0; }, 16},
        {"only the colour differs", 16, {4, 5},
         [](CParticle& p, ParticleRenderDesc&) {
             p.m_alpha = 300;
             p.m_r = -7;
         },
         16},
        {"placed alike", 19, {}, [](CParticle&, ParticleRenderDesc&) {}, 19, true},
        {"placed alike but one in the second eight", 19, {11}, moveBy(0.5f), 19, true},
        {"placed alike but the second of an eight", 16, {9}, moveBy(0.5f), 16, true},
        {"placed alike but the last of an eight", 16, {7}, moveBy(0.5f), 16, true},
        {"placed alike but the last of a short eight", 14, {13}, moveBy(0.5f), 14, true},
        {"placed alike but another placement at the end of an eight", 16, {15},
         [](CParticle& p, ParticleRenderDesc&) { p.m_matrix.m22 = 0.75f; }, 16, true},
        {"placed alike, the second eight elsewhere", 19, {8, 9, 10, 11, 12, 13, 14, 15}, moveBy(1.5f), 19, true},
        {"placed alike, from the second eight on elsewhere", 24, {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23},
         moveBy(-2.0f), 24, true},
        {"placed alike, the last eight not billboarded", 16, {8, 9, 10, 11, 12, 13, 14, 15},
         [](CParticle&, ParticleRenderDesc& d) { d.unbillboarded = 1; }, 16, true},
        {"placed alike, another placement in the third eight", 24, {16, 17, 18, 19, 20, 21, 22, 23},
         [](CParticle& p, ParticleRenderDesc&) { p.m_matrix.m11 = 1.25f; }, 24, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CParticle*> quads;
        std::vector<ParticleRenderDesc> descs;
        QuadsApart(c.count, 0x5, c.placedAlike, quads, descs);  // streamed
        if (HasFatalFailure()) return;
        // Every quad its own corners too.
        for (size_t i = 0; i < c.count; ++i)
            for (int k = 0; k < 4; ++k)
                quads[i]->m_corners[k].y += 0.01f * static_cast<float>(i) * static_cast<float>(k);
        for (const size_t i : c.at) c.change(*quads[i], descs[i]);
        for (size_t i = 0; i < c.count; ++i) quads[i]->RenderDesc(descs[i]);
        const std::vector<Drawn> alone = DrawnQuads();
        EndFrame();
        EXPECT_EQ(alone.size(), c.drawn);
        for (const bool wide : {true, false}) {
            SCOPED_TRACE(wide ? "wide" : "narrow");
            g_renderer->SetWideVertexBuilding(wide);
            CParticle::RenderAllDesc(quads.data(), descs.data(), quads.size());
            const std::vector<Drawn> together = DrawnQuads();
            EndFrame();
            ASSERT_EQ(together.size(), alone.size());
            for (size_t i = 0; i < alone.size(); ++i) EXPECT_TRUE(together[i] == alone[i]) << "quad " << i;
        }
        g_renderer->SetWideVertexBuilding(true);
        for (CParticle* quad : quads) FreeParticle(quad);
    }
}

// The camera's turn and view matrix that eight quads at a time are turned
// and moved by are kept from one handing-over of quads to the next: quads
// handed over after the camera turned, moved, took back an earlier state or
// changed by one bit are drawn through the camera of that moment, the same
// list as RenderDesc one at a time then draws.
TEST_F(ParticleTest, QuadsHandedOverTogetherTakeTheCameraOfTheMomentTheyAreDrawn) {
    CView& view = *mode_.m_view;
    const float savedRotation = view.m_rotation;
    const C3dVector savedLookAt = view.m_lookAt;
    constexpr size_t kQuads = 16;
    std::vector<CParticle*> quads;
    std::vector<ParticleRenderDesc> descs;
    for (size_t i = 0; i < kQuads; ++i) {
        CParticle* quad = QuadAbovePlayer(static_cast<int16_t>(30 + i), 60, 90);
        ASSERT_NE(quad, nullptr);
        quad->m_renderFlags = 0x5;  // streamed
        const auto f = static_cast<float>(i);
        quad->m_pos.x += 0.6f * f;
        quad->m_matrix.MakeScale(1.0f + 0.04f * f, 1.0f, 1.0f);
        quad->m_matrix.AppendZRotation(0.1f * f);
        ParticleRenderDesc desc;
        desc.unbillboarded = static_cast<uint8_t>(i % 3 == 2);
        desc.uB = 1.0f;
        desc.useDepth = 1;
        quads.push_back(quad);
        descs.push_back(desc);
    }
    const CameraStep steps[] = {
        {"as it stands", [] {}},
        {"nothing changed", [] {}},
        {"camera turned", [&] { view.m_rotation = 41.25f; }},
        {"camera moved", [&] { MoveCamera(3.0f); }},
        {"turned back", [&] { view.m_rotation = savedRotation; }},
        {"moved back", [&] { MoveCamera(-3.0f); }},
        {"one bit of the view's translation", [&] { NextUp(view.m_viewMatrix.ty); }},
        {"one bit of the view's turn", [&] { NextUp(view.m_viewMatrix.m02); }},
        {"turned by zero", [&] { view.m_rotation = 0.0f; }},
        {"turned by negative zero", [&] { view.m_rotation = -0.0f; }},
        {"turned by one bit", [&] { NextUp(view.m_rotation); }},
    };
    for (const CameraStep& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        for (size_t i = 0; i < kQuads; ++i) quads[i]->RenderDesc(descs[i]);
        const std::vector<Drawn> alone = DrawnQuads();
        EndFrame();
        ASSERT_EQ(alone.size(), kQuads);
        // Twice: the second through what the first left kept.
        for (int pass = 0; pass < 2; ++pass) {
            CParticle::RenderAllDesc(quads.data(), descs.data(), kQuads);
            const std::vector<Drawn> together = DrawnQuads();
            EndFrame();
            ASSERT_EQ(together.size(), alone.size());
            for (size_t i = 0; i < alone.size(); ++i) EXPECT_TRUE(together[i] == alone[i]) << "quad " << i;
        }
    }
    view.m_rotation = savedRotation;
    view.m_lookAt = savedLookAt;
    view.BuildMatrices(nullptr);
    for (CParticle* quad : quads) FreeParticle(quad);
}

// Quads built eight at a time, a quad a lane: every way a chunk of eight
// leaves the usual path (written straight onto the run as it is built),
// the unit quad's corners and others, chunks of 1 to 24 quads, against
// RenderDesc one at a time on both vertex builders: the list, and every
// quad's own record (where one of a list not streamed is filed, and one
// not drawable is written too).
TEST_F(ParticleTest, QuadsBuiltEightAtATimeAreTheQuadsDrawnOneAtATime) {
    CTexture* other = g_texMgr->GetTexture("effect\\other.bmp", false, false);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    using Change = std::function<void(size_t, CParticle&, ParticleRenderDesc&)>;
    constexpr size_t kAnyDrawn = ~size_t{0};
    struct Case {
        std::string what;
        size_t count;
        Change change;         // made to each quad, by its index
        size_t drawn;          // quads in the list, besides the filler (kAnyDrawn: not counted)
        int32_t flags = 0x5;   // the quads' list: streamed (Blend)
        size_t filler = 0;     // quads of the same look drawn first, the stream's room running out after them
        float xScale = 0.0f;   // the screen's, where not 0
    };
    const auto at = [](std::vector<size_t> which, Change change) -> Change {
        return [which, change](size_t i, CParticle& p, ParticleRenderDesc& d) {
            if (std::find(which.begin(), which.end(), i) != which.end()) change(i, p, d);
        };
    };
    const Change none = [](size_t, CParticle&, ParticleRenderDesc&) {};
    const Change otherCorners = [](size_t i, CParticle& p, ParticleRenderDesc&) {
        for (int k = 0; k < 4; ++k) {
            p.m_corners[k].x *= 0.5f + 0.1f * static_cast<float>(i);
            p.m_corners[k].y -= 0.25f * static_cast<float>(k);
            p.m_corners[k].z = 0.75f;
        }
    };
    const Change noCorners = [](size_t i, CParticle& p, ParticleRenderDesc&) {
        for (TLVertex& c : p.m_corners) c.x = c.y = c.z = i % 2 ? -0.0f : 0.0f;
    };
    const Change behindTheEye = [](size_t, CParticle& p, ParticleRenderDesc& d) {
        d.unbillboarded = 1;
        p.m_matrix.MakeTranslate(0.0f, 0.0f, -5000.0f);
        p.m_depthBias = 0.0f;  // a bias would bring the rhw back in front
    };
    // Placed where the corners are, three in front of the eye and the
    // third behind it.
    const CView& view = *mode_.m_view;
    const C3dVector eye = view.m_eye, ahead = view.m_lookAt;
    const Change oneCornerBehind = [eye, ahead](size_t, CParticle& p, ParticleRenderDesc& d) {
        d.unbillboarded = 1;
        p.m_matrix.MakeIdentity();
        p.m_depthBias = 0.0f;
        for (int k = 0; k < 4; ++k) {
            const float along = k == 2 ? -0.5f : 0.9f + 0.01f * static_cast<float>(k);
            p.m_corners[k].x = eye.x + along * (ahead.x - eye.x) + static_cast<float>(k);
            p.m_corners[k].y = eye.y + along * (ahead.y - eye.y);
            p.m_corners[k].z = eye.z + along * (ahead.z - eye.z);
        }
    };
    const Change placedOnly = [](size_t, CParticle&, ParticleRenderDesc& d) { d.unbillboarded = 1; };
    // Quads of 0x3 (additive) are filed as records.
    const Change anotherList = [](size_t, CParticle& p, ParticleRenderDesc&) { p.m_renderFlags = 0x3; };
    const Change withoutDepth = [](size_t, CParticle&, ParticleRenderDesc& d) { d.useDepth = 0; };
    const Change nanPlacement = [nan](size_t, CParticle& p, ParticleRenderDesc& d) {
        d.unbillboarded = 1;
        p.m_matrix.m00 = nan;
    };
    const C3dVector base = PlayerPos();
    std::vector<Case> cases;
    for (const size_t count : {1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 24})
        cases.push_back({"the unit quad, " + std::to_string(count) + " quads", count, none, count});
    for (const size_t count : {1, 7, 8, 9})
        cases.push_back({"other corners, " + std::to_string(count) + " quads", count, otherCorners, count});
    cases.insert(
        cases.end(),
        {
            {"one corner of one quad not the unit quad's", 16,
             at({10}, [](size_t, CParticle& p, ParticleRenderDesc&) { p.m_corners[2].x = -0.75f; }), 16},
            {"no corners among the unit quads", 16, at({3, 12}, noCorners), 14},
            {"no corners among other corners", 16,
             [&](size_t i, CParticle& p, ParticleRenderDesc& d) { (i == 5 ? noCorners : otherCorners)(i, p, d); }, 15},
            {"x zero at every corner, drawn", 16,
             at({5, 6}, [](size_t, CParticle& p, ParticleRenderDesc&) {
                 for (TLVertex& c : p.m_corners) c.x = 0.0f;
             }),
             16},
            {"one corner at the origin, drawn", 8,
             at({6}, [](size_t, CParticle& p, ParticleRenderDesc&) {
                 p.m_corners[1].x = p.m_corners[1].y = p.m_corners[1].z = 0.0f;
             }),
             8},
            {"the first quad behind the eye", 16, at({0}, behindTheEye), 15},
            {"behind the eye mid-chunk", 16, at({5, 13}, behindTheEye), 14},
            {"one corner behind the eye", 16, at({3, 8}, oneCornerBehind), 14},
            {"a NaN in a placement", 16, at({6}, nanPlacement), 15},
            {"a NaN in a placement, other corners", 16,
             [&](size_t i, CParticle& p, ParticleRenderDesc& d) {
                 otherCorners(i, p, d);
                 if (i == 9) nanPlacement(i, p, d);
             },
             15},
            {"a NaN place", 16, at({1}, [nan](size_t, CParticle& p, ParticleRenderDesc&) { p.m_pos.x = nan; }), 15},
            {"an infinite placement", 16,
             at({9},
                [inf](size_t, CParticle& p, ParticleRenderDesc& d) {
                    d.unbillboarded = 1;
                    p.m_matrix.m10 = -inf;
                }),
             15},
            {"a NaN corner", 16, at({2}, [nan](size_t, CParticle& p, ParticleRenderDesc&) { p.m_corners[1].y = nan; }),
             15},
            {"an infinite depth bias", 16,
             at({4}, [inf](size_t, CParticle& p, ParticleRenderDesc&) { p.m_depthBias = inf; }), 15},
            {"another texture mid-chunk", 16,
             at({3, 4}, [other](size_t, CParticle& p, ParticleRenderDesc&) { p.m_texture = other; }), 16},
            {"textures in turn", 16,
             [other](size_t i, CParticle& p, ParticleRenderDesc&) {
                 if (i % 2) p.m_texture = other;
             },
             16},
            {"another stage preset at a chunk's end", 16,
             at({7},
                [](size_t, CParticle& p, ParticleRenderDesc&) {
                    p.m_prim.stagePreset = CParticle::kQuadStagePreset + 1;
                }),
             16},
            {"another primitive type at a chunk's start", 16,
             at({8}, [](size_t, CParticle& p, ParticleRenderDesc&) { p.m_prim.primType = 4; }), 16},
            {"only the record's blends differ", 16,
             at({2}, [](size_t, CParticle& p, ParticleRenderDesc&) { p.m_prim.srcBlend = 9; }), 16},
            {"another list mid-chunk", 16, at({5, 6}, anotherList), 16},
            {"billboards and placed quads in turn", 16,
             [&](size_t i, CParticle& p, ParticleRenderDesc& d) {
                 if (i % 2) placedOnly(i, p, d);
             },
             16},
            {"no depth in turn", 16,
             [&](size_t i, CParticle& p, ParticleRenderDesc& d) {
                 if (i % 3 == 1) withoutDepth(i, p, d);
             },
             16},
            {"no depth at all", 16, withoutDepth, 16},
            {"placed alike", 16,
             [base](size_t, CParticle& p, ParticleRenderDesc&) {
                 p.m_matrix.MakeScale(1.5f, 1.25f, 1.0f);
                 p.m_pos = base;
             },
             16},
            {"filed as records", 16, none, 16, 1},
            {"filed as records, some not drawable", 16,
             [&](size_t i, CParticle& p, ParticleRenderDesc& d) {
                 if (i == 3) behindTheEye(i, p, d);
                 if (i == 10) nanPlacement(i, p, d);
                 if (i == 12) noCorners(i, p, d);
             },
             13, 1},
            {"corners of the unit quad but for z", 16,
             at({4}, [](size_t, CParticle& p, ParticleRenderDesc&) { p.m_corners[3].z = 0.5f; }), 16},
            {"x beyond a float's range on the screen", 16, none, 0, 0x5, 0, std::numeric_limits<float>::infinity()},
            // The rhw within a float's range, the depth made of it not.
            {"a depth beyond a float's range", 16,
             at({6}, [](size_t, CParticle& p, ParticleRenderDesc&) { p.m_depthBias = 4.0e37f; }), 15},
            // Each rhw within a float's range, the four together beyond it.
            {"a rhw near a float's range, no depth", 16,
             at({6},
                [](size_t, CParticle& p, ParticleRenderDesc& d) {
                    p.m_depthBias = 1.0e38f;
                    d.useDepth = 0;
                }),
             16},
            {"x near a float's range on the screen", 16, none, kAnyDrawn, 0x5, 0, 3.0e38f},
            {"placed alike but for one place's z", 16,
             [base](size_t i, CParticle& p, ParticleRenderDesc&) {
                 p.m_matrix.MakeScale(1.5f, 1.25f, 1.0f);
                 p.m_pos = base;
                 if (i == 3) p.m_pos.z += 0.5f;
             },
             16},
            {"placed alike, the second eight otherwise", 16,
             [base](size_t i, CParticle& p, ParticleRenderDesc&) {
                 p.m_matrix.MakeScale(i < 8 ? 1.5f : 1.75f, 1.25f, 1.0f);
                 p.m_pos = base;
             },
             16},
            {"placed alike, the second eight placed only", 16,
             [base](size_t i, CParticle& p, ParticleRenderDesc& d) {
                 p.m_matrix.MakeScale(1.5f, 1.25f, 1.0f);
                 p.m_pos = base;
                 d.unbillboarded = i >= 8;
             },
             16},
            {"the run's room out after 3", 16, none, 16, 0x5, 4096 - 3},
            {"the run's room out after 14", 16, none, 16, 0x5, 4096 - 14},
            {"the run's room out after 15", 16, none, 16, 0x5, 4096 - 15},
            {"the run's room out after 8", 16, none, 16, 0x5, 4096 - 8},
            {"the run's room out after 13", 16, none, 16, 0x5, 4096 - 13},
            {"the run's room out after 5, other corners", 16, otherCorners, 16, 0x5, 4096 - 5},
        });
    CParticle* filler = QuadAbovePlayer(1, 2, 3);
    ASSERT_NE(filler, nullptr);
    filler->m_renderFlags = 0x5;
    const ParticleRenderDesc fillerDesc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CParticle*> quads;
        std::vector<ParticleRenderDesc> descs;
        QuadsApart(c.count, c.flags, false, quads, descs);
        if (HasFatalFailure()) return;
        // Every quad its own alpha and strip's end too.
        for (size_t i = 0; i < c.count; ++i) {
            quads[i]->m_alpha = static_cast<int32_t>(250 + 3 * i);
            descs[i].vB = 0.75f + 0.01f * static_cast<float>(i);
            c.change(i, *quads[i], descs[i]);
        }
        // Each quad's record: its vertices' every word, its look.
        const auto records = [&quads] {
            std::vector<Drawn> out;
            for (const CParticle* quad : quads) {
                const RenderQuadPrim& prim = quad->m_prim;
                const auto* words = reinterpret_cast<const uint32_t*>(prim.quad);
                out.push_back({prim.srcBlend, prim.destBlend, prim.primType, prim.texture,
                               std::vector<uint32_t>(words, words + 4 * sizeof(TLVertex) / sizeof(uint32_t)),
                               prim.stagePreset});
            }
            return out;
        };
        const auto clearRecords = [&quads] {
            for (CParticle* quad : quads) std::memset(static_cast<void*>(quad->m_prim.quad), 0x5A, sizeof quad->m_prim.quad);
        };
        const auto fill = [&] {
            for (size_t i = 0; i < c.filler; ++i) filler->RenderDesc(fillerDesc);
        };
        const float savedScale = g_renderer->m_xScale;
        if (c.xScale != 0.0f) g_renderer->m_xScale = c.xScale;
        clearRecords();
        fill();
        for (size_t i = 0; i < c.count; ++i) quads[i]->RenderDesc(descs[i]);
        const std::vector<Drawn> alone = DrawnQuads(), aloneRecords = records();
        EndFrame();
        if (c.drawn != kAnyDrawn) {
            EXPECT_EQ(alone.size(), c.filler + c.drawn);
        }
        for (const bool wide : {true, false}) {
            SCOPED_TRACE(wide ? "wide" : "narrow");
            g_renderer->SetWideVertexBuilding(wide);
            clearRecords();
            fill();
            CParticle::RenderAllDesc(quads.data(), descs.data(), quads.size());
            const std::vector<Drawn> together = DrawnQuads();
            EndFrame();
            ASSERT_EQ(together.size(), alone.size());
            for (size_t i = 0; i < alone.size(); ++i) EXPECT_TRUE(together[i] == alone[i]) << "quad " << i;
            const std::vector<Drawn> togetherRecords = records();
            for (size_t i = 0; i < c.count; ++i) EXPECT_TRUE(togetherRecords[i] == aloneRecords[i]) << "record " << i;
        }
        g_renderer->SetWideVertexBuilding(true);
        g_renderer->m_xScale = savedScale;
        for (CParticle* quad : quads) FreeParticle(quad);
    }
    FreeParticle(filler);
}

}  // namespace
}  // namespace effecttest
