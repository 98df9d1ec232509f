#pragma once
// The window manager's values of the mini-map the game mode paints in the
// top right corner: the zoom of its picture (1 shows the whole map), whether
// the facility icons show, and the colour the picture is drawn in.
#include <cstdint>

struct MinimapSettings {
    float zoom = 1.0f;
    uint8_t facilities = 1;
    uint32_t colour = 0xAAFFFFFFu;
};

extern MinimapSettings g_minimapSettings;
