/*
 * Draws the game view's distance, rotation and latitude as three text lines. OnDraw reads the view
 * anew through the mode manager on each draw and hands it to CameraLines, which does the
 * formatting and touches no window state.
 */
#include "ui/windows/uiviewcamerainfownd.h"

#include <cstdio>
#include <memory>

#include "3dlib/view.h"
#include "3dlib/world.h"
#include "app/modemgr.h"
#include "gamemode/gamemode.h"
#include "ui/controls/controlservices.h"
#include "ui/uiwindowmgr.h"

UIViewCameraInfoWnd::~UIViewCameraInfoWnd() = default;

void UIViewCameraInfoWnd::OnDraw() {
    ClearDC(controls::kColorKey);
    CModeMgr* modes = InstanceCModeMgr();
    CGameMode* game = modes ? modes->GetGameMode() : nullptr;
    // With no running game, world, player or view the window stays filled with the colour key, so
    // no old lines linger.
    if (!game || !game->m_world || !game->m_world->m_player || !game->m_view) return;
    const std::array<std::string, 3> lines = CameraLines(*game->m_view);
    const int32_t rows[3] = {10, 25, 40};
    for (size_t i = 0; i < lines.size(); ++i) TextOut(10, rows[i], lines[i].c_str(), 0, 0, 12, 0xFF, true);
}

std::array<std::string, 3> UIViewCameraInfoWnd::CameraLines(const CView& view) {
    const char* formats[3] = {"range : %4.3f", "rotation : %4.3f", "latitude : %4.3f"};
    const float values[3] = {view.m_distance, view.m_rotation, view.m_latitude};
    std::array<std::string, 3> lines;
    for (size_t i = 0; i < lines.size(); ++i) {
        // The longest finite float has 39 digits before the point; with the label, a sign and
        // three decimals it still fits in 64 characters.
        char text[64];
        std::snprintf(text, sizeof text, formats[i], static_cast<double>(values[i]));
        lines[i] = text;
    }
    return lines;
}

intptr_t UIViewCameraInfoWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                      intptr_t y) {
    return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
}

void RegisterViewCameraInfoWindow() {
    // The factory creates the window at its row's size.
    UIWindowMgr::RegisterWindow(UIViewCameraInfoWnd::kWindowId, [] { return std::make_unique<UIViewCameraInfoWnd>(); });
}
