#pragma once
// The Thai text-input object: the base object that loads the Thai word-break
// lexicon when it is built.
#include <cstdint>
#include <vector>

#include "ui/language.h"

// The word-break lexicon: a 280-byte header and a data block. Its name is
// "..\ftwrk.lex" from the data folder, the file "ftwrk.lex" beside the
// program (the file layer takes no ".." in data names). Nothing reads the
// words yet; the holder keeps the counts and the block.
class CThaiLexicon {
public:
    static constexpr uint32_t kHeaderSize = 280;

    // Loads the lexicon file (a name of the data folder); false, and empty,
    // when it is missing, short or its header is not consistent.
    bool Load(const char* fileName = "ftwrk.lex");
    void Free();

    uint32_t GetCountA() const { return m_countA; }
    uint32_t GetCountB() const { return m_countB; }
    const std::vector<uint8_t>& GetData() const { return m_data; }

private:
    uint32_t m_countA = 0;
    uint32_t m_countB = 0;
    std::vector<uint8_t> m_data;
};

// The one lexicon, empty until the Thai object is built.
CThaiLexicon& ThaiLexicon();

class CLanguageTH : public CLanguage {
public:
    CLanguageTH();
    ~CLanguageTH() override;
    const char* CharNext(const char* text) const override;
    bool IsLexiconLoaded() const { return m_lexiconLoaded; }

private:
    bool m_lexiconLoaded = false;
};
