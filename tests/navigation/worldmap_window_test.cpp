// The world map window, the navigation help window and the pop-up drop-down
// list in the running game mode on the handler bench, all made by the real
// window factory: the worlds and the player's place when the map opens, a
// hovered map searched by a click, a dungeon's floors chosen from the
// drop-down, the search field, the details box, the navigation's marks and
// the picture marks queued under the map by the window manager's frame pass.
#include <gtest/gtest.h>

#include <lua5.1/lua.hpp>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "base/luabridge.h"
#include "clientdata/clientdata.h"
#include "clientdata/mapinfomgr.h"
#include "navigation/navimgr.h"
#include "navigation/worldviewdata.h"
#include "platform/keystate.h"
#include "platform/path.h"
#include "platform/winmsg.h"
#include "support/image_writer.h"
#include "support/navibench.h"
#include "support/navidata.h"
#include "support/recording_renderer.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uicombobox.h"
#include "ui/controls/uicomboboxwnd.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uitextviewer.h"
#include "ui/controls/uitoggle.h"
#include "ui/windows/uidropdownwnd.h"
#include "ui/windows/uinavigationhelpwnd.h"
#include "ui/windows/uinavigationv4wnd.h"
#include "ui/windows/uiqomapwnd.h"

namespace {

// Two worlds. "Lowlands": a dungeon (area 5) whose two floors are the inside
// maps, its first floor's box the place it is clicked. "Highlands": a field
// of maps (area 120) with the map the player stands on and the map beside it.
constexpr const char* kWorldMapScript = R"(
worlds = { {"Lowlands", "low_maps", nil, "low.bmp"}, {"Highlands", "high_maps", nil, "high.bmp"} }
function queryWorld_List(i)
  local w = worlds[i]
  if w == nil then return nil, nil, nil, nil end
  return w[1], w[2], w[3], w[4]
end
maps = {
  low_maps = { {5, "inside.rsw", 200, 150, 240, 190, "Hall 1", ""}, {5, "deep.rsw", 260, 150, 300, 190, "Hall 2", ""} },
  high_maps = { {120, "small.rsw", 20, 40, 100, 100, "Hopper", "Lv 2"}, {120, "second.rsw", 100, 40, 180, 100, "", ""} },
}
function querymaptable_load(t, i)
  local m = maps[t][i]
  if m == nil then return 0, nil, 0, 0, 0, 0, nil, nil end
  return m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]
end
function queryfieldtable_load(t, i) return 0, 0, 0, 0, 0, nil, nil end
)";

class WorldMapBench : public testsupport::NaviBench {
protected:
    void SetUp() override {
        NaviBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterNavigationWindows();
        RegisterWorldMapWindow();
        RegisterDropDownWindows();
        windows_.realIds.insert({UIQoMapWnd::kWindowId, UINavigationV4Wnd::kWindowId, UINavigationHelpWnd::kWindowId,
                                 UIComboBoxWnd::kWindowId, UIComboBoxIDWnd::kWindowId});
        madeMaps_ = CMapInfoMgr::CreateInstance();
        InstanceCMapInfoMgr()->Load();
        for (const char* map : {"inside.rsw", "deep.rsw", "small.rsw", "second.rsw"})
            InstanceCMapInfoMgr()->SetMapDisplayName(map, std::string("Shown ") + map, false);
        worldLua_.Init();
        ASSERT_EQ(luaL_dostring(worldLua_.GetState(), kWorldMapScript), 0);
        InstanceCWorldViewData().LoadTables(worldLua_);
        data_->SetCharName("Wanderer");
        // The rectangles stand in screen pixels already (they are scaled once a run).
        data_->Tables().mapPos.scaled = 1;
    }
    void TearDown() override {
        windows_.DeleteAllWindows();
        windows_.ProcessPostDeletes();
        DestroyCWorldViewData();
        if (madeMaps_) CMapInfoMgr::DestroyInstance();
        NaviBench::TearDown();
    }
    void AddNaviData(testsupport::NaviData& data) override {
        data.maps.push_back({"deep", "Deep Hall", 5002, 40, 40});
    }
    UIQoMapWnd* Map() { return dynamic_cast<UIQoMapWnd*>(windows_.GetWindow(UIQoMapWnd::kWindowId)); }
    UIQoMapWnd* OpenMap() {
        windows_.MakeWindow(UIQoMapWnd::kWindowId);
        return Map();
    }
    UINavigationV4Wnd* Navigation() {
        return dynamic_cast<UINavigationV4Wnd*>(windows_.GetWindow(UINavigationV4Wnd::kWindowId));
    }
    UIComboBoxWnd* DropDown() { return dynamic_cast<UIComboBoxWnd*>(windows_.GetWindow(UIComboBoxWnd::kWindowId)); }
    void Command(UIWindow* window, int32_t id) { window->SendMsg(nullptr, UIFrameWnd::kCommandMsg, id); }

    CLuaBridge worldLua_;
    bool madeMaps_ = false;
};

}  // namespace

TEST_F(WorldMapBench, OpensOnThePlayersWorldWithThePlayerMarked) {
    UIQoMapWnd* map = OpenMap();
    ASSERT_NE(map, nullptr);
    const CWorldViewData& worlds = InstanceCWorldViewData();
    EXPECT_EQ(worlds.m_currentWorld, 1) << "the world that holds small.rsw";
    EXPECT_EQ(map->GetWorldCombo()->GetText(), "Highlands");
    // Without a party the player alone is marked, on its own map.
    ASSERT_EQ(map->GetPartyMarkers().size(), 1u);
    EXPECT_EQ(map->GetPartyMarkers()[0].mapName, "small.rsw");
    EXPECT_EQ(map->GetPartyMarkers()[0].names, std::vector<std::string>{"Wanderer"});
    EXPECT_EQ(map->GetPartyMarkers()[0].mapRect, (CWorldViewRect{20, 40, 100, 100}));
    // No navigation window: the map's own search controls show.
    EXPECT_EQ(map->GetSearchButton()->GetX(), 335);
    EXPECT_EQ(map->GetSearchField()->GetX(), 131);

    // A party: members on one map share its marker; one on no listed map and
    // one not on line get none.
    auto member = [](int32_t id, const char* name, const char* mapName, int32_t offline) {
        CPartyMemberInfo info;
        info.state = 1;
        info.accountId = id;
        info.charName = name;
        info.mapName = mapName;
        info.offline = offline;
        return info;
    };
    data_->AddPartyMember(member(1, "Wanderer", "small.rsw", 0));
    data_->AddPartyMember(member(2, "Elm", "nowhere.rsw", 0));
    data_->AddPartyMember(member(3, "Ash", "small.rsw", 0));
    data_->AddPartyMember(member(4, "Oak", "second.rsw", 1));
    map->SendMsg(nullptr, UIQoMapWnd::MSG_PARTY_CHANGED);
    ASSERT_EQ(map->GetPartyMarkers().size(), 1u);
    EXPECT_EQ(map->GetPartyMarkers()[0].names, (std::vector<std::string>{"Wanderer", "Ash"}));
    data_->ClearPartyMembers();

    // Another world from the combo.
    map->SendMsg(map->GetWorldCombo(), UIQoMapWnd::MSG_CHOSEN, 0);
    EXPECT_EQ(worlds.m_currentWorld, 0);
    Command(map, UIQoMapWnd::ID_CLOSE);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(Map(), nullptr);
}

TEST_F(WorldMapBench, AHoveredMapIsSearchedByAClick) {
    UIQoMapWnd* map = OpenMap();
    ASSERT_NE(map, nullptr);
    map->OnMouseMove(120, 60);
    ASSERT_NE(map->GetHoveredMap(), nullptr);
    EXPECT_EQ(map->GetHoveredMap()->mapName, "second.rsw");
    EXPECT_EQ(map->GetHoveredMap()->area, 120);
    map->OnMouseMove(120, 60);  // the same point keeps the hover
    EXPECT_NE(map->GetHoveredMap(), nullptr);
    map->OnLBtnUp(120, 60);
    UINavigationV4Wnd* navigation = Navigation();
    ASSERT_NE(navigation, nullptr) << "the search shows the navigation window";
    EXPECT_EQ(InstanceCNaviMgr().m_searchText, "second");
    EXPECT_EQ(map->GetSearchButton()->GetX(), -100) << "the full navigation window takes the search";
    // The navigation window going small gives the map its search back.
    Command(navigation, UINavigationV4Wnd::ID_MINIMIZE);
    EXPECT_EQ(map->GetSearchButton()->GetX(), 335);
    // Off every map: nothing hovered, a click searches nothing.
    map->OnMouseMove(5, 300);
    EXPECT_EQ(map->GetHoveredMap(), nullptr);
}

TEST_F(WorldMapBench, ADungeonsFloorsAreChosenFromTheDropDown) {
    UIQoMapWnd* map = OpenMap();
    ASSERT_NE(map, nullptr);
    map->SendMsg(map->GetWorldCombo(), UIQoMapWnd::MSG_CHOSEN, 0);
    map->OnLBtnUp(220, 170);  // the dungeon's first floor box, with no map hovered
    EXPECT_EQ(map->GetFloorList(), (std::vector<std::string>{"Hall 1", "Hall 2"}));
    UIComboBoxWnd* list = DropDown();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetList()->GetItemCount(), 2);
    EXPECT_EQ(list->GetHeight(), 2 * UIQoMapWnd::kFloorRowHeight);
    EXPECT_EQ(list->GetList()->GetTargetId(), UIQoMapWnd::kWindowId);
    // A row outside the list is ignored; the second floor is searched without ".rsw".
    map->SendMsg(nullptr, UIQoMapWnd::MSG_CHOSEN, 2);
    EXPECT_EQ(Navigation(), nullptr);
    list->GetList()->SendMsg(nullptr, UIListBoxCore::MSG_SELECT_INDEX, 1);
    list->SendMsg(nullptr, dropdown::MSG_CONFIRM);  // Enter on the list
    windows_.ProcessPostDeletes();
    EXPECT_EQ(DropDown(), nullptr) << "a choice closes the drop-down";
    EXPECT_NE(Navigation(), nullptr);
    EXPECT_EQ(InstanceCNaviMgr().m_searchText, "deep");
    // A right click closes an open floor list.
    map->OnLBtnUp(220, 170);
    EXPECT_NE(DropDown(), nullptr);
    map->OnRBtnUp(0, 0);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(DropDown(), nullptr);
}

TEST_F(WorldMapBench, SearchFieldDetailsAndTheNavigationsMarks) {
    UIQoMapWnd* map = OpenMap();
    ASSERT_NE(map, nullptr);
    // Enter and the search button with an empty field do nothing.
    map->GetSearchField()->SetText("");
    Command(map, UIQoMapWnd::ID_SEARCH);
    EXPECT_EQ(InstanceCWorldViewData().GetSearchMarkCount(), 0u);
    map->GetSearchField()->SetText("Hopper");
    map->SendMsg(map->GetSearchField(), 0);
    EXPECT_EQ(Navigation(), nullptr) << "the map's own search keeps the navigation window closed";
    ASSERT_EQ(InstanceCWorldViewData().GetSearchMarkCount(), 1u);
    EXPECT_EQ(InstanceCWorldViewData().m_searchMarks[0].mapName, "small.rsw");

    // The details box and the window manager's key always agree with the flag.
    map->GetDetailsBox()->OnLBtnDown(2, 2);
    EXPECT_TRUE(map->GetDetails());
    EXPECT_EQ(map->GetDetailsBox()->GetCheck(), 1);
    Command(map, UIQoMapWnd::ID_DETAILS);
    EXPECT_FALSE(map->GetDetails());
    EXPECT_EQ(map->GetDetailsBox()->GetCheck(), 0);
    {
        platform::ScopedHeldKeys none({});
        windows_.OnKeyDown(platform::VK_TAB, 0x000F0001, 1);
    }
    EXPECT_TRUE(map->GetDetails()) << "Tab while the map is open";
    EXPECT_EQ(map->GetDetailsBox()->GetCheck(), 1);

    // Guidance to the second map marks the route; without guidance no route is kept.
    map->ShowNaviRoute();
    EXPECT_EQ(InstanceCWorldViewData().GetRouteMarkCount(), 0u);
    ASSERT_TRUE(InstanceCNaviMgr().StartNavigation("second", 0, 5, 1, 10, 10, 0));
    EXPECT_GE(InstanceCWorldViewData().GetRouteMarkCount(), 1u) << "the map follows the started guidance";
    EXPECT_EQ(InstanceCWorldViewData().m_routeMarks.back().mapName, "second.rsw");
    // The open-navigation button makes the navigation window in its full form.
    Command(map, UIQoMapWnd::ID_OPEN_NAVIGATION);
    EXPECT_NE(Navigation(), nullptr);
    EXPECT_EQ(map->GetSearchField()->GetX(), -100);
}

TEST_F(WorldMapBench, TheMapHidesTheSmallNavigationWindowUntilItCloses) {
    windows_.MakeWindow(UINavigationV4Wnd::kWindowId);
    ASSERT_NE(Navigation(), nullptr);
    UIQoMapWnd* map = OpenMap();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(InstanceCNaviMgr().m_hideWindow) << "the full form keeps the search; the map hides its own";
    EXPECT_EQ(map->GetSearchField()->GetX(), -100);
    // Minimised over the open map: the map's search takes over and the small box goes.
    Command(Navigation(), UINavigationV4Wnd::ID_MINIMIZE);
    EXPECT_TRUE(InstanceCNaviMgr().m_hideWindow);
    EXPECT_NE(map->GetSearchField()->GetX(), -100);
    ASSERT_NE(Navigation(), nullptr);
    EXPECT_EQ(Navigation()->GetShow(), 0) << "no 134 x 61 box left over the map";
    // The close lays it out again from the manager's state.
    EXPECT_TRUE(windows_.DeleteWindow(UIQoMapWnd::kWindowId));
    EXPECT_FALSE(InstanceCNaviMgr().m_hideWindow);
    ASSERT_NE(Navigation(), nullptr);
    EXPECT_EQ(Navigation()->GetShow(), 1);
    EXPECT_EQ(Navigation()->GetWidth(), 134) << "still the small form";
}

TEST_F(WorldMapBench, WithoutANavigationWindowClosingTheMapLeavesTheGuidancesHideFlag) {
    UIQoMapWnd* map = OpenMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(InstanceCNaviMgr().m_hideWindow) << "no navigation window: the map shows its own search";
    EXPECT_TRUE(windows_.DeleteWindow(UIQoMapWnd::kWindowId));
    EXPECT_TRUE(InstanceCNaviMgr().m_hideWindow);
    // A navigation window made by id shows all the same.
    windows_.MakeWindow(UINavigationV4Wnd::kWindowId);
    ASSERT_NE(Navigation(), nullptr);
    EXPECT_EQ(Navigation()->GetShow(), 1);
}

TEST_F(WorldMapBench, TheFramePassQueuesThePictureMarksUnderTheMap) {
    // The two pictures looked for: the search mark's and the player's face.
    const std::vector<uint8_t> picture = WriteBmp24(2, 2, std::vector<uint32_t>(4, 0xFF808080u));
    for (const char* name : {"wv_SreachNpc_Mob1.bmp", "wv_face1.bmp"})
        dir_.Write("data/texture/" + testsupport::kUiFolderOnDisk + "/worldview_interface/" + name,
                   std::string(picture.begin(), picture.end()));
    platform::ClearPathCache();
    ScopedRecordingRenderer renderer(1024, 768);
    UIQoMapWnd* map = OpenMap();
    ASSERT_NE(map, nullptr);
    CWorldViewData& worlds = InstanceCWorldViewData();
    worlds.m_searchColors[11] = 0x11223344u;
    ASSERT_TRUE(worlds.AddSearchResultMap("second.rsw", 10003));  // an NPC and three monsters
    windows_.Render();
    std::vector<std::string> pictures;
    bool filled = false;
    for (const KeyedPrim& entry : renderer->GetList(RenderList::Overlay)) {
        const auto* quad = static_cast<const RenderQuadPrim*>(entry.prim);
        if (quad->quad[0].diffuse == 0x11223344u) filled = true;
        if (quad->texture) {
            std::string name = quad->texture->m_name;
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
            pictures.push_back(name);
        }
    }
    EXPECT_TRUE(filled) << "the search mark's fill of its picture";
    EXPECT_NE(std::find_if(pictures.begin(), pictures.end(),
                           [](const std::string& name) { return name.find("wv_sreachnpc_mob1") != std::string::npos; }),
              pictures.end());
    EXPECT_NE(std::find_if(pictures.begin(), pictures.end(),
                           [](const std::string& name) { return name.find("wv_face1") != std::string::npos; }),
              pictures.end())
        << "the player's face on its own map";
    EXPECT_EQ(map->GetLastFrameSeconds(), 0.0f) << "the first pass measures no time";
}

TEST_F(WorldMapBench, TheHelpButtonTogglesTheHelpWindow) {
    windows_.MakeWindow(UINavigationV4Wnd::kWindowId);
    UINavigationV4Wnd* navigation = Navigation();
    ASSERT_NE(navigation, nullptr);
    Command(navigation, UINavigationV4Wnd::ID_HELP);
    auto* help = dynamic_cast<UINavigationHelpWnd*>(windows_.GetWindow(UINavigationHelpWnd::kWindowId));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->GetWidth(), UINavigationHelpWnd::kWidth);
    EXPECT_EQ(help->GetX(), 100);
    ASSERT_GE(help->GetTextViewer()->GetItemCount(), 30);
    EXPECT_EQ(help->GetTextViewer()->GetItem(0), "M2241");
    EXPECT_EQ(help->GetTextViewer()->GetItem(1), " ");
    // Enter and Escape leave it open.
    help->SendMsg(nullptr, 0);
    help->SendMsg(nullptr, 1);
    EXPECT_NE(windows_.GetWindow(UINavigationHelpWnd::kWindowId), nullptr);
    Command(navigation, UINavigationV4Wnd::ID_HELP);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(UINavigationHelpWnd::kWindowId), nullptr);
}

TEST_F(WorldMapBench, ADropDownsChoiceReachesItsOwnerWhileTheOwnerIsOpen) {
    struct Owner : UIWindow {
        std::vector<std::pair<UIWindow*, intptr_t>> heard;
        intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t, intptr_t, intptr_t) override {
            if (message == dropdown::MSG_CHOSEN) heard.emplace_back(sender, wparam);
            return 0;
        }
    };
    auto owned = std::make_unique<Owner>();
    owned->Create(10, 10);
    Owner* owner = owned.get();
    windows_.AddWindow(std::move(owned));
    auto* list = dynamic_cast<UIComboBoxWnd*>(windows_.MakeWindow(UIComboBoxWnd::kWindowId));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetWidth(), 16);
    for (const char* row : {"one", "two", "three"}) list->SendMsg(nullptr, dropdown::MSG_ADD_ITEM, reinterpret_cast<intptr_t>(row));
    list->SetOwner(owner);
    list->Resize(80, 48);
    EXPECT_EQ(list->GetList()->GetWidth(), 80);
    list->GetList()->OnLBtnUp(5, list->GetList()->GetRowHeight() + 1);  // the second row, no target window
    ASSERT_EQ(owner->heard.size(), 1u);
    EXPECT_EQ(owner->heard[0], (std::pair<UIWindow*, intptr_t>{list, 1}));
    windows_.ProcessPostDeletes();

    // An owner closed while its list is open hears nothing, and nothing breaks.
    list = dynamic_cast<UIComboBoxWnd*>(windows_.MakeWindow(UIComboBoxWnd::kWindowId));
    ASSERT_NE(list, nullptr);
    list->SendMsg(nullptr, dropdown::MSG_ADD_ITEM, reinterpret_cast<intptr_t>("only"));
    list->SetOwner(owner);
    windows_.PostDelete(owner);
    windows_.ProcessPostDeletes();
    list->SendMsg(nullptr, dropdown::MSG_CHOSEN, 0);
}

TEST_F(WorldMapBench, ASearchShownInTheOpenNavigationWindowMarksTheOpenMap) {
    ASSERT_NE(OpenMap(), nullptr);
    windows_.MakeWindow(UINavigationV4Wnd::kWindowId);
    ASSERT_NE(Navigation(), nullptr);
    InstanceCWorldViewData().ClearSearchResultMaps();
    // A navigation link's search while both windows are open.
    ASSERT_TRUE(InstanceCNaviMgr().Search("Hopper", 0, 0));
    ASSERT_EQ(InstanceCWorldViewData().GetSearchMarkCount(), 1u);
    EXPECT_EQ(InstanceCWorldViewData().m_searchMarks[0].mapName, "small.rsw");
}
