#pragma once
// Navigation data made in code: the maps, NPCs, monsters, warp links, pick
// values, distance tables and warp scrolls of the navigation scripts, written
// as one Lua script that defines the thirteen table functions the client's
// loader asks row by row.
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct NaviMapRow {
    std::string name, displayName;
    int32_t code = 5001, width = 100, height = 100;
};
struct NaviObjectRow {
    std::string map;
    int32_t id = 0, type = 101, subId = 0;
    std::string name, displayName;
    int32_t x = 0, y = 0;
};
struct NaviLinkRow {
    std::string map;
    int32_t id = 0, type = 200, subId = 0;
    std::string name, displayName;
    int32_t x = 0, y = 0;
    std::string destMap;
    int32_t destX = 0, destY = 0;
};
struct NaviPickRow {
    std::string map;
    int32_t x = 0, y = 0;
    int32_t values[9] = {};
};
// One pass entry of a link: kind ("P" on the link's own map, "E" on its
// destination, anything else ignored), link id, distance.
struct NaviPassRow {
    std::string kind;
    int32_t id = 0, distance = 0;
};
struct NaviLinkDistanceRow {
    int32_t linkId = 0;
    std::vector<NaviPassRow> passes;  // "NULL" is appended
};
struct NaviLinkBlock {
    std::string map;
    std::vector<NaviLinkDistanceRow> links;
};
// One entry of an NPC's distances: the map of the link (empty: a scroll), its id, the distance.
struct NaviNpcPassRow {
    std::string map;
    int32_t linkId = 0, distance = 0;
};
struct NaviNpcDistanceRow {
    int32_t npcId = 0;
    std::vector<NaviNpcPassRow> passes;  // the 0, 0 end is appended
};
struct NaviNpcBlock {
    std::string map;
    std::vector<NaviNpcDistanceRow> npcs;
};
struct NaviScrollRow {
    std::string name;
    int32_t id = 0, subId = 0;
    std::string destMap;
    int32_t destX = 0, destY = 0;
    std::vector<std::pair<int32_t, int32_t>> passes;  // link id, distance; the 0, 0 end is appended
};

struct NaviData {
    std::vector<NaviMapRow> maps;
    std::vector<NaviObjectRow> npcs, mobs;
    std::vector<NaviLinkRow> links;
    std::vector<NaviPickRow> picks;
    std::vector<NaviLinkBlock> linkBlocks;
    std::vector<NaviNpcBlock> npcBlocks;
    std::vector<NaviScrollRow> scrolls;

    // The script: the tables, then the thirteen functions.
    std::string Script() const;
};

}  // namespace testsupport
