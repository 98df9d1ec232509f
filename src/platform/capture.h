#pragma once
// Mouse capture: while a window holds it, the pointer's buttons and moves go
// to that window even outside it (the pointer is followed outside the window).
#include "platform/winmsg.h"

namespace platform {

// Gives the capture to the window; returns the window that held it before.
HWND SetCapture(HWND window);
// Frees the capture; true when the call worked (also when none was held).
bool ReleaseCapture();
// The window holding the capture, or null.
HWND GetCapture();

}  // namespace platform
