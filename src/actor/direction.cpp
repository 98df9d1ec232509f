/*
 * Turns world angles into camera-relative ones by taking minus the camera rotation minus the
 * angle, then wraps them or cuts them into eight sectors. The rotation is read from the current
 * game mode on each call, so nothing is cached.
 */
#include "actor/direction.h"

#include <cmath>

#include "app/modemgr.h"
#include "gamemode/gamemode.h"

namespace {

constexpr float kRadiansToDegrees = 180.0f / 3.141592f;

CGameMode* CurrentGameMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetGameMode() : nullptr;
}

}  // namespace

float CurrentCameraRotation() {
    CGameMode* game = CurrentGameMode();
    return game ? game->GetCameraRotation() : 0.0f;
}

float WrapAngle360(float degrees) {
    if (!std::isfinite(degrees)) return 0.0f;
    float x = std::fmod(degrees, 360.0f);
    if (x < 0.0f) x += 360.0f;
    // A tiny negative remainder rounds up to 360 when turned positive.
    if (x >= 360.0f) x -= 360.0f;
    return x;
}

int32_t SectorOfAngle(float relative, bool centred) {
    const float x = WrapAngle360(relative);
    if (!centred) return static_cast<int32_t>(x / 45.0f) & 7;
    if (x < 22.5f || x > 337.5f) return 0;
    // 30 gives 52.5 / 45, sector 1, where the plain cut gives 0. Exactly 337.5 gives 8, which the
    // mask turns into 0.
    return static_cast<int32_t>((static_cast<double>(x) + 22.5) / 45.0) & 7;
}

int32_t GetCameraDirection(float angle, bool centred) {
    CGameMode* game = CurrentGameMode();
    if (!game) return 0;
    return SectorOfAngle(-game->GetCameraRotation() - angle, centred);
}

float GetAngleBetween(float x1, float z1, float x2, float z2) {
    const float dx = x2 - x1;
    const float dz = z2 - z1;
    // Negating dz makes 0 point toward negative z and 90 toward positive x.
    return WrapAngle360(std::atan2(dx, -dz) * kRadiansToDegrees);
}

int32_t GetCameraRelativeAngle(float angle) {
    CGameMode* game = CurrentGameMode();
    if (!game) return 0;
    const float x = -game->GetCameraRotation() - angle;
    if (!std::isfinite(x)) return 0;
    // The integer part first, then whole turns off: -0.5 is 0, not 359.
    const int32_t whole = static_cast<int32_t>(std::fmod(x, 360.0f));
    // -90 becomes 270.
    return (whole % 360 + 360) % 360;
}
