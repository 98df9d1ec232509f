// Texture uploads and the sprite cache: converting a 256 x 256 ARGB picture
// into each texture format against a plain memcpy of as many bytes, decoding
// run-length palette frames into cache cells (pixels per second), and finding
// a cached frame among thousands against a plain hash map of as many keys.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <unordered_map>
#include <utility>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/spritecache.h"
#include "3dlib/texture.h"
#include "resource/sprres.h"

namespace {

constexpr int kSide = 256;

std::vector<uint32_t> Picture() {
    std::vector<uint32_t> pixels(kSide * kSide);
    std::mt19937 random(3);
    for (auto& p : pixels) p = random();
    return pixels;
}

void BM_TextureUpdate(benchmark::State& state) {
    const auto format = static_cast<int>(state.range(0));
    const auto picture = Picture();
    CTexture texture(kSide, kSide, format);
    for (auto _ : state) {
        texture.Update(0, 0, kSide, kSide, picture.data(), false, 0);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSide * kSide * 4);
}
// Read against BM_MemcpyPicture: this time over its time is converting the
// picture into each texture format in a plain memcpy of its bytes; 1 would
// say the conversion costs no more than the copy.
BENCHMARK(BM_TextureUpdate)->Arg(TEXFMT_A1R5G5B5)->Arg(TEXFMT_A4R4G4B4)->Arg(TEXFMT_R5G6B5)->Arg(TEXFMT_A8R8G8B8);

// The same bytes of source moved with memcpy: the ceiling of any upload.
void BM_MemcpyPicture(benchmark::State& state) {
    const auto picture = Picture();
    std::vector<uint32_t> target(picture.size());
    for (auto _ : state) {
        std::memcpy(target.data(), picture.data(), picture.size() * 4);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSide * kSide * 4);
}
// The reference of BM_TextureUpdate: no ratio of its own, the same bytes of
// source moved with memcpy.
BENCHMARK(BM_MemcpyPicture);

// A 100 x 120 character frame: about a third transparent runs, the rest indices.
void BM_SpriteCellDecode(benchmark::State& state) {
    constexpr int kW = 100, kH = 120;
    std::vector<uint8_t> indices(kW * kH);
    std::mt19937 random(5);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) indices[y * kW + x] = (x < 20 || x > 80) ? 0 : static_cast<uint8_t>(1 + random() % 255);
    const std::vector<uint8_t> encoded = CSprRes::EncodeImage(indices.data(), kW, kH);
    uint32_t palette[256];
    for (uint32_t i = 0; i < 256; ++i) palette[i] = 0x8000u | i * 97;
    std::vector<uint16_t> cell(128 * 128);
    for (auto _ : state) {
        DecodeSpriteCell(reinterpret_cast<uint8_t*>(cell.data()), 256, 128, 128, encoded.data(), encoded.size(), kW,
                         kH, palette);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kW * kH);
}
// No reference: run-length palette frames decoded into cache cells, pixels
// per second.
BENCHMARK(BM_SpriteCellDecode);

// Frames of 32 x 32: 64 to a page, range(0) pages of one bucket filled.
struct CachedFrames {
    explicit CachedFrames(int pages) {
        const std::vector<uint8_t> pixels(32 * 32, 1);
        const std::vector<uint8_t> encoded = CSprRes::EncodeImage(pixels.data(), 32, 32);
        for (uint32_t i = 0; i < 256; ++i) palette[i] = 0x8000u | i;
        for (int i = 0; i < pages * 64; ++i) {
            auto frame = std::make_unique<CSprImage>();
            frame->m_width = 32;
            frame->m_height = 32;
            frame->m_encoded = encoded;
            frames.push_back(std::move(frame));
        }
        // Looked up in a scattered order, as a frame's sprites come.
        for (size_t i = 0; i < frames.size(); ++i) order.push_back(i * 7919 % frames.size());
    }
    std::vector<std::unique_ptr<CSprImage>> frames;
    std::vector<size_t> order;
    uint32_t palette[256];
};

void BM_SpriteCacheFind(benchmark::State& state) {
    CachedFrames cached(static_cast<int>(state.range(0)));
    CRenderer renderer(nullptr, 0);
    TexRect rect;
    for (auto& frame : cached.frames) renderer.CacheSprite(frame.get(), cached.palette, &rect);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderer.FindCachedSprite(cached.frames[cached.order[i]].get(), cached.palette, &rect));
        if (++i == cached.order.size()) i = 0;
    }
    state.counters["frames"] = static_cast<double>(cached.frames.size());
}
// Read against BM_HashMapFindOfAsManyFrames of the same argument: this time
// over its time is finding a cached frame in a plain hash map find of as many
// keys; 1 would say the cache finds as fast as a hash map.
BENCHMARK(BM_SpriteCacheFind)->Arg(1)->Arg(16)->Arg(48);

// The same keys in a plain hash map: the floor of any look-up by frame.
void BM_HashMapFindOfAsManyFrames(benchmark::State& state) {
    CachedFrames cached(static_cast<int>(state.range(0)));
    std::unordered_map<const CSprImage*, TexRect> map;
    for (auto& frame : cached.frames) map.emplace(frame.get(), TexRect{});
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.find(cached.frames[cached.order[i]].get()));
        if (++i == cached.order.size()) i = 0;
    }
}
// The reference of BM_SpriteCacheFind: no ratio of its own, the same keys in
// a plain hash map.
BENCHMARK(BM_HashMapFindOfAsManyFrames)->Arg(1)->Arg(16)->Arg(48);

// Caching one more frame once every cell of the bucket is taken and fresh:
// the cache must look past every page before it makes a new one.
void BM_SpriteCacheNewFrameWhenFull(benchmark::State& state) {
    CachedFrames cached(static_cast<int>(state.range(0)));
    CachedFrames extra(1);
    CRenderer renderer(nullptr, 0);
    TexRect rect;
    for (auto& frame : cached.frames) renderer.CacheSprite(frame.get(), cached.palette, &rect);
    size_t i = 0;
    for (auto _ : state) {
        // Each new frame takes the next cell of the newest page.
        benchmark::DoNotOptimize(renderer.CacheSprite(extra.frames[i].get(), extra.palette, &rect));
        if (++i == extra.frames.size()) {
            state.PauseTiming();
            renderer.ClearSpriteCache();
            for (auto& frame : cached.frames) renderer.CacheSprite(frame.get(), cached.palette, &rect);
            i = 0;
            state.ResumeTiming();
        }
    }
}
// No reference: caching one more frame into a full bucket; its growth over
// the arguments is what is watched.
BENCHMARK(BM_SpriteCacheNewFrameWhenFull)->Arg(1)->Arg(16)->Arg(48);

}  // namespace
