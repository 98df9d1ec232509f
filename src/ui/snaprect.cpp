/*
 * Works out how far a moving rectangle must shift so that its edges meet or line up with those of
 * a fixed one. Set turns a position and size into four edges, SwapSides can turn them inside out,
 * and GetSnapOffset compares them with a second rectangle, changing neither.
 */
#include "ui/snaprect.h"

#include <cstdlib>
#include <utility>

namespace {
// Edges this close (pixels, inclusive) pull together.
constexpr int32_t kSnapDistance = 10;

// Widened to 64 bits so that coordinates far apart cannot overflow the subtraction.
bool SnapEdgeNear(int32_t a, int32_t b) { return std::llabs(static_cast<int64_t>(a) - b) <= kSnapDistance; }

bool SnapEdgeInside(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
}  // namespace

// Ends count, so [0, 10] and [10, 20] overlap.
bool SpansOverlap(int32_t a1, int32_t a2, int32_t b1, int32_t b2) {
    return SnapEdgeInside(b1, a1, a2) || SnapEdgeInside(b2, a1, a2) || SnapEdgeInside(a1, b1, b2) ||
           SnapEdgeInside(a2, b1, b2);
}

void SnapEdgeRect::Set(int32_t x, int32_t y, int32_t w, int32_t h) {
    Left = {x, y, y + h};
    Right = {x + w, y, y + h};
    Top = {y, x, x + w};
    Bottom = {y + h, x, x + w};
}

// Opposite edges carry equal spans after Set, so only the positions change in effect: for a screen
// 800 wide at x 0, Left becomes 800 and a window ending at 795 gets dx = 5.
void SnapEdgeRect::SwapSides() {
    std::swap(Left, Right);
    std::swap(Top, Bottom);
}

void SnapEdgeRect::GetSnapOffset(const SnapEdgeRect& b, int32_t& dx, int32_t& dy) const {
    dx = dy = 0;
    // Side by side: the vertical spans meet.
    if (SpansOverlap(Left.spanStart, Left.spanEnd, b.Right.spanStart, b.Right.spanEnd)) {
        bool touching = true;
        // With Right at 150 and b.Left at 157, dx becomes -7.
        if (SnapEdgeNear(b.Right.position, Left.position)) dx = Left.position - b.Right.position;
        else if (SnapEdgeNear(b.Left.position, Right.position)) dx = Right.position - b.Left.position;
        else touching = false;
        if (touching) {
            if (SnapEdgeNear(b.Top.position, Top.position)) dy = Top.position - b.Top.position;
            else if (SnapEdgeNear(b.Bottom.position, Bottom.position)) dy = Bottom.position - b.Bottom.position;
        }
    }
    // Above or below: the horizontal spans meet; what is found here wins.
    if (SpansOverlap(Top.spanStart, Top.spanEnd, b.Bottom.spanStart, b.Bottom.spanEnd)) {
        // Replaces the dy of the side test; its dx survives unless left or right edges also line
        // up here.
        if (SnapEdgeNear(b.Bottom.position, Top.position)) dy = Top.position - b.Bottom.position;
        else if (SnapEdgeNear(b.Top.position, Bottom.position)) dy = Bottom.position - b.Top.position;
        else return;
        if (SnapEdgeNear(b.Left.position, Left.position)) dx = Left.position - b.Left.position;
        else if (SnapEdgeNear(b.Right.position, Right.position)) dx = Right.position - b.Right.position;
    }
}
