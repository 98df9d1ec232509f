#include "app/webbrowser.h"

#include <cstdio>

#include "3dlib/renderer.h"
#include "app/mainwindow.h"
#include "app/shellglobals.h"
#include "base/mouse.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "platform/browser.h"
#include "platform/window.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

using namespace platform;

namespace {

// The social network's sign-in page, on its API host.
constexpr const char* kSnsSignInHost = "api.twitter.com";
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

CWebBrowser::CWebBrowser()
    : m_screenWidth(GetSystemMetrics(SM_CXSCREEN)), m_screenHeight(GetSystemMetrics(SM_CYSCREEN)) {
    CClientData* data = InstanceCClientData();
    if (data && data->m_display.mouseExclusive) {
        // The pointer must be free to reach the browser.
        m_mouseWasExclusive = true;
        data->m_display.mouseExclusive = 0;
        if (g_hMainWnd) ClipCursor(g_hMainWnd, nullptr);
    }
}

CWebBrowser::~CWebBrowser() {
    if (m_mouseWasExclusive) {
        if (CClientData* data = InstanceCClientData()) data->m_display.mouseExclusive = 1;
        OnActivateApp(1);  // clips the pointer again
    }
    if (m_systemCursorShown) {
        SetCursor(false);
        g_mouse.ResetButtons();
        ShowCursor(false);
    }
}

void CWebBrowser::FollowCursor() {
    POINT at{};
    const bool overMain = GetCursorPos(&at) && WindowFromPoint(at) == g_hMainWnd;
    if (overMain) {
        if (!m_systemCursorShown) return;
        SetCursor(false);
        g_mouse.ResetButtons();
        ShowCursor(false);
        m_systemCursorShown = false;
    } else if (!m_systemCursorShown) {
        SetCursor(true);
        g_mouse.CenterPosition(g_renderer ? g_renderer->m_width : 0, g_renderer ? g_renderer->m_height : 0);
        // Off every window: none counts as hovered while the page has the pointer.
        g_mouse.SetXPos(-100);
        g_mouse.SetYPos(-100);
        g_mouse.ResetButtons();
        ShowCursor(true);
        m_systemCursorShown = true;
    }
}

bool CWebBrowser::Create(HWND parent, int32_t width, int32_t height) {
    m_control = Factory() ? Factory()() : std::make_unique<SystemBrowserControl>();
    if (!m_control) return false;
    // The page has no window of the client's own: the browser object stands for it.
    m_hostWindow = reinterpret_cast<HWND>(this);
    Resize(width, height);
    return true;
}

bool CWebBrowser::CreateChild(HWND parent, int32_t width, int32_t height) {
    m_parentWindow = parent;
    return Create(parent, width, height);
}

bool CWebBrowser::Navigate(const std::string& address) {
    if (!m_control) return false;
    m_callbackPrefix.clear();
    size_t port = address.find(":3000");
    if (address.size() >= 5 && port != std::string::npos) m_callbackPrefix = address.substr(0, port);
    bool ok = m_control->Navigate(address);
    SetVisible(true);
    if (!ok) std::fprintf(stderr, "failed : Navigate() \n");
    return ok;
}

void CWebBrowser::SetVisible(bool visible) {
    m_visible = visible;
    if (m_control) m_control->SetVisible(visible);
}

void CWebBrowser::ShowAddressBar(bool shown) {
    // Pages in the user's browser have their own address bar.
    m_addressBarShown = false;
    m_addressBarHeight = 0;
    (void)shown;
}

void CWebBrowser::Resize(int32_t width, int32_t height) {
    if (!m_control) return;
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

void CWebBrowser::OnProcess() {
    if (!m_visible || !m_control) return;
    if (m_control->GetWidth() != m_controlWidth || m_control->GetHeight() != m_controlHeight)
        m_control->SetSize(m_controlWidth, m_controlHeight);
    FollowCursor();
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
        Url url;
        bool signIn = ParseUrl(location, url) && url.host == kSnsSignInHost &&
                      url.path.compare(0, std::char_traits<char>::length(kSnsSignInPath), kSnsSignInPath) == 0;
        if (!signIn && windows) {
            windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(kUnexpectedPageMsg)), 255, 0);
            windows->QueueWebBrowserClose(m_hostWindow);
            m_callbackPrefix.clear();
        }
    }
}

bool CWebBrowser::IsOwnWindow(HWND window) const { return window && (window == m_hostWindow); }
