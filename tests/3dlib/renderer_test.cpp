// Renderer logic without a device: list selection, sorting, depth, fog and
// the recycled records and vertices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "3dlib/renderer.h"

namespace {

TEST(RendererLists, FlagWordsSelectTheirList) {
    struct Case {
        uint32_t flags;
        uint8_t kind;
        RenderList list;
    };
    const Case cases[] = {
        {0x0, 1, RenderList::Opaque},          {0x800, 1, RenderList::GroundBase},
        {0x1800, 1, RenderList::GroundBase},   {0x1000, 1, RenderList::GroundLight},
        {0x1020, 1, RenderList::GroundLight},  {0x20, 1, RenderList::OpaqueWrap},
        {0xD, 1, RenderList::BlendFirst},      {0x3FF, 0, RenderList::BlendFirst},
        {0x5, 1, RenderList::Blend},           {0x205, 1, RenderList::Blend},
        {0x103, 1, RenderList::AdditiveFirst}, {0x303, 1, RenderList::AdditiveFirst},
        {0x203, 1, RenderList::AdditiveNoDepth}, {0x3, 1, RenderList::Additive},
        {0x13, 1, RenderList::Additive},       {0x31, 1, RenderList::AlphaTest},
        {0x111, 1, RenderList::AlphaTest},     {0x101, 1, RenderList::Alpha},
        {0x301, 1, RenderList::Alpha},         {0x209, 1, RenderList::NoDepth},
        {0x201, 1, RenderList::Overlay},       {0x221, 1, RenderList::Overlay},
        {0x21, 0, RenderList::SpriteWrap},     {0x1, 1, RenderList::Sprite},
        {0x1, 0, RenderList::SpriteSecond},    {0x1, 7, RenderList::SpriteSecond},
        {0x9, 1, RenderList::Sprite},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CRenderer::SelectList(c.flags, c.kind), c.list) << std::hex << "flags 0x" << c.flags;
}

class RendererNoDevice : public ::testing::Test {
protected:
    void SetUp() override {
        renderer_ = std::make_unique<CRenderer>(nullptr, 4);
        renderer_->SetSize(640, 480);
        g_fogStart = 0.0f;
        g_fogEnd = 1.0f;
    }
    std::unique_ptr<CRenderer> renderer_;
};

TEST_F(RendererNoDevice, KeysComeFromRhwAndSpritesUseVertexZero) {
    RenderQuadPrim* q = renderer_->BorrowQuadPrimitive();
    q->quad[0].rhw = 0.1f;
    q->quad[1].rhw = 0.3f;
    q->kind = 1;
    renderer_->AddPrimitive(q, 0x101);  // Alpha
    renderer_->AddPrimitive(q, 0x1);    // Sprite
    EXPECT_FLOAT_EQ(renderer_->GetList(RenderList::Alpha)[0].key, 0.2f);
    EXPECT_FLOAT_EQ(renderer_->GetList(RenderList::Sprite)[0].key, 0.1f);
}

TEST_F(RendererNoDevice, SortingByKeyThenSubmissionOrder) {
    // Records borrowed in a row have rising addresses: the equal keys are
    // submitted against that order.
    RenderPrim* a = renderer_->BorrowPrimitive();
    RenderPrim* b = renderer_->BorrowPrimitive();
    RenderPrim* c = renderer_->BorrowPrimitive();
    ASSERT_LT(reinterpret_cast<uintptr_t>(a), reinterpret_cast<uintptr_t>(b));
    TLVertex far[2], near[2];
    far[0].rhw = far[1].rhw = 1.0f / 1000.0f;
    near[0].rhw = near[1].rhw = 1.0f / 20.0f;
    a->vertices = near;
    b->vertices = far;
    c->vertices = far;
    for (RenderPrim* p : {a, b, c}) p->vertexCount = 2;
    renderer_->AddPrimitive(c, 0x101);
    renderer_->AddPrimitive(a, 0x101);
    renderer_->AddPrimitive(b, 0x101);
    renderer_->FlushPrimitives();  // no device: sorts and skips the draws
    const auto& list = renderer_->GetList(RenderList::Alpha);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].prim, c);  // far first; equal keys as submitted
    EXPECT_EQ(list[1].prim, b);
    EXPECT_EQ(list[2].prim, a);
}

// A triangle is queued as a triangle in the ordinary layer, whatever the
// record it is lent last drew: a record left as a line list in the second
// sprite layer would draw the triangle as lines, in that layer.
TEST_F(RendererNoDevice, ATriangleDrawsAsATriangleWhateverItsRecordLastDrew) {
    TLVertex line[2];
    RenderPrim* left = renderer_->BorrowPrimitive();
    left->vertices = line;
    left->vertexCount = 2;
    left->primType = 2;
    left->kind = 0;
    renderer_->AddPrimitive(left, 0x1);
    ASSERT_EQ(renderer_->GetList(RenderList::SpriteSecond).size(), 1u);
    renderer_->ResetLists();
    RenderTriangle triangle;
    renderer_->AddTriangle(&triangle, 0x1);
    const auto& sprites = renderer_->GetList(RenderList::Sprite);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].prim, left);  // the same record, lent again
    EXPECT_EQ(sprites[0].prim->primType, 4u);
    EXPECT_EQ(sprites[0].prim->kind, 1u);
    EXPECT_TRUE(renderer_->GetList(RenderList::SpriteSecond).empty());
}

TEST_F(RendererNoDevice, OverlayKeepsSubmissionOrderAndOpaqueGroupsByTexture) {
    RenderPrim* p[4];
    TLVertex v[2];
    for (int i = 0; i < 4; ++i) {
        p[i] = renderer_->BorrowPrimitive();
        p[i]->vertices = v;
        p[i]->vertexCount = 2;
        v[0].rhw = 0.5f;
    }
    CTexture* t1 = reinterpret_cast<CTexture*>(uintptr_t{0x2000});
    CTexture* t2 = reinterpret_cast<CTexture*>(uintptr_t{0x1000});
    p[0]->texture = t1;
    p[1]->texture = t2;
    p[2]->texture = t1;
    p[3]->texture = t2;
    for (int i = 3; i >= 0; --i) renderer_->AddPrimitive(p[i], 0x201);
    for (int i = 0; i < 4; ++i) renderer_->AddPrimitive(p[i], 0);
    renderer_->FlushPrimitives();
    const auto& overlay = renderer_->GetList(RenderList::Overlay);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(overlay[i].prim, p[3 - i]);
    const auto& opaque = renderer_->GetList(RenderList::Opaque);
    EXPECT_EQ(opaque[0].prim->texture, t2);
    EXPECT_EQ(opaque[1].prim->texture, t2);
    EXPECT_EQ(opaque[2].prim->texture, t1);
}

// Long lists with many equal keys, both zeros and negative keys come out
// exactly as a stable sort by key of the submitted order orders them (the
// records are submitted shuffled, so their addresses say nothing).
// All primitives share one texture and one place, so the regrouping that
// follows the sort keeps them as sorted.
TEST_F(RendererNoDevice, LongDepthSortedListsOrderByKeyThenSubmission) {
    const float keys[] = {0.5f, -0.0f, 0.0f, 1e-3f, -2.0f, 0.25f, 1e-3f, 7.0f};
    std::mt19937 random(3);
    std::vector<RenderPrim*> prims;
    std::vector<std::pair<float, RenderPrim*>> expected;
    std::vector<TLVertex> vertices(2 * 300);
    for (size_t i = 0; i < 300; ++i) {
        RenderPrim* p = renderer_->BorrowPrimitive();
        const float key = keys[random() % std::size(keys)];
        vertices[2 * i].rhw = vertices[2 * i + 1].rhw = key;
        p->vertices = &vertices[2 * i];
        p->vertexCount = 2;
        prims.push_back(p);
    }
    std::shuffle(prims.begin(), prims.end(), random);
    for (RenderPrim* p : prims) {
        renderer_->AddPrimitive(p, 0x101);
        expected.emplace_back(p->vertices[0].rhw, p);
    }
    renderer_->FlushPrimitives();
    // Both zeros are one key (-0.0 < 0.0 is false).
    std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto& list = renderer_->GetList(RenderList::Alpha);
    ASSERT_EQ(list.size(), expected.size());
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].prim, expected[i].second) << "entry " << i;
}

// Textures far apart in memory and near each other: every texture's
// primitives follow each other, textures ascending, each texture's in the
// order they came; the two-texture lists go by the first, then the second.
TEST_F(RendererNoDevice, LongTextureSortedListsGoByTextureAndKeepEachTexturesOrder) {
    const uintptr_t textures[] = {0x7f3a12345000, 0x1000, 0x7f3a12344fc0, 0x55d0c0de0040, 0x2000, 0x7f3b00000000};
    auto texture = [&](size_t i) { return reinterpret_cast<CTexture*>(textures[i % std::size(textures)]); };
    std::mt19937 random(5);
    TLVertex v[2];
    std::vector<RenderPrim*> submitted;
    for (size_t i = 0; i < 200; ++i) {
        RenderPrim* p = renderer_->BorrowPrimitive();
        p->vertices = v;
        p->vertexCount = 2;
        p->texture = texture(random());
        submitted.push_back(p);
        renderer_->AddPrimitive(p, 0);
    }
    std::vector<RenderMultiTexPrim> multi(150);
    for (RenderMultiTexPrim& m : multi) {
        m.texture0 = texture(random() % 3);
        m.texture1 = texture(random());
        renderer_->AddMultiTexPrim(&m);
    }
    renderer_->FlushPrimitives();
    std::vector<RenderPrim*> expected = submitted;
    std::stable_sort(expected.begin(), expected.end(), [](const RenderPrim* a, const RenderPrim* b) {
        return reinterpret_cast<uintptr_t>(a->texture) < reinterpret_cast<uintptr_t>(b->texture);
    });
    const auto& opaque = renderer_->GetList(RenderList::Opaque);
    ASSERT_EQ(opaque.size(), expected.size());
    for (size_t i = 0; i < opaque.size(); ++i) EXPECT_EQ(opaque[i].prim, expected[i]) << "entry " << i;
    const auto& sortedMulti = renderer_->GetMultiTexList(RenderList::MultiTex);
    ASSERT_EQ(sortedMulti.size(), multi.size());
    for (size_t i = 1; i < sortedMulti.size(); ++i) {
        const auto pair = [](const RenderMultiTexPrim* m) {
            return std::pair(reinterpret_cast<uintptr_t>(m->texture0), reinterpret_cast<uintptr_t>(m->texture1));
        };
        EXPECT_LE(pair(sortedMulti[i - 1]), pair(sortedMulti[i])) << "entry " << i;
        if (pair(sortedMulti[i - 1]) == pair(sortedMulti[i])) {
            EXPECT_LT(sortedMulti[i - 1], sortedMulti[i]);
        }
    }
}

// The texture sort's working memory is kept from list to list and frame to
// frame: many textures (past the first table size), runs of one texture,
// untextured primitives, then few textures again, each frame as a stable
// sort by the texture's address would order it.
TEST_F(RendererNoDevice, TextureSortedListsStayInOrderOverFramesOfManyAndFewTextures) {
    std::mt19937 random(11);
    TLVertex v[2];
    for (const size_t distinct : {300u, 3u, 1u, 1000u}) {
        std::vector<RenderPrim*> submitted;
        for (size_t i = 0; i < 1500; ++i) {
            RenderPrim* p = renderer_->BorrowPrimitive();
            p->vertices = v;
            p->vertexCount = 2;
            // Runs of up to four, a texture 48 bytes after the last, or none.
            const size_t pick = random() % (distinct + 1);
            p->texture = pick == distinct ? nullptr : reinterpret_cast<CTexture*>(0x10000 + 48 * pick);
            const size_t repeat = random() % 4;
            for (size_t r = 0; r <= repeat; ++r) {
                RenderPrim* q = r == 0 ? p : renderer_->BorrowPrimitive();
                if (q != p) *q = *p;
                submitted.push_back(q);
                renderer_->AddPrimitive(q, 0);
            }
        }
        renderer_->FlushPrimitives();
        std::vector<RenderPrim*> expected = submitted;
        std::stable_sort(expected.begin(), expected.end(), [](const RenderPrim* a, const RenderPrim* b) {
            return reinterpret_cast<uintptr_t>(a->texture) < reinterpret_cast<uintptr_t>(b->texture);
        });
        const auto& opaque = renderer_->GetList(RenderList::Opaque);
        ASSERT_EQ(opaque.size(), expected.size()) << distinct;
        for (size_t i = 0; i < opaque.size(); ++i) ASSERT_EQ(opaque[i].prim, expected[i]) << distinct << " entry " << i;
        renderer_->ResetLists();
    }
}

TEST(RendererDepth, NearAndFarPlanes) {
    EXPECT_NEAR(GetDepthFromRhw(1.0f / 10.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(GetDepthFromRhw(1.0f / 1500.0f), 1.0f, 1e-5f);
    EXPECT_GT(GetDepthFromRhw(1.0f / 100.0f), GetDepthFromRhw(1.0f / 50.0f));
}

TEST(RendererFog, FactorTable) {
    struct Case {
        float start, end, distance;
        int factor;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 10.0f, 255},   {0.0f, 1.0f, 1500.0f, 0},   {0.0f, 1.0f, 755.0f, 127},
        {0.5f, 1.0f, 755.0f, 255},  {0.5f, 1.0f, 1127.5f, 127}, {0.0f, 0.5f, 1500.0f, 0},
        {0.0f, 1.0f, 5.0f, 255},    {0.0f, 1.0f, 4000.0f, 0},
        // start = end: the plain distance fraction
        {0.3f, 0.3f, 10.0f, 255},   {0.3f, 0.3f, 755.0f, 127},  {0.3f, 0.3f, 1500.0f, 0},
    };
    for (const Case& c : cases) {
        g_fogStart = c.start;
        g_fogEnd = c.end;
        EXPECT_EQ(FogFactor(1.0f / c.distance), c.factor) << c.start << " " << c.end << " " << c.distance;
    }
    g_fogStart = 0.0f;
    g_fogEnd = 1.0f;
    EXPECT_EQ(FogFactor(0.0f), 0);         // infinitely far
    EXPECT_EQ(FogFactor(std::nanf("")), 255);  // no undefined conversion
}

TEST_F(RendererNoDevice, FogFactorsAreWrittenOnlyWhenTheDeviceDrawsVertexFog) {
    RenderQuadPrim* q = renderer_->BorrowQuadPrimitive();
    for (auto& v : q->quad) {
        v.rhw = 1.0f / 1500.0f;
        v.specular = 0xFF123456u;
    }
    renderer_->AddPrimitive(q, 0);
    EXPECT_EQ(q->quad[0].specular, 0xFF123456u);
    renderer_->m_vertexFogSupported = 1;
    renderer_->AddPrimitive(q, 0);
    EXPECT_EQ(q->quad[0].specular, 0x00000000u);
}

TEST_F(RendererNoDevice, AllocVerticesPastThePoolKeepsBorrowedPrimitivesValid) {
    TLVertex* first = renderer_->AllocVertices(10000);
    first[5].x = 42.0f;
    RenderPrim* p = renderer_->BorrowPrimitive();
    p->vertices = first + 5;
    p->vertexCount = 1;
    RenderPrim* outside = renderer_->BorrowPrimitive();
    TLVertex own;
    outside->vertices = &own;
    TLVertex* more = renderer_->AllocVertices(5000);  // past the 10240 reserved
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(p->vertices->x, 42.0f);
    EXPECT_EQ(outside->vertices, &own);
    EXPECT_EQ(more[0].specular, 0xFF000000u);
    EXPECT_EQ(renderer_->VertexArenaSize(), 15000u);
    EXPECT_EQ(renderer_->VertexArenaCapacity(), 15000u) << "grown to exactly what was asked";
    renderer_->ResetLists();
    EXPECT_EQ(renderer_->VertexArenaSize(), 0u);
    EXPECT_EQ(renderer_->VertexArenaCapacity(), 15000u) << "emptying keeps the capacity";
}

TEST_F(RendererNoDevice, BorrowedRecordsAreRecycledAndGrowPastThePool) {
    RenderPrim* first = renderer_->BorrowPrimitive();
    first->indexCount = 6;
    first->stagePreset = 9;
    for (int i = 1; i < 1100; ++i) renderer_->BorrowPrimitive();  // past the 1024 made at creation
    renderer_->ResetLists();
    RenderPrim* again = renderer_->BorrowPrimitive();
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->indexCount, 0);   // cleared on reuse
    EXPECT_EQ(again->stagePreset, 9u);  // the rest is left as it was

    RenderQuadPrim* q = renderer_->BorrowQuadPrimitive();
    EXPECT_EQ(q->vertices, q->quad);
    RenderQuadPrim copy(*q);
    EXPECT_EQ(copy.vertices, copy.quad);
}

// A quad record comes back an ordinary layer whatever its last user made it:
// a record an object sprite left as the second sprite layer on a two-pass map
// would otherwise file the next borrower's sprite in a list that a map
// without two passes never draws.
TEST_F(RendererNoDevice, ABorrowedQuadIsAnOrdinaryLayerAgain) {
    RenderQuadPrim* q = renderer_->BorrowQuadPrimitive();
    q->kind = 0;
    renderer_->AddPrimitive(q, 0x1);
    EXPECT_EQ(renderer_->GetList(RenderList::SpriteSecond).size(), 1u);
    renderer_->ResetLists();
    RenderQuadPrim* again = renderer_->BorrowQuadPrimitive();
    ASSERT_EQ(again, q);
    EXPECT_EQ(again->kind, 1);
    renderer_->AddPrimitive(again, 0x1);
    EXPECT_EQ(renderer_->GetList(RenderList::Sprite).size(), 1u);
    EXPECT_TRUE(renderer_->GetList(RenderList::SpriteSecond).empty());
}

TEST_F(RendererNoDevice, SizeSetsProjectionAndScales) {
    renderer_->SetSize(1024, 768);
    EXPECT_EQ(renderer_->m_centerX, 512);
    EXPECT_EQ(renderer_->m_halfHeight, 384);
    EXPECT_FLOAT_EQ(renderer_->m_aspect, 0.75f);
    EXPECT_NEAR(renderer_->m_yScale, 384.0f / std::tan(0.13089966773986816f), 1e-2f);
    EXPECT_NEAR(renderer_->m_xScale, renderer_->m_yScale, 1e-2f);
    EXPECT_FLOAT_EQ(renderer_->GetScreenYRatio(), 1.6f);
    EXPECT_FLOAT_EQ(g_uiScale, 1.34f);
    EXPECT_FLOAT_EQ(g_spriteScale[0], 0.16f / 1.6f);
}

TEST(RendererRecords, BufferHolderAndMultiTexBuffers) {
    CBufferHolder holder;
    holder.Allocate(2);
    ASSERT_NE(holder.m_vertices, nullptr);
    EXPECT_EQ(holder.m_vertices[5].specular, 0xFF000000u);
    holder.Free();
    EXPECT_EQ(holder.m_vertices, nullptr);

    RenderMultiTexPrim header;
    header.vertices = new TLVertex2[3];
    header.indices = new uint16_t[3];
    header.FreeBuffers();
    EXPECT_EQ(header.vertices, nullptr);
    EXPECT_EQ(header.indices, nullptr);
}

}  // namespace

#include "3dlib/geometry.h"
#include "3dlib/matrix.h"

namespace {

TEST_F(RendererNoDevice, ProjectionAndPickingRayAgree) {
    const C3dMatrix identity;
    float x = 0, y = 0, rhw = 0;
    renderer_->ProjectPoint(C3dVector{0, 0, 100}, identity, &x, &y, &rhw);
    EXPECT_FLOAT_EQ(x, 320.0f);
    EXPECT_FLOAT_EQ(y, 240.0f);
    EXPECT_FLOAT_EQ(rhw, 0.01f);
    renderer_->ProjectPoint(C3dVector{10, 20, 100}, identity, &x, &y, &rhw);
    EXPECT_NEAR(x, 320.0f + 0.1f * renderer_->m_xScale, 1e-3f);
    EXPECT_GT(y, 240.0f);  // screen y grows with the camera's y
    renderer_->ProjectPointInView(C3dVector{0, 0, 100}, identity, &x, &y, &rhw, 200, 100);
    EXPECT_FLOAT_EQ(x, 100.0f);
    EXPECT_FLOAT_EQ(y, 50.0f);

    TLVertex v;
    renderer_->ProjectVertex(C3dVector{0, 0, 1500}, identity, &v);
    EXPECT_NEAR(v.z, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(v.rhw, 1.0f / 1500.0f);

    // The ray through a projected point passes through the point.
    renderer_->ProjectPoint(C3dVector{10, 20, 100}, identity, &x, &y, &rhw);
    C3dRay ray;
    renderer_->ScreenToRay(x, y, C3dVector{}, identity, &ray);
    const C3dVector onRay = ray.direction * (100.0f / ray.direction.z);
    EXPECT_NEAR(onRay.x, 10.0f, 1e-3f);
    EXPECT_NEAR(onRay.y, 20.0f, 1e-3f);
    EXPECT_NEAR(Dot(ray.direction, ray.direction), 1.0f, 1e-5f);
}

}  // namespace
