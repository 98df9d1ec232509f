#include "platform/window.h"

#include <SDL.h>

#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "platform/capture.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/debugoutput.h"
#include "platform/engineinput.h"
#include "platform/ibus_context.h"
#include "platform/pumphook.h"
#include "platform/unicodetext.h"
#include "platform/ime.h"
#include "platform/queuedkeystate.h"

struct platform::WindowTag {
    SDL_Window* sdl = nullptr;
    WNDPROC proc = nullptr;
    EventTranslator translator;
    bool visible = false;
    bool paintPending = false;  // uncovered and not validated since
};

namespace platform {
namespace {

// A queued message with the modifier keys held when the input that made it
// happened (-1: no input).
struct QueuedMsg {
    MSG msg;
    int32_t heldModifiers = -1;
};

struct WindowSystem {
    std::map<WindowTag*, std::unique_ptr<WindowTag>> windows;
    std::function<void()> pumpHook;
    bool inPumpHook = false;
    std::deque<QueuedMsg> queue;
    // The modifier keys held as the key events read so far say, in their
    // order (SDL's own state may be some events ahead of the one read).
    uint16_t heldModifiers = 0;
    int cursorCounter = 0;
    uint32_t priorityClass = NORMAL_PRIORITY_CLASS;
    bool videoStarted = false;
    // The pointer in screen coordinates as its events last placed it.
    POINT cursor{};
    bool cursorSeen = false;
    // The desktop's input-method engine the keys pass through (null: SDL's
    // text input alone), chosen when the video part starts.
    std::unique_ptr<EngineInput> engine;
    bool readingApart = false;
    // Which of the two it is, said once, when the first window opens.
    std::string engineNote;
    bool engineNoted = false;
    // The window the pointer is in as its events last said (entered, moved
    // or pressed in it; null once it left); `pointerSeen` once one said so.
    HWND pointerWindow = nullptr;
    bool pointerSeen = false;
};

// Used from the main thread only, like the system's message queue.
WindowSystem& system() {
    static WindowSystem s;
    return s;
}

WindowTag* Find(HWND window) {
    auto& windows = system().windows;
    auto it = windows.find(window);
    return it == windows.end() ? nullptr : it->second.get();
}

// The modifier bit of a modifier key (0 for any other key).
uint16_t ModifierOfKey(int32_t keycode) {
    switch (keycode) {
        case SDLK_LSHIFT: return KMOD_LSHIFT;
        case SDLK_RSHIFT: return KMOD_RSHIFT;
        case SDLK_LCTRL: return KMOD_LCTRL;
        case SDLK_RCTRL: return KMOD_RCTRL;
        case SDLK_LALT: return KMOD_LALT;
        case SDLK_RALT: return KMOD_RALT;
        case SDLK_LGUI: return KMOD_LGUI;
        case SDLK_RGUI: return KMOD_RGUI;
        default: return 0;
    }
}

// The system cursor as this platform knows it: where the pointer's events put
// it, read from the queue before any of its messages is handed out, so that
// a message handled now finds the cursor where the latest event left it.
void FollowPointer(WindowSystem& s, const SDL_Event& event, HWND target) {
    WindowTag* data = Find(target);
    if (!data || !data->sdl) return;
    const bool motion = event.type == SDL_MOUSEMOTION;
    // An event handed to the capturing window is placed in another's.
    if (SDL_GetWindowID(data->sdl) != (motion ? event.motion.windowID : event.button.windowID)) return;
    int left = 0, top = 0;
    SDL_GetWindowPosition(data->sdl, &left, &top);
    const int x = motion ? event.motion.x : event.button.x, y = motion ? event.motion.y : event.button.y;
    s.cursor = POINT{left + x, top + y};
    s.cursorSeen = true;
    s.pointerWindow = target;
    s.pointerSeen = true;
}

// The pointer entering or leaving one of the windows.
void FollowPointerWindow(WindowSystem& s, const SDL_Event& event, HWND target) {
    if (event.type != SDL_WINDOWEVENT) return;
    if (event.window.event == SDL_WINDOWEVENT_ENTER) {
        s.pointerWindow = target;
        s.pointerSeen = true;
    } else if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
        if (s.pointerWindow == target) s.pointerWindow = nullptr;
        s.pointerSeen = true;
    }
}

// Follows the modifier keys through a key event: a modifier key's own event
// counts it as held while down and let go once up, whatever the event's
// modifier field says.
void FollowModifiers(WindowSystem& s, const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return;
    const SDL_Keysym& key = event.key.keysym;
    const uint16_t own = ModifierOfKey(key.sym);
    s.heldModifiers = static_cast<uint16_t>(event.type == SDL_KEYDOWN ? key.mod | own : key.mod & ~own);
}

HWND FindBySdlId(uint32_t id) {
    for (auto& [tag, data] : system().windows) {
        if (data->sdl && SDL_GetWindowID(data->sdl) == id) return tag;
    }
    return nullptr;
}

bool StartVideo() {
    WindowSystem& s = system();
    if (s.videoStarted) return true;
    if (!s.engine) s.engine = EngineInput::Choose(s.engineNote);
    {
        SdlImeShield shield(s.engine != nullptr);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    }
    // A driver that shows nothing is used only when it was asked for by name
    // (the tests do); picked on its own it means there is no display.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible = driver && (SDL_strcmp(driver, "dummy") == 0 || SDL_strcmp(driver, "offscreen") == 0);
    if (invisible && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    s.videoStarted = true;
    return true;
}

// Keys, their text and the window's focus as the input-method engine sees
// them; true when the event is used up here.
bool RouteToEngine(WindowSystem& s, const SDL_Event& event, HWND target) {
    WindowTag* data = Find(target);
    if (!data) return false;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            std::vector<MSG> made;
            const bool taken = s.engine->Key(event, target, data->translator, s.readingApart, made);
            for (MSG& msg : made) s.queue.push_back({msg, s.heldModifiers});
            if (taken) FollowModifiers(s, event);
            return taken;
        }
        case SDL_TEXTINPUT:
            // The text of a key the engine took comes from the engine.
            return s.engine->DropsText();
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) s.engine->Focus(true);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) s.engine->Focus(false);
            return false;
        default: return false;
    }
}

// Moves waiting SDL events into the message queue.
void PumpSdl() {
    WindowSystem& s = system();
    if (!s.videoStarted) return;
    if (s.pumpHook && !s.inPumpHook) {
        // A hook that pumps again (a modal loop it starts) is not re-entered.
        s.inPumpHook = true;
        std::function<void()> hook = s.pumpHook;  // the hook may replace itself
        hook();
        s.inPumpHook = false;
    }
    SDL_Event event;
    std::vector<MSG> made;
    bool closeSeen = false;
    while (SDL_PollEvent(&event)) {
        HWND target = nullptr;
        switch (event.type) {
            case SDL_WINDOWEVENT: target = FindBySdlId(event.window.windowID); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: target = FindBySdlId(event.key.windowID); break;
            case SDL_TEXTINPUT: target = FindBySdlId(event.text.windowID); break;
            case SDL_TEXTEDITING: target = FindBySdlId(event.edit.windowID); break;
            case SDL_TEXTEDITING_EXT: target = FindBySdlId(event.editExt.windowID); break;
            case SDL_MOUSEMOTION: target = FindBySdlId(event.motion.windowID); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: target = FindBySdlId(event.button.windowID); break;
            case SDL_MOUSEWHEEL: target = FindBySdlId(event.wheel.windowID); break;
            case SDL_QUIT:
                // A quit request from outside (signal, session end) closes the
                // first window, unless a window close came with it.
                if (!closeSeen && !s.windows.empty()) target = s.windows.begin()->first;
                break;
            default: break;
        }
        const bool mouseEvent = event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
                                event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEWHEEL;
        // The window holding the capture gets the pointer's events that belong
        // to no window (a release outside it): it must see the release that
        // frees the capture.
        if (!target && mouseEvent) target = GetCapture();
        if (event.type == SDL_TEXTEDITING_EXT) {
            // SDL hands a long composition's text over for the receiver to free.
            if (target) {
                made.clear();
                Find(target)->translator.Translate(event, target, made);
                for (MSG& msg : made) s.queue.push_back({msg, s.heldModifiers});
            }
            SDL_free(event.editExt.text);
            continue;
        }
        if (!target) continue;
        if (s.engine && RouteToEngine(s, event, target)) continue;
        if (event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP)
            FollowPointer(s, event, target);
        FollowPointerWindow(s, event, target);
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) closeSeen = true;
        // A window that loses the focus loses the capture, so the pointer is
        // never held for a window the user has left.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && GetCapture())
            ReleaseCapture();
        FollowModifiers(s, event);
        // A key pressed with Alt is a system key and types nothing, even
        // where the system makes text of it. With Ctrl held a key types only
        // the control character its key press makes (Ctrl+A), never the
        // text a keyboard layout gives beside it: Ctrl+1 is a hot key, not a
        // "1" in the chat line when the hot key is not taken.
        if (event.type == SDL_TEXTINPUT && (s.heldModifiers & (KMOD_ALT | KMOD_CTRL))) continue;
        made.clear();
        Find(target)->translator.Translate(event, target, made);
        for (MSG& msg : made) s.queue.push_back({msg, s.heldModifiers});
    }
    // What the engine said between keys (the answer to a cancel).
    if (s.engine) {
        HWND focus = GetActiveWindow();
        if (!focus && !s.windows.empty()) focus = s.windows.begin()->first;
        made.clear();
        if (WindowTag* data = Find(focus)) s.engine->Pump(focus, data->translator, s.readingApart, made);
        for (MSG& msg : made) s.queue.push_back({msg, s.heldModifiers});
    }
}

bool Matches(const MSG& msg, HWND window, uint32_t first, uint32_t last) {
    if (window && msg.hwnd != window) return false;
    if (first == 0 && last == 0) return true;
    return msg.message >= first && msg.message <= last;
}

uint32_t CharFromControlKey(int32_t keycode) {
    switch (keycode) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return '\r';
        case SDLK_BACKSPACE: return '\b';
        case SDLK_TAB: return '\t';
        case SDLK_ESCAPE: return 0x1B;
        default: return 0;
    }
}

}  // namespace

void SetPumpHook(std::function<void()> hook) { system().pumpHook = std::move(hook); }

bool OpenVideo() { return StartVideo(); }

void ImeKeepReadingApart(bool apart) { system().readingApart = apart; }

IBusContext* InputEngine() {
    EngineInput* engine = system().engine.get();
    return engine ? &engine->Context() : nullptr;
}

uint32_t VirtualKeyFromSdl(int32_t keycode, int32_t scancode) {
    if (keycode >= 'a' && keycode <= 'z') return static_cast<uint32_t>(keycode - 'a' + 'A');
    if (keycode >= '0' && keycode <= '9') return static_cast<uint32_t>(keycode);
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return VK_F1 + static_cast<uint32_t>(scancode - SDL_SCANCODE_F1);
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
        return VK_NUMPAD0 + 1 + static_cast<uint32_t>(scancode - SDL_SCANCODE_KP_1);
    switch (scancode) {
        case SDL_SCANCODE_KP_0: return VK_NUMPAD0;
        case SDL_SCANCODE_KP_MULTIPLY: return VK_MULTIPLY;
        case SDL_SCANCODE_KP_PLUS: return VK_ADD;
        case SDL_SCANCODE_KP_MINUS: return VK_SUBTRACT;
        case SDL_SCANCODE_KP_PERIOD: return VK_DECIMAL;
        case SDL_SCANCODE_KP_DIVIDE: return VK_DIVIDE;
        case SDL_SCANCODE_KP_ENTER: return VK_RETURN;
        case SDL_SCANCODE_LANG1: return VK_HANGUL;  // the Korean/English toggle
        case SDL_SCANCODE_LANG2: return VK_HANJA;
        default: break;
    }
    switch (keycode) {
        case SDLK_BACKSPACE: return VK_BACK;
        case SDLK_TAB: return VK_TAB;
        case SDLK_RETURN: return VK_RETURN;
        case SDLK_ESCAPE: return VK_ESCAPE;
        case SDLK_SPACE: return VK_SPACE;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return VK_SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return VK_CONTROL;
        case SDLK_LALT:
        case SDLK_RALT: return VK_MENU;
        case SDLK_PAUSE: return VK_PAUSE;
        case SDLK_CAPSLOCK: return VK_CAPITAL;
        case SDLK_PAGEUP: return VK_PRIOR;
        case SDLK_PAGEDOWN: return VK_NEXT;
        case SDLK_END: return VK_END;
        case SDLK_HOME: return VK_HOME;
        case SDLK_LEFT: return VK_LEFT;
        case SDLK_UP: return VK_UP;
        case SDLK_RIGHT: return VK_RIGHT;
        case SDLK_DOWN: return VK_DOWN;
        case SDLK_PRINTSCREEN: return VK_SNAPSHOT;
        case SDLK_INSERT: return VK_INSERT;
        case SDLK_DELETE: return VK_DELETE;
        case SDLK_LGUI: return VK_LWIN;
        case SDLK_RGUI: return VK_RWIN;
        case SDLK_APPLICATION: return VK_APPS;
        case SDLK_NUMLOCKCLEAR: return VK_NUMLOCK;
        case SDLK_SCROLLLOCK: return VK_SCROLL;
        case SDLK_SEMICOLON: return VK_OEM_1;
        case SDLK_EQUALS: return VK_OEM_PLUS;
        case SDLK_COMMA: return VK_OEM_COMMA;
        case SDLK_MINUS: return VK_OEM_MINUS;
        case SDLK_PERIOD: return VK_OEM_PERIOD;
        case SDLK_SLASH: return VK_OEM_2;
        case SDLK_BACKQUOTE: return VK_OEM_3;
        case SDLK_LEFTBRACKET: return VK_OEM_4;
        case SDLK_BACKSLASH: return VK_OEM_5;
        case SDLK_RIGHTBRACKET: return VK_OEM_6;
        case SDLK_QUOTE: return VK_OEM_7;
        default: return 0;
    }
}

void EventTranslator::Add(std::vector<MSG>& out, HWND window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    MSG msg;
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = timeGetTime();
    out.push_back(msg);
}

WPARAM EventTranslator::KeyState(uint16_t modifiers) const {
    WPARAM state = buttons_;
    if (modifiers & KMOD_SHIFT) state |= MK_SHIFT;
    if (modifiers & KMOD_CTRL) state |= MK_CONTROL;
    return state;
}

void EventTranslator::Compose(std::vector<MSG>& out, HWND window, std::string_view utf8, int32_t cursor) {
    std::u16string text = Utf8ToUtf16(utf8);
    // SDL counts the cursor in characters; the composition is in UTF-16 units.
    int32_t units = 0;
    for (int32_t i = 0, chars = 0; i < static_cast<int32_t>(text.size()) && chars < cursor; ++i) {
        const char16_t c = text[static_cast<size_t>(i)];
        if (c < 0xDC00 || c > 0xDFFF) ++chars;
        units = i + 1;
    }
    ComposeUnits(out, window, std::move(text), cursor <= 0 ? 0 : units);
}

void EventTranslator::ComposeUnits(std::vector<MSG>& out, HWND window, std::u16string text, int32_t cursor) {
    if (text.empty()) {
        // The composition was taken back or committed (the result comes on its own).
        if (!composing_) return;
        ImeQueueState(window, ImeState{});
        Add(out, window, WM_IME_COMPOSITION, 0, GCS_COMPSTR | GCS_CURSORPOS);
        Add(out, window, WM_IME_ENDCOMPOSITION, 0, 0);
        composing_ = false;
        return;
    }
    if (!composing_) Add(out, window, WM_IME_STARTCOMPOSITION, 0, 0);
    composing_ = true;
    ImeState state;
    state.composition = std::move(text);
    state.cursor = cursor;
    ImeQueueState(window, std::move(state));
    Add(out, window, WM_IME_COMPOSITION, 0, GCS_COMPSTR | GCS_CURSORPOS);
}

void EventTranslator::Result(std::vector<MSG>& out, HWND window, std::u16string text) {
    if (!composing_) Add(out, window, WM_IME_STARTCOMPOSITION, 0, 0);
    ImeState state;
    state.result = std::move(text);
    ImeQueueState(window, std::move(state));
    Add(out, window, WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
    Add(out, window, WM_IME_ENDCOMPOSITION, 0, 0);
    composing_ = false;
}

void EventTranslator::EngineOutput(std::vector<MSG>& out, HWND window, const EngineChange& change) {
    for (const std::u16string& result : change.results) {
        if (!result.empty()) Result(out, window, result);
    }
    // A result ends the composition: what the engine still composes starts
    // the next one.
    const bool resultsCame = !change.results.empty();
    if (change.composition.empty() && !change.readingShown) {
        if (change.compositionChanged || resultsCame || change.readingChanged) ComposeUnits(out, window, u"", 0);
    } else {
        if (!composing_) Add(out, window, WM_IME_STARTCOMPOSITION, 0, 0);
        composing_ = true;
        uint32_t flags = 0;
        if (change.compositionChanged || resultsCame) flags |= GCS_COMPSTR | GCS_CURSORPOS;
        if (change.readingChanged) flags |= GCS_COMPREADSTR;
        if (flags) {
            ImeState state;
            state.composition = change.composition;
            state.cursor = change.cursor;
            ImeQueueState(window, std::move(state));
            Add(out, window, WM_IME_COMPOSITION, 0, static_cast<LPARAM>(flags));
        }
    }
    if (!change.candidatesChanged) return;
    if (change.candidatesShown) {
        ImeQueueCandidates(window, change.candidates, change.selection, change.pageSize);
        Add(out, window, WM_IME_NOTIFY, candidatesOpen_ ? IMN_CHANGECANDIDATE : IMN_OPENCANDIDATE, 0);
        candidatesOpen_ = true;
    } else if (candidatesOpen_) {
        Add(out, window, WM_IME_NOTIFY, IMN_CLOSECANDIDATE, 0);
        candidatesOpen_ = false;
    }
}

void EventTranslator::Translate(const SDL_Event& event, HWND window, std::vector<MSG>& out) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Add(out, window, WM_NCACTIVATE, 1, 0);
                    Add(out, window, WM_ACTIVATE, WA_ACTIVE, 0);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Add(out, window, WM_NCACTIVATE, 0, 0);
                    Add(out, window, WM_ACTIVATE, WA_INACTIVE, 0);
                    break;
                case SDL_WINDOWEVENT_CLOSE: Add(out, window, WM_CLOSE, 0, 0); break;
                case SDL_WINDOWEVENT_MOVED:
                    Add(out, window, WM_MOVE, 0, MAKELPARAM(event.window.data1, event.window.data2));
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    if (WindowTag* data = Find(window)) data->paintPending = true;
                    Add(out, window, WM_PAINT, 0, 0);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED: Add(out, window, WM_SIZE, 1, 0); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    Add(out, window, WM_SIZE, event.window.event == SDL_WINDOWEVENT_MAXIMIZED ? 2 : 0, 0);
                    break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keysym& key = event.key.keysym;
            uint32_t vk = VirtualKeyFromSdl(key.sym, key.scancode);
            if (!vk) break;
            bool down = event.type == SDL_KEYDOWN;
            // The desktop keeps the press of Print Screen for itself: a
            // program sees only its release, so one press is one key.
            if (down && vk == VK_SNAPSHOT) break;
            bool alt = (key.mod & KMOD_ALT) != 0 || key.sym == SDLK_LALT || key.sym == SDLK_RALT;
            LPARAM lParam = 1 | (static_cast<LPARAM>(key.scancode & 0xFF) << 16);
            if (alt) lParam |= kKeyContextBit;
            if (down && event.key.repeat) lParam |= kKeyPreviousBit;
            if (!down) lParam |= kKeyPreviousBit | kKeyTransitionBit;
            // Alt combinations and F10 are system keys, as the menu bar would take them.
            bool system = alt || vk == VK_F10;
            uint32_t message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
            Add(out, window, message, vk, lParam);
            if (down && !alt) {
                // Keys that type a control character; text keys come as text input.
                uint32_t ch = CharFromControlKey(key.sym);
                if (!ch && (key.mod & KMOD_CTRL) && key.sym >= 'a' && key.sym <= 'z')
                    ch = static_cast<uint32_t>(key.sym - 'a' + 1);
                if (ch) Add(out, window, WM_CHAR, ch, lParam);
            }
            break;
        }
        case SDL_TEXTINPUT: {
            // Plain letters typed outside a composition are characters, as a
            // keyboard without an input method gives them; anything else is
            // an input method's result string, converted by the receiver into
            // its own code page.
            const std::string_view text(event.text.text, strnlen(event.text.text, sizeof event.text.text));
            bool ascii = true;
            for (unsigned char c : text) ascii = ascii && c < 0x80;
            if (ascii && !composing_) {
                for (unsigned char c : text) Add(out, window, WM_CHAR, c, 1);
                break;
            }
            Result(out, window, Utf8ToUtf16(text));
            break;
        }
        case SDL_TEXTEDITING:
            Compose(out, window, std::string_view(event.edit.text, strnlen(event.edit.text, sizeof event.edit.text)),
                    event.edit.start);
            break;
        case SDL_TEXTEDITING_EXT:
            Compose(out, window, event.editExt.text ? std::string_view(event.editExt.text) : std::string_view(),
                    event.editExt.start);
            break;
        case SDL_MOUSEMOTION:
            x_ = event.motion.x;
            y_ = event.motion.y;
            Add(out, window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
            Add(out, window, WM_MOUSEMOVE, KeyState(SDL_GetModState()), MAKELPARAM(x_, y_));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            x_ = event.button.x;
            y_ = event.button.y;
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            uint32_t flag, downMsg, upMsg, dblMsg;
            switch (event.button.button) {
                case SDL_BUTTON_LEFT: flag = MK_LBUTTON, downMsg = WM_LBUTTONDOWN, upMsg = WM_LBUTTONUP, dblMsg = WM_LBUTTONDBLCLK; break;
                case SDL_BUTTON_RIGHT: flag = MK_RBUTTON, downMsg = WM_RBUTTONDOWN, upMsg = WM_RBUTTONUP, dblMsg = WM_RBUTTONDBLCLK; break;
                case SDL_BUTTON_MIDDLE: flag = MK_MBUTTON, downMsg = WM_MBUTTONDOWN, upMsg = WM_MBUTTONUP, dblMsg = WM_MBUTTONDBLCLK; break;
                default: return;
            }
            if (down)
                buttons_ |= flag;
            else
                buttons_ &= ~flag;
            // The second press of a double-click is reported as such only to
            // windows that asked for double-clicks.
            uint32_t message = !down ? upMsg : (doubleClicks_ && event.button.clicks % 2 == 0) ? dblMsg : downMsg;
            Add(out, window, message, KeyState(SDL_GetModState()), MAKELPARAM(x_, y_));
            break;
        }
        case SDL_MOUSEWHEEL: {
            int delta = event.wheel.y;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
            if (delta == 0) break;
            // The wheel reports screen coordinates.
            int wx = 0, wy = 0;
            if (WindowTag* data = Find(window); data && data->sdl) SDL_GetWindowPosition(data->sdl, &wx, &wy);
            Add(out, window, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<int>(KeyState(SDL_GetModState())), delta * WHEEL_DELTA),
                MAKELPARAM(x_ + wx, y_ + wy));
            break;
        }
        case SDL_QUIT: Add(out, window, WM_CLOSE, 0, 0); break;
        default: break;
    }
}

HWND CreateAppWindow(const WindowDesc& desc) {
    if (!StartVideo()) return nullptr;
    uint32_t flags = desc.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    std::string title = Cp949ToUtf8(desc.title);
    // The 3D device draws with OpenGL into this window when the driver has it.
    SDL_Window* sdl = SDL_CreateWindow(title.c_str(), desc.x, desc.y, desc.width, desc.height, flags | SDL_WINDOW_OPENGL);
    if (!sdl) sdl = SDL_CreateWindow(title.c_str(), desc.x, desc.y, desc.width, desc.height, flags);
    if (!sdl) return nullptr;
    auto data = std::make_unique<WindowTag>();
    data->sdl = sdl;
    data->proc = desc.proc;
    data->translator = EventTranslator(desc.doubleClicks);
    data->visible = desc.visible;
    HWND window = data.get();
    WindowSystem& s = system();
    s.windows[window] = std::move(data);
    if (!s.engineNoted) {
        s.engineNoted = true;
        OutputDebugStringA(s.engineNote.c_str());
    }
    SendMessageA(window, WM_CREATE, 0, 0);
    return window;
}

void DestroyWindow(HWND window) {
    WindowTag* data = Find(window);
    if (!data) return;
    SendMessageA(window, WM_DESTROY, 0, 0);
    ImeDestroyContext(window);
    WindowSystem& s = system();
    if (data->sdl) SDL_DestroyWindow(data->sdl);
    s.windows.erase(window);
    if (s.pointerWindow == window) s.pointerWindow = nullptr;
    for (auto it = s.queue.begin(); it != s.queue.end();) {
        it = it->msg.hwnd == window ? s.queue.erase(it) : it + 1;
    }
    // The next window starts from the keyboard as it is.
    if (s.windows.empty()) ForgetQueuedModifiers();
}

bool IsWindow(HWND window) { return Find(window) != nullptr; }

SDL_Window* GetSdlWindow(HWND window) {
    WindowTag* data = Find(window);
    return data ? data->sdl : nullptr;
}

bool PeekMessageA(MSG* msg, HWND window, uint32_t first, uint32_t last, uint32_t remove) {
    PumpSdl();
    auto& queue = system().queue;
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (!Matches(it->msg, window, first, last)) continue;
        if (msg) *msg = it->msg;
        if (remove & PM_REMOVE) {
            if (it->heldModifiers >= 0) SetQueuedModifiers(static_cast<uint16_t>(it->heldModifiers));
            if (it->msg.message == WM_KEYDOWN && it->msg.wParam == VK_PROCESSKEY) ImeActivateNextVirtualKey(it->msg.hwnd);
            queue.erase(it);
        }
        return true;
    }
    return false;
}

bool TranslateMessage(const MSG*) { return false; }

LRESULT DispatchMessageA(const MSG* msg) {
    if (!msg) return 0;
    if (msg->message == WM_IME_COMPOSITION) ImeActivateNext(msg->hwnd);
    if (msg->message == WM_IME_NOTIFY && (msg->wParam == IMN_OPENCANDIDATE || msg->wParam == IMN_CHANGECANDIDATE))
        ImeActivateNextCandidates(msg->hwnd);
    return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT SendMessageA(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    WindowTag* data = Find(window);
    if (!data) return 0;
    if (!data->proc) return DefWindowProcA(window, message, wParam, lParam);
    return data->proc(window, message, wParam, lParam);
}

bool PostMessageA(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    if (window && !Find(window)) return false;
    MSG msg;
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = timeGetTime();
    system().queue.push_back({msg});
    return true;
}

LRESULT DefWindowProcA(HWND window, uint32_t message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_CLOSE: DestroyWindow(window); return 0;
        case WM_SYSCOMMAND:
            switch (wParam & 0xFFF0) {
                case SC_CLOSE: PostMessageA(window, WM_CLOSE, 0, 0); break;
                case SC_MINIMIZE: ShowWindow(window, SW_MINIMIZE); break;
                case SC_RESTORE: ShowWindow(window, SW_RESTORE); break;
                default: break;
            }
            return 0;
        case WM_ERASEBKGND: return 1;
        case WM_NCACTIVATE: return 1;
        default: return 0;
    }
}

bool ShowWindow(HWND window, int command) {
    WindowTag* data = Find(window);
    if (!data || !data->sdl) return false;
    bool wasVisible = data->visible;
    switch (command) {
        case SW_HIDE:
            SDL_HideWindow(data->sdl);
            data->visible = false;
            break;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
            SDL_MinimizeWindow(data->sdl);
            break;
        case SW_SHOWMAXIMIZED:
            SDL_ShowWindow(data->sdl);
            SDL_RestoreWindow(data->sdl);  // the window has a fixed size: back from the task bar
            data->visible = true;
            break;
        case SW_RESTORE:
            SDL_RestoreWindow(data->sdl);
            SDL_ShowWindow(data->sdl);
            data->visible = true;
            break;
        default:
            SDL_ShowWindow(data->sdl);
            data->visible = true;
            break;
    }
    return wasVisible;
}

bool UpdateWindow(HWND window) { return Find(window) != nullptr; }

bool ValidateRect(HWND window, const RECT* /*rect*/) {
    WindowTag* data = Find(window);
    if (!data) return false;
    data->paintPending = false;
    return true;
}

bool GetUpdateRect(HWND window, RECT* rect) {
    WindowTag* data = Find(window);
    const bool pending = data && data->paintPending;
    if (rect) {
        *rect = RECT{};
        if (pending) GetClientRect(window, rect);
    }
    return pending;
}

bool IsIconic(HWND window) {
    WindowTag* data = Find(window);
    return data && data->sdl && (SDL_GetWindowFlags(data->sdl) & SDL_WINDOW_MINIMIZED) != 0;
}

bool IsWindowVisible(HWND window) {
    WindowTag* data = Find(window);
    return data && data->visible;
}

bool SetWindowPos(HWND window, int x, int y, int width, int height) {
    WindowTag* data = Find(window);
    if (!data || !data->sdl) return false;
    SDL_SetWindowPosition(data->sdl, x, y);
    SDL_SetWindowSize(data->sdl, width, height);
    return true;
}

bool SetWindowTitle(HWND window, const std::string& cp949) {
    WindowTag* data = Find(window);
    if (!data || !data->sdl) return false;
    SDL_SetWindowTitle(data->sdl, Cp949ToUtf8(cp949).c_str());
    return true;
}

bool GetClientRect(HWND window, RECT* rect) {
    WindowTag* data = Find(window);
    if (!data || !data->sdl || !rect) return false;
    int w = 0, h = 0;
    SDL_GetWindowSize(data->sdl, &w, &h);
    *rect = RECT{0, 0, w, h};
    return true;
}

bool ClientToScreen(HWND window, POINT* point) {
    WindowTag* data = Find(window);
    if (!data || !data->sdl || !point) return false;
    int x = 0, y = 0;
    SDL_GetWindowPosition(data->sdl, &x, &y);
    point->x += x;
    point->y += y;
    return true;
}

HWND GetActiveWindow() {
    for (auto& [tag, data] : system().windows) {
        if (data->sdl && (SDL_GetWindowFlags(data->sdl) & SDL_WINDOW_INPUT_FOCUS)) return tag;
    }
    return nullptr;
}

bool SetFocus(HWND window) {
    WindowTag* data = Find(window);
    if (!data || !data->sdl) return false;
    SDL_RaiseWindow(data->sdl);
    return true;
}

int GetSystemMetrics(int index) {
    SDL_DisplayMode mode;
    bool known = StartVideo() && SDL_GetDesktopDisplayMode(0, &mode) == 0;
    switch (index) {
        case SM_CXSCREEN: return known ? mode.w : 1024;
        case SM_CYSCREEN: return known ? mode.h : 768;
        default: return 0;
    }
}

void SetCursor(bool arrow) {
    if (!system().videoStarted) return;
    if (arrow) SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_ShowCursor(arrow ? SDL_ENABLE : SDL_DISABLE);
}

int ShowCursor(bool show) {
    WindowSystem& s = system();
    s.cursorCounter += show ? 1 : -1;
    if (s.videoStarted) SDL_ShowCursor(s.cursorCounter >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return s.cursorCounter;
}

bool ClipCursor(HWND window, const RECT* rect) {
    WindowTag* data = Find(window);
    if (!data || !data->sdl) return false;
    SDL_SetWindowGrab(data->sdl, rect ? SDL_TRUE : SDL_FALSE);
    return true;
}

bool GetCursorPos(POINT* point) {
    if (!point) return false;
    const WindowSystem& s = system();
    if (s.cursorSeen) {
        *point = s.cursor;
        return true;
    }
    int x = 0, y = 0;
    if (s.videoStarted) SDL_GetGlobalMouseState(&x, &y);
    *point = POINT{x, y};
    return true;
}

bool SetCursorPos(int x, int y) {
    WindowSystem& s = system();
    if (!s.videoStarted || SDL_WarpMouseGlobal(x, y) != 0) return false;
    if (s.cursorSeen) s.cursor = POINT{x, y};
    return true;
}

HWND WindowFromPoint(POINT point) {
    WindowSystem& s = system();
    HWND window = s.pointerWindow;
    if (!s.pointerSeen && s.videoStarted) {
        // No pointer event yet: the window the system says the pointer is in.
        SDL_Window* focus = SDL_GetMouseFocus();
        window = nullptr;
        for (auto& [tag, data] : s.windows) {
            if (focus && data->sdl == focus) window = tag;
        }
    }
    WindowTag* data = Find(window);
    if (!data || !data->sdl) return nullptr;
    int left = 0, top = 0, width = 0, height = 0;
    SDL_GetWindowPosition(data->sdl, &left, &top);
    SDL_GetWindowSize(data->sdl, &width, &height);
    const bool inside = point.x >= left && point.y >= top && point.x < left + width && point.y < top + height;
    return inside ? window : nullptr;
}

bool ScreenToClient(HWND window, POINT* point) {
    WindowTag* data = Find(window);
    if (!data || !data->sdl || !point) return false;
    int x = 0, y = 0;
    SDL_GetWindowPosition(data->sdl, &x, &y);
    point->x -= x;
    point->y -= y;
    return true;
}

bool SetPriorityClass(uint32_t priorityClass) {
    system().priorityClass = priorityClass;
    return true;
}

uint32_t GetPriorityClass() { return system().priorityClass; }

}  // namespace platform
