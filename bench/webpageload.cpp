// The window manager's browser pass (the pages' own work, then each
// browser's per-frame checks) while the shared browser loads a page from a
// server on the loopback network, frame after frame until the page is shown:
// the time is the worst pass of each load, the counters the mean pass, the
// worst pass of the whole run and the passes per load. A frame of the game is about 16 ms; the rest of it is
// spent between the passes, as the game draws. Needs a display with the web
// view (run under Xvfb); without one the benchmark says so and stops.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "app/mainwindow.h"
#include "app/webbrowser.h"
#include "platform/webview_gtk.h"
#include "platform/window.h"
#include "support/httpserver.h"
#include "support/realdisplay.h"
#include "ui/uiwindowmgr.h"

namespace {

using Clock = std::chrono::steady_clock;

// A page of some weight: a long list, a table and a script that builds more.
std::string HeavyPage() {
    std::string body = "<!DOCTYPE html><html><head><title>Load</title></head><body><ul>";
    for (int i = 0; i < 2000; ++i) body += "<li>Item " + std::to_string(i) + " of the sample list</li>";
    body += "</ul><table>";
    for (int r = 0; r < 200; ++r) {
        body += "<tr>";
        for (int c = 0; c < 10; ++c) body += "<td>" + std::to_string(r * c) + "</td>";
        body += "</tr>";
    }
    body += "</table><script>for (let i = 0; i < 2000; ++i) { const d = document.createElement('div');"
            " d.textContent = 'made ' + i; document.body.appendChild(d); }</script></body></html>";
    return body;
}

void BM_BrowserPassWhileAPageLoads(benchmark::State& state) {
    if (!platform::WebViewBuiltIn()) return state.SkipWithError("built without WebKitGTK");
    if (!UseRealDisplay() || !CWebBrowser::UsesWebView()) return state.SkipWithError("no display for the web view");
    UIWindowMgr windows;
    UIWindowMgr* previous = UIWindowMgr::ReplaceInstance(&windows);
    windows.SetScreenSize(800, 600);
    platform::WindowDesc desc;
    desc.width = 800, desc.height = 600;
    g_hMainWnd = platform::CreateAppWindow(desc);

    testsupport::HttpLoopbackServer server;
    testsupport::HttpReply page;
    page.pieces = {HeavyPage()};
    server.SetReply(page);
    server.SetHeaders("/page", {{"Content-Type", "text/html"}});
    CWebBrowser* browser = windows.GetMainWebBrowser(640, 480);

    constexpr auto kFrame = std::chrono::milliseconds(16);
    constexpr auto kMostPerLoad = std::chrono::seconds(60);
    double passSeconds = 0.0, passes = 0.0, worstOfAll = 0.0;
    int load = 0;
    for (auto _ : state) {
        // A new address each time: nothing comes from the view's cache.
        const std::string address = server.Url("/page?n=" + std::to_string(load++));
        browser->Navigate(address);
        double worst = 0.0;
        const Clock::time_point end = Clock::now() + kMostPerLoad;
        while (browser->GetLocationURL() != address && Clock::now() < end) {
            const Clock::time_point start = Clock::now();
            windows.OnProcess();
            const double pass = std::chrono::duration<double>(Clock::now() - start).count();
            worst = std::max(worst, pass);
            passSeconds += pass;
            passes += 1.0;
            std::this_thread::sleep_until(start + kFrame);
        }
        worstOfAll = std::max(worstOfAll, worst);
        state.SetIterationTime(worst);
    }
    if (passes > 0.0) {
        state.counters["mean_pass_ms"] = passSeconds / passes * 1e3;
        state.counters["worst_pass_ms"] = worstOfAll * 1e3;
        state.counters["passes_per_load"] = passes / static_cast<double>(state.iterations());
    }

    windows.DestroyWebBrowser(browser->GetHostWindow());
    platform::DestroyWindow(g_hMainWnd);
    g_hMainWnd = nullptr;
    UIWindowMgr::ReplaceInstance(previous);
}
BENCHMARK(BM_BrowserPassWhileAPageLoads)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
