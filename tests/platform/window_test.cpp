/*
 * Turns hand-built SDL events into window messages and checks their order, ids and parameters.
 * Most WindowMessages tests call EventTranslator directly; it appends to the caller's vector and
 * remembers held buttons and an open composition between calls. The MainWindow tests go the longer
 * way: events are pushed into SDL's queue, taken out as messages with PeekMessageA and, in most
 * tests, handed to the window's procedure with DispatchMessageA. SDL's queue and modifier state,
 * the mouse capture and g_seen are shared by the whole process, so the tests clear, drain or reset
 * what they use.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/capture.h"
#include "platform/ime.h"
#include "platform/keystate.h"
#include "platform/window.h"

using namespace platform;

namespace {

// No window is created for this handle. It is passed to the translator and is the key by which the
// input method calls find the composition state again.
HWND const kWindow = reinterpret_cast<HWND>(0x1234);

// The event starts zeroed, so windowID stays 0. That is enough for a direct Translate call, but an
// event meant for a real window through SDL's queue needs its windowID set afterwards.
SDL_Event Key(uint32_t type, SDL_Keycode sym, SDL_Scancode scan, uint16_t mod = 0, uint8_t repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scan;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

// A clicks value of 2 is how SDL marks the second press of a double click; the default of 1 is a
// plain press.
SDL_Event Button(uint32_t type, uint8_t button, int x, int y, uint8_t clicks = 1) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.clicks = clicks;
    return e;
}

// Reduces the messages to their ids, so that one comparison checks number, kind and order
// together.
std::vector<uint32_t> Ids(const std::vector<MSG>& msgs) {
    std::vector<uint32_t> ids;
    for (const MSG& m : msgs) ids.push_back(m.message);
    return ids;
}

}  // namespace

TEST(WindowMessages, KeysBecomeVirtualKeysWithControlCharacters) {
    EventTranslator t;
    std::vector<MSG> out;
    t.Translate(Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A), kWindow, out);
    ASSERT_EQ(out.size(), 1u);  // the letter itself comes as text input
    EXPECT_EQ(out[0].message, WM_KEYDOWN);
    EXPECT_EQ(out[0].wParam, 'A');
    EXPECT_EQ(out[0].lParam & kKeyPreviousBit, 0);

    // Translate appends, so without this clear out[0] would still be the first press.
    out.clear();
    t.Translate(Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, 0, 1), kWindow, out);
    EXPECT_NE(out[0].lParam & kKeyPreviousBit, 0);  // auto-repeat

    out.clear();
    // SDL sends no text input for Return, so the translator has to add the WM_CHAR itself, right
    // behind the key message.
    t.Translate(Key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN), kWindow, out);
    EXPECT_EQ(Ids(out), (std::vector<uint32_t>{WM_KEYDOWN, WM_CHAR}));
    EXPECT_EQ(out[0].wParam, VK_RETURN);
    EXPECT_EQ(out[1].wParam, '\r');

    out.clear();
    // With Ctrl held a letter becomes its control character, the low five bits of its code: 'V' is
    // 0x56, and 0x56 & 0x1F is 0x16, or 22.
    t.Translate(Key(SDL_KEYDOWN, SDLK_v, SDL_SCANCODE_V, KMOD_LCTRL), kWindow, out);
    EXPECT_EQ(Ids(out), (std::vector<uint32_t>{WM_KEYDOWN, WM_CHAR}));
    EXPECT_EQ(out[1].wParam, 22u);  // Ctrl+V

    out.clear();
    // Alt turns the press into a system key message, and no character follows. The function keys
    // have consecutive codes, so F4 is VK_F1 + 3.
    t.Translate(Key(SDL_KEYDOWN, SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT), kWindow, out);
    EXPECT_EQ(Ids(out), (std::vector<uint32_t>{WM_SYSKEYDOWN}));
    EXPECT_EQ(out[0].wParam, VK_F1 + 3);

    // Print Screen is one key release, as the desktop gives it: its press
    // brings nothing, with or without Alt.
    out.clear();
    t.Translate(Key(SDL_KEYDOWN, SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN), kWindow, out);
    t.Translate(Key(SDL_KEYDOWN, SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, KMOD_LALT), kWindow, out);
    EXPECT_TRUE(out.empty());
    // The vector is still empty here, so the release is the sole message in it.
    t.Translate(Key(SDL_KEYUP, SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN), kWindow, out);
    EXPECT_EQ(Ids(out), (std::vector<uint32_t>{WM_KEYUP}));
    EXPECT_EQ(out[0].wParam, VK_SNAPSHOT);
    EXPECT_NE(out[0].lParam & kKeyTransitionBit, 0);
}

TEST(WindowMessages, VirtualKeyTable) {
    // Left Shift maps to the code without a side, and the keypad digit to its own numpad code
    // rather than to '5'. The last row fixes the result for an unknown key: 0.
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode scan;
        uint32_t vk;
    } cases[] = {
        {SDLK_z, SDL_SCANCODE_Z, 'Z'},          {SDLK_7, SDL_SCANCODE_7, '7'},
        {SDLK_F12, SDL_SCANCODE_F12, VK_F12},   {SDLK_KP_5, SDL_SCANCODE_KP_5, VK_NUMPAD0 + 5},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, VK_ESCAPE}, {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, VK_SHIFT},
        {SDLK_INSERT, SDL_SCANCODE_INSERT, VK_INSERT}, {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, VK_OEM_3},
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(VirtualKeyFromSdl(c.sym, c.scan), c.vk) << c.sym;
}

TEST(WindowMessages, TypedLettersAreCharactersAndInputMethodTextIsComposition) {
    EventTranslator t;
    std::vector<MSG> out;
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // One SDL text event can carry several characters; "ab" must give one WM_CHAR for each, in
    // order. The same event is filled with new text further down.
    std::strcpy(e.text.text, "ab");
    t.Translate(e, kWindow, out);
    ASSERT_EQ(out.size(), 2u);
    for (const MSG& m : out) EXPECT_EQ(m.message, WM_CHAR);
    EXPECT_EQ(out[1].wParam, 'b');

    // An input method's composition, then its result (한).
    out.clear();
    // These three UTF-8 bytes are U+314E, a single UTF-16 unit. That is why the composition string
    // read back below is 2 bytes long.
    SDL_Event edit{};
    edit.type = SDL_TEXTEDITING;
    std::strcpy(edit.edit.text, "\xE3\x85\x8E");  // ㅎ
    // The cursor stands behind the one composed character; the same 1 comes back from the
    // GCS_CURSORPOS query.
    edit.edit.start = 1;
    t.Translate(edit, kWindow, out);
    std::strcpy(e.text.text, "\xED\x95\x9C");
    t.Translate(e, kWindow, out);
    // The editing event opens the composition and updates it; the text event then delivers the
    // result and closes it. Because a composition is open, the committed syllable comes as a
    // result string and not as WM_CHAR, unlike "ab" above.
    const std::vector<uint32_t> expected = {WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION, WM_IME_COMPOSITION,
                                            WM_IME_ENDCOMPOSITION};
    ASSERT_EQ(out.size(), expected.size());
    for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i].message, expected[i]) << i;
    EXPECT_EQ(out[1].lParam, static_cast<LPARAM>(GCS_COMPSTR | GCS_CURSORPOS));
    EXPECT_EQ(out[2].lParam, static_cast<LPARAM>(GCS_RESULTSTR));

    // Each composition message makes its own state current when dispatched.
    HIMC context = ImmGetContext(kWindow);
    // Nothing is dispatched in this test, so the states are stepped through by hand, in the order
    // of the two WM_IME_COMPOSITION messages: first the editing state, then the result.
    ImeActivateNext(kWindow);
    char16_t buffer[8] = {};
    // The length is counted in bytes, not characters.
    EXPECT_EQ(ImmGetCompositionStringW(context, GCS_COMPSTR, buffer, sizeof buffer), 2);
    EXPECT_EQ(buffer[0], u'\u314E');
    // The cursor position is the return value itself, so no buffer is passed.
    EXPECT_EQ(ImmGetCompositionStringA(context, GCS_CURSORPOS, nullptr, 0), 1);
    ImeActivateNext(kWindow);
    // In the result state the composition string is empty and the syllable is found under
    // GCS_RESULTSTR instead.
    EXPECT_EQ(ImmGetCompositionStringW(context, GCS_COMPSTR, buffer, sizeof buffer), 0);
    EXPECT_EQ(ImmGetCompositionStringW(context, GCS_RESULTSTR, buffer, sizeof buffer), 2);
    EXPECT_EQ(buffer[0], u'\uD55C');
    EXPECT_EQ(ImmGetCandidateListW(context, 0, nullptr, 0), 0u);
    // A composition taken back ends it.
    out.clear();
    t.Translate(edit, kWindow, out);
    // An editing event with empty text is how SDL reports that the composition was withdrawn. No
    // text event follows, so the translator has to send the end message from here.
    edit.edit.text[0] = '\0';
    t.Translate(edit, kWindow, out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[3].message, WM_IME_ENDCOMPOSITION);
    // The state hangs on the window handle and not on the translator, so it would outlive this
    // test.
    ImeDestroyContext(kWindow);
}

TEST(WindowMessages, MouseButtonsWheelAndDoubleClicks) {
    // The constructor flag decides whether a second click is reported as a double click or as
    // another plain press.
    EventTranslator plain(false), withDouble(true);
    std::vector<MSG> out;
    plain.Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), kWindow, out);
    // Although clicks is 2, this translator must report a normal press.
    plain.Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 11, 21, 2), kWindow, out);
    plain.Translate(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 12, 22), kWindow, out);
    EXPECT_EQ(Ids(out), (std::vector<uint32_t>{WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_EQ(GET_X_LPARAM(out[0].lParam), 10);
    EXPECT_EQ(GET_Y_LPARAM(out[0].lParam), 20);
    // The left button is still down when the right one is pressed, so both bits are set: the
    // translator collects them over successive calls.
    EXPECT_EQ(out[1].wParam & (MK_LBUTTON | MK_RBUTTON), MK_LBUTTON | MK_RBUTTON);
    // A release clears its own bit before the message is built.
    EXPECT_EQ(out[2].wParam & MK_LBUTTON, 0u);

    out.clear();
    withDouble.Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, 2), kWindow, out);
    withDouble.Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5, 2), kWindow, out);
    EXPECT_EQ(Ids(out), (std::vector<uint32_t>{WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK}));

    out.clear();
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // One notch towards the user. SDL counts notches, the message counts WHEEL_DELTA units, so -1
    // becomes -120.
    wheel.wheel.y = -1;
    plain.Translate(wheel, kWindow, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].message, WM_MOUSEWHEEL);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(out[0].wParam), -WHEEL_DELTA);

    out.clear();
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 300;
    motion.motion.y = 200;
    plain.Translate(motion, kWindow, out);
    // The cursor message goes ahead of the move, and its low word carries the hit-test code, here
    // the client area.
    EXPECT_EQ(Ids(out), (std::vector<uint32_t>{WM_SETCURSOR, WM_MOUSEMOVE}));
    EXPECT_EQ(LOWORD(static_cast<uintptr_t>(out[0].lParam)), HTCLIENT);
    EXPECT_EQ(GET_X_LPARAM(out[1].lParam), 300);
}

TEST(WindowMessages, ActivationAndClose) {
    EventTranslator t;
    std::vector<MSG> out;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    t.Translate(e, kWindow, out);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    t.Translate(e, kWindow, out);
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    t.Translate(e, kWindow, out);
    // Each focus change gives a pair, the frame's message before the window's own. Closing gives
    // just WM_CLOSE, which leaves the decision to the procedure.
    EXPECT_EQ(Ids(out), (std::vector<uint32_t>{WM_NCACTIVATE, WM_ACTIVATE, WM_NCACTIVATE, WM_ACTIVATE, WM_CLOSE}));
    EXPECT_EQ(out[0].wParam, 0u);
    EXPECT_EQ(out[1].wParam, WA_INACTIVE);
    EXPECT_EQ(out[2].wParam, 1u);
    EXPECT_EQ(out[3].wParam, WA_ACTIVE);
}

namespace {
// A window procedure is a plain function and cannot capture a local vector, so the record is
// global. Tests that read it clear it first.
std::vector<uint32_t> g_seen;
// The 7 is there to be recognised: DispatchMessageA must hand it back. The default procedure is
// not called, so WM_CLOSE does not destroy a window that uses this one.
LRESULT RecordingProc(HWND, uint32_t message, WPARAM, LPARAM) {
    g_seen.push_back(message);
    return 7;
}
}  // namespace

TEST(MainWindow, QueueDeliversSdlEventsAndPostedMessagesToTheProcedure) {
    g_seen.clear();
    WindowDesc desc;
    desc.title = "\xC5\xD7\xB9\xDF\xB7\xD0";  // 테발론
    desc.width = 320;
    desc.height = 240;
    desc.visible = false;
    desc.proc = RecordingProc;
    HWND window = CreateAppWindow(desc);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    EXPECT_NE(GetSdlWindow(window), nullptr);
    // WM_CREATE reaches the procedure before CreateAppWindow returns, without passing through the
    // queue.
    EXPECT_EQ(g_seen, (std::vector<uint32_t>{WM_CREATE}));
    RECT rect;
    ASSERT_TRUE(GetClientRect(window, &rect));
    EXPECT_EQ(rect.right, 320);
    EXPECT_EQ(rect.bottom, 240);

    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    // The id ties the event to this window.
    e.window.windowID = SDL_GetWindowID(GetSdlWindow(window));
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    // Posted after SDL's event was pushed, yet it is taken out first below.
    PostMessageA(window, WM_USER, 1, 2);

    MSG msg;
    std::vector<uint32_t> got;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        got.push_back(msg.message);
        TranslateMessage(&msg);
        EXPECT_EQ(DispatchMessageA(&msg), 7);
    }
    // Posted messages come first: SDL's events are read when the queue is asked.
    EXPECT_EQ(got, (std::vector<uint32_t>{WM_USER, WM_CLOSE}));
    // Drops what the loop dispatched, so that the record holds just what DestroyWindow sends.
    g_seen.clear();
    DestroyWindow(window);
    EXPECT_EQ(g_seen, (std::vector<uint32_t>{WM_DESTROY}));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST(MainWindow, DefaultProcedureTurnsSystemCloseIntoClose) {
    WindowDesc desc;
    desc.visible = false;
    HWND window = CreateAppWindow(desc);
    ASSERT_NE(window, nullptr);
    // The system command does not destroy the window at once; it leaves a WM_CLOSE in the queue.
    DefWindowProcA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    MSG msg;
    // Minimum and maximum are the same id, so other messages of the new window cannot be taken by
    // mistake.
    ASSERT_TRUE(PeekMessageA(&msg, window, WM_CLOSE, WM_CLOSE, PM_REMOVE));
    DispatchMessageA(&msg);  // no procedure: the default destroys the window
    EXPECT_FALSE(IsWindow(window));
}

// The capture follows the pointer out of the window: a release that belongs to
// no window reaches the capturing one, and losing the focus frees the capture.
TEST(MainWindow, CaptureGetsStrayReleasesAndEndsWithTheFocus) {
    g_seen.clear();
    WindowDesc desc;
    desc.visible = false;
    desc.proc = RecordingProc;
    HWND window = CreateAppWindow(desc);
    ASSERT_NE(window, nullptr);
    // Empties the queue through the procedure and returns the ids in the order they came.
    auto drain = [] {
        MSG msg;
        std::vector<uint32_t> got;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            got.push_back(msg.message);
            DispatchMessageA(&msg);
        }
        return got;
    };
    // Removes whatever creating the window left behind; otherwise the exact comparison after the
    // release could fail.
    drain();
    SetCapture(window);
    SDL_Event up{};
    up.type = SDL_MOUSEBUTTONUP;
    up.button.button = SDL_BUTTON_LEFT;
    up.button.windowID = 0;  // released outside every window
    ASSERT_EQ(SDL_PushEvent(&up), 1);
    EXPECT_EQ(drain(), (std::vector<uint32_t>{WM_LBUTTONUP}));
    // RecordingProc does not call ReleaseCapture, so the capture must outlast the button release.
    EXPECT_EQ(GetCapture(), window) << "the window's procedure frees it";

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    focus.window.windowID = SDL_GetWindowID(GetSdlWindow(window));
    ASSERT_EQ(SDL_PushEvent(&focus), 1);
    // The ids are of no interest here; draining makes the queue read the focus event before the
    // capture is checked.
    drain();
    EXPECT_EQ(GetCapture(), nullptr);

    // Without a capture a stray release goes nowhere.
    ASSERT_EQ(SDL_PushEvent(&up), 1);
    EXPECT_EQ(drain(), std::vector<uint32_t>{});
    DestroyWindow(window);
}

// Alt+E as a slow frame meets it: SDL has read the whole press, Alt let go
// included, before the frame takes the first message. The key still comes
// with Alt held while its message is handled, and its letter types nothing;
// nor does Ctrl+1's digit.
TEST(MainWindow, AKeyWithAltHeldTypesNothingAndKeepsAltHowEverLateItIsHandled) {
    WindowDesc desc;
    desc.visible = false;
    HWND window = CreateAppWindow(desc);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    const Uint32 id = SDL_GetWindowID(GetSdlWindow(window));
    // Key leaves windowID at 0, so it is filled in here. A failed ASSERT leaves just the lambda,
    // and the test itself goes on.
    const auto push = [id](uint32_t type, SDL_Keycode sym, SDL_Scancode scan, uint16_t mod) {
        SDL_Event e = Key(type, sym, scan, mod);
        e.key.windowID = id;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    };
    const auto type = [id](const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = id;
        std::strcpy(e.text.text, text);
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    };
    push(SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT);
    push(SDL_KEYDOWN, SDLK_e, SDL_SCANCODE_E, KMOD_LALT);
    // This text belongs to Alt+E and must be swallowed. The 'e' typed at the end must get through,
    // so the suppression may not last beyond the keys it belongs to.
    type("e");
    push(SDL_KEYUP, SDLK_e, SDL_SCANCODE_E, KMOD_LALT);
    push(SDL_KEYUP, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_NONE);
    // A digit with Ctrl held types nothing either, whatever text comes with it.
    push(SDL_KEYDOWN, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL);
    push(SDL_KEYDOWN, SDLK_1, SDL_SCANCODE_1, KMOD_LCTRL);
    type("1");
    push(SDL_KEYUP, SDLK_1, SDL_SCANCODE_1, KMOD_LCTRL);
    push(SDL_KEYUP, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_NONE);
    // The same letter once Alt is up types as ever.
    push(SDL_KEYDOWN, SDLK_e, SDL_SCANCODE_E, KMOD_NONE);
    type("e");
    SDL_SetModState(KMOD_NONE);  // SDL is already past the whole press

    MSG msg;
    std::vector<std::string> seen;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // The high bit means held. It has to follow the message just taken, since SDL's own
        // modifier state is already clear for the whole loop.
        const bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
        std::string what = msg.message == WM_SYSKEYDOWN ? "syskeydown"
                           : msg.message == WM_SYSKEYUP ? "syskeyup"
                           : msg.message == WM_KEYDOWN  ? "keydown"
                           : msg.message == WM_KEYUP    ? "keyup"
                           : msg.message == WM_CHAR     ? "char"
                                                        : "other";
        seen.push_back(what + " " + std::to_string(msg.wParam) + (alt ? " alt" : ""));
    }
    // The numbers are wParam values: 18 is Alt, 17 Ctrl, 69 the E key, 49 the 1 key and 101 the
    // character 'e'. Alt's own release is listed without "alt", as the state has already changed
    // when its message is taken. Ctrl+1 gives no character at all, whereas Ctrl+V gives a control
    // character.
    EXPECT_EQ(seen, (std::vector<std::string>{"syskeydown 18 alt", "syskeydown 69 alt", "syskeyup 69 alt",
                                              "syskeyup 18", "keydown 17", "keydown 49", "keyup 49", "keyup 17",
                                              "keydown 69", "char 101"}));
    DestroyWindow(window);
    // A later window reads the keyboard as SDL has it again.
    SDL_SetModState(KMOD_LALT);
    EXPECT_NE(GetKeyState(VK_MENU) & 0x8000, 0);
    // The modifier state is global to SDL; left set, it would show Alt as held in later tests.
    SDL_SetModState(KMOD_NONE);
}
