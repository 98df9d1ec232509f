// Sprite run-length decoding and palette conversion against memcpy of the
// same output size; PNG and JPEG decoding through the image resource against
// the libraries' own decode of the same files into the same pixel format.
#include <benchmark/benchmark.h>
#include <png.h>
// jpeglib.h needs size_t and FILE first.
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "3dlib/palette.h"
#include "interleaved.h"
#include "resource/bitmapres.h"
#include "resource/sprres.h"
#include "support/image_writer.h"

namespace {
constexpr int kSide = 256;

// A sprite-like picture: a transparent border around a textured body.
std::vector<uint8_t> SpritePixels() {
    std::vector<uint8_t> p(kSide * kSide, 0);
    for (int y = 40; y < 216; ++y)
        for (int x = 60; x < 196; ++x) p[y * kSide + x] = static_cast<uint8_t>(1 + (x * 7 + y * 3) % 200);
    return p;
}

// A photograph-like picture: patches of different colours with hard edges
// between them, a slow shading across each, and grain on every pixel, so the
// compressed file carries detail in every block (a smooth gradient would not).
std::vector<uint32_t> Photo() {
    std::vector<uint32_t> p(kSide * kSide);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> grain(-24, 24);
    static constexpr int kPatch[6][3] = {{180, 120, 60}, {40, 90, 30}, {200, 200, 210},
                                         {90, 60, 140}, {20, 20, 25},  {230, 170, 90}};
    const auto clamp = [](int v) { return static_cast<uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Slanted borders, so edges cross the 8 x 8 blocks at every angle.
            const int patch = ((x + y / 3) / 37 * 5 + (y + x / 5) / 29 * 3) % 6;
            const int shade = (x + y) / 16 - 16;
            const int r = kPatch[patch][0] + shade + grain(random);
            const int g = kPatch[patch][1] + shade + grain(random);
            const int b = kPatch[patch][2] + shade + grain(random);
            p[y * kSide + x] = 0xFF000000u | clamp(r) << 16 | clamp(g) << 8 | clamp(b);
        }
    return p;
}

void BM_SpriteDecode(benchmark::State& state) {
    const auto pixels = SpritePixels();
    const auto encoded = CSprRes::EncodeImage(pixels.data(), kSide, kSide);
    std::vector<uint8_t> out;
    for (auto _ : state) {
        CSprRes::DecodeImage(encoded, kSide, kSide, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSide * kSide);
}
// Read against BM_SpriteMemcpy: this time over its time is decoding a sprite's
// run-length picture in memcpy of the same output size; 1 would say the
// decode costs no more than writing its pixels.
BENCHMARK(BM_SpriteDecode);

void BM_SpriteMemcpy(benchmark::State& state) {
    const auto pixels = SpritePixels();
    std::vector<uint8_t> out(pixels.size());
    for (auto _ : state) {
        std::memcpy(out.data(), pixels.data(), pixels.size());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSide * kSide);
}
// The reference of BM_SpriteDecode: no ratio of its own, memcpy of the
// decoded size.
BENCHMARK(BM_SpriteMemcpy);

void BM_PaletteConvert(benchmark::State& state) {
    std::vector<uint8_t> entries(1024);
    for (size_t i = 0; i < entries.size(); ++i) entries[i] = static_cast<uint8_t>(i * 37);
    uint32_t out[256];
    for (auto _ : state) {
        ConvertPaletteTo16Bit(out, entries.data(), 256);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 1024);
}
// Read against BM_PaletteMemcpy: this time over its time is converting a
// palette picture to 32-bit pixels in memcpy of the same output size; 1 would
// say the conversion costs no more than writing its pixels.
BENCHMARK(BM_PaletteConvert);

void BM_PaletteMemcpy(benchmark::State& state) {
    std::vector<uint8_t> entries(1024, 7);
    uint32_t out[256];
    for (auto _ : state) {
        std::memcpy(out, entries.data(), 1024);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 1024);
}
// The reference of BM_PaletteConvert: no ratio of its own, memcpy of the
// converted size.
BENCHMARK(BM_PaletteMemcpy);

void BM_PngResource(benchmark::State& state) {
    const auto png = WritePngRgba(kSide, kSide, Photo());
    for (auto _ : state) {
        CBitmapRes bitmap;
        benchmark::DoNotOptimize(bitmap.LoadFromMemory("a.png", png.data(), png.size(), false));
    }
}
// Read against BM_PngLibrary: this time over its time is the image resource's
// PNG decode in the library's own decode of the same file into the same pixel
// format; 1 would say the resource adds nothing.
BENCHMARK(BM_PngResource);

void BM_PngLibrary(benchmark::State& state) {
    const auto png = WritePngRgba(kSide, kSide, Photo());
    std::vector<uint8_t> out(kSide * kSide * 4);
    for (auto _ : state) {
        png_image image;
        std::memset(&image, 0, sizeof(image));
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&image, png.data(), png.size());
        image.format = PNG_FORMAT_BGRA;
        png_image_finish_read(&image, nullptr, out.data(), 0, nullptr);
        benchmark::DoNotOptimize(out.data());
    }
}
// The reference of BM_PngResource: no ratio of its own, the library's own
// decode of the same file.
BENCHMARK(BM_PngLibrary);

// The resource's decode beside the library's own decode of the same file in
// the same loop. The reference reads as many rows per library call as the
// resource does, into the same pixel format (0xAARRGGBB words, blue first
// in memory) and a new block per picture; it leaves out the colour key.
void BM_JpegResourceVsLibrary(benchmark::State& state) {
    const auto jpg = WriteJpeg(kSide, kSide, Photo(), 90);
    effectbench::RunInterleaved(
        state,
        [&] {
            CBitmapRes bitmap;
            benchmark::DoNotOptimize(bitmap.LoadFromMemory("a.jpg", jpg.data(), jpg.size(), false));
        },
        [&] {
            auto out = std::make_unique_for_overwrite<uint8_t[]>(kSide * kSide * 4);
            jpeg_decompress_struct info;
            jpeg_error_mgr err;
            info.err = jpeg_std_error(&err);
            jpeg_create_decompress(&info);
            jpeg_mem_src(&info, jpg.data(), static_cast<unsigned long>(jpg.size()));
            jpeg_read_header(&info, TRUE);
            info.out_color_space = JCS_EXT_BGRA;
            jpeg_start_decompress(&info);
            JSAMPROW rows[CBitmapRes::kJpegRowsPerRead];
            while (info.output_scanline < info.output_height) {
                const JDIMENSION first = info.output_scanline;
                const JDIMENSION batch =
                    std::min<JDIMENSION>(CBitmapRes::kJpegRowsPerRead, info.output_height - first);
                for (JDIMENSION i = 0; i < batch; ++i)
                    rows[i] = out.get() + static_cast<size_t>(first + i) * kSide * 4;
                jpeg_read_scanlines(&info, rows, batch);
            }
            jpeg_finish_decompress(&info);
            jpeg_destroy_decompress(&info);
            benchmark::DoNotOptimize(out.get());
        });
}
// Ratio: the image resource's JPEG decode over the library's own decode of the
// same file into the same pixel format, as many rows a call; 1 would say the
// resource adds nothing (the colour key aside).
BENCHMARK(BM_JpegResourceVsLibrary)->UseManualTime();
}  // namespace
