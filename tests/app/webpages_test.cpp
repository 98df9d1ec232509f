// Pages shown inside the game with the real web view (WebKitGTK on the test
// display): the window manager's browsers load pages from a server of the
// test's own on the loopback network and are pumped frame by frame until
// what is looked for shows, within a generous bound.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's allocator statistics (its header comes with clang only).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "app/mainwindow.h"
#include "app/shellglobals.h"
#include "app/webbrowser.h"
#include "base/mouse.h"
#include "base/msgstringtable.h"
#include "platform/webview_gtk.h"
#include "platform/window.h"
#include "support/httpserver.h"
#include "support/message_table.h"
#include "support/realdisplay.h"
#include "support/sampleserver.h"
#include "ui/uiwindowmgr.h"

#include "displaypointer.h"

namespace {

using namespace std::chrono_literals;

constexpr int32_t kTooManyBrowsersMsg = 1578;
constexpr int32_t kUnexpectedPageMsg = 3233;

// The manager as it is, but the chat lines and message boxes are recorded.
struct PageWindows : UIWindowMgr {
    std::vector<std::string> chatLines;
    std::vector<std::string> boxes;
    intptr_t SendMsg(int32_t message, intptr_t value1, intptr_t value2, intptr_t, intptr_t) override {
        if (message == MSG_CHAT_LINE && value1) chatLines.emplace_back(reinterpret_cast<const char*>(value1));
        return 0;
    }
    void ShowMessageBox(const std::string& text, int32_t, int32_t, int32_t, uint32_t, const std::string&, int32_t,
                        int32_t, const char*) override {
        boxes.push_back(text);
    }
    CWebBrowser* OtherBrowser(const CWebBrowser* known) {
        for (auto& [host, browser] : m_webBrowsers)
            if (browser.get() != known) return browser.get();
        return nullptr;
    }
    void CloseAllBrowsers() {
        std::vector<platform::HWND> hosts;
        for (auto& [host, browser] : m_webBrowsers) hosts.push_back(host);
        for (platform::HWND host : hosts) DestroyWebBrowser(host);
    }
};

testsupport::HttpReply Html(const std::string& body) {
    testsupport::HttpReply reply;
    reply.pieces = {"<!DOCTYPE html><html><body>" + body + "</body></html>"};
    return reply;
}
const testsupport::HttpHeaders kHtml = {{"Content-Type", "text/html"}};

testsupport::HttpAnswer RedirectTo(const std::string& path) {
    testsupport::HttpAnswer answer;
    answer.reply.status = 302;
    answer.reply.pieces = {""};
    answer.headers = {{"Location", path}};
    return answer;
}

// A server on port 3000 of an address of the loopback network that no other
// test program picks (127.0.0.1:3000 may be a sample server's).
std::unique_ptr<testsupport::HttpLoopbackServer> LinkServer() {
    const uint32_t base = 0x7F000000u | (static_cast<uint32_t>(getpid()) & 0xFFFFu) << 8;
    for (uint32_t host = 2; host < 250; ++host) {
        try {
            return std::make_unique<testsupport::HttpLoopbackServer>(base | host, 3000);
        } catch (const std::runtime_error&) {
        }
    }
    return nullptr;
}

// The heap the process holds: the allocator's own count of live bytes (the
// address sanitizer keeps freed blocks aside for a while, which its count
// leaves out) and the resident size.
size_t LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}
size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

class WebPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!platform::WebViewBuiltIn()) GTEST_SKIP() << "built without WebKitGTK";
        if (!UseRealDisplay()) GTEST_SKIP() << "no display";
        ASSERT_TRUE(CWebBrowser::UsesWebView()) << "the web view starts on the test display";
        previous_ = UIWindowMgr::ReplaceInstance(&windows_);
        windows_.SetScreenSize(800, 600);
        platform::WindowDesc desc;
        desc.x = 40, desc.y = 30, desc.width = 800, desc.height = 600;
        g_hMainWnd = platform::CreateAppWindow(desc);
        ASSERT_NE(g_hMainWnd, nullptr);
        SnsLinked = false;
    }
    void TearDown() override {
        if (!previous_) return;
        windows_.CloseAllBrowsers();
        PumpUntil([] { return platform::LiveWebViewCount() == 0; });
        platform::DestroyWindow(g_hMainWnd);
        g_hMainWnd = nullptr;
        UIWindowMgr::ReplaceInstance(previous_);
    }

    // Runs frames (the manager's input pass, which closes queued browsers,
    // and its process pass, which pumps the pages) until `done`; false when
    // it did not come within the bound.
    template <class Done>
    bool PumpUntil(Done done, std::chrono::seconds bound = 60s) {
        const auto end = std::chrono::steady_clock::now() + bound;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            platform::MSG msg;
            while (platform::PeekMessageA(&msg, nullptr, 0, 0, platform::PM_REMOVE)) {
            }
            windows_.ProcessInput(g_mouse);
            windows_.OnProcess();
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }

    // The shared browser of width x height with `address` shown in it; null
    // when the page did not come within the bound.
    CWebBrowser* ShowInMainBrowser(const std::string& address, int32_t width, int32_t height) {
        CWebBrowser* browser = windows_.GetMainWebBrowser(width, height);
        if (!browser || !browser->Navigate(address)) return nullptr;
        return PumpUntil([&] { return browser->GetLocationURL() == address; }) ? browser : nullptr;
    }

    PageWindows windows_;
    UIWindowMgr* previous_ = nullptr;
};

TEST_F(WebPagesTest, APageIsShownInsideAndItsAddressIsReadBackAfterARedirect) {
    testsupport::HttpLoopbackServer server;
    server.SetHandler("/start", [](const testsupport::HttpRequest&) { return RedirectTo("/landing?from=start"); });
    server.SetReply("/landing", Html("<h1>Landing</h1>"));
    server.SetHeaders("/landing", kHtml);

    CWebBrowser* browser = windows_.GetMainWebBrowser(640, 480);
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(platform::LiveWebViewCount(), 1);
    ASSERT_TRUE(browser->Navigate(server.Url("/start")));
    EXPECT_TRUE(browser->IsVisible());
    EXPECT_EQ(browser->GetLocationURL(), "") << "nothing is shown before the page commits";
    const std::string landing = server.Url("/landing?from=start");
    ASSERT_TRUE(PumpUntil([&] { return browser->GetLocationURL() == landing; })) << browser->GetLocationURL();
    const std::vector<testsupport::HttpRequest> requests = server.Requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/start");
    EXPECT_EQ(requests[1].path, "/landing?from=start");
    // The size rules hold for the real control too: the address bar takes its
    // height from the page area, the window keeps its size.
    EXPECT_EQ(browser->GetControlHeight(), 480);
    browser->ShowAddressBar(true);
    EXPECT_TRUE(browser->IsAddressBarShown());
    EXPECT_LT(browser->GetControlHeight(), 480);
    EXPECT_GT(browser->GetControlHeight(), 400);
    browser->ShowAddressBar(false);
    EXPECT_EQ(browser->GetControlHeight(), 480);
}

TEST_F(WebPagesTest, TheSocialLinkEndsOnItsSuccessOrItsFailurePage) {
    std::unique_ptr<testsupport::HttpLoopbackServer> server = LinkServer();
    ASSERT_NE(server, nullptr);
    // The sign-in answers with the result page at once, as the sample's does.
    server->SetHandler("/sns/auth", [](const testsupport::HttpRequest& request) {
        return RedirectTo(request.path.find("AuthToken=") != std::string::npos ? "/success" : "/fail");
    });
    server->SetReply("/success", Html("linked"));
    server->SetReply("/fail", Html("not linked"));
    ScopedMessageTable texts({{kUnexpectedPageMsg, "Not the sign-in page."}});
    struct Case {
        const char* query;
        bool linked;
        size_t boxes;
    };
    for (const Case& c : {Case{"?AID=7&AuthToken=tok", true, 0}, Case{"?AID=7", false, 1}}) {
        SCOPED_TRACE(c.query);
        windows_.boxes.clear();
        SnsLinked = !c.linked;
        // As the link window makes its browser: a child of the main window.
        auto owned = std::make_unique<CWebBrowser>();
        ASSERT_TRUE(owned->CreateChild(g_hMainWnd, 620, 560));
        CWebBrowser* browser = owned.get();
        const platform::HWND host = browser->GetHostWindow();
        ASSERT_TRUE(windows_.AddWebBrowser(host, std::move(owned)));
        ASSERT_TRUE(browser->Navigate(server->Url(std::string("/sns/auth") + c.query)));
        EXPECT_EQ(browser->GetCallbackPrefix(), "http://" + server->Host());
        // The result page closes the browser.
        ASSERT_TRUE(PumpUntil([&] { return windows_.FindWebBrowser(host) == nullptr; }));
        EXPECT_EQ(SnsLinked, c.linked);
        EXPECT_EQ(windows_.boxes.size(), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(windows_.boxes[0], "sns auth failed");
        }
        EXPECT_TRUE(windows_.chatLines.empty()) << "the sign-in's own address is not taken for a foreign page";
        ASSERT_TRUE(PumpUntil([] { return platform::LiveWebViewCount() == 0; }));
    }
}

TEST_F(WebPagesTest, APagesOwnNewWindowOpensAPopUpBrowserOfTheGame) {
    testsupport::HttpLoopbackServer server;
    server.SetReply("/opener", Html("<script>window.open('/popup', 'news');</script>"));
    server.SetReply("/popup", Html("pop-up"));
    CWebBrowser* opener = windows_.GetMainWebBrowser(640, 480);
    ASSERT_NE(opener, nullptr);
    ASSERT_TRUE(opener->Navigate(server.Url("/opener")));
    ASSERT_TRUE(PumpUntil([&] {
        CWebBrowser* popup = windows_.OtherBrowser(opener);
        return popup && popup->GetLocationURL() == server.Url("/popup");
    }));
    CWebBrowser* popup = windows_.OtherBrowser(opener);
    EXPECT_EQ(windows_.GetWebBrowserCount(), 2);
    EXPECT_EQ(platform::LiveWebViewCount(), 2) << "the library made no window of its own";
    int32_t w = 0, h = 0;
    CWebBrowser::NewWindowSize(w, h);
    EXPECT_EQ(w, static_cast<int32_t>(platform::GetSystemMetrics(platform::SM_CXSCREEN) * 0.7));
    EXPECT_EQ(popup->GetControlWidth(), w);
    EXPECT_EQ(popup->GetControlHeight(), h);
    EXPECT_TRUE(popup->IsVisible());
    EXPECT_EQ(popup->GetOwnerWindow(), nullptr) << "a pop-up, not the child of a window";
}

// The page's window lies over the game window: with the pointer over it the
// game's own cursor is parked (nothing of the game is hovered), over the rest
// of the game window it is the game's again.
TEST_F(WebPagesTest, ThePointerOverAPageIsNotOverTheGame) {
    testsupport::HttpLoopbackServer server;
    server.SetReply("/page", Html("<p>page</p>"));
    // A child browser is centred on the 800 x 600 game window: (200, 150) to (600, 450).
    ASSERT_NE(ShowInMainBrowser(server.Url("/page"), 400, 300), nullptr);
    platform::POINT origin{};
    ASSERT_TRUE(platform::ClientToScreen(g_hMainWnd, &origin));
    const platform::POINT game{origin.x + 20, origin.y + 20}, page{origin.x + 400, origin.y + 300};
    g_mouse.SetXPos(20);
    ASSERT_TRUE(platform::SetCursorPos(game.x, game.y));
    ASSERT_TRUE(PumpUntil([&] { return platform::WindowFromPoint(game) == g_hMainWnd; }));
    windows_.OnProcess();
    EXPECT_NE(g_mouse.GetXPos(), CMouse::kParkedPosition);
    ASSERT_TRUE(platform::SetCursorPos(page.x, page.y));
    EXPECT_TRUE(PumpUntil([&] { return g_mouse.GetXPos() == CMouse::kParkedPosition; }));
    ASSERT_TRUE(platform::SetCursorPos(game.x, game.y));
    EXPECT_TRUE(PumpUntil([&] { return platform::WindowFromPoint(game) == g_hMainWnd; }));
}

// A page's alerts, confirmations and prompts show no dialog and do not hold
// the page: a confirmation is answered no, a prompt with nothing.
TEST_F(WebPagesTest, ScriptDialogsAreAnsweredWithoutADialog) {
    testsupport::HttpLoopbackServer server;
    server.SetReply("/dialogs", Html("<script>alert('a'); var p = prompt('b', 'x');"
                                     "location.hash = (confirm('c') ? 'yes' : 'no') + '-' + (p === null ? 'null' : p);"
                                     "</script>"));
    CWebBrowser* browser = windows_.GetMainWebBrowser(640, 480);
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(browser->Navigate(server.Url("/dialogs")));
    ASSERT_TRUE(PumpUntil([&] { return browser->GetLocationURL().find('#') != std::string::npos; }))
        << browser->GetLocationURL();
    EXPECT_EQ(browser->GetLocationURL(), server.Url("/dialogs#no-null"));
}

// A right click on a page opens no menu: the page is told of the click (its
// contextmenu event), the view refuses the menu, and no window of the menu
// appears beside the page's.
TEST_F(WebPagesTest, ARightClickOnAPageOpensNoContextMenu) {
    testsupport::HttpLoopbackServer server;
    // The page marks its address once it has drawn a frame (it is laid out
    // and shown at its size), and again after each right click: the mark
    // comes after the menu's request, on the same way to the game.
    server.SetReply("/page", Html("<script>var clicks = 0;"
                                  "requestAnimationFrame(function () { location.hash = 'drawn'; });"
                                  "document.addEventListener('contextmenu', function () { ++clicks;"
                                  " setTimeout(function () { location.hash = 'clicked'; }, 0); });</script>"
                                  "<div style=\"height: 2000px\">page</div>"));
    CWebBrowser* browser = windows_.GetMainWebBrowser(400, 300);
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(browser->Navigate(server.Url("/page")));
    ASSERT_TRUE(PumpUntil([&] {
        const std::vector<platform::WebViewOnScreen> views = platform::LiveWebViews();
        return browser->GetLocationURL() == server.Url("/page#drawn") && views.size() == 1 && views[0].mapped;
    })) << browser->GetLocationURL();
    const platform::WebViewOnScreen view = platform::LiveWebViews()[0];
    const auto click = [&] { return ClickOnDisplay(view.x + view.width / 2, view.y + view.height / 2, 3); };
    if (!click()) GTEST_SKIP() << "the display's pointer cannot be pressed (no XTest)";
    // A press the display gave the window before the window took presses is
    // lost, as a player's would be: the click is made again now and then.
    int frames = 0;
    ASSERT_TRUE(PumpUntil([&] {
        if (++frames % 100 == 0) click();
        return browser->GetLocationURL() == server.Url("/page#clicked");
    })) << browser->GetLocationURL();
    const std::vector<platform::WebViewOnScreen> after = platform::LiveWebViews();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_GE(after[0].contextMenusRefused, 1);
    EXPECT_EQ(platform::ShownWebViewWindows(), 1) << "only the page's own window is shown";
}

// A page's own address, however long the page makes it, is read back only
// up to a bound (64 KB).
TEST_F(WebPagesTest, APagesOwnLongAddressIsReadBackUpToABound) {
    testsupport::HttpLoopbackServer server;
    server.SetReply("/long", Html("<script>location.hash = 'x'.repeat(200000);</script>"));
    CWebBrowser* browser = windows_.GetMainWebBrowser(640, 480);
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(browser->Navigate(server.Url("/long")));
    ASSERT_TRUE(PumpUntil([&] { return browser->GetLocationURL().size() > 1000; }));
    const std::string location = browser->GetLocationURL();
    EXPECT_EQ(location.size(), 64u * 1024u);
    EXPECT_EQ(location.substr(0, server.Url("/long#x").size()), server.Url("/long#x"));
}

// The page's window stands over its rectangle of the game window and keeps
// its place on it when the game window moves.
TEST_F(WebPagesTest, TheWindowFollowsTheGameWindow) {
    platform::WebView::Placement placement;
    placement.owner = g_hMainWnd;
    placement.x = 10, placement.y = 20, placement.width = 300, placement.height = 200;
    std::unique_ptr<platform::WebView> view = platform::WebView::Create(placement);
    ASSERT_NE(view, nullptr);
    view->SetVisible(true);
    platform::POINT origin{};
    ASSERT_TRUE(platform::ClientToScreen(g_hMainWnd, &origin));
    int32_t x = 0, y = 0;
    ASSERT_TRUE(view->GetScreenPosition(x, y));
    EXPECT_EQ(x, origin.x + 10);
    EXPECT_EQ(y, origin.y + 20);
    ASSERT_TRUE(platform::SetWindowPos(g_hMainWnd, origin.x + 100, origin.y + 50, 800, 600));
    platform::POINT moved{};
    ASSERT_TRUE(PumpUntil([&] {
        moved = {};
        return platform::ClientToScreen(g_hMainWnd, &moved) && moved.x != origin.x;
    }));
    platform::PumpWebViews();
    ASSERT_TRUE(view->GetScreenPosition(x, y));
    EXPECT_EQ(x, moved.x + 10);
    EXPECT_EQ(y, moved.y + 20);
}

TEST_F(WebPagesTest, FiveBrowsersAtMostAndClosedBrowsersGiveTheirMemoryBack) {
    ScopedMessageTable texts({{kTooManyBrowsersMsg, "Too many browsers."}});
    testsupport::HttpLoopbackServer server;
    server.SetReply("/page", Html("<p>page</p>"));
    const std::string page = server.Url("/page");

    std::vector<CWebBrowser*> five;
    for (int i = 0; i < 5; ++i) five.push_back(windows_.CreateWebBrowser(320, 240));
    for (CWebBrowser* browser : five) ASSERT_NE(browser, nullptr);
    EXPECT_EQ(windows_.CreateWebBrowser(320, 240), nullptr);
    ASSERT_FALSE(windows_.chatLines.empty());
    EXPECT_EQ(windows_.chatLines.back(), "Too many browsers.");
    EXPECT_EQ(platform::LiveWebViewCount(), 5);
    // The shared browser is one beside the five.
    EXPECT_NE(windows_.GetMainWebBrowser(320, 240), nullptr);
    EXPECT_EQ(platform::LiveWebViewCount(), 6);
    windows_.CloseAllBrowsers();
    ASSERT_TRUE(PumpUntil([] { return platform::LiveWebViewCount() == 0; }));

    // Open a browser, show a page, close it; again and again.
    auto cycle = [&] {
        CWebBrowser* browser = windows_.CreateWebBrowser(320, 240);
        if (!browser || !browser->Navigate(page)) return false;
        if (!PumpUntil([&] { return browser->GetLocationURL() == page; })) return false;
        windows_.QueueWebBrowserClose(browser->GetHostWindow());
        return PumpUntil([&] { return windows_.GetWebBrowserCount() == 0 && platform::LiveWebViewCount() == 0; });
    };
    constexpr int kWarmUp = 10, kCycles = 50;
    for (int i = 0; i < kWarmUp; ++i) ASSERT_TRUE(cycle()) << "warm-up " << i;
    const size_t heapBefore = LiveHeapBytes(), residentBefore = ResidentBytes();
    for (int i = 0; i < kCycles; ++i) ASSERT_TRUE(cycle()) << "cycle " << i;
    const size_t heapAfter = LiveHeapBytes(), residentAfter = ResidentBytes();
    const auto grown = [](size_t before, size_t after) { return after > before ? (after - before) >> 20 : 0; };
    // A browser's own share is several megabytes: fifty kept would be far more.
    EXPECT_LT(grown(heapBefore, heapAfter), 24u) << "heap " << (heapBefore >> 20) << " MB -> " << (heapAfter >> 20);
    // The sanitizer's quarantine of freed blocks is resident too, up to its
    // limit; beyond that, what stays is kept memory.
    EXPECT_LT(grown(residentBefore, residentAfter), 320u)
        << "resident " << (residentBefore >> 20) << " MB -> " << (residentAfter >> 20);
}

TEST_F(WebPagesTest, TheSampleWorldsPagesShowInsideTheGame) {
    sample::SampleServer::Options options;
    sample::SampleServer sampleServer(options);
    const uint16_t port = sampleServer.Listening().pages;
    ASSERT_NE(port, 0);
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    CWebBrowser* browser = windows_.GetMainWebBrowser(640, 480);
    ASSERT_NE(browser, nullptr);
    // The game's page, then the sign-in that ends on the success page (here
    // not on the link's own port, so the browser stays open to be read).
    ASSERT_TRUE(browser->Navigate(base + sample::kGamePagePath));
    ASSERT_TRUE(PumpUntil([&] { return browser->GetLocationURL() == base + "/"; }));
    ASSERT_TRUE(browser->Navigate(base + sample::kSignInPath + "?AID=2000001&AuthToken=abc"));
    ASSERT_TRUE(PumpUntil([&] { return browser->GetLocationURL() == base + sample::kLinkSuccessPath; }))
        << browser->GetLocationURL();
    ASSERT_TRUE(browser->Navigate(base + sample::kSignInPath + "?AID=2000001"));
    ASSERT_TRUE(PumpUntil([&] { return browser->GetLocationURL() == base + sample::kLinkFailPath; }))
        << browser->GetLocationURL();
}

}  // namespace
