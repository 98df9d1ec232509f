// Item names painted as pieces: a window of 100 item rows (refined, carded,
// forged by a named smith, plain) builds and paints every name, against
// writing the same names with a few snprintf calls and measuring their bytes
// once, which is the least any name painting does.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "3dlib/fontmgr.h"
#include "base/clientinfo.h"
#include "clientdata/itemrecord.h"
#include "clientdata/itemtables.h"
#include "contents/playername/playernamedictionary.h"
#include "interleaved.h"
#include "ui/uiwindow.h"
#include "ui/windows/itemnamesegments.h"
#include "ui/windows/uiframewnd.h"

namespace {

constexpr int kRows = 100;
constexpr int32_t kFirstItem = 1101, kCard = 4001;
constexpr uint32_t kSmith = 150099;

struct NameStage {
    NameStage() {
        g_languageType = 0;
        CFontMgr::CreateInstance();
        CPlayerNameDictionary::CreateInstance();
        CPlayerNameDictionary::GetInstance()->SetName(kSmith, "Smith");
        for (int i = 0; i < kRows; ++i) {
            names.push_back("Bench Blade " + std::to_string(i));
            ItemDescTable()[kFirstItem + i].identifiedName = names.back().c_str();
            ItemDescTable()[kFirstItem + i].slotCount = i % 4;
        }
        CardNameTable()[kCard] = CARD_NAME{nullptr, "Keen", "of Frost"};
        for (int i = 0; i < kRows; ++i) {
            ITEM_RECORD item;
            item.SetItemId(kFirstItem + i);
            item.type = 4;
            item.isIdentified = 1;
            item.refiningLevel = i % 11;
            if (i % 3 == 1) item.slot[0] = kCard;
            if (i % 3 == 2) {
                item.slot[0] = ITEM_RECORD::kForgedMark;
                item.slot[1] = 1 | (5 << 8);
                item.slot[2] = static_cast<int32_t>(kSmith & 0xFFFF);
                item.slot[3] = static_cast<int32_t>(kSmith >> 16);
            }
            items.push_back(item);
        }
    }
    ~NameStage() {
        for (int i = 0; i < kRows; ++i) ItemDescTable().erase(kFirstItem + i);
        CardNameTable().erase(kCard);
        CPlayerNameDictionary::DestroyInstance();
        CFontMgr::DestroyInstance();
    }
    std::vector<std::string> names;
    std::vector<ITEM_RECORD> items;
};

void BM_ItemNameRows(benchmark::State& state) {
    NameStage stage;
    UIFrameWnd window;
    window.Create(300, 14 * kRows + 4);
    char buffer[256];
    effectbench::RunInterleaved(
        state,
        [&] {
            for (int i = 0; i < kRows; ++i) {
                ItemNameSegments segments;
                MakeItemNameSegments(window, stage.items[static_cast<size_t>(i)], segments, false, true);
                benchmark::DoNotOptimize(
                    DrawItemNameSegments(window, 4, 2 + 14 * i, stage.items[static_cast<size_t>(i)], 0, true));
            }
        },
        [&] {
            for (int i = 0; i < kRows; ++i) {
                const ITEM_RECORD& item = stage.items[static_cast<size_t>(i)];
                int n = std::snprintf(buffer, sizeof buffer, "+%d ", item.refiningLevel);
                n += std::snprintf(buffer + n, sizeof buffer - static_cast<size_t>(n), "%s",
                                   stage.names[static_cast<size_t>(i)].c_str());
                n += std::snprintf(buffer + n, sizeof buffer - static_cast<size_t>(n), " [%d]", i % 4);
                benchmark::DoNotOptimize(window.GetTextWidth(buffer, n, 0, 12, false));
            }
        });
}

}  // namespace

// Ratio: 100 item rows building and painting their names over the same names
// written with a few snprintf calls and measured once; 1 would say the
// painting does nothing beyond the least any name painting does.
BENCHMARK(BM_ItemNameRows)->UseManualTime();
