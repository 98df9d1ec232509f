// One frame of 50 signboards over map cells: each board projects its place,
// moves its window there and the window draws itself, against the same
// windows drawn where they stand without projection, in the same loop. The
// counter frame_share is the work's part of a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/matrix.h"
#include "3dlib/renderer.h"
#include "contents/signboard/signboardobjects.h"
#include "interleaved.h"
#include "support/recording_renderer.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr int kBoards = 50;
constexpr double kFrameSeconds = 1.0 / 60.0;

void BM_SignBoardFrame(benchmark::State& state) {
    ScopedRecordingRenderer renderer{1024, 768};
    UIWindowMgr windows;
    UIWindowMgr* previous = UIWindowMgr::ReplaceInstance(&windows);
    {
        std::vector<std::unique_ptr<C3DCooRendering>> boards;
        for (int i = 0; i < kBoards; ++i) {
            auto board = std::make_unique<C3DCooRendering>(i % 2 == 0 ? C3DCooRendering::KIND_SIGNBOARD
                                                                      : C3DCooRendering::KIND_BITMAP);
            board->m_pos = C3dVector{static_cast<float>(i % 10) * 10.0f - 50.0f, 0.0f,
                                     static_cast<float>(i / 10) * 10.0f + 100.0f};
            board->CreateWindow();
            board->SetSignBoardText("Board " + std::to_string(i), "255,220,120");
            boards.push_back(std::move(board));
        }
        C3dMatrix view;
        view.MakeTranslate(0.0f, 0.0f, 200.0f);
        double seconds = 0.0;
        const auto drawWindows = [&] {
            for (const auto& board : boards)
                if (UIWindow* window = board->GetWindow()) {
                    window->Invalidate();
                    window->Render(true);
                }
        };
        effectbench::RunInterleaved(
            state,
            [&] {
                const auto start = std::chrono::steady_clock::now();
                for (const auto& board : boards) {
                    board->Render(view);
                    board->OnProcess();
                }
                drawWindows();
                seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            },
            drawWindows);
        const double rounds = static_cast<double>(state.iterations());
        if (rounds > 0.0) state.counters["frame_share"] = seconds / rounds / kFrameSeconds;
        boards.clear();
    }
    windows.DeleteAllWindows();
    windows.ProcessPostDeletes();
    UIWindowMgr::ReplaceInstance(previous);
    state.SetItemsProcessed(state.iterations() * kBoards);
}
// Ratio: 50 signboards projecting their places, moving and drawing their
// windows over the same windows drawn where they stand; 1 would say the
// projection and the moves cost nothing. frame_share is the work's part of a
// 16.7 ms frame.
BENCHMARK(BM_SignBoardFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
