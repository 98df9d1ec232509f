/*
 * Reads two '#'-separated map tables and serves lookups in them. ParseMapParamTable yields records
 * sorted by name, the order FindMapParamRecord's binary search relies on. ParseMapPosTable
 * collects map rectangles by group together with each group's bounds, and ScaleMapPosRects then
 * fits both to the screen size.
 */
#include "clientdata/mapparamtables.h"

#include <algorithm>

#include "clientdata/clientdata.h"

namespace {

// The copy supplies the terminating zero that a string_view into the file's bytes lacks.
int32_t TokenToInt(std::string_view token) { return DecimalTextToInt(std::string(token).c_str()); }

}  // namespace

// A record is a name and valueCount values, each ended by '#': with a count of 2, "a.rsw#1#2#" is
// one record. Empty tokens before a name are skipped, empty values are kept, and an unfinished
// last record is dropped.
std::vector<MapParamRecord> ParseMapParamTable(std::string_view bytes, size_t valueCount) {
    std::vector<MapParamRecord> table;
    // With a count of 0 the completion test below could never match, and one record would swallow
    // the whole text.
    if (valueCount == 0) return table;
    MapParamRecord record;
    size_t tokenStart = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '#') {
            std::string token(bytes.substr(tokenStart, i - tokenStart));
            if (record.mapName.empty()) {
                record.mapName = std::move(token);
            } else if (record.values.size() + 1 == valueCount) {
                record.values.push_back(std::move(token));
                table.push_back(std::move(record));
                // A fresh record has an empty name, which is what makes the next token be taken as
                // a name.
                record = MapParamRecord{};
            } else {
                record.values.push_back(std::move(token));
            }
            tokenStart = i + 1;
        } else if (c == '\n' || c == '\r') {
            // Text since the last '#' is discarded at a line break, so a line without '#' adds
            // nothing.
            tokenStart = i + 1;  // the record goes on: it may span lines
        }
    }
    // The sort is not stable: among records with the same name, which one a lookup returns is
    // unspecified.
    std::sort(table.begin(), table.end(),
              [](const MapParamRecord& a, const MapParamRecord& b) { return a.mapName < b.mapName; });
    return table;
}

// Expects a group count ended by '@', then records of six fields: group, map name and four
// numbers. The count must come first, because it sizes groupMaps and records of groups outside
// that size are dropped. Rows of one group must stand together, since a group that returns later
// replaces its stored bounds.
void ParseMapPosTable(std::string_view bytes, MapPosTable& table) {
    std::string mapName;
    bool hasGroupField = false, hasMapName = false;
    std::vector<int32_t> values;
    int32_t groupId = 0;
    MapPosRect groupRect;
    size_t tokenStart = 0;
    auto storeGroupRect = [&] {
        if (groupRect.present) table.groupBounds[groupId] = groupRect;
    };
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '@') {
            // Once the count is known, '@' is an ordinary character, so map names may contain it.
            if (table.groupCount != -1) continue;
            const int32_t count = std::clamp(TokenToInt(bytes.substr(tokenStart, i - tokenStart)), 0,
                                              MapPosTable::kMaxGroups);
            table.groupCount = count;
            table.groupMaps.assign(static_cast<size_t>(count), {});
            // The token start stays: the count line ends at its line break.
        } else if (c == '#') {
            const std::string_view token = bytes.substr(tokenStart, i - tokenStart);
            tokenStart = i + 1;
            if (!hasGroupField) {
                hasGroupField = true;
                const int32_t id = TokenToInt(token);
                // A group begins only once the current one holds a map, so the
                // first record always counts as group 0.
                if (id != groupId && groupRect.present) {
                    storeGroupRect();
                    groupRect = MapPosRect{};
                    groupId = id;
                }
            } else if (!hasMapName) {
                hasMapName = true;
                mapName = token;
            } else if (values.size() < 3) {
                values.push_back(TokenToInt(token));
            } else {
                const MapPosRect rect{values[0], values[1], values[2], TokenToInt(token), 1};
                // Reset before the group check, so that a dropped record still leaves the parser
                // at the start of the next one.
                hasGroupField = hasMapName = false;
                values.clear();
                if (groupId < 0 || static_cast<size_t>(groupId) >= table.groupMaps.size()) continue;  // no such group
                table.groupMaps[static_cast<size_t>(groupId)][mapName] = rect;
                if (!groupRect.present) {
                    groupRect = rect;
                } else {
                    // Grows the bounds to enclose each map: lefts 10 and 40 keep 10, rights 50 and
                    // 90 keep 90.
                    groupRect.left = std::min(groupRect.left, rect.left);
                    groupRect.top = std::min(groupRect.top, rect.top);
                    groupRect.right = std::max(groupRect.right, rect.right);
                    groupRect.bottom = std::max(groupRect.bottom, rect.bottom);
                }
            }
        } else if (c == '\n' || c == '\r') {
            tokenStart = i + 1;
        }
    }
    // No later record closes the last group, so its bounds are stored here.
    storeGroupRect();
}

namespace {

constexpr int32_t kTopMargin = 17;

// Adding 0.5 before the cut rounds non-negative values to the nearest whole number, halves
// upwards: 101 * 0.5 = 50.5 gives 51.
int32_t ScaleValue(int32_t value, float factor) {
    const float product = static_cast<float>(value) * factor;
    return static_cast<int32_t>(static_cast<double>(product) + 0.5);
}

void ScaleRect(MapPosRect& rect, float sx, float sy) {
    rect.left = ScaleValue(rect.left, sx);
    rect.right = ScaleValue(rect.right, sx);
    rect.top = ScaleValue(rect.top, sy) + kTopMargin;
    rect.bottom = ScaleValue(rect.bottom, sy) + kTopMargin;
}

}  // namespace

// Converts in place from a 1280 x 1024 layout, so it must run once per parsed table; a second call
// would scale again. At 1920 x 1041 the factors are 1.5 and 1.0: left 100 becomes 150, and top 200
// becomes 217 with the margin.
void ScaleMapPosRects(MapPosTable& table, int32_t width, int32_t height) {
    const float sx = static_cast<float>(width) / 1280.0f;
    const float sy = static_cast<float>(height - kTopMargin) * (1.0f / 1024.0f);
    for (auto& group : table.groupMaps) {
        for (auto& [name, rect] : group) ScaleRect(rect, sx, sy);
    }
    for (auto& [id, rect] : table.groupBounds) ScaleRect(rect, sx, sy);
}

// Applies the same shortening as CMapInfoMgr::FindMapInfo: "0021@cata" becomes "1@cata", while a
// name whose last '@' stands before position 4 is unchanged. FindMapParamRecord does not do this
// itself.
std::string NormalizeMapKey(std::string_view mapName) {
    std::string key(mapName);
    const size_t at = key.rfind('@');
    if (at != std::string::npos && at >= 4) key.erase(at - 4, 3);
    return key;
}

const MapParamRecord* FindMapParamRecord(const std::vector<MapParamRecord>& table, std::string_view mapName) {
    const auto it = std::lower_bound(table.begin(), table.end(), mapName,
                                     [](const MapParamRecord& r, std::string_view key) { return r.mapName < key; });
    // lower_bound stops at the first name not below the key, so asking for "b" among "a" and "c"
    // lands on "c" and must be rejected. The pointer refers into the table and lasts only until
    // the vector changes.
    return it != table.end() && it->mapName == mapName ? &*it : nullptr;
}
