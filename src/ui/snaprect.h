#pragma once
// The four edges of one rectangle, each with the span it covers, as the
// window manager's snapping compares them.
#include <cstdint>

struct SnapEdgeRect {
    // One edge: where it lies on its axis and the span it covers on the other.
    struct Edge {
        int32_t position = 0, spanStart = 0, spanEnd = 0;
    };
    // Left: x over y .. y + h; Right: x + w over the same; Top: y over
    // x .. x + w; Bottom: y + h over the same.
    Edge Left, Right, Top, Bottom;

    void Set(int32_t x, int32_t y, int32_t w, int32_t h);
    // Left with right and top with bottom: the inside of the screen then
    // snaps like the outside of a neighbouring window.
    void SwapSides();
    // The correction (dx, dy) that makes `b` touch this rectangle (0 on an
    // axis where no edge is within the snapping distance).
    void GetSnapOffset(const SnapEdgeRect& b, int32_t& dx, int32_t& dy) const;
};

// The closed intervals [a1, a2] and [b1, b2] share a point.
bool SpansOverlap(int32_t a1, int32_t a2, int32_t b1, int32_t b2);
