#pragma once
// The four edges of one rectangle, each with the span it covers, as the
// window manager's snapping compares them.
#include <cstdint>

struct SnapRect {
    // Left edge x and its vertical span; right edge x (x + width) and its span.
    int32_t leftX = 0, leftTop = 0, leftBottom = 0;
    int32_t rightX = 0, rightTop = 0, rightBottom = 0;
    // Top edge y and its horizontal span; bottom edge y (y + height) and its span.
    int32_t topY = 0, topLeft = 0, topRight = 0;
    int32_t bottomY = 0, bottomLeft = 0, bottomRight = 0;

    void Set(int32_t x, int32_t y, int32_t width, int32_t height);
    // Left with right and top with bottom: the inside of the screen then
    // snaps like the outside of a neighbouring window.
    void SwapEdges();
    // How far a window at (x, y, width, height) must move to lie on these edges
    // (0 on an axis that is farther than the snapping distance).
    void GetSnapDelta(int32_t x, int32_t y, int32_t width, int32_t height, int32_t* dx, int32_t* dy) const;
};
