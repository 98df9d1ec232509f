// The draw-list hash the frame-by-frame checks compare: every byte of a
// batch and the states it is drawn with count, and so does the order of the
// batches; the textures count by the order they first appear in a frame,
// not by where they lie.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/d3ddevice.h"
#include "platform/d3dsurface.h"
#include "support/draw_list_hash.h"

using namespace platform;

namespace {

DrawBatch Quad(float left, uint32_t diffuse) {
    DrawBatch batch;
    batch.primitiveCalls = 1;
    for (int k = 0; k < 4; ++k)
        batch.vertices.push_back({left + static_cast<float>(k % 2) * 8.0f, static_cast<float>(k / 2) * 8.0f, 0.5f,
                                  1.0f, diffuse, 0xFF000000u, 0.0f, 0.0f, 0.0f, 0.0f});
    for (uint32_t i : {0u, 1u, 2u, 2u, 1u, 3u}) batch.indices.push_back(i);
    return batch;
}

// Two quads, each with a texture of its own.
struct Frame {
    const Texture* first;
    const Texture* second;
    std::function<void(DeviceState&, DrawBatch&, DrawBatch&)> change = nullptr;  // to the first state and the batches
    bool swapped = false;
};

uint64_t HashOf(const Frame& frame) {
    DrawListHasher hasher;
    hasher.StartFrame();
    DeviceState firstState, secondState;
    firstState.texture[0] = const_cast<Texture*>(frame.first);
    secondState.texture[0] = const_cast<Texture*>(frame.second);
    firstState.render[D3DRENDERSTATE_SRCBLEND] = secondState.render[D3DRENDERSTATE_SRCBLEND] = 5;
    DrawBatch a = Quad(0.0f, 0xFF102030u), b = Quad(20.0f, 0xFF405060u);
    if (frame.change) frame.change(firstState, a, b);
    if (frame.swapped) {
        hasher.Draw(secondState, b);
        hasher.Draw(firstState, a);
    } else {
        hasher.Draw(firstState, a);
        hasher.Draw(secondState, b);
    }
    EXPECT_EQ(hasher.FrameBatches(), 2u);
    return hasher.FrameHashes().back();
}

TEST(DrawListHasher, TellsFramesApartByWhatIsDrawnNotByWhereTexturesLie) {
    const auto made = [] { return std::make_unique<Texture>(4, 4, ArgbPixelFormat()); };
    const auto t1 = made(), t2 = made(), t3 = made(), t4 = made();
    const uint64_t base = HashOf({t1.get(), t2.get()});
    // Other textures in the same places of the frame: the same frame.
    EXPECT_EQ(HashOf({t3.get(), t4.get()}), base);
    struct Case {
        const char* what;
        Frame frame;
    };
    const Case differ[] = {
        {"the batches in the other order", {t1.get(), t2.get(), {}, true}},
        {"one texture for both", {t1.get(), t1.get()}},
        {"a texture on the second stage",
         {t1.get(), t2.get(), [&](DeviceState& s, DrawBatch&, DrawBatch&) { s.texture[1] = t3.get(); }}},
        {"one bit of a vertex",
         {t1.get(), t2.get(), [](DeviceState&, DrawBatch&, DrawBatch& b) { b.vertices[3].u0 = 0x1p-149f; }}},
        {"an index", {t1.get(), t2.get(), [](DeviceState&, DrawBatch& a, DrawBatch&) { a.indices[5] = 0; }}},
        {"a render state",
         {t1.get(), t2.get(), [](DeviceState& s, DrawBatch&, DrawBatch&) { s.render[D3DRENDERSTATE_SRCBLEND] = 2; }}},
        {"a stage state", {t1.get(), t2.get(), [](DeviceState& s, DrawBatch&, DrawBatch&) { s.stage[0][1] ^= 1u; }}},
        {"the merged draws",
         {t1.get(), t2.get(), [](DeviceState&, DrawBatch& a, DrawBatch&) { a.primitiveCalls = 2; }}},
    };
    for (const Case& c : differ) EXPECT_NE(HashOf(c.frame), base) << c.what;
}

// A copied quad and a run of two quads drawn through a device in one scene,
// the run copied or kept where it lies: the frame's hash.
struct TlVertex {
    float x, y, z, rhw;
    uint32_t diffuse, specular;
    float u, v;
};
uint64_t HashOfDrawnRun(Direct3DDevice::RunVertices life, const std::vector<TlVertex>& run) {
    auto hasher = std::make_shared<DrawListHasher>();
    hasher->CreateTargets(16, 16, 16);
    RenderTargetSurface target(16, 16, DDSCAPS_3DDEVICE, hasher);
    Direct3DDevice device(hasher, &target, D3DDEVICEDESC7{});
    const TlVertex lone[4] = {{0, 0, 0.5f, 1, 0xFF0000FFu, 0xFF000000u, 0, 0},
                              {4, 0, 0.5f, 1, 0xFF0000FFu, 0xFF000000u, 1, 0},
                              {0, 4, 0.5f, 1, 0xFF0000FFu, 0xFF000000u, 0, 1},
                              {4, 4, 0.5f, 1, 0xFF0000FFu, 0xFF000000u, 1, 1}};
    hasher->StartFrame();
    device.BeginScene();
    device.DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX1, lone, 4, 0);
    device.DrawPrimitiveRun(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX1, run.data(), 4, 2, nullptr, life);
    device.EndScene();
    EXPECT_EQ(hasher->FrameBatches(), 1u);
    return hasher->FrameHashes().back();
}

// Vertices count by their values, not by where they lie: a run read where
// its caller keeps it hashes as the same run copied, from any address; one
// bit of a kept vertex changes the hash.
TEST(DrawListHasher, HashesKeptVerticesByTheirValues) {
    using Life = Direct3DDevice::RunVertices;
    std::vector<TlVertex> run;
    for (int i = 0; i < 8; ++i)
        run.push_back({float(i), float(i % 4), 0.25f, 0.5f, 0xFF000000u | uint32_t(i) << 8, 0xFF000000u, 0.5f, 0.125f});
    const uint64_t copied = HashOfDrawnRun(Life::Copied, run);
    const std::vector<TlVertex> elsewhere = run;
    EXPECT_EQ(HashOfDrawnRun(Life::KeptUntilSceneEnds, run), copied);
    EXPECT_EQ(HashOfDrawnRun(Life::KeptUntilSceneEnds, elsewhere), copied);
    std::vector<TlVertex> changed = run;
    changed[6].v = 0x1p-149f;
    EXPECT_NE(HashOfDrawnRun(Life::KeptUntilSceneEnds, changed), copied);
}

TEST(DrawListHasher, KeepsOneHashAFrame) {
    const auto texture = std::make_unique<Texture>(4, 4, ArgbPixelFormat());
    DrawListHasher hasher;
    DeviceState state;
    state.texture[0] = texture.get();
    for (int frame = 0; frame < 3; ++frame) {
        hasher.StartFrame();
        // The same batch every frame, twice in the last.
        for (int draw = 0; draw < (frame == 2 ? 2 : 1); ++draw) hasher.Draw(state, Quad(0.0f, 0xFF000000u));
    }
    ASSERT_EQ(hasher.FrameHashes().size(), 3u);
    EXPECT_EQ(hasher.FrameHashes()[0], hasher.FrameHashes()[1]) << "a frame's hash stands without the frames before";
    EXPECT_NE(hasher.FrameHashes()[1], hasher.FrameHashes()[2]);
    EXPECT_EQ(hasher.FramePrimitiveCalls(), 2u);
}

}  // namespace
