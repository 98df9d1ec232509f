#include "ui/wordfilter.h"

#include <cstring>

#include "base/clientinfo.h"
#include "platform/codepage.h"

CWordFilter g_wordFilter;

namespace {

constexpr const char kWordFilterLinkOpen[] = "<iteml>";
constexpr const char kWordFilterLinkClose[] = "</iteml>";

const char* WordFilterNextChar(const char* p) { return platform::CharNextExA(g_codePage, p); }

size_t WordFilterCharCount(const char* word) {
    size_t n = 0;
    for (const char* p = word; *p; p = WordFilterNextChar(p)) ++n;
    return n;
}

char WordFilterLowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether the text starts an item link at `at` (the tag in any case), and
// where the link ends when it does.
size_t WordFilterLinkEnd(const std::string& text, size_t at) {
    constexpr size_t open = sizeof kWordFilterLinkOpen - 1, close = sizeof kWordFilterLinkClose - 1;
    if (text.size() - at < open) return std::string::npos;
    for (size_t i = 0; i < open; ++i)
        if (WordFilterLowerAscii(text[at + i]) != kWordFilterLinkOpen[i]) return std::string::npos;
    for (size_t p = at + 1; p + close <= text.size(); ++p) {
        size_t i = 0;
        while (i < close && WordFilterLowerAscii(text[p + i]) == kWordFilterLinkClose[i]) ++i;
        if (i == close) return p + close;
    }
    return std::string::npos;
}

// The first exact occurrence of a word in the text, starting at a character
// of g_codePage. Item links are passed over here too: their markup carries
// the item's own data, which a mask inside would spoil while the word the
// scan found outside stayed shown.
size_t FindExactOutsideLinks(const std::string& text, const char* word) {
    const size_t length = std::strlen(word);
    if (length == 0) return std::string::npos;
    size_t at = 0;
    while (at < text.size() && text[at]) {
        const size_t linkEnd = WordFilterLinkEnd(text, at);
        if (linkEnd != std::string::npos) {
            at = linkEnd;
            continue;
        }
        if (text.compare(at, length, word) == 0) return at;
        at = static_cast<size_t>(WordFilterNextChar(text.c_str() + at) - text.c_str());
    }
    return std::string::npos;
}

}  // namespace

char* LowerAscii(char* text) {
    if (!text) return text;
    for (char* p = text; *p;) {
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 'A' && c <= 'Z') *p = static_cast<char>(c - 'A' + 'a');
        char* next = const_cast<char*>(WordFilterNextChar(p));
        if (next == p) break;
        p = next;
    }
    return text;
}

void CWordFilter::Index(const char* word) {
    m_words.push_back(word);
    m_byFirstByte[static_cast<unsigned char>(word[0])].push_back(static_cast<uint32_t>(m_words.size() - 1));
}

void CWordFilter::LoadWords(const char* fileName) {
    std::vector<char*> fields;
    m_reader.LoadTextTable(fields, fileName, 1);
    for (char* field : fields) {
        if (!field || field[std::strspn(field, " \t")] == '\0') continue;
        Index(LowerAscii(field));
    }
}

void CWordFilter::AddWord(const std::string& word) {
    if (word.c_str()[std::strspn(word.c_str(), " \t")] == '\0') return;
    m_added.push_back(word);
    Index(LowerAscii(m_added.back().data()));
}

template <typename Found>
void CWordFilter::Scan(std::string& lower, Found&& found) const {
    size_t at = 0;
    while (at < lower.size() && lower[at]) {
        // Item links are never searched, also one right after another: a word
        // found inside the second would be masked in the link's own data,
        // and the link would no longer read back.
        while (lower.compare(at, sizeof kWordFilterLinkOpen - 1, kWordFilterLinkOpen) == 0) {
            const size_t close = lower.find(kWordFilterLinkClose, at + 1);
            if (close == std::string::npos) break;
            at = close + sizeof kWordFilterLinkClose - 1;
        }
        if (at >= lower.size()) break;
        size_t step = 0;
        for (uint32_t index : m_byFirstByte[static_cast<unsigned char>(lower[at])]) {
            const char* word = m_words[index];
            if (lower.compare(at, std::strlen(word), word) != 0) continue;
            bool stop = false;
            step = found(at, word, stop);
            if (stop) return;
            break;
        }
        at = step ? at + step : static_cast<size_t>(WordFilterNextChar(lower.c_str() + at) - lower.c_str());
    }
}

bool CWordFilter::IsCleanText(const char* text) const {
    if (!text || m_words.empty()) return true;
    std::string lower(text);
    LowerAscii(lower.data());
    bool clean = true;
    Scan(lower, [&](size_t, const char*, bool& stop) {
        clean = false;
        stop = true;
        return size_t{0};
    });
    return clean;
}

bool CWordFilter::MaskText(std::string& text) const {
    if (IsCleanText(text.c_str())) return false;
    FilterText(nullptr, text);
    return true;
}

void CWordFilter::FilterText(char* text, std::string& string) const {
    if (m_words.empty()) return;
    std::string masked = text ? std::string(text) : string;
    std::string lower = masked;
    LowerAscii(lower.data());
    Scan(lower, [&](size_t at, const char* word, bool&) {
        // A word found in the lower-case copy masks the first exact
        // occurrence of it left in the text as typed (a word typed in
        // capitals is found but stays), one asterisk per character.
        const size_t stars = WordFilterCharCount(word);
        const size_t found = FindExactOutsideLinks(masked, word);
        if (found == std::string::npos) return size_t{0};
        masked.replace(found, std::strlen(word), stars, '*');
        // On past the word's characters in the lower-case copy.
        const char* p = lower.c_str() + at;
        for (size_t i = 0; i < stars && *p; ++i) p = WordFilterNextChar(p);
        return static_cast<size_t>(p - (lower.c_str() + at));
    });
    if (text) {
        std::memcpy(text, masked.c_str(), masked.size() + 1);
    } else {
        string = masked;
    }
}
