// One repaint of the navigation window's search page while its preview shows
// (the window repaints every frame then): 100 result lines and an NPC whose
// figure is a sprite of its own, against the same boxes filled alone in the
// same window, round for round (the arithmetic of the page's pieces without
// their pictures, texts and sprite).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "3dlib/fontmgr.h"
#include "base/clientinfo.h"
#include "interleaved.h"
#include "navigation/navi_map.h"
#include "navigation/navi_object.h"
#include "navigation/navi_searchresult.h"
#include "navigation/navimgr.h"
#include "platform/messagebox.h"
#include "resource/actres.h"
#include "resource/resmgr.h"
#include "resource/sprres.h"
#include "support/fresh_resources.h"
#include "support/npc_sprite.h"
#include "support/recording_renderer.h"
#include "support/temp_dir.h"
#include "ui/controls/uilistbox_navisearch.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uinavigationv4wnd.h"

namespace {

constexpr int kResults = 100;

// The window in its full form on the search page, with a chosen NPC of job 0.
struct SearchPageScene {
    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    platform::RecordingMessageBoxes boxes;  // the window's pictures are not written
    ScopedRecordingRenderer renderer;      // its sprite cache holds the figure's picture
    UIWindowMgr windows;
    UIWindowMgr* previous = nullptr;
    CNavi_Map map{0, "bench_field", "Bench Field", 200, 200, 5001};
    CNavi_Object* npc = nullptr;
    std::unique_ptr<UINavigationV4Wnd> window;

    SearchPageScene() {
        g_codePage = 949;
        CFontMgr::CreateInstance();
        MakeFreshResourceManager();
        previous = UIWindowMgr::ReplaceInstance(&windows);
        WriteNpcSprite(dir, "bench_npc", 40, 80, 0x30C030);
        auto figure = std::make_unique<CNavi_Object>(101, 0, "Lamplighter", "lamplighter", 20, 20, &map);
        npc = figure.get();
        map.AddNpc(std::move(figure));
        CNaviMgr& navi = InstanceCNaviMgr();
        navi.m_selectedTarget = CNavi_SearchResult::OfObject(CNavi_SearchResult::KIND_NPC, npc, 20, 20, "Lamplighter");
        CResMgr* resources = InstanceCResMgr();
        navi.m_previewSprite = dynamic_cast<CSprRes*>(resources->GetFromString("npc\\bench_npc.spr"));
        navi.m_previewAction = dynamic_cast<CActRes*>(resources->GetFromString("npc\\bench_npc.act"));
        navi.m_windowPage = UINavigationV4Wnd::PAGE_ROUTE;
        navi.m_guidanceState = CNaviMgr::STATE_SELECTED;
        navi.m_smallForm = false;
        window = std::make_unique<UINavigationV4Wnd>();
        window->Create(272, 338);
        for (int i = 0; i < kResults; ++i) {
            window->GetGroupList()->AddItem(("[" + std::to_string(i + 1) + "]Lamplighter " + std::to_string(i)).c_str());
            window->GetGroupList()->AddValue(i % 4 == 0 ? 100 : 1);
        }
    }
    ~SearchPageScene() {
        window.reset();
        CNaviMgr& navi = InstanceCNaviMgr();
        navi.m_selectedTarget.Reset();
        navi.m_previewSprite = nullptr;
        navi.m_previewAction = nullptr;
        UIWindowMgr::ReplaceInstance(previous);
        CResMgr::DestroyInstance();
        CFontMgr::DestroyInstance();
    }
};

// The page repaints every frame while its preview shows; the reference fills
// the page's boxes alone: the frame, the dividing lines, the figure's box, the
// preview picture's box and one box per visible result row.
void BM_NaviSearchPageRepaint(benchmark::State& state) {
    SearchPageScene scene;
    UIWindow& page = *scene.window;
    const auto repaint = [&] {
        page.InvalidateAll();
        page.Render(true);
        benchmark::DoNotOptimize(page.GetDC());
    };
    const auto boxesOnly = [&] {
        page.ClearDC(0xFFFF00FFu);
        page.FillBox(0, 0, 272, 17, 0xFF3C5A82u);
        page.FillBox(138, 44, 1, 270, 0xFFCCCCCCu);
        page.FillBox(139, 242, 132, 1, 0xFFCCCCCCu);
        page.FillBox(147, 45, 116, 116, 0xFF30C030u);
        page.FillBox(227, 120, 40, 40, 0xFF808080u);
        for (int row = 0; row < 18; ++row) page.FillBox(5, 46 + row * 15, 130, 14, 0xFFF0F0F0u);
        benchmark::DoNotOptimize(page.GetDC());
    };
    effectbench::RunInterleaved(state, repaint, boxesOnly);
}

}  // namespace

// Ratio: one repaint of the search page with its preview over the same boxes
// filled alone in the same window; 1 would say the page's pictures, texts and
// sprite cost nothing beside its boxes.
BENCHMARK(BM_NaviSearchPageRepaint)->UseManualTime();
