// The skill, mini-map windows' full redraws: the mini-map's 512 x 512 map
// picture drawn and darkened (with its title, body and bars) against copying
// the same bytes; the skill tree's whole window of 42 skills against drawing
// its 42 icons alone. Every picture the windows ask for is on the stage, so
// no load fails and no failure box is timed.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/fontmgr.h"
#include "app/programlinks.h"
#include "base/clientinfo.h"
#include "base/luabridge.h"
#include "interleaved.h"
#include "clientdata/clientdata.h"
#include "platform/messagebox.h"
#include "platform/path.h"
#include "resource/bitmapres.h"
#include "support/data_script.h"
#include "support/fresh_resources.h"
#include "support/hudwindowpictures.h"
#include "support/image_writer.h"
#include "support/navibench.h"
#include "support/temp_dir.h"
#include "ui/controls/controlservices.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiminimapwnd.h"
#include "ui/windows/uinewskilllistwnd.h"

namespace {

constexpr int kMapPixels = 512;
constexpr int kTreeSkills = 42;

std::string SkillIcon(int i) { return "bench_skill" + std::to_string(i); }

// 42 skills in the first tab, one a cell, each with an icon of its own.
std::string TreeScript() {
    std::string script = "function InitSkillTreeView(job, kind)\n";
    for (int i = 0; i < kTreeSkills; ++i)
        script += "  c_AddSkillList(0, " + std::to_string(100 + i) + ", \"" + SkillIcon(i) + "\", " +
                  std::to_string(i) + ", 10, 1)\n";
    script += "end\nfunction GetSkillName(id) return \"Skill \" .. id end\n"
              "function IsLevelUseSkill(id) return id % 3 == 0 end\n"
              "function JobSkillTab_GetTabName(job) return \"First\", \"Second\", \"Third\" end\n";
    return script;
}

// The stage: a working folder with every picture, fonts, the resource and
// window managers and the client data on the map "benchfield".
struct HudStage {
    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    platform::RecordingMessageBoxes boxes;
    CProgramScriptLinks links;
    std::unique_ptr<UIWindowMgr> windows;

    HudStage() {
        g_languageType = 0;
        CFontMgr::CreateInstance();
        std::vector<std::string> icons;
        for (int i = 0; i < kTreeSkills; ++i) icons.push_back(SkillIcon(i));
        testsupport::WriteHudWindowPictures(dir, icons, "bench");
        std::vector<uint32_t> map(static_cast<size_t>(kMapPixels) * kMapPixels);
        for (size_t i = 0; i < map.size(); ++i) map[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
        const std::vector<uint8_t> bmp = WriteBmp24(kMapPixels, kMapPixels, map);
        dir.Write("data/texture/" + testsupport::kUiFolderOnDisk + "/map/benchfield.bmp",
                  std::string(bmp.begin(), bmp.end()));
        platform::ClearPathCache();
        MakeFreshResourceManager();
        SetScriptLinks(&links);
        CClientData::CreateInstance();
        CClientData* data = InstanceCClientData();
        data->m_mapName = "benchfield";
        testsupport::InstallDataScript(*data, TreeScript());
        data->GetLuaBridge()->Call("InitSkillTreeView", "dd", 0, 0);
        for (int i = 0; i < kTreeSkills; ++i) {
            CSkillInfo skill;
            skill.id = 100 + i;
            skill.level = i % 4;
            skill.serverValue = static_cast<int16_t>(i % 4);
            skill.type = 1;
            skill.upgradable = 1;
            data->AddPlayerSkill(skill, false, 1);
        }
        data->m_skillPoints = 5;
        UIWindowMgr::CreateInstance();
    }
    ~HudStage() {
        UIWindowMgr::DestroyInstance();
        CClientData::DestroyInstance();
        SetScriptLinks(nullptr);
        CFontMgr::DestroyInstance();
    }
};

void BM_MiniMapRedraw(benchmark::State& state) {
    HudStage stage;
    UIMiniMapWnd minimap;
    minimap.Create(516, 559);
    std::vector<uint32_t> from(static_cast<size_t>(kMapPixels) * kMapPixels, 0xFF336699u), to(from.size());
    effectbench::RunInterleaved(
        state, [&] { minimap.OnDraw(); },
        [&] {
            std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
            benchmark::DoNotOptimize(to.data());
        });
    state.counters["boxes"] = static_cast<double>(stage.boxes.Count());
}

// The reference: a window of the same size drawing the 42 icons where the
// tree puts them.
class IconWindow : public UIWindow {
public:
    void DrawIcons(const std::vector<CBitmapRes*>& icons) {
        for (int i = 0; i < kTreeSkills; ++i)
            DrawBitmap(76 + 68 * (i % 7), 44 + 56 * (i / 7), icons[static_cast<size_t>(i)], true);
    }
};

void BM_SkillTreeRedraw(benchmark::State& state) {
    HudStage stage;
    auto tree = std::make_unique<UINewSkillListWnd>();
    tree->Create(UINewSkillListWnd::kTreeW, UINewSkillListWnd::kTreeH);
    IconWindow icons;
    icons.Create(560, 400);
    std::vector<CBitmapRes*> pictures;
    for (int i = 0; i < kTreeSkills; ++i)
        pictures.push_back(controls::LoadUIBitmap(controls::UIPath(("item\\" + SkillIcon(i) + ".bmp").c_str())));
    effectbench::RunInterleaved(
        state,
        [&] {
            tree->UpdateScroll();  // the whole window, not only the preview
            tree->OnDraw();
        },
        [&] { icons.DrawIcons(pictures); });
    state.counters["boxes"] = static_cast<double>(stage.boxes.Count());
}

}  // namespace

// Ratio: the mini-map's full redraw (its 512 x 512 picture drawn and darkened,
// title, body and bars) over copying the same bytes; 1 would say the redraw
// costs no more than one copy of its picture.
BENCHMARK(BM_MiniMapRedraw)->UseManualTime();
// Ratio: the skill tree window's full redraw over a window of its size
// drawing the same 42 icons alone; 1 would say the window's frame, texts and
// cells cost nothing beside its icons.
BENCHMARK(BM_SkillTreeRedraw)->UseManualTime();
