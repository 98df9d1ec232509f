/*
 * Reads the current game view's camera through the mode manager and falls back to fixed values
 * when there is no manager, game mode or view, so ViewPixels never divides by zero or a negative
 * distance.
 */
#include "actor/viewpixels.h"

#include "3dlib/view.h"
#include "app/modemgr.h"
#include "gamemode/gamemode.h"

namespace {
constexpr float kResetDistance = 300.0f;
}  // namespace

float CameraDistance() {
    CModeMgr* modes = InstanceCModeMgr();
    CGameMode* game = modes ? modes->GetGameMode() : nullptr;
    const float distance = game && game->m_view ? game->m_view->m_distance : kResetDistance;
    return distance > 0.0f ? distance : kResetDistance;
}

float ViewPixels(float n) { return n * 400.0f / CameraDistance(); }

float CameraLatitude() {
    CModeMgr* modes = InstanceCModeMgr();
    CGameMode* game = modes ? modes->GetGameMode() : nullptr;
    return game && game->m_view ? game->m_view->m_latitude : 0.0f;
}
