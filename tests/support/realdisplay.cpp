/*
 * Moves SDL's video to the x11 driver and switches LeakSanitizer off and on around a scope.
 */
#include "support/realdisplay.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

bool UseRealDisplay() {
    if (!std::getenv("DISPLAY")) return false;
    // Override priority lets the hint win over an SDL_VIDEODRIVER environment variable.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::strcmp(driver, "x11") == 0) return true;
    // SDL runs one video driver at a time, so another one must stop first.
    SDL_VideoQuit();
    return SDL_VideoInit("x11") == 0;
}

ScopedLeakCheckOff::ScopedLeakCheckOff() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
}

ScopedLeakCheckOff::~ScopedLeakCheckOff() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
}
