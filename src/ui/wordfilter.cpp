#include "ui/wordfilter.h"

#include <cstring>

CWordFilter g_wordFilter;

char* LowerAscii(char* text) {
    if (!text) return text;
    for (char* p = text; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 0x80) {
            if (!p[1]) break;
            ++p;  // the trail byte may look like a letter
        } else if (c >= 'A' && c <= 'Z') {
            *p = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

void CWordFilter::LoadWords(const char* fileName) {
    std::vector<char*> fields;
    m_reader.LoadTextTable(fields, fileName, 1);
    for (char* field : fields) {
        if (!field || field[std::strspn(field, " \t")] == '\0') continue;
        m_words.push_back(LowerAscii(field));
    }
}
