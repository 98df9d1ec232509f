#include "3dlib/texture.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "resource/resmgr.h"

TEST(Texture, UpdateSamplesLargerPicturesDown) {
    std::vector<uint32_t> picture(6 * 4);
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint32_t>(i);
    CTexture t(3, 2, TEXFMT_A8R8G8B8);
    t.Update(0, 0, 6, 4, picture.data(), false, 0);
    EXPECT_EQ(t.m_pixels, (std::vector<uint32_t>{0, 2, 4, 12, 14, 16}));
    EXPECT_EQ(t.m_usedWidth, 3);
    EXPECT_EQ(t.m_usedHeight, 2);
    CTexture same(6, 4, TEXFMT_A8R8G8B8);
    same.Update(0, 0, 6, 4, picture.data(), false, 0);
    EXPECT_EQ(same.m_pixels, picture);
    CTexture odd(2, 2, TEXFMT_A8R8G8B8);
    odd.Update(0, 0, 5, 4, picture.data(), false, 6);  // rows 6 apart
    EXPECT_EQ(odd.m_pixels, (std::vector<uint32_t>{0, 2, 12, 14})) << "5 fits 2 at every second pixel";
}

TEST(TexMgr, NamesUsesAndDestruction) {
    platform::ScopedFakeClock clock(777);
    ASSERT_TRUE(CTexMgr::CreateInstance());
    EXPECT_FALSE(CTexMgr::CreateInstance());
    CTexture* missing = g_texMgr->GetTexture("nothing.bmp", false, false);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->m_width, 1) << "a missing picture gets the placeholder";
    EXPECT_EQ(g_texMgr->GetTexture("nothing.bmp", false, false), missing);
    EXPECT_EQ(missing->m_lastUse, 777u);
    EXPECT_EQ(missing->AddRef(), 1);
    g_texMgr->DestroyTexture(missing);
    EXPECT_EQ(g_texMgr->Count(), 1u) << "a used texture stays";
    EXPECT_EQ(missing->Release(), 0);
    g_texMgr->DestroyTexture(missing);
    EXPECT_EQ(g_texMgr->Count(), 0u);
    g_texMgr->DestroyTexture(g_defaultTexture);
    EXPECT_NE(g_defaultTexture, nullptr);

    const uint32_t pixels[4] = {1, 2, 3, 4};
    g_texMgr->m_textureDetailDivisor = 2;
    std::unique_ptr<CTexture> shrunk(g_texMgr->CreateTexture(2, 2, pixels, TEXFMT_A4R4G4B4, false, false));
    EXPECT_EQ(shrunk->m_width, 1);
    std::unique_ptr<CTexture> full(g_texMgr->CreateTexture(2, 2, pixels, TEXFMT_A4R4G4B4, false, true));
    EXPECT_EQ(full->m_width, 2);
    EXPECT_EQ(full->m_keepFullSize, 1);
    CTexMgr::DestroyInstance();
    EXPECT_EQ(g_texMgr, nullptr);
    CResMgr::DestroyInstance();
}
