// The inventory window's two hot paths, each against its reference in the
// same loop: one draw of a 280x300 inventory showing 40 icons with their
// counts (frame, cells, icons, counts, the carried figure) against the 40
// icon blits alone in a frame of the same size; and a refill of the window
// from 200 inventory records against a plain copy of those records. The
// pictures are the sample world's.
#include <benchmark/benchmark.h>

#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/fontmgr.h"
#include "base/clientinfo.h"
#include "base/filemgr.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "clientdata/itemtables.h"
#include "interleaved.h"
#include "platform/messagebox.h"
#include "resource/resmgr.h"
#include "support/fresh_resources.h"
#include "support/recording_renderer.h"
#include "support/sample_setup.h"
#include "support/sampleworld.h"
#include "support/temp_dir.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiframewnd.h"
#include "ui/windows/uiitemwnd.h"

namespace {

constexpr int kShownIcons = 40;
constexpr int kRefillRecords = 200;
constexpr int32_t kBagWidth = 280, kBagHeight = 300;
constexpr int32_t kCell = 32, kGridX = 40, kGridY = 17;

struct InventoryScene {
    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    platform::RecordingMessageBoxes boxes;
    ScopedRecordingRenderer renderer{1024, 768};
    UIWindowMgr windows;
    UIWindowMgr* previous = nullptr;
    UIItemWnd* bag = nullptr;
    UIFrameWnd painter;

    InventoryScene() {
        g_codePage = 949;
        CFontMgr::CreateInstance();
        CClientData::DestroyInstance();
        CClientData::CreateInstance();
        sample::WriteSampleWorld(dir.Path());
        MakeFreshResourceManager();
        CFileMgr::Instance().AddPak("data.vrf");
        previous = UIWindowMgr::ReplaceInstance(&windows);
        // The sample's items by their icons, as the item script names them.
        const std::pair<uint32_t, const char*> looks[] = {{sample::kPotionItem, sample::kPotionResource},
                                                          {sample::kSwordItem, sample::kSwordResource},
                                                          {sample::kTunicItem, sample::kTunicResource}};
        for (const auto& [id, resource] : looks) {
            ITEM_DESC& desc = ItemDescTable()[static_cast<int32_t>(id)];
            desc.identifiedName = desc.unidentifiedName = resource;
            desc.identifiedResName = desc.unidentifiedResName = resource;
        }
        Fill(kShownIcons);
        auto owned = std::make_unique<UIItemWnd>();
        owned->Create(kBagWidth, kBagHeight);
        bag = owned.get();
        windows.AddWindow(std::move(owned));
        painter.Create(kBagWidth, kBagHeight);
    }
    ~InventoryScene() {
        windows.DeleteAllWindows();
        UIWindowMgr::ReplaceInstance(previous);
        ItemDescTable().clear();
        CClientData::DestroyInstance();
        CResMgr::DestroyInstance();
        CFileMgr::Instance().RemoveAllPaks();
        CFontMgr::DestroyInstance();
    }
    // Stacks of the first tab's kind (usable items) with counts 2 and up.
    static void Fill(int count) {
        CClientData& data = *InstanceCClientData();
        data.m_inventory.clear();
        const uint32_t ids[] = {sample::kPotionItem, sample::kSwordItem, sample::kTunicItem};
        for (int i = 0; i < count; ++i) {
            ITEM_RECORD item;
            item.index = i + 2;
            item.SetItemId(static_cast<int32_t>(ids[i % 3]));
            item.type = 0;
            item.count = 2 + i;
            item.isIdentified = 1;
            data.m_inventory.push_back(item);
        }
    }
    void IconsOnly() {
        const std::vector<ITEM_RECORD>& items = bag->GetItems();
        const int32_t columns = (kBagWidth - kGridX) / kCell;
        for (size_t i = 0; i < items.size(); ++i) {
            const int32_t at = static_cast<int32_t>(i);
            painter.DrawItemIcon(kGridX + at % columns * kCell + 4, kGridY + at / columns * kCell + 4, items[i], true);
        }
        benchmark::DoNotOptimize(painter.GetDC());
    }
};

void BM_InventoryDraw(benchmark::State& state) {
    InventoryScene scene;
    if (scene.bag->GetItems().size() != static_cast<size_t>(kShownIcons)) {
        state.SkipWithError("the inventory does not show the 40 icons");
        return;
    }
    effectbench::RunInterleaved(
        state,
        [&scene] {
            scene.bag->OnDraw();
            benchmark::DoNotOptimize(scene.bag->GetDC());
        },
        [&scene] { scene.IconsOnly(); });
}
// Ratio: one draw of the inventory (frame, cells, icons, counts, the carried
// figure) over the same 40 icon blits alone in a frame of its size; 1 would
// say the window costs nothing beside its icons.
BENCHMARK(BM_InventoryDraw)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_InventoryRefill(benchmark::State& state) {
    InventoryScene scene;
    InventoryScene::Fill(kRefillRecords);
    const std::list<ITEM_RECORD>& records = InstanceCClientData()->m_inventory;
    std::vector<ITEM_RECORD> copy;
    effectbench::RunInterleaved(
        state,
        [&scene] {
            scene.bag->SendMsg(nullptr, UIItemWnd::MSG_REFRESH);
            benchmark::DoNotOptimize(scene.bag->GetItems().data());
        },
        [&records, &copy] {
            copy.assign(records.begin(), records.end());
            benchmark::DoNotOptimize(copy.data());
        });
    if (scene.bag->GetItems().size() != static_cast<size_t>(kRefillRecords))
        state.SkipWithError("the refill missed records");
}
// Ratio: the window refilled from 200 inventory records over a plain copy of
// the records; 1 would say the refill costs no more than the copy.
BENCHMARK(BM_InventoryRefill)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
