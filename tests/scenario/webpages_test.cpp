// The social link on the sample world, as a player starts it: on the field
// the social posting window opens, and a click on its connect box shows the
// network's sign-in page inside the game (the web view's window stands over
// the game window; the link's sign-in, asked with the player's account and
// login token, sent it there). The page moves on to the link's result page
// by itself (a script's location.replace), and the game reads it: the link
// completes, or is refused with its box. The real program on the display with
// the real web view, against the sample server and its web pages; the program
// ends without a system box and without a fault of the libraries it shares
// with the web view.
//
// The pages are on port 3000 (the link's result pages are told by it) of a
// loopback address of this test's own, so that parallel test programs and a
// sample server the user runs keep theirs. The result pages are answered only
// once the road has seen the sign-in page shown: the sign-in moves on by
// itself, and nothing of the road depends on how fast it does.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/client.h"
#include "app/mainwindow.h"
#include "app/shellglobals.h"
#include "app/webbrowser.h"
#include "clientdata/clientdata.h"
#include "platform/webview_gtk.h"
#include "platform/window.h"
#include "scenario/scenario_driver.h"
#include "scenario/scenario_sampleworld.h"
#include "scenario/scenario_steps.h"
#include "support/client_run.h"
#include "support/realdisplay.h"
#include "support/sampleserver.h"
#include "support/sampleworld.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiconnecttwitterwnd.h"

namespace {

using namespace std::chrono_literals;

// The link's result pages wait here until the road lets them go.
class LinkResultHold {
public:
    void Wait() {
        std::unique_lock lock(mutex_);
        // Only a guard against a hang: the road lets go, or its own limit ends it first.
        changed_.wait_for(lock, 600s, [this] { return released_; });
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool released_ = false;
};

// The sample world with its pages on port 3000 of an address of the loopback
// network that no other test program picks.
struct LinkWorld {
    explicit LinkWorld(bool linkRefused) {
        run.SetTipsAtStartup(false);
        const uint32_t base = 0x7F000000u | (static_cast<uint32_t>(getpid()) & 0xFFFFu) << 8;
        for (uint32_t host = 2; host < 250 && !server; ++host) {
            sample::SampleServer::Options options;
            options.ports.pages = sample::kPagesPort;
            options.pagesAddress = base | host;
            options.beforeLinkResult = [this] { hold.Wait(); };
            options.linkRefused = linkRefused;
            try {
                server.emplace(options);
            } catch (const std::runtime_error& e) {
                error = e.what();
            }
        }
        if (!server) return;
        ports = server->Listening();
        tokenPort.emplace(ports.altLogin);
        error.clear();
        ready = sample::WriteSampleWorld(run.dir.Path(), ports.account, &error, ports.accountData, server->PagesHost());
    }
    ~LinkWorld() { hold.Release(); }
    LinkWorld(const LinkWorld&) = delete;
    LinkWorld& operator=(const LinkWorld&) = delete;

    std::string Site() const { return "http://" + server->PagesHost() + ":" + std::to_string(sample::kPagesPort); }

    ClientRun run;
    LinkResultHold hold;
    std::optional<sample::SampleServer> server;
    sample::SampleServer::Ports ports;
    std::optional<ScenarioTokenPort> tokenPort;
    std::string error;
    bool ready = false;
};

UIConnectTwitterWnd* PostingWindow() { return ScenarioWindow<UIConnectTwitterWnd>(UIConnectTwitterWnd::kWindowId); }

CWebBrowser* SignInBrowser() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows && g_hMainWnd ? windows->FindWebBrowserByOwner(g_hMainWnd) : nullptr;
}

// The one page's window, shown by the display and lying over the game window.
bool PageWindowOverTheGame() {
    const std::vector<platform::WebViewOnScreen> views = platform::LiveWebViews();
    platform::POINT origin{};
    platform::RECT client{};
    if (views.size() != 1 || !views[0].mapped || !platform::ClientToScreen(g_hMainWnd, &origin) ||
        !platform::GetClientRect(g_hMainWnd, &client))
        return false;
    const platform::WebViewOnScreen& view = views[0];
    return view.width > 0 && view.height > 0 && view.x >= origin.x && view.y >= origin.y &&
           view.x + view.width <= origin.x + client.right && view.y + view.height <= origin.y + client.bottom;
}

// How the network's sign-in page ends: on the success page, the link made
// and the connect box ticked; or on the failure page, with the box that says so.
struct LinkEnding {
    const char* name;
    bool refused;
    const char* resultPath;
};

void PrintTo(const LinkEnding& ending, std::ostream* out) { *out << ending.name; }

class SocialLinkRoad : public ::testing::TestWithParam<LinkEnding> {
protected:
    void SetUp() override {
        if (!platform::WebViewBuiltIn()) GTEST_SKIP() << "built without WebKitGTK";
        if (!UseRealDisplay()) GTEST_SKIP() << "no display to draw on (run under Xvfb)";
        mesaKeepsItsMemory.emplace();
        SnsLinked = false;
        world.emplace(GetParam().refused);
        ASSERT_TRUE(world->ready) << world->error;
        road.emplace(std::chrono::seconds(180));
        ScenarioLogIn(*road);
    }
    void TearDown() override {
        if (world && world->server) {
            EXPECT_EQ(world->server->NotUnderstood(), std::vector<std::string>{});
        }
        SnsLinked = false;
    }

    std::optional<ScopedLeakCheckOff> mesaKeepsItsMemory;
    std::optional<LinkWorld> world;
    std::optional<ScenarioDriver> road;
};

TEST_P(SocialLinkRoad, TheSignInShowsInsideTheGameAndMovesOnToTheLinksResult) {
    const LinkEnding& ending = GetParam();
    const bool linked = !ending.refused;
    const std::string site = world->Site();
    const std::string networkSignIn = site + sample::kNetworkSignInPath + "?account=";
    auto accountId = std::make_shared<int32_t>(0);
    auto boxesBefore = std::make_shared<int32_t>(0);
    // The addresses the sign-in's browser showed, frame by frame, while it lived.
    auto seen = std::make_shared<std::vector<std::string>>();
    auto watch = [seen] {
        const CWebBrowser* browser = SignInBrowser();
        const std::string location = browser ? browser->GetLocationURL() : std::string();
        if (!location.empty() && (seen->empty() || seen->back() != location)) seen->push_back(location);
    };
    road->Observe([] {
        const CWebBrowser* browser = SignInBrowser();
        return browser ? "the page: " + browser->GetLocationURL() : std::string("no page");
    });

    // No key, menu icon or chat command of the game opens the posting window
    // (the menu bar's entry for it has no icon): the road opens it as the
    // window manager makes it.
    road->Then("the player on the field opens the social posting window", ScenarioOnField,
               [] { InstanceUIWindowMgr()->MakeWindow(UIConnectTwitterWnd::kWindowId); });
    road->Then("the posting window shows its connect box unticked",
               [] {
                   const UIConnectTwitterWnd* post = PostingWindow();
                   return post && post->m_connectBox && post->m_connectBox->GetCheck() == 0 && !SnsLinked;
               },
               [accountId, boxesBefore] {
                   *accountId = static_cast<int32_t>(InstanceCClientData()->m_accountId);
                   *boxesBefore = InstanceUIWindowMgr()->GetMessageBoxCount();
                   ScenarioClickMiddle(PostingWindow()->m_connectBox);
               });
    road->Then("the network's sign-in page shows inside the game, its window over the game window",
               [watch, networkSignIn] {
                   watch();
                   const CWebBrowser* browser = SignInBrowser();
                   return browser && browser->GetLocationURL().rfind(networkSignIn, 0) == 0 &&
                          PageWindowOverTheGame() && platform::LiveWebViews()[0].location == browser->GetLocationURL();
               },
               [this] { world->hold.Release(); });
    // The result page closes the browser and its page at once.
    road->Then(linked ? "the page moves on to the success page: the link is made and the connect box ticked"
                      : "the page moves on to the failure page: a box says so and the connect box stays unticked",
               [watch, linked, boxesBefore] {
                   watch();
                   const UIConnectTwitterWnd* post = PostingWindow();
                   return !SignInBrowser() && platform::LiveWebViewCount() == 0 && SnsLinked == linked && post &&
                          post->m_connectBox && post->m_connectBox->GetCheck() == (linked ? 1 : 0) &&
                          InstanceUIWindowMgr()->GetMessageBoxCount() == *boxesBefore + (linked ? 0 : 1);
               },
               [] { ScenarioDriver::CloseWindow(); });
    road->Install();

    EXPECT_EQ(RunClient(""), 0);
    std::string pages;
    for (const std::string& path : world->server->PageRequests()) pages += " " + path;
    std::string shown;
    for (const std::string& location : *seen) shown += " " + location;
    EXPECT_TRUE(road->Finished()) << "waited for: " << road->Waiting() << "\nsteps:\n"
                                  << road->Account() << "pages asked:" << pages << "\npages shown:" << shown
                                  << "\nlinked: " << SnsLinked;
    EXPECT_FALSE(road->TimedOut());
    EXPECT_TRUE(CWebBrowser::UsesWebView()) << "the program chose the web view on the display";

    // The link's sign-in was asked with the player's account and login token;
    // it sent the browser on to the network's sign-in page, the first page
    // shown, and that page to the result page.
    const std::vector<std::string> requests = world->server->PageRequests();
    const auto asked = std::find_if(requests.begin(), requests.end(), [](const std::string& path) {
        return path.rfind(std::string(sample::kSignInPath) + "?", 0) == 0;
    });
    ASSERT_NE(asked, requests.end());
    EXPECT_EQ(*asked, std::string(sample::kSignInPath) + "?AID=" + std::to_string(*accountId) +
                          "&AuthToken=" + sample::SampleServer::kWebToken);
    const std::string networkPage = std::string(sample::kNetworkSignInPath) + "?account=" + std::to_string(*accountId);
    const auto network = std::find(asked, requests.end(), networkPage);
    ASSERT_NE(network, requests.end()) << pages;
    EXPECT_NE(std::find(network, requests.end(), ending.resultPath), requests.end()) << pages;
    ASSERT_FALSE(seen->empty());
    EXPECT_EQ((*seen)[0], site + networkPage);
    for (const platform::MessageBoxRecord& box : world->run.boxes.Boxes())
        ADD_FAILURE() << "a box titled \"" << box.caption << "\": " << box.text;
}

INSTANTIATE_TEST_SUITE_P(Endings, SocialLinkRoad,
                         ::testing::Values(LinkEnding{"Linked", false, sample::kLinkSuccessPath},
                                           LinkEnding{"Refused", true, sample::kLinkFailPath}),
                         [](const ::testing::TestParamInfo<LinkEnding>& info) { return std::string(info.param.name); });

}  // namespace
