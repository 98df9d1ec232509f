// The cash shop redraws itself every frame while it is open: one draw of the
// window on the sale tab (nine cells with countdowns and stock, a cart of
// eight entries, the balances and the banner; the cells and the cart redraw
// only when they change) against clearing and copying a back buffer of the
// window's size. Every picture the shop and its frame load is on the stage,
// so no load fails and no failure box is timed (the boxes counted come from
// the client data's start, not from the shop).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/fontmgr.h"
#include "app/logincashcategory.h"
#include "app/programlinks.h"
#include "base/clientinfo.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "interleaved.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/path.h"
#include "platform/registry.h"
#include "support/fresh_resources.h"
#include "support/hudwindowpictures.h"
#include "support/navibench.h"
#include "support/sampleworld_parts.h"
#include "support/temp_dir.h"
#include "ui/controls/uibutton.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uicashshopparts.h"
#include "ui/windows/uicashshopwnd.h"

namespace {

constexpr int kShopW = 723, kShopH = 540;
constexpr int kCartEntries = 8;

struct ShopStage {
    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    platform::ScopedRegistryFile registry{dir.Path() / "registry.json"};
    platform::RecordingMessageBoxes boxes;
    CProgramScriptLinks links;

    ShopStage() {
        g_languageType = 0;
        CFontMgr::CreateInstance();
        testsupport::WriteHudWindowPictures(dir, {}, "bench");  // the frame's title bar and buttons
        for (auto [name, bytes] : sample::SampleCashMallPictures()) {
            std::replace(name.begin(), name.end(), '\\', '/');
            dir.Write("data/texture/" + testsupport::kUiFolderOnDisk + "/" + name, bytes);
        }
        platform::ClearPathCache();
        MakeFreshResourceManager();
        SetScriptLinks(&links);
        CClientData::CreateInstance();
        UIWindowMgr::CreateInstance();
        RegisterCashShopWnd();
    }
    ~ShopStage() {
        UIWindowMgr::DestroyInstance();
        CClientData::DestroyInstance();
        SetScriptLinks(nullptr);
        CFontMgr::DestroyInstance();
    }
};

// Nine sale items with stock and an hour or so left, so every cell draws its
// countdown and its stock line.
void StockSaleTab(CClientData& data) {
    auto& sale = data.m_cashShopTabs[static_cast<size_t>(UICashShopWnd::kSaleTab)];
    sale.clear();
    for (int i = 0; i < UICashShopWnd::kCellsPerPage; ++i) {
        ITEM_RECORD item;
        item.index = -1;
        item.type = 4;
        item.SetItemId(501 + i);
        item.price = 100 + 10 * i;
        item.count = 20 + i;
        item.displayText = "Sale item " + std::to_string(i + 1);
        item.builderValue = static_cast<uint16_t>(UICashShopWnd::kSaleTab);
        item.expireTime = static_cast<int32_t>(platform::timeGetTime() + 3725000u + 1000u * static_cast<uint32_t>(i));
        sale.push_back(item);
    }
}

void BM_CashShopSaleTabRedraw(benchmark::State& state) {
    ShopStage stage;
    CClientData& data = *InstanceCClientData();
    StockSaleTab(data);
    SetCashShopCategory(UICashShopWnd::kSaleTab);
    UIWindowMgr& windows = *InstanceUIWindowMgr();
    auto* shop = dynamic_cast<UICashShopWnd*>(windows.MakeWindow(UICashShopWnd::kWindowId));
    if (!shop) {
        state.SkipWithError("the window factory made no cash shop");
        return;
    }
    shop->SendMsg(nullptr, UICashShopWnd::MSG_OPEN, 50000, 300);
    for (int i = 0; i < kCartEntries && i < static_cast<int>(shop->m_cells.size()); ++i) {
        UICashShopWnd_Item& cell = *shop->m_cells[static_cast<size_t>(i)];
        cell.SendMsg(cell.m_add, UIButton::kCommandMsg, UICashShopWnd_Item::ID_ADD);
    }
    if (shop->m_currentTab != UICashShopWnd::kSaleTab || shop->m_shown.size() != 9u ||
        static_cast<int>(shop->m_cart->m_entries.size()) != kCartEntries) {
        state.SkipWithError("the shop is not on the sale tab with nine cells and eight cart entries");
        return;
    }
    std::vector<uint32_t> back(static_cast<size_t>(kShopW) * kShopH), front(back.size());
    effectbench::RunInterleaved(
        state, [&] { shop->OnDraw(); },
        [&] {
            std::fill(back.begin(), back.end(), 0xFF000000u);
            std::memcpy(front.data(), back.data(), back.size() * sizeof(uint32_t));
            benchmark::DoNotOptimize(front.data());
        });
    state.counters["cells"] = static_cast<double>(shop->m_shown.size());
    state.counters["cart"] = static_cast<double>(shop->m_cart->m_entries.size());
    state.counters["boxes"] = static_cast<double>(stage.boxes.Count());
}
// Ratio: one draw of the open shop over clearing and copying a back buffer of
// its size; 1 would say the shop's redraw costs as much as touching each of
// its pixels twice.
BENCHMARK(BM_CashShopSaleTabRedraw)->UseManualTime();

}  // namespace
