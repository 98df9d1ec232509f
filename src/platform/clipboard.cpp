/*
 * Gives the open, read or write, close sequence over a ClipboardStore, converting between the
 * caller's code page and the store's UTF-8 by way of UTF-16. One shared state holds the open flag
 * and the chosen store; text calls fail unless OpenClipboard succeeded first.
 */
#include "platform/clipboard.h"

#include <SDL.h>

#include "platform/codepage.h"
#include "platform/unicodetext.h"

namespace platform {
namespace {

class SdlClipboard : public ClipboardStore {
public:
    bool Available() override { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
    bool SetText(const std::string& utf8) override { return SDL_SetClipboardText(utf8.c_str()) == 0; }
    bool GetText(std::string& utf8) override {
        if (!SDL_HasClipboardText()) return false;
        char* text = SDL_GetClipboardText();
        if (!text) return false;
        // SDL allocates the returned text, so it is copied and then released with SDL_free.
        utf8 = text;
        SDL_free(text);
        return true;
    }
};

struct SdlClipboardState {
    SdlClipboard sdl;
    ClipboardStore* store = nullptr;
    bool open = false;
    ClipboardStore& Current() { return store ? *store : sdl; }
};

// Main thread only, like the system's clipboard ownership.
SdlClipboardState& clipboardState() {
    static SdlClipboardState s;
    return s;
}

int ClipboardCodePage(int codePage) { return codePage ? codePage : kSystemAnsiCodePage; }

}  // namespace

ClipboardStore* SetClipboardStore(ClipboardStore* store) {
    ClipboardStore* old = clipboardState().store;
    // The pointer is kept, not owned: the store must stay alive while it is installed.
    clipboardState().store = store;
    return old;
}

bool OpenClipboard(HWND) {
    SdlClipboardState& s = clipboardState();
    // There is no nesting: a second open fails until CloseClipboard.
    if (s.open || !s.Current().Available()) return false;
    s.open = true;
    return true;
}

bool CloseClipboard() {
    const bool wasOpen = clipboardState().open;
    clipboardState().open = false;
    return wasOpen;
}

// Clears nothing and only reports whether the clipboard is open; old text stays until
// SetClipboardText replaces it.
bool EmptyClipboard() { return clipboardState().open; }

bool SetClipboardText(int codePage, std::string_view text) {
    SdlClipboardState& s = clipboardState();
    if (!s.open) return false;
    return s.Current().SetText(Utf16ToUtf8(MultiByteToUtf16(ClipboardCodePage(codePage), text)));
}

bool GetClipboardText(int codePage, std::string& text) {
    SdlClipboardState& s = clipboardState();
    if (!s.open) return false;
    std::string utf8;
    if (!s.Current().GetText(utf8)) return false;
    return Utf16ToMultiByteHeld(ClipboardCodePage(codePage), Utf8ToUtf16(utf8), text);
}

}  // namespace platform
