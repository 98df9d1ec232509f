// The client data's identity tests, kind tests, the character's masked name
// and sex, transformation ids and actor override durations.
#include <algorithm>
#include <cstring>

#include "clientdata/clientdata.h"

namespace {

// The character name is kept masked in memory so that it does not stand in
// plain text in a memory image. No byte of the mask is 0.
constexpr std::array<uint8_t, CClientData::kCharNameSize> MakeNameMask() {
    std::array<uint8_t, CClientData::kCharNameSize> mask{};
    uint32_t state = 0x9E3779B9u;
    for (auto& byte : mask) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<uint8_t>((state >> 16) | 1u);
    }
    return mask;
}
constexpr auto kNameMask = MakeNameMask();

}  // namespace

void CClientData::SetCharName(const char* name, size_t size) {
    std::array<uint8_t, kCharNameSize> plain{};
    if (name) std::memcpy(plain.data(), name, strnlen(name, std::min<size_t>(size, kCharNameSize)));
    for (size_t i = 0; i < plain.size(); ++i) m_maskedCharName[i] = plain[i] ^ kNameMask[i];
}

const char* CClientData::GetCharName() const {
    for (size_t i = 0; i < m_maskedCharName.size(); ++i)
        m_charNameOut[i] = static_cast<char>(m_maskedCharName[i] ^ kNameMask[i]);
    m_charNameOut[kCharNameSize] = '\0';
    return m_charNameOut.data();
}

void CClientData::SetCharSex(int32_t sex) { m_sex = m_sexWork = sex & 1; }

int32_t CClientData::GetCharSex() const {
    // The working copy follows the stored one, which the login writes.
    const int32_t stored = m_sex & 1;
    if (m_sexWork != stored) m_sexWork = stored;
    return m_sexWork;
}
