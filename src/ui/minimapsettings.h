#pragma once
// The window manager's values of the mini-map the game mode paints in the
// top right corner: the zoom of its picture (1 shows the whole map), whether
// the facility icons show, the colour the picture is drawn in, and whether
// the buttons of the strip over it show.
#include <cstdint>

struct MinimapSettings {
    float zoom = 1.0f;
    uint8_t facilities = 1;
    uint32_t colour = 0xAAFFFFFFu;
    // Whether the strip over the mini-map shows its five buttons: the switch
    // of its chat command.
    int32_t strip = 1;
};

extern MinimapSettings g_minimapSettings;
