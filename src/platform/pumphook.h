#pragma once
// A hook the message pump calls on the main thread each time it looks for
// waiting input: scenario tests drive the running program through it by
// pushing synthetic keyboard and mouse events, and look at the program's
// state between frames without another thread.
#include <functional>

namespace platform {

// Replaces the hook (an empty one removes it). The hook may push SDL events;
// they are taken in the same pump.
void SetPumpHook(std::function<void()> hook);

}  // namespace platform
