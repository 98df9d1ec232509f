/*
 * Feeds window messages to WndProc and checks what they change: the shell globals, the client
 * data, the text line held by g_language and the windows behind UIWindowMgr. The WndProcTest
 * fixture swaps in a recording window manager, creates a hidden window and undoes both afterwards.
 * Messages go in directly through Send, or start as SDL events that the platform layer turns into
 * messages for PumpMessages or DispatchMessageA to deliver. Two tests do without the fixture: one
 * sets up the 3D device to count presented frames, the other passes plain numbers to
 * PlaceMainWindow.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "3dlib/3ddevice.h"
#include "app/mainwindow.h"
#include "app/modemgr.h"
#include "app/shellglobals.h"
#include "app/webbrowser.h"
#include "base/mouse.h"
#include "clientdata/clientdata.h"
#include "contents/webservice/accountlinkeduserdatamgr.h"
#include "contents/webservice/asyncworkmgr.h"
#include "platform/directdraw.h"
#include "platform/window.h"
#include "base/clientinfo.h"
#include "support/clientinfo_reset.h"
#include "ui/imewindows.h"
#include "ui/language.h"
#include "ui/languagemakers.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

using namespace platform;

namespace {

// Notes each message with its first value and returns answer, so a test decides whether the key
// counts as taken. The default 0 lets the key go on to the next receiver.
struct KeyWindow : UIWindow {
    std::vector<std::pair<int32_t, intptr_t>> got;
    intptr_t answer = 0;
    intptr_t SendMsg(UIWindow*, int32_t message, intptr_t value1, intptr_t, intptr_t, intptr_t) override {
        got.emplace_back(message, value1);
        return answer;
    }
};

// OnKeyDown returns false, so a key is recorded without being claimed. GetFocus hands out the
// member focus window, which makes its log readable without opening a real one.
struct RecordingWindows : UIWindowMgr {
    std::vector<uint32_t> keys;
    KeyWindow focus;
    CWebBrowser* browser = nullptr;
    bool OnKeyDown(uint32_t key, LPARAM, int32_t) override {
        keys.push_back(key);
        return false;
    }
    UIWindow* GetFocus() override { return &focus; }
    // The host handle is ignored: a test switches the case of "one of the client's own browsers"
    // on and off just by setting browser.
    CWebBrowser* FindWebBrowser(HWND host) override { return browser; }
};

class WndProcTest : public ::testing::Test {
protected:
    // The window manager and the singletons come before the window, because WndProc can be called
    // as soon as the window exists and must find them in place.
    void SetUp() override {
        previous = UIWindowMgr::ReplaceInstance(&windows);
        CClientData::CreateInstance();
        // With zero workers a queued save stays pending, so a test can count it.
        CAsyncWorkMgr::CreateInstance(0);
        CAccountLinkedUserDataMgr::CreateInstance();
        // Gives the account manager loaded settings, without which closing would have nothing to
        // save.
        InstanceCAccountLinkedUserDataMgr()->OnLoaded(true, 2000001, "Lumen", R"({"Type":2})");
        QuitRequested = 0;
        AppActive = 1;
        RestoreSurfacesPending = 0;
        WindowDesc desc;
        desc.visible = false;
        desc.proc = WndProc;
        g_hMainWnd = CreateAppWindow(desc);
        ASSERT_NE(g_hMainWnd, nullptr);
        // The language is chosen from g_serviceType, so the type is set and the makers are
        // installed before the choice. The Korean one is what gives the CP949 bytes checked below.
        g_serviceType = kServiceKorea;
        InstallLanguageMakers();
        SetLanguageByServiceType();
        g_language->ClearInput();
    }
    // The window goes first, while the managers its procedure may use still exist. They are then
    // destroyed in reverse order of creation, and the previous window manager is put back before
    // the member it replaced dies with the fixture. The globals outlive the test, so they are
    // reset as well.
    void TearDown() override {
        DestroyWindow(g_hMainWnd);
        g_hMainWnd = nullptr;
        CAccountLinkedUserDataMgr::DestroyInstance();
        CAsyncWorkMgr::DestroyInstance();
        CClientData::DestroyInstance();
        UIWindowMgr::ReplaceInstance(previous);
        QuitRequested = 0;
        AppActive = 1;
        RestoreSurfacesPending = 0;
        g_language->ClearInput();
        ResetClientInfoSettings();
    }
    // Calls the procedure directly instead of through the queue, so the test sees its return value
    // and needs no pumping.
    LRESULT Send(uint32_t message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return WndProc(g_hMainWnd, message, wParam, lParam);
    }

    RecordingWindows windows;
    UIWindowMgr* previous = nullptr;
};

}  // namespace

// The default handling of WM_CLOSE destroys the window. The window surviving shows that WndProc
// answers the message itself and leaves the shutdown to the flag.
TEST_F(WndProcTest, CloseSetsTheQuitFlagAndSavesButKeepsTheWindow) {
    EXPECT_EQ(Send(WM_CLOSE), 0);
    EXPECT_EQ(QuitRequested, 1);
    EXPECT_EQ(InstanceCAccountLinkedUserDataMgr()->GetPendingSaves(), 1) << "the loaded settings' save is queued";
    EXPECT_TRUE(IsWindow(g_hMainWnd));
}

// Windows delivers Print Screen as a key-up without a key-down, so WndProc passes this one key to
// OnKeyDown on release. The 'A' shows that other releases are not passed on.
TEST_F(WndProcTest, PrintScreenIsTakenOnKeyUpOnly) {
    Send(WM_KEYUP, 'A', 0);
    EXPECT_TRUE(windows.keys.empty());
    Send(WM_KEYUP, VK_SNAPSHOT, 0);
    EXPECT_EQ(windows.keys, (std::vector<uint32_t>{VK_SNAPSHOT}));
}

TEST_F(WndProcTest, TheVideoWindowSwallowsKeysAndCharactersAreDropped) {
    // Text input is on, so the lost character below is due to the video window and not to a
    // missing text field.
    windows.m_textInput = true;
    UIWindowMgr::RegisterWindow(UIWindowMgr::WID_VIDEO, [] { return std::make_unique<KeyWindow>(); });
    auto* video = static_cast<KeyWindow*>(windows.MakeWindow(UIWindowMgr::WID_VIDEO));
    ASSERT_NE(video, nullptr);
    Send(WM_KEYDOWN, VK_ESCAPE, 1);
    Send(WM_CHAR, 'a', 1);
    EXPECT_TRUE(windows.keys.empty());
    EXPECT_TRUE(windows.focus.got.empty());
    ASSERT_EQ(video->got.size(), 1u);
    // The key arrives as message 0 with the key code as its value, not as WM_KEYDOWN. The single
    // entry also shows that the character was not forwarded.
    EXPECT_EQ(video->got[0], (std::pair<int32_t, intptr_t>{0, VK_ESCAPE}));

    // With the video window gone, the same pair of messages takes the normal route. The focus
    // window answers 0, so 'B' goes on to the manager too.
    windows.DeleteWindow(UIWindowMgr::WID_VIDEO);
    Send(WM_KEYDOWN, 'B', 1);
    Send(WM_CHAR, 'b', 1);
    EXPECT_EQ(windows.keys, (std::vector<uint32_t>{'B'}));
    // The focused window sees the key first; the typed character goes to the text-input object.
    ASSERT_EQ(windows.focus.got.size(), 1u);
    EXPECT_EQ(windows.focus.got[0], (std::pair<int32_t, intptr_t>{static_cast<int32_t>(WM_KEYDOWN), 'B'}));
    EXPECT_EQ(g_language->GetText(), "b");
}

TEST_F(WndProcTest, KeysTheFocusDoesNotTakeEditTheLine) {
    windows.m_textInput = true;
    Send(WM_CHAR, 'a', 1);
    Send(WM_CHAR, 'b', 1);
    // Typing "ab" leaves the caret at 2. The focus answers 0, so the arrow key reaches the line
    // and moves the caret to 1.
    Send(WM_KEYDOWN, VK_LEFT, 1);
    EXPECT_EQ(g_language->GetCaret(), 1);
    windows.focus.answer = 3;  // taken by the window
    // Home would move the caret to 0. It stays at 1 because a non-zero answer from the focus
    // window ends the handling of the key.
    Send(WM_KEYDOWN, VK_HOME, 1);
    EXPECT_EQ(g_language->GetCaret(), 1);
    windows.m_textInput = false;  // no text field: characters are not typed
    Send(WM_CHAR, 'c', 1);
    EXPECT_EQ(g_language->GetText(), "ab");
}

TEST_F(WndProcTest, InputMethodTextThroughSdlReachesTheLineAndTheCompositionWindow) {
    windows.m_textInput = true;
    RegisterImeWindows();
    const uint32_t sdlId = SDL_GetWindowID(GetSdlWindow(g_hMainWnd));
    SDL_Event edit{};
    // An editing event carries text that is still being composed. It shows up in the text with
    // composition, while GetText stays empty until an SDL_TEXTINPUT event commits it.
    edit.type = SDL_TEXTEDITING;
    edit.edit.windowID = sdlId;
    std::strcpy(edit.edit.text, "\xED\x95\x9C");  // 한 being composed
    SDL_PushEvent(&edit);
    PumpMessages();
    std::string shown;
    g_language->GetTextWithComposition(shown);
    // SDL delivers UTF-8, so the three bytes ED 95 9C must have been converted to the two CP949
    // bytes C7 D1 on the way.
    EXPECT_EQ(shown, "\xC7\xD1");
    EXPECT_EQ(g_language->GetText(), "");
    auto* composition = static_cast<UICompositionWnd*>(windows.GetWindow(UIWindowMgr::WID_COMPOSITION));
    ASSERT_NE(composition, nullptr);
    // The expected width is measured with the window's own text function, so the check does not
    // depend on the font that is present.
    const int32_t textWidth = composition->GetTextWidth("\xC7\xD1", 0, 0, 12, false);
    EXPECT_EQ(composition->GetWidth(), UICompositionWnd::WidthForText(textWidth));

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = sdlId;
    std::strcpy(text.text.text, "\xED\x95\x9C");
    SDL_PushEvent(&text);
    // Committing the text moves the syllable into the line and closes the composition window; no
    // candidate or reading window is left either.
    PumpMessages();
    EXPECT_EQ(g_language->GetText(), "\xC7\xD1");  // the syllable as its two CP949 bytes
    EXPECT_EQ(windows.GetWindow(UIWindowMgr::WID_COMPOSITION), nullptr);
    EXPECT_EQ(windows.GetWindow(UIWindowMgr::WID_CANDIDATE), nullptr);
    EXPECT_EQ(windows.GetWindow(UIWindowMgr::WID_READING), nullptr);
}

TEST_F(WndProcTest, PaintingMarksTheUncoveredWindowDrawn) {
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = SDL_GetWindowID(GetSdlWindow(g_hMainWnd));
    EventTranslator translator;
    std::vector<MSG> messages;
    // Translating the exposure yields the WM_PAINT message and also marks the window as needing an
    // update, which the query with a null rectangle confirms.
    translator.Translate(exposed, g_hMainWnd, messages);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, static_cast<uint32_t>(WM_PAINT));
    EXPECT_TRUE(GetUpdateRect(g_hMainWnd, nullptr));
    EXPECT_EQ(DispatchMessageA(&messages[0]), 0);
    // Filled with ones so that the zero read back proves GetUpdateRect wrote an empty rectangle,
    // and did not merely return false.
    RECT left{1, 1, 1, 1};
    EXPECT_FALSE(GetUpdateRect(g_hMainWnd, &left));
    EXPECT_EQ(left.right, 0);
}

TEST_F(WndProcTest, DeactivationInFullScreenAndReactivation) {
    InstanceCClientData()->m_display.fullScreen = 1;
    // A non-zero value, so that its clearing on deactivation can be seen.
    InstanceCClientData()->SetUserValue(2, 7);
    Send(WM_NCACTIVATE, 0);
    EXPECT_EQ(AppActive, 0);
    EXPECT_EQ(GetPriorityClass(), IDLE_PRIORITY_CLASS);
    EXPECT_EQ(InstanceCClientData()->GetUserValue(2), 0);  // reported once, then cleared
    EXPECT_EQ(Send(WM_ACTIVATE, WA_INACTIVE, 0), 1);
    EXPECT_EQ(RestoreSurfacesPending, 0);

    // Going to one of the client's own browsers keeps the client active.
    CWebBrowser browser;
    // Needs a real host window, since its handle is passed as the window being activated.
    ASSERT_TRUE(browser.Create(nullptr, 100, 100));
    windows.browser = &browser;
    // AppActive is still 0 from the deactivation above, so the 1 below is set by this message,
    // although it says WA_INACTIVE.
    Send(WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(browser.GetHostWindow()));
    EXPECT_EQ(AppActive, 1);
    // Cleared so that the manager no longer points at a browser that dies with this test.
    windows.browser = nullptr;

    Send(WM_NCACTIVATE, 1);
    Send(WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(AppActive, 1);
    EXPECT_EQ(GetPriorityClass(), NORMAL_PRIORITY_CLASS);
    EXPECT_EQ(RestoreSurfacesPending, 1);

    InstanceCClientData()->m_display.fullScreen = 0;
    // Reset first, so the 1 below can come only from the windowed activation.
    RestoreSurfacesPending = 0;
    Send(WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(RestoreSurfacesPending, 1);  // windowed too
}

TEST_F(WndProcTest, SystemCommandsInFullScreenAndWindowed) {
    InstanceCClientData()->m_display.fullScreen = 1;
    // In full screen, minimizing, sizing and the Alt-key menu are answered with 0.
    EXPECT_EQ(Send(WM_SYSCOMMAND, SC_MINIMIZE), 0);
    EXPECT_EQ(Send(WM_SYSCOMMAND, SC_SIZE), 0);
    EXPECT_EQ(Send(WM_SYSCOMMAND, SC_KEYMENU, 'f'), 0);
    Send(WM_SYSCOMMAND, SC_CLOSE);  // the default turns it into WM_CLOSE
    MSG msg;
    // The close was posted to the queue and not handled inside Send, so it has to be fetched and
    // dispatched before QuitRequested changes.
    ASSERT_TRUE(PeekMessageA(&msg, g_hMainWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE));
    DispatchMessageA(&msg);
    EXPECT_EQ(QuitRequested, 1);
    EXPECT_TRUE(IsWindow(g_hMainWnd));
}

TEST(WndProcMove, AnInactiveWindowShowsItsLastFrameAgainWhenMoved) {
    // Chosen before the device is initialized, so that Init creates the recording rasterizer whose
    // presents are counted below.
    SetGraphicsBackend(GraphicsBackend::Recording);
    ResetRecordingDisplay();
    WindowDesc desc;
    desc.width = 640;
    desc.height = 480;
    desc.visible = false;
    desc.proc = WndProc;
    g_hMainWnd = CreateAppWindow(desc);
    ASSERT_NE(g_hMainWnd, nullptr);
    ASSERT_EQ(g_3dDevice.Init(g_hMainWnd, nullptr, &IID_IDirect3DHALDevice, nullptr, 6), 0);  // windowed
    const RecordingRasterizer& backend = *GetRecordingDisplay().lastRasterizer;
    const uint32_t before = backend.Presents();
    // Only the case with both flags at 0 presents. An active window and full screen each suppress
    // it, and each has a row of its own.
    struct Case {
        int32_t active, fullScreen;
        uint32_t presents;
    } cases[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // The backend's count runs on through the cases, so the expected total does too: before,
    // before, then before + 1.
    uint32_t expected = before;
    for (const Case& c : cases) {
        AppActive = c.active;
        g_3dDevice.m_fullScreen = c.fullScreen;
        EXPECT_EQ(WndProc(g_hMainWnd, WM_MOVE, 0, 0), 0);
        expected += c.presents;
        EXPECT_EQ(backend.Presents(), expected) << c.active << " " << c.fullScreen;
    }
    AppActive = 1;
    g_3dDevice.m_fullScreen = 0;
    // The device is released while the window it was initialized with still exists.
    g_3dDevice.ReleaseAll();
    DestroyWindow(g_hMainWnd);
    g_hMainWnd = nullptr;
    SetGraphicsBackend(GraphicsBackend::OpenGL);
}

// Centring gives (1920 - 1024) / 2 = 448 and (1080 - 768) / 2 = 156. The saved place 1500, 400 is
// refused because 1500 + 1024 = 2524 exceeds 1920 and 400 + 768 = 1168 exceeds 1080.
TEST(MainWindowPlacement, SavedPositionCentringAndScreenEdges) {
    struct Case {
        bool full;
        int32_t oldW, oldH, savedX, savedY, x, y;
    } cases[] = {
        {true, 1024, 768, 50, 60, 0, 0},
        {false, 1024, 768, 50, 60, 50, 60},     // same size: the saved place
        {false, 800, 600, 50, 60, 448, 156},    // another size: centred
        {false, 1024, 768, 1500, 400, 448, 156},  // past the right and bottom edges: centred
        {false, 1024, 768, -20, -5, 0, 0},      // negative: 0
    };
    for (const Case& c : cases) {
        WindowPlacement p = PlaceMainWindow(c.full, 1920, 1080, 1024, 768, c.oldW, c.oldH, c.savedX, c.savedY);
        EXPECT_EQ(p.x, c.x) << c.savedX;
        EXPECT_EQ(p.y, c.y) << c.savedY;
    }
    // A window larger than the screen: (SW - W) / 2 is negative, then 0.
    WindowPlacement big = PlaceMainWindow(false, 800, 600, 1024, 768, 0, 0, 0, 0);
    // (800 - 1024) / 2 = -112 and (600 - 768) / 2 = -84 are both raised to 0, which keeps the top
    // left corner on the screen.
    EXPECT_EQ(big.x, 0);
    EXPECT_EQ(big.y, 0);
}

// A move message takes the system cursor where it is when the message is
// handled, not where it was when the message was made: with two moves in the
// queue, the first already finds the cursor at the second's place.
TEST_F(WndProcTest, AMoveTakesTheCursorWhereItIsNow) {
    g_mouse.ResetButtons();
    const uint32_t sdlId = SDL_GetWindowID(GetSdlWindow(g_hMainWnd));
    // Both moves are queued before any message is handled, which is what lets the first one find
    // the second's position.
    for (const auto& [x, y] : {std::pair{10, 20}, std::pair{300, 200}}) {
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.windowID = sdlId;
        move.motion.x = x;
        move.motion.y = y;
        SDL_PushEvent(&move);
    }
    MSG msg{};
    bool moved = false;
    // Other messages may come first, so each is dispatched until the first mouse move has been
    // handled. The second move stays behind for PumpMessages.
    while (!moved && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageA(&msg);
        moved = msg.message == WM_MOUSEMOVE;
    }
    ASSERT_TRUE(moved);
    // The message keeps its own point, 10, while g_mouse reports 300 after the same message: the
    // position comes from the cursor and not from lParam.
    EXPECT_EQ(GET_X_LPARAM(msg.lParam), 10) << "the first move's own point";
    g_mouse.ReadState();
    EXPECT_EQ(g_mouse.GetXPos(), 300);
    EXPECT_EQ(g_mouse.GetYPos(), 200);
    PumpMessages();
    g_mouse.ReadState();
    EXPECT_EQ(g_mouse.GetXPos(), 300);
    EXPECT_EQ(g_mouse.GetYPos(), 200);
}
