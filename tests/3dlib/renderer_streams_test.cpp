// The lists drawn in the order their primitives came (Blend, BlendFirst)
// keep their primitives in streams, drawn run by run. The same frames drawn
// with the streams and from the records must hand the back end the same
// batches, with the same states, and the device the same calls.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/batch_handles.h"
#include "3dlib/renderer.h"
#include "platform/d3ddevice.h"

using namespace platform;

namespace {

constexpr int kStreamTextures = 4;
using batch_test::BatchHandle;
using batch_test::g_batchTextures;
using batch_test::ResolveBatchHandle;
using batch_test::Steps;

// Numbers addresses in the order they first appear, so that two renderers'
// memory compares.
class AddressOrdinals {
public:
    size_t Of(const void* p) {
        if (!p) return 0;
        return numbers_.try_emplace(p, numbers_.size() + 1).first->second;
    }

private:
    std::map<const void*, size_t> numbers_;
};

// Every batch whole: its states (textures by number), vertices and indices.
class BatchTextRasterizer : public RecordingRasterizer {
public:
    explicit BatchTextRasterizer(const std::vector<std::unique_ptr<Texture>>& textures) : textures_(textures) {}
    void Draw(const DeviceState& state, const DrawBatch& drawn) override {
        RecordingRasterizer::Draw(state, drawn);
        DrawBatch batch;  // the vertices' values, wherever they lie
        FlattenBatch(drawn, batch);
        for (const BatchPiece& piece : drawn.pieces) keptVertices += piece.kept ? piece.vertexCount : 0;
        std::string text(reinterpret_cast<const char*>(state.render.data()), sizeof(state.render));
        text.append(reinterpret_cast<const char*>(state.stage.data()), sizeof(state.stage));
        for (const Texture* t : state.texture) text += std::to_string(TextureNumber(t)) + ",";
        text += std::to_string(static_cast<int>(batch.kind)) + "," + std::to_string(batch.primitiveCalls) + ",";
        text.append(reinterpret_cast<const char*>(batch.vertices.data()), batch.vertices.size() * sizeof(BatchVertex));
        text.append(reinterpret_cast<const char*>(batch.indices.data()), batch.indices.size() * sizeof(uint32_t));
        batches.push_back(std::move(text));
    }
    std::vector<std::string> batches;
    size_t keptVertices = 0;  // read where the caller keeps them

private:
    int TextureNumber(const Texture* t) const {
        for (size_t i = 0; i < textures_.size(); ++i)
            if (textures_[i].get() == t) return static_cast<int>(i);
        return -1;
    }
    const std::vector<std::unique_ptr<Texture>>& textures_;
};

// What a renderer drawing through its own device handed on.
struct DrawnFrames {
    std::vector<std::string> batches;
    std::vector<std::string> calls;
    DeviceStats stats;
    size_t keptVertices = 0;
};

// A frame's primitives, and a stretch of them that are all quads of one
// look: 20,000 vertices, past a stream chunk and the device's batch limit.
constexpr int kFramePrimitives = 8000;
constexpr int kLongRunStart = 1000, kLongRunEnd = 6000;

// What a primitive draws with in the generated frames.
struct PrimLook {
    CTexture* texture;
    uint32_t preset, src, dest, primType;
};

// Two frames of blended layers: runs of quads and triangles sharing a look
// (some of both written in place), looks changing between runs (an unknown
// stage preset among them), indexed meshes, primitives that draw nothing or
// are points, a run long enough to pass both the device's batch limit and a
// stream chunk, and other lists in between. The second frame writes fog
// into the vertices.
void QueueBlendFrame(CRenderer& renderer, Steps& steps, int frame, std::vector<TLVertex>& meshVertices) {
    static const uint16_t kMeshIndices[] = {0, 1, 2, 2, 1, 3, 3, 1, 4};
    const uint32_t listFlags[] = {0x5, 0x5, 0x5, 0xD, 0xD, 0x201, 0x0};
    const uint32_t presets[] = {0, 0, 5, 9, 20};
    renderer.m_vertexFogSupported = frame == 1 ? 1 : 0;
    auto fill = [&](TLVertex& v, float left, float top) { batch_test::FillVertex(steps, v, left, top, 30.0f); };
    PrimLook look{};
    uint32_t flags = 0x5;
    for (int i = 0; i < kFramePrimitives; ++i) {
        const bool longRun = i >= kLongRunStart && i < kLongRunEnd;
        if (i % 7 == 0 && !longRun) {
            flags = listFlags[steps.Next() % std::size(listFlags)];
            look = PrimLook{steps.Next() % 5 == 0 ? nullptr : BatchHandle(static_cast<int>(steps.Next() % kStreamTextures)),
                        presets[steps.Next() % std::size(presets)], 1 + steps.Next() % 3, 1 + steps.Next() % 3,
                        steps.Next() % 4 == 0 ? 6u : 5u};
        }
        const float left = steps.Between(0.0f, 600.0f), top = steps.Between(0.0f, 440.0f);
        const uint32_t shape = steps.Next() % 40;
        // A quad filed from a lent record.
        auto fileQuad = [&] {
            RenderQuadPrim* q = renderer.BorrowQuadPrimitive();
            for (TLVertex& v : q->quad) fill(v, left, top);
            q->texture = look.texture;
            q->stagePreset = look.preset;
            q->srcBlend = look.src;
            q->destBlend = look.dest;
            q->primType = look.primType;
            renderer.AddPrimitive(q, flags);
        };
        if (shape < 7 && !longRun) {
            // A quad written in place where the list is streamed, else
            // filed from a lent record, as the particles draw theirs.
            if (TLVertex* v = renderer.BeginQuad(flags, look.texture, look.preset, look.src, look.dest, look.primType)) {
                for (int k = 0; k < 4; ++k) fill(v[k], left, top);
                renderer.EndQuad();
            } else {
                fileQuad();
            }
        } else if (shape < 20 || longRun) {
            fileQuad();
        } else if (shape < 27 && !longRun) {
            // Triangles written in place, a quad's two at a time.
            TLVertex* v = renderer.BeginTriangles(flags, look.texture, look.src, look.dest, 2);
            for (int k = 0; k < 6; ++k) fill(v[k], left, top);
            renderer.EndTriangles();
        } else if (shape < 34) {
            RenderTriangle triangle;
            for (TLVertex& v : triangle.vertices) fill(v, left, top);
            triangle.texture = look.texture;
            triangle.srcBlend = look.src;
            triangle.destBlend = look.dest;
            renderer.AddTriangle(&triangle, flags);
        } else {
            // Indexed meshes, an unknown type, too few vertices, points and
            // no vertices at all. The records are lent again to triangles,
            // which keep the type they find.
            RenderPrim* p = renderer.BorrowPrimitive();
            TLVertex* v = &meshVertices[static_cast<size_t>(i) * 5];
            for (int k = 0; k < 5; ++k) fill(v[k], left, top);
            p->vertices = shape == 39 ? nullptr : v;
            p->vertexCount = shape == 37 ? 2 : 5;
            p->indices = const_cast<uint16_t*>(kMeshIndices);
            p->indexCount = shape < 36 ? 9 : 0;
            p->primType = shape == 36 ? 9u : shape == 38 ? 1u : 4u;
            p->texture = look.texture;
            p->stagePreset = look.preset;
            p->srcBlend = look.src;
            p->destBlend = look.dest;
            renderer.AddPrimitive(p, flags);
        }
    }
}

DrawnFrames DrawBlendFrames(bool streamed) {
    std::vector<std::unique_ptr<Texture>> textures;
    for (int i = 0; i < kStreamTextures; ++i) textures.push_back(std::make_unique<Texture>(4, 4, ArgbPixelFormat()));
    g_batchTextures = &textures;
    auto backend = std::make_shared<BatchTextRasterizer>(textures);
    backend->CreateTargets(640, 480, 16);
    RenderTargetSurface target(640, 480, DDSCAPS_3DDEVICE, backend);
    auto device = std::make_unique<Direct3DDevice>(backend, &target, D3DDEVICEDESC7{});
    auto renderer = std::make_unique<CRenderer>(nullptr, 4);
    renderer->SetSize(640, 480);
    renderer->m_device = device.get();
    renderer->SetDeviceTextureSource(ResolveBatchHandle);
    renderer->SetStreamedLists(streamed);
    std::vector<DeviceCall> log;
    device->SetCallLog(&log);
    Steps steps;
    std::vector<TLVertex> meshVertices(kFramePrimitives * 5);
    DrawnFrames out;
    AddressOrdinals texturesSet;
    for (int frame = 0; frame < 2; ++frame) {
        QueueBlendFrame(*renderer, steps, frame, meshVertices);
        EXPECT_TRUE(renderer->DrawScene());
        // Numbered within the frame: the renderers reuse their memory
        // differently from frame to frame.
        AddressOrdinals vertices;
        for (const DeviceCall& call : log)
            out.calls.push_back(std::to_string(static_cast<int>(call.kind)) + " " + std::to_string(call.a) + " " +
                                std::to_string(call.b) + " " + std::to_string(call.c) + " " + std::to_string(call.d) +
                                " texture " + std::to_string(texturesSet.Of(call.texture)) + " vertices " +
                                std::to_string(vertices.Of(call.vertices)));
        log.clear();
    }
    device->SetCallLog(nullptr);
    // The same frames again without a call log, which draws without asking
    // for the records' addresses.
    for (int frame = 0; frame < 2; ++frame) {
        QueueBlendFrame(*renderer, steps, frame, meshVertices);
        EXPECT_TRUE(renderer->DrawScene());
    }
    out.batches = backend->batches;
    out.stats = device->Stats();
    out.keptVertices = backend->keptVertices;
    renderer.reset();
    device.reset();
    g_batchTextures = nullptr;
    return out;
}

TEST(RendererStreams, StreamedListsDrawAsTheirRecordsWould) {
    const DrawnFrames streamed = DrawBlendFrames(true);
    const DrawnFrames fromRecords = DrawBlendFrames(false);
    EXPECT_GT(fromRecords.batches.size(), 500u);
    EXPECT_GT(fromRecords.stats.primitiveCalls, 10000u);
    EXPECT_GT(fromRecords.stats.refusedCalls, 0u);  // the unknown type
    EXPECT_EQ(streamed.stats.primitiveCalls, fromRecords.stats.primitiveCalls);
    EXPECT_EQ(streamed.stats.backendDraws, fromRecords.stats.backendDraws);
    EXPECT_EQ(streamed.stats.refusedCalls, fromRecords.stats.refusedCalls);
    ASSERT_EQ(streamed.calls.size(), fromRecords.calls.size());
    for (size_t i = 0; i < streamed.calls.size(); ++i) ASSERT_EQ(streamed.calls[i], fromRecords.calls[i]) << i;
    ASSERT_EQ(streamed.batches.size(), fromRecords.batches.size());
    for (size_t i = 0; i < streamed.batches.size(); ++i)
        EXPECT_TRUE(streamed.batches[i] == fromRecords.batches[i]) << "batch " << i;
    // The streams' runs are drawn from where they lie; the records' draws are copied.
    EXPECT_GT(streamed.keptVertices, 4u * (kLongRunEnd - kLongRunStart));
    EXPECT_EQ(fromRecords.keptVertices, 0u);
}

// A streamed list read whole lists its primitives in the order they came,
// the ones written in place among those with records, as the same list
// filed from records does.
TEST(RendererStreams, TheListOfAStreamedListShowsTrianglesWrittenInPlace) {
    for (const bool streamed : {true, false}) {
        CRenderer renderer(nullptr, 4);
        renderer.SetSize(640, 480);
        renderer.SetStreamedLists(streamed);
        CTexture* const texture = BatchHandle(1);
        RenderQuadPrim* quad = renderer.BorrowQuadPrimitive();
        for (TLVertex& v : quad->quad) v.rhw = 0.5f;
        renderer.AddPrimitive(quad, 0x5);
        TLVertex* v = renderer.BeginTriangles(0x5, texture, 5, 2, 2);
        for (int k = 0; k < 6; ++k) v[k] = TLVertex{static_cast<float>(k), 1.0f, 0.5f, 0.25f, 0xFF102030u};
        renderer.EndTriangles();
        RenderTriangle triangle;
        triangle.texture = texture;
        renderer.AddTriangle(&triangle, 0x5);
        // Another list takes the written triangles from records.
        TLVertex* other = renderer.BeginTriangles(0x201, texture, 5, 6, 1);
        for (int k = 0; k < 3; ++k) other[k] = TLVertex{7.0f, 0.0f, 0.0f, 0.5f, 0xFF000001u};
        renderer.EndTriangles();

        const std::vector<KeyedPrim>& blend = renderer.GetList(RenderList::Blend);
        ASSERT_EQ(blend.size(), 4u) << streamed;
        EXPECT_EQ(blend[0].prim->vertexCount, 4) << streamed;
        for (int t = 1; t <= 2; ++t) {
            const RenderPrim& p = *blend[static_cast<size_t>(t)].prim;
            EXPECT_EQ(p.vertexCount, 3);
            EXPECT_EQ(p.texture, texture);
            EXPECT_EQ(p.srcBlend, 5u);
            EXPECT_EQ(p.destBlend, 2u);
            EXPECT_EQ(p.stagePreset, 0u);
            EXPECT_EQ(p.indexCount, 0);
            EXPECT_FLOAT_EQ(blend[static_cast<size_t>(t)].key, 0.25f);
            for (int k = 0; k < 3; ++k) EXPECT_EQ(p.vertices[k].x, static_cast<float>(3 * (t - 1) + k)) << streamed;
        }
        EXPECT_EQ(blend[3].prim->texture, texture);
        // Read again, the list is the same, down to the records.
        const std::vector<const RenderPrim*> first = {blend[1].prim, blend[2].prim};
        const std::vector<KeyedPrim>& again = renderer.GetList(RenderList::Blend);
        EXPECT_EQ(again[1].prim, first[0]);
        EXPECT_EQ(again[2].prim, first[1]);
        const std::vector<KeyedPrim>& overlay = renderer.GetList(RenderList::Overlay);
        ASSERT_EQ(overlay.size(), 1u);
        EXPECT_EQ(overlay[0].prim->vertices[0].diffuse, 0xFF000001u);
        EXPECT_EQ(overlay[0].prim->destBlend, 6u);
        renderer.ResetLists();
        EXPECT_TRUE(renderer.GetList(RenderList::Blend).empty());
    }
}

// A quad written in place of a lent one passes its record over: the
// records lent after it are those they were before (equal depths of the
// sorted lists are drawn in their records' order), and the one passed over
// is an ordinary layer again, as a borrowed one is. A list that is not
// streamed gets no room: its quads keep their records.
TEST(RendererStreams, AQuadIsWrittenInPlaceOnlyWhereItsListIsStreamed) {
    CRenderer renderer(nullptr, 4);
    renderer.SetSize(640, 480);
    EXPECT_EQ(renderer.BeginQuad(0x201, nullptr, 0, 5, 6, 5), nullptr) << "the overlay is not streamed";
    EXPECT_EQ(renderer.BeginQuad(0x1, nullptr, 0, 5, 6, 5), nullptr) << "nor are the sprites";
    TLVertex* v = renderer.BeginQuad(0x5, nullptr, 5, 5, 2, 5);
    ASSERT_NE(v, nullptr);
    for (int k = 0; k < 4; ++k) v[k] = TLVertex{static_cast<float>(k), 2.0f, 0.5f, 0.25f, 0xFF102030u};
    renderer.EndQuad();
    v = renderer.BeginQuad(0xD, nullptr, 5, 5, 2, 5);
    ASSERT_NE(v, nullptr);
    for (int k = 0; k < 4; ++k) v[k] = TLVertex{};
    renderer.EndQuad();

    const std::vector<KeyedPrim>& blend = renderer.GetList(RenderList::Blend);
    ASSERT_EQ(blend.size(), 1u);
    const RenderPrim& quad = *blend[0].prim;
    EXPECT_EQ(quad.vertexCount, 4);
    EXPECT_EQ(quad.primType, 5u);
    EXPECT_EQ(quad.stagePreset, 5u);
    EXPECT_EQ(quad.destBlend, 2u);
    EXPECT_EQ(quad.vertices[3].x, 3.0f);
    EXPECT_FLOAT_EQ(blend[0].key, 0.25f);
    EXPECT_EQ(renderer.GetList(RenderList::BlendFirst).size(), 1u);

    // With the streams off every quad keeps its record.
    renderer.ResetLists();
    renderer.SetStreamedLists(false);
    EXPECT_EQ(renderer.BeginQuad(0x5, nullptr, 5, 5, 2, 5), nullptr);
}

}  // namespace
