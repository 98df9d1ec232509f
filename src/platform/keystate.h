#pragma once
// Key states as the client asks them: the high bit of the answer is set while
// the key (a virtual-key code) is down, the low bit while a toggle key (Caps
// Lock, Num Lock, Scroll Lock) is on. Read from SDL's keyboard state; tests
// put a source of their own in its place.
#include <cstdint>
#include <functional>
#include <initializer_list>

namespace platform {

int16_t GetKeyState(int32_t virtualKey);
int16_t GetAsyncKeyState(int32_t virtualKey);

// Replaces the keyboard (null function: SDL's again); answers true for keys held.
void SetKeyStateSource(std::function<bool(int32_t virtualKey)> isDown);

// Holds the given keys down (and no others) for its lifetime.
class ScopedHeldKeys {
public:
    ScopedHeldKeys(std::initializer_list<int32_t> keys);
    ~ScopedHeldKeys();
    ScopedHeldKeys(const ScopedHeldKeys&) = delete;
    ScopedHeldKeys& operator=(const ScopedHeldKeys&) = delete;
};

}  // namespace platform
