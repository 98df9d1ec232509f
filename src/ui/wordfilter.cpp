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
        // Item links are never searched.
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
        // Found may have masked the copy: positions before `at` are unchanged.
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
        // The word's bytes become one asterisk per character, in the text and
        // in its lower-case copy alike, so their positions stay aligned.
        const size_t bytes = std::strlen(word);
        const size_t stars = WordFilterCharCount(word);
        masked.replace(at, bytes, stars, '*');
        lower.replace(at, bytes, stars, '*');
        return stars;
    });
    if (text) {
        std::memcpy(text, masked.c_str(), masked.size() + 1);
    } else {
        string = masked;
    }
}
