// The word filter on a 200-byte chat line against 5,000 forbidden words,
// beside memmem of each word over the same line (the search with no
// character stepping, case folding or link skipping), in the same loop. The
// words start with letters spread over the alphabet and with double-byte
// syllables, and the line holds a dozen of them, so that the filter tries
// words at nearly every character and masks some.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/clientinfo.h"
#include "interleaved.h"
#include "ui/wordfilter.h"

namespace {

constexpr int kWords = 5000;
// Double-byte syllables (CP949) that start some of the words.
constexpr const char* kSyllables[] = {"\xC7\xD1", "\xB1\xDB", "\xB0\xA1", "\xB3\xAA"};

// Word i: a first letter that walks the alphabet (every ninth a syllable),
// then letters drawn from i, 4 to 7 bytes in all.
std::string Word(int i) {
    std::string word;
    if (i % 9 == 8)
        word = kSyllables[i % 4];
    else
        word = static_cast<char>('a' + i % 26);
    uint32_t x = static_cast<uint32_t>(i) * 2654435761u;
    const size_t length = 4 + static_cast<size_t>(i % 4);
    while (word.size() < length) {
        word += static_cast<char>('a' + x % 26);
        x = x / 26 + 7919u;
    }
    return word;
}

std::vector<std::string> Words() {
    std::vector<std::string> words;
    for (int i = 0; i < kWords; ++i) words.push_back(Word(i));
    return words;
}

// 200 bytes: a dozen forbidden words (some in capitals) among plain ones,
// double-byte syllables and one item link.
std::string Line() {
    std::string line;
    for (int i = 0; line.size() < 200; ++i) {
        std::string word = Word(i * 397 % kWords);
        if (i % 3 == 0)
            std::transform(word.begin(), word.end(), word.begin(),
                           [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
        line += word + " hello \xC7\xD1\xB1\xDB ";
        if (i == 2) line += "<ITEML>000000jn&00</ITEML> ";
    }
    line.resize(200);
    return line;
}

void BM_FilterTextVsMemmem(benchmark::State& state) {
    g_codePage = 949;
    CWordFilter filter;
    const std::vector<std::string> words = Words();
    for (const std::string& word : words) filter.AddWord(word);
    const std::string line = Line();
    std::string text;
    int found = 0;
    effectbench::RunInterleaved(
        state,
        [&] {
            text = line;
            filter.FilterText(nullptr, text);
            benchmark::DoNotOptimize(text);
        },
        [&] {
            found = 0;
            for (const std::string& word : words)
                found += memmem(line.data(), line.size(), word.data(), word.size()) != nullptr;
            benchmark::DoNotOptimize(found);
        });
    // What the filter had to do: the stars it wrote, and the words that
    // stand in the line as they are (capitals aside).
    state.counters["masked_bytes"] = static_cast<double>(std::count(text.begin(), text.end(), '*'));
    state.counters["words_found_as_written"] = found;
    if (std::count(text.begin(), text.end(), '*') == 0) state.SkipWithError("the line held no forbidden word");
}
BENCHMARK(BM_FilterTextVsMemmem)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
