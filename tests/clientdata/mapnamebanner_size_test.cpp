// A map banner whose picture is missing keeps the texts at their own size at
// every texture detail (at full detail the missing picture's placeholder is
// a 1 x 1 texture, which must not count as a picture).
#include <gtest/gtest.h>

#include "3dlib/texture.h"
#include "clientdata/mapnamebanner.h"
#include "resource/resmgr.h"
#include "support/fresh_resources.h"
#include "support/temp_dir.h"

namespace {

TEST(MapNameBannerSize, AMissingPictureLeavesTheTextsAtTheirSizeAtEveryDetail) {
    TempDir dir;
    ScopedWorkingDir cwd(dir.Path());
    ASSERT_TRUE(MakeFreshResourceManager());
    ASSERT_TRUE(CTexMgr::CreateInstance());
    for (int divisor : {1, 2, 4}) {
        g_texMgr->m_textureDetailDivisor = divisor;
        CMapNameBanner banner("Upper", "Lower", "nosuchpicture");
        EXPECT_FALSE(banner.m_hasPicture) << divisor;
        EXPECT_FLOAT_EQ(banner.m_scale, 1.0f) << divisor;
    }
    CTexMgr::DestroyInstance();
    CResMgr::DestroyInstance();
}

}  // namespace
