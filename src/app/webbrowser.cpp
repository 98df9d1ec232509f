#include "app/webbrowser.h"

#include <cstdio>

#include "3dlib/renderer.h"
#include "app/mainwindow.h"
#include "app/shellglobals.h"
#include "base/mouse.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "platform/browser.h"
#include "platform/debugoutput.h"
#include "platform/webview_gtk.h"
#include "platform/window.h"
#include "app/webviewcontrol.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

using namespace platform;

namespace {

// The social network's sign-in page is told by its path wherever it is
// served: a link service of its own (a test's, the sample world's) shows it
// on its own host.
constexpr const char* kSnsSignInPath = "/oauth/authenticate";

// Shows pages in the user's own browser. The page it ends on cannot be read
// back: the location stays unknown (empty), so no page is judged.
class SystemBrowserControl : public CBrowserControl {
public:
    bool Navigate(const std::string& address) override { return OpenWebPage(address); }
    std::string GetLocationURL() override { return {}; }
    void SetVisible(bool) override {}
    void SetSize(int32_t width, int32_t height) override { m_width = width, m_height = height; }
    int32_t GetWidth() override { return m_width; }
    int32_t GetHeight() override { return m_height; }

private:
    int32_t m_width = 0, m_height = 0;
};

CWebBrowser::ControlFactory& Factory() {
    static CWebBrowser::ControlFactory factory;
    return factory;
}

struct Url {
    std::string scheme, host, port, path;
};

// Splits "scheme://host[:port]/path"; false when there is no scheme or host.
bool ParseUrl(const std::string& text, Url& url) {
    size_t sep = text.find("://");
    if (sep == std::string::npos || sep == 0) return false;
    url.scheme = text.substr(0, sep);
    for (char& c : url.scheme) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    size_t start = sep + 3;
    size_t end = text.find_first_of("/?#", start);
    std::string authority = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (authority.find('@') != std::string::npos) return false;  // no user part in the link pages
    size_t colon = authority.rfind(':');
    url.host = authority.substr(0, colon);
    url.port = colon == std::string::npos ? "" : authority.substr(colon + 1);
    for (char& c : url.host) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    url.path = end == std::string::npos ? "/" : text.substr(end);
    return !url.host.empty();
}

// The chat line for a page that does not belong to the link.
constexpr int32_t kUnexpectedPageMsg = 3233;

}  // namespace

void CWebBrowser::SetControlFactory(ControlFactory factory) { Factory() = std::move(factory); }

bool CWebBrowser::UsesWebView() { return platform::WebViewAvailable(); }

void CWebBrowser::ProcessControls() { platform::PumpWebViews(); }

void CWebBrowser::NewWindowSize(int32_t& width, int32_t& height) {
    const int32_t screenW = g_renderer ? g_renderer->m_width : GetSystemMetrics(SM_CXSCREEN);
    const int32_t screenH = g_renderer ? g_renderer->m_height : GetSystemMetrics(SM_CYSCREEN);
    width = static_cast<int32_t>(screenW * 0.7);
    height = static_cast<int32_t>(screenH * 0.7);
}

CWebBrowser::CWebBrowser()
    : m_screenWidth(GetSystemMetrics(SM_CXSCREEN)), m_screenHeight(GetSystemMetrics(SM_CYSCREEN)) {
    OutputDebugStringA("CWebBrowser() \n");
    CClientData* data = InstanceCClientData();
    if (data && data->m_display.mouseExclusive) {
        // The pointer must be free to reach the browser; it starts where the
        // game's own cursor was.
        m_mouseWasExclusive = true;
        data->m_display.mouseExclusive = 0;
        if (g_hMainWnd) {
            ClipCursor(g_hMainWnd, nullptr);
            POINT cursor{g_mouse.GetXPos(), g_mouse.GetYPos()};
            if (ClientToScreen(g_hMainWnd, &cursor)) SetCursorPos(cursor.x, cursor.y);
        }
    }
}

CWebBrowser::~CWebBrowser() {
    OutputDebugStringA("~CWebBrowser() \n");
    if (m_mouseWasExclusive) {
        // The game's cursor takes over where the system's one was left.
        POINT cursor{}, origin{};
        if (g_hMainWnd && GetCursorPos(&cursor) && ClientToScreen(g_hMainWnd, &origin)) {
            g_mouse.SetXPos(cursor.x - origin.x);
            g_mouse.SetYPos(cursor.y - origin.y);
        }
        if (CClientData* data = InstanceCClientData()) data->m_display.mouseExclusive = 1;
        if (g_hMainWnd) SetFocus(g_hMainWnd);
        OnActivateApp(1);  // clips the pointer again
    }
    if (m_systemCursorShown) {
        SetCursor(false);
        g_mouse.ResetButtons();
        ShowCursor(false);
        m_systemCursorShown = false;
    }
}

bool CWebBrowser::Create(HWND parent, int32_t width, int32_t height) {
    return Open(parent, 0, 0, width, height, false);
}

bool CWebBrowser::CreateChild(HWND parent, int32_t width, int32_t height) {
    m_parentWindow = parent;
    RECT client{};
    GetClientRect(parent, &client);
    return Open(parent, (client.right - client.left) / 2 - width / 2, (client.bottom - client.top) / 2 - height / 2,
                width, height, true);
}

bool CWebBrowser::Open(HWND parent, int32_t x, int32_t y, int32_t width, int32_t height, bool child) {
    if (Factory()) {
        m_control = Factory()();
    } else {
        m_pageWindowOverGame = UsesWebView();
        m_control = m_pageWindowOverGame ? MakeWebViewControl() : std::make_unique<SystemBrowserControl>();
    }
    if (!m_control || !m_control->Open(parent, x, y, width, height, child)) {
        m_control.reset();
        return false;
    }
    // The page's window is not one of the client's windows: the browser
    // object stands for it as its handle.
    m_hostWindow = reinterpret_cast<HWND>(this);
    Resize(width, height);
    return true;
}

bool CWebBrowser::Navigate(const std::string& address) {
    if (!m_control) return false;
    m_callbackPrefix.clear();
    size_t port = address.find(":3000");
    if (address.size() >= 5 && port != std::string::npos) m_callbackPrefix = address.substr(0, port);
    bool ok = m_control->Navigate(address);
    SetVisible(true);
    if (m_control->HasAddressBar()) m_control->SetAddressText(address);
    if (!ok) std::fprintf(stderr, "failed : Navigate() \n");
    return ok;
}

void CWebBrowser::SetVisible(bool visible) {
    m_visible = visible;
    if (m_control) m_control->SetVisible(visible);
}

void CWebBrowser::ShowAddressBar(bool shown) {
    // The user's own browser has its own address bar: nothing to show here.
    if (!m_control || !m_control->HasAddressBar()) return;
    m_addressBarShown = shown;
    m_addressBarHeight = m_control->ShowAddressBar(shown);
    Resize(m_hostWidth, m_hostHeight);
}

void CWebBrowser::Resize(int32_t width, int32_t height) {
    if (!m_control) return;
    m_hostWidth = width, m_hostHeight = height;
    // A control exactly as large as the screen would be taken for a full-screen window.
    int32_t w = width == m_screenWidth ? width - 1 : width;
    int32_t h = height == m_screenHeight ? height - 1 : height;
    if (m_addressBarShown) h -= m_addressBarHeight;
    m_controlWidth = w;
    m_controlHeight = h;
    m_control->SetSize(w, h);
}

// The result page is judged by its scheme, host, port and path, not by the
// text appearing anywhere in the address: any page could carry the success
// address in its query and report a link that never happened.
bool CWebBrowser::IsLinkResultPage(const std::string& prefix, const std::string& location, const char* result) {
    Url expected, actual;
    if (!ParseUrl(prefix + ":3000/", expected) || !ParseUrl(location, actual)) return false;
    if (expected.scheme != actual.scheme || expected.host != actual.host || actual.port != "3000") return false;
    std::string wanted = std::string("/") + result;
    if (actual.path.compare(0, wanted.size(), wanted) != 0) return false;
    char next = actual.path.size() > wanted.size() ? actual.path[wanted.size()] : '\0';
    return next == '\0' || next == '/' || next == '?' || next == '#';
}

// What the page and the player asked of the control since the last frame;
// taken whether the browser is shown or not.
void CWebBrowser::TakeControlRequests() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (m_control->TakeCloseRequest() && windows) windows->QueueWebBrowserClose(m_hostWindow);
    // Enter in the address bar.
    for (const std::string& address : m_control->TakeEnteredAddresses()) Navigate(address);
    // The page's own window is never made; a pop-up browser of the client shows the address.
    for (const std::string& address : m_control->TakeNewWindowRequests()) {
        int32_t width = 0, height = 0;
        NewWindowSize(width, height);
        if (CWebBrowser* popup = windows ? windows->CreateWebBrowser(width, height) : nullptr) popup->Navigate(address);
    }
}

void CWebBrowser::OnProcess() {
    if (!m_control) return;
    TakeControlRequests();
    if (!m_visible) return;
    if (m_control->GetWidth() != m_controlWidth || m_control->GetHeight() != m_controlHeight)
        m_control->SetSize(m_controlWidth, m_controlHeight);
    UpdateSystemCursor();
    if (m_callbackPrefix.empty()) return;

    std::string location = m_control->GetLocationURL();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    UIWindow* linkWindow = windows ? windows->GetWindow(UIWindowMgr::WID_SNS_LINK) : nullptr;
    auto finish = [&](int32_t result) {
        if (windows) windows->QueueWebBrowserClose(m_hostWindow);
        SnsLinked = result == 1;
        if (linkWindow) linkWindow->SendMsg(nullptr, kMsgSnsLinkResult, result);
        m_callbackPrefix.clear();
    };
    if (IsLinkResultPage(m_callbackPrefix, location, "success")) {
        finish(1);
    } else if (IsLinkResultPage(m_callbackPrefix, location, "fail")) {
        if (windows) windows->ShowMessageBox("sns auth failed", 0, 1, 0, 0, "message", 280, 120);
        finish(0);
    } else if (!location.empty()) {
        // A page that is not the sign-in closes the browser; one that only
        // looks like it keeps the browser open, and reports nothing.
        const bool signIn = location.find(kSnsSignInPath) != std::string::npos;
        if (!signIn && windows) {
            windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(kUnexpectedPageMsg)), 255, 0);
            windows->QueueWebBrowserClose(m_hostWindow);
            m_callbackPrefix.clear();
        }
    }
}

// Over the game the game draws its own cursor; elsewhere (the page, the
// desktop) the system arrow shows and the game's cursor is parked so that no
// window of the game counts as hovered or pressed.
void CWebBrowser::UpdateSystemCursor() {
    const bool overGame = PointerOverMainWindow();
    if (overGame && m_systemCursorShown) {
        SetCursor(false);
        g_mouse.ResetButtons();
        ShowCursor(false);
        m_systemCursorShown = false;
    } else if (!overGame && !m_systemCursorShown) {
        SetCursor(true);
        g_mouse.SetXPos(CMouse::kParkedPosition);
        g_mouse.SetYPos(CMouse::kParkedPosition);
        g_mouse.ResetButtons();
        ShowCursor(true);
        m_systemCursorShown = true;
    }
}

// Where the pointer cannot be placed (no main window, no display) it counts
// as over the game, which leaves the cursor as it is.
bool CWebBrowser::PointerOverMainWindow() const {
    POINT cursor{}, origin{};
    RECT client{};
    if (!g_hMainWnd || !GetCursorPos(&cursor) || !ClientToScreen(g_hMainWnd, &origin) ||
        !GetClientRect(g_hMainWnd, &client))
        return true;
    // A page's window lies over the game window: the pointer over it is not
    // over the game, though it is inside the game window's rectangle. The
    // display tells which window the pointer is in.
    if (m_pageWindowOverGame) return WindowFromPoint(cursor) == g_hMainWnd;
    const int32_t x = cursor.x - origin.x, y = cursor.y - origin.y;
    return x >= client.left && x < client.right && y >= client.top && y < client.bottom;
}

bool CWebBrowser::IsOwnWindow(HWND window) const { return window && (window == m_hostWindow); }
