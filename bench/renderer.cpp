// A town frame of 5,000 sprite quads (50 textures, spread over the screen),
// 20,000 model triangles and 3,000 ground quads: the renderer's add, fog and sort against a plain std::sort of as
// many keys, and the whole frame through the device to a back end that only
// counts (CPU time per frame, and draw calls per primitive after merging).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "3dlib/renderer.h"
#include "platform/d3ddevice.h"

namespace {

constexpr int kSprites = 5000;
constexpr int kTriangles = 20000;
constexpr int kGround = 3000;

CTexture* FakeTexture(int i) { return reinterpret_cast<CTexture*>(static_cast<uintptr_t>(0x10000 + 64 * i)); }

// One device texture per fake handle, so texture changes split the draws.
std::vector<std::unique_ptr<platform::Texture>>* g_textures = nullptr;
platform::Texture* DeviceTexture(CTexture* t) {
    const size_t i = (reinterpret_cast<uintptr_t>(t) - 0x10000) / 64;
    return g_textures && i < g_textures->size() ? (*g_textures)[i].get() : nullptr;
}

// A sprite's side on the screen, in pixels.
constexpr float kSpriteSide = 24.0f;

struct Scene {
    std::vector<TLVertex> triangleVertices;
    std::vector<float> depths;  // rhw of every primitive
    std::vector<std::pair<float, float>> spritePlaces;  // top left corners over a 1024 x 768 screen
    explicit Scene() : triangleVertices(kTriangles * 3) {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> distance(20.0f, 1400.0f);
        for (auto& v : triangleVertices) v.rhw = 1.0f / distance(random);
        for (int i = 0; i < kSprites + kTriangles + kGround; ++i) depths.push_back(1.0f / distance(random));
        std::uniform_real_distribution<float> x(0.0f, 1024.0f - kSpriteSide), y(0.0f, 768.0f - kSpriteSide);
        for (int i = 0; i < kSprites; ++i) spritePlaces.emplace_back(x(random), y(random));
    }
};

// Fills a frame as the world, the objects and the ground would. The ground
// goes as the ground queues it under the default options: lightmapped quads
// in one pass, or base quads when lightmaps are off.
void AddFrame(CRenderer& r, Scene& scene, bool lightmapped) {
    size_t d = 0;
    for (int i = 0; i < kSprites; ++i) {
        RenderQuadPrim* q = r.BorrowQuadPrimitive();
        const auto [left, top] = scene.spritePlaces[static_cast<size_t>(i)];
        for (int k = 0; k < 4; ++k) {
            q->quad[k].x = left + static_cast<float>(k % 2) * kSpriteSide;
            q->quad[k].y = top + static_cast<float>(k / 2) * kSpriteSide;
            q->quad[k].rhw = scene.depths[d];
        }
        ++d;
        q->texture = FakeTexture(i % 50);
        q->kind = 1;
        r.AddPrimitive(q, 0x1);
    }
    for (int i = 0; i < kTriangles; ++i) {
        RenderPrim* p = r.BorrowPrimitive();
        p->vertices = &scene.triangleVertices[static_cast<size_t>(i) * 3];
        p->vertexCount = 3;
        p->primType = 4;
        p->texture = FakeTexture(100 + i % 20);
        r.AddPrimitive(p, 0);
    }
    for (int i = 0; i < kGround; ++i) {
        if (lightmapped) {
            RenderMultiTexPrim* q = r.BorrowMultiTexQuad();
            q->vertexCount = 4;
            q->indices = nullptr;
            q->indexCount = 0;
            q->primType = 5;
            for (int k = 0; k < 4; ++k) q->vertices[k].rhw = scene.depths[d];
            q->texture0 = FakeTexture(200 + i % 10);
            q->texture1 = FakeTexture(205);
            r.AddLightmapPrim(q);
        } else {
            RenderQuadPrim* q = r.BorrowQuadPrimitive();
            for (auto& v : q->quad) v.rhw = scene.depths[d];
            q->texture = FakeTexture(200 + i % 10);
            r.AddPrimitive(q, 0x800);
        }
        ++d;
    }
}

// A back end that keeps nothing: a frame costs the same on the hundredth
// iteration as on the first.
class CountingRasterizer : public platform::Rasterizer {
public:
    bool CreateTargets(uint32_t, uint32_t, uint32_t) override { return true; }
    void Clear(const platform::D3DVIEWPORT7&, uint32_t, uint32_t, float) override {}
    void Draw(const platform::DeviceState&, const platform::DrawBatch& batch) override {
        ++draws_;
        primitives_ += batch.primitiveCalls;
        vertices_ += batch.VertexCount();
    }
    void ReadPixels(uint32_t*, uint32_t) override {}
    void WritePixels(const uint32_t*, uint32_t) override {}
    bool Present(const platform::RECT&, const platform::RECT&) override { return true; }
    void ForgetTexture(const platform::Texture*) override {}
    uint64_t DrawCount() const override { return draws_; }
    uint32_t CreateOffscreenTarget(uint32_t, uint32_t) override { return 0; }
    void DeleteOffscreenTarget(uint32_t) override {}
    void SelectTarget(uint32_t) override {}
    uint32_t SelectedTarget() const override { return 0; }
    uint64_t Primitives() const { return primitives_; }
    uint64_t Vertices() const { return vertices_; }

private:
    uint64_t draws_ = 0, primitives_ = 0, vertices_ = 0;
};

void BM_RendererAddFogSort(benchmark::State& state) {
    Scene scene;
    CRenderer renderer(nullptr, 4);
    renderer.SetSize(1024, 768);
    renderer.m_vertexFogSupported = 1;
    for (auto _ : state) {
        AddFrame(renderer, scene, false);
        renderer.FlushPrimitives();  // no device: the lists are sorted, nothing is drawn
        renderer.ResetLists();
    }
    state.SetItemsProcessed(state.iterations() * (kSprites + kTriangles + kGround));
}
// Read against BM_StdSortOfAsManyKeys: this time over its time is the
// renderer's add, fog and sort of the town frame in a plain std::sort of as
// many keys; 1 would say filing and fogging cost nothing beside the sort.
BENCHMARK(BM_RendererAddFogSort)->Unit(benchmark::kMicrosecond);

void BM_StdSortOfAsManyKeys(benchmark::State& state) {
    Scene scene;
    std::vector<float> keys;
    for (auto _ : state) {
        keys = scene.depths;
        std::sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scene.depths.size()));
}
// The reference of BM_RendererAddFogSort: no ratio of its own, std::sort of
// as many keys.
BENCHMARK(BM_StdSortOfAsManyKeys)->Unit(benchmark::kMicrosecond);

// The town frame through the device. Per frame: the client's draw calls
// that reached the device (every sprite, triangle and ground quad), the
// back end's draws after merging, and their ratio.
void BM_TownFrame(benchmark::State& state) {
    Scene scene;
    auto backend = std::make_shared<CountingRasterizer>();
    backend->CreateTargets(1024, 768, 16);
    platform::RenderTargetSurface target(1024, 768, platform::DDSCAPS_3DDEVICE, backend);
    platform::Direct3DDevice device(backend, &target, platform::D3DDEVICEDESC7{});
    std::vector<std::unique_ptr<platform::Texture>> textures;
    for (int i = 0; i < 210; ++i) textures.push_back(std::make_unique<platform::Texture>(4, 4, platform::ArgbPixelFormat()));
    g_textures = &textures;
    CRenderer renderer(nullptr, 4);
    renderer.SetSize(1024, 768);
    renderer.m_device = &device;
    renderer.SetDeviceTextureSource(DeviceTexture);
    uint64_t calls = 0, draws = 0, reached = 0;
    for (auto _ : state) {
        device.ResetStats();
        const uint64_t before = backend->Primitives();
        AddFrame(renderer, scene, true);
        renderer.DrawScene();
        calls = device.Stats().primitiveCalls;
        draws = device.Stats().backendDraws;
        reached = backend->Primitives() - before;
    }
    g_textures = nullptr;
    state.counters["primitives"] = static_cast<double>(calls);
    state.counters["reached_backend"] = static_cast<double>(reached);
    state.counters["draw_calls"] = static_cast<double>(draws);
    state.counters["draws_per_primitive"] = calls ? static_cast<double>(draws) / static_cast<double>(calls) : 0.0;
    state.counters["primitives_per_draw"] = draws ? static_cast<double>(calls) / static_cast<double>(draws) : 0.0;
}
// No reference: the town frame's CPU time through the device, read against a
// 16.7 ms frame, with the draws after merging per client draw as a counter.
BENCHMARK(BM_TownFrame)->Unit(benchmark::kMillisecond);

}  // namespace
