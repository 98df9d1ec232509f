/*
 * Builds search results around a map or an object, finds the map each one lies on and orders them
 * by label.
 */
#include "navigation/navi_searchresult.h"

#include <utility>

#include "navigation/navi_object.h"

CNavi_SearchResult CNavi_SearchResult::OfMap(int32_t kind, CNavi_Map* map, int32_t x, int32_t y, std::string label) {
    CNavi_SearchResult result;
    result.kind = kind;
    result.map = map;
    result.x = x;
    result.y = y;
    result.label = std::move(label);
    return result;
}

CNavi_SearchResult CNavi_SearchResult::OfObject(int32_t kind, CNavi_Object* object, int32_t x, int32_t y,
                                                std::string label) {
    CNavi_SearchResult result;
    result.kind = kind;
    result.object = object;
    result.x = x;
    result.y = y;
    result.label = std::move(label);
    return result;
}

// The map is asked first. For a warp scroll the object's answer follows the player, so it can
// change between calls.
CNavi_Map* CNavi_SearchResult::GetMapNode() const {
    if (map) return map;
    return object ? object->GetMap() : nullptr;
}

// Equal labels give false both ways, as the strict ordering of std::sort requires.
bool CNavi_SearchResult::LabelGreater(const CNavi_SearchResult& a, const CNavi_SearchResult& b) {
    // std::string compares its bytes as unsigned characters.
    return a.label.compare(b.label) > 0;
}
