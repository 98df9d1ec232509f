#pragma once
// The per-map tables of a map entry: the instance-map name rule, the 3D
// view's background colour and the sky effects a map starts.
#include <cstdint>
#include <string>
#include <vector>

// The name with a map instance's four-character prefix cut to its last
// character ("abc1@xyz.rsw" -> "1@xyz.rsw"), at most 15 characters. The result
// points into a buffer of the calling thread, valid until its next call.
const char* NormalizeInstanceMapName(std::string name);

// The colour every frame of the map is cleared to (0xAARRGGBB).
uint32_t MapBackgroundColor(const std::string& worldName);

// The sky effect kinds a map starts, in order, and whether the fireworks start.
struct MapSkyEffects {
    std::vector<int32_t> kinds;
    bool fireworks = false;
};
MapSkyEffects MapSkyEffectKinds(const std::string& worldName, int32_t effectsOption, int32_t serviceType);
