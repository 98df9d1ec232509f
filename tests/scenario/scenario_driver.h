#pragma once
// Drives the real program from its own message pump: each step waits until
// its condition holds between frames, then acts, usually by pushing synthetic
// keyboard and mouse events at the main window as a player would. A step that
// never becomes ready within the time limit closes the program, so the test
// ends and names the step it waited for.
#include <SDL.h>

#include <cctype>
#include <chrono>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/mainwindow.h"
#include "base/mouse.h"
#include "platform/pumphook.h"
#include "platform/window.h"

class ScenarioDriver {
public:
    struct Step {
        std::string name;
        std::function<bool()> ready;
        std::function<void()> act;
    };

    // The limit only guards against a hang: a loaded machine running the
    // sanitizer build with software drawing can take a minute for one step.
    explicit ScenarioDriver(std::chrono::seconds limit = std::chrono::seconds(120)) : limit_(limit) {}
    ~ScenarioDriver() {
        HeldEvents().clear();
        platform::SetPumpHook({});
        SDL_SetEventFilter(nullptr, nullptr);
    }
    ScenarioDriver(const ScenarioDriver&) = delete;
    ScenarioDriver& operator=(const ScenarioDriver&) = delete;

    void Then(std::string name, std::function<bool()> ready, std::function<void()> act) {
        Step step{std::move(name), std::move(ready), std::move(act)};
        if (insertAt_ <= steps_.size()) {
            steps_.insert(steps_.begin() + static_cast<std::ptrdiff_t>(insertAt_++), std::move(step));
            return;
        }
        steps_.push_back(std::move(step));
    }
    // From a step's act: the steps added until EndInsert come right after
    // it, for steps that depend on what the program has read by then.
    void BeginInsert() { insertAt_ = next_; }
    void EndInsert() { insertAt_ = kAppend; }

    // From now on the program's pump runs the steps.
    void Install() {
        stepStart_ = Clock::now();
        platform::SetPumpHook([this] { Pump(); });
        SDL_SetEventFilter(&ScenarioDriver::KeepsTheDriversInput, nullptr);
    }

    // What each step's start notes beside its time, for a failure's account.
    void Observe(std::function<std::string()> observer) { observer_ = std::move(observer); }
    // One line a step reached: its seconds from the start, its name, the note.
    std::string Account() const { return account_; }

    bool Finished() const { return next_ == steps_.size(); }
    bool TimedOut() const { return timedOut_; }
    // The step waited for, or "" when all ran.
    std::string Waiting() const { return Finished() ? std::string() : steps_[next_].name; }

    // Synthetic input for the main window.
    static void PressKey(SDL_Keycode key, SDL_Scancode scan) {
        for (uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) PushKey(type, key, scan);
    }
    static void PushKey(uint32_t type, SDL_Keycode key, SDL_Scancode scan, SDL_Keymod mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = MainWindowId();
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = scan;
        e.key.keysym.mod = static_cast<Uint16>(mod);
        SDL_PushEvent(&e);
    }
    // A key pressed while the left Alt is held: Alt goes down first and up
    // last. Pushed events leave SDL's own modifier state alone, so it says Alt
    // is held until the test lets go (ReleaseModifiers) once the program has
    // answered the key.
    static void PressKeyWithAlt(SDL_Keycode key, SDL_Scancode scan) {
        SDL_SetModState(KMOD_LALT);
        PushKey(SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT);
        for (uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) PushKey(type, key, scan, KMOD_LALT);
        PushKey(SDL_KEYUP, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT);
    }
    // A key pressed while Shift, Ctrl or Alt (the left one) is held, or a
    // plain key for KMOD_NONE; the modifier is held as PressKeyWithAlt holds Alt.
    static void PressKeyWithModifier(SDL_Keycode key, SDL_Scancode scan, SDL_Keymod mod) {
        SDL_Keycode held = SDLK_UNKNOWN;
        SDL_Scancode heldScan = SDL_SCANCODE_UNKNOWN;
        switch (mod) {
            case KMOD_LSHIFT: held = SDLK_LSHIFT, heldScan = SDL_SCANCODE_LSHIFT; break;
            case KMOD_LCTRL: held = SDLK_LCTRL, heldScan = SDL_SCANCODE_LCTRL; break;
            case KMOD_LALT: held = SDLK_LALT, heldScan = SDL_SCANCODE_LALT; break;
            default: PressKey(key, scan); return;
        }
        SDL_SetModState(mod);
        PushKey(SDL_KEYDOWN, held, heldScan, mod);
        for (uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) PushKey(type, key, scan, mod);
        PushKey(SDL_KEYUP, held, heldScan, mod);
    }
    static void ReleaseModifiers() { SDL_SetModState(KMOD_NONE); }
    static void TypeText(const std::string& utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = MainWindowId();
        utf8.copy(e.text.text, sizeof e.text.text - 1);
        SDL_PushEvent(&e);
    }
    // Plain text as a keyboard gives it: each key goes down, its character
    // arrives as text input, the key comes up (a capital or a question mark
    // on the key of its small letter or slash).
    static void TypeKeys(const std::string& ascii) {
        for (char c : ascii) {
            const char base = c == '?'   ? '/'
                              : c == '!' ? '1'
                                         : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            const SDL_Keycode key = static_cast<SDL_Keycode>(base);
            const SDL_Scancode scan = SDL_GetScancodeFromKey(key);
            PushKey(SDL_KEYDOWN, key, scan);
            TypeText(std::string(1, c));
            PushKey(SDL_KEYUP, key, scan);
        }
    }
    // A click as a hand makes it: the button goes down, and comes up only
    // once a frame has read it down.
    static void Click(int x, int y) { PushClick(x, y, SDL_BUTTON_LEFT); }
    // The pointer moved to a point without a button held.
    static void MoveMouse(int x, int y) {
        SDL_Event move = MoveEvent(x, y);
        SDL_PushEvent(&move);
    }
    // A click as a touch pad's tap or an input tool makes it: the pointer
    // moves there and the button goes down and up at once, all before the
    // next frame reads the mouse.
    static void QuickClick(int x, int y, uint8_t button = SDL_BUTTON_LEFT) {
        PushButtons(x, y, {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}, button);
    }
    // A key pressed and let go this many times at once, as a key held down
    // on a fast repeat or an input tool gives it.
    static void PressKeyTimes(SDL_Keycode key, SDL_Scancode scan, int times) {
        for (int i = 0; i < times; ++i) PressKey(key, scan);
    }
    // The left button goes down at a point and, in a later step, up at
    // another: a drag.
    static void Press(int x, int y) { PushButtons(x, y, {SDL_MOUSEBUTTONDOWN}); }
    static void Release(int x, int y) { PushButtons(x, y, {SDL_MOUSEBUTTONUP}); }
    // The right button pressed and let go at a point.
    static void RightClick(int x, int y) { PushClick(x, y, SDL_BUTTON_RIGHT); }
    static void PushButtons(int x, int y, std::initializer_list<uint32_t> types, uint8_t button = SDL_BUTTON_LEFT) {
        SDL_Event move = MoveEvent(x, y);
        SDL_PushEvent(&move);
        for (uint32_t type : types) {
            SDL_Event e = ButtonEvent(x, y, type, button);
            SDL_PushEvent(&e);
        }
    }
    // The window's close button.
    static void CloseWindow() {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = MainWindowId();
        e.window.event = SDL_WINDOWEVENT_CLOSE;
        SDL_PushEvent(&e);
    }

private:
    using Clock = std::chrono::steady_clock;

    static SDL_Event MoveEvent(int x, int y) {
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.windowID = MainWindowId();
        move.motion.which = kDriverMouse;
        move.motion.x = x;
        move.motion.y = y;
        return move;
    }
    static SDL_Event ButtonEvent(int x, int y, uint32_t type, uint8_t button) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = MainWindowId();
        e.button.which = kDriverMouse;
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        return e;
    }

    // A click's events go out in order, each once the frames have read what
    // it needs, as a hand's click spreads over frames: the press once the
    // last release has been read, the release once the press has been read.
    enum class Wait { kNothing, kPressRead, kReleaseRead };
    struct Held {
        SDL_Event event;
        Wait wait;
        int pumps = 0;
    };
    static std::vector<Held>& HeldEvents() {
        static std::vector<Held> held;
        return held;
    }
    static void PushClick(int x, int y, uint8_t button) {
        std::vector<Held>& held = HeldEvents();
        held.push_back({MoveEvent(x, y), Wait::kReleaseRead});
        held.push_back({ButtonEvent(x, y, SDL_MOUSEBUTTONDOWN, button), Wait::kNothing});
        held.push_back({ButtonEvent(x, y, SDL_MOUSEBUTTONUP, button), Wait::kPressRead});
        PushHeldEvents(false);
    }
    static bool ReadDown(uint8_t button) {
        const int32_t state = button == SDL_BUTTON_RIGHT ? g_mouse.GetRBtn() : g_mouse.GetLBtn();
        return state == CMouse::kPressed || state == CMouse::kHeld || state == CMouse::kDoubleClick;
    }
    // Pushes what is due; `pump` counts the wait of the first event held.
    static void PushHeldEvents(bool pump) {
        std::vector<Held>& held = HeldEvents();
        size_t done = 0;
        for (; done < held.size(); ++done) {
            Held& h = held[done];
            const uint8_t button = h.event.type == SDL_MOUSEMOTION ? held[done + 1].event.button.button
                                                                   : h.event.button.button;
            bool due = h.wait == Wait::kNothing || (h.wait == Wait::kPressRead && ReadDown(button)) ||
                       (h.wait == Wait::kReleaseRead && !ReadDown(button));
            // A program that reads no mouse for this long is not waited for.
            if (!due && pump && ++h.pumps >= kMaxClickWait) due = true;
            if (!due) break;
            SDL_PushEvent(&h.event);
        }
        held.erase(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(done));
    }
    static constexpr int kMaxClickWait = 600;

    // The mouse of the driver's own events, told apart from the display's.
    static constexpr Uint32 kDriverMouse = 0x7E57;

    // Suites that draw share one virtual display: a window another test
    // program maps takes the focus and the pointer from this one, and the
    // display then reports the pointer where its own cursor stands and the
    // focus leaving (which lets go of the buttons). The player of a road
    // keeps the window and uses no other mouse, so only the driver's mouse
    // and none of the focus changes reach the program.
    static int KeepsTheDriversInput(void*, SDL_Event* event) {
        switch (event->type) {
            case SDL_MOUSEMOTION: return event->motion.which == kDriverMouse;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: return event->button.which == kDriverMouse;
            case SDL_MOUSEWHEEL: return event->wheel.which == kDriverMouse;
            case SDL_WINDOWEVENT:
                switch (event->window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_TAKE_FOCUS:
                    case SDL_WINDOWEVENT_ENTER:
                    case SDL_WINDOWEVENT_LEAVE: return 0;
                    default: return 1;
                }
            default: return 1;
        }
    }

    static uint32_t MainWindowId() {
        SDL_Window* window = platform::GetSdlWindow(g_hMainWnd);
        return window ? SDL_GetWindowID(window) : 0;
    }

    void Pump() {
        PushHeldEvents(true);
        if (Finished() || timedOut_) return;
        Step& step = steps_[next_];
        if (step.ready()) {
            ++next_;
            const auto now = Clock::now();
            if (next_ == 1) runStart_ = now;
            account_ += std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now - runStart_).count()) +
                        " s: " + step.name + (observer_ ? " (" + observer_() + ")" : std::string()) + "\n";
            stepStart_ = now;
            // The act may add steps, which moves the list under `step`.
            const std::function<void()> act = step.act;
            act();
            return;
        }
        if (Clock::now() - stepStart_ > limit_) {
            timedOut_ = true;
            CloseWindow();
        }
    }

    static constexpr size_t kAppend = static_cast<size_t>(-1);
    std::vector<Step> steps_;
    size_t next_ = 0;
    size_t insertAt_ = kAppend;
    bool timedOut_ = false;
    std::chrono::seconds limit_;
    Clock::time_point stepStart_, runStart_;
    std::function<std::string()> observer_;
    std::string account_;
};
