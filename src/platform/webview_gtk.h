#pragma once
// Web pages shown inside the game: a WebKitGTK web view in a GTK window of its
// own, kept over a rectangle of the game window (it follows the game window
// when that moves) and above it. GTK's main context runs only when the game's
// frame pumps it (PumpWebViews), without waiting, on the main thread.
//
// The view never opens windows, menus or dialogs of its own: what a page asks
// for (a new window, its closing, an address typed into the address bar) is
// kept for the owner to take once a frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/winmsg.h"

namespace platform {

// Whether the client was built with WebKitGTK.
bool WebViewBuiltIn();

// True when pages can be shown inside the game: the library is built in and
// GTK started on the display. Decided on the first call, which logs the
// choice; later calls give the same answer.
bool WebViewAvailable();

// Whether GTK runs in this process (WebViewAvailable said yes); asks nothing
// of the display. GTK then shares the process's fontconfig.
bool WebViewStarted();

// Runs GTK's pending work without waiting (a bounded number of non-blocking
// iterations), then moves every shown view after its game window when that
// moved. Nothing happens before WebViewAvailable said yes.
void PumpWebViews();

// The views that exist now (their windows not yet destroyed).
int32_t LiveWebViewCount();

// A view's window as the display has it now.
struct WebViewOnScreen {
    int32_t x = 0, y = 0;           // the window's top-left corner, screen coordinates
    int32_t width = 0, height = 0;  // the window's size
    bool mapped = false;            // the display shows it (it confirmed the mapping)
    std::string location;           // the page shown (UTF-8)
    int32_t contextMenusRefused = 0; // the page's context menus (a right click) not shown
};
// The live views, oldest first: where pages stand on the screen, for the
// program's own checks and its tests.
std::vector<WebViewOnScreen> LiveWebViews();
// The windows GTK shows now: the views' own, and any the library opened
// beside them (a menu, a dialog, a pop-up of a list).
int32_t ShownWebViewWindows();

class WebView {
public:
    struct Placement {
        HWND owner = nullptr;        // the game window the view stays over
        int32_t x = 0, y = 0;        // in the owner's client coordinates
        int32_t width = 0, height = 0;
        std::string title;           // UTF-8
    };

    // A hidden view at the placement; null when views are not available or
    // the window could not be made.
    static std::unique_ptr<WebView> Create(const Placement& placement);
    ~WebView();
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

    // Starts loading an http or https address (UTF-8); false for any other.
    bool Load(const std::string& utf8Address);
    // The address of the page shown: the one last committed after any
    // redirects, empty before the first page. UTF-8.
    std::string Location() const;
    bool IsLoading() const;

    void SetVisible(bool visible);
    bool IsVisible() const;
    // The size of the page area; the window grows by the address bar.
    void SetSize(int32_t width, int32_t height);
    int32_t Width() const;
    int32_t Height() const;
    // The window's top-left corner in screen coordinates.
    bool GetScreenPosition(int32_t& x, int32_t& y) const;

    // Shows or hides the address bar; the bar's height (0 when hidden).
    int32_t ShowAddressBar(bool shown);
    void SetAddressText(const std::string& utf8);

    // What the page or the player asked for since the last call, UTF-8.
    std::vector<std::string> TakeNewWindowRequests();
    std::vector<std::string> TakeEnteredAddresses();
    // The page called window.close() or the window's close button was used.
    bool TakeCloseRequest();

    struct Impl;

private:
    explicit WebView(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
