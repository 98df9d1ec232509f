// Text drawing into a window back buffer: glyphs per second through a text
// context with the font's glyph cache warm, for Latin and Korean lines, and
// the measuring that word wrapping does.
#include <benchmark/benchmark.h>

#include <cstring>

#include "3dlib/dc.h"
#include "3dlib/fontmgr.h"
#include "3dlib/textdc.h"
#include "base/clientinfo.h"
#include "platform/gdi.h"

namespace {

// 40 characters each.
constexpr const char* kLatin = "The quick brown fox jumps over lazy dogs";
// "가나다라마바사아자차" four times, CP949.
constexpr const char* kKorean =
    "\xB0\xA1\xB3\xAA\xB4\xD9\xB6\xF3\xB8\xB6\xB9\xD9\xBB\xE7\xBE\xC6\xC0\xDA\xC2\xF7"
    "\xB0\xA1\xB3\xAA\xB4\xD9\xB6\xF3\xB8\xB6\xB9\xD9\xBB\xE7\xBE\xC6\xC0\xDA\xC2\xF7"
    "\xB0\xA1\xB3\xAA\xB4\xD9\xB6\xF3\xB8\xB6\xB9\xD9\xBB\xE7\xBE\xC6\xC0\xDA\xC2\xF7"
    "\xB0\xA1\xB3\xAA\xB4\xD9\xB6\xF3\xB8\xB6\xB9\xD9\xBB\xE7\xBE\xC6\xC0\xDA\xC2\xF7";

struct FontScope {
    FontScope() {
        g_languageType = 0;
        CFontMgr::CreateInstance();
    }
    ~FontScope() { CFontMgr::DestroyInstance(); }
};

void DrawLines(benchmark::State& state, const char* text) {
    FontScope fonts;
    CDCBitmap bitmap(1024, 32);
    const int length = static_cast<int>(std::strlen(text));
    for (auto _ : state) {
        CTextDC dc(&bitmap);
        dc.SetFont(0, 12, false, false);
        dc.SetTextColor(0xFFFFFF);
        dc.TextOut(2, 2, text, length);
        benchmark::DoNotOptimize(bitmap.m_pixels[0]);
    }
    state.SetItemsProcessed(state.iterations() * 40);
    state.SetLabel("items = glyphs");
}

void BM_TextOutLatin(benchmark::State& state) { DrawLines(state, kLatin); }
void BM_TextOutKorean(benchmark::State& state) { DrawLines(state, kKorean); }

void BM_GetTextExtent(benchmark::State& state) {
    FontScope fonts;
    CDCBitmap bitmap(16, 16);
    const int length = static_cast<int>(std::strlen(kLatin));
    for (auto _ : state) {
        CTextDC dc(&bitmap);
        dc.SetFont(0, 12, false, false);
        platform::SIZE size;
        dc.GetTextExtent(kLatin, length, &size);
        benchmark::DoNotOptimize(size.cx);
    }
    state.SetItemsProcessed(state.iterations() * 40);
}

// No reference: Latin glyphs written per second with a warm glyph cache,
// read against BM_TextOutKorean.
BENCHMARK(BM_TextOutLatin);
// No reference: Korean glyphs written per second with a warm glyph cache,
// read against BM_TextOutLatin.
BENCHMARK(BM_TextOutKorean);
// No reference: the measuring that word wrapping does, per line.
BENCHMARK(BM_GetTextExtent);

}  // namespace
