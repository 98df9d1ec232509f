/*
 * Removes one filed id at a time, treating the inline array and the vector behind it as a single
 * sequence.
 */
#include "3dlib/worldplace.h"

void CWorldPlace::RemoveAt(size_t i) {
    const size_t last = m_inlineCount + m_moreIds.size() - 1;
    // Copied before the shrink, after which At(last) would read past the end; there must be at
    // least one id.
    const FiledId moved = At(last);
    if (last >= m_inlineCount)
        m_moreIds.pop_back();
    else
        --m_inlineCount;
    if (i == last) return;
    if (i < m_inlineCount)
        m_inlineIds[i] = moved;
    else
        m_moreIds[i - m_inlineCount] = moved;
}

void CWorldPlace::DropId(uint8_t index, uint32_t id) {
    for (size_t i = 0; i < m_inlineCount + m_moreIds.size(); ++i) {
        const FiledId filed = At(i);
        if (filed.index == index && filed.id == id) {
            RemoveAt(i);
            return;
        }
    }
}
