// Drawing a focused 255-byte chat input holding two item markers (the caret
// repaints it every frame: text, caret, link buttons and the text to send
// rebuilt), beside one measure of the same text.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "3dlib/fontmgr.h"
#include "base/clientinfo.h"
#include "clientdata/itemrecord.h"
#include "clientdata/itemtables.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uiitemtagctrl.h"
#include "ui/language.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {

struct ChatInputScene {
    ChatInputScene() {
        g_languageType = 0;
        g_codePage = 949;
        CFontMgr::CreateInstance();
        previousWindows = UIWindowMgr::ReplaceInstance(&windows);
        previousLanguage = g_language;
        g_language = &language;
        ItemDescTable()[1201].identifiedName = "Knife";
        ItemDescTable()[1203].identifiedName = "Silver Spoon";
        auto owner = std::make_unique<UIWindow>();
        owner->Create(400, 40);
        parent = owner.get();
        windows.AddWindow(std::move(owner));
        auto edit = std::make_unique<UIChatEditCtrl>();
        edit->Create(380, 18);
        edit->SetId(474);
        line = edit.get();
        parent->AddChild(std::move(edit));
        windows.SetFocus(line);
        windows.m_chatInputOpen = 1;
        language.InsertText("Trading these two today, whisper me for offers ");
        line->InsertItemLink(Item(1201));
        language.InsertText(" and ");
        line->InsertItemLink(Item(1203));
        std::string text = language.GetText();
        while (text.size() < 255) text += " ok";
        text.resize(255);
        language.ClearInput();
        language.InsertText(text.c_str());
        line->OnDraw();
    }
    ~ChatInputScene() {
        windows.SetFocus(nullptr);
        windows.DeleteAllWindows();
        windows.ProcessPostDeletes();
        g_language = previousLanguage;
        UIWindowMgr::ReplaceInstance(previousWindows);
        ItemDescTable().erase(1201);
        ItemDescTable().erase(1203);
        CFontMgr::DestroyInstance();
    }
    static ITEM_RECORD Item(int32_t id) {
        ITEM_RECORD item;
        item.SetItemId(id);
        item.isIdentified = 1;
        return item;
    }

    UIWindowMgr windows;
    UIWindowMgr* previousWindows = nullptr;
    CLanguage language;
    CLanguage* previousLanguage = nullptr;
    UIWindow* parent = nullptr;
    UIChatEditCtrl* line = nullptr;
};

void BM_DrawFocusedChatInput(benchmark::State& state) {
    ChatInputScene scene;
    for (auto _ : state) {
        scene.line->OnDraw();
        benchmark::ClobberMemory();
    }
    state.counters["links"] = scene.line->GetItemTagCtrl() ? scene.line->GetItemTagCtrl()->GetSyncedLinkCount() : 0;
}
// Read against BM_TextWidthOfTheLine: this time over its time is the focused
// input's repaint (text, caret, link buttons, text to send) in measures of
// its text; 1 would say the repaint costs one measure.
BENCHMARK(BM_DrawFocusedChatInput);

void BM_TextWidthOfTheLine(benchmark::State& state) {
    ChatInputScene scene;
    const std::string text = scene.line->GetText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.line->GetTextWidth(text.c_str(), static_cast<int32_t>(text.size()), 0, 12, false));
    }
}
// The reference of BM_DrawFocusedChatInput: no ratio of its own, one measure
// of the same 255 bytes.
BENCHMARK(BM_TextWidthOfTheLine);

}  // namespace
