// The styling shop's hair tab (its preview and a change panel of seven rows
// with their script calls) and the dress room, each redrawn whole as every
// frame does, against drawing the same character alone into the same window.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "charbench_stage.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemtables.h"
#include "interleaved.h"
#include "support/data_script.h"
#include "support/sampleworld_parts.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/funcdrawwndchar.h"
#include "ui/windows/uidisplaycharacter.h"
#include "ui/windows/uisecondcostumewnd.h"
#include "ui/windows/uistylingshopwnd.h"

namespace {

// The character stage with the sample's styling and dress-room scripts and
// headgears, and heads of five hair styles.
struct StyleBenchStage : charbench::CharacterBenchStage {
    StyleBenchStage() : CharacterBenchStage(5) {
        CClientData* data = InstanceCClientData();
        testsupport::InstallDataScript(*data, sample::SampleStylingShopScript() + sample::SampleDressRoomScript());
        for (const sample::SampleStylingItem& item : sample::SampleStylingItems()) {
            ItemDescTable()[item.id].viewNumber = item.view;
            ItemDescTable()[item.id].identifiedName = item.name;
        }
        data->m_dude = 1000000;
        data->m_hairStyle = 1;
        data->m_hairPalette = 1;
        RegisterStylingShopWindow();
        RegisterSecondCostumeWindow();
    }
    ~StyleBenchStage() {
        CloseWindows();
        UIWindowMgr::RegisterWindow(UIStylingShopWnd::kWindowId, nullptr);
        UIWindowMgr::RegisterWindow(UISecondCostumeWnd::kWindowId, nullptr);
        for (const sample::SampleStylingItem& item : sample::SampleStylingItems()) ItemDescTable().erase(item.id);
    }
};

// The character alone, drawn into the window as the preview draws it.
void DrawCharacterOnly(UIWindow& window, int32_t x, int32_t y, const stylingshop::Look& look) {
    const CClientData* data = InstanceCClientData();
    FuncDrawWNDChar drawer(&window, x, y, static_cast<uint8_t>(data->GetCharSex()), 0,
                           static_cast<int16_t>(look.bodyStyle), static_cast<int16_t>(look.headStyle),
                           static_cast<int16_t>(look.bottomView), static_cast<int16_t>(look.topView),
                           static_cast<int16_t>(look.midView), look.robe, 0, 0, look.bodyPalette, look.headPalette,
                           look.direction, 0, 0);
    drawer.Draw(0);
}

void BM_StylingHairTabDrawSevenRowsVsCharacterOnly(benchmark::State& state) {
    StyleBenchStage stage;
    auto* shop = dynamic_cast<UIStylingShopWnd*>(stage.windows.MakeWindow(UIStylingShopWnd::kWindowId));
    if (!shop) {
        state.SkipWithError("no styling shop");
        return;
    }
    UIStylingshopTabParentWnd* hair = shop->FindTab(stylingshop::kHairTab)->window;
    UIDisplayCharacter* preview = hair->GetPreview();
    // Every part differs: seven rows.
    stylingshop::Look& look = preview->GetLook();
    look.headPalette = 3, look.headStyle = 2, look.bodyPalette = 1, look.bodyStyle = 1;
    look.topView = 7, look.topItem = 5101, look.midView = 12, look.midItem = 5102, look.bottomView = 18,
    look.bottomItem = 5103;
    effectbench::RunInterleaved(
        state,
        [&] {
            hair->InvalidateAll();
            hair->Render(false);
        },
        [&] {
            preview->ClearDC(0xFFFFFFFFu);
            DrawCharacterOnly(*preview, preview->GetWidth() / 2 + 1, preview->GetHeight() - 33, look);
        });
}
// Ratio: the styling shop's hair tab redrawn whole (preview and seven rows
// with their script calls) over the same character alone drawn into the same
// window; 1 would say the tab costs nothing beside its character.
BENCHMARK(BM_StylingHairTabDrawSevenRowsVsCharacterOnly)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_DressRoomDrawVsCharacterOnly(benchmark::State& state) {
    StyleBenchStage stage;
    auto* dress = dynamic_cast<UISecondCostumeWnd*>(stage.windows.MakeWindow(UISecondCostumeWnd::kWindowId));
    if (!dress) {
        state.SkipWithError("no dress room");
        return;
    }
    stylingshop::Look look;
    look.headStyle = dress->ChosenValue(UISecondCostumeWnd::CATEGORY_HAIR_STYLE);
    look.headPalette = dress->ChosenValue(UISecondCostumeWnd::CATEGORY_HAIR_COLOUR);
    effectbench::RunInterleaved(
        state,
        [&] {
            dress->InvalidateAll();
            dress->Render(false);
        },
        [&] {
            dress->ClearDC(0xFFFFFFFFu);
            DrawCharacterOnly(*dress, dress->GetWidth() - 104, dress->GetHeight() - 35, look);
        });
}
// Ratio: the dress room redrawn whole over the same character alone drawn
// into the same window; 1 would say the room costs nothing beside its
// character.
BENCHMARK(BM_DressRoomDrawVsCharacterOnly)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
