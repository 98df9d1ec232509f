#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <utility>
#include <vector>

#include "app/shellglobals.h"
#include "app/webbrowser.h"
#include "base/msgstringtable.h"
#include "ui/uiwindow.h"
#include "platform/browser.h"
#include "platform/webview_gtk.h"
#include "platform/window.h"
#include "support/fake_browser_control.h"
#include "ui/uiwindowmgr.h"

namespace {

using FakeControl = testsupport::FakeBrowserControl;

struct LinkWindow : UIWindow {
    std::vector<intptr_t> results;
    intptr_t SendMsg(UIWindow*, int32_t message, intptr_t value1, intptr_t, intptr_t, intptr_t) override {
        if (message == CWebBrowser::kMsgSnsLinkResult) results.push_back(value1);
        return 0;
    }
};

struct BrowserTestWindows : UIWindowMgr {
    std::vector<platform::HWND> closes;
    int boxes = 0;
    std::vector<std::pair<std::string, intptr_t>> chatLines;
    LinkWindow link;
    intptr_t SendMsg(int32_t message, intptr_t value1, intptr_t value2, intptr_t, intptr_t) override {
        if (message == MSG_CHAT_LINE) chatLines.emplace_back(reinterpret_cast<const char*>(value1), value2);
        return 0;
    }
    UIWindow* GetWindow(int32_t id) override { return id == WID_SNS_LINK ? &link : nullptr; }
    void QueueWebBrowserClose(platform::HWND host) override { closes.push_back(host); }
    void ShowMessageBox(const std::string&, int32_t, int32_t, int32_t, uint32_t, const std::string&, int32_t, int32_t,
                        const char*) override {
        ++boxes;
    }
};

class WebBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = UIWindowMgr::ReplaceInstance(&windows);
        CWebBrowser::SetControlFactory([this] {
            auto c = std::make_unique<FakeControl>();
            control = c.get();
            return c;
        });
        ASSERT_TRUE(browser.CreateChild(nullptr, 400, 300));
        SnsLinked = false;
    }
    void TearDown() override {
        CWebBrowser::SetControlFactory(nullptr);
        UIWindowMgr::ReplaceInstance(previous);
    }

    BrowserTestWindows windows;
    UIWindowMgr* previous = nullptr;
    FakeControl* control = nullptr;
    CWebBrowser browser;
};

}  // namespace

TEST_F(WebBrowserTest, LinkSucceedsOnlyOnTheLinkServersOwnPage) {
    ASSERT_TRUE(browser.Navigate("http://link.example.net:3000/auth?user=1"));
    EXPECT_EQ(browser.GetCallbackPrefix(), "http://link.example.net");
    // The sign-in page, on the network's host or on the link service's own
    // (as the sample world serves it): keep waiting.
    for (const char* signIn : {"https://api.twitter.com/oauth/authenticate?token=x",
                               "http://link.example.net:3000/oauth/authenticate?oauth_token=x"}) {
        control->location = signIn;
        browser.OnProcess();
        EXPECT_TRUE(windows.closes.empty()) << signIn;
        EXPECT_TRUE(windows.chatLines.empty()) << signIn;
    }

    control->location = "http://link.example.net:3000/success?id=5";
    browser.OnProcess();
    EXPECT_TRUE(SnsLinked);
    EXPECT_EQ(windows.link.results, (std::vector<intptr_t>{1}));
    ASSERT_EQ(windows.closes.size(), 1u);
    EXPECT_EQ(windows.closes[0], browser.GetHostWindow());
    EXPECT_TRUE(browser.IsOwnWindow(browser.GetHostWindow()));
}

TEST_F(WebBrowserTest, FailurePageAndForeignPages) {
    browser.Navigate("http://link.example.net:3000/auth");
    control->location = "http://link.example.net:3000/fail";
    browser.OnProcess();
    EXPECT_FALSE(SnsLinked);
    EXPECT_EQ(windows.boxes, 1);
    EXPECT_EQ(windows.link.results, (std::vector<intptr_t>{0}));

    // A page elsewhere that merely carries the success address is not the
    // result: the browser is closed as for any unexpected page.
    browser.Navigate("http://link.example.net:3000/auth");
    control->location = "http://evil.example.org/?next=http://link.example.net:3000/success";
    browser.OnProcess();
    EXPECT_FALSE(SnsLinked);
    EXPECT_EQ(windows.link.results.size(), 1u);
    EXPECT_EQ(windows.closes.size(), 2u);
    // The player is told why the page went away.
    ASSERT_EQ(windows.chatLines.size(), 1u);
    EXPECT_STREQ(windows.chatLines[0].first.c_str(), MsgStr(3233));
    EXPECT_EQ(windows.chatLines[0].second, 255);
}

TEST(WebBrowserLinkPage, SchemeHostAndPortMustMatch) {
    const std::string prefix = "http://link.example.net";
    struct Case {
        const char* location;
        bool success;
    } cases[] = {
        {"http://link.example.net:3000/success", true},
        {"http://LINK.example.net:3000/success#x", true},
        {"http://link.example.net:3000/successful", false},
        {"https://link.example.net:3000/success", false},
        {"http://link.example.net:3001/success", false},
        {"http://link.example.net.evil.org:3000/success", false},
        {"http://user@link.example.net:3000/success", false},
        {"http://link.example.net/success", false},
        {"garbage", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CWebBrowser::IsLinkResultPage(prefix, c.location, "success"), c.success) << c.location;
}

TEST_F(WebBrowserTest, AddressWithoutThePortNeverReportsAResult) {
    browser.Navigate("http://link.example.net:3000/auth");
    browser.Navigate("http://www.example.com/news");
    EXPECT_TRUE(browser.GetCallbackPrefix().empty());
    control->location = "http://link.example.net:3000/success";
    browser.OnProcess();
    EXPECT_FALSE(SnsLinked);
    EXPECT_TRUE(windows.closes.empty());
}

TEST_F(WebBrowserTest, ControlOneSmallerThanTheScreen) {
    int32_t sw = platform::GetSystemMetrics(platform::SM_CXSCREEN);
    int32_t sh = platform::GetSystemMetrics(platform::SM_CYSCREEN);
    browser.Resize(sw, sh);
    EXPECT_EQ(browser.GetControlWidth(), sw - 1);
    EXPECT_EQ(browser.GetControlHeight(), sh - 1);
    browser.Resize(640, 480);
    EXPECT_EQ(control->w, 640);
    EXPECT_EQ(control->h, 480);
}

// What the page and the player asked of the control is done on the next
// frame, also while the browser is hidden: an address typed into the address
// bar is navigated (and is the new link prefix), a page's own new window
// becomes a pop-up browser of the manager at 70 % of the screen showing the
// address, and a closed window queues the browser's close.
TEST_F(WebBrowserTest, RequestsOfThePageAndThePlayerAreDoneOnTheNextFrame) {
    FakeControl* own = control;
    ASSERT_TRUE(browser.Navigate("http://pages.example.net/"));
    browser.SetVisible(false);
    own->entered = {"http://link.example.net:3000/auth?AID=3"};
    own->newWindows = {"http://pages.example.net/news"};
    own->closeRequested = true;
    browser.OnProcess();
    EXPECT_EQ(own->navigated.back(), "http://link.example.net:3000/auth?AID=3");
    EXPECT_EQ(browser.GetCallbackPrefix(), "http://link.example.net");
    EXPECT_EQ(windows.closes, (std::vector<platform::HWND>{browser.GetHostWindow()}));
    ASSERT_EQ(windows.GetWebBrowserCount(), 1);
    ASSERT_NE(control, own) << "the pop-up's own control";
    EXPECT_EQ(control->navigated, (std::vector<std::string>{"http://pages.example.net/news"}));
    int32_t w = 0, h = 0;
    CWebBrowser::NewWindowSize(w, h);
    EXPECT_EQ(control->w, w);
    EXPECT_EQ(control->h, h);
    // Taken once.
    browser.OnProcess();
    EXPECT_EQ(windows.GetWebBrowserCount(), 1);
    EXPECT_EQ(windows.closes.size(), 1u);
}

// With a control that has an address bar, the bar shows the address navigated
// to and takes its height from the page area; the host keeps its size.
TEST_F(WebBrowserTest, TheAddressBarTakesItsHeightFromThePage) {
    control->barHeight = 28;
    browser.Resize(400, 300);
    ASSERT_TRUE(browser.Navigate("http://pages.example.net/"));
    EXPECT_EQ(control->addressText, "http://pages.example.net/");
    browser.ShowAddressBar(true);
    EXPECT_TRUE(browser.IsAddressBarShown());
    EXPECT_EQ(control->h, 272);
    browser.ShowAddressBar(false);
    EXPECT_EQ(control->h, 300);
}

// Each browser says on the debugger output when it is made and when it goes.
TEST(WebBrowserLife, MadeAndDestroyedOnTheDebuggerOutput) {
    testing::internal::CaptureStderr();
    { CWebBrowser browser; }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "CWebBrowser() \n~CWebBrowser() \n");
}

// A game drawn on no display (SDL's dummy driver, as the tests run) has no
// window for a web view to stand over: pages go to the user's own browser,
// whose page is never read back, and no address bar is shown.
TEST(WebBrowserFallback, WithoutADisplayForTheGamePagesOpenInTheUsersBrowser) {
    platform::WindowDesc desc;
    desc.visible = false;
    platform::HWND window = platform::CreateAppWindow(desc);
    ASSERT_NE(window, nullptr);
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "dummy");
    EXPECT_FALSE(CWebBrowser::UsesWebView());
    platform::RecordingBrowser opened;
    {
        CWebBrowser browser;
        ASSERT_TRUE(browser.CreateChild(window, 400, 300));
        EXPECT_EQ(platform::LiveWebViewCount(), 0);
        EXPECT_TRUE(browser.Navigate("https://pages.example.net:3000/auth?AID=1"));
        EXPECT_EQ(opened.Opened(), (std::vector<std::string>{"https://pages.example.net:3000/auth?AID=1"}));
        browser.ShowAddressBar(true);
        EXPECT_FALSE(browser.IsAddressBarShown());
        CWebBrowser::ProcessControls();
        browser.OnProcess();
        EXPECT_EQ(browser.GetLocationURL(), "");
    }
    platform::DestroyWindow(window);
}
