#pragma once
// The map ambience: the per-map weather list, the weather and ambience
// effects a map entry starts on the local player, the current map's light
// and ambient colours, the darkness that player statuses cast, and the three
// light factors that the model and ground drawing multiply their colours by.
// The effects themselves are classic skill effects the world owns; the
// manager only remembers the last one it started, so that it can stop it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/matrix.h"

class CAbleToMakeEffect;
class CTevEffect;

class CWeatherMgr {
public:
    // Effect ids of the weather kinds.
    static constexpr int32_t kSnowEffect = 162;
    static constexpr int32_t kSakuraEffect = 163;
    static constexpr int32_t kFireworkSoundEffect = 301;
    static constexpr int32_t kFireworkBurstEffect = 297;
    static constexpr int32_t kFireworkBursts = 160;
    // A weather effect is endless until stopped; a stopped one ends within
    // this many frames, and one that close to its end counts as stopping.
    static constexpr int32_t kStopFrames = 300;

    // Appends a (map file name, weather kind) record; duplicates stay.
    void AddMapWeather(const std::string& mapName, const std::string& weatherKind);
    // Starts the weather of every record of the map (compared byte for
    // byte), while the effects option is on.
    void ApplyMapWeather(const std::string& mapName);
    void StartSnow();
    // The ambience effect of a map kind (only its low byte counts).
    void StartMapAmbience(int32_t kind);
    // The firework sound once and its bursts; none of them is remembered.
    void StartFireworks();
    // Lets the remembered effect end kStopFrames from now; it stays
    // remembered until it is gone.
    void StopWeatherEffect();
    // Drops the remembered effect without touching it (the world that held
    // it is gone or about to go).
    void ForgetWeatherEffect() { weatherEffect = nullptr; }
    // The effect id a map ambience kind starts, 0 for none.
    static int32_t AmbienceEffectId(int32_t kind);

    // Makes the one manager (false when it exists); DestroyInstance deletes it.
    static bool CreateInstance();
    static void DestroyInstance();

    // The sun's direction (1000 units straight up; the height axis points
    // down), the light of the 3D model actors.
    static C3dVector SunDirection();
    C3dVector GetSunDirection() const { return SunDirection(); }

    // A player status darkens the scene.
    void SetDarkness() { darkness = true; }
    void ClearDarkness() { darkness = false; }
    // Takes a new map's light and ambient colours (the light starts at the
    // map's level).
    void SetMapLight(const float light[3], const float ambient[3]);
    // Once per game frame: darkness lowers red and green by one step towards
    // 0.5, otherwise the light recovers towards the map's; a remembered
    // effect that left its actor is forgotten; then the light factors are
    // recomputed.
    void UpdateLight();
    static constexpr float kLightStep = 0.005f;
    static constexpr float kDarkLevel = 0.5f;

    bool darkness = false;
    // Mirror of the lightmap option being off; the model drawing reads it.
    bool lightMapOff = true;
    // The per-map weather records in the order read.
    std::vector<std::pair<std::string, std::string>> weatherList;
    // The actor the last weather effect was launched on (not owned).
    CAbleToMakeEffect* weatherActor = nullptr;
    // The current light colour, 0..1 per channel (darkness lowers it).
    float lightColour[3] = {1.0f, 1.0f, 1.0f};
    // The map's light colour: the level lightColour recovers to.
    float mapLightColour[3] = {0.0f, 0.0f, 0.0f};
    // The map's ambient colour (the "map colour" of the drawing code).
    float ambientColour[3] = {0.0f, 0.0f, 0.0f};
    // The combined light per channel, recomputed every frame.
    float lightFactor[3] = {1.0f, 1.0f, 1.0f};
    // The weather or ambience effect started last (not owned).
    CTevEffect* weatherEffect = nullptr;

private:
    // The remembered effect while it is still attached to the actor it was
    // launched on, that actor being the current player; else null. The
    // world deletes effects on its own, so the pointer is only trusted
    // after this check.
    CTevEffect* LiveWeatherEffect() const;
    // The start guard: false while the remembered effect is ending.
    bool MayStart() const;
    // Launches the id on the current player (remembered there as the
    // weather actor); null without a player.
    CTevEffect* LaunchOnPlayer(int32_t effectId);
    // The guard, then a launch that is remembered.
    void StartGuarded(int32_t effectId);
};

// The one weather manager; null until it is created. Drawing code treats a
// missing manager as the values a new one holds.
extern CWeatherMgr* g_weatherMgr;
