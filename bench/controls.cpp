// Controls: shortening a label with "..." to its width (20- and 255-byte
// texts) beside one measure of the same text, and repainting a list box of
// 1,000 rows beside drawing the texts of its visible rows alone; drawing a
// strip of six tabs beside writing its six labels alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "3dlib/fontmgr.h"
#include "base/clientinfo.h"
#include "ui/controls/uilistbox.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitabcontrol.h"

namespace {

struct ControlFonts {
    ControlFonts() {
        g_languageType = 0;
        g_codePage = 949;
        CFontMgr::CreateInstance();
    }
    ~ControlFonts() { CFontMgr::DestroyInstance(); }
};

// Latin words with double-byte syllables ("한글"), cut to the length.
std::string LabelText(size_t length) {
    std::string text;
    while (text.size() < length) text += "Sword of \xC7\xD1\xB1\xDB ";
    text.resize(length);
    if (static_cast<unsigned char>(text.back()) >= 0x80) text.back() = 'x';
    return text;
}

void Ellipsis(benchmark::State& state, size_t length) {
    ControlFonts fonts;
    UIStaticText label;
    label.Create(60, 14);
    const std::string text = LabelText(length);
    for (auto _ : state) {
        label.SetTextEllipsis(text.c_str());
        benchmark::DoNotOptimize(label.GetText().size());
    }
}

void Measure(benchmark::State& state, size_t length) {
    ControlFonts fonts;
    UIStaticText label;
    label.Create(60, 14);
    const std::string text = LabelText(length);
    for (auto _ : state)
        benchmark::DoNotOptimize(label.GetTextWidth(text.c_str(), static_cast<int32_t>(text.size()), 0, 12, false));
}

void BM_SetTextEllipsis20(benchmark::State& state) { Ellipsis(state, 20); }
void BM_GetTextWidth20(benchmark::State& state) { Measure(state, 20); }
void BM_SetTextEllipsis255(benchmark::State& state) { Ellipsis(state, 255); }
void BM_GetTextWidth255(benchmark::State& state) { Measure(state, 255); }
// Read against BM_GetTextWidth20: this time over its time is shortening a
// 20-byte label with "..." in measures of the same text; 1 would say the
// shortening costs one measure.
BENCHMARK(BM_SetTextEllipsis20);
// The reference of BM_SetTextEllipsis20: no ratio of its own, one measure of
// the same 20 bytes.
BENCHMARK(BM_GetTextWidth20);
// Read against BM_GetTextWidth255: this time over its time is shortening a
// 255-byte label with "..." in measures of the same text; 1 would say the
// shortening costs one measure.
BENCHMARK(BM_SetTextEllipsis255);
// The reference of BM_SetTextEllipsis255: no ratio of its own, one measure of
// the same 255 bytes.
BENCHMARK(BM_GetTextWidth255);

std::string RowText(int i) { return "Row " + std::to_string(i) + " of the long list"; }

void BM_ListBoxRepaint1000Rows(benchmark::State& state) {
    ControlFonts fonts;
    UIListBox list;
    list.CreateAt(0, 0, 200, 160, 0);
    for (int i = 0; i < 1000; ++i) list.AddItem(RowText(i).c_str());
    list.SendMsg(nullptr, UIListBoxCore::MSG_SELECT_INDEX, 500);
    for (auto _ : state) {
        list.Invalidate();
        list.Render(true);
    }
}
// Read against BM_ListBoxVisibleRowTextsOnly: this time over its time is the
// repaint of a 1,000-row list in writings of its visible rows' texts; 1 would
// say the repaint does nothing beyond the rows on view.
BENCHMARK(BM_ListBoxRepaint1000Rows);

void BM_ListBoxVisibleRowTextsOnly(benchmark::State& state) {
    ControlFonts fonts;
    UIListBox list;
    list.CreateAt(0, 0, 200, 160, 0);
    const int rows = list.GetVisibleRows();
    std::vector<std::string> texts;
    for (int i = 0; i < rows; ++i) texts.push_back(RowText(500 + i));
    for (auto _ : state) {
        for (int i = 0; i < rows; ++i)
            list.TextOut(2, i * list.GetRowHeight(), texts[static_cast<size_t>(i)].c_str(),
                         static_cast<int32_t>(texts[static_cast<size_t>(i)].size()), 0, 12, 0);
    }
}
// The reference of BM_ListBoxRepaint1000Rows: no ratio of its own, the
// visible rows' texts written alone.
BENCHMARK(BM_ListBoxVisibleRowTextsOnly);

const char* const kBenchTabLabels[] = {"General", "Graphics", "Sound", "Keys", "Chat", "\xC7\xD1\xB1\xDB"};

void BM_TabStripDrawSixTabs(benchmark::State& state) {
    ControlFonts fonts;
    UITabControl strip;
    strip.Init(UITabControl::STYLE_HORIZONTAL_DOWN, 18, 12, false, false, false, 0, 0, 0, 0, 0, 0x808080);
    for (const char* label : kBenchTabLabels) strip.AddTab(label);
    strip.SelectTab(2);
    for (auto _ : state) strip.OnDraw();
}
// Read against BM_TabStripLabelsOnly: this time over its time is the strip's
// draw in writings of its six labels; 1 would say the tabs' frames and
// pictures cost nothing beside their labels.
BENCHMARK(BM_TabStripDrawSixTabs);

// The reference: the six labels alone, written where the strip writes them.
void BM_TabStripLabelsOnly(benchmark::State& state) {
    ControlFonts fonts;
    UITabControl strip;
    strip.Init(UITabControl::STYLE_HORIZONTAL_DOWN, 18, 12, false, false, false, 0, 0, 0, 0, 0, 0x808080);
    for (const char* label : kBenchTabLabels) strip.AddTab(label);
    for (auto _ : state) {
        int32_t i = 0;
        for (const char* label : kBenchTabLabels) strip.TextOut(strip.TabOffset(i++) + 6, 3, label, 0, 0, 12, 0);
    }
}
// The reference of BM_TabStripDrawSixTabs: no ratio of its own, the six
// labels written where the strip writes them.
BENCHMARK(BM_TabStripLabelsOnly);

}  // namespace
