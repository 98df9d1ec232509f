// One frame of the shortcut bar at four rows: its per-frame step, its draw
// (36 filled slots looked up in a 200-item bag and the skill list, the numbers,
// 20 running skill delays with their clocks) and the upload of its surface,
// interleaved with a memcpy of a back buffer of the same size as reference.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "3dlib/fontmgr.h"
#include "base/clientinfo.h"
#include "clientdata/clientdata.h"
#include "clientdata/skillinfo.h"
#include "gamemode/cooltimermgr.h"
#include "gamemode/statuslists.h"
#include "interleaved.h"
#include "platform/clock.h"
#include "support/recording_renderer.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uishortcutwnd.h"

namespace {

constexpr int kBagItems = 200;
constexpr int kSkills = 18;
constexpr int kDelays = 20;

class ShortcutBarStage {
public:
    ShortcutBarStage() {
        g_languageType = 0;
        g_codePage = 949;
        CFontMgr::CreateInstance();
        CCooltimerMgr::CreateInstance();
        CClientData::DestroyInstance();
        CClientData::CreateInstance();
        previous_ = UIWindowMgr::ReplaceInstance(&windows_);
        CClientData& data = *InstanceCClientData();
        data.SetUserValue(10, 0);
        for (int i = 0; i < kBagItems; ++i) {
            ITEM_RECORD item;
            item.index = i + 2;
            item.itemIdText = std::to_string(500 + i);
            item.count = 1 + i % 30;
            item.isIdentified = 1;
            data.m_inventory.push_back(item);
        }
        for (int i = 0; i < kSkills; ++i) {
            CSkillInfo skill;
            skill.id = 1 + i;
            skill.level = 5;
            data.AddPlayerSkill(skill, false, 0);
        }
        // Half the slots items near the end of the bag, half skills.
        for (int slot = 0; slot < 36; ++slot)
            data.m_shortcutSlots[static_cast<size_t>(slot)] =
                slot % 2 == 0 ? SHORTCUT_SLOT{0, static_cast<uint32_t>(500 + kBagItems - 1 - slot), 0}
                              : SHORTCUT_SLOT{1, static_cast<uint32_t>(1 + slot / 2), 3};
        const uint32_t now = platform::timeGetTime();
        for (int i = 0; i < kDelays; ++i) {
            SkillDelayEntry entry;
            entry.id = i < kSkills ? 1 + i : 577;
            entry.endTime = now + 3600000;
            entry.totalTime = 3600000;
            g_skillDelayList.push_back(entry);
        }
        bar_.Create(290, 34);
        for (int i = 0; i < 3; ++i) bar_.SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIShortCutWnd::ID_PLUS);
        buffer_.assign(static_cast<size_t>(290 * 33 * 4), 0xFF808080u);
        copy_.resize(buffer_.size());
    }
    ~ShortcutBarStage() {
        g_skillDelayList.clear();
        g_shortcutSkillIcons.clear();
        UIWindowMgr::ReplaceInstance(previous_);
        CClientData::DestroyInstance();
        CCooltimerMgr::DestroyInstance();
        CFontMgr::DestroyInstance();
    }
    void Frame() {
        renderer_->ResetLists();
        bar_.OnProcess();
        bar_.Render(true);
        InstanceCCooltimerMgr()->FlushClocks();
        benchmark::DoNotOptimize(g_shortcutSkillIcons.size());
    }
    void CopyBackBuffer() {
        std::memcpy(copy_.data(), buffer_.data(), buffer_.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(copy_.data());
    }

private:
    ScopedRecordingRenderer renderer_{1024, 768};
    UIWindowMgr windows_;
    UIWindowMgr* previous_ = nullptr;
    UIShortCutWnd bar_;
    std::vector<uint32_t> buffer_, copy_;
};

void BM_ShortcutBarFrame(benchmark::State& state) {
    ShortcutBarStage stage;
    effectbench::RunInterleaved(state, [&stage] { stage.Frame(); }, [&stage] { stage.CopyBackBuffer(); });
}
// Ratio: one frame of the four-row shortcut bar (step, draw, upload) over a
// memcpy of a back buffer of its size; 1 would say the bar costs no more than
// one copy of its pixels.
BENCHMARK(BM_ShortcutBarFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
