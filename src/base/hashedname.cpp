#include "base/hashedname.h"

#include <cstring>

namespace {

std::string_view UpToZero(std::string_view name) {
    size_t zero = name.find('\0');
    return zero == std::string_view::npos ? name : name.substr(0, zero);
}

}  // namespace

void CHashedName::Set(std::string_view name) {
    name = UpToZero(name);
    size_t n = name.size() < kMaxLength ? name.size() : kMaxLength;
    if (n) std::memcpy(m_text, name.data(), n);
    m_text[n] = '\0';
    // The archives were built in the C locale: only A to Z fold, in every byte.
    for (size_t i = 0; i < n; ++i)
        if (m_text[i] >= 'A' && m_text[i] <= 'Z') m_text[i] = static_cast<char>(m_text[i] - 'A' + 'a');
    m_hash = Hash(std::string_view(m_text, n));
}

std::string_view CHashedName::View() const { return std::string_view(m_text); }

bool CHashedName::Fits(std::string_view name) { return UpToZero(name).size() <= kMaxLength; }

uint32_t CHashedName::Hash(std::string_view lowered) {
    uint32_t hash = 5381;
    // Each byte counts as a signed 8-bit value, as the archive tables expect.
    for (char c : lowered) hash = hash * 33u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(c)));
    return hash;
}

bool operator<(const CHashedName& a, const CHashedName& b) {
    if (a.m_hash != b.m_hash) return a.m_hash < b.m_hash;
    return std::strcmp(a.m_text, b.m_text) < 0;
}

bool operator==(const CHashedName& a, const CHashedName& b) {
    return a.m_hash == b.m_hash && std::strcmp(a.m_text, b.m_text) == 0;
}
