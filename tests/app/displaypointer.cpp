/*
 * Opens its own connection to the X display, asks whether XTest is offered, and if so fakes a
 * pointer move with one press and release; built without XTest, the function just answers false.
 */
#include "displaypointer.h"

#if TERVALON_HAVE_XTEST
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

bool ClickOnDisplay(int32_t x, int32_t y, uint32_t button) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    int event = 0, error = 0, major = 0, minor = 0;
    const bool offered = XTestQueryExtension(display, &event, &error, &major, &minor);
    if (offered) {
        // Screen -1 stands for the screen the pointer is on now.
        XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(display, button, True, CurrentTime);
        XTestFakeButtonEvent(display, button, False, CurrentTime);
        // The display has taken the presses before the connection goes.
        XSync(display, False);
    }
    XCloseDisplay(display);
    return offered;
}

#else

bool ClickOnDisplay(int32_t, int32_t, uint32_t) { return false; }

#endif
