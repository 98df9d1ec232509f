// The quest display: one draw of five quests with three hunt lines each, the
// summaries going through the tag pipeline (colour escapes and link tags
// stripped, navigation links rewritten, cut to 30 bytes), against drawing
// the same finished texts at the same places with no filtering.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "3dlib/fontmgr.h"
#include "base/clientinfo.h"
#include "contents/quest/vessaquestmgr.h"
#include "interleaved.h"
#include "ui/windows/uiquestdisplay.h"

namespace {

struct QuestBenchScope {
    QuestBenchScope() {
        g_languageType = 0;
        g_codePage = 949;
        CFontMgr::CreateInstance();
        CVessaQuestMgr::CreateInstance();
    }
    ~QuestBenchScope() {
        CVessaQuestMgr::DestroyInstance();
        CFontMgr::DestroyInstance();
    }
};

// Five quests in view, each with a subtitle full of tags and three hunt
// targets: a named one with a level range, a named one without, and one by
// its conditions.
void FillQuests(CVessaQuestMgr& quests) {
    for (uint32_t q = 0; q < 5; ++q) {
        COngoingQuestInfo& quest = quests.ListedOngoingQuest(3001 + q);
        quest.title = "Lanterns of the Reedmarsh " + std::to_string(q + 1);
        quest.subtitle = "^FFCC00Bring the <ITEM>lantern<INFO>731</INFO></ITEM> to <NAVI>the keeper<INFO>reedmarsh,88,"
                         "41</INFO></NAVI> as <TIPBOX>the tip<INFO>17</INFO></TIPBOX> says <URL>here<INFO>page</INFO>"
                         "</URL> <QUEST>at dusk<INFO>" +
                         std::to_string(3001 + q) + "</INFO></QUEST>";
        quest.descriptionLines = {"line"};
        quest.huntCount = 3;
        for (int32_t h = 0; h < 3; ++h) {
            QuestHuntSlot& slot = quest.hunts[h];
            slot.mobId = h == 2 ? QuestHuntSlot::kConditionMob : 1100 + static_cast<uint32_t>(h);
            std::snprintf(slot.name, sizeof slot.name, "%s", h == 0 ? "Reed Hopper" : "Marsh Glowmoth");
            slot.minLevel = static_cast<int16_t>(h == 1 ? -1 : 10);
            slot.maxLevel = static_cast<int16_t>(h == 1 ? -1 : 20);
            slot.conditionFlags = h == 2 ? 0x3 : 0;
            slot.current = static_cast<int16_t>(h + 1);
            slot.goal = 5;
        }
    }
}

// The reference: the texts the display ends up with, drawn at the same
// places with the same calls, without building them.
struct PlainRow {
    int32_t top;
    std::string title, summary;
    std::vector<std::string> hunts;
};

void DrawPlain(UIQuestDisplay& display, const std::vector<PlainRow>& rows) {
    display.ClearDC(0xFFFF00FF);
    for (const PlainRow& row : rows) {
        display.TextOutWithShadow(0, row.top, row.title.c_str(), 0, 0x00D6E1, 0, 0, 12);
        display.TextOutWithShadow(0, row.top + 15, row.summary.c_str(), 0, 0xFFFFFF, 0, 0, 12);
        for (size_t h = 0; h < row.hunts.size(); ++h) {
            const auto line = static_cast<int32_t>(h);
            display.TextOut(11, row.top + 29 + 13 * line, row.hunts[h].c_str(), 0, 0, 12, 0);
            display.TextOut(10, row.top + 28 + 13 * line, row.hunts[h].c_str(), 0, 0, 12, 0xFFFFFF);
        }
    }
}

void BM_QuestDisplayDrawFiveQuestsVsUnfiltered(benchmark::State& state) {
    QuestBenchScope scope;
    FillQuests(*InstanceCVessaQuestMgr());
    UIQuestDisplay display;
    UIQuestDisplay plain;
    std::vector<PlainRow> rows;
    for (const UIQuestDisplay::Row& row : display.Rows()) rows.push_back({row.top, row.title, row.summary, row.hunts});
    if (rows.size() != 5 || rows[0].hunts.size() != 3) {
        state.SkipWithError("the display does not show five quests with three hunt lines");
        return;
    }
    effectbench::RunInterleaved(
        state, [&display] { display.OnDraw(); }, [&plain, &rows] { DrawPlain(plain, rows); });
}

}  // namespace

// Ratio: one draw of five quests with their summaries through the tag
// pipeline over the same finished texts drawn at the same places unfiltered;
// 1 would say the filtering costs nothing.
BENCHMARK(BM_QuestDisplayDrawFiveQuestsVsUnfiltered)->UseManualTime()->Unit(benchmark::kMicrosecond);
