#pragma once
// Tests that draw with OpenGL on a real display (Xvfb with Mesa's software
// OpenGL): switching SDL's video to the X11 driver once per process, and
// leak checking paused while Mesa's driver holds its memory.

// Switches SDL's video to X11 (other tests may have started the dummy
// driver). False when there is no display; true also when it already runs.
bool UseRealDisplay();

// Pauses the leak checker for its lifetime: Mesa's driver keeps small
// allocations to the end of the process. Does nothing without the checker.
class ScopedLeakCheckOff {
public:
    ScopedLeakCheckOff();
    ~ScopedLeakCheckOff();
    ScopedLeakCheckOff(const ScopedLeakCheckOff&) = delete;
    ScopedLeakCheckOff& operator=(const ScopedLeakCheckOff&) = delete;
};
