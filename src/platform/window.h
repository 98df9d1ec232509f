#pragma once
// The main window over SDL2, with window messages made from its events so the
// client's window procedure works as it would on the system it was made for:
// keys as virtual-key codes, plain typed letters as characters, input-method
// compositions and results as the composition messages, mouse buttons, wheel and
// optional double-clicks, activation, moves and close.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/winmsg.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

class IBusContext;

using WNDPROC = LRESULT (*)(HWND, uint32_t, WPARAM, LPARAM);

struct RECT {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};
struct POINT {
    int32_t x = 0, y = 0;
};

struct WindowDesc {
    std::string title;  // CP949
    int x = 0, y = 0, width = 1024, height = 768;
    bool visible = true;
    bool doubleClicks = false;  // the class asked for double-click messages
    WNDPROC proc = nullptr;
};

// Creates a window (an OpenGL-capable one when the video driver has OpenGL)
// and sends it WM_CREATE. Null on failure. SDL's video part is started on
// first use; without a display set SDL_VIDEODRIVER=dummy or offscreen.
HWND CreateAppWindow(const WindowDesc& desc);
// Starts the video part: false when no video driver opens, or when the only
// one that did draws nowhere (dummy, offscreen) and was not named by
// SDL_VIDEODRIVER.
bool OpenVideo();
// The desktop input method's context that keys pass through before the
// program sees them (an IBus engine that hands its candidates and reading to
// us); null when typed text comes through SDL's text input alone. Chosen once
// when the video part starts, and said once on the diagnostics output.
IBusContext* InputEngine();
// The program shows the reading of phonetic input (the phonetic symbols the
// engine composes before they become a character) in a window of its own,
// from the keys the engine ate: those symbols are then kept out of the
// composition, as the system keeps a reading apart from its composition.
void ImeKeepReadingApart(bool apart);
// Sends WM_DESTROY, then destroys the window. Safe with null.
void DestroyWindow(HWND window);
bool IsWindow(HWND window);
// The SDL window behind a client window, for the 3D device.
SDL_Window* GetSdlWindow(HWND window);

// The message queue of the main thread. PeekMessageA first turns waiting SDL
// events into messages. `remove` is PM_REMOVE or PM_NOREMOVE.
enum : uint32_t { PM_NOREMOVE = 0, PM_REMOVE = 1 };
bool PeekMessageA(MSG* msg, HWND window, uint32_t first, uint32_t last, uint32_t remove);
// Characters are made with the key messages already; kept for the pump's shape.
bool TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
LRESULT SendMessageA(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam);
bool PostMessageA(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam);
// The default handling: WM_SYSCOMMAND SC_CLOSE posts WM_CLOSE, SC_MINIMIZE and
// SC_RESTORE act, WM_CLOSE destroys the window; anything else answers 0.
LRESULT DefWindowProcA(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam);

enum : int {
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    SW_SHOWMINIMIZED = 2,
    SW_SHOWMAXIMIZED = 3,
    SW_SHOW = 5,
    SW_MINIMIZE = 6,
    SW_RESTORE = 9,
};
bool ShowWindow(HWND window, int command);
bool UpdateWindow(HWND window);
// The window's part to be drawn again: the whole client area once the system
// showed it uncovered (a WM_PAINT is queued then), nothing after ValidateRect.
// Frames draw the whole area, so the rectangle argument is only the whole
// area (null) here.
bool ValidateRect(HWND window, const RECT* rect);
bool GetUpdateRect(HWND window, RECT* rect);
bool IsIconic(HWND window);
bool IsWindowVisible(HWND window);
bool SetWindowPos(HWND window, int x, int y, int width, int height);
bool SetWindowTitle(HWND window, const std::string& cp949);
bool GetClientRect(HWND window, RECT* rect);
bool ClientToScreen(HWND window, POINT* point);
// False when the window is not one of the system's windows.
bool ScreenToClient(HWND window, POINT* point);
// The one of the system's windows that lies under the screen point with the
// pointer in it; null when the pointer is in another program's window (a page
// shown beside the client) or in none.
HWND WindowFromPoint(POINT point);
// The window that has the keyboard focus among ours (null when none).
HWND GetActiveWindow();
bool SetFocus(HWND window);

enum : int { SM_CXSCREEN = 0, SM_CYSCREEN = 1 };
// The desktop size (1024 × 768 when no display can be asked).
int GetSystemMetrics(int index);

// The system cursor. SetCursor(false) hides it over the window (the client
// draws its own), SetCursor(true) shows the arrow. ShowCursor keeps a display
// counter as the system does and returns it.
void SetCursor(bool arrow);
int ShowCursor(bool show);
// Confines the pointer to the window (rect non-null) or frees it.
bool ClipCursor(HWND window, const RECT* rect);
// The system cursor in screen coordinates: where the pointer's latest event
// (the whole event queue is read before a message is handed out) put it; the
// desktop's pointer before the first one.
bool GetCursorPos(POINT* point);
bool SetCursorPos(int x, int y);

// Process priority: recorded only, since an unprivileged process cannot raise
// its priority again once lowered.
enum : uint32_t { NORMAL_PRIORITY_CLASS = 0x20, IDLE_PRIORITY_CLASS = 0x40 };
bool SetPriorityClass(uint32_t priorityClass);
uint32_t GetPriorityClass();

// Turns one SDL event into the messages of a window. Keeps the state it needs
// (buttons held, pointer position) between calls. Public for tests.
class EventTranslator {
public:
    explicit EventTranslator(bool doubleClicks = false) : doubleClicks_(doubleClicks) {}
    void Translate(const SDL_Event& event, HWND window, std::vector<MSG>& out);
    // What an input-method engine showed or committed, as the composition
    // and candidate messages: each result first, then the composition as it
    // now stands (with the reading being typed, when the program shows it
    // apart), then the candidate list when it changed.
    struct EngineChange {
        std::vector<std::u16string> results;
        std::u16string composition;
        int32_t cursor = 0;
        bool compositionChanged = false;
        bool readingShown = false;
        bool readingChanged = false;
        bool candidatesChanged = false;
        bool candidatesShown = false;
        std::vector<std::u16string> candidates;
        int32_t selection = 0;
        int32_t pageSize = 0;
    };
    void EngineOutput(std::vector<MSG>& out, HWND window, const EngineChange& change);

private:
    void Add(std::vector<MSG>& out, HWND window, uint32_t message, WPARAM wParam, LPARAM lParam);
    WPARAM KeyState(uint16_t modifiers) const;
    // A composition's text as the input method shows it (empty: it ended).
    void Compose(std::vector<MSG>& out, HWND window, std::string_view utf8, int32_t cursor);
    void ComposeUnits(std::vector<MSG>& out, HWND window, std::u16string text, int32_t cursor);
    void Result(std::vector<MSG>& out, HWND window, std::u16string text);

    bool doubleClicks_;
    uint32_t buttons_ = 0;  // MK_ flags of the buttons held
    int x_ = 0, y_ = 0;     // last pointer position in the window
    int screenX_ = 0, screenY_ = 0;
    bool composing_ = false;  // between the composition's start and end messages
    bool candidatesOpen_ = false;  // an opened candidate list not closed since
};

// The virtual-key code of an SDL key (0 when it has none). Public for tests.
uint32_t VirtualKeyFromSdl(int32_t keycode, int32_t scancode);

}  // namespace platform
