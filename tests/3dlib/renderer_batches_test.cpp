// A busy frame through the renderer and the device: every merged draw the
// back end receives (its states, textures, vertices and indices, in order)
// is folded into one fingerprint. The fingerprint was taken from the frame
// as drawn before the frame's hot paths were reworked for speed; the picture
// must not change with how the work is done, so any difference in order or
// in a single byte fails here.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "3dlib/3ddevice.h"
#include "3dlib/batch_handles.h"
#include "3dlib/displayoptions.h"
#include "3dlib/renderer.h"
#include "platform/d3ddevice.h"

using namespace platform;

namespace {

constexpr int kBatchTextures = 24;
using batch_test::BatchHandle;
using batch_test::g_batchTextures;
using batch_test::ResolveBatchHandle;
using batch_test::Steps;

// 64-bit FNV-1a over everything a back end is handed.
class FingerprintRasterizer : public RecordingRasterizer {
public:
    explicit FingerprintRasterizer(const std::map<const Texture*, uint32_t>& ids) : ids_(ids) {}
    void Draw(const DeviceState& state, const DrawBatch& drawn) override {
        RecordingRasterizer::Draw(state, drawn);
        // The vertices' values, wherever they lie.
        FlattenBatch(drawn, batch);
        Fold(state.render.data(), sizeof(state.render));
        Fold(state.stage.data(), sizeof(state.stage));
        for (const Texture* t : state.texture) {
            const auto found = ids_.find(t);
            const uint32_t id = found == ids_.end() ? 0xFFFFFFFFu : found->second;
            Fold(&id, sizeof id);
        }
        const uint32_t head[] = {static_cast<uint32_t>(batch.kind), batch.primitiveCalls,
                                 static_cast<uint32_t>(batch.vertices.size()), static_cast<uint32_t>(batch.indices.size())};
        Fold(head, sizeof head);
        Fold(batch.vertices.data(), batch.vertices.size() * sizeof(BatchVertex));
        Fold(batch.indices.data(), batch.indices.size() * sizeof(uint32_t));
    }
    uint64_t fingerprint = 0xcbf29ce484222325ull;

private:
    DrawBatch batch;
    void Fold(const void* data, size_t bytes) {
        const auto* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < bytes; ++i) fingerprint = (fingerprint ^ p[i]) * 0x100000001b3ull;
    }
    const std::map<const Texture*, uint32_t>& ids_;
};

// A renderer drawing through a device to the fingerprinting back end, with
// the batch textures, lightmapped ground and the vertex filler of the frames.
struct FingerprintedFrame {
    std::vector<std::unique_ptr<Texture>> textures;
    std::map<const Texture*, uint32_t> ids;
    std::shared_ptr<FingerprintRasterizer> backend;
    std::unique_ptr<RenderTargetSurface> target;
    std::unique_ptr<Direct3DDevice> device;
    std::unique_ptr<CRenderer> renderer;
    int savedLightmap = g_lightmapOption;
    uint8_t savedModulate = g_modulateAlphaAddColor;
    Steps steps;
    uint32_t serial = 0;

    FingerprintedFrame() {
        for (int i = 0; i < kBatchTextures; ++i) {
            textures.push_back(std::make_unique<Texture>(4, 4, ArgbPixelFormat()));
            ids[textures.back().get()] = static_cast<uint32_t>(i);
        }
        g_batchTextures = &textures;
        backend = std::make_shared<FingerprintRasterizer>(ids);
        backend->CreateTargets(640, 480, 16);
        target = std::make_unique<RenderTargetSurface>(640, 480, DDSCAPS_3DDEVICE, backend);
        device = std::make_unique<Direct3DDevice>(backend, target.get(), D3DDEVICEDESC7{});
        g_lightmapOption = 1;
        g_modulateAlphaAddColor = 1;
        renderer = std::make_unique<CRenderer>(nullptr, 4);
        renderer->SetSize(640, 480);
        renderer->m_device = device.get();
        renderer->SetDeviceTextureSource(ResolveBatchHandle);
    }
    ~FingerprintedFrame() {
        renderer.reset();
        device.reset();
        target.reset();
        g_lightmapOption = savedLightmap;
        g_modulateAlphaAddColor = savedModulate;
        g_batchTextures = nullptr;
    }
    FingerprintedFrame(const FingerprintedFrame&) = delete;
    FingerprintedFrame& operator=(const FingerprintedFrame&) = delete;

    // The frame's submissions, made up front (they draw from the generator
    // in order), handed to the renderer as a drawing pass split over that
    // many workers: the back end must see the frame one thread submits.
    void Submit(std::vector<std::function<void()>>& submissions, int workers) {
        renderer->SetDrawWorkers(workers);
        renderer->DrawSplit(submissions.size(), [&](size_t begin, size_t end) {
            for (size_t i = begin; i < end; ++i) submissions[i]();
        });
        submissions.clear();
    }

    void Fill(TLVertex& v, float left, float top, float side) { batch_test::FillVertex(steps, v, left, top, side); }
    // Every primitive's vertices share one depth, and no two primitives one:
    // equal keys would go by the records' addresses, which the allocator picks
    // (and which then hang on what ran before in the process). The first 2039
    // primitives of a frame take the depths in a scrambled order, any later
    // ones the depths behind them in turn.
    void UniqueDepth(TLVertex* v, int count) {
        constexpr uint32_t kScrambled = 2039;
        const uint32_t step = serial < kScrambled ? (serial * 48271u) % kScrambled : serial;
        ++serial;
        const float rhw = 1.0f / (20.0f + 0.5f * static_cast<float>(step));
        for (int k = 0; k < count; ++k) v[k].rhw = rhw;
    }
};

// The frame is submitted by one thread, and split over four workers.
TEST(RendererBatches, ABusyFrameReachesTheBackEndUnchanged) {
    for (const int workers : {1, 4}) {
        SCOPED_TRACE(workers);
        FingerprintedFrame frames;
        CRenderer& renderer = *frames.renderer;
        FingerprintRasterizer* backend = frames.backend.get();
        Steps& steps = frames.steps;
        uint32_t& serial = frames.serial;
        auto fill = [&](TLVertex& v, float left, float top, float side) { frames.Fill(v, left, top, side); };
        auto uniqueDepth = [&](TLVertex* v, int count) { frames.UniqueDepth(v, count); };
        std::vector<TLVertex> meshes(3 * 600);
        static uint16_t meshIndices[] = {0, 1, 2, 2, 1, 3, 3, 1, 4};
        std::vector<std::function<void()>> submissions;
        for (int frame = 0; frame < 2; ++frame) {
            serial = 0;
            // Sprites in two layers, some crowded onto one corner so that they overlap.
            for (int i = 0; i < 400; ++i) {
                std::array<TLVertex, 4> quad;
                const float left = i % 3 == 0 ? steps.Between(0.0f, 60.0f) : steps.Between(0.0f, 600.0f);
                const float top = i % 3 == 0 ? steps.Between(0.0f, 60.0f) : steps.Between(0.0f, 440.0f);
                for (auto& v : quad) fill(v, left, top, 40.0f);
                uniqueDepth(quad.data(), 4);
                CTexture* texture = BatchHandle(static_cast<int>(steps.Next() % 6));
                submissions.push_back([&renderer, quad, texture, i] {
                    RenderQuadPrim* q = renderer.BorrowQuadPrimitive();
                    for (int k = 0; k < 4; ++k) q->quad[k] = quad[static_cast<size_t>(k)];
                    q->texture = texture;
                    q->kind = i % 5 == 0 ? 2 : 1;
                    renderer.AddPrimitive(q, i % 7 == 0 ? 0x21u : 0x1u);
                });
            }
            // Model triangles: opaque, opaque and wrapped, alpha, additive, and blended with their own factors.
            static const uint32_t modelFlags[] = {0x0, 0x20, 0x101, 0x3, 0x5, 0xD, 0x203, 0x201, 0x31, 0x209};
            for (size_t i = 0; i < 600; ++i) {
                TLVertex* v = &meshes[i * 3];
                const float left = steps.Between(0.0f, 600.0f), top = steps.Between(0.0f, 440.0f);
                for (int k = 0; k < 3; ++k) fill(v[k], left, top, 30.0f);
                uniqueDepth(v, 3);
                CTexture* texture = i % 13 == 0 ? nullptr : BatchHandle(6 + static_cast<int>(steps.Next() % 8));
                const uint32_t preset = steps.Next() % 16;
                const uint32_t srcBlend = 1 + steps.Next() % 3;
                const uint32_t destBlend = 1 + steps.Next() % 3;
                submissions.push_back([&renderer, v, i, texture, preset, srcBlend, destBlend] {
                    RenderPrim* p = renderer.BorrowPrimitive();
                    p->vertices = v;
                    p->vertexCount = 3;
                    p->primType = i % 11 == 0 ? 6 : 4;
                    p->texture = texture;
                    p->stagePreset = preset;
                    p->srcBlend = srcBlend;
                    p->destBlend = destBlend;
                    p->kind = 1;
                    renderer.AddPrimitive(p, modelFlags[i % 10]);
                });
            }
            // Indexed meshes over five vertices of the arena.
            for (int i = 0; i < 40; ++i) {
                std::array<TLVertex, 5> mesh;
                const float left = steps.Between(0.0f, 600.0f), top = steps.Between(0.0f, 440.0f);
                for (int k = 0; k < 5; ++k) fill(mesh[static_cast<size_t>(k)], left, top, 30.0f);
                uniqueDepth(mesh.data(), 5);
                submissions.push_back([&renderer, mesh, i] {
                    TLVertex* v = renderer.AllocVertices(5);
                    for (int k = 0; k < 5; ++k) v[k] = mesh[static_cast<size_t>(k)];
                    RenderPrim* p = renderer.BorrowPrimitive();
                    p->vertices = v;
                    p->vertexCount = 5;
                    p->indices = meshIndices;
                    p->indexCount = 9;
                    p->primType = 4;
                    p->texture = BatchHandle(6 + i % 3);
                    renderer.AddPrimitive(p, i % 2 ? 0x0u : 0x101u);
                });
            }
            // Lightmapped ground.
            for (int i = 0; i < 300; ++i) {
                std::array<TLVertex2, 4> ground;
                const float left = static_cast<float>(i % 20) * 32.0f, top = static_cast<float>(i / 20) * 32.0f;
                for (int k = 0; k < 4; ++k) {
                    TLVertex2& v = ground[static_cast<size_t>(k)];
                    v.x = left + static_cast<float>(k % 2) * 32.0f;
                    v.y = top + static_cast<float>(k / 2) * 32.0f;
                    v.z = steps.Between(0.0f, 1.0f);
                    v.rhw = 1.0f / steps.Between(20.0f, 1400.0f);
                    v.diffuse = steps.Next();
                    v.specular = steps.Next();
                    v.u0 = steps.Between(0.0f, 1.0f);
                    v.v0 = steps.Between(0.0f, 1.0f);
                    v.u1 = steps.Between(0.0f, 1.0f);
                    v.v1 = steps.Between(0.0f, 1.0f);
                }
                submissions.push_back([&renderer, ground, i] {
                    RenderMultiTexPrim* g = renderer.BorrowMultiTexQuad();
                    for (int k = 0; k < 4; ++k) g->vertices[k] = ground[static_cast<size_t>(k)];
                    g->texture0 = BatchHandle(14 + i % 5);
                    g->texture1 = BatchHandle(19 + i % 3);
                    renderer.AddLightmapPrim(g);
                });
            }
            frames.Submit(submissions, workers);
            ASSERT_TRUE(renderer.DrawScene());
        }
        EXPECT_GT(backend->Draws().size(), 100u);
        EXPECT_EQ(backend->fingerprint, 0x904b2de6b46821f8ull) << std::hex << backend->fingerprint;
        if (workers > 1) {
            EXPECT_EQ(renderer.GetSplitCounts().joined, 2u);
        }
    }
}

// The effects' triangles are copied when queued: their records may be
// rewritten or freed before the frame is drawn. Two frames of triangles in
// the depth-sorted and texture-sorted lists, among quads, more than a frame
// of the renderer's first records, each record overwritten once queued.
// More primitives than the scrambled depths: the fingerprint was retaken once
// the later ones had depths of their own (before, the 561 of them that shared
// a depth with an earlier one went by the records' addresses, and the frame
// changed with the tests run before it); the same code gave the earlier
// fingerprint for the frame with those shared depths in a fresh process.
TEST(RendererBatches, QueuedTrianglesReachTheBackEndUnchanged) {
    for (const int workers : {1, 4}) {
        SCOPED_TRACE(workers);
        FingerprintedFrame frames;
        CRenderer& renderer = *frames.renderer;
        Steps& steps = frames.steps;
        static const uint32_t triangleFlags[] = {0x0, 0x20, 0x101, 0x3, 0x5, 0xD, 0x203, 0x1, 0x31, 0x209, 0x21};
        std::vector<std::function<void()>> submissions;
        std::vector<RenderTriangle> triangles(2600);
        for (int frame = 0; frame < 2; ++frame) {
            frames.serial = 0;
            for (int i = 0; i < 2600; ++i) {
                const float left = steps.Between(0.0f, 600.0f), top = steps.Between(0.0f, 440.0f);
                if (i % 9 == 0) {
                    std::array<TLVertex, 4> quad;
                    for (auto& v : quad) frames.Fill(v, left, top, 40.0f);
                    frames.UniqueDepth(quad.data(), 4);
                    CTexture* texture = BatchHandle(static_cast<int>(steps.Next() % 6));
                    submissions.push_back([&renderer, quad, texture] {
                        RenderQuadPrim* q = renderer.BorrowQuadPrimitive();
                        for (int k = 0; k < 4; ++k) q->quad[k] = quad[static_cast<size_t>(k)];
                        q->texture = texture;
                        renderer.AddPrimitive(q, 0x1u);
                    });
                    continue;
                }
                RenderTriangle& triangle = triangles[static_cast<size_t>(i)];
                for (TLVertex& v : triangle.vertices) frames.Fill(v, left, top, 30.0f);
                frames.UniqueDepth(triangle.vertices, 3);
                triangle.texture = i % 17 == 0 ? nullptr : BatchHandle(6 + static_cast<int>(steps.Next() % 8));
                triangle.srcBlend = 1 + steps.Next() % 3;
                triangle.destBlend = 1 + steps.Next() % 3;
                // Each record is overwritten once queued.
                submissions.push_back([&renderer, &triangle, i] {
                    renderer.AddTriangle(&triangle, triangleFlags[static_cast<size_t>(i) % std::size(triangleFlags)]);
                    triangle = RenderTriangle{};
                });
            }
            frames.Submit(submissions, workers);
            ASSERT_TRUE(renderer.DrawScene());
        }
        EXPECT_GT(frames.backend->Draws().size(), 100u);
        EXPECT_EQ(frames.backend->fingerprint, 0x93e5330e1f4c9b83ull) << std::hex << frames.backend->fingerprint;
        if (workers > 1) {
            EXPECT_EQ(renderer.GetSplitCounts().joined, 2u);
        }
    }
}

}  // namespace
