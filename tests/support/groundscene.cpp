/*
 * Turns ground fixtures into parsed resources and builds the top-down camera matrix.
 */
#include "support/groundscene.h"

#include <gtest/gtest.h>

#include "resource/gndres.h"

std::unique_ptr<CGndRes> ParseGround(const GndFixture& fixture) {
    auto res = std::make_unique<CGndRes>();
    EXPECT_TRUE(res->Parse(fixture.Build()));
    return res;
}

void GiveEachCubeItsSurface(GndFixture& fixture) { fixture.GiveEachCubeItsSurface(); }

C3dMatrix TopDownView(float distance) {
    // Maps (x, y, z) to (x, -z, y + distance): a point at y = -10 lies 10 units nearer.
    C3dMatrix m;
    m.m00 = 1, m.m01 = 0, m.m02 = 0;
    m.m10 = 0, m.m11 = 0, m.m12 = 1;
    m.m20 = 0, m.m21 = -1, m.m22 = 0;
    m.tx = 0, m.ty = 0, m.tz = distance;
    return m;
}
