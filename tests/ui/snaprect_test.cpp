// The snapping rule of one rectangle against another: the correction that
// makes a dragged window touch a neighbour's edges or the screen's.
#include <gtest/gtest.h>

#include "ui/snaprect.h"

// The expected dx and dy are what b must be moved by to meet a. In the second case b's left edge
// 158 goes to a's right edge 150, giving -8, and b's bottom 160 goes to a's bottom 150, giving
// -10, so a gap of 10 still snaps.
TEST(SnapEdgeRect, CorrectionsAgainstANeighbourAndTheScreen) {
    struct Rect {
        int32_t x, y, w, h;
    };
    struct Case {
        const char* what;
        Rect a;
        bool screen;  // a is the screen: its sides swapped
        Rect b;
        int32_t dx, dy;
    } cases[] = {
        {"left edge near the right; tops and bottoms too far apart", {100, 100, 50, 50}, false, {158, 125, 40, 40}, -8, 0},
        {"left edge near the right; bottoms near", {100, 100, 50, 50}, false, {158, 120, 40, 40}, -8, -10},
        {"right edge near the left; tops near", {100, 100, 50, 50}, false, {40, 95, 55, 30}, 5, 5},
        {"spans that only touch at one end overlap", {100, 0, 50, 50}, false, {40, 50, 55, 30}, 5, 0},
        {"five pixels inside the screen's left edge", {0, 0, 800, 600}, true, {5, 100, 50, 50}, -5, 0},
        {"far from every edge", {100, 100, 50, 50}, false, {300, 300, 40, 40}, 0, 0},
        {"below: top near the bottom, lefts aligned", {100, 100, 50, 50}, false, {103, 158, 50, 20}, -3, -8},
        {"the screen's right and bottom edges", {0, 0, 800, 600}, true, {695, 495, 100, 100}, 5, 5},
    };
    for (const Case& c : cases) {
        SnapEdgeRect a, b;
        a.Set(c.a.x, c.a.y, c.a.w, c.a.h);
        // A window lies inside the screen, so its right edge must meet the screen's right edge;
        // swapping the sides lets the same rule for neighbours do that. In the last case 795 is
        // pulled to 800, giving 5.
        if (c.screen) a.SwapSides();
        b.Set(c.b.x, c.b.y, c.b.w, c.b.h);
        // Started at 99 so that an expected 0 proves the call wrote it.
        int32_t dx = 99, dy = 99;
        a.GetSnapOffset(b, dx, dy);
        EXPECT_EQ(dx, c.dx) << c.what;
        EXPECT_EQ(dy, c.dy) << c.what;
    }
}

TEST(SnapEdgeRect, EdgesSwapsAndSpans) {
    SnapEdgeRect r;
    r.Set(10, 20, 30, 40);
    EXPECT_EQ(r.Left.position, 10);
    // A vertical edge spans y, here 20 to 60, while the bottom edge spans x, 10 to 40.
    EXPECT_EQ(r.Left.spanEnd, 60);
    EXPECT_EQ(r.Bottom.position, 60);
    EXPECT_EQ(r.Bottom.spanEnd, 40);
    r.SwapSides();
    EXPECT_EQ(r.Left.position, 40);
    EXPECT_EQ(r.Top.position, 60);
    EXPECT_EQ(r.Bottom.position, 20);
    // Span ends are inclusive: sharing the single point 50 overlaps, while 49 against 50 does not.
    EXPECT_TRUE(SpansOverlap(0, 50, 50, 80));
    EXPECT_TRUE(SpansOverlap(0, 100, 20, 30));
    EXPECT_TRUE(SpansOverlap(20, 30, 0, 100));
    EXPECT_FALSE(SpansOverlap(0, 49, 50, 80));
}
