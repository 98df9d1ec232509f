#pragma once
// One target of the navigation: a search result, the selected target shown
// in the navigation window, or the target guidance leads to. A result names
// either a map node (a cell on a map, a whole map) or an object of the graph
// (an NPC, a monster, a link of the route).
#include <cstdint>
#include <string>

class CNavi_Map;
class CNavi_Object;

struct CNavi_SearchResult {
    enum Kind : int32_t { KIND_NONE = -1, KIND_CELL = 0, KIND_MAP = 1, KIND_NPC = 2, KIND_MOB = 3, KIND_WAYPOINT = 6 };
    // A monster listed as somewhere on its map stands on this cell.
    static constexpr int32_t kAnywhereOnMap = -1000;

    int32_t kind = KIND_NONE;
    // The map node of kinds 0 and 1; not owned.
    CNavi_Map* map = nullptr;
    // The NPC, monster or route link of the other kinds; not owned.
    CNavi_Object* object = nullptr;
    int32_t x = -1;
    int32_t y = -1;
    std::string label;

    static CNavi_SearchResult OfMap(int32_t kind, CNavi_Map* map, int32_t x, int32_t y, std::string label);
    static CNavi_SearchResult OfObject(int32_t kind, CNavi_Object* object, int32_t x, int32_t y, std::string label);

    void Reset() { *this = CNavi_SearchResult{}; }
    bool HasObject() const { return map != nullptr || object != nullptr; }
    // The map node the result lies on: its own map, or the map of its object.
    CNavi_Map* GetMapNode() const;
    // The sorting of the search: a result comes first when its label is
    // greater, bytes compared as unsigned values.
    static bool LabelGreater(const CNavi_SearchResult& a, const CNavi_SearchResult& b);
};
