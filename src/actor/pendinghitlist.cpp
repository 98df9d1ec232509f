/*
 * Finds and removes pending entries by binary search, which works only while m_entries stays
 * sorted by ascending serial.
 */
#include <algorithm>

#include "actor/hitrecord.h"

// With serials 3, 5 and 9, serial 5 gives index 2, and 9 gives 3, the list's size.
size_t PendingHitList::IndexAfter(uint64_t serial) const {
    const auto it = std::upper_bound(m_entries.begin(), m_entries.end(), serial,
                                     [](uint64_t s, const Entry& e) { return s < e.serial; });
    return static_cast<size_t>(it - m_entries.begin());
}

// Removes one entry at most; false means no entry has this serial.
bool PendingHitList::Remove(uint64_t serial) {
    const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), serial,
                                     [](const Entry& e, uint64_t s) { return e.serial < s; });
    if (it == m_entries.end() || it->serial != serial) return false;
    m_entries.erase(it);
    return true;
}
