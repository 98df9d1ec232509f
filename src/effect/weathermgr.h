#pragma once
// The map ambience: the current map's light and ambient colours, the darkness
// that player statuses cast, and the three light factors that the model and
// ground drawing multiply their colours by. The weather effects themselves
// come with the skill effects; this is the light state they and the drawing
// share. It also keeps the per-map weather list the data scripts fill and
// the weather and sky effects a map entry starts (the effects themselves
// are drawn by the weather effect classes).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "3dlib/matrix.h"

class CWeatherMgr {
public:
    // The map's weather entry of the data scripts ("AddMapWeather").
    void AddMapWeather(const std::string& mapName, const std::string& weatherName);
    // The weather the list names for a world file name (its ".rsw" ending
    // dropped), or null.
    const std::string* FindMapWeather(const std::string& worldName) const;
    // Forgets the running weather and sky effects.
    void Clear();
    // Starts the list's weather of a map, when it has one.
    void StartMapWeather(const std::string& worldName);
    void StartSnow() { snow = true; }
    void StopWeatherEffect() { currentWeather.clear(); }
    void StartSkyEffect(int32_t kind) { skyEffects.push_back(kind); }
    void StartFireflies() { fireflies = true; }

    std::map<std::string, std::string> mapWeathers;
    std::string currentWeather;
    std::vector<int32_t> skyEffects;
    bool snow = false;
    bool fireflies = false;

    // Makes the one manager (false when it exists); DestroyInstance deletes it.
    static bool CreateInstance();
    static void DestroyInstance();

    // The sun's direction (1000 units straight up; the height axis points
    // down), the light of the 3D model actors.
    static C3dVector SunDirection();
    C3dVector GetSunDirection() const { return SunDirection(); }

    // A player status darkens the scene.
    bool darkness = false;
    void StartDarkness() { darkness = true; }
    void StopDarkness() { darkness = false; }
    // Takes a new map's light and ambient colours (the light starts at the
    // map's level).
    void SetMapLight(const float light[3], const float ambient[3]);
    // Once per game frame: darkness lowers red and green by one step towards
    // 0.5, otherwise the light recovers towards the map's; then the light
    // factors are recomputed.
    void UpdateLight();
    static constexpr float kLightStep = 0.005f;
    static constexpr float kDarkLevel = 0.5f;
    // Mirror of the lightmap option being off; the model drawing reads it.
    bool lightMapOff = true;
    // The current light colour, 0..1 per channel (darkness lowers it).
    float lightColour[3] = {1.0f, 1.0f, 1.0f};
    // The map's light colour: the level lightColour recovers to.
    float mapLightColour[3] = {0.0f, 0.0f, 0.0f};
    // The map's ambient colour (the "map colour" of the drawing code).
    float ambientColour[3] = {0.0f, 0.0f, 0.0f};
    // The combined light per channel, recomputed every frame.
    float lightFactor[3] = {1.0f, 1.0f, 1.0f};
};

// The one weather manager; null until it is created. Drawing code treats a
// missing manager as the values a new one holds.
extern CWeatherMgr* g_weatherMgr;
