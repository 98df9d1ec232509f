#pragma once
// Waiting for the display when a frame is shown. A window's OpenGL context is
// asked to swap on the display's refresh (swap interval 1) where the driver
// offers it; the program's own frame pacing stays as it is and simply finds
// less of the frame left to sleep.
//
// A display that keeps swaps waiting far longer than one of its frames (a
// virtual screen with a slow made-up refresh, a window the window system
// holds back while it is hidden) would slow the whole program down to its
// pace, so after a few such swaps in a row the context stops waiting for the
// display and the program's pacing alone sets the rate.

namespace platform {

class SwapPacing {
public:
    // A swap longer than this many display frames is a slow one.
    static constexpr double kSlowSwapFrames = 2.0;
    // Slow swaps in a row after which the display is no longer waited for.
    static constexpr int kSlowSwapsInARow = 3;
    // The frame when the display does not tell its rate.
    static constexpr int kAssumedRefreshHz = 60;

    // waitsForDisplay: the driver took swap interval 1. refreshHz: the
    // display's rate, 0 or less when it does not tell.
    SwapPacing(bool waitsForDisplay, int refreshHz);

    bool WaitsForDisplay() const { return waits_; }
    double FrameMs() const { return frameMs_; }

    // Hands over how long a swap took; true when the context must stop
    // waiting for the display now (swap interval 0). Only swaps made while
    // waiting count.
    bool Swapped(double milliseconds);

private:
    bool waits_;
    double frameMs_;
    int slowInARow_ = 0;
};

}  // namespace platform
