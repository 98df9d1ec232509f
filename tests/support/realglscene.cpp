/*
 * Opens a hidden scene on the global g_3dDevice, lends its renderer to g_renderer, and reads
 * colours back from the back buffer. Open must succeed before the static pixel readers are used,
 * because they lock the device's back buffer. Both turn pixels into 0x00RRGGBB through
 * SurfacePixel, so one expected colour serves for 16-bit and 32-bit formats, and Near is the
 * shared test of whether two colours match.
 */
#include "support/realglscene.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "3dlib/3ddevice.h"
#include "3dlib/renderer.h"
#include "platform/directdraw.h"

using namespace platform;

::testing::AssertionResult RealGlScene::Open() {
    // Set before anything can fail, so that Close also cleans up a partly opened scene.
    open_ = true;
    leakCheckOff_ = std::make_unique<ScopedLeakCheckOff>();
    if (!UseRealDisplay()) return ::testing::AssertionFailure() << "no real display: " << SDL_GetError();
    SetGraphicsBackend(GraphicsBackend::OpenGL);
    WindowDesc desc;
    desc.width = 640;
    desc.height = 480;
    desc.visible = false;
    window_ = CreateAppWindow(desc);
    if (!window_) return ::testing::AssertionFailure() << "no window: " << SDL_GetError();
    if (g_3dDevice.Init(window_, nullptr, &IID_IDirect3DHALDevice, nullptr, 6) != 0)
        return ::testing::AssertionFailure() << "the device did not open";
    renderer_ = g_3dDevice.CreateRenderer();
    if (!renderer_) return ::testing::AssertionFailure() << "no renderer";
    // Saved only once the new renderer exists: Close takes a non-null renderer_ as the sign that
    // g_renderer was replaced.
    saved_ = g_renderer;
    g_renderer = renderer_;
    return ::testing::AssertionSuccess();
}

void RealGlScene::Close() {
    if (!open_) return;
    open_ = false;
    if (renderer_) {
        // Put back before the delete, so g_renderer does not point at a deleted renderer.
        g_renderer = saved_;
        g_3dDevice.DeleteRenderer(renderer_);
        renderer_ = nullptr;
    }
    g_3dDevice.ReleaseAll();
    if (window_) DestroyWindow(window_);
    window_ = nullptr;
    leakCheckOff_.reset();
}

namespace {

// One pixel of a locked surface as 0x00RRGGBB.
uint32_t SurfacePixel(const DDSURFACEDESC2& desc, int x, int y) {
    // Rows are pitch bytes apart, which can be more than the width times the pixel size.
    const auto* row = static_cast<const uint8_t*>(desc.surface) + static_cast<size_t>(y) * desc.pitch;
    uint32_t p = 0;
    if (desc.format.bitCount == 16) {
        uint16_t v;
        std::memcpy(&v, row + 2 * x, 2);
        p = v;
    } else {
        std::memcpy(&p, row + 4 * x, 4);
    }
    auto channel = [&](uint32_t mask) -> uint32_t {
        // A zero mask would give a shift of 32, which is undefined for a uint32_t, so a channel
        // the format lacks reads as 0.
        if (!mask) return 0;
        const int shift = std::countr_zero(mask);
        const uint32_t max = mask >> shift;
        // Stretches the channel's own range to 0..255. With mask 0xF800 the shift is 11 and max is
        // 31, so a stored 16 becomes 16 * 255 / 31 = 131.
        return ((p & mask) >> shift) * 255 / max;
    };
    return channel(desc.format.redMask) << 16 | channel(desc.format.greenMask) << 8 | channel(desc.format.blueMask);
}

// Compares blue, green and red in turn and ignores the top byte. With tolerance 8, 0x88 is near
// 0x80 but 0x89 is not.
bool Near(uint32_t actual, uint32_t expected, int tolerance) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((actual >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF)) >
            tolerance)
            return false;
    return true;
}

}  // namespace

// The right and bottom edges are exclusive. A pixel adds to the count of each colour it is near,
// so close colours can share pixels, and a failed lock gives zeros.
std::vector<size_t> RealGlScene::CountNear(int left, int top, int right, int bottom,
                                           const std::vector<uint32_t>& colours, int tolerance) {
    std::vector<size_t> counts(colours.size(), 0);
    DDSURFACEDESC2 desc;
    if (g_3dDevice.m_backBuffer->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_READONLY) != S_OK) return counts;
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, static_cast<int>(desc.width));
    bottom = std::min(bottom, static_cast<int>(desc.height));
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const uint32_t p = SurfacePixel(desc, x, y);
            for (size_t i = 0; i < colours.size(); ++i)
                if (Near(p, colours[i], tolerance)) ++counts[i];
        }
    g_3dDevice.m_backBuffer->Unlock();
    return counts;
}

uint32_t RealGlScene::BackBufferPixel(int x, int y) {
    DDSURFACEDESC2 desc;
    EXPECT_EQ(g_3dDevice.m_backBuffer->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_READONLY), S_OK);
    if (x < 0 || y < 0 || x >= static_cast<int>(desc.width) || y >= static_cast<int>(desc.height)) {
        ADD_FAILURE() << x << "," << y << " lies outside " << desc.width << " x " << desc.height;
        g_3dDevice.m_backBuffer->Unlock();
        return 0;
    }
    const uint32_t p = SurfacePixel(desc, x, y);
    g_3dDevice.m_backBuffer->Unlock();
    return p;
}

::testing::AssertionResult ColourNear(uint32_t actual, uint32_t expected, int tolerance) {
    if (Near(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x" << expected;
}
