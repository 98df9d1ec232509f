#pragma once
// The numbers of the window messages the window manager sends to the windows it
// keeps. One table, so the manager's files agree on what each number means; a
// window class gives its own meaning to the numbers it alone handles.
#include <cstdint>

namespace windowmsg {
enum : int32_t {
    CONTROL_COMMAND = 6,     // a control id or a command number, for the window to act on
    CHAT_SCROLL = 15,        // the chat window scrolls its history
    CHAT_OPENED = 16,        // the chat window was opened again
    LOADING_PROGRESS = 17,   // the loading window's progress
    ARROW_UP = 18,           // the up arrow key, for list windows
    ARROW_DOWN = 19,         // the down arrow key, for list windows
    ARROW_LEFT = 20,         // the left arrow key, for list windows
    ARROW_RIGHT = 21,        // the right arrow key, for list windows
    TAB_CHOSEN = 22,         // a tab of the window was chosen by key
    MEMBER_RECORD = 23,      // a member record for a party or guild window
    LAYOUT_RECORD = 34,      // the saved layout record of the window
    REPLAY_REFRESH = 35,     // the replay windows redraw their state
    ADD_LINE = 37,           // one line for a chat or whisper history
    SELECT_WHISPER = 39,     // a whisper window becomes the selected one
    SHORTCUT_USE = 41,       // use the shortcut slot of the given key
    WHISPER_REFRESH = 48,    // the whisper window redraws its partner list
    REFRESH = 60,            // redraw a list after its data changed
    CANDIDATES = 65,         // the input-method candidate list
    ADD_LINE_ALT = 115,      // one line for the second kind of history window
    SUBCHAT_INDEX = 119,     // a chat tab window's index among the torn-off tabs
    ROTATE_SHORTCUTS = 143,  // the shortcut bar turns to its next row set
};
}  // namespace windowmsg
