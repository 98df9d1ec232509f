#include "clientdata/mapnamebanner_draw.h"

#include <gtest/gtest.h>

#include "3dlib/dc.h"
#include "3dlib/fontmgr.h"
#include "support/font_fixture.h"

namespace {

struct Coverage {
    int opaque = 0;       // pixels with alpha 255
    int transparent = 0;  // pixels with alpha 0
    int top = 1 << 30, bottom = -1;
};

Coverage Measure(const CDCBitmap& bitmap, int firstRow, int lastRow) {
    Coverage c;
    for (int y = firstRow; y < lastRow; ++y)
        for (int x = 0; x < static_cast<int>(bitmap.m_width); ++x) {
            const uint32_t alpha = bitmap.Pixels()[static_cast<size_t>(y) * bitmap.m_width + x] >> 24;
            if (alpha == 255) {
                ++c.opaque;
                c.top = std::min(c.top, y);
                c.bottom = std::max(c.bottom, y);
            }
            if (alpha == 0) ++c.transparent;
        }
    return c;
}

}  // namespace

// The banner's text bitmap: white lines whose alpha follows their brightness
// on a transparent background, the small line above the large one.
TEST(MapNameBannerDraw, TextLinesBecomeOpaqueOnATransparentBitmap) {
    if (!HaveAnyFont()) GTEST_SKIP() << "no font is installed (scripts/install-deps installs them)";
    ASSERT_TRUE(CFontMgr::CreateInstance());
    const int width = 400, height = 150;
    BannerBitmapPtr bitmap = MakeBannerTextBitmap(width, height, 1.0f, "Capital", "Velmoran");
    ASSERT_NE(bitmap, nullptr);
    // Upper line from y = 72 (16 high), lower line from y = 95 (44 high).
    const Coverage upper = Measure(*bitmap, 60, 94);
    const Coverage lower = Measure(*bitmap, 95, height);
    EXPECT_GT(upper.opaque, 20);
    EXPECT_GT(lower.opaque, upper.opaque);  // the lower line is the large one
    EXPECT_GE(upper.top, 72);
    EXPECT_GE(lower.top, 95);
    EXPECT_EQ(Measure(*bitmap, 0, 60).opaque, 0);  // nothing above the lines
    EXPECT_GT(Measure(*bitmap, 0, 60).transparent, 0);
    CFontMgr::DestroyInstance();
}

TEST(MapNameBannerDraw, EmptySizeMakesNoBitmap) {
    EXPECT_EQ(MakeBannerTextBitmap(0, 10, 1.0f, "a", "b"), nullptr);
    EXPECT_EQ(MakeBannerTextBitmap(10, -1, 1.0f, "a", "b"), nullptr);
}
