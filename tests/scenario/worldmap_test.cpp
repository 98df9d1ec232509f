// The world map (Alt+M) of the sample world as the running program reads
// it: each map the sample server takes the player to, the field and the
// cove beside it, is a place of its own on the world, found where the world
// map takes the pointer over it, and the monster the field's place names is
// the one the field shows. The real program on the display against the
// sample server. Each button of the mini-map's strip shows its sign, and the
// navigation's closed place drop-down shows none of its list under its text.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/client.h"
#include "gamemode/gamemode.h"
#include "navigation/worldviewdata.h"
#include "scenario/scenario_driver.h"
#include "scenario/scenario_fieldwindows.h"
#include "scenario/scenario_sampleworld.h"
#include "scenario/scenario_screenpixels.h"
#include "scenario/scenario_steps.h"
#include "support/realdisplay.h"
#include "support/sampleserver.h"
#include "ui/uiwindowmgr.h"
#include "ui/controls/uicombobox.h"
#include "ui/controls/uicomboboxwnd.h"
#include "ui/windows/uibasicinfownd.h"
#include "ui/windows/uibuttonsofbasicwnd.h"
#include "ui/windows/uiminimapzoomwnd.h"
#include "ui/windows/uinavigationv4wnd.h"
#include "ui/windows/uiqomapwnd.h"

namespace {

struct WorldMapFrames {
    int left;
    bool operator()() { return left-- <= 0; }
};

// The name the game gives the monster on the field, once it has one.
std::string WorldMapMonsterName() {
    std::string name;
    if (CGameMode* game = ScenarioGame()) game->GetActorName(static_cast<int32_t>(sample::SampleServer::kMonsterId), name);
    return name;
}

}  // namespace

using WorldMap = ScenarioLoggedInRoad;

TEST_F(WorldMap, EachMapOfTheSampleIsAPlaceOfItsOwnAndTheFieldNamesItsMonster) {
    std::vector<std::string> faults;
    road->Then("the monster on the field has its name", [] { return !WorldMapMonsterName().empty(); },
               [] { ScenarioDriver::PressKeyWithAlt(SDLK_m, SDL_SCANCODE_M); });
    road->Then("Alt+M opens the world map", [] { return ScenarioWindow<UIQoMapWnd>(UIQoMapWnd::kWindowId) != nullptr; },
               [] { ScenarioDriver::ReleaseModifiers(); });
    road->Then("the world map has drawn", WorldMapFrames{10}, [&faults] {
        const CWorldViewWorldInfo* world = InstanceCWorldViewData().GetCurrentWorld();
        if (!world) {
            faults.push_back("the world map shows no world");
            return;
        }
        std::vector<int32_t> places;
        for (const std::string& map : {std::string(sample::kMapName), std::string(sample::kCoveMapName)}) {
            int32_t field = -1;
            const CWorldViewMapInfo* info = world->FindMapInFields(map + ".rsw", field);
            if (!info) {
                faults.push_back("the map " + map + " is not on the world map");
                continue;
            }
            // Where the pointer over the map's middle finds a place, it is the
            // map's: a place shown as one, or a map of a place shown map by map.
            int32_t hit = -1;
            const int32_t x = (info->rect.left + info->rect.right) / 2, y = (info->rect.top + info->rect.bottom) / 2;
            const bool oneByOne = world->fields[static_cast<size_t>(field)]->id >= CWorldViewFieldInfo::kMapByMapId;
            const bool found = oneByOne ? world->HitTestMap(x, y, hit) == info : world->HitTestField(x, y, hit) != nullptr;
            if (!found || hit != field)
                faults.push_back("the middle of the map " + map + " on the world map is not its place");
            for (const int32_t other : places)
                if (other == field) faults.push_back("the map " + map + " shares its place with another map");
            places.push_back(field);
            if (map == sample::kMapName && info->mobText != WorldMapMonsterName())
                faults.push_back("the field's place names its monster \"" + info->mobText + "\", the field shows \"" +
                                 WorldMapMonsterName() + "\"");
        }
    });
    road->Then("the road is over", WorldMapFrames{5}, [] { ScenarioDriver::CloseWindow(); });
    RunRoad();
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

// The strip's buttons draw their signs in white on their faces.
TEST_F(WorldMap, EachButtonOfTheMiniMapStripShowsItsSign) {
    std::vector<std::string> faults;
    const std::pair<int32_t, const char*> buttons[] = {
        {UIMinimapZoomWnd::ID_FACILITIES, "the facilities"}, {UIMinimapZoomWnd::ID_ZOOM_IN, "zoom in"},
        {UIMinimapZoomWnd::ID_ZOOM_OUT, "zoom out"},         {UIMinimapZoomWnd::ID_MINIMAP, "the mini-map"},
        {UIMinimapZoomWnd::ID_WORLD_MAP, "the world map"},
    };
    road->Then("the mini-map strip shows", [] { return ScenarioWindow<UIWindow>(UIMinimapZoomWnd::kWindowId) != nullptr; },
               [] {});
    road->Then("the strip has drawn", WorldMapFrames{10}, [&faults, &buttons] {
        const UIWindow* strip = ScenarioWindow<UIWindow>(UIMinimapZoomWnd::kWindowId);
        const ScenarioScreen screen = ScenarioReadScreen();
        for (const auto& [id, name] : buttons) {
            const UIWindow* button = nullptr;
            for (const auto& child : strip->Children())
                if (child->GetId() == static_cast<uint32_t>(id)) button = child.get();
            if (!button) {
                faults.push_back("the strip has no button for " + std::string(name));
                continue;
            }
            const auto [left, top] = ScenarioScreenPoint(button, 0, 0);
            int sign = 0;
            // Inside the button's frame and light edge.
            for (int y = top + 2; y < top + button->GetHeight() - 1; ++y)
                for (int x = left + 2; x < left + button->GetWidth() - 1; ++x) sign += screen.Near(x, y, 0xFFFFFF, 24);
            if (sign == 0) faults.push_back("the strip's button for " + std::string(name) + " shows no sign");
        }
    });
    road->Then("the road is over", WorldMapFrames{5}, [] { ScenarioDriver::CloseWindow(); });
    RunRoad();
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

TEST_F(WorldMap, TheNavigationsClosedPlaceDropDownShowsNoneOfItsList) {
    std::string fault = "the navigation did not open";
    auto navigation = [] { return ScenarioWindow<UINavigationV4Wnd>(UINavigationV4Wnd::kWindowId); };
    road->Then("the menu bar shows",
               ScenarioUntil{ScenarioMenuBarShown, ScenarioToggleBasicPanel},
               [] { ScenarioClickMenuBarButton(UIButtonsOfBasicWnd::ID_NAVIGATION); });
    road->Then("the navigation opens", [navigation] { return navigation() && navigation()->GetKindFilter(); },
               [navigation, &fault] {
                   const UIComboBox_BmpWnd* places = navigation()->GetKindFilter();
                   const UIWindow* list = places->GetList();
                   fault = list && list->GetY() < places->GetHeight()
                               ? "the closed place drop-down shows the top " +
                                     std::to_string(places->GetHeight() - list->GetY()) + " rows of its list"
                               : "";
               });
    road->Then("the road is over", WorldMapFrames{5}, [] { ScenarioDriver::CloseWindow(); });
    RunRoad();
    EXPECT_EQ(fault, "");
}
