#pragma once
// A web page shown for the client. Pages open in the user's own browser; this
// host keeps what the client relies on: the address it navigated to, the
// social-network link that is decided by the page the browser ends on, the
// control's size rules and the mouse-exclusive option switched off while a
// browser is open.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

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
};

class CWebBrowser {
public:
    // What the link window is told (message value1: 1 linked, 0 failed).
    static constexpr int32_t kMsgSnsLinkResult = 6000;

    using ControlFactory = std::function<std::unique_ptr<CBrowserControl>()>;
    // How controls are made (tests put a fake in place); the default opens
    // pages in the user's browser.
    static void SetControlFactory(ControlFactory factory);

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
    // The cursor's part of a frame: over the main window the game draws its
    // own cursor; over another (the page) the system's shows and the game's
    // mouse is parked off its windows.
    void FollowCursor();
    bool IsOwnWindow(platform::HWND window) const;

    platform::HWND GetHostWindow() const { return m_hostWindow; }
    // The window the browser was opened inside (null for none).
    platform::HWND GetOwnerWindow() const { return m_parentWindow; }
    const std::string& GetCallbackPrefix() const { return m_callbackPrefix; }
    int32_t GetControlWidth() const { return m_controlWidth; }
    int32_t GetControlHeight() const { return m_controlHeight; }
    bool IsVisible() const { return m_visible; }

    // The address of the link server's page for a result ("success" or
    // "fail") when `location` is that page: same scheme, host and port 3000
    // as the prefix, and the path starts with "/<result>".
    static bool IsLinkResultPage(const std::string& prefix, const std::string& location, const char* result);

private:
    std::unique_ptr<CBrowserControl> m_control;
    platform::HWND m_hostWindow = nullptr;
    bool m_addressBarShown = false;
    int32_t m_screenWidth = 0, m_screenHeight = 0;
    int32_t m_addressBarHeight = 0;
    int32_t m_controlWidth = 0, m_controlHeight = 0;
    bool m_mouseWasExclusive = false;
    // The system cursor is shown, the pointer being over another window.
    bool m_systemCursorShown = false;
    std::string m_callbackPrefix;
    platform::HWND m_parentWindow = nullptr;
    bool m_visible = false;
};
