#include "ui/snaprect.h"

#include <cstdlib>
#include <utility>

namespace {
// Edges this close (pixels, inclusive) pull together.
constexpr int32_t kSnapDistance = 10;

bool Near(int32_t a, int32_t b) { return std::llabs(static_cast<int64_t>(a) - b) <= kSnapDistance; }

bool Inside(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

bool SpansOverlap(int32_t a1, int32_t a2, int32_t b1, int32_t b2) {
    return Inside(a1, b1, b2) || Inside(a2, b1, b2) || Inside(b1, a1, a2) || Inside(b2, a1, a2);
}
}  // namespace

void SnapRect::Set(int32_t x, int32_t y, int32_t width, int32_t height) {
    const int32_t right = x + width, bottom = y + height;
    leftX = x, leftTop = y, leftBottom = bottom;
    rightX = right, rightTop = y, rightBottom = bottom;
    topY = y, topLeft = x, topRight = right;
    bottomY = bottom, bottomLeft = x, bottomRight = right;
}

void SnapRect::SwapEdges() {
    std::swap(leftX, rightX);
    std::swap(leftTop, rightTop);
    std::swap(leftBottom, rightBottom);
    std::swap(topY, bottomY);
    std::swap(topLeft, bottomLeft);
    std::swap(topRight, bottomRight);
}

void SnapRect::GetSnapDelta(int32_t x, int32_t y, int32_t width, int32_t height, int32_t* dx, int32_t* dy) const {
    const int32_t right = x + width, bottom = y + height;
    int32_t rx = 0, ry = 0;
    if (SpansOverlap(y, bottom, leftTop, leftBottom)) {
        bool side = true;
        if (Near(right, leftX)) rx = leftX - right;
        else if (Near(x, rightX)) rx = rightX - x;
        else side = false;
        if (side) {
            if (Near(y, topY)) ry = topY - y;
            else if (Near(bottom, bottomY)) ry = bottomY - bottom;
        }
    }
    if (SpansOverlap(x, right, topLeft, topRight)) {
        bool side = true;
        if (Near(bottom, topY)) ry = topY - bottom;
        else if (Near(y, bottomY)) ry = bottomY - y;
        else side = false;
        if (side) {
            if (Near(x, leftX)) rx = leftX - x;
            else if (Near(right, rightX)) rx = rightX - right;
        }
    }
    *dx = rx;
    *dy = ry;
}
