#include "app/mainwindow.h"

#include <unistd.h>

#include <cstring>

#include "app/mode.h"
#include "app/modemgr.h"
#include "app/shellglobals.h"
#include "app/webbrowser.h"
#include "base/mouse.h"
#include "clientdata/clientdata.h"
#include "contents/webservice/accountlinkeduserdatamgr.h"
#include "contents/webservice/adventureragencymgr.h"
#include "contents/webservice/characterlinkeduserdatamgr.h"
#include "platform/browser.h"
#include "platform/messagebox.h"
#include "platform/window.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

using namespace platform;

HWND g_hMainWnd = nullptr;

const char* ProductName() { return "Tervalon"; }

bool IsFullScreen() {
    CClientData* data = InstanceCClientData();
    return data && data->m_display.fullScreen != 0;
}

WindowPlacement PlaceMainWindow(bool fullScreen, int32_t sw, int32_t sh, int32_t w, int32_t h, int32_t oldWidth,
                                int32_t oldHeight, int32_t savedX, int32_t savedY) {
    WindowPlacement p;
    if (fullScreen) return p;
    if (oldWidth == w && oldHeight == h) {
        p.x = savedX;
        p.y = savedY;
    } else {
        p.x = (sw - w) / 2;
        p.y = (sh - h) / 2;
    }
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
    g_hMainWnd = CreateAppWindow(desc);
    if (!g_hMainWnd) {
        MessageBoxA(nullptr, "Window Creation Failed", "ERROR", MB_OK);
        return false;
    }
    if (showCommand != SW_HIDE) ShowWindow(g_hMainWnd, SW_SHOW);
    UpdateWindow(g_hMainWnd);
    if (!getcwd(CurrentDir, sizeof CurrentDir)) CurrentDir[0] = '\0';
    return true;
}

void PumpMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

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
    if (exclusive && g_hMainWnd) ClipCursor(g_hMainWnd, nullptr);
    // Tell the server the notice of the shortcut key was seen.
    if (data) data->AckShortcutNotice();
}

namespace {

LRESULT OnActivate(HWND window, WPARAM wParam, LPARAM lParam) {
    g_mouse.OnActivate(wParam);
    if (IsFullScreen()) {
        if (AppActive == 1) {
            RestoreSurfacesPending = 1;
            ShowWindow(window, SW_SHOWMAXIMIZED);
        } else {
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
    if ((data && data->m_display.mouseExclusive) || LOWORD(static_cast<uintptr_t>(lParam)) == HTCLIENT) {
        SetCursor(false);  // the client draws its own cursor
    } else {
        SetCursor(true);
        g_mouse.SetXPos(CMouse::kParkedPosition);
        g_mouse.SetYPos(CMouse::kParkedPosition);
    }
}

void OnKeyDown(WPARAM key, LPARAM lParam) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    if (UIWindow* video = windows->GetWindow(UIWindowMgr::WID_VIDEO)) {
        video->SendMsg(nullptr, 0, static_cast<intptr_t>(key));
        return;
    }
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
    if (focus) focus->SendMsg(nullptr, static_cast<int32_t>(WM_KEYDOWN), static_cast<intptr_t>(key), lParam);
    CClientData* data = InstanceCClientData();
    if (data && data->m_shortcutKeyMode && !data->m_shortcutKeyPaused) windows->RefreshChatEdit();
}

LRESULT OnSysCommand(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    switch (wParam & 0xFFF0) {
        case SC_MOVE:
        case SC_MINIMIZE:
        case SC_MOUSEMENU:
        case SC_RESTORE:
        case SC_MONITORPOWER: return IsFullScreen() ? 0 : DefWindowProcA(window, message, wParam, lParam);
        case SC_CLOSE: return DefWindowProcA(window, message, wParam, lParam);
        case SC_KEYMENU: return lParam == 32 ? DefWindowProcA(window, message, wParam, lParam) : 0;
        default: return 0;
    }
}

}  // namespace

LRESULT WndProc(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    switch (message) {
        case WM_CREATE: return 0;
        case WM_DESTROY:
            if (windows && !windows->m_viewHomePage.empty()) ShellExecuteA(window, "open", windows->m_viewHomePage);
            return 0;
        case WM_MOVE: return 0;  // the device redraws its frame at the next flip
        case WM_ACTIVATE: return OnActivate(window, wParam, lParam);
        case WM_PAINT: return 0;
        case WM_CLOSE: OnClose(window); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_SETCURSOR: OnSetCursor(lParam); return 0;
        case WM_NCACTIVATE:
            OnActivateApp(LOWORD(wParam));
            return DefWindowProcA(window, message, wParam, lParam);
        case WM_KEYDOWN: OnKeyDown(wParam, lParam); return 0;
        case WM_KEYUP:
            if (CClientData* data = InstanceCClientData()) data->AckShortcutNotice();
            // Print Screen reaches the program only as a key release.
            // The window manager may take it; otherwise the running mode saves a screenshot.
            if (wParam == VK_SNAPSHOT && !(windows && windows->OnKeyDown(VK_SNAPSHOT, lParam, 1))) {
                if (CModeMgr* modes = InstanceCModeMgr(); modes && modes->GetCurrentMode())
                    modes->GetCurrentMode()->SendMsg(CMode::MSG_SCREENSHOT);
            }
            return 0;
        case WM_CHAR:
            // Typed characters are dropped while a video plays.
            if (windows && !windows->GetWindow(UIWindowMgr::WID_VIDEO) && windows->m_textInput) {
                if (UIWindow* focus = windows->GetFocus())
                    focus->SendMsg(nullptr, static_cast<int32_t>(WM_CHAR), static_cast<intptr_t>(wParam), lParam);
            }
            return 0;
        case WM_SYSKEYDOWN:
            if (windows && windows->OnKeyDown(static_cast<uint32_t>(wParam), lParam, (lParam & kKeyPreviousBit) ? 0 : 1))
                return 0;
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
            OnActivateApp(0);
            return DefWindowProcA(window, message, wParam, lParam);
        case WM_EXITMENULOOP:
        case WM_EXITSIZEMOVE:
            OnActivateApp(GetActiveWindow() == g_hMainWnd || !IsIconic(g_hMainWnd) ? 1 : 0);
            return DefWindowProcA(window, message, wParam, lParam);
        case WM_IME_SETCONTEXT: return DefWindowProcA(window, message, 1, 0);
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}
