// The navigation window's companions on the sample world as the running
// program shows them: SHARE with a picked result puts its link into the chat
// line (a map first turns the window to its picture, whose click shares the
// cell); its help, road-icon and route-list windows and the result lists load
// every picture they draw, and the help's lines fit their viewer; the
// navigation opened from the world map's "▼" leaves the world's places in
// sight. The real program on the display against the sample server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/client.h"
#include "navigation/navimgr.h"
#include "navigation/worldviewdata.h"
#include "resource/resmgr.h"
#include "scenario/scenario_driver.h"
#include "scenario/scenario_fieldwindows.h"
#include "scenario/scenario_sampleworld.h"
#include "scenario/scenario_screenpixels.h"
#include "scenario/scenario_steps.h"
#include "support/chatview.h"
#include "support/drawn_texts.h"
#include "ui/uiwindowmgr.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uilistbox_navisearch.h"
#include "ui/controls/uitextviewer.h"
#include "ui/windows/uibuttonsofbasicwnd.h"
#include "ui/windows/uinavigationhelpwnd.h"
#include "ui/windows/uinavigationruidewnd.h"
#include "ui/windows/uinavigationv4wnd.h"
#include "ui/windows/uinewchatwnd.h"
#include "ui/windows/uiqomapwnd.h"

namespace {

struct NaviMoreFrames {
    int left;
    bool operator()() { return left-- <= 0; }
};

// Frames that also watch what each open window draws.
struct NaviMoreWatchedFrames {
    testsupport::DrawnTexts& drawn;
    int left;
    bool operator()() {
        drawn.WatchOpenWindows();
        return left-- <= 0;
    }
};

UINavigationV4Wnd* NaviMoreWindow() { return ScenarioWindow<UINavigationV4Wnd>(UINavigationV4Wnd::kWindowId); }

void NaviMoreOpen(ScenarioDriver& road) {
    road.Then("the menu bar shows", ScenarioUntil{ScenarioMenuBarShown, ScenarioToggleBasicPanel},
              [] { ScenarioClickMenuBarButton(UIButtonsOfBasicWnd::ID_NAVIGATION); });
    road.Then("the navigation opens", [] { return NaviMoreWindow() && NaviMoreWindow()->GetSearchField(); }, [] {});
}

// Types the words into the search field once it has the focus, presses Enter
// and clicks the first group the search lists.
void NaviMoreFindAndPick(ScenarioDriver& road, const std::string& words) {
    road.Then("the search field is clicked", NaviMoreFrames{3},
              [] { ScenarioClickMiddle(NaviMoreWindow()->GetSearchField()); });
    road.Then("the search field has the focus", [] { return ScenarioFocus() == NaviMoreWindow()->GetSearchField(); },
              [words] {
                  ScenarioDriver::PressKeyTimes(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 24);
                  ScenarioDriver::TypeKeys(words);
              });
    road.Then("\"" + words + "\" stands in the field",
              [words] { return NaviMoreWindow()->GetSearchField()->GetText() == words; },
              [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    road.Then("\"" + words + "\" finds a group", [] { return !InstanceCNaviMgr().m_resultGroups.empty(); }, [] {
        const UIWindow* groups = NaviMoreWindow()->GetGroupList();
        const auto [x, y] = ScenarioScreenPoint(groups, groups->GetWidth() / 2, 6);
        ScenarioDriver::Click(x, y);
    });
    road.Then("the group's first result is the target", [] { return InstanceCNaviMgr().GetTarget().HasObject(); },
              [] {});
}

std::string NaviMoreChatLine() {
    const UINewChatWnd* chat = testsupport::ChatWindow();
    return chat && chat->GetChatLine() ? chat->GetChatLine()->GetText() : std::string();
}

}  // namespace

using NavigationMore = ScenarioLoggedInRoad;

// An NPC (picked in the member list too) and a monster go into the chat line
// at once, the NPC with its cell;
// a map turns the window to the map's picture, and a click on the picture
// shares the cell under it.
TEST_F(NavigationMore, ShareWithAPickedResultPutsItsLinkIntoTheChatLine) {
    const struct {
        std::string words, map;
        bool picture;
        bool member;  // the member list's first line is clicked too
    } shares[] = {
        {"Warden", sample::kMapName, false, true},
        {sample::kMonsterName, sample::kMapName, false, false},
        {"Cove", sample::kCoveMapName, true, false},
    };
    std::vector<std::string> faults;
    NaviMoreOpen(*road);
    for (const auto& share : shares) {
        NaviMoreFindAndPick(*road, share.words);
        if (share.member)
            road->Then("the member list's first line is clicked", NaviMoreFrames{3}, [] {
                const UIWindow* members = NaviMoreWindow()->GetMemberList();
                const auto [x, y] = ScenarioScreenPoint(members, members->GetWidth() / 2, 6);
                ScenarioDriver::Click(x, y);
            });
        road->Then("SHARE is pressed for \"" + share.words + "\"", NaviMoreFrames{3},
                   [] { ScenarioClickButton(NaviMoreWindow(), UINavigationV4Wnd::ID_SHARE); });
        if (share.picture) {
            road->Then("the window shows the map's picture", NaviMoreFrames{5}, [&faults, share] {
                if (InstanceCNaviMgr().m_windowPage != UINavigationV4Wnd::PAGE_PREVIEW) {
                    faults.push_back("SHARE for \"" + share.words + "\" shows no picture of its map");
                    return;
                }
                // The middle of the picture's square.
                const auto [x, y] = ScenarioScreenPoint(NaviMoreWindow(), 3 + 133, 46 + 133);
                ScenarioDriver::Click(x, y);
            });
        }
        road->Then("the chat line shows what was shared",
                   [frames = NaviMoreFrames{30}]() mutable { return !NaviMoreChatLine().empty() || frames(); },
                   [&faults, share] {
            const std::string line = NaviMoreChatLine();
            if (line.find(share.map) == std::string::npos)
                faults.push_back("SHARE for \"" + share.words + "\" leaves the chat line \"" + line +
                                 "\", no link to " + share.map);
            else if (!ScenarioChatLineFocused())
                faults.push_back("SHARE for \"" + share.words + "\" puts its link into a chat line out of sight");
            if (UINewChatWnd* chat = testsupport::ChatWindow(); chat && chat->GetChatLine())
                chat->GetChatLine()->SetText("");
        });
        road->Then("the window turns back to its results", NaviMoreFrames{3}, [] {
            if (InstanceCNaviMgr().m_windowPage != UINavigationV4Wnd::PAGE_RESULTS)
                ScenarioClickButton(NaviMoreWindow(), UINavigationV4Wnd::ID_BACK);
        });
    }
    road->Then("the road is over", NaviMoreFrames{5}, [] { ScenarioDriver::CloseWindow(); });
    RunRoad();
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

// The result lists with an NPC, a monster and a map, the map's picture with
// its hint, the route to the cove in the route list (L), the road-icon looks
// (R) with another look picked, and the help ("?"): every
// picture they ask for is in the sample world, each draws its own words (no
// stand-in of the message table), and the help's lines are neither cut nor
// lost at the viewer's edge.
TEST_F(NavigationMore, TheNavigationsWindowsLoadEveryPictureAndTheHelpFits) {
    std::vector<std::string> faults, failedLoads;
    testsupport::DrawnTexts drawn;
    auto window = [](int32_t id) { return ScenarioWindow<UIWindow>(id); };
    NaviMoreOpen(*road);
    NaviMoreFindAndPick(*road, "Warden");
    NaviMoreFindAndPick(*road, sample::kMonsterName);
    NaviMoreFindAndPick(*road, "Cove");
    road->Then("SHARE shows the cove's picture with its hint", NaviMoreFrames{3},
               [] { ScenarioClickButton(NaviMoreWindow(), UINavigationV4Wnd::ID_SHARE); });
    road->Then("the picture has drawn", NaviMoreWatchedFrames{drawn, 8},
               [] { ScenarioClickButton(NaviMoreWindow(), UINavigationV4Wnd::ID_BACK); });
    road->Then("the way to the cove is asked for", NaviMoreFrames{5},
               [] { ScenarioClickButton(NaviMoreWindow(), UINavigationV4Wnd::ID_FIND_ROUTE); });
    road->Then("the route is found", [] { return InstanceCNaviMgr().GetRouteNodeCount() != 0; },
               [] { ScenarioClickButton(NaviMoreWindow(), UINavigationV4Wnd::ID_ROUTE_LIST); });
    road->Then("L opens the route list", [window] { return window(UINavigationRuideWnd::kWindowId) != nullptr; },
               [] {});
    road->Then("the route list has drawn", NaviMoreWatchedFrames{drawn, 8},
               [] { ScenarioClickButton(NaviMoreWindow(), UINavigationV4Wnd::ID_ROAD_ICON); });
    road->Then("R opens the road-icon window",
               [window] { return window(UINavigationroadiconWnd::kWindowId) != nullptr; }, [] {});
    road->Then("the road-icon window has drawn", NaviMoreWatchedFrames{drawn, 8}, [window] {
        // The fifth look, first of the second row.
        const auto [x, y] = ScenarioScreenPoint(window(UINavigationroadiconWnd::kWindowId), 26, 77);
        ScenarioDriver::Click(x, y);
    });
    road->Then("the fifth look is picked", [] { return InstanceCNaviMgr().m_gridStyle == 5; },
               [] { ScenarioClickButton(NaviMoreWindow(), UINavigationV4Wnd::ID_HELP); });
    road->Then("\"?\" opens the help", [window] { return window(UINavigationHelpWnd::kWindowId) != nullptr; },
               [] {});
    road->Then("the help has drawn", NaviMoreWatchedFrames{drawn, 8}, [&faults, &failedLoads] {
        auto* help = ScenarioWindow<UINavigationHelpWnd>(UINavigationHelpWnd::kWindowId);
        const UITextViewer* viewer = nullptr;
        for (const auto& child : help->Children())
            if (const auto* found = dynamic_cast<const UITextViewer*>(child.get())) viewer = found;
        if (!viewer) {
            faults.push_back("the help shows no text");
        } else {
            // The text starts 3 pixels in and ends at the scroll bar.
            const UIWindow* bar = viewer->GetVerticalBar();
            const int32_t room = viewer->GetWidth() - 3 - (bar ? bar->GetWidth() : 0);
            for (int32_t i = 0; i < viewer->GetItemCount(); ++i) {
                const std::string& line = viewer->GetItem(i);
                const int32_t width = help->GetTextWidth(line.c_str(), static_cast<int32_t>(line.size()), 0, 12, false);
                if (width > room)
                    faults.push_back("the help's line \"" + line + "\" is " + std::to_string(width) +
                                     " pixels wide, its viewer shows " + std::to_string(room));
            }
        }
        if (CResMgr* resources = InstanceCResMgr()) failedLoads = resources->Reporter().Reported();
    });
    road->Then("the road is over", NaviMoreFrames{5}, [] { ScenarioDriver::CloseWindow(); });
    RunRoad();
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
    for (const std::string& path : failedLoads) ADD_FAILURE() << "a file that failed to load: " << path;
    for (const int32_t id : {UINavigationV4Wnd::kWindowId, UINavigationRuideWnd::kWindowId,
                             UINavigationroadiconWnd::kWindowId, UINavigationHelpWnd::kWindowId}) {
        bool any = false;
        for (const testsupport::DrawnTexts::Text& text : drawn.Texts()) {
            if (text.window != id) continue;
            any = true;
            if (const std::string fault = testsupport::DrawnTextFault(text.text); !fault.empty())
                ADD_FAILURE() << "window " << id << " draws \"" << text.text << "\": " << fault;
        }
        if (!any) ADD_FAILURE() << "window " << id << " draws no text";
    }
}

// The world map's "▼" opens the navigation in its full form over the map and
// the NPC is picked there: the middle of each of the world's places is still
// the world map's, not covered by the navigation, and each place, the NPC's
// selected map too, shows the world's picture.
TEST_F(NavigationMore, TheNavigationOpenedFromTheWorldMapLeavesItsPlacesInSight) {
    std::vector<std::string> faults;
    auto worldMap = [] { return ScenarioWindow<UIQoMapWnd>(UIQoMapWnd::kWindowId); };
    road->Then("the player is on the field", NaviMoreFrames{10},
               [] { ScenarioDriver::PressKeyWithAlt(SDLK_m, SDL_SCANCODE_M); });
    road->Then("Alt+M opens the world map", [worldMap] { return worldMap() && worldMap()->GetSearchField(); }, [] {
        ScenarioDriver::ReleaseModifiers();
    });
    road->Then("the world map has drawn", NaviMoreFrames{5},
               [worldMap] { ScenarioClickButton(worldMap(), UIQoMapWnd::ID_OPEN_NAVIGATION); });
    road->Then("\"▼\" opens the navigation", [] { return NaviMoreWindow() != nullptr; }, [] {});
    // The NPC picked: its map is the world map's selected map.
    NaviMoreFindAndPick(*road, "Warden");
    road->Then("both have drawn", NaviMoreFrames{8}, [&faults, worldMap] {
        const ScenarioScreen screen = ScenarioReadScreen();
        const CWorldViewWorldInfo* world = InstanceCWorldViewData().GetCurrentWorld();
        UIWindowMgr* windows = InstanceUIWindowMgr();
        for (const std::string& map : {std::string(sample::kMapName), std::string(sample::kCoveMapName)}) {
            int32_t field = -1;
            const CWorldViewMapInfo* info = world ? world->FindMapInFields(map + ".rsw", field) : nullptr;
            if (!info) {
                faults.push_back("the map " + map + " is not on the world map");
                continue;
            }
            const auto [x, y] = ScenarioScreenPoint(worldMap(), (info->rect.left + info->rect.right) / 2,
                                                    (info->rect.top + info->rect.bottom) / 2);
            const UIWindow* hit = windows->GetWindowAt(x, y);
            if (hit && (hit == NaviMoreWindow() || hit->IsChildOf(NaviMoreWindow())))
                faults.push_back("the navigation covers the place of " + map + " on the world map");
            // Beside the search mark in the middle, the place shows the world's
            // picture, not a white box.
            const auto [px, py] = ScenarioScreenPoint(worldMap(), info->rect.left + (info->rect.right - info->rect.left) / 4,
                                                      info->rect.top + (info->rect.bottom - info->rect.top) * 3 / 4);
            if (screen.Near(px, py, 0xFFFFFF, 40))
                faults.push_back("the place of " + map + " on the world map is drawn over in white");
        }
    });
    road->Then("the road is over", NaviMoreFrames{5}, [] { ScenarioDriver::CloseWindow(); });
    RunRoad();
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}
