// The word filter on a 200-byte chat line against 5,000 forbidden words,
// absolute only: a plain filter of the same line (copied, folded to lower
// case, memmem of each word over the folded copy and every word found masked
// as typed) scans the line once a word, a way slower than the best one, so
// it bounds nothing; it runs once, untimed, to tell what the line holds. The
// words start with letters spread over the alphabet and with double-byte
// syllables, and the line holds a dozen of them, so that the filter tries
// words at nearly every character and masks some.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/clientinfo.h"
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

// The characters of a CP949 text: a byte from 0x81 leads a double-byte one.
size_t CharCount(const std::string& text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i, ++count)
        if (static_cast<unsigned char>(text[i]) >= 0x81 && i + 1 < text.size()) ++i;
    return count;
}

// The filter's work done plainly: the line folded to lower case (the byte
// after a lead byte kept), every place of each word in the folded copy
// found with memmem, and for each the first exact place of the word left in
// the text as typed masked, one star per character. Answers the words found.
int PlainFilter(const std::string& line, const std::vector<std::string>& words, std::string& masked) {
    masked = line;
    std::string lower = line;
    for (size_t i = 0; i < lower.size(); ++i) {
        const auto c = static_cast<unsigned char>(lower[i]);
        if (c >= 0x81)
            ++i;
        else if (c >= 'A' && c <= 'Z')
            lower[i] = static_cast<char>(c + 32);
    }
    int found = 0;
    for (const std::string& word : words) {
        const char* from = lower.data();
        const char* const end = lower.data() + lower.size();
        while (const void* at = memmem(from, static_cast<size_t>(end - from), word.data(), word.size())) {
            ++found;
            from = static_cast<const char*>(at) + word.size();
            if (const void* exact = memmem(masked.data(), masked.size(), word.data(), word.size()))
                masked.replace(static_cast<size_t>(static_cast<const char*>(exact) - masked.data()), word.size(),
                               CharCount(word), '*');
        }
    }
    return found;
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
    std::string text, plain;
    for (auto _ : state) {
        text = line;
        filter.FilterText(nullptr, text);
        benchmark::DoNotOptimize(text);
    }
    // What there was to do: the stars the filter wrote, and the words the
    // plain filter finds (capitals folded) with the stars it writes.
    const int found = PlainFilter(line, words, plain);
    state.counters["masked_bytes"] = static_cast<double>(std::count(text.begin(), text.end(), '*'));
    state.counters["reference_masked_bytes"] = static_cast<double>(std::count(plain.begin(), plain.end(), '*'));
    state.counters["words_found"] = found;
    if (std::count(text.begin(), text.end(), '*') == 0) state.SkipWithError("the line held no forbidden word");
}
// Absolute only (see above): the time of one line through the filter.
BENCHMARK(BM_FilterTextVsMemmem)->Unit(benchmark::kMicrosecond);

}  // namespace
