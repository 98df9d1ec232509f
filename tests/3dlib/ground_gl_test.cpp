// A small ground drawn through the renderer and the OpenGL device on a real
// display (Xvfb with Mesa's software OpenGL), read back from the back buffer.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "3dlib/3ddevice.h"
#include "3dlib/displayoptions.h"
#include "3dlib/ground.h"
#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "3dlib/trig.h"
#include "platform/directdraw.h"
#include "platform/window.h"
#include "resource/gndres.h"
#include "resource/resmgr.h"
#include "support/groundscene.h"
#include "support/realglscene.h"

namespace {

using namespace platform;

class GroundGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        ASSERT_TRUE(scene_.Open());
        renderer_ = scene_.Renderer();
        savedLightmap_ = g_lightmapOption;
        g_lightmapOption = 0;
        InitTrigTables();
        ASSERT_TRUE(CTexMgr::CreateInstance());
    }
    void TearDown() override {
        ground_.reset();
        textures_.clear();
        CTexMgr::DestroyInstance();
        CResMgr::DestroyInstance();
        g_lightmapOption = savedLightmap_;
        scene_.Close();
    }

    CTexture* Solid(uint32_t argb) {
        auto t = std::make_unique<CTexture>(2, 2, TEXFMT_A8R8G8B8);
        const uint32_t pixels[4] = {argb, argb, argb, argb};
        t->Update(0, 0, 2, 2, pixels, false, 0);
        textures_.push_back(std::move(t));
        return textures_.back().get();
    }
    uint32_t Pixel(int x, int y) { return RealGlScene::BackBufferPixel(x, y); }
    // 4 x 4 cells of 10 units, x and z -20..20; cell (0, 0) red, the rest
    // green, lit white; every cell with one lightmap of that brightness and
    // colour.
    void BuildGround(uint8_t brightness = 0xFF, uint8_t r = 0, uint8_t g = 0, uint8_t b = 0) {
        GndFixture f = GndFixture::Grid(4, 4, 7);
        std::array<uint8_t, 256> lightmap{};
        for (int t = 0; t < 64; ++t) {
            lightmap[static_cast<size_t>(t)] = brightness;
            lightmap[static_cast<size_t>(64 + 3 * t)] = r;
            lightmap[static_cast<size_t>(64 + 3 * t + 1)] = g;
            lightmap[static_cast<size_t>(64 + 3 * t + 2)] = b;
        }
        f.rawLightmaps = {lightmap};
        GiveEachCubeItsSurface(f);
        auto res = ParseGround(f);
        ground_ = std::make_unique<C3dGround15>();
        ground_->Create(*res, {0, 1, 0}, {1, 1, 1}, {0, 0, 0});
        CTexture* green = Solid(0xFF00FF00u);
        for (GroundSurface& s : ground_->m_surfaces) s.texture = green;
        ground_->m_surfaces[0].texture = Solid(0xFFFF0000u);
    }
    // One frame of the whole ground on a grey background.
    void DrawFrame() {
        renderer_->m_backgroundColor = 0xFF404040u;
        renderer_->ClearBackground();
        g_3dDevice.ClearZBuffer();
        ground_->RenderCells(view_, {0, 0, 3, 3}, true);
        ASSERT_TRUE(renderer_->DrawScene());
    }
    // The screen pixel of a world point.
    void ScreenOf(const C3dVector& p, int& x, int& y) {
        TLVertex v;
        renderer_->ProjectVertex(p, view_, &v);
        x = static_cast<int>(v.x);
        y = static_cast<int>(v.y);
    }

    RealGlScene scene_;
    CRenderer* renderer_ = nullptr;
    int savedLightmap_ = 0;
    std::vector<std::unique_ptr<CTexture>> textures_;
    std::unique_ptr<C3dGround15> ground_;
    C3dMatrix view_ = TopDownView(200.0f);
};

TEST_F(GroundGlTest, SmallGroundPicture) {
    BuildGround();
    DrawFrame();
    int x, y;
    ScreenOf({-15, 0, -15}, x, y);  // cell (0, 0): lower left, +z is up on screen
    EXPECT_LT(x, 320);
    EXPECT_GT(y, 240);
    EXPECT_TRUE(ColourNear(Pixel(x, y), 0xFF0000u));
    ScreenOf({5, 0, 5}, x, y);  // cell (2, 2)
    EXPECT_TRUE(ColourNear(Pixel(x, y), 0x00FF00u));
    ScreenOf({-15, 0, 15}, x, y);  // cell (0, 3): top left, its far corners black
    EXPECT_FALSE(ColourNear(Pixel(x, y), 0x404040u));
    EXPECT_TRUE(ColourNear(Pixel(5, 5), 0x404040u)) << "outside the ground";
}

TEST_F(GroundGlTest, LightmapsDarkenAndTint) {
    // Half brightness and a dark red light: colour + brightness x ground,
    // alike in one two-texture pass and in two passes.
    BuildGround(0x80, 0x40, 0x00, 0x00);
    g_lightmapOption = 1;
    const uint8_t deviceChoice = g_modulateAlphaAddColor;
    for (uint8_t onePass : {0, 1}) {
        g_modulateAlphaAddColor = onePass;
        ++renderer_->m_frameCounter;
        DrawFrame();
        int x, y;
        ScreenOf({-15, 0, -15}, x, y);
        EXPECT_TRUE(ColourNear(Pixel(x, y), 0xC00000u, 16)) << "0x40 + 0xFF / 2 red; one pass: " << int(onePass);
        ScreenOf({5, 0, 5}, x, y);
        EXPECT_TRUE(ColourNear(Pixel(x, y), 0x408000u, 16)) << "0x40 red, 0xFF / 2 green; one pass: " << int(onePass);
    }
    g_modulateAlphaAddColor = deviceChoice;
}

}  // namespace
