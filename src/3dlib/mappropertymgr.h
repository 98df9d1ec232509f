#pragma once
// Integer properties of the maps, by map index and property number. The
// manager does not know what a property means; its writers (the map
// information table, the map-property packet) and readers share the numbers.
#include <cstdint>
#include <map>

#include "base/singleton.h"

class CMapProperty {
public:
    std::map<int32_t, int32_t> values;  // property type -> value
};

// The property types the map-property packet sets from its flag word, by bit.
inline constexpr int32_t kMapPropertyFlagTypes[] = {7, 8, 9, 15, 16, 17, 18, 19, 20, 40, 41};

class CMapPropertyMgr : public CSingleton<CMapPropertyMgr> {
public:
    void SetProperty(int32_t mapIndex, int32_t type, int32_t value);
    // 0 when the map or the property is absent: an absent property and one of
    // value 0 read the same.
    int32_t GetProperty(int32_t mapIndex, int32_t type) const;
    // The stored value, or null when the map has no entry of that type.
    const int32_t* FindProperty(int32_t mapIndex, int32_t type) const;
    // Sets each type of kMapPropertyFlagTypes to its bit of `flags` (1 or 0).
    void SetPropertyFlags(int32_t mapIndex, uint32_t flags);
    void Clear() { m_maps.clear(); }

private:
    friend class CSingleton<CMapPropertyMgr>;
    CMapPropertyMgr() = default;

    std::map<int32_t, CMapProperty> m_maps;
};

inline CMapPropertyMgr* InstanceCMapPropertyMgr() { return CMapPropertyMgr::Instance(); }
