#include "ui/languageth.h"

#include "base/bytereader.h"
#include "base/clientinfo.h"
#include "base/file.h"
#include "platform/codepage.h"

CThaiLexicon& ThaiLexicon() {
    static CThaiLexicon lexicon;
    return lexicon;
}

void CThaiLexicon::Free() {
    m_countA = m_countB = 0;
    m_data.clear();
    m_data.shrink_to_fit();
}

bool CThaiLexicon::Load(const char* fileName) {
    Free();
    CFile file;
    if (!fileName || !file.Open(fileName, 0, false, false)) return false;
    ByteReader reader(file.GetBuffer(), file.GetSize());
    reader.Skip(256);  // not interpreted
    reader.Skip(4);    // two 16-bit numbers nobody checks
    const uint32_t countA = reader.U32();
    const uint32_t countB = reader.U32();
    const uint32_t check = reader.U32();
    const uint32_t length = reader.U32();
    reader.Skip(4);
    if (reader.Failed()) return false;
    // The check is taken in 32 bits, as the header's fields are.
    if (static_cast<uint32_t>(countB + 2u * countA) != check) return false;
    // The block is read only when the file holds all of it.
    if (!reader.CanRead(length)) return false;
    const auto block = reader.Span(length);
    m_data.assign(block.begin(), block.end());
    m_countA = countA;
    m_countB = countB;
    return true;
}

CLanguageTH::CLanguageTH() { m_lexiconLoaded = ThaiLexicon().Load(); }

CLanguageTH::~CLanguageTH() = default;

const char* CLanguageTH::CharNext(const char* text) const { return platform::CharNextExA(g_codePage, text); }
