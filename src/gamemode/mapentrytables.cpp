/*
 * Answers two questions about a map from its world name: which colour lies behind it and which sky
 * effects it starts. Both lookups first reduce the name with NormalizeInstanceMapName, then walk a
 * constant table in which each key says whether it is held against the raw or the reduced name.
 * Special cases written in code follow the table: for the colour they replace the table's answer,
 * for the sky they mostly add to it. Nothing is kept between calls but the name buffer of each
 * thread.
 */
#include "gamemode/mapentrytables.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace {

// A map of a table: compared with the world name itself (raw) or with its
// normalised instance name.
struct MapTableKey {
    const char* name;
    bool normalised;
};

struct MapColourRow {
    uint32_t colour;
    // An initializer_list only points at its entries. The arrays last as long as the tables
    // because the rows are plain aggregates initialised at namespace scope; with a constructor
    // that takes the list, the pointers would dangle.
    std::initializer_list<MapTableKey> maps;
};

struct MapSkyRow {
    std::initializer_list<int32_t> kinds;
    std::initializer_list<MapTableKey> maps;
};

constexpr bool kRawMapName = false;
constexpr bool kNormalisedMapName = true;

// The whole name has to be equal, case and ".rsw" included; a raw key therefore misses an instance
// copy, whose name carries a prefix.
bool MapKeyMatches(std::initializer_list<MapTableKey> keys, const std::string& raw, const std::string& norm) {
    for (const MapTableKey& key : keys)
        if ((key.normalised ? norm : raw) == key.name) return true;
    return false;
}

// The characters from the fourth on of an instance name: the prefix's last
// character, the "@" and the start of the base name.
bool InstanceTagIs(const std::string& name, const char* tag) {
    const size_t n = std::strlen(tag);
    return name.size() >= 3 + n && name.compare(3, n, tag) == 0;
}

// Rows are searched from the top and the first match ends the search, so a map listed twice takes
// the colour of its earlier row.
const MapColourRow kColourRows[] = {
    {0xFF99CCFF,
     {{"yrelle.rsw", kRawMapName},       {"valkyrie.rsw", kRawMapName},     {"qwc01.rsw", kRawMapName},        {"himinn.rsw", kRawMapName},
      {"airplane.rsw", kRawMapName},     {"airplane_01.rsw", kRawMapName},  {"sch_gld.rsw", kRawMapName},      {"bat_fild02.rsw", kRawMapName},
      {"que_qsch01.rsw", kRawMapName},   {"gld2_ald.rsw", kRawMapName},     {"que_qsch02.rsw", kRawMapName},   {"que_qsch03.rsw", kRawMapName},
      {"que_qsch04.rsw", kRawMapName},   {"que_qsch05.rsw", kRawMapName},   {"que_qaru01.rsw", kRawMapName},   {"que_qaru02.rsw", kRawMapName},
      {"que_qaru03.rsw", kRawMapName},   {"que_qaru04.rsw", kRawMapName},   {"que_qaru05.rsw", kRawMapName},   {"bat_b01.rsw", kRawMapName},
      {"bat_b02.rsw", kRawMapName},      {"bat_b03.rsw", kRawMapName},      {"bat_b04.rsw", kRawMapName},      {"bat_b05.rsw", kRawMapName},
      {"2009qwc_03.rsw", kRawMapName},   {"2009qwc_07.rsw", kRawMapName},   {"air_evt.rsw", kNormalisedMapName},     {"user@example.com", kRawMapName}}},
    {0xFF6699CC,
     {{"gorvanne.rsw", kRawMapName}, {"gon_dun02.rsw", kRawMapName}, {"ra_temsky.rsw", kRawMapName}, {"que_temsky.rsw", kRawMapName},
      {"sky1.rsw", kRawMapName}, {"defence02.rsw", kRawMapName}, {"user@example.com", kNormalisedMapName}, {"user@example.com", kNormalisedMapName},
      {"user@example.com", kNormalisedMapName}, {"user@example.com", kNormalisedMapName}}},
    {0xFFE0D5C2, {{"thana_boss.rsw", kRawMapName}, {"user@example.com", kNormalisedMapName}, {"user@example.com", kNormalisedMapName}}},
    {0xFF290086, {{"user@example.com", kRawMapName}, {"bif_dun01.rsw", kRawMapName}}},
    {0xFF0F3A93, {{"bif_fild01.rsw", kRawMapName}}},
    {0xFF0F0F62, {{"user@example.com", kNormalisedMapName}, {"user@example.com", kNormalisedMapName}}},
    {0xFF061523, {{"ecl_fild01.rsw", kRawMapName}, {"dali.rsw", kRawMapName}, {"dali02.rsw", kRawMapName}, {"user@example.com", kRawMapName}}},
    {0xFF13003B, {{"bif_fild02.rsw", kRawMapName}}},
    {0xFFFFAA46, {{"user@example.com", kNormalisedMapName}}},
};

// The first block: the first matching row wins. Every row but the last two
// needs the effects option on.
const MapSkyRow kSkyRows[] = {
    {{0}, {{"gef_fild07.rsw", kRawMapName}, {"mjolnir_01.rsw", kRawMapName}}},
    {{1},
     {{"yrelle.rsw", kRawMapName},     {"gorvanne.rsw", kRawMapName},   {"gon_dun02.rsw", kRawMapName},  {"ra_temsky.rsw", kRawMapName},
      {"que_temsky.rsw", kRawMapName}, {"sch_gld.rsw", kRawMapName},    {"bat_fild02.rsw", kRawMapName}, {"bat_b01.rsw", kRawMapName},
      {"bat_b02.rsw", kRawMapName},    {"bat_b03.rsw", kRawMapName},    {"bat_b04.rsw", kRawMapName},    {"bat_b05.rsw", kRawMapName},
      {"gld2_ald.rsw", kRawMapName},   {"2009qwc_03.rsw", kRawMapName}, {"2009qwc_07.rsw", kRawMapName}, {"sky1.rsw", kRawMapName},
      {"user@example.com", kNormalisedMapName}, {"user@example.com", kNormalisedMapName}, {"user@example.com", kNormalisedMapName},
      {"air_evt.rsw", kNormalisedMapName},   {"user@example.com", kNormalisedMapName}}},
    {{2},
     {{"valkyrie.rsw", kRawMapName},   {"qwc01.rsw", kRawMapName},      {"himinn.rsw", kRawMapName},     {"que_qsch01.rsw", kRawMapName},
      {"que_qsch02.rsw", kRawMapName}, {"que_qsch03.rsw", kRawMapName}, {"que_qsch04.rsw", kRawMapName}, {"que_qsch05.rsw", kRawMapName},
      {"que_qaru01.rsw", kRawMapName}, {"que_qaru02.rsw", kRawMapName}, {"que_qaru03.rsw", kRawMapName}, {"que_qaru04.rsw", kRawMapName},
      {"que_qaru05.rsw", kRawMapName}, {"user@example.com", kRawMapName}}},
    {{3}, {{"ebrenholt.rsw", kRawMapName}}},
    {{5},
     {{"thana_boss.rsw", kRawMapName}, {"moc_fild22.rsw", kRawMapName}, {"moc_fild22b.rsw", kRawMapName}, {"user@example.com", kNormalisedMapName},
      {"user@example.com", kNormalisedMapName}}},
    {{4}, {{"airplane.rsw", kRawMapName}, {"airplane_01.rsw", kRawMapName}}},
    {{9},
     {{"user@example.com", kRawMapName}, {"bif_fild01.rsw", kRawMapName}, {"bif_fild02.rsw", kRawMapName}, {"bif_dun01.rsw", kRawMapName},
      {"ecl_fild01.rsw", kRawMapName}, {"dali.rsw", kRawMapName}, {"dali02.rsw", kRawMapName}, {"user@example.com", kRawMapName},
      {"d_mond03.rsw", kRawMapName}}},
    {{1, 9}, {{"user@example.com", kNormalisedMapName}, {"user@example.com", kNormalisedMapName}, {"user@example.com", kNormalisedMapName}}},
};

}  // namespace

// Takes the name by value so that the cut leaves the caller's string alone. The returned text is
// overwritten by this thread's next call, so keep it as a std::string, as both lookups below do.
const char* NormalizeInstanceMapName(std::string name) {
    thread_local char buffer[16];
    const size_t at = name.rfind('@');
    if (at != std::string::npos && at >= 4) name.erase(at - 4, 3);
    const size_t n = std::min<size_t>(name.size(), sizeof buffer - 1);
    std::memcpy(buffer, name.data(), n);
    buffer[n] = '\0';
    return buffer;
}

uint32_t MapBackgroundColor(const std::string& worldName) {
    const std::string norm = NormalizeInstanceMapName(worldName);
    // Stays 0 when neither the table nor a special case below knows the map.
    uint32_t colour = 0;
    for (const MapColourRow& row : kColourRows) {
        if (MapKeyMatches(row.maps, worldName, norm)) {
            colour = row.colour;
            break;
        }
    }
    // These cases run even after a table match and overwrite its colour. The tags are looked for
    // in the raw name, since they start at its fourth character; the reduced name has already lost
    // the three before it.
    if (InstanceTagIs(worldName, "5@tower"))
        colour = 0xFF330033;
    else if (InstanceTagIs(worldName, "1@mist"))
        colour = 0xFF290086;
    else if (worldName == "user@example.com")
        colour = 0xFF330033;
    else if (worldName == "t_crack.rsw")
        colour = 0xFF172A48;
    // Stands outside the chain above, so it has the last word over both the table and the tags.
    if (norm == "user@example.com" || worldName == "user@example.com") colour = 0xFF1A0A08;
    return colour;
}

MapSkyEffects MapSkyEffectKinds(const std::string& worldName, int32_t effectsOption, int32_t serviceType) {
    MapSkyEffects sky;
    const std::string norm = NormalizeInstanceMapName(worldName);
    bool found = false;
    // With the option at 0 the table is skipped and found stays false, which still lets the
    // "t_crack.rsw" case below run.
    if (effectsOption != 0) {
        for (const MapSkyRow& row : kSkyRows) {
            if (!MapKeyMatches(row.maps, worldName, norm)) continue;
            // The row's kinds are copied in their order, so a row of {1, 9} gives 1 first and 9
            // second.
            sky.kinds.assign(row.kinds.begin(), row.kinds.end());
            found = true;
            break;
        }
    }
    // Fallbacks for maps without a table row. The second one wants the option to be exactly 1, so
    // another non-zero value starts nothing for "first_sp.rsw".
    if (!found && worldName == "t_crack.rsw") {
        sky.kinds = {11, 9};
    } else if (!found && worldName == "first_sp.rsw" && effectsOption == 1) {
        sky.kinds = {15};
    }
    // The instance copies' ambience is map ambience too: only "t_crack.rsw"
    // starts its sky with the effects switched off.
    if (effectsOption == 0) return sky;
    // From here on kinds are appended, so a map can have its table kinds and these as well. The
    // chain that follows adds at most one of 7, 8 and 9.
    if (norm == "user@example.com" || worldName == "user@example.com") sky.kinds.push_back(10);
    if (InstanceTagIs(worldName, "6@tower"))
        sky.kinds.push_back(7);
    else if (InstanceTagIs(worldName, "5@tower"))
        sky.kinds.push_back(8);
    else if (worldName == "user@example.com")
        sky.kinds.push_back(8);
    else if (InstanceTagIs(worldName, "1@mist"))
        sky.kinds.push_back(9);
    // Independent of the kinds: a map may start fireworks with an empty list. The option is known
    // to be non-zero here, because 0 has returned above.
    sky.fireworks = (serviceType == 8 || serviceType == 9) && worldName == "corvalo.rsw" && effectsOption != 0;
    return sky;
}
