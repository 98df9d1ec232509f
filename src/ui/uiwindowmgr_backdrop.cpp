// The window manager's pictures behind the windows: the login screens' title
// backdrop with its placeholder line, and the wallpaper; and a picture put
// straight on the screen (the exit fade's logo).
#include <vector>

#include "3dlib/3ddevice.h"
#include "3dlib/backbuffertext.h"
#include "3dlib/dc.h"
#include "3dlib/renderer.h"
#include "3dlib/screenquads.h"
#include "3dlib/texture.h"
#include "app/mode.h"
#include "base/clientinfo.h"
#include "base/mouse.h"
#include "platform/d3dsurface.h"
#include "resource/bitmapres.h"
#include "ui/controls/uirpdata.h"
#include "ui/loginbackdrop.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr float kBackdropRhw = 0.0999f;
constexpr const char* kBackdropNotice = "XXXXXXX-XXXXXXX-XXXXXXX-XXXXXXX-XXXXXXX";

// The picture's pixels resampled (nearest pixel) to width x height.
std::vector<uint32_t> StretchedPixels(const CBitmapRes& bitmap, int32_t width, int32_t height) {
    // Width and height must be positive; SetWallpaper turns other sizes away before it calls this.
    std::vector<uint32_t> out(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int32_t y = 0; y < height; ++y) {
        // Rounding down keeps the row inside the picture: for 300 rows resampled to 200, the last
        // y, 199, reads row 199 * 300 / 200 = 298.
        const int64_t sy = static_cast<int64_t>(y) * bitmap.m_height / height;
        const uint32_t* row = bitmap.m_pixels + sy * bitmap.m_width;
        for (int32_t x = 0; x < width; ++x)
            out[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                row[static_cast<int64_t>(x) * bitmap.m_width / width];
    }
    return out;
}

LoginBackdrop::Setting BackdropSetting() {
    LoginBackdrop::Setting setting;
    if (g_renderer) {
        setting.screenWidth = g_renderer->m_width;
        setting.screenHeight = g_renderer->m_height;
    }
    setting.serviceType = g_serviceType;
    setting.titleVariant = g_loginBackgroundVariant;
    return setting;
}

}  // namespace

void UIWindowMgr::SetWallpaper(const CBitmapRes* bitmap) {
    // Null removes the wallpaper, while a picture without pixels or with an empty size leaves the
    // present one as it is.
    if (!bitmap) {
        delete m_wallpaper;
        m_wallpaper = nullptr;
        return;
    }
    if (!bitmap->m_pixels || bitmap->m_width <= 0 || bitmap->m_height <= 0) return;
    // The surface is made once, for the size of the first picture, and used again for later ones
    // until null deletes it. The release hands it to m_wallpaper, a plain pointer that the delete
    // above must free.
    if (!m_wallpaper) {
        m_wallpaper = g_3dDevice.CreateWallpaperSurface(bitmap->m_width, bitmap->m_height).release();
        if (!m_wallpaper) return;
    }
    CTexture* texture = GetWallpaper();
    if (!texture) {
        // A wallpaper surface stretches the picture over itself.
        m_wallpaper->Update(0, 0, bitmap->m_width, bitmap->m_height, bitmap->m_pixels, false, 0);
        return;
    }
    // The texture may have been made for an earlier picture, so its own size decides: an 800 x 600
    // picture put on a 1024 x 768 texture is stretched first.
    const int32_t width = texture->m_usedWidth, height = texture->m_usedHeight;
    if (width <= 0 || height <= 0) return;
    if (width == bitmap->m_width && height == bitmap->m_height) {
        texture->Update(0, 0, width, height, bitmap->m_pixels, false, 0);
        return;
    }
    const std::vector<uint32_t> stretched = StretchedPixels(*bitmap, width, height);
    texture->Update(0, 0, width, height, stretched.data(), false, 0);
}

// Null means either that there is no wallpaper or that its surface is not a texture, so callers
// check m_wallpaper itself before they take the surface path.
CTexture* UIWindowMgr::GetWallpaper() const { return dynamic_cast<CTexture*>(m_wallpaper); }

void UIWindowMgr::DrawBitmapOnScreen(int32_t x, int32_t y, const CBitmapRes* bitmap) {
    if (!bitmap || !bitmap->m_pixels || bitmap->m_width <= 0 || bitmap->m_height <= 0) return;
    platform::Surface* back = g_3dDevice.m_backBuffer;
    if (!back) return;
    // The picture goes through a device bitmap of its own, whose key colour
    // (magenta, whatever its alpha) stays off the screen.
    CDCSurface picture(0, 0, nullptr);
    if (!picture.Resize(bitmap->m_width, bitmap->m_height)) return;
    const size_t count = static_cast<size_t>(bitmap->m_width) * static_cast<size_t>(bitmap->m_height);
    // The bitmap is const and its key pixels get rewritten, so the work is done on a copy.
    std::vector<uint32_t> pixels(bitmap->m_pixels, bitmap->m_pixels + count);
    // Only the low 24 bits are compared, so 0xFFFF00FF and 0x80FF00FF both become 0x00FF00FF, the
    // key with zero alpha.
    for (uint32_t& pixel : pixels)
        if ((pixel & 0xFFFFFFu) == (kColorKey & 0xFFFFFFu)) pixel = kColorKey & 0xFFFFFFu;
    picture.PutPixels(0, 0, bitmap->m_width, bitmap->m_height, pixels.data(), false);
    CDCSurface screen(static_cast<int>(back->Width()), static_cast<int>(back->Height()), back);
    screen.PutImage(x, y, bitmap->m_width, bitmap->m_height, &picture);
}

void UIWindowMgr::RenderWallpaper() {
    // Cleared before the early return, so it happens without a wallpaper too.
    m_refreshDone = false;
    if (!g_renderer || !m_wallpaper) return;
    // Centres the interface area on the device: widths of 1920 and 1280 give x = 320.
    const int32_t x = (g_3dDevice.m_width - m_screenWidth) / 2;
    const int32_t y = (g_3dDevice.m_height - m_screenHeight) / 2;
    CTexture* texture = GetWallpaper();
    if (!texture) {
        // A screen-sized wallpaper surface goes straight onto the back buffer.
        m_wallpaper->DrawSurface(x, y, m_screenWidth, m_screenHeight, 0xFFFFFFFFu);
        return;
    }
    UIRPData backdrop;
    backdrop.AddQuadWithTexture(x, y, texture, 0xFFFFFFFFu, m_screenWidth, m_screenHeight);
    for (RenderQuadPrim* quad : backdrop.Quads()) g_renderer->AddPrimitive(quad, kScreenOverlayFlags);
}

void UIWindowMgr::DrawLoginBackdrop() {
    const LoginBackdrop::Setting setting = BackdropSetting();
    if (g_texMgr) {
        CTexture* mark = g_texMgr->GetTexture(LoginBackdrop::RatingMarkName(), false, false);
        // GetTexture can answer with the default texture, whose size must not be taken for the
        // mark's.
        const bool exists = mark && mark != g_defaultTexture;
        m_backdrop->PlaceRatingMark(setting, exists ? mark->m_usedWidth : 0, exists ? mark->m_usedHeight : 0, exists);
    } else {
        m_backdrop->PlaceRatingMark(setting, 0, 0, false);
    }
    LoginBackdrop::MouseInput mouse;
    mouse.button = g_mouse.GetLBtn();
    mouse.captured = GetCapture() != nullptr;
    mouse.x = g_mouse.GetXPos();
    mouse.y = g_mouse.GetYPos();
    mouse.dx = g_mouse.GetXDelta();
    mouse.dy = g_mouse.GetYDelta();
    // Edit comes before Layout, so the tiles already show what this frame's mouse input changed.
    m_backdrop->Edit(setting, mouse);
    const std::vector<LoginBackdrop::Tile> tiles = m_backdrop->Layout(setting);
    // Placing and editing above run even without a texture manager; only the drawing needs one.
    if (!g_texMgr) return;
    for (const LoginBackdrop::Tile& tile : tiles) {
        // A picture that cannot be loaded is drawn as the default texture.
        CTexture* texture = g_texMgr->GetTexture(tile.name.c_str(), false, false);
        if (!texture) continue;
        CMode::DrawTexture(tile.left, tile.top, tile.right, tile.bottom, 0, kBackdropRhw, 0xFFFFFFFFu, texture, 0.0f,
                           0.0f, 1.0f, 1.0f);
    }
}

void UIWindowMgr::DrawBackdropNotice() {
    if (!g_renderer || !m_backdrop->NoticeShown(g_renderer->m_height)) return;
    TextExtent size;
    MeasureTextOnBackBuffer(&size, kBackdropNotice, 0, 0, 12, false);
    // Right-aligned by the measured width: on a screen 1024 wide, a text of 300 starts at 624 and
    // ends 100 short of the edge.
    const int32_t x = g_renderer->m_width - size.cx - 100;
    const int32_t y = g_renderer->m_height - 20;
    // Four black copies, each one pixel off, make the outline; the white text has to come last to
    // lie over them.
    DrawTextOnBackBuffer(x + 1, y, kBackdropNotice, 0x000000);
    DrawTextOnBackBuffer(x - 1, y, kBackdropNotice, 0x000000);
    DrawTextOnBackBuffer(x, y + 1, kBackdropNotice, 0x000000);
    DrawTextOnBackBuffer(x, y - 1, kBackdropNotice, 0x000000);
    DrawTextOnBackBuffer(x, y, kBackdropNotice, 0xFFFFFF);
}
