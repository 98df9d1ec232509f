// Texture uploads and the sprite cache: converting a 256 x 256 ARGB picture
// into each texture format against a plain memcpy of as many bytes, and
// decoding run-length palette frames into cache cells (pixels per second).
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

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
BENCHMARK(BM_SpriteCellDecode);

}  // namespace
