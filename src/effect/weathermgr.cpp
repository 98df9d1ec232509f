/*
 * Starts, stops and tracks weather effects on the local player and blends the scene's light. Every
 * start goes through LaunchOnPlayer, which records the actor; guarded starts also pass MayStart
 * and record the effect, while fireworks do neither. Both pointers are borrowed, so
 * LiveWeatherEffect checks them before they are used. SetMapLight sets the colours, and
 * UpdateLight then moves them a step per call and derives the factors.
 */
#include "effect/weathermgr.h"

#include <array>

#include "3dlib/trig.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "actor/renderobject.h"
#include "effect/effect.h"
#include "effect/teveffect.h"
#include "gamemode/gamemode.h"

CWeatherMgr* g_weatherMgr = nullptr;

namespace {

// Map ambience kind -> effect id (0: the kind starts nothing).
constexpr std::array<int32_t, 16> kAmbienceEffects = {229, 230, 233, 515, 516, 592, 0,   697,
                                                      698, 945, 1045, 1115, 0, 0, 0, 1145};

// The frames an effect has lived, as its own end check counts them.
int64_t FramesLived(const CTevEffect& effect) {
    return static_cast<int64_t>(effect.m_frame) + effect.m_framesOfEarlierCycles;
}

CAbleToMakeEffect* CurrentPlayer() {
    CGameMode* mode = GetEffectGameMode();
    if (!mode || !mode->m_world) return nullptr;
    return mode->m_world->m_player;
}

}  // namespace

bool CWeatherMgr::CreateInstance() {
    if (g_weatherMgr) return false;
    g_weatherMgr = new CWeatherMgr;
    return true;
}

void CWeatherMgr::DestroyInstance() {
    CWeatherMgr* mgr = g_weatherMgr;
    // Cleared before the delete, so nothing reached from the destructor finds a half-destroyed
    // manager through the global.
    g_weatherMgr = nullptr;
    delete mgr;
}

void CWeatherMgr::AddMapWeather(const std::string& mapName, const std::string& weatherKind) {
    weatherList.emplace_back(mapName, weatherKind);
}

void CWeatherMgr::ApplyMapWeather(const std::string& mapName) {
    const CGameMode* mode = GetEffectGameMode();
    if (!mode || mode->m_effectsOn == 0) return;
    for (const auto& [map, kind] : weatherList) {
        if (map != mapName) continue;
        if (kind == "snow")
            StartGuarded(kSnowEffect);
        else if (kind == "sakura")
            StartGuarded(kSakuraEffect);
        else if (kind == "pokjuk")
            StartFireworks();
    }
}

void CWeatherMgr::StartSnow() { StartGuarded(kSnowEffect); }

int32_t CWeatherMgr::AmbienceEffectId(int32_t kind) {
    // Masking first keeps the index non-negative: -1 becomes 255 and yields 0, while 0x101 becomes
    // 1 and yields 230.
    const auto lowByte = static_cast<size_t>(kind & 0xFF);
    return lowByte < kAmbienceEffects.size() ? kAmbienceEffects[lowByte] : 0;
}

void CWeatherMgr::StartMapAmbience(int32_t kind) {
    const int32_t effectId = AmbienceEffectId(kind);
    if (effectId == 0) {
        weatherActor = CurrentPlayer();
        return;
    }
    StartGuarded(effectId);
}

void CWeatherMgr::StartFireworks() {
    if (!LaunchOnPlayer(kFireworkSoundEffect)) return;
    for (int32_t i = 0; i < kFireworkBursts; ++i) LaunchOnPlayer(kFireworkBurstEffect);
}

void CWeatherMgr::StopWeatherEffect() {
    if (CTevEffect* effect = LiveWeatherEffect())
        effect->SetDuration(static_cast<int32_t>(FramesLived(*effect) + kStopFrames));
}

// The remembered effect only while its actor still carries it: the world
// deletes effects on its own, and a pointer it no longer holds must not be
// read.
CTevEffect* CWeatherMgr::LiveWeatherEffect() const {
    // The actor is compared with the current player before it is dereferenced, since it may have
    // been deleted with its world.
    if (!weatherEffect || !weatherActor || weatherActor != CurrentPlayer()) return nullptr;
    return weatherActor->IsAttached(weatherEffect) ? weatherEffect : nullptr;
}

bool CWeatherMgr::MayStart() const {
    const CTevEffect* effect = LiveWeatherEffect();
    // An effect stopped at frame 1000 gets duration 1300; the 300 frames left are not more than
    // kStopFrames, so a new start is refused.
    return !effect || effect->GetDuration() - FramesLived(*effect) > kStopFrames;
}

CTevEffect* CWeatherMgr::LaunchOnPlayer(int32_t effectId) {
    weatherActor = CurrentPlayer();
    if (!weatherActor) return nullptr;
    return weatherActor->LaunchEffect(effectId, C3dVector{}, 0.0f);
}

void CWeatherMgr::StartGuarded(int32_t effectId) {
    if (!MayStart()) return;
    // A failed launch leaves the earlier effect remembered.
    if (CTevEffect* effect = LaunchOnPlayer(effectId)) weatherEffect = effect;
}

C3dVector CWeatherMgr::SunDirection() {
    constexpr float kSunDistance = 1000.0f;
    constexpr int32_t kSunDegrees = 90;
    return {kSunDistance * CosDeg(kSunDegrees), -kSunDistance * SinDeg(kSunDegrees), 0.0f};
}

void CWeatherMgr::SetMapLight(const float light[3], const float ambient[3]) {
    for (int c = 0; c < 3; ++c) {
        // Both levels are set, so dimming done on the previous map is dropped; with darkness still
        // set, UpdateLight dims anew.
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
        // The test precedes the step, so a channel can pass the map's level by less than one step.
        for (int c = 0; c < 3; ++c)
            if (lightColour[c] < 1.0f && lightColour[c] < mapLightColour[c]) lightColour[c] += kLightStep;
    }
    if (weatherEffect && !LiveWeatherEffect()) weatherEffect = nullptr;
    // Light and ambient combine by their shortfalls from 1: ambient 0.4 and light 0.5 give 1 - 0.6
    // * 0.5 = 0.7, and either one at 1 gives 1.
    for (int c = 0; c < 3; ++c) lightFactor[c] = 1.0f - (1.0f - ambientColour[c]) * (1.0f - lightColour[c]);
}
