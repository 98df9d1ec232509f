// The mail list drawn on page 20 of a box of 500 mails against page 0: the
// row walk skips the earlier pages' mails every frame.
#include <benchmark/benchmark.h>

#include <string>

#include "base/bytewriter.h"
#include "contents/vumal/vumalsystemmgr.h"
#include "interleaved.h"
#include "platform/clock.h"
#include "support/recording_renderer.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uivumalwnds.h"

namespace {

constexpr int kMails = 500;
constexpr int kFarPage = 20;
constexpr int64_t kBenchNow = 1'800'000'000;

// Every mail of box 0 in one list of the form that names its box.
std::vector<uint8_t> FullBox() {
    ByteWriter w;
    w.U16(0x0AC2).U16(0).U8(1);
    for (int i = 0; i < kMails; ++i) {
        const std::string title = "Mail number " + std::to_string(i);
        w.U8(0).I64(1000 + i).U8(i % 2).U8(i % 3 == 0 ? 4 : 0).FixedString("Oswin", 24).I32(86400 * 10);
        w.I16(static_cast<int16_t>(title.size())).Bytes(title);
    }
    return w.Take();
}

void ToPage(UIVumalInboxWnd& inbox, int page) {
    inbox.ResetList();
    for (int i = 0; i < page; ++i) inbox.NextPage();
}

void BM_MailListFarPageAgainstFirstPage(benchmark::State& state) {
    ScopedRecordingRenderer renderer{1024, 768};
    platform::SetCalendarTimeSource([] { return kBenchNow; });
    const bool madeStore = CVumalSystemMgr::CreateInstance();
    UIWindowMgr windows;
    UIWindowMgr* previous = UIWindowMgr::ReplaceInstance(&windows);
    RegisterVumalWindows();
    {
        auto* inbox = dynamic_cast<UIVumalInboxWnd*>(windows.MakeWindow(UIVumalInboxWnd::kWindowId));
        InstanceCVumalSystemMgr()->ReadAllBoxesList(FullBox(), kBenchNow);
        if (inbox) {
            effectbench::RunInterleaved(
                state,
                [&] {
                    ToPage(*inbox, kFarPage);
                    inbox->OnDraw();
                },
                [&] {
                    ToPage(*inbox, 0);
                    inbox->OnDraw();
                });
        }
    }
    windows.DeleteAllWindows();
    windows.ProcessPostDeletes();
    for (int32_t id : {UIVumalInboxWnd::kWindowId, UIVumalComposeWnd::kWindowId, UIVumalContentsWnd::kWindowId})
        UIWindowMgr::RegisterWindow(id, nullptr);
    UIWindowMgr::ReplaceInstance(previous);
    if (madeStore) CVumalSystemMgr::DestroyInstance();
    platform::SetCalendarTimeSource(nullptr);
}
// Ratio: the mail list drawn on page 20 over the same list drawn on page 0;
// 1 would say drawing a far page costs no more than the first (the row walk
// does not pay for the pages it skips).
BENCHMARK(BM_MailListFarPageAgainstFirstPage)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
