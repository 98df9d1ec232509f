/*
 * Keeps 64-bit values in an ordered map; reading an absent key through either lookup adds no
 * entry, only SetValue does.
 */
#include "actor/instantvar.h"

int64_t CInstantVar::GetValue(int32_t key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? 0 : it->second;
}

void CInstantVar::SetValue(int32_t key, int64_t value, int32_t /*unused*/) { m_values[key] = value; }

const int64_t* CInstantVar::Find(int32_t key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}
