#pragma once
// Sends SIGTERM to a program while it waits in a message box on a real
// display, and tells whether the program ended and took its box away.
#include <sys/types.h>

#include <chrono>
#include <functional>

namespace testsupport {

struct SigtermWhileBox {
    bool boxWaited = false;  // false: the display showed no box that waits (the test cannot run)
    bool ended = false;      // the program ended within ten seconds of the signal
    int status = 0;          // its wait status
    bool boxLeftBehind = false;  // a process of its group (the box) was still running afterwards
};

// Runs `child` in a forked process leading a process group of its own (so a
// box process it starts can be found), gives it `settle` to bring its box up,
// then sends SIGTERM. Whatever is left of the group is killed before returning.
SigtermWhileBox SendSigtermWhileABoxWaits(const std::function<void()>& child, std::chrono::seconds settle);

}  // namespace testsupport
