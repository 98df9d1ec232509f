// The busy frame's floor must stay honest: it writes as many vertices and
// bytes as the frame's own draw list holds, and each vertex is what the
// renderer's projection makes of its point, whichever path and stores write
// it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "base/random.h"
#include "effect/effectmgr.h"
#include "support/busy_floor.h"
#include "support/busy_scene.h"
#include "support/draw_list_hash.h"

namespace {

using busyfloor::DrawListShape;
using busyfloor::FloorList;

// Counts what the back end receives, piece by piece, apart from the shape's
// own reading of it.
class ByteCounter : public busyfloor::ShapeRecorder {
public:
    void Draw(const platform::DeviceState& state, const platform::DrawBatch& batch) override {
        ShapeRecorder::Draw(state, batch);
        batch.ForEachSpan([&](const platform::VertexSpan& span) {
            vertices += span.vertexCount;
            bytes += size_t{span.vertexCount} * span.stride + size_t{span.indexCount} * sizeof(uint32_t);
        });
    }
    size_t vertices = 0, bytes = 0;
};

struct CountedDevice {
    CountedDevice() {
        counter->CreateTargets(1024, 768, 16);
        renderer.SetSize(1024, 768);
        renderer.m_device = &device;
        previous = g_renderer;
        g_renderer = &renderer;
    }
    ~CountedDevice() { g_renderer = previous; }
    std::shared_ptr<ByteCounter> counter = std::make_shared<ByteCounter>();
    platform::RenderTargetSurface target{1024, 768, platform::DDSCAPS_3DDEVICE, counter};
    platform::Direct3DDevice device{counter, &target, platform::D3DDEVICEDESC7{}};
    CRenderer renderer{nullptr, 4};
    CRenderer* previous = nullptr;
};

TEST(BusyFloor, WritesAsManyVerticesAndBytesAsTheFramesDrawList) {
    InitTrigTables();
    busyscene::BusySceneData data;
    ASSERT_TRUE(data.ready);
    CountedDevice out;
    {
        busyscene::BusyWorld busy(60);
        busy.MakeCurrent();
        ClientSrand(1571u);
        busyscene::BusyWorld::PlaceMapEffects();
        busy.CastAll();
        for (int frame = 0; frame < 3; ++frame) {
            busy.Recast(frame);
            busy.Step();
            out.counter->StartFrame();
            out.counter->vertices = out.counter->bytes = 0;
            busy.mode.m_view->BuildViewMatrix();
            SerialDrawingPass(*busy.mode.m_view);
            out.renderer.DrawScene();
            out.renderer.Flip(0);
            const DrawListShape& shape = out.counter->Shape();
            SCOPED_TRACE(frame);
            EXPECT_GT(shape.Vertices(), 5000u);
            EXPECT_GT(shape.pairs, 100u) << "the classic quads' pairs of triangles";
            EXPECT_EQ(shape.Vertices(), out.counter->vertices);
            EXPECT_EQ(shape.Bytes(), out.counter->bytes);
            FloorList floor(shape);
            floor.Write(busy.mode.m_view->m_viewMatrix, out.renderer, busyfloor::Stores::Ordinary);
            EXPECT_EQ(floor.VertexCount(), out.counter->vertices);
            EXPECT_EQ(floor.Bytes(), out.counter->bytes);
            EXPECT_EQ(floor.Corners(), shape.Vertices() - 2 * shape.pairs);
        }
        g_effectMgr->Clear();
        busy.world.ClearObjects();
    }
}

// A pair of triangles that share an edge is a pair; two that do not are not.
TEST(BusyFloor, FindsTheClassicQuadsPairsOfTriangles) {
    const auto vertex = [](float x) { return platform::BatchVertex{x, 1.0f, 0.5f, 0.1f, 0, 0, 0, 0, 0, 0}; };
    struct Case {
        std::vector<float> xs;
        size_t pairs;
    };
    const Case cases[] = {
        {{0, 1, 2, 3, 2, 0}, 1},           // (0, 1, 2) and (3, 2, 0)
        {{0, 1, 2, 3, 4, 0}, 0},           // one corner shared only
        {{0, 1, 2, 3, 2, 0, 5, 6, 7}, 1},  // and a lone triangle
        {{9, 8, 7, 0, 1, 2, 3, 2, 0}, 1},  // after a lone triangle
    };
    for (const Case& c : cases) {
        platform::DrawBatch batch;
        for (const float x : c.xs) batch.vertices.push_back(vertex(x));
        DrawListShape shape;
        shape.Add(batch);
        EXPECT_EQ(shape.pairs, c.pairs) << c.xs.size() << " vertices";
        EXPECT_EQ(shape.Vertices(), c.xs.size());
    }
}

// Every vertex the floor writes is the renderer's projection of its point,
// bit for bit, on both paths and with both kinds of stores, and the paths
// write the same list.
TEST(BusyFloor, VerticesAreTheRenderersProjectionOnEveryPath) {
    InitTrigTables();
    CRenderer renderer(nullptr, 4);
    renderer.SetSize(1024, 768);
    C3dMatrix view;
    view.MakeIdentity();
    view.AppendYRotation(0.4f);
    view.AppendXRotation(-0.3f);
    view.tz = 90.0f;
    DrawListShape shape;
    shape.pairs = 13;
    shape.vertices = 6 * 13 + 23;  // and 23 other narrow vertices: a partial group
    shape.wideVertices = 7;
    shape.indices = 30;
    struct Run {
        busyfloor::Path path;
        busyfloor::Stores stores;
    };
    const Run runs[] = {{busyfloor::Path::Widest, busyfloor::Stores::Ordinary},
                        {busyfloor::Path::Widest, busyfloor::Stores::Streaming},
                        {busyfloor::Path::Sse2, busyfloor::Stores::Ordinary},
                        {busyfloor::Path::Sse2, busyfloor::Stores::Streaming}};
    std::vector<platform::BatchVertex> first;
    for (const Run& run : runs) {
        SCOPED_TRACE(testing::Message() << "path " << static_cast<int>(run.path) << ", stores "
                                        << static_cast<int>(run.stores));
        FloorList floor(shape);
        floor.Write(view, renderer, run.stores, run.path);
        std::vector<platform::BatchVertex> written;
        for (size_t i = 0; i < shape.vertices; ++i) {
            const platform::BatchVertex v = floor.NarrowVertex(i);
            TLVertex expected;
            renderer.ProjectVertex(floor.NarrowPoint(i), view, &expected);
            ASSERT_EQ(std::memcmp(&v, &expected, 16), 0) << "vertex " << i << ": " << v.x << ", " << v.y << ", "
                                                         << v.z << " for " << expected.x << ", " << expected.y
                                                         << ", " << expected.z;
            EXPECT_EQ(v.specular, 0xFF000000u);
            written.push_back(v);
        }
        for (size_t i = 0; i < shape.wideVertices; ++i) {
            const platform::BatchVertex v = floor.WideVertex(i);
            TLVertex expected;
            renderer.ProjectVertex(floor.WidePoint(i), view, &expected);
            ASSERT_EQ(std::memcmp(&v, &expected, 16), 0) << "wide vertex " << i;
            written.push_back(v);
        }
        // A pair's six vertices are its four corners, the first and third twice.
        for (size_t q = 0; q < shape.pairs; ++q) {
            EXPECT_EQ(std::memcmp(&written[q * 6], &written[q * 6 + 5], 32), 0);
            EXPECT_EQ(std::memcmp(&written[q * 6 + 2], &written[q * 6 + 4], 32), 0);
        }
        constexpr uint32_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
        for (size_t i = 0; i < shape.indices; ++i) EXPECT_EQ(floor.Index(i), i / 6 * 4 + kQuadIndices[i % 6]) << i;
        if (first.empty()) {
            first = written;
        } else {
            ASSERT_EQ(written.size(), first.size());
            EXPECT_EQ(std::memcmp(written.data(), first.data(), written.size() * sizeof written[0]), 0);
        }
    }
}

}  // namespace
