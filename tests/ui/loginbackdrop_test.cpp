// The login screens' title backdrop (its layout and the player's drags) and
// the wallpaper surface the manager keeps.
#include <gtest/gtest.h>

#include <cstring>

#include "3dlib/3ddevice.h"
#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "platform/d3dsurface.h"
#include "resource/bitmapres.h"
#include "support/recording_renderer.h"
#include "ui/loginbackdrop.h"
#include "ui/uiwindowmgr.h"

namespace {

LoginBackdrop::Setting BackdropScreen(int32_t serviceType = 0, int32_t variant = 0) {
    return {.screenWidth = 1024, .screenHeight = 768, .serviceType = serviceType, .titleVariant = variant};
}

LoginBackdrop::MouseInput BackdropPress(int32_t x, int32_t y) { return {.button = 1, .x = x, .y = y}; }
LoginBackdrop::MouseInput BackdropDrag(int32_t dx, int32_t dy) { return {.button = 2, .dx = dx, .dy = dy}; }

const LoginBackdrop::Tile* FindBackdropTile(const std::vector<LoginBackdrop::Tile>& tiles, const char* suffix) {
    for (const auto& tile : tiles)
        if (tile.name.size() >= std::strlen(suffix) &&
            tile.name.compare(tile.name.size() - std::strlen(suffix), std::string::npos, suffix) == 0)
            return &tile;
    return nullptr;
}

// A picture filled by the test.
struct TestPicture : CBitmapRes {
    TestPicture(int32_t width, int32_t height, uint32_t first) {
        uint32_t* pixels = AllocatePixels(width, height);
        for (int32_t i = 0; i < width * height; ++i) pixels[i] = first + static_cast<uint32_t>(i);
    }
};

}  // namespace

TEST(LoginBackdrop, LayoutOn1024By768) {
    LoginBackdrop backdrop(0);
    EXPECT_EQ(backdrop.m_y1, -25);
    EXPECT_EQ(LoginBackdrop(1).m_y1, 0);
    const auto setting = BackdropScreen();
    backdrop.PlaceRatingMark(setting, 0, 0, false);
    EXPECT_EQ(backdrop.m_gx, 1024 - 203 - 10);
    EXPECT_EQ(backdrop.m_gy, 10);
    const auto tiles = backdrop.Layout(setting);
    ASSERT_EQ(tiles.size(), 22u);
    EXPECT_EQ(backdrop.m_bandTop, 640);
    EXPECT_FALSE(backdrop.NoticeShown(768));
    // Background cell (row 2, column 3), band tile 2, logo tiles 2 and 3.
    const auto* cell = FindBackdropTile(tiles, "2-3.bmp");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(std::tie(cell->left, cell->top, cell->right, cell->bottom), std::make_tuple(512, 256, 768, 512));
    EXPECT_EQ(tiles[0].name.find("T_"), tiles[0].name.size() - std::strlen("T_\xb9\xe8\xb0\xe6" "1-1.bmp"));
    const auto* band = FindBackdropTile(tiles, "\xc5\xd7\xc0\xd4" "2.tga");
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(std::tie(band->left, band->top, band->right, band->bottom), std::make_tuple(256, 640, 512, 768));
    const auto* logo2 = FindBackdropTile(tiles, "T_R2.tga");
    const auto* logo3 = FindBackdropTile(tiles, "T_R3.tga");
    ASSERT_TRUE(logo2 && logo3);
    // h = 256: top row at trunc(-25 + 25.6) = 0; left of column 2: trunc(256 + 12.8) = 268.
    EXPECT_EQ(std::tie(logo2->left, logo2->top, logo2->right, logo2->bottom), std::make_tuple(268, 0, 524, 256));
    EXPECT_EQ(std::tie(logo3->left, logo3->top, logo3->right, logo3->bottom), std::make_tuple(12, 256, 268, 384));
    const auto* mark = FindBackdropTile(tiles, "T_GameGrade.tga");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(std::tie(mark->left, mark->top, mark->right, mark->bottom), std::make_tuple(811, 10, 1014, 125));

    // Other services with title variant 0 take the second background set.
    LoginBackdrop other(1);
    EXPECT_NE(FindBackdropTile(other.Layout(BackdropScreen(1, 0)), "T2_\xb9\xe8\xb0\xe6" "3-4.bmp"), nullptr);
    EXPECT_EQ(FindBackdropTile(other.Layout(BackdropScreen(1, 2)), "T2_\xb9\xe8\xb0\xe6" "3-4.bmp"), nullptr);
}

TEST(LoginBackdrop, DraggingTheBandShowsAndHidesTheNotice) {
    LoginBackdrop backdrop(0);
    const auto setting = BackdropScreen();
    backdrop.PlaceRatingMark(setting, 0, 0, false);
    // The band's strip is 2.7h..3h = 691.2..768; the logo's is far above.
    backdrop.Edit(setting, BackdropPress(500, 700));
    EXPECT_EQ(backdrop.m_selected, LoginBackdrop::BAND);
    backdrop.Edit(setting, BackdropDrag(0, 47));
    backdrop.Layout(setting);
    EXPECT_FALSE(backdrop.NoticeShown(768));
    backdrop.Edit(setting, BackdropDrag(0, 1));
    backdrop.Layout(setting);
    EXPECT_EQ(backdrop.m_bandTop, 688);
    EXPECT_TRUE(backdrop.NoticeShown(768));
    backdrop.Edit(setting, BackdropDrag(0, -10));
    backdrop.Layout(setting);
    EXPECT_FALSE(backdrop.NoticeShown(768));
    // Up past the start: the step that would go below 0 is refused.
    backdrop.Edit(setting, BackdropDrag(0, -38));
    EXPECT_EQ(backdrop.m_y4, 0);
    backdrop.Edit(setting, BackdropDrag(0, -5));
    EXPECT_EQ(backdrop.m_y4, 0);
    // The selection stays until the next press; a release moves nothing.
    backdrop.Edit(setting, {.button = 3, .dy = 30});
    EXPECT_EQ(backdrop.m_y4, 0);
    EXPECT_EQ(backdrop.m_selected, LoginBackdrop::BAND);
}

TEST(LoginBackdrop, LastHitWinsAndCaptureBlocksEdits) {
    const auto setting = BackdropScreen();
    {
        // Logo dragged down into the band's strip: a press there selects the band.
        LoginBackdrop backdrop(0);
        backdrop.m_y1 = 500;  // logo strip 500 + 76.8 .. 500 + 307.2
        backdrop.Edit(setting, BackdropPress(300, 700));
        EXPECT_EQ(backdrop.m_selected, LoginBackdrop::BAND);
        backdrop.Edit(setting, BackdropPress(300, 600));
        EXPECT_EQ(backdrop.m_selected, LoginBackdrop::LOGO);
        backdrop.Edit(setting, BackdropDrag(7, -3));
        EXPECT_EQ(std::make_pair(backdrop.m_x1, backdrop.m_y1), std::make_pair(int16_t{7}, int16_t{497}));
        backdrop.Edit(setting, BackdropPress(1000, 300));  // nothing there
        EXPECT_EQ(backdrop.m_selected, LoginBackdrop::NONE);
    }
    {
        LoginBackdrop backdrop(0);
        backdrop.PlaceRatingMark(setting, 0, 0, false);
        backdrop.Edit(setting, BackdropPress(900, 50));
        EXPECT_EQ(backdrop.m_selected, LoginBackdrop::RATING_MARK);
        LoginBackdrop::MouseInput held = BackdropDrag(-20, 4);
        held.captured = true;
        backdrop.Edit(setting, held);
        EXPECT_EQ(backdrop.m_gx, 811);
        LoginBackdrop::MouseInput press = BackdropPress(500, 700);
        press.captured = true;
        backdrop.Edit(setting, press);
        EXPECT_EQ(backdrop.m_selected, LoginBackdrop::RATING_MARK);
        backdrop.Edit(setting, BackdropDrag(-20, 4));
        EXPECT_EQ(std::make_pair(backdrop.m_gx, backdrop.m_gy), std::make_pair(791, 14));
        // The mark's texture size replaces the default; the place stays.
        backdrop.PlaceRatingMark(setting, 64, 32, true);
        EXPECT_EQ(std::make_pair(backdrop.m_tw, backdrop.m_th), std::make_pair(64, 32));
        EXPECT_EQ(backdrop.m_gx, 791);
    }
    {
        // The spare element only for other services with a title variant above 0.
        LoginBackdrop backdrop(0);
        backdrop.Edit(setting, BackdropPress(600, 100));
        EXPECT_EQ(backdrop.m_selected, LoginBackdrop::NONE);
        backdrop.Edit(BackdropScreen(3, 1), BackdropPress(600, 100));
        EXPECT_EQ(backdrop.m_selected, LoginBackdrop::SPARE);
        backdrop.Edit(BackdropScreen(3, 1), BackdropDrag(-4, 9));
        EXPECT_EQ(backdrop.m_x5, -4);
        EXPECT_EQ(backdrop.m_y5, 0);
        backdrop.m_x5 = 0;
        backdrop.Edit(setting, BackdropDrag(-4, 0));  // service 0: never below 0
        EXPECT_EQ(backdrop.m_x5, 0);
    }
}

// Every tile of the backdrop is drawn each frame, a picture that cannot be
// loaded as the texture manager's default texture.
TEST(LoginBackdrop, EveryTileIsDrawnEvenWithoutItsPicture) {
    ScopedRecordingRenderer renderer;
    ASSERT_TRUE(CTexMgr::CreateInstance());
    {
        UIWindowMgr windows;
        windows.DrawLoginBackdrop();
        const auto& quads = renderer->GetList(RenderList::Overlay);
        EXPECT_EQ(quads.size(), 12u + 4u + 1u + 1u + 4u);
    }
    CTexMgr::DestroyInstance();
}

TEST(LoginBackdrop, SecondWallpaperReusesTheSurfaceStretched) {
    ScopedRecordingRenderer renderer;
    ASSERT_TRUE(CTexMgr::CreateInstance());
    {
        UIWindowMgr windows;
        TestPicture first(4, 2, 0xFF000000u);
        windows.SetWallpaper(&first);
        CTexture* surface = windows.GetWallpaper();
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->m_usedWidth, 4);
        TestPicture second(2, 1, 0xFF000010u);
        windows.SetWallpaper(&second);
        EXPECT_EQ(windows.GetWallpaper(), surface);
        EXPECT_EQ(std::make_pair(surface->m_usedWidth, surface->m_usedHeight), std::make_pair(4, 2));
        int pitch = 0;
        const uint32_t* pixels = surface->Lock(&pitch);
        ASSERT_NE(pixels, nullptr);
        const size_t row = static_cast<size_t>(pitch) / 4;
        const uint32_t expected[2][4] = {{0x10, 0x10, 0x11, 0x11}, {0x10, 0x10, 0x11, 0x11}};
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) EXPECT_EQ(pixels[y * row + x] & 0xFFFFFF, expected[y][x]) << x << "," << y;
        surface->Unlock();
        // An empty picture changes nothing; null frees the surface.
        CBitmapRes empty;
        windows.SetWallpaper(&empty);
        EXPECT_EQ(windows.GetWallpaper(), surface);
        windows.SetWallpaper(nullptr);
        EXPECT_EQ(windows.GetWallpaper(), nullptr);
    }
    CTexMgr::DestroyInstance();
}

// A picture larger than the device's textures gets a wallpaper surface of the
// screen's size, which the picture is stretched over; one that fits gets a
// texture of its own size.
TEST(LoginBackdrop, APictureBeyondTheTextureLimitGetsAScreenSizedWallpaperSurface) {
    ScopedRecordingRenderer renderer;
    ASSERT_TRUE(CTexMgr::CreateInstance());
    const uint32_t savedMaxWidth = g_3dDevice.m_maxTextureWidth, savedMaxHeight = g_3dDevice.m_maxTextureHeight;
    const int32_t savedWidth = g_3dDevice.m_width, savedHeight = g_3dDevice.m_height;
    g_3dDevice.m_maxTextureWidth = g_3dDevice.m_maxTextureHeight = 4;
    g_3dDevice.m_width = 8;
    g_3dDevice.m_height = 6;
    {
        UIWindowMgr windows;
        TestPicture wide(5, 3, 0xFF102030u);
        windows.SetWallpaper(&wide);
        EXPECT_EQ(windows.GetWallpaper(), nullptr) << "not a texture";
        CSurface* surface = windows.GetWallpaperSurface();
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(std::make_pair(surface->m_width, surface->m_height), std::make_pair(8, 8)) << "the screen, in 4s";
        ASSERT_NE(surface->Surface(), nullptr);
        EXPECT_EQ(surface->Surface()->PixelAt(0, 0) & 0xFFFFFFu, 0x102030u);
        // Drawn straight onto the back buffer, not queued as a quad.
        windows.RenderWallpaper();
        EXPECT_TRUE(renderer->GetList(RenderList::Overlay).empty());
        windows.SetWallpaper(nullptr);

        TestPicture small(4, 2, 0xFF000000u);
        windows.SetWallpaper(&small);
        ASSERT_NE(windows.GetWallpaper(), nullptr);
        EXPECT_EQ(windows.GetWallpaper()->m_usedWidth, 4);
        EXPECT_EQ(windows.GetWallpaper()->m_format, TEXFMT_A8R8G8B8);
        windows.SetWallpaper(nullptr);
    }
    g_3dDevice.m_maxTextureWidth = savedMaxWidth;
    g_3dDevice.m_maxTextureHeight = savedMaxHeight;
    g_3dDevice.m_width = savedWidth;
    g_3dDevice.m_height = savedHeight;
    CTexMgr::DestroyInstance();
}
