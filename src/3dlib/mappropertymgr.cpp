/*
 * A two-level table keyed by map index, then property type: a write creates whichever level is
 * missing, while the lookups go through find and add nothing.
 */
#include "3dlib/mappropertymgr.h"

void CMapPropertyMgr::SetProperty(int32_t mapIndex, int32_t type, int32_t value) {
    m_maps[mapIndex].values[type] = value;
}

int32_t CMapPropertyMgr::GetProperty(int32_t mapIndex, int32_t type) const {
    const auto map = m_maps.find(mapIndex);
    if (map == m_maps.end()) return 0;
    const auto property = map->second.values.find(type);
    return property == map->second.values.end() ? 0 : property->second;
}

void CMapPropertyMgr::SetPropertyFlags(int32_t mapIndex, uint32_t flags) {
    uint32_t bit = 0;
    // The list order is the bit order: flags 0x9 stores 1 for types 7 and 15 and 0 for the other
    // nine.
    for (int32_t type : kMapPropertyFlagTypes) SetProperty(mapIndex, type, (flags >> bit++) & 1u);
}

const int32_t* CMapPropertyMgr::FindProperty(int32_t mapIndex, int32_t type) const {
    const auto map = m_maps.find(mapIndex);
    if (map == m_maps.end()) return nullptr;
    const auto property = map->second.values.find(type);
    return property == map->second.values.end() ? nullptr : &property->second;
}
