#pragma once
// A web page shown for the client: in a web view kept over the game window
// where one can start, else in the user's own browser. This host keeps what
// the client relies on: the address it navigated to, the social-network link
// that is decided by the page the browser ends on, the control's size rules,
// the address bar, a page's own new windows (opened as browsers of the
// client) and the mouse-exclusive option switched off while a browser is open.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/winmsg.h"

// The page display a browser drives.
class CBrowserControl {
public:
    virtual ~CBrowserControl() = default;
    virtual bool Navigate(const std::string& address) = 0;
    // The page shown now (CP949), empty when none.
    virtual std::string GetLocationURL() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetSize(int32_t width, int32_t height) = 0;
    virtual int32_t GetWidth() = 0;
    virtual int32_t GetHeight() = 0;
    // Makes the page's window over the host rectangle, in client coordinates
    // of `owner`; false when it cannot be made.
    virtual bool Open(platform::HWND owner, int32_t x, int32_t y, int32_t width, int32_t height, bool child) {
        return true;
    }
    // The address bar: none unless the control has one.
    virtual bool HasAddressBar() { return false; }
    // Shows or hides it; its height (0 when hidden).
    virtual int32_t ShowAddressBar(bool shown) { return 0; }
    virtual void SetAddressText(const std::string& address) {}
    // What the page or the player asked for since the last frame (CP949):
    // addresses for new windows, addresses typed into the address bar, and
    // whether the window is to close.
    virtual std::vector<std::string> TakeNewWindowRequests() { return {}; }
    virtual std::vector<std::string> TakeEnteredAddresses() { return {}; }
    virtual bool TakeCloseRequest() { return false; }
};

class CWebBrowser {
public:
    // What the link window is told (message value1: 1 linked, 0 failed).
    static constexpr int32_t kMsgSnsLinkResult = 6000;

    using ControlFactory = std::function<std::unique_ptr<CBrowserControl>()>;
    // How controls are made (tests put a fake in place); the default shows
    // pages in a web view where one can start, else in the user's browser.
    static void SetControlFactory(ControlFactory factory);
    // Decides once, at start-up, which control the default makes (logged).
    static bool UsesWebView();
    // The controls' own work of a frame, before the browsers' OnProcess;
    // never waits.
    static void ProcessControls();
    // The size of a page's own new window: 70 % of the renderer's screen.
    static void NewWindowSize(int32_t& width, int32_t& height);

    CWebBrowser();
    ~CWebBrowser();
    CWebBrowser(const CWebBrowser&) = delete;
    CWebBrowser& operator=(const CWebBrowser&) = delete;

    bool Create(platform::HWND parent, int32_t width, int32_t height);
    bool CreateChild(platform::HWND parent, int32_t width, int32_t height);
    bool Navigate(const std::string& address);
    void SetVisible(bool visible);
    void ShowAddressBar(bool shown);
    bool IsAddressBarShown() const { return m_addressBarShown; }
    void Resize(int32_t width, int32_t height);
    void OnProcess();
    bool IsOwnWindow(platform::HWND window) const;

    platform::HWND GetHostWindow() const { return m_hostWindow; }
    // The window the browser was opened inside (null for none).
    platform::HWND GetOwnerWindow() const { return m_parentWindow; }
    const std::string& GetCallbackPrefix() const { return m_callbackPrefix; }
    int32_t GetControlWidth() const { return m_controlWidth; }
    int32_t GetControlHeight() const { return m_controlHeight; }
    bool IsVisible() const { return m_visible; }
    // The page shown now (CP949), empty when none.
    std::string GetLocationURL() const { return m_control ? m_control->GetLocationURL() : std::string(); }

    // The address of the link server's page for a result ("success" or
    // "fail") when `location` is that page: same scheme, host and port 3000
    // as the prefix, and the path starts with "/<result>".
    static bool IsLinkResultPage(const std::string& prefix, const std::string& location, const char* result);

private:
    bool Open(platform::HWND parent, int32_t x, int32_t y, int32_t width, int32_t height, bool child);
    void TakeControlRequests();
    void UpdateSystemCursor();
    bool PointerOverMainWindow() const;

    std::unique_ptr<CBrowserControl> m_control;
    platform::HWND m_hostWindow = nullptr;
    // The system arrow is shown (the pointer is outside the main window).
    bool m_systemCursorShown = false;
    bool m_addressBarShown = false;
    int32_t m_screenWidth = 0, m_screenHeight = 0;
    int32_t m_addressBarHeight = 0;
    int32_t m_controlWidth = 0, m_controlHeight = 0;
    // The host window's size (the control's plus the address bar).
    int32_t m_hostWidth = 0, m_hostHeight = 0;
    bool m_mouseWasExclusive = false;
    std::string m_callbackPrefix;
    platform::HWND m_parentWindow = nullptr;
    bool m_visible = false;
    // The page is shown in a window of its own over the game window.
    bool m_pageWindowOverGame = false;
};
