#pragma once
// A hidden 640 x 480 window on a real display with the OpenGL device open and
// its renderer as g_renderer: the stage of the tests that draw a picture and
// read it back from the back buffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/window.h"
#include "support/realdisplay.h"

class CRenderer;

class RealGlScene {
public:
    RealGlScene() = default;
    ~RealGlScene() { Close(); }
    RealGlScene(const RealGlScene&) = delete;
    RealGlScene& operator=(const RealGlScene&) = delete;

    // Opens the window, the device and the renderer; the failure says why.
    ::testing::AssertionResult Open();
    // Puts the previous renderer back and releases everything; safe after a
    // failed Open and twice.
    void Close();

    CRenderer* Renderer() const { return renderer_; }
    // The back buffer's pixel at (x, y) as 8-bit red, green and blue
    // (0x00RRGGBB), whatever its format (a 16-bit screen gives a 16-bit back
    // buffer); a point outside the buffer fails the test and gives 0.
    static uint32_t BackBufferPixel(int x, int y);
    // How many pixels of the rectangle (cut to the back buffer) are near each
    // of the colours (0x00RRGGBB, every channel within the tolerance), read in
    // one lock.
    static std::vector<size_t> CountNear(int left, int top, int right, int bottom, const std::vector<uint32_t>& colours,
                                         int tolerance = 8);

private:
    std::unique_ptr<ScopedLeakCheckOff> leakCheckOff_;
    platform::HWND window_ = nullptr;
    CRenderer* renderer_ = nullptr;
    CRenderer* saved_ = nullptr;
    bool open_ = false;
};

// Each of the three channels within the tolerance (a 16-bit screen keeps only
// 5 or 6 bits of a channel).
::testing::AssertionResult ColourNear(uint32_t actual, uint32_t expected, int tolerance = 8);
