#pragma once
// A key event of SDL as a desktop input method reads it: the X key symbol
// the key makes with the modifiers held (the US layout, as the phonetic
// engines expect), the key's place on the keyboard (the kernel's key code)
// and the modifier mask.
#include <cstdint>

namespace platform {

struct EngineKey {
    uint32_t keyval = 0;   // 0: a key no input method reads
    uint32_t keycode = 0;  // 0 when the place is not known
    uint32_t state = 0;
};

// Modifier bits of the engine's mask.
enum : uint32_t {
    kEngineShiftMask = 1u << 0,
    kEngineLockMask = 1u << 1,
    kEngineControlMask = 1u << 2,
    kEngineAltMask = 1u << 3,
    kEngineReleaseMask = 1u << 30,
};

// `keycode`, `scancode` and `modifiers` as SDL's key event gives them.
EngineKey EngineKeyFromSdl(int32_t keycode, int32_t scancode, uint16_t modifiers, bool down);

}  // namespace platform
