#pragma once
// The clipboard as the client uses it: opened by a window, emptied, given or
// asked for its text (CF_TEXT) in a code page, closed again. Backed by SDL's
// clipboard (UTF-8); tests put a clipboard of their own in its place.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/winmsg.h"

namespace platform {

enum : uint32_t { CF_TEXT = 1 };

// Where the text goes: the desktop's clipboard unless a test replaced it.
class ClipboardStore {
public:
    virtual ~ClipboardStore() = default;
    virtual bool Available() = 0;
    virtual bool SetText(const std::string& utf8) = 0;
    // False when the clipboard holds no text.
    virtual bool GetText(std::string& utf8) = 0;
};
// Puts a store in place (null: SDL's again); answers the one it replaced.
ClipboardStore* SetClipboardStore(ClipboardStore* store);

// False when the clipboard is open already or cannot be had.
bool OpenClipboard(HWND window);
bool CloseClipboard();
bool EmptyClipboard();
// The text is a byte string of the code page (0: the system's).
bool SetClipboardText(int codePage, std::string_view text);
// False when the clipboard holds no text, or text the code page cannot hold
// (then `text` is empty: nothing is pasted as other letters).
bool GetClipboardText(int codePage, std::string& text);

}  // namespace platform
