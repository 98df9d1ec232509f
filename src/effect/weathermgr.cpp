#include "effect/weathermgr.h"

#include "3dlib/trig.h"

CWeatherMgr* g_weatherMgr = nullptr;

bool CWeatherMgr::CreateInstance() {
    if (g_weatherMgr) return false;
    g_weatherMgr = new CWeatherMgr;
    return true;
}

void CWeatherMgr::DestroyInstance() {
    CWeatherMgr* mgr = g_weatherMgr;
    g_weatherMgr = nullptr;
    delete mgr;
}

void CWeatherMgr::AddMapWeather(const std::string& mapName, const std::string& weatherName) {
    mapWeathers[mapName] = weatherName;
}

const std::string* CWeatherMgr::FindMapWeather(const std::string& worldName) const {
    std::string map = worldName;
    if (map.size() > 4 && map.compare(map.size() - 4, 4, ".rsw") == 0) map.resize(map.size() - 4);
    auto it = mapWeathers.find(map);
    if (it == mapWeathers.end()) it = mapWeathers.find(worldName);
    return it == mapWeathers.end() ? nullptr : &it->second;
}

void CWeatherMgr::Clear() {
    currentWeather.clear();
    skyEffects.clear();
    snow = false;
    fireflies = false;
}

void CWeatherMgr::StartMapWeather(const std::string& worldName) {
    if (const std::string* weather = FindMapWeather(worldName)) currentWeather = *weather;
}

C3dVector CWeatherMgr::SunDirection() {
    constexpr float kSunDistance = 1000.0f;
    constexpr int32_t kSunDegrees = 90;
    return {kSunDistance * CosDeg(kSunDegrees), -kSunDistance * SinDeg(kSunDegrees), 0.0f};
}

void CWeatherMgr::SetMapLight(const float light[3], const float ambient[3]) {
    for (int c = 0; c < 3; ++c) {
        lightColour[c] = mapLightColour[c] = light[c];
        ambientColour[c] = ambient[c];
    }
}

void CWeatherMgr::UpdateLight() {
    if (darkness) {
        // Blue is left alone: the scene turns dark blue.
        for (int c = 0; c < 2; ++c)
            if (lightColour[c] > kDarkLevel) lightColour[c] -= kLightStep;
    } else {
        for (int c = 0; c < 3; ++c)
            if (lightColour[c] < 1.0f && lightColour[c] < mapLightColour[c]) lightColour[c] += kLightStep;
    }
    for (int c = 0; c < 3; ++c) lightFactor[c] = 1.0f - (1.0f - ambientColour[c]) * (1.0f - lightColour[c]);
}
