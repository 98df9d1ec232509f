// The word filter on a 200-byte chat line against 5,000 forbidden words,
// beside memmem of each word over the same line (the search with no
// character stepping, case folding or link skipping).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/clientinfo.h"
#include "ui/wordfilter.h"

namespace {

std::vector<std::string> Words() {
    std::vector<std::string> words;
    for (int i = 0; i < 5000; ++i) words.push_back("w" + std::to_string(i * 7919) + "x");
    return words;
}

// 200 bytes of Latin words, double-byte syllables and one item link; no
// forbidden word in it, so every word is tried everywhere.
std::string Line() {
    std::string line;
    while (line.size() < 200) line += "Hello adventurer \xC7\xD1\xB1\xDB <ITEML>000000jn&00</ITEML> ";
    line.resize(200);
    return line;
}

void BM_FilterText(benchmark::State& state) {
    g_codePage = 949;
    CWordFilter filter;
    for (const std::string& word : Words()) filter.AddWord(word);
    const std::string line = Line();
    for (auto _ : state) {
        std::string text = line;
        filter.FilterText(nullptr, text);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_FilterText);

void BM_MemmemEachWord(benchmark::State& state) {
    const std::vector<std::string> words = Words();
    const std::string line = Line();
    for (auto _ : state) {
        int found = 0;
        for (const std::string& word : words)
            found += memmem(line.data(), line.size(), word.data(), word.size()) != nullptr;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_MemmemEachWord);

}  // namespace
