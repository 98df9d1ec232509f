#pragma once
// Key states as the client asks them: the high bit of the answer is set while
// the key (a virtual-key code) is down, the low bit while a toggle key (Caps
// Lock, Num Lock, Scroll Lock) is on. Read from SDL's keyboard state; tests
// put a source of their own in its place.
#include <cstdint>
#include <functional>

namespace platform {

int16_t GetKeyState(int32_t virtualKey);
int16_t GetAsyncKeyState(int32_t virtualKey);

// Replaces the keyboard (null function: SDL's again); answers true for keys held.
void SetKeyStateSource(std::function<bool(int32_t virtualKey)> isDown);

}  // namespace platform
