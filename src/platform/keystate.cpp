/*
 * Answers key queries with a 16-bit state word. The down bit comes from an installed source
 * function if there is one, otherwise from SDL's keyboard, modifier and mouse state. Two
 * function-local statics hold what is shared between calls: the source and the modifiers set for
 * queued input. Queued modifiers, while set, replace SDL's live ones for Shift, Ctrl and Alt, but
 * not for the toggle keys. Nothing here locks.
 */
#include "platform/keystate.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/queuedkeystate.h"
#include "platform/winmsg.h"

namespace platform {
namespace {

std::function<bool(int32_t)>& keyStateSource() {
    static std::function<bool(int32_t)> replaced;
    return replaced;
}

// Empty means that SDL's live modifiers count; a stored 0 is different and says that no modifier
// is held.
std::optional<uint16_t>& queuedModifiers() {
    static std::optional<uint16_t> held;
    return held;
}

SDL_Keymod ModifiersHeld() {
    return queuedModifiers() ? static_cast<SDL_Keymod>(*queuedModifiers()) : SDL_GetModState();
}

// True when either key is down. An unknown scancode counts as up, which also covers a missing
// second key, and the check against `count` keeps the index inside SDL's array.
bool KeyStateScancodeDown(SDL_Scancode a, SDL_Scancode b = SDL_SCANCODE_UNKNOWN) {
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    if (!keys) return false;
    auto down = [&](SDL_Scancode s) { return s != SDL_SCANCODE_UNKNOWN && s < count && keys[s]; };
    return down(a) || down(b);
}

bool KeyStateSdlDown(int32_t vk) {
    const SDL_Keymod mods = ModifiersHeld();
    switch (vk) {
        case VK_SHIFT: return (mods & KMOD_SHIFT) != 0;
        case VK_CONTROL: return (mods & KMOD_CTRL) != 0;
        case VK_MENU: return (mods & KMOD_ALT) != 0;
        case VK_LSHIFT: return (mods & KMOD_LSHIFT) != 0;
        case VK_RSHIFT: return (mods & KMOD_RSHIFT) != 0;
        case VK_LCONTROL: return (mods & KMOD_LCTRL) != 0;
        case VK_RCONTROL: return (mods & KMOD_RCTRL) != 0;
        case VK_LMENU: return (mods & KMOD_LALT) != 0;
        case VK_RMENU: return (mods & KMOD_RALT) != 0;
        case VK_RETURN: return KeyStateScancodeDown(SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER);
        case VK_ESCAPE: return KeyStateScancodeDown(SDL_SCANCODE_ESCAPE);
        case VK_TAB: return KeyStateScancodeDown(SDL_SCANCODE_TAB);
        case VK_SPACE: return KeyStateScancodeDown(SDL_SCANCODE_SPACE);
        case VK_BACK: return KeyStateScancodeDown(SDL_SCANCODE_BACKSPACE);
        case VK_LEFT: return KeyStateScancodeDown(SDL_SCANCODE_LEFT);
        case VK_RIGHT: return KeyStateScancodeDown(SDL_SCANCODE_RIGHT);
        case VK_UP: return KeyStateScancodeDown(SDL_SCANCODE_UP);
        case VK_DOWN: return KeyStateScancodeDown(SDL_SCANCODE_DOWN);
        case VK_LBUTTON: return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0;
        case VK_RBUTTON: return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_RMASK) != 0;
        default: break;
    }
    // SDL's keycodes for letters are the lower-case characters, so 'C' (67) becomes 67 - 65 + 97 =
    // 99, 'c'. Going through the keycode finds the key that bears the letter in the current
    // layout.
    if (vk >= 'A' && vk <= 'Z') return KeyStateScancodeDown(SDL_GetScancodeFromKey(static_cast<SDL_Keycode>(vk - 'A' + 'a')));
    if (vk >= '0' && vk <= '9') return KeyStateScancodeDown(SDL_GetScancodeFromKey(static_cast<SDL_Keycode>(vk)));
    // F1 to F12 are consecutive in both numberings: VK_F1 + 4 gives SDL_SCANCODE_F5.
    if (vk >= static_cast<int32_t>(VK_F1) && vk < static_cast<int32_t>(VK_F1) + 12)
        return KeyStateScancodeDown(static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + (vk - static_cast<int32_t>(VK_F1))));
    return false;
}

bool KeyStateToggledOn(int32_t vk) {
    // A source only tells which keys are held, so toggles read as off instead of leaking in from
    // the real keyboard.
    if (keyStateSource()) return false;
    const SDL_Keymod mods = SDL_GetModState();
    switch (vk) {
        case VK_CAPITAL: return (mods & KMOD_CAPS) != 0;
        case VK_NUMLOCK: return (mods & KMOD_NUM) != 0;
        case VK_SCROLL: return (mods & KMOD_SCROLL) != 0;
        default: return false;
    }
}

}  // namespace

int16_t GetKeyState(int32_t virtualKey) {
    const bool down = keyStateSource() ? keyStateSource()(virtualKey) : KeyStateSdlDown(virtualKey);
    // The high bit makes the value negative; Caps Lock held down while it is on gives 0x8001.
    int16_t state = down ? static_cast<int16_t>(0x8000) : int16_t{0};
    if (KeyStateToggledOn(virtualKey)) state = static_cast<int16_t>(state | 1);
    return state;
}

int16_t GetAsyncKeyState(int32_t virtualKey) { return GetKeyState(virtualKey); }

void SetQueuedModifiers(uint16_t modifiers) { queuedModifiers() = modifiers; }
void ForgetQueuedModifiers() { queuedModifiers().reset(); }

void SetKeyStateSource(std::function<bool(int32_t)> isDown) { keyStateSource() = std::move(isDown); }

ScopedHeldKeys::ScopedHeldKeys(std::initializer_list<int32_t> keys) {
    // The keys are copied into a vector because the array behind an initializer_list does not
    // outlive the constructor call.
    SetKeyStateSource([held = std::vector<int32_t>(keys)](int32_t key) {
        return std::find(held.begin(), held.end(), key) != held.end();
    });
}

ScopedHeldKeys::~ScopedHeldKeys() { SetKeyStateSource(nullptr); }

}  // namespace platform
