// Leaving the program: the last frame darkens with the logo in its lower
// right corner, put on the screen through a device bitmap whose magenta key
// stays off the screen. An ordinary mode change darkens without the logo.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "3dlib/device_fixture.h"
#include "3dlib/renderer.h"
#include "app/mode.h"
#include "app/modemgr.h"
#include "app/shellglobals.h"
#include "platform/d3dsurface.h"
#include "platform/path.h"
#include "resource/bitmapres.h"
#include "resource/resmgr.h"
#include "support/fresh_resources.h"
#include "support/image_writer.h"
#include "support/temp_dir.h"
#include "ui/uiwindowmgr.h"

namespace {

// Opaque ARGB values. Pixel drops the top byte, so the expectations mask these with 0xFFFFFF too.
constexpr uint32_t kBlack = 0xFF000000u, kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kMagenta = 0xFFFF00FFu;

// Stands in as the window manager while it lives: it notes each picture asked for, then lets the
// base class draw it. The destructor puts the earlier manager back.
class LogoWindows : public UIWindowMgr {
public:
    LogoWindows() { old_ = UIWindowMgr::ReplaceInstance(this); }
    ~LogoWindows() override { UIWindowMgr::ReplaceInstance(old_); }
    void DrawBitmapOnScreen(int32_t x, int32_t y, const CBitmapRes* bitmap) override {
        // A call without a picture is noted with width 0, so it is still counted.
        drawn.push_back({x, y, bitmap ? bitmap->m_width : 0});
        UIWindowMgr::DrawBitmapOnScreen(x, y, bitmap);
    }
    struct Drawn {
        int32_t x, y, width;
    };
    std::vector<Drawn> drawn;

private:
    UIWindowMgr* old_ = nullptr;
};

// Opens the recording device and blackens its back buffer, so a pixel that reads 0 afterwards was
// left alone by the drawing.
class ExitFadeTest : public RecordingDeviceTest {
protected:
    void SetUp() override {
        RecordingDeviceTest::SetUp();
        ASSERT_EQ(Open(), 0);
        FillBackBuffer(kBlack);
    }
    void TearDown() override {
        // A test that made no renderer has nothing to release. The global is cleared before the
        // renderer is deleted, so it does not point at a dead object, and both go before the base
        // fixture's teardown.
        if (renderer_) {
            g_renderer = nullptr;
            device_.DeleteRenderer(renderer_);
        }
        RecordingDeviceTest::TearDown();
    }
    void FillBackBuffer(uint32_t argb) {
        platform::DDSURFACEDESC2 desc;
        ASSERT_EQ(device_.m_backBuffer->Lock(nullptr, &desc, platform::DDLOCK_WAIT), 0);
        for (uint32_t y = 0; y < device_.m_backBuffer->Height(); ++y) {
            // Rows are found by the surface's pitch, which may be larger than width times 4.
            auto* row = static_cast<uint8_t*>(desc.surface) + y * desc.pitch;
            for (uint32_t x = 0; x < device_.m_backBuffer->Width(); ++x) std::memcpy(row + x * 4, &argb, 4);
        }
        device_.m_backBuffer->Unlock();
    }
    uint32_t Pixel(int x, int y) const {
        return device_.m_backBuffer->PixelAt(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) & 0xFFFFFFu;
    }
    CRenderer* renderer_ = nullptr;
};

TEST_F(ExitFadeTest, APictureGoesOnTheScreenWithoutItsKeyColour) {
    LogoWindows windows;
    // Red, magenta / green, red.
    std::vector<uint32_t> pixels = {kRed, kMagenta, kGreen, kRed};
    CBitmapRes picture;
    picture.m_width = 2;
    picture.m_height = 2;
    picture.m_pixels = pixels.data();
    windows.DrawBitmapOnScreen(10, 20, &picture);
    EXPECT_EQ(Pixel(10, 20), kRed & 0xFFFFFFu);
    EXPECT_EQ(Pixel(11, 20), 0u) << "the key colour leaves the screen as it was";
    EXPECT_EQ(Pixel(10, 21), kGreen & 0xFFFFFFu);
    EXPECT_EQ(Pixel(12, 20), 0u);
    // Cut at the screen's edges; nothing for no picture.
    windows.DrawBitmapOnScreen(639, 479, &picture);
    windows.DrawBitmapOnScreen(-1, -1, &picture);
    // At (639, 479) just the picture's top left pixel lies on the 640 by 480 screen, at (-1, -1)
    // just its bottom right one; both are red.
    EXPECT_EQ(Pixel(639, 479), kRed & 0xFFFFFFu);
    EXPECT_EQ(Pixel(0, 0), kRed & 0xFFFFFFu);
    windows.DrawBitmapOnScreen(100, 100, nullptr);
    EXPECT_EQ(Pixel(100, 100), 0u);
    picture.m_pixels = nullptr;  // the vector owns them
}

TEST_F(ExitFadeTest, LeavingTheProgramTheFadeShowsTheLogoInTheCorner) {
    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    const std::vector<uint8_t> bmp = WriteBmp24(72, 16, std::vector<uint32_t>(72 * 16, kRed));
    dir.Write("data/texture/scr_logo.bmp", std::string(bmp.begin(), bmp.end()));
    platform::ClearPathCache();
    ASSERT_TRUE(MakeFreshResourceManager());
    renderer_ = device_.CreateRenderer();
    g_renderer = renderer_;
    ASSERT_TRUE(CModeMgr::CreateInstance());
    LogoWindows windows;
    CMode mode;
    QuitRequested = 0;

    mode.FadeOut();  // a mode change: the program goes on
    EXPECT_TRUE(windows.drawn.empty());

    // StopRunning is the one difference between the two fades, so the logo must come from it.
    InstanceCModeMgr()->StopRunning();  // the quit
    mode.FadeOut();
    EXPECT_FALSE(windows.drawn.empty());
    for (const auto& d : windows.drawn) {
        // The logo is expected 192 left of and 122 above the screen's lower right corner, at (448,
        // 358); the 72 by 16 file does not change that place.
        EXPECT_EQ(d.x, 640 - 192);
        EXPECT_EQ(d.y, 480 - 122);
        EXPECT_EQ(d.width, 72);
    }
    CModeMgr::DestroyInstance();
    CResMgr::DestroyInstance();
    platform::ClearPathCache();
}

}  // namespace
