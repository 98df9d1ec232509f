/*
 * Runs the strip over the painted mini-map. OnCreate builds the strip's own buttons from a table
 * and one facility button for each entry the town data has for the current map; after that SendMsg
 * handles both the clicks on them and the game mode's commands to place or hide a facility. Zoom,
 * the facility switch and the strip's visibility live in g_minimapSettings rather than in the
 * window, so they outlast it. A facility is known by its index in the town data, which gives its
 * button's id and leads from a click back to the cell to guide to.
 */
#include "ui/windows/uiminimapzoomwnd.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/modemgr.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/towninfomgr.h"
#include "gamemode/gamemode.h"
#include "navigation/navimgr.h"
#include "ui/controls/uibutton.h"
#include "ui/minimapsettings.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr uint32_t kStripColourKey = 0xFFFF00FFu;
constexpr int32_t kStripButtonY = 128;
constexpr int32_t kStripCellX = 19, kStripCellY = 128, kStripFontHeight = 12;
constexpr uint32_t kStripBlack = 0x000000, kStripWhite = 0xFFFFFF;
// The mini-map window and the world map, toggled by the strip.
constexpr int32_t kStripMinimapWindow = 273, kStripWorldMapWindow = 140;
constexpr int32_t kStripNoMinimapText = 2767;
// "메시지"
constexpr const char* kStripBoxTitle = "\xb8\xde\xbd\xc3\xc1\xf6";
constexpr int32_t kStripBoxOk = 0, kStripBoxW = 280, kStripBoxH = 120;
// A facility's guidance: a map's cell, route options A and C, the window
// kept closed, no monster.
constexpr int32_t kStripGuideKind = 0, kStripGuideOptions = 5, kStripGuideHide = 1, kStripGuideNoMonster = 1002;

struct StripButton {
    int32_t id;
    const char* name;
    // Distance from the window's right edge to the button's left edge: in a strip 130 wide, 55
    // puts "plus" at x 75.
    int32_t fromRight;  // 0: at x 1
    int32_t toolTip;
};
constexpr StripButton kStripButtons[] = {
    {UIMinimapZoomWnd::ID_FACILITIES, "object", 0, 2855}, {UIMinimapZoomWnd::ID_ZOOM_IN, "plus", 55, 2856},
    {UIMinimapZoomWnd::ID_ZOOM_OUT, "minus", 41, 2857},   {UIMinimapZoomWnd::ID_MINIMAP, "mini", 27, 2858},
    {UIMinimapZoomWnd::ID_WORLD_MAP, "viewon", 13, 2859},
};

// Null when there is no mode manager or the current mode is another one, so callers test the
// result.
const CGameMode* StripGameMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? dynamic_cast<const CGameMode*>(modes->GetCurrentMode()) : nullptr;
}

std::string StripMapName() {
    const CGameMode* game = StripGameMode();
    return game ? game->GetWorldName() : std::string();
}

// DeleteWindow's result tells whether there was a window to close; one is made only when there was
// none.
void ToggleWindow(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (windows && !windows->DeleteWindow(id)) windows->MakeWindow(id);
}

}  // namespace

void UIMinimapZoomWnd::OnCreate(int32_t w, int32_t) {
    m_stripButtons.clear();
    for (const StripButton& b : kStripButtons) {
        const std::string base = std::string("minimap\\i_") + b.name;
        m_stripButtons.push_back(MakeBitmapButton(b.id, b.fromRight ? w - b.fromRight : 1, kStripButtonY, base.c_str(),
                                                  MsgStr(b.toolTip), true));
    }
    // Applies the stored strip setting to the buttons just made, by the same path as a later
    // change. It has to follow the loop that fills m_stripButtons, and comes before the return
    // below so that it also holds without town data.
    SendMsg(this, kCommandMsg, ID_STRIP);
    const CTownInfoMgr* towns = CTownInfoMgr::GetInstance();
    if (!towns) return;
    const std::string map = StripMapName();
    // Facilities are read from index 0 until an entry without an icon ends the list. With three of
    // them, the buttons get ids 1000 to 1002 and the lookup at index 3 stops the loop.
    for (int32_t n = 0;; ++n) {
        const CTownInfo town = towns->GetTownInfo(map, n);
        if (town.icon.empty()) break;
        UIBitmapButton* button = AddBitmapButton(*this, ID_FIRST_FACILITY + n, town.icon, town.icon, town.icon,
                                                 town.name.c_str());
        button->Move(0, 0);
        button->SetShow(0);
        m_facilityButtons[n] = button;
    }
}

// Null for an index without a button; find is used because operator[] would add an empty entry for
// it.
UIBitmapButton* UIMinimapZoomWnd::GetFacilityButton(int32_t index) const {
    const auto found = m_facilityButtons.find(index);
    return found == m_facilityButtons.end() ? nullptr : found->second;
}

void UIMinimapZoomWnd::OnDraw() {
    ClearDC(kStripColourKey);
    const CGameMode* game = StripGameMode();
    if (!game) return;
    int32_t x = 0, y = 0;
    game->GetPlayerCell(x, y);
    char cell[32];
    std::snprintf(cell, sizeof cell, " %d  %d", static_cast<int>(x), static_cast<int>(y));
    // The white text goes over the black one, shifted a pixel to the right, which leaves a dark
    // edge that keeps the digits readable. The order matters.
    TextOut(kStripCellX, kStripCellY, cell, 0, 0, kStripFontHeight, kStripBlack);
    TextOut(kStripCellX + 1, kStripCellY, cell, 0, 0, kStripFontHeight, kStripWhite);
}

void UIMinimapZoomWnd::ShowFacilities(bool show) {
    for (const auto& [index, button] : m_facilityButtons) button->Enable(show);
}

void UIMinimapZoomWnd::GuideToFacility(int32_t index) {
    const CTownInfoMgr* towns = CTownInfoMgr::GetInstance();
    if (!towns) return;
    std::string map = StripMapName();
    const CTownInfo town = towns->GetTownInfo(map, index);
    if (town.icon.empty()) return;
    // The extension is cut only now, since the town lookup uses the full name as OnCreate did:
    // "field.rsw" goes to the navigation as "field". A name that starts with a dot is left whole,
    // as cutting it would leave nothing.
    const size_t dot = map.find('.');
    if (dot != std::string::npos && dot != 0) map.resize(dot);
    InstanceCNaviMgr().StartNavigation(map, kStripGuideKind, kStripGuideOptions, kStripGuideHide, town.x, town.y,
                                       kStripGuideNoMonster);
}

intptr_t UIMinimapZoomWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                   intptr_t y) {
    // Other messages go directly to UIWindow, past UIFrameWnd's own handling.
    if (message != kCommandMsg) return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    float& zoom = g_minimapSettings.zoom;
    switch (wparam) {
        // The sum comes to a third of the zoom, so a step in multiplies by 4/3 and a step out by
        // 3/4, each undoing the other until a limit cuts in. From 1.0 the steps in are about 1.33,
        // 1.78, 2.37, 3.16 and then 4.0, where 4.21 is capped.
        case ID_ZOOM_IN: zoom = std::min(zoom + (zoom / 3 + zoom) * 0.25f, kMaxZoom); return 0;
        case ID_ZOOM_OUT: zoom = std::max(zoom - zoom * 0.25f, kMinZoom); return 0;
        case ID_FACILITIES:
            g_minimapSettings.facilities = g_minimapSettings.facilities ? 0 : 1;
            ShowFacilities(g_minimapSettings.facilities != 0);
            Invalidate();
            return 0;
        case ID_PLACE_FACILITY:
            if (UIBitmapButton* button = GetFacilityButton(static_cast<int32_t>(lparam))) {
                button->Enable(true);
                // The place arrives in the same coordinates as the strip's own position: x 900
                // with the strip at 880 puts the button at 20 inside it.
                button->Move(static_cast<int32_t>(x) - m_x, static_cast<int32_t>(y) - m_y);
            }
            Invalidate();
            return 0;
        case ID_HIDE_FACILITY:
            if (UIBitmapButton* button = GetFacilityButton(static_cast<int32_t>(lparam))) button->Enable(false);
            Invalidate();
            return 0;
        case ID_MINIMAP: {
            const CClientData* data = InstanceCClientData();
            if (data && data->CanShowMinimap()) {
                ToggleWindow(kStripMinimapWindow);
            } else if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
                windows->ShowModalMessageBox(MsgStr(kStripNoMinimapText), kStripBoxOk, 1, 0, 0, kStripBoxTitle,
                                             kStripBoxW, kStripBoxH, 0);
            }
            return 0;
        }
        case ID_WORLD_MAP: ToggleWindow(kStripWorldMapWindow); return 0;
        case ID_STRIP:
            for (UIBitmapButton* button : m_stripButtons)
                if (button) button->Enable(g_minimapSettings.strip != 0);
            Invalidate();
            // The strip's id names no facility: the rest finds nothing to do.
            return 0;
        default:
            // Id 1002 gives index 2. An index the town data does not know comes back without an
            // icon and is dropped in GuideToFacility; smaller ids without a case do nothing.
            if (wparam >= ID_FIRST_FACILITY) GuideToFacility(static_cast<int32_t>(wparam - ID_FIRST_FACILITY));
            return 0;
    }
}

void RegisterMinimapZoomWindow() {
    UIWindowMgr::RegisterWindow(UIMinimapZoomWnd::kWindowId, [] { return std::make_unique<UIMinimapZoomWnd>(); });
}
