#pragma once
// One cool-down clock over an icon: the period it shows and where, in the
// style of its owner. Its polygon is computed when it is drawn.
#include <cstdint>

class CCooltimer {
public:
    // Style 0 covers what is still to run (window icons), style 1 what has
    // already run (status icons).
    CCooltimer(int32_t key, int32_t x, int32_t y, uint32_t total, uint32_t start, uint32_t offset, int32_t style)
        : key(key), x(x), y(y), total(total), start(start), offset(offset), style(style),
          colour(style == 0 ? 0xAA000000u : 0xAAFFFFFFu) {}

    int32_t key;
    int32_t x, y;
    uint32_t total;   // ms; 0: never drawn
    uint32_t start;   // when the period counting began
    uint32_t offset;  // ms already run at start
    int32_t style;
    uint32_t colour;
    int32_t octant = 0;
    int32_t vertexCount = 24;
    float angle = 0.0f;
    int32_t countdown = 0;
};
