#pragma once
// The see-through strip over the mini-map the game mode paints in the top
// right corner: its five small buttons (facility icons on or off, zoom in and
// out, the mini-map window, the world map), the player's cell under the
// picture, and one hidden button per facility of the map, which the game mode
// shows and places over the picture; a click on one guides the player there.
#include <cstdint>
#include <map>
#include <vector>

#include "ui/windows/uiframewnd.h"

class UIBitmapButton;

class UIMinimapZoomWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 14;
    enum : int32_t {
        ID_FACILITIES = 436,
        ID_ZOOM_IN = 200,
        ID_ZOOM_OUT = 201,
        ID_MINIMAP = 173,
        ID_WORLD_MAP = 438,
        // From the game mode: place a facility's button, hide it; the strip's
        // value changed.
        ID_PLACE_FACILITY = 437,
        ID_HIDE_FACILITY = 439,
        ID_STRIP = 486,
        // A facility's button is this plus the facility's index.
        ID_FIRST_FACILITY = 1000,
    };
    static constexpr float kMinZoom = 1.0f, kMaxZoom = 4.0f;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    // The strip is never dragged, and lets the press through.
    void OnLBtnDown(int32_t, int32_t) override {}
    bool IsPassThrough() override { return true; }
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    const std::vector<UIBitmapButton*>& GetStripButtons() const { return m_stripButtons; }
    UIBitmapButton* GetFacilityButton(int32_t index) const;

private:
    void ShowFacilities(bool show);
    void GuideToFacility(int32_t index);

    std::map<int32_t, UIBitmapButton*> m_facilityButtons;
    std::vector<UIBitmapButton*> m_stripButtons;
};

void RegisterMinimapZoomWindow();
