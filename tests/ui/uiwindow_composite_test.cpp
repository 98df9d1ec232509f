// Compositing on a real display: a compositing window draws its quads and
// its children's images into its texture through an off-screen render
// target of the device, and the window manager shows that texture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "3dlib/3ddevice.h"
#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "platform/d3ddevice.h"
#include "support/realglscene.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {

// Fills its back buffer with one GDI colour (0xAABBGGRR).
class Patch : public UIWindow {
public:
    explicit Patch(uint32_t gdiColour) : colour_(gdiColour) {}
    void OnDraw() override { ClearDC(colour_); }

private:
    uint32_t colour_;
};

// A compositing window whose own list is one colour quad (ARGB), or empty.
class Panel : public UIWindow {
public:
    // Passing true to UIWindow makes this a compositing window. With an argb of 0, OnDraw skips
    // SetColorQuad, so the window's own list stays empty.
    explicit Panel(uint32_t argb) : UIWindow(true), argb_(argb) {}
    void OnDraw() override {
        if (argb_) SetColorQuad(m_w, m_h, argb_);
    }

private:
    uint32_t argb_;
};

class Compositing : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        ASSERT_TRUE(scene_.Open());
        ASSERT_TRUE(CTexMgr::CreateInstance());
    }
    // GoogleTest runs TearDown even when SetUp skipped or failed an assertion, so both calls are
    // also reached when no scene was opened.
    void TearDown() override {
        CTexMgr::DestroyInstance();
        scene_.Close();
    }
    static uint32_t Texel(CTexture* texture, int x, int y) { return texture->TexelAt(x, y); }

    RealGlScene scene_;
};

}  // namespace

TEST_F(Compositing, ChildrenLandInTheTextureAndTheDeviceIsRestored) {
    platform::Direct3DDevice* device = g_3dDevice.m_device;
    platform::RenderTargetSurface* mainTarget = nullptr;
    ASSERT_EQ(device->GetRenderTarget(&mainTarget), platform::S_OK);
    // Set to a known 1 before Render, so that the read afterwards shows whether compositing put
    // the state back.
    device->SetRenderState(platform::D3DRENDERSTATE_ZENABLE, 1);

    Panel panel(0xFF0000FFu);  // blue
    panel.Create(64, 48);
    // The same number as the panel's, yet red: Patch takes GDI order, where the low byte is red,
    // while Panel takes ARGB, where it is blue.
    auto red = std::make_unique<Patch>(0xFF0000FFu);
    red->Create(16, 16);
    red->Move(8, 8);
    panel.AddChild(std::move(red));
    auto green = std::make_unique<Patch>(0xFF00FF00u);
    green->Create(16, 16);
    green->Move(40, 24);
    panel.AddChild(std::move(green));
    panel.Render(false);

    CTexture* image = panel.GetSurface();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->m_usedWidth, 64);
    EXPECT_EQ(image->m_usedHeight, 48);
    // The mask drops alpha and leaves 0xRRGGBB. Red covers x and y from 8 to 23, which holds (12,
    // 12); green covers x 40 to 55 and y 24 to 39, which holds (47, 31). The other two points lie
    // on bare panel.
    EXPECT_TRUE(ColourNear(Texel(image, 2, 2) & 0xFFFFFF, 0x0000FF));
    EXPECT_TRUE(ColourNear(Texel(image, 12, 12) & 0xFFFFFF, 0xFF0000));
    EXPECT_TRUE(ColourNear(Texel(image, 47, 31) & 0xFFFFFF, 0x00FF00));
    EXPECT_TRUE(ColourNear(Texel(image, 60, 44) & 0xFFFFFF, 0x0000FF));

    platform::RenderTargetSurface* after = nullptr;
    device->GetRenderTarget(&after);
    EXPECT_EQ(after, mainTarget);
    uint32_t z = 0;
    device->GetRenderState(platform::D3DRENDERSTATE_ZENABLE, &z);
    EXPECT_EQ(z, 1u);

    // An empty compositing window is wholly transparent.
    Panel empty(0);
    empty.Create(8, 8);
    empty.Render(false);
    ASSERT_NE(empty.GetSurface(), nullptr);
    // The shift leaves alpha alone; the colour bytes of a transparent texel are not checked.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(Texel(empty.GetSurface(), x, y) >> 24, 0u) << x << "," << y;
}

TEST_F(Compositing, TheManagerShowsTheComposedImage) {
    UIWindowMgr windows;
    auto panel = std::make_unique<Panel>(0xFFFFFF00u);  // yellow
    panel->Create(32, 32);
    panel->Move(100, 60);
    auto red = std::make_unique<Patch>(0xFF0000FFu);
    red->Create(8, 8);
    red->Move(16, 16);
    panel->AddChild(std::move(red));
    windows.AddWindow(std::move(panel));
    g_renderer->ClearBackground();
    windows.Render();
    ASSERT_TRUE(g_renderer->DrawScene());
    // The panel starts at (100, 60), so (104, 64) is its own yellow. The red child covers (116,
    // 76) to (123, 83), which holds (120, 80). The last point, (90, 50), is outside the window and
    // keeps the cleared background.
    EXPECT_TRUE(ColourNear(RealGlScene::BackBufferPixel(104, 64), 0xFFFF00));
    EXPECT_TRUE(ColourNear(RealGlScene::BackBufferPixel(120, 80), 0xFF0000));
    EXPECT_TRUE(ColourNear(RealGlScene::BackBufferPixel(90, 50), 0x000000));
}
