/*
 * Creates the main window, drains its messages and turns them into calls on the mouse, the window
 * manager and the input-method object. PumpMessages dispatches to WndProc, which offers each
 * message to g_language first and handles only what that leaves. OnActivateApp records the
 * activation in AppActive, which later decides whether surfaces are restored and whether a moved
 * window shows its last frame again. Closing the window saves and raises QuitRequested; the frame
 * loop that reads this flag then ends the run.
 */
#include "app/mainwindow.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "3dlib/3ddevice.h"
#include "app/modemgr.h"
#include "app/shellglobals.h"
#include "app/webbrowser.h"
#include "base/mouse.h"
#include "clientdata/clientdata.h"
#include "contents/webservice/accountlinkeduserdatamgr.h"
#include "contents/webservice/adventureragencymgr.h"
#include "contents/webservice/characterlinkeduserdatamgr.h"
#include "platform/browser.h"
#include "platform/ime.h"
#include "platform/messagebox.h"
#include "platform/window.h"
#include "base/clientinfo.h"
#include "ui/imewindows.h"
#include "ui/language.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

using namespace platform;

HWND g_hMainWnd = nullptr;

const char* ProductName() { return "Tervalon"; }

// Answers from the display options, and with false while there is no client data. WM_MOVE asks the
// 3D device itself instead.
bool IsFullScreen() {
    CClientData* data = InstanceCClientData();
    return data && data->m_display.fullScreen != 0;
}

WindowPlacement PlaceMainWindow(bool fullScreen, int32_t sw, int32_t sh, int32_t w, int32_t h, int32_t oldWidth,
                                int32_t oldHeight, int32_t savedX, int32_t savedY) {
    WindowPlacement p;
    if (fullScreen) return p;
    // A saved position counts only for the size it was saved with; after a change of resolution
    // the window is centred.
    if (oldWidth == w && oldHeight == h) {
        p.x = savedX;
        p.y = savedY;
    } else {
        p.x = (sw - w) / 2;
        p.y = (sh - h) / 2;
    }
    // A position too far right is centred, not pushed to the edge: on a screen 1920 wide with a
    // window of 1024, a saved 1000 exceeds 896 and becomes 448. The test against 0 has to come
    // last, because a window wider than the screen centres at a negative position and must still
    // end at 0.
    if (p.x > sw - w) p.x = (sw - w) / 2;
    if (p.x < 0) p.x = 0;
    if (p.y > sh - h) p.y = (sh - h) / 2;
    if (p.y < 0) p.y = 0;
    return p;
}

bool CreateMainWindow(int showCommand) {
    CClientData* data = InstanceCClientData();
    CClientData::DisplayOptions display = data ? data->m_display : CClientData::DisplayOptions{};
    const int32_t sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    const int32_t w = display.width, h = display.height;
    int32_t savedX = data ? data->GetOptionValue("Window_XPos", (sw - w) / 2) : (sw - w) / 2;
    int32_t savedY = data ? data->GetOptionValue("Window_YPos", (sh - h) / 2) : (sh - h) / 2;
    WindowPlacement p =
        PlaceMainWindow(display.fullScreen != 0, sw, sh, w, h, display.oldWidth, display.oldHeight, savedX, savedY);

    WindowDesc desc;
    desc.title = ProductName();
    desc.x = p.x;
    desc.y = p.y;
    desc.width = w;
    desc.height = h;
    desc.visible = showCommand != SW_HIDE;
    desc.doubleClicks = false;  // the class asks for no double-click messages
    desc.proc = WndProc;
    // g_hMainWnd stays null until this returns, so a message handled during creation finds no main
    // window to clip the cursor to.
    g_hMainWnd = CreateAppWindow(desc);
    if (!g_hMainWnd) {
        MessageBoxA(nullptr, "Window Creation Failed", "ERROR", MB_OK);
        return false;
    }
    if (showCommand != SW_HIDE) ShowWindow(g_hMainWnd, SW_SHOW);
    UpdateWindow(g_hMainWnd);
    // On failure getcwd leaves the buffer's contents undefined, so it is made an empty text here.
    if (!getcwd(CurrentDir, sizeof CurrentDir)) CurrentDir[0] = '\0';
    return true;
}

void PumpMessages() {
    MSG msg;
    // Takes messages until the queue is empty and never waits for one, so the caller's frame goes
    // on.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // An input method reports a key it took as VK_PROCESSKEY. The real key has to be asked for
        // before TranslateMessage runs on the message.
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_PROCESSKEY && g_language)
            g_language->OnReadingKey(ImmGetVirtualKey(msg.hwnd));
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Besides WM_NCACTIVATE, the menu and sizing loops call this, and OnActivate does when the focus
// went to the client's own browser. Each call with 0 needs a later one with 1, or the program
// stays at idle priority and counts as inactive.
void OnActivateApp(int32_t active) {
    AppActive = active;
    CClientData* data = InstanceCClientData();
    const bool exclusive = data && data->m_display.mouseExclusive;
    if (active) {
        SetPriorityClass(NORMAL_PRIORITY_CLASS);
        if (exclusive && g_hMainWnd) {
            RECT rect;
            GetClientRect(g_hMainWnd, &rect);
            ClipCursor(g_hMainWnd, &rect);
        }
        return;
    }
    SetPriorityClass(IDLE_PRIORITY_CLASS);
    // A null rectangle releases the cursor; without this it would stay confined to a window the
    // player has left.
    if (exclusive && g_hMainWnd) ClipCursor(g_hMainWnd, nullptr);
    // Tell the server the notice of the shortcut key was seen.
    if (data) data->AckShortcutNotice();
}

namespace {

// Reads AppActive as OnActivateApp last set it. This works because the system sends WM_NCACTIVATE
// before WM_ACTIVATE.
LRESULT OnActivate(HWND window, WPARAM wParam, LPARAM lParam) {
    g_mouse.OnActivate(wParam);
    if (IsFullScreen()) {
        if (AppActive == 1) {
            RestoreSurfacesPending = 1;
            ShowWindow(window, SW_SHOWMAXIMIZED);
        } else {
            // On losing activation, lParam names the window that gains it. If that is a browser
            // window of the client, the program is made active again; for another window the
            // full-screen picture is minimised.
            HWND other = reinterpret_cast<HWND>(lParam);
            UIWindowMgr* windows = InstanceUIWindowMgr();
            CWebBrowser* browser = windows && other ? windows->FindWebBrowser(other) : nullptr;
            if (browser && browser->IsOwnWindow(other))
                OnActivateApp(1);
            else
                ShowWindow(window, SW_MINIMIZE);
        }
    } else if (AppActive == 1) {
        RestoreSurfacesPending = 1;
    }
    return 1;
}

// Destroys nothing itself: CMode::RunLoop sees the flag before its next frame and leaves. The
// character's settings are saved and recruiting is stopped only when a game mode exists, while the
// account's settings are saved in either case.
void OnClose(HWND window) {
    QuitRequested = 1;
    if (auto* account = InstanceCAccountLinkedUserDataMgr()) account->Save();
    CModeMgr* modes = InstanceCModeMgr();
    if (modes && modes->GetGameMode()) {
        if (auto* character = InstanceCCharacterLinkedUserDataMgr()) character->Save();
        if (auto* agency = InstanceCAdventurerAgencyMgr()) agency->StopRecruiting();
    }
    OpenServiceHomePageOnQuit();
}

void OnSetCursor(LPARAM lParam) {
    if (IsFullScreen()) return;
    CClientData* data = InstanceCClientData();
    // The low word of lParam is the hit-test code. With an exclusive mouse the whole window counts
    // as client area; otherwise the frame and title bar show the system's cursor, and the client's
    // own is parked meanwhile.
    if ((data && data->m_display.mouseExclusive) || LOWORD(static_cast<uintptr_t>(lParam)) == HTCLIENT) {
        SetCursor(false);  // the client draws its own cursor
    } else {
        SetCursor(true);
        g_mouse.SetXPos(CMouse::kParkedPosition);
        g_mouse.SetYPos(CMouse::kParkedPosition);
    }
}

// Offers the key in a fixed order, and the first taker ends it: a playing video, the window
// manager, the shortcut keys of the chat line, the focused window and last the language object.
// Moving a step changes which keys can still be typed as text.
void OnKeyDown(WPARAM key, LPARAM lParam) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    if (UIWindow* video = windows->GetWindow(UIWindowMgr::WID_VIDEO)) {
        video->SendMsg(nullptr, 0, static_cast<intptr_t>(key));
        return;
    }
    // The previous-state bit is set on the repeats of a held key, so firstPress is 1 for the real
    // press and 0 for the repeats.
    const int32_t firstPress = (lParam & kKeyPreviousBit) ? 0 : 1;
    if (windows->OnKeyDown(static_cast<uint32_t>(key), lParam, firstPress)) return;
    if (!windows->m_textInput) {
        windows->RefreshChatEdit();
        return;
    }
    if (windows->IsChatEditFocused() && ShellServiceType() != 15 &&
        windows->OnShortcutKey(static_cast<uint32_t>(key), lParam))
        return;
    // Text keys go to the focused window first; the language object gets
    // what the window does not take (3 means taken).
    UIWindow* focus = windows->GetFocus();
    const bool taken =
        focus && focus->SendMsg(nullptr, static_cast<int32_t>(WM_KEYDOWN), static_cast<intptr_t>(key), lParam) == 3;
    if (!taken && g_language) g_language->OnKeyDown(static_cast<uint32_t>(key), lParam);
    CClientData* data = InstanceCClientData();
    if (data && data->m_shortcutKeyMode && !data->m_shortcutKeyPaused) windows->RefreshChatEdit();
}

LRESULT OnSysCommand(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    // The system uses the low four bits of the command itself, so they are masked off first:
    // 0xF012, a move begun with the mouse, becomes 0xF010, which is SC_MOVE.
    switch (wParam & 0xFFF0) {
        case SC_MOVE:
        case SC_MINIMIZE:
        case SC_MOUSEMENU:
        case SC_RESTORE:
        case SC_MONITORPOWER: return IsFullScreen() ? 0 : DefWindowProcA(window, message, wParam, lParam);
        case SC_CLOSE: return DefWindowProcA(window, message, wParam, lParam);
        // 32 is the space character: Alt+Space still opens the window menu, while other Alt keys
        // are swallowed and start no menu.
        case SC_KEYMENU: return lParam == 32 ? DefWindowProcA(window, message, wParam, lParam) : 0;
        default: return 0;
    }
}

// After every input-method message: the candidate page, the composition and
// the reading keys are shown in their windows while there is something to show.
void ShowImeWindows(UIWindowMgr& windows, CLanguage& language) {
    const int32_t count = language.GetCandidateCount();
    if (count > 0) {
        // The clamp keeps the page inside the list even when the reported selection is not. The
        // division then finds the page's first entry: if a page held 9, selection 13 would give 13
        // / 9 * 9 = 9.
        const int32_t selection = std::clamp(language.GetCandidateSelection(), 0, count - 1);
        const int32_t first = selection / UICandidateWnd::kPageSize * UICandidateWnd::kPageSize;
        const CandidatePage page = CandidatePageFor(selection, count);
        std::string texts[UICandidateWnd::kPageSize];
        const char* pointers[UICandidateWnd::kPageSize] = {};
        for (int32_t i = 0; i < page.count; ++i) {
            // The strings in texts own the characters that pointers shows. Both arrays end with
            // this block, so the window can rely on them only during SendMsg.
            texts[i] = language.GetCandidate(first + i);
            pointers[i] = texts[i].c_str();
        }
        if (UIWindow* candidates = windows.MakeWindow(UIWindowMgr::WID_CANDIDATE))
            candidates->SendMsg(nullptr, UICandidateWnd::MSG_SET_CANDIDATES, reinterpret_cast<intptr_t>(pointers),
                                reinterpret_cast<intptr_t>(&page));
    } else {
        windows.DeleteWindow(UIWindowMgr::WID_CANDIDATE);
    }
    if (language.GetReadingLength() != 0) {
        if (UIWindow* reading = windows.MakeWindow(UIWindowMgr::WID_READING)) reading->Invalidate();
    } else {
        windows.DeleteWindow(UIWindowMgr::WID_READING);
    }
    // An edit control shows a composition in its own line; without one the
    // composition window shows it.
    UIWindow* focus = windows.GetFocus();
    const bool inline_ = focus && focus->GetWindowType() == 2;
    if (!language.GetCompositionText().empty() && !inline_) {
        if (UIWindow* composition = windows.MakeWindow(UIWindowMgr::WID_COMPOSITION))
            composition->SendMsg(nullptr, UICompositionWnd::MSG_SET_COMPOSITION,
                                 reinterpret_cast<intptr_t>(language.GetCompositionText().c_str()));
    } else {
        // Also reached while an edit control shows the composition, so the text never stands in
        // two places.
        windows.DeleteWindow(UIWindowMgr::WID_COMPOSITION);
    }
}

}  // namespace

LRESULT WndProc(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (g_language) {
        bool handled = false;
        const LRESULT result = g_language->OnImeMessage(window, message, wParam, lParam, handled);
        // A message the input method handled goes no further; the windows are refreshed here
        // because the handling may have changed the composition or the candidates.
        if (handled) {
            if (windows) ShowImeWindows(*windows, *g_language);
            return result;
        }
    }
    switch (message) {
        case WM_CREATE: return 0;
        case WM_DESTROY:
            if (windows && !windows->m_viewHomePage.empty()) ShellExecuteA(window, "open", windows->m_viewHomePage);
            return 0;
        case WM_MOVE:
            // An inactive window draws no frames: the last one is shown again where the window now is.
            if (AppActive == 0 && !g_3dDevice.m_fullScreen) g_3dDevice.ShowFrame();
            return 0;
        case WM_ACTIVATE: return OnActivate(window, wParam, lParam);
        case WM_PAINT:
            // The frame loop draws the whole picture; the uncovered area only needs marking as drawn.
            ValidateRect(window, nullptr);
            return 0;
        case WM_CLOSE: OnClose(window); return 0;
        // A non-zero answer says the background is erased, so the system does not paint over the
        // last frame.
        case WM_ERASEBKGND: return 1;
        case WM_SETCURSOR: OnSetCursor(lParam); return 0;
        case WM_NCACTIVATE:
            OnActivateApp(LOWORD(wParam));
            // The default handling has to run as well, since it redraws the title bar as active or
            // inactive.
            return DefWindowProcA(window, message, wParam, lParam);
        case WM_KEYDOWN: OnKeyDown(wParam, lParam); return 0;
        case WM_KEYUP:
            if (CClientData* data = InstanceCClientData()) data->AckShortcutNotice();
            // Print Screen reaches the program only as a key release; the
            // window manager's screen key asks the running mode for the picture.
            if (wParam == VK_SNAPSHOT && windows) windows->OnKeyDown(VK_SNAPSHOT, lParam, 1);
            return 0;
        case WM_CHAR:
            // Typed characters are dropped while a video plays.
            if (windows && !windows->GetWindow(UIWindowMgr::WID_VIDEO) && windows->m_textInput && g_language)
                g_language->OnChar(static_cast<uint32_t>(wParam));
            return 0;
        case WM_SYSKEYDOWN:
            if (windows && windows->OnKeyDown(static_cast<uint32_t>(wParam), lParam, (lParam & kKeyPreviousBit) ? 0 : 1))
                return 0;
            // A system key nobody took keeps its default meaning, such as Alt+F4 for closing.
            return DefWindowProcA(window, message, wParam, lParam);
        case WM_SYSCOMMAND: return OnSysCommand(window, message, wParam, lParam);
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK:
        case WM_MOUSEWHEEL:
            g_mouse.OnWindowMessage(window, message, wParam, lParam);
            return DefWindowProcA(window, message, wParam, lParam);
        case WM_ENTERMENULOOP:
        case WM_ENTERSIZEMOVE:
            // The system runs its own message loop while a menu is open or the window is dragged,
            // so the program counts as inactive until the matching exit message.
            OnActivateApp(0);
            return DefWindowProcA(window, message, wParam, lParam);
        case WM_EXITMENULOOP:
        case WM_EXITSIZEMOVE:
            // Ends inactive only when the window is both minimised and not the active one.
            OnActivateApp(GetActiveWindow() == g_hMainWnd || !IsIconic(g_hMainWnd) ? 1 : 0);
            return DefWindowProcA(window, message, wParam, lParam);
        // The zero lParam asks the system to show none of its own input-method windows;
        // ShowImeWindows shows the client's instead.
        case WM_IME_SETCONTEXT: return DefWindowProcA(window, message, 1, 0);
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}
