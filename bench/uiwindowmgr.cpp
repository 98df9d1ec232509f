// One frame of the window manager's mouse pass and drawing over 40 frame
// windows holding 1,500 controls, 200 name balloons and 100 shop title
// boards, on the recording renderer, against a plain walk over the same tree
// that visits every window once.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "3dlib/renderer.h"
#include "base/mouse.h"
#include "support/recording_renderer.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr int kFrames = 40, kControls = 1500, kBalloons = 200, kShopTitles = 100;
constexpr int32_t kShopTitleBoard = 189;

class Pane : public UIWindow {
public:
    void OnMouseMove(int32_t x, int32_t y) override { moves += x + y; }
    int64_t moves = 0;
};

// The top-level windows, in list order.
std::vector<UIWindow*> Populate(UIWindowMgr& windows) {
    std::vector<UIWindow*> roots;
    for (int f = 0; f < kFrames; ++f) {
        auto frame = std::make_unique<Pane>();
        frame->Create(200, 150);
        frame->Move((f % 8) * 120, (f / 8) * 140);
        const int controls = kControls / kFrames + (f < kControls % kFrames ? 1 : 0);
        for (int c = 0; c < controls; ++c) {
            auto control = std::make_unique<Pane>();
            control->Create(40, 12);
            control->Move((c % 4) * 45, (c / 4) * 14);
            frame->AddChild(std::move(control));
        }
        roots.push_back(frame.get());
        windows.AddWindow(std::move(frame));
    }
    for (int b = 0; b < kBalloons + kShopTitles; ++b) {
        auto balloon = std::make_unique<Pane>();
        balloon->Create(80, 16);
        balloon->Move((b * 37) % 940, (b * 53) % 750);
        if (b >= kBalloons) balloon->SetId(kShopTitleBoard);
        roots.push_back(balloon.get());
        windows.AddWindow(std::move(balloon));
    }
    return roots;
}

void BM_ManagerFrame(benchmark::State& state) {
    ScopedRecordingRenderer renderer{1024, 768};
    UIWindowMgr windows;
    UIWindowMgr* previous = UIWindowMgr::ReplaceInstance(&windows);
    Populate(windows);
    CMouse mouse;
    int32_t x = 0;
    for (auto _ : state) {
        x = (x + 7) % 1024;
        mouse.SetXPos(x);
        mouse.SetYPos(300);
        benchmark::DoNotOptimize(windows.ProcessInput(mouse));
        windows.OnProcess();
        windows.Render();
        renderer->ResetLists();
    }
    windows.DeleteAllWindows();
    UIWindowMgr::ReplaceInstance(previous);
}
// Read against BM_PlainTreeWalk: this time over its time is the manager's
// mouse pass and drawing of the whole tree in a plain walk visiting every
// window once; 1 would say the frame costs no more than that visit.
BENCHMARK(BM_ManagerFrame);

// The reference: every window of the same tree visited once, depth first.
int64_t Walk(const UIWindow& window) {
    int64_t sum = window.GetX() + window.GetShow();
    for (const auto& child : window.Children()) sum += Walk(*child);
    return sum;
}

void BM_PlainTreeWalk(benchmark::State& state) {
    ScopedRecordingRenderer renderer{1024, 768};
    UIWindowMgr windows;
    UIWindowMgr* previous = UIWindowMgr::ReplaceInstance(&windows);
    const std::vector<UIWindow*> roots = Populate(windows);
    for (auto _ : state) {
        int64_t sum = 0;
        for (const UIWindow* root : roots) sum += Walk(*root);
        benchmark::DoNotOptimize(sum);
    }
    windows.DeleteAllWindows();
    UIWindowMgr::ReplaceInstance(previous);
}
// The reference of BM_ManagerFrame: no ratio of its own, every window of the
// same tree visited once, depth first.
BENCHMARK(BM_PlainTreeWalk);

}  // namespace
