/*
 * Translates a key event along two independent paths: the keycode, which follows the user's
 * layout, mainly decides the symbol, while the scancode, which names a physical position, decides
 * the place number. EngineKeyFromSdl joins both results and adds the modifier and release bits.
 * Either lookup gives 0 when it has no entry, without affecting the other. The code keeps no state
 * between calls.
 */
#include "platform/ibuskeys.h"

#include <SDL.h>

#include <cstring>

namespace platform {
namespace {

// X key symbols of the keys that make no character.
enum : uint32_t {
    kSymBackSpace = 0xFF08,
    kSymTab = 0xFF09,
    kSymReturn = 0xFF0D,
    kSymPause = 0xFF13,
    kSymScrollLock = 0xFF14,
    kSymEscape = 0xFF1B,
    kSymHangul = 0xFF31,
    kSymHangulHanja = 0xFF34,
    kSymHome = 0xFF50,
    kSymLeft = 0xFF51,
    kSymUp = 0xFF52,
    kSymRight = 0xFF53,
    kSymDown = 0xFF54,
    kSymPageUp = 0xFF55,
    kSymPageDown = 0xFF56,
    kSymEnd = 0xFF57,
    kSymInsert = 0xFF63,
    kSymMenu = 0xFF67,
    kSymNumLock = 0xFF7F,
    kSymKpEnter = 0xFF8D,
    kSymKpMultiply = 0xFFAA,
    kSymKpAdd = 0xFFAB,
    kSymKpSubtract = 0xFFAD,
    kSymKpDecimal = 0xFFAE,
    kSymKpDivide = 0xFFAF,
    kSymKp0 = 0xFFB0,
    kSymF1 = 0xFFBE,
    kSymShiftL = 0xFFE1,
    kSymShiftR = 0xFFE2,
    kSymControlL = 0xFFE3,
    kSymControlR = 0xFFE4,
    kSymCapsLock = 0xFFE5,
    kSymAltL = 0xFFE9,
    kSymAltR = 0xFFEA,
    kSymSuperL = 0xFFEB,
    kSymSuperR = 0xFFEC,
    kSymDelete = 0xFFFF,
};

// The character a key of the US layout makes with Shift held.
char ShiftedUs(char c) {
    // The two strings are matched by position, so a character added to one needs its partner at
    // the same index in the other. '2' stands at index 2, where the second string has '@'.
    static constexpr char kPlain[] = "`1234567890-=[]\\;',./";
    static constexpr char kShifted[] = "~!@#$%^&*()_+{}|:\"<>?";
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    const char* at = std::strchr(kPlain, c);
    // strchr also finds the terminator when c is 0, hence the test of *at. A character outside the
    // string, such as a space, comes back as it was.
    return at && *at ? kShifted[at - kPlain] : c;
}

// The kernel's key code of a key's place (what the desktop's key code less
// its offset of 8 is on every current X server and compositor).
uint32_t PlaceOf(int32_t scancode) {
    // Indexed by the letter's place in the alphabet, because SDL numbers its letter scancodes from
    // A to Z while the kernel numbers them along the rows of the keyboard: A gives 30, B 48 and Q
    // 16.
    static constexpr uint8_t kLetters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                             49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return kLetters[scancode - SDL_SCANCODE_A];
    // SDL puts 0 after 9, as the kernel does, so one range covers the row: 1 gives 2, 9 gives 10
    // and 0 gives 11.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) return 2 + static_cast<uint32_t>(scancode - SDL_SCANCODE_1);
    // F1 to F10 give 59 to 68. F11 and F12 do not continue that run and have their own cases
    // below.
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) return 59 + static_cast<uint32_t>(scancode - SDL_SCANCODE_F1);
    switch (scancode) {
        case SDL_SCANCODE_ESCAPE: return 1;
        case SDL_SCANCODE_MINUS: return 12;
        case SDL_SCANCODE_EQUALS: return 13;
        case SDL_SCANCODE_BACKSPACE: return 14;
        case SDL_SCANCODE_TAB: return 15;
        case SDL_SCANCODE_LEFTBRACKET: return 26;
        case SDL_SCANCODE_RIGHTBRACKET: return 27;
        case SDL_SCANCODE_RETURN: return 28;
        case SDL_SCANCODE_LCTRL: return 29;
        case SDL_SCANCODE_SEMICOLON: return 39;
        case SDL_SCANCODE_APOSTROPHE: return 40;
        case SDL_SCANCODE_GRAVE: return 41;
        case SDL_SCANCODE_LSHIFT: return 42;
        case SDL_SCANCODE_BACKSLASH: return 43;
        case SDL_SCANCODE_COMMA: return 51;
        case SDL_SCANCODE_PERIOD: return 52;
        case SDL_SCANCODE_SLASH: return 53;
        case SDL_SCANCODE_RSHIFT: return 54;
        case SDL_SCANCODE_LALT: return 56;
        case SDL_SCANCODE_SPACE: return 57;
        case SDL_SCANCODE_CAPSLOCK: return 58;
        case SDL_SCANCODE_F11: return 87;
        case SDL_SCANCODE_F12: return 88;
        case SDL_SCANCODE_RCTRL: return 97;
        case SDL_SCANCODE_RALT: return 100;
        case SDL_SCANCODE_HOME: return 102;
        case SDL_SCANCODE_UP: return 103;
        case SDL_SCANCODE_PAGEUP: return 104;
        case SDL_SCANCODE_LEFT: return 105;
        case SDL_SCANCODE_RIGHT: return 106;
        case SDL_SCANCODE_END: return 107;
        case SDL_SCANCODE_DOWN: return 108;
        case SDL_SCANCODE_PAGEDOWN: return 109;
        case SDL_SCANCODE_INSERT: return 110;
        case SDL_SCANCODE_DELETE: return 111;
        case SDL_SCANCODE_LANG1: return 122;
        case SDL_SCANCODE_LANG2: return 123;
        default: return 0;
    }
}

// Tests printable characters by keycode first, then function, keypad and language keys by
// scancode, then editing and modifier keys by keycode. Caps Lock does not alter the symbol; the
// engine learns of it from the state bits.
uint32_t SymbolOf(int32_t keycode, int32_t scancode, bool shift) {
    // X symbols in this range equal ASCII, so the character passes through as its own symbol.
    // Delete is 0x7F in SDL, and the strict upper bound leaves it for the last switch.
    if (keycode >= 0x20 && keycode < 0x7F) {
        const char c = static_cast<char>(keycode);
        return static_cast<unsigned char>(shift ? ShiftedUs(c) : c);
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return kSymF1 + static_cast<uint32_t>(scancode - SDL_SCANCODE_F1);
    // Keypad 0 follows 9 in SDL's numbering but precedes 1 among the X symbols, so it has a case
    // of its own. Keypad 5 gives 0xFFB0 + 1 + 4 = 0xFFB5.
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
        return kSymKp0 + 1 + static_cast<uint32_t>(scancode - SDL_SCANCODE_KP_1);
    switch (scancode) {
        case SDL_SCANCODE_KP_0: return kSymKp0;
        case SDL_SCANCODE_KP_ENTER: return kSymKpEnter;
        case SDL_SCANCODE_KP_MULTIPLY: return kSymKpMultiply;
        case SDL_SCANCODE_KP_PLUS: return kSymKpAdd;
        case SDL_SCANCODE_KP_MINUS: return kSymKpSubtract;
        case SDL_SCANCODE_KP_PERIOD: return kSymKpDecimal;
        case SDL_SCANCODE_KP_DIVIDE: return kSymKpDivide;
        case SDL_SCANCODE_LANG1: return kSymHangul;
        case SDL_SCANCODE_LANG2: return kSymHangulHanja;
        default: break;
    }
    switch (keycode) {
        case SDLK_BACKSPACE: return kSymBackSpace;
        case SDLK_TAB: return kSymTab;
        case SDLK_RETURN: return kSymReturn;
        case SDLK_ESCAPE: return kSymEscape;
        case SDLK_DELETE: return kSymDelete;
        case SDLK_PAUSE: return kSymPause;
        case SDLK_SCROLLLOCK: return kSymScrollLock;
        case SDLK_HOME: return kSymHome;
        case SDLK_LEFT: return kSymLeft;
        case SDLK_UP: return kSymUp;
        case SDLK_RIGHT: return kSymRight;
        case SDLK_DOWN: return kSymDown;
        case SDLK_PAGEUP: return kSymPageUp;
        case SDLK_PAGEDOWN: return kSymPageDown;
        case SDLK_END: return kSymEnd;
        case SDLK_INSERT: return kSymInsert;
        case SDLK_APPLICATION: return kSymMenu;
        case SDLK_NUMLOCKCLEAR: return kSymNumLock;
        case SDLK_LSHIFT: return kSymShiftL;
        case SDLK_RSHIFT: return kSymShiftR;
        case SDLK_LCTRL: return kSymControlL;
        case SDLK_RCTRL: return kSymControlR;
        case SDLK_CAPSLOCK: return kSymCapsLock;
        case SDLK_LALT: return kSymAltL;
        case SDLK_RALT: return kSymAltR;
        case SDLK_LGUI: return kSymSuperL;
        case SDLK_RGUI: return kSymSuperR;
        default: return 0;
    }
}

}  // namespace

// Shift counts twice: it selects the symbol and sets its own bit. Pressing 2 with Shift held on a
// US layout gives symbol 0x40 ('@'), place 3 and state 1; releasing 2 with Shift still held gives
// the same symbol and place with state 0x40000001.
EngineKey EngineKeyFromSdl(int32_t keycode, int32_t scancode, uint16_t modifiers, bool down) {
    EngineKey key;
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    key.keyval = SymbolOf(keycode, scancode, shift);
    key.keycode = PlaceOf(scancode);
    if (shift) key.state |= kEngineShiftMask;
    if (modifiers & KMOD_CAPS) key.state |= kEngineLockMask;
    if (modifiers & KMOD_CTRL) key.state |= kEngineControlMask;
    if (modifiers & KMOD_ALT) key.state |= kEngineAltMask;
    if (!down) key.state |= kEngineReleaseMask;
    return key;
}

}  // namespace platform
