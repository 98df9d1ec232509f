#pragma once
// One target of the navigation: a search result, the selected target shown
// in the navigation window, or the target guidance leads to.
#include <cstdint>
#include <string>

struct CNavi_SearchResult {
    // -1 none; 0 a cell on a map; 1 a whole map; 2 an NPC; 3 a monster; 6 a route waypoint.
    int32_t kind = -1;
    // The map node for kinds 0 and 1, the object for the others; not owned.
    const void* object = nullptr;
    int32_t x = -1;
    int32_t y = -1;
    std::string label;

    void Reset() { *this = CNavi_SearchResult{}; }
};
