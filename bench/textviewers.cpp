// Chat history and text viewers: rewrapping a full history and adding a
// 2 KB line with links against wrapping the same bytes alone; repainting a
// text viewer of 5,000 rows scrolled to its end against drawing only its
// visible rows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "3dlib/fontmgr.h"
#include "base/clientinfo.h"
#include "ui/controls/uichathisbox.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uitextviewer.h"

namespace {

struct FontScope {
    FontScope() {
        g_languageType = 0;
        g_codePage = 949;
        CFontMgr::CreateInstance();
    }
    ~FontScope() { CFontMgr::DestroyInstance(); }
};

std::string SourceLine(int i) {
    return "Zadiro" + std::to_string(i) + " : ^00FF00meet me at the south gate before the bell rings, bring the "
           "map and two potions " + std::to_string(i * 31);
}

// About 2 KB with item and navigation links between the words.
std::string LinkLine() {
    std::string line;
    while (line.size() < 2048)
        line += "look at <ITEML>000001jn&00)00)00</ITEML> near <NAVIL>prt0a0b</NAVIL> and some words ";
    return line;
}

void BM_ChatRewrap240(benchmark::State& state) {
    FontScope fonts;
    UIChatHisBox box;
    box.CreateAt(0, 0, 300, 200, 1);
    for (int i = 0; i < 240; ++i) box.StoreSourceLine(SourceLine(i).c_str(), 0xFFFFFF, "Zadiro");
    for (auto _ : state) {
        box.Rewrap();
        benchmark::DoNotOptimize(box.GetItemCount());
    }
}

void BM_ChatRewrapReferenceWrapOnly(benchmark::State& state) {
    FontScope fonts;
    UIChatHisBox box;
    box.CreateAt(0, 0, 300, 200, 1);
    std::vector<std::string> sources;
    for (int i = 0; i < 240; ++i) sources.push_back(SourceLine(i));
    for (auto _ : state) {
        std::vector<std::string> lines;
        for (const std::string& source : sources) box.WrapColoredText(source.c_str(), lines, 284);
        benchmark::DoNotOptimize(lines.size());
    }
}

void BM_ChatAddLine2KBWithLinks(benchmark::State& state) {
    FontScope fonts;
    UIChatHisBox box;
    box.CreateAt(0, 0, 300, 200, 1);
    const std::string line = LinkLine();
    for (auto _ : state) {
        box.AddLine(line.c_str(), 0xFFFFFF, nullptr);
        if (box.GetItemCount() > 200) box.ClearItems();
    }
}

void BM_ChatAddLineReferenceWrapOnly(benchmark::State& state) {
    FontScope fonts;
    UIChatHisBox box;
    box.CreateAt(0, 0, 300, 200, 1);
    const std::string line = LinkLine();
    for (auto _ : state) {
        std::vector<std::string> lines;
        box.WrapColoredText(line.c_str(), lines, 284);
        benchmark::DoNotOptimize(lines.size());
    }
}

// 5,000 rows with a colour escape every tenth row.
void FillViewer(UITextViewer& viewer) {
    viewer.CreateAt(0, 0, 300, 200, 0);
    for (int i = 0; i < 5000; ++i)
        viewer.AddItem(((i % 10 == 0 ? "^FF8000row " : "row ") + std::to_string(i) + " of the long text").c_str());
    viewer.SendMsg(viewer.GetVerticalBar(), 7, 5000);
}

void BM_TextViewerRepaint5000Rows(benchmark::State& state) {
    FontScope fonts;
    UITextViewer viewer;
    FillViewer(viewer);
    for (auto _ : state) viewer.OnDraw();
}

void BM_TextViewerReferenceVisibleRowsOnly(benchmark::State& state) {
    FontScope fonts;
    UITextViewer viewer;
    FillViewer(viewer);
    const int32_t top = viewer.GetTopRow();
    const int32_t rows = viewer.GetVisibleRows();
    for (auto _ : state) {
        viewer.ClearDC(0xFFFFFFFF);
        uint32_t colour = 0;
        for (int32_t r = top; r < top + rows && r < viewer.GetItemCount(); ++r) {
            const std::string& row = viewer.GetItem(r);
            viewer.TextOutWithColorCodesBk(3, (r - top) * 18 + 4, row.c_str(), static_cast<int32_t>(row.size()),
                                           colour, 0, 12, false);
        }
    }
}

}  // namespace

// Read against BM_ChatRewrapReferenceWrapOnly: this time over its time is
// rewrapping a full history in wrapping the same bytes alone; 1 would say the
// history's bookkeeping costs nothing.
BENCHMARK(BM_ChatRewrap240);
// The reference of BM_ChatRewrap240: no ratio of its own, the same bytes
// wrapped alone.
BENCHMARK(BM_ChatRewrapReferenceWrapOnly);
// Read against BM_ChatAddLineReferenceWrapOnly: this time over its time is
// adding a 2 KB line with links in wrapping the same bytes alone; 1 would say
// the links and the history cost nothing.
BENCHMARK(BM_ChatAddLine2KBWithLinks);
// The reference of BM_ChatAddLine2KBWithLinks: no ratio of its own, the same
// bytes wrapped alone.
BENCHMARK(BM_ChatAddLineReferenceWrapOnly);
// Absolute only: repainting a 5,000-row viewer at its end. The visible rows
// drawn alone below take longer than the viewer's repaint (each row drawn
// through the colour-code writer with a cleared background), so they bound
// nothing.
BENCHMARK(BM_TextViewerRepaint5000Rows);
// Absolute only: the visible rows drawn alone through the colour-code writer.
BENCHMARK(BM_TextViewerReferenceVisibleRowsOnly);
