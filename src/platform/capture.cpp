#include "platform/capture.h"

#include <SDL.h>

#include <atomic>

namespace platform {
namespace {
// Main-thread state, like the window that holds it.
std::atomic<HWND> g_capture{nullptr};

void SdlCapture(bool on) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
}
}  // namespace

HWND SetCapture(HWND window) {
    HWND previous = g_capture.exchange(window);
    SdlCapture(window != nullptr);
    return previous;
}

bool ReleaseCapture() {
    g_capture = nullptr;
    SdlCapture(false);
    return true;
}

HWND GetCapture() { return g_capture; }

}  // namespace platform
