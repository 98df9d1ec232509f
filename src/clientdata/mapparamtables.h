#pragma once
// The per-map tables with record formats of their own: the fog and the view
// point of each map (a map name and a fixed number of value texts per
// record) and the world-map positions of the maps, in groups.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// One map's record of the fog or view point table.
struct MapParamRecord {
    std::string mapName;
    std::vector<std::string> values;
};

// Fog records carry start, end, colour and density; view point records the
// nine camera values.
constexpr size_t kFogValueCount = 4;
constexpr size_t kViewPointValueCount = 9;
constexpr const char* kFogParameterFile = "fogParameterTable.txt";
constexpr const char* kViewPointFile = "ViewPointTable.txt";
constexpr const char* kMapPosFile = "mapPosTable.txt";

// A map's (or a group's) rectangle on the world map, in a 1280 x 1024 frame
// until scaled to the screen; `present` is 1 once it holds a map.
struct MapPosRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t present = 0;
    bool operator==(const MapPosRect&) const = default;
};

struct MapPosTable {
    // A position file may ask for no more groups than this; a larger count is
    // cut to it, so a broken count line cannot make the table unbounded.
    static constexpr int32_t kMaxGroups = 1024;

    int32_t groupCount = -1;  // -1 while the count line has not been read
    std::vector<std::map<std::string, MapPosRect>> groupMaps;
    std::map<int32_t, MapPosRect> groupBounds;
    uint8_t scaled = 0;  // set by the world map once it had the table scaled
};

// Cuts a fog or view point file into records of `valueCount` values, sorted by
// map name (byte-wise). Records may span lines; an unfinished one is dropped.
std::vector<MapParamRecord> ParseMapParamTable(std::string_view bytes, size_t valueCount);

// Fills the group maps and bounds from a position file. The group count is
// read only while it is -1. A record of a group outside 0 to count - 1 (or
// before the count line) is dropped.
void ParseMapPosTable(std::string_view bytes, MapPosTable& table);

// Rescales every rectangle from the 1280 x 1024 frame to a screen of
// width x height (the top 17 lines stay above the map).
void ScaleMapPosRects(MapPosTable& table, int32_t width, int32_t height);

// The key a map name is searched under: a name whose last '@' stands at
// position 4 or later loses the three characters that begin four places
// before the '@' (instance maps carry a number there).
std::string NormalizeMapKey(std::string_view mapName);

// The record of a map in a table sorted by name, or null.
const MapParamRecord* FindMapParamRecord(const std::vector<MapParamRecord>& table, std::string_view mapName);
