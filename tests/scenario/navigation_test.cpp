// The navigation window (menu bar NV) of the sample world as the running
// program reads it: a search typed into its field finds the sample's maps,
// its NPC and its monster, and the route button shows the way to the cove
// through the field's portal. The real program on the display against the
// sample server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/client.h"
#include "navigation/navi_map.h"
#include "navigation/navimgr.h"
#include "navigation/worldviewdata.h"
#include "scenario/scenario_driver.h"
#include "scenario/scenario_fieldwindows.h"
#include "scenario/scenario_sampleworld.h"
#include "scenario/scenario_steps.h"
#include "support/sample_setup.h"
#include "ui/uiwindowmgr.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uilistbox_navisearch.h"
#include "ui/windows/uibasicinfownd.h"
#include "ui/windows/uibuttonsofbasicwnd.h"
#include "ui/windows/uinavigationv4wnd.h"
#include "ui/windows/uiqomapwnd.h"
#include "ui/windows/uiminimapwnd.h"
#include "ui/windows/uiminimapzoomwnd.h"

namespace {

// A condition that lets a number of polls go by: with left at 3 it answers false for 3, 2 and 1,
// then true on the fourth call. Calling it changes the count, so a step is given its own instance
// instead of sharing one.
struct NavigationFrames {
    int left;
    bool operator()() { return left-- <= 0; }
};

// Looks the window up anew on each call, so no step holds a pointer from an earlier one. It gives
// null while the window is closed; NaviOpenFromMenuBar waits for the window, and the later steps
// dereference the result on the strength of that wait.
UINavigationV4Wnd* NaviWindowShown() { return ScenarioWindow<UINavigationV4Wnd>(UINavigationV4Wnd::kWindowId); }

// The first labels of the groups the navigation lists.
std::vector<std::string> NaviGroupLabels() {
    CNaviMgr& navi = InstanceCNaviMgr();
    std::vector<std::string> labels;
    // A group is a list of indexes into the search results, and its first index leads it. An empty
    // group asks for index -1, because front() on an empty vector is undefined behaviour.
    for (const std::vector<int32_t>& group : navi.m_resultGroups)
        labels.push_back(navi.GetSearchResult(group.empty() ? -1 : group.front()).label);
    return labels;
}

std::string NaviJoinedLabels(const std::vector<std::string>& labels) {
    std::string text;
    // The separator goes in only once some text stands: two labels A and B give "A, B". An empty
    // list becomes "nothing", so that a fault message still reads as a sentence.
    for (const std::string& label : labels) text += (text.empty() ? "" : ", ") + label;
    return text.empty() ? "nothing" : text;
}

// Opens the navigation from the menu bar, the way a player does.
void NaviOpenFromMenuBar(ScenarioDriver& road) {
    // ScenarioUntil pairs a condition with the input that brings it about: here the basic panel is
    // toggled for as long as the menu bar does not show.
    road.Then("the menu bar shows",
              ScenarioUntil{ScenarioMenuBarShown, ScenarioToggleBasicPanel},
              [] { ScenarioClickMenuBarButton(UIButtonsOfBasicWnd::ID_NAVIGATION); });
    // Waits for the search field as well as the window, because NaviSearchFor uses both without a
    // null check. The empty action makes this step a pure wait.
    road.Then("the navigation opens", [] { return NaviWindowShown() && NaviWindowShown()->GetSearchField(); }, [] {});
}

// Types the words into the search field and presses Enter.
void NaviSearchFor(ScenarioDriver& road, const std::string& words) {
    // The click gives the field the focus, which the keys of the next step need.
    road.Then("the search field is clicked", NavigationFrames{3},
              [] { ScenarioClickMiddle(NaviWindowShown()->GetSearchField()); });
    // The words are captured by value: this step runs later, inside RunRoad, when the parameter of
    // this function is gone. The 24 BackSpaces remove the text of an earlier search, so a text
    // longer than 24 characters would leave a rest behind.
    road.Then("the field is emptied and \"" + words + "\" typed", NavigationFrames{3}, [words] {
        ScenarioDriver::PressKeyTimes(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 24);
        ScenarioDriver::TypeKeys(words);
    });
    // Enter waits for the exact text. Pressed sooner, it could search for a half typed word or for
    // one mixed with the previous search.
    road.Then("\"" + words + "\" stands in the field",
              [words] { return NaviWindowShown()->GetSearchField()->GetText() == words; },
              [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
}

}  // namespace

using NavigationWindow = ScenarioLoggedInRoad;

// Each search names what the sample world holds: its maps by their names, the
// NPC and the monster by theirs; each finds a group led by it.
TEST_F(NavigationWindow, ASearchFindsTheSampleWorldsMapsItsNpcAndItsMonster) {
    // The label expected in the list can differ from the words typed, so both are given.
    const struct {
        std::string words, found;
    } searches[] = {
        {sample::kMonsterName, sample::kMonsterName},
        {"Warden", sample::kNpcName},
        {"Cove", sample::kCoveMapName},
        {"Halvern Field", sample::kMapName},
    };
    // Faults are gathered and reported after the road, so one failed search does not keep the
    // others from being tried. The steps hold a reference to this vector, so it has to outlive
    // RunRoad.
    std::vector<std::string> faults;
    NaviOpenFromMenuBar(*road);
    for (const auto& search : searches) {
        NaviSearchFor(*road, search.words);
        // A fixed pause and not a wait for the right label: when the search finds something else,
        // the step still has to run and record what was listed.
        road->Then("the navigation lists what \"" + search.words + "\" finds", NavigationFrames{5},
                   [&faults, search] {
                       const std::vector<std::string> labels = NaviGroupLabels();
                       bool found = false;
                       // The match may lead any of the groups, not just the first, but the label
                       // has to be equal as a whole.
                       for (const std::string& label : labels) found = found || label == search.found;
                       if (!found)
                           faults.push_back("a search for \"" + search.words + "\" lists " + NaviJoinedLabels(labels) +
                                            ", not " + search.found);
                   });
    }
    road->Then("the road is over", NavigationFrames{5}, [] { ScenarioDriver::CloseWindow(); });
    // Up to here the steps have only been queued. They run in this call, in the order in which
    // they were added, and fill the faults read below.
    RunRoad();
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

// The cove found, its group clicked and the route button pressed: the route
// leads through the field's portal, and the window turns to the route page.
TEST_F(NavigationWindow, TheRouteToTheCoveLeadsThroughTheFieldsPortal) {
    // Starts as a fault, so a road that ends before the route is looked at fails the test. Only
    // the step that inspects the route can empty it.
    std::string fault = "the route was not asked for";
    NaviOpenFromMenuBar(*road);
    NaviSearchFor(*road, "Cove");
    road->Then("the cove is found", [] { return !InstanceCNaviMgr().m_resultGroups.empty(); },
               [] {
                   // The click lands 6 pixels below the top of the list, on its first row, so it
                   // takes whichever group the search put first.
                   const UIWindow* groups = NaviWindowShown()->GetGroupList();
                   const auto [x, y] = ScenarioScreenPoint(groups, groups->GetWidth() / 2, 6);
                   ScenarioDriver::Click(x, y);
               });
    // The target must be set by the click on the group before the route button is pressed, since
    // the route is meant to lead to that target.
    road->Then("the cove is the selected target",
               [] { return InstanceCNaviMgr().GetTarget().HasObject(); },
               [] { ScenarioClickButton(NaviWindowShown(), UINavigationV4Wnd::ID_FIND_ROUTE); });
    // GetGuidanceTarget is a different thing from the GetTarget of the step before: the selection
    // alone does not satisfy this wait, the route button has to have taken effect.
    road->Then("the route is asked for", [] { return InstanceCNaviMgr().GetGuidanceTarget().HasObject(); }, [&fault] {
        CNaviMgr& navi = InstanceCNaviMgr();
        // The early return also means that front() below is reached only with a count of 1.
        if (navi.GetRouteNodeCount() != 1) {
            fault = "the route to the cove has " + std::to_string(navi.GetRouteNodeCount()) + " portals, not 1";
            return;
        }
        const CNavi_Link* portal = navi.m_route.front();
        // A null portal or one without a destination map gives an empty name, which then goes into
        // the fault text.
        const std::string dest = portal && portal->GetDestMap() ? std::string(portal->GetDestMapName()) : std::string();
        // The order of the tests matters: the name is compared first, and a null portal fails
        // there, so its coordinates are not read. The fault text checks the pointer again for the
        // same reason.
        fault = dest == sample::kCoveMapName && portal->X() == sample::kFieldPortalX &&
                        portal->Y() == sample::kFieldPortalY
                    ? ""
                    : "the route's portal leads to \"" + dest + "\" from " +
                          (portal ? std::to_string(portal->X()) + "," + std::to_string(portal->Y()) : "nowhere");
    });
    road->Then("the road is over", NavigationFrames{5}, [] { ScenarioDriver::CloseWindow(); });
    RunRoad();
    EXPECT_EQ(fault, "");
}

// The world map's own search (its field and FIND): each word marks the map
// that holds what it names, on the world the map shows.
TEST_F(NavigationWindow, TheWorldMapsFindMarksTheMapOfWhatItNames) {
    // The second member is the map whose place must be marked. The monster and the NPC both expect
    // the field, as that is where they are found.
    const struct {
        std::string words, map;
    } searches[] = {
        {sample::kMonsterName, sample::kMapName},
        {"Warden", sample::kMapName},
        {"Cove", sample::kCoveMapName},
    };
    std::vector<std::string> faults;
    // A lookup and not a pointer, because the window does not exist yet when the steps are queued.
    auto worldMap = [] { return ScenarioWindow<UIQoMapWnd>(UIQoMapWnd::kWindowId); };
    road->Then("the player is on the field", NavigationFrames{10},
               [] { ScenarioDriver::PressKeyWithAlt(SDLK_m, SDL_SCANCODE_M); });
    // Alt is let go only once the window is open, and before the first word is typed; held down,
    // it would turn the letters into Alt combinations.
    road->Then("Alt+M opens the world map", [worldMap] { return worldMap() && worldMap()->GetSearchField(); },
               [] { ScenarioDriver::ReleaseModifiers(); });
    for (const auto& search : searches) {
        road->Then("the map's search field is clicked", NavigationFrames{3},
                   [worldMap] { ScenarioClickMiddle(worldMap()->GetSearchField()); });
        road->Then("the field is emptied and \"" + search.words + "\" typed", NavigationFrames{3}, [search] {
            ScenarioDriver::PressKeyTimes(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 24);
            ScenarioDriver::TypeKeys(search.words);
        });
        // This search is started by a click on its button, where the navigation window's is
        // started by Enter.
        road->Then("\"" + search.words + "\" stands in the map's field",
                   [worldMap, search] { return worldMap()->GetSearchField()->GetText() == search.words; },
                   [worldMap] { ScenarioClickMiddle(worldMap()->GetSearchButton()); });
        road->Then("FIND has marked the world map", NavigationFrames{8}, [&faults, search] {
            const CWorldViewData& data = InstanceCWorldViewData();
            const CWorldViewWorldInfo* world = data.GetCurrentWorld();
            int32_t field = -1;
            // The world's maps are looked up by file name, so ".rsw" is added to the sample's bare
            // name. Without a current world info stays null, no mark can match, and the step
            // records a fault instead of crashing.
            const CWorldViewMapInfo* info = world ? world->FindMapInFields(search.map + ".rsw", field) : nullptr;
            bool marked = false;
            for (size_t i = 0; i < data.GetSearchMarkCount(); ++i) {
                int32_t icon = 0;
                const CWorldViewRect* rect = data.GetSearchMark(icon, static_cast<int32_t>(i), true);
                // A mark counts when its top left corner is that of the map's rectangle; the sizes
                // are not compared.
                marked = marked || (rect && info && rect->left == info->rect.left && rect->top == info->rect.top);
            }
            // The result count and the search text in the message tell a search that found nothing
            // from one whose finds were not marked.
            if (!marked)
                faults.push_back("FIND with \"" + search.words + "\" marks " + std::to_string(data.GetSearchMarkCount()) +
                                 " places, none of them " + search.map + " (results " + std::to_string(InstanceCNaviMgr().GetSearchResultCount()) + ", text " + InstanceCNaviMgr().m_searchText + ")");
        });
    }
    road->Then("the road is over", NavigationFrames{5}, [] { ScenarioDriver::CloseWindow(); });
    RunRoad();
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

// The strip's mini-map button opens the full-size mini-map while the player
// stands still: the player's head marks the player's cell on the map at once.
TEST_F(NavigationWindow, TheFullSizeMiniMapMarksThePlayerStandingStill) {
    std::string fault = "the full-size mini-map did not open";
    auto miniMap = [] { return ScenarioWindow<UIMiniMapWnd>(UIMiniMapWnd::kWindowId); };
    road->Then("the mini-map strip shows",
               [] { return ScenarioWindow<UIWindow>(UIMinimapZoomWnd::kWindowId) != nullptr; },
               [] {});
    road->Then("the strip's mini-map button opens the full-size mini-map",
               ScenarioUntil{[miniMap] { return miniMap() != nullptr; },
                             [] {
                                 ScenarioClickButton(ScenarioWindow<UIWindow>(UIMinimapZoomWnd::kWindowId),
                                                     UIMinimapZoomWnd::ID_MINIMAP);
                             }},
               [] {});
    // No step before this one moves the character, so the marker has to be placed by the opening
    // of the map itself.
    road->Then("the mini-map has drawn", NavigationFrames{10}, [miniMap, &fault] {
        const UIWindow* marker = nullptr;
        for (const auto& child : miniMap()->Children())
            if (child->GetId() == static_cast<uint32_t>(UIMiniMapWnd::ID_PLAYER)) marker = child.get();
        // The map area lies at (2, 19), 512 pixels each way.
        const bool onMap = marker && marker->GetX() >= 2 && marker->GetX() < 514 && marker->GetY() >= 19 &&
                           marker->GetY() < 531;
        // The first pixels past the area are 2 + 512 = 514 across and 19 + 512 = 531 down, so a
        // marker at 513, 530 still passes. Its top left corner alone is tested. A missing marker
        // and one off the map get different texts.
        fault = onMap ? ""
                      : marker ? "the player's marker lies at " + std::to_string(marker->GetX()) + "," +
                                     std::to_string(marker->GetY()) + ", off the map"
                               : "the full-size mini-map has no player marker";
    });
    road->Then("the road is over", NavigationFrames{5}, [] { ScenarioDriver::CloseWindow(); });
    RunRoad();
    EXPECT_EQ(fault, "");
}
