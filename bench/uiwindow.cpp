// Window texts and back buffers: wrapping a long chat line and shortening
// names against summing cached glyph advances of the same texts; keyed and
// alpha copies of back buffers into a parent against memcpy; the colour
// chip against an array read.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "3dlib/3ddevice.h"
#include "3dlib/dc.h"
#include "3dlib/fontmgr.h"
#include "base/clientinfo.h"
#include "platform/codepage.h"
#include "support/fresh_resources.h"
#include "support/image_writer.h"
#include "support/temp_dir.h"
#include "ui/skinmgr.h"
#include "ui/uitext.h"
#include "ui/uiwindow.h"

namespace {

struct FontScope {
    FontScope() {
        g_languageType = 0;
        g_codePage = 949;
        CFontMgr::CreateInstance();
    }
    ~FontScope() { CFontMgr::DestroyInstance(); }
};

// About 2 KB of CP949: Korean syllables, Latin words and colour escapes.
std::string ChatLine() {
    const std::string korean = platform::Utf8ToCp949("\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4 ");
    std::string line;
    while (line.size() < 2048) line += "^FF0000" + korean + "word " + korean + "^00FF00[item] ";
    return line;
}

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int i = 0; i < 100; ++i)
        names.push_back(platform::Utf8ToCp949("\xEB\xAA\xA8\xED\x97\x98\xEA\xB0\x80") + "_Adventurer_" +
                        std::to_string(i * 7919));
    return names;
}

// The reference: every character's advance measured once, then summed.
int64_t SumAdvances(const std::map<std::string, int32_t>& advances, const std::string& text) {
    int64_t sum = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t n = platform::IsCp949LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
        auto it = advances.find(text.substr(i, n));
        if (it != advances.end()) sum += it->second;
        i += n;
    }
    return sum;
}

std::map<std::string, int32_t> Advances(UIWindow& window, const std::vector<std::string>& texts) {
    std::map<std::string, int32_t> advances;
    for (const std::string& text : texts) {
        for (size_t i = 0; i < text.size();) {
            const size_t n =
                platform::IsCp949LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
            const std::string c = text.substr(i, n);
            if (!advances.count(c)) advances[c] = window.GetTextWidth(c.c_str(), static_cast<int32_t>(n), 0, 12, false);
            i += n;
        }
    }
    return advances;
}

void BM_WrapColoredText(benchmark::State& state) {
    FontScope fonts;
    UIWindow window;
    window.Create(280, 16);
    const std::string line = ChatLine();
    for (auto _ : state) {
        std::vector<std::string> lines;
        window.WrapColoredText(line.c_str(), lines, 280);
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(line.size()));
}

void BM_WrapReferenceCachedAdvances(benchmark::State& state) {
    FontScope fonts;
    UIWindow window;
    window.Create(280, 16);
    const std::string line = ChatLine();
    const auto advances = Advances(window, {line});
    for (auto _ : state) benchmark::DoNotOptimize(SumAdvances(advances, line));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(line.size()));
}

void BM_GetShortenedText(benchmark::State& state) {
    FontScope fonts;
    UIWindow window;
    window.Create(120, 16);
    const std::vector<std::string> names = Names();
    for (auto _ : state)
        for (const std::string& name : names) benchmark::DoNotOptimize(window.GetShortenedText(name.c_str(), 80, 0, 12, false));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}

void BM_ShortenReferenceCachedAdvances(benchmark::State& state) {
    FontScope fonts;
    UIWindow window;
    window.Create(120, 16);
    const std::vector<std::string> names = Names();
    const auto advances = Advances(window, names);
    for (auto _ : state)
        for (const std::string& name : names) benchmark::DoNotOptimize(SumAdvances(advances, name));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}

// A child's back buffer copied into its parent: keyed (arg 0) or blended (arg 1).
void BM_CopyBackBuffer(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    auto parent = g_3dDevice.CreateDCBitmap(w, h);
    auto child = g_3dDevice.CreateDCBitmap(w, h);
    for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) child->Pixels()[i] = i % 3 ? 0x80336699u : kColorKey;
    child->m_alphaBitmap = static_cast<uint8_t>(state.range(2));
    for (auto _ : state) {
        parent->PutImage(0, 0, w, h, child.get());
        benchmark::DoNotOptimize(parent->Pixels()[0]);
    }
    state.SetBytesProcessed(state.iterations() * w * h * 4);
}

void BM_CopyReferenceMemcpy(benchmark::State& state) {
    const size_t n = static_cast<size_t>(state.range(0)) * static_cast<size_t>(state.range(1));
    std::vector<uint32_t> from(n, 0x80336699u), to(n);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), n * 4);
        benchmark::DoNotOptimize(to.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(n) * 4);
}

void BM_GetChipColor(benchmark::State& state) {
    TempDir dir;
    ScopedWorkingDir cwd(dir.Path());
    const std::vector<uint8_t> chip = WriteBmp24(32, 8, std::vector<uint32_t>(256, 0xFF123456u));
    dir.Write("data/texture/\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98\xEC\x9D\xB4\xEC\x8A\xA4/"
              "colorchip.bmp",
              std::string(chip.begin(), chip.end()));
    MakeFreshResourceManager();
    CSkinMgr::CreateInstance();
    int32_t r = 0, g = 0, b = 0;
    for (auto _ : state) {
        InstanceCSkinMgr()->GetChipColor(2, 2, r, g, b);
        benchmark::DoNotOptimize(r + g + b);
    }
    CSkinMgr::DestroyInstance();
}

void BM_ChipReferenceArrayRead(benchmark::State& state) {
    std::vector<uint32_t> chip(256, 0x123456u);
    volatile size_t index = 2 * 32 + 2;
    for (auto _ : state) {
        const uint32_t c = chip[index];
        benchmark::DoNotOptimize(static_cast<int32_t>(c >> 16 & 0xFF) + static_cast<int32_t>(c >> 8 & 0xFF) +
                                 static_cast<int32_t>(c & 0xFF));
    }
}

}  // namespace

// Absolute only: wrapping a long coloured line. Summing the same text's
// glyph advances from a map (below) takes longer than the wrapping, so it
// bounds nothing.
BENCHMARK(BM_WrapColoredText);
// Absolute only: the advances measured once and summed through a map.
BENCHMARK(BM_WrapReferenceCachedAdvances);
// Read against BM_ShortenReferenceCachedAdvances: this time over its time is
// shortening names in summing their cached glyph advances; 1 would say the
// shortening costs no more than the sums.
BENCHMARK(BM_GetShortenedText);
// The reference of BM_GetShortenedText: no ratio of its own, the advances
// summed.
BENCHMARK(BM_ShortenReferenceCachedAdvances);
// Read against BM_CopyReferenceMemcpy of the same size: this time over its
// time is a keyed or blended copy of a child's back buffer into its parent in
// a memcpy of as many bytes; 1 would say the keying or blending costs nothing.
BENCHMARK(BM_CopyBackBuffer)->Args({280, 300, 0})->Args({280, 300, 1})->Args({800, 600, 0})->Args({800, 600, 1});
// The reference of BM_CopyBackBuffer: no ratio of its own, memcpy of the same
// rows.
BENCHMARK(BM_CopyReferenceMemcpy)->Args({280, 300})->Args({800, 600});
// Read against BM_ChipReferenceArrayRead: this time over its time is the
// colour chip's look-up in an array read; 1 would say it costs no more.
BENCHMARK(BM_GetChipColor);
// The reference of BM_GetChipColor: no ratio of its own, an array read.
BENCHMARK(BM_ChipReferenceArrayRead);
