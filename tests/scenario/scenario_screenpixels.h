#pragma once
// What the player sees: the screen's last frame read back from the device,
// as 0xRRGGBB pixels, for the roads that check where a window drew what.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "3dlib/3ddevice.h"
#include "3dlib/renderer.h"
#include "platform/d3dsurface.h"

struct ScenarioScreen {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;

    // The colour at a screen point, or 0xFFFFFFFF outside the screen.
    uint32_t At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFFu;
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
    // Each channel within `tolerance` of the colour's (the drawing may blend
    // a little).
    bool Near(int x, int y, uint32_t rgb, int tolerance = 8) const {
        const uint32_t p = At(x, y);
        if (p == 0xFFFFFFFFu) return false;
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>(p >> shift & 0xFF) - static_cast<int>(rgb >> shift & 0xFF)) > tolerance)
                return false;
        return true;
    }
};

// The last frame drawn; empty when the device has no back buffer.
inline ScenarioScreen ScenarioReadScreen() {
    ScenarioScreen screen;
    if (!g_renderer || !g_3dDevice.m_backBuffer || !g_renderer->LockBackBuffer()) return screen;
    const int bpp = g_renderer->m_backBufferBpp;
    if (bpp == 32) {
        screen.width = static_cast<int>(g_3dDevice.m_backBuffer->Width());
        screen.height = static_cast<int>(g_3dDevice.m_backBuffer->Height());
        screen.pixels.resize(static_cast<size_t>(screen.width) * static_cast<size_t>(screen.height));
        for (int y = 0; y < screen.height; ++y) {
            const auto* row = static_cast<const uint8_t*>(g_renderer->m_backBufferPixels) +
                              static_cast<size_t>(y) * static_cast<size_t>(g_renderer->m_backBufferPitch);
            for (int x = 0; x < screen.width; ++x) {
                const uint8_t* p = row + static_cast<size_t>(x) * 4;
                screen.pixels[static_cast<size_t>(y) * static_cast<size_t>(screen.width) + static_cast<size_t>(x)] =
                    static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
            }
        }
    }
    g_3dDevice.m_backBuffer->Unlock();
    return screen;
}
