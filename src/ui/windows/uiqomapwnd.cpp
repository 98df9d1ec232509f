/*
 * Draws together the world map's controls and marks, and turns clicks on the map into navigation
 * searches. The worlds, the selected map, the route and the search results live in the shared
 * world view data, which this window fills from the navigation manager; the party markers and the
 * hovered map are its own. Mouse movement finds the marker and map under the pointer, and a left
 * click either searches the hovered map or opens a list of a dungeon's floors. The search controls
 * give way to a full navigation window, so their place is worked out again after actions here that
 * open or enlarge it.
 */
#include "ui/windows/uiqomapwnd.h"

#include <algorithm>
#include <memory>

#include "3dlib/texture.h"
#include "app/modemgr.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/replay/replaymgr.h"
#include "gamemode/gamemode.h"
#include "navigation/navi_map.h"
#include "navigation/navimgr.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uicombobox.h"
#include "ui/controls/uicomboboxwnd.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uinavigationv4wnd.h"

namespace {

constexpr int32_t kMapTipSearch = 2196, kMapTipOpenNavigation = 3213, kMapDetailsLabel = 2440;
constexpr int32_t kMapSearchFieldText = 2210;
constexpr const char* kMapTipClose = "ctrl+`";
constexpr const char* kMapTipDetails = "Tab";
// The combo's list height and its grey text and background.
constexpr int32_t kMapComboWidth = 110, kMapComboListHeight = 67;
// Where the search controls stand, and off screen.
constexpr int32_t kMapSearchButtonX = 335, kMapSearchButtonY = 0;
constexpr int32_t kMapOpenNavigationX = 375, kMapOpenNavigationY = 3;
constexpr int32_t kMapSearchFieldX = 131, kMapSearchFieldY = 0, kMapSearchFieldW = 200;
constexpr int32_t kMapOffScreen = -100;
// The drop-down list of a dungeon's floors.
constexpr int32_t kMapFloorFontHeight = 14;
// The airship routes' line picture "유저인터페이스\worldview_interface\wv_Airf3.bmp" and colour.
constexpr const char* kMapAirshipLine =
    "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\worldview_interface\\wv_Airf3.bmp";
constexpr uint32_t kMapAirshipLineColour = 0xAAFFFFFFu;
// A map file name loses its ".rsw" for the search and the preview.
constexpr size_t kMapExtensionLength = 4;

// Cuts the last four characters without looking at them, so "abc.rsw" gives "abc"; a name of four
// characters or fewer is returned unchanged.
std::string MapNameWithoutExtension(const std::string& name) {
    return name.size() > kMapExtensionLength ? name.substr(0, name.size() - kMapExtensionLength) : name;
}

// Null when the manager is absent, when the window is not open, or when the window under that id
// has another type.
UINavigationV4Wnd* MapNavigationWindow() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? dynamic_cast<UINavigationV4Wnd*>(windows->GetWindow(UINavigationV4Wnd::kWindowId)) : nullptr;
}

}  // namespace

UIQoMapWnd::UIQoMapWnd()
    : UIFrameWnd(false),
      m_airshipRoutes{CFlyingShipRouteInfo(1, kMapAirshipLine, kMapAirshipLineColour),
                      CFlyingShipRouteInfo(0, kMapAirshipLine, kMapAirshipLineColour)} {}

UIQoMapWnd::~UIQoMapWnd() {
    // The overlay textures are released only while the texture manager still exists; at shutdown
    // it may already be gone, and the pointers are then left alone.
    for (auto& [path, texture] : m_overlayTextures)
        if (texture && g_texMgr) texture->Release();
}

std::string UIQoMapWnd::PlayerMapName() const {
    // Outside a game mode the cast gives null and the name is empty, which LocateMarker then looks
    // up like any other.
    CModeMgr* modes = InstanceCModeMgr();
    const auto* game = modes ? dynamic_cast<const CGameMode*>(modes->GetCurrentMode()) : nullptr;
    return game ? game->GetWorldName() : std::string();
}

void UIQoMapWnd::OnCreate(int32_t w, int32_t) {
    CWorldViewData& data = InstanceCWorldViewData();
    auto combo = std::make_unique<UIComboBoxDefWnd>();
    combo->SetListHeight(kMapComboListHeight);
    combo->SetFillColor(232, 232, 232);
    combo->Create(kMapComboWidth, kComboHeight);
    combo->Move(17, 0);
    combo->SetId(ID_WORLD_COMBO);
    m_worldCombo = combo.get();
    AddChild(std::move(combo));
    if (UIStaticText* text = m_worldCombo->GetTextControl()) text->SetTextColor(100, 100, 100);
    // Rows are added in the order of m_worlds, so a row's index is the world's index; SetCurSel
    // here and the MSG_CHOSEN case both depend on it.
    for (const auto& world : data.m_worlds) m_worldCombo->AddItem(world->name.c_str(), 0);
    m_worldCombo->SetCurSel(data.UpdateCurrentWorld());
    data.PrepareDisplay();
    Invalidate();
    // The navigation names maps without an extension and the world view data with ".rsw", so the
    // ending is added at each handover from one to the other.
    const std::string target = InstanceCNaviMgr().GetTargetMapName();
    if (!target.empty()) data.SelectMap(target + ".rsw");
    else data.ClearSelectedMap();
    ShowNaviSearchResults();
    ShowNaviRoute();

    const std::string closeOff = controls::UIPath("basic_interface\\world_close_off.bmp");
    const std::string closeOn = controls::UIPath("basic_interface\\world_close_on.bmp");
    UIBitmapButton* close = AddBitmapButton(*this, ID_CLOSE, closeOff, closeOn, closeOn, kMapTipClose);
    close->Move(w - 18, 0);
    auto details = std::make_unique<UICheckBox>();
    details->Create(80, 12);
    details->SetBitmapAndText(controls::UIPath("checkbox_1.bmp").c_str(), controls::UIPath("checkbox_0.bmp").c_str(),
                              MsgStr(kMapDetailsLabel));
    details->SetId(ID_DETAILS);
    details->SetToolTip(kMapTipDetails);
    // The state is set before the box is added, so that it tells no parent.
    details->SetCheckNoNotify(m_details ? 1 : 0);
    details->Move(w - 100, 3);
    m_detailsBox = details.get();
    AddChild(std::move(details));
    const std::string search = controls::UIPath("navigation_interface\\NaviSearch_");
    m_searchButton = AddBitmapButton(*this, ID_SEARCH, search + "A.bmp", search + "B.bmp", search + "C.bmp",
                               MsgStr(kMapTipSearch));
    const std::string down = controls::UIPath("scroll0down.bmp");
    m_openNavigation = AddBitmapButton(*this, ID_OPEN_NAVIGATION, down, down, down, MsgStr(kMapTipOpenNavigation));
    auto field = std::make_unique<UIEditCtrl>();
    field->Create(kMapSearchFieldW, kComboHeight);
    field->m_maxLength = kSearchFieldBytes;
    field->SetBackColor(232, 232, 232);
    field->SetFrameColor(200, 100, 100);
    field->m_noFrame = 0;
    field->SetId(ID_SEARCH_FIELD);
    field->SetText(MsgStr(kMapSearchFieldText));
    m_searchField = field.get();
    AddChild(std::move(field));
    // During a replay the search field is shown but takes no input.
    if (ReplayPlaybackFlag) {
        m_searchField->m_disabled = true;
        m_searchField->Invalidate();
    }
    // The controls have to be made by now, since placing skips those that are still null.
    PlaceSearchControls();
    RebuildPartyMarkers();
}

// ---------------------------------------------------------------------------
// Party markers

bool UIQoMapWnd::LocateMarker(WorldMapSpot& marker) const {
    // The worlds are searched in order and the first that holds the map wins, so a map listed in
    // two worlds is marked in the earlier one. On failure the marker is left as it was and the
    // callers drop it.
    const CWorldViewData& data = InstanceCWorldViewData();
    for (size_t w = 0; w < data.m_worlds.size(); ++w) {
        int32_t field = 0;
        if (const CWorldViewMapInfo* map = data.m_worlds[w]->FindMapInFields(marker.mapName, field)) {
            marker.worldIndex = static_cast<int32_t>(w);
            marker.mapRect = map->rect;
            marker.mapValue = 0;
            return true;
        }
    }
    return false;
}

// Appends to the list without emptying it, so a rebuild needs ClearPartyMarkers first; OnCreate
// can do without, as the list starts empty. One marker stands for one map and gathers the names of
// the members there: three members on line, two of them on the same map, give two markers, one
// with two names.
void UIQoMapWnd::RebuildPartyMarkers() {
    CClientData* client = InstanceCClientData();
    if (!client) return;
    const int32_t members = client->GetPartyMemberCount();
    // Without a party the player alone is marked, on the map of the current game mode.
    if (members <= 0) {
        WorldMapSpot marker;
        marker.mapName = PlayerMapName();
        marker.names.push_back(client->GetCharName() ? client->GetCharName() : "");
        if (LocateMarker(marker)) m_partyMarkers.push_back(std::move(marker));
        return;
    }
    for (int32_t i = 0; i < members; ++i) {
        const CPartyMemberInfo member = client->GetPartyMemberAt(i);
        // An empty record, and a member who is not on line, stand nowhere.
        if (member.state == 0 || member.offline != 0) continue;
        // Only maps that already have a marker are found here. A member on a map that no world
        // shows gets no marker, and the next member there is looked up again.
        auto same = std::find_if(m_partyMarkers.begin(), m_partyMarkers.end(),
                                 [&member](const WorldMapSpot& spot) { return spot.mapName == member.mapName; });
        if (same != m_partyMarkers.end()) {
            same->names.push_back(member.charName);
            continue;
        }
        WorldMapSpot marker;
        marker.mapName = member.mapName;
        marker.names.push_back(member.charName);
        // The marker is added only once it has a world and a rectangle, because hovering tests
        // both.
        if (LocateMarker(marker)) m_partyMarkers.push_back(std::move(marker));
    }
}

void UIQoMapWnd::ClearPartyMarkers() {
    // The hovered marker is an index into this list, so it is reset along with it; the hovered
    // map, both boxes and the preview picture go too, so that nothing built for the old state
    // stays on show.
    m_partyMarkers.clear();
    m_hoveredMarker = -1;
    m_hoveredMap.reset();
    m_nameBox.reset();
    m_previewBox.reset();
    m_previewPicture = nullptr;
}

// ---------------------------------------------------------------------------
// Navigation hooks

void UIQoMapWnd::ShowNaviRoute() {
    CWorldViewData& data = InstanceCWorldViewData();
    // The old route is removed before the state is tested, so calling this after the guidance has
    // ended takes the route off the map.
    data.ClearRouteMaps();
    const CNaviMgr& navi = InstanceCNaviMgr();
    if (navi.m_guidanceState != CNaviMgr::STATE_GUIDING) return;
    // Links or nodes without a map are passed over; the route's target map is added separately
    // after the loop.
    for (size_t i = 0; i < navi.GetRouteNodeCount(); ++i)
        if (const CNavi_Link* node = navi.GetRouteNode(static_cast<int32_t>(i)))
            if (const CNavi_Map* map = node->GetMap()) data.AddRouteMap(map->Name() + ".rsw");
    if (const CNavi_Map* destination = navi.GetRouteTargetMap()) data.AddRouteMap(destination->Name() + ".rsw");
    Invalidate();
}

void UIQoMapWnd::ShowNaviTargetMap() {
    Invalidate();
    CWorldViewData& data = InstanceCWorldViewData();
    const std::string target = InstanceCNaviMgr().GetTargetMapName();
    if (!target.empty()) data.SelectMap(target + ".rsw");
    else data.ClearSelectedMap();
}

void UIQoMapWnd::ShowNaviSearchResults() {
    CWorldViewData& data = InstanceCWorldViewData();
    // Clearing comes before the test for results, so an empty search also removes the marks of the
    // one before.
    data.ClearSearchResultMaps();
    const CNaviMgr& navi = InstanceCNaviMgr();
    if (navi.GetSearchResultCount() == 0) return;
    for (size_t i = 0; i < navi.GetSearchResultCount(); ++i) {
        // The count is filled by the name lookup and is passed on with the map; a result without a
        // name is left out.
        int32_t count = 0;
        const std::string name = navi.GetSearchResultMapName(static_cast<int32_t>(i), &count);
        if (!name.empty()) data.AddSearchResultMap(name + ".rsw", count);
    }
    Invalidate();
}

// The map's search controls are shown when the navigation window is absent or in its small form.
// Otherwise they are moved to (-100, -100) and keep their state, so the typed text is still there
// when they return; the search button, for one, goes back to (335, 0).
void UIQoMapWnd::PlaceSearchControls() {
    const UINavigationV4Wnd* navigation = MapNavigationWindow();
    const bool hidden = navigation && !InstanceCNaviMgr().m_smallForm;
    auto place = [hidden](UIWindow* control, int32_t x, int32_t y) {
        if (control) control->Move(hidden ? kMapOffScreen : x, hidden ? kMapOffScreen : y);
    };
    place(m_searchButton, kMapSearchButtonX, kMapSearchButtonY);
    place(m_openNavigation, kMapOpenNavigationX, kMapOpenNavigationY);
    place(m_searchField, kMapSearchFieldX, kMapSearchFieldY);
    // The map's own search stands in for the navigation window: a small (or
    // no) navigation window is hidden while the map is open.
    if (!hidden) InstanceCNaviMgr().m_hideWindow = true;
    Invalidate();
}

// ---------------------------------------------------------------------------
// Mouse

void UIQoMapWnd::OnMouseMove(int32_t x, int32_t y) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // While this window holds the mouse capture the hover state is frozen.
    if (windows && windows->GetCapture() == this) return;
    // A repeated position is ignored, so a resting pointer causes neither a new hit test nor a
    // redraw.
    if (x == m_lastX && y == m_lastY) return;
    m_lastX = x;
    m_lastY = y;
    const CWorldViewData& data = InstanceCWorldViewData();
    m_hoveredMarker = -1;
    for (size_t i = 0; i < m_partyMarkers.size(); ++i) {
        const WorldMapSpot& marker = m_partyMarkers[i];
        // Markers of different worlds can cover the same spot of the window, so the world is
        // compared as well as the rectangle. If rectangles overlap, the marker added first wins.
        if (marker.worldIndex == data.m_currentWorld && marker.mapRect.Holds(x, y)) {
            m_hoveredMarker = static_cast<int32_t>(i);
            break;
        }
    }
    Invalidate();
    UpdateHoveredMap(x, y);
}

void UIQoMapWnd::UpdateHoveredMap(int32_t x, int32_t y) {
    // The old hover is dropped before the early returns, so a pointer that leaves the maps, or a
    // missing world, ends with no hovered map and a click there searches nothing.
    m_hoveredMap.reset();
    const CWorldViewData& data = InstanceCWorldViewData();
    const CWorldViewWorldInfo* world = data.GetCurrentWorld();
    if (!world) return;
    int32_t fieldIndex = 0;
    const CWorldViewMapInfo* map = world->HitTestMap(x, y, fieldIndex);
    if (!map) return;
    // The index is written by the hit test and is used only after a hit, so the default 0 is not
    // mistaken for a found field.
    const CWorldViewFieldInfo& field = *world->fields[static_cast<size_t>(fieldIndex)];
    auto spot = std::make_unique<WorldMapSpot>();
    spot->worldIndex = data.m_currentWorld;
    spot->area = field.id;
    spot->mapName = map->name;
    spot->mapRect = map->rect;
    spot->areaRect = field.rect;
    m_hoveredMap = std::move(spot);
    Invalidate();
}

void UIQoMapWnd::SearchMap(const std::string& mapFileName) {
    CNaviMgr& navi = InstanceCNaviMgr();
    // The full form is asked for before the search, and PlaceSearchControls at the end reads the
    // same flag: with the navigation window open, the map's own controls then move off screen.
    navi.m_smallForm = false;
    navi.Search(MapNameWithoutExtension(mapFileName), 0, 0);
    // The window may be closed; the search itself still runs, and only the choice of the first
    // group and result is skipped.
    if (UINavigationV4Wnd* navigation = MapNavigationWindow()) {
        navigation->ShowGroupMembers(0);
        navigation->SelectResult(0);
    }
    PlaceSearchControls();
}

// A dungeon area under the pointer takes precedence over the hovered map. Its floors are listed by
// their mobText, in the order of the area's maps, and the area's index is kept so that ChooseFloor
// can find the map behind a row. An area without maps leaves the list empty and the click falls
// through to the hovered map.
void UIQoMapWnd::OnLBtnUp(int32_t x, int32_t y) {
    m_floorList.clear();
    const CWorldViewWorldInfo* world = InstanceCWorldViewData().GetCurrentWorld();
    int32_t area = -1;
    if (const CWorldViewFieldInfo* dungeon = world ? world->HitTestField(x, y, area) : nullptr) {
        m_clickedArea = area;
        for (const auto& map : dungeon->maps) m_floorList.push_back(map->mobText);
    }
    if (m_floorList.empty()) {
        if (m_hoveredMap) SearchMap(m_hoveredMap->mapName);
        return;
    }
    OpenFloorList(x, y);
}

void UIQoMapWnd::OpenFloorList(int32_t x, int32_t y) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    dropdown::CloseDropDownFrame();
    UIWindow* list = windows->MakeWindow(dropdown::kDropDownFrameId);
    if (!list) return;
    // The list is made as wide as its longest label, measured at the font height of 14, so that no
    // floor name is cut.
    int32_t widest = 0;
    for (const std::string& label : m_floorList) {
        list->SendMsg(this, dropdown::MSG_ADD_ITEM, reinterpret_cast<intptr_t>(label.c_str()));
        widest = std::max(widest, GetTextWidth(label.c_str(), 0, 0, kMapFloorFontHeight, false));
    }
    list->SendMsg(this, UIListBoxCore::MSG_SELECT_INDEX, 0);
    // The height grows by one row for each floor up to the fixed maximum.
    const int32_t height = std::min(static_cast<int32_t>(m_floorList.size()) * kFloorRowHeight, kFloorListMaxHeight);
    list->Resize(widest, height);
    list->SendMsg(this, dropdown::MSG_SET_TARGET, kWindowId);
    // The list opens just beside the pointer unless it would cross the window's edge, where it is
    // pushed back to fit. In a window 600 wide, a click at x = 550 with a list of 100 leaves 600 -
    // 552 - 100 = -52, so the list starts at 500. The vertical place follows the same rule.
    const int32_t left = m_w - (x + 2) - widest >= 0 ? x + 2 : m_w - widest;
    const int32_t top = m_h - (y + 1) - height >= 0 ? y + 1 : m_h - height;
    list->Move(left, top);
}

void UIQoMapWnd::OnRBtnUp(int32_t, int32_t) {
    dropdown::CloseDropDownFrame();
    m_clickedArea = 0;
}

// The row is checked against the stored labels and again against the area's maps, because the map
// is looked up in the current world at the time of the choice and that world may have been changed
// since the list was opened. A row or area that no longer fits is ignored.
void UIQoMapWnd::ChooseFloor(int32_t row) {
    if (row < 0 || static_cast<size_t>(row) >= m_floorList.size()) return;
    const CWorldViewWorldInfo* world = InstanceCWorldViewData().GetCurrentWorld();
    if (!world || m_clickedArea < 0 || static_cast<size_t>(m_clickedArea) >= world->fields.size()) return;
    const CWorldViewFieldInfo& area = *world->fields[static_cast<size_t>(m_clickedArea)];
    if (static_cast<size_t>(row) >= area.maps.size()) return;
    SearchMap(area.maps[static_cast<size_t>(row)]->name);
    Invalidate();
}

// ---------------------------------------------------------------------------
// Commands

void UIQoMapWnd::ToggleDetails() {
    m_details = !m_details;
    if (m_detailsBox) {
        // The box is set without notifying, since a notice would come back as ID_DETAILS and
        // toggle the details a second time.
        m_detailsBox->SetCheckNoNotify(m_details ? 1 : 0);
        m_detailsBox->Invalidate();
    }
    Invalidate();
}

intptr_t UIQoMapWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                             intptr_t y) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    switch (message) {
        case 0:
            // Enter in a search field that holds a text searches.
            if (m_searchField && sender == m_searchField && !m_searchField->GetText().empty())
                return SendMsg(this, kCommandMsg, ID_SEARCH);
            break;
        case kCommandMsg:
            switch (wparam) {
                case ID_DETAILS: ToggleDetails(); break;
                case ID_OPEN_NAVIGATION:
                    if (UIWindow* navigation = windows ? windows->MakeWindow(UINavigationV4Wnd::kWindowId) : nullptr)
                        navigation->SendMsg(this, kCommandMsg, UINavigationV4Wnd::ID_MAXIMIZE);
                    // Maximizing can change the navigation window's form, so the controls are
                    // placed after it and not before.
                    PlaceSearchControls();
                    break;
                case ID_CLOSE:
                    if (windows) windows->DeleteWindow(kWindowId);
                    break;
                case ID_SEARCH:
                    // The marks are replaced only when the search reports success; a failed one
                    // leaves the earlier results on the map.
                    if (m_searchField && !m_searchField->GetText().empty() &&
                        InstanceCNaviMgr().Search(m_searchField->GetText(), 0, 1))
                        ShowNaviSearchResults();
                    break;
                default: break;
            }
            // Commands end here, unknown ones included, and do not reach the frame window's
            // handler.
            return 0;
        case MSG_CHOSEN:
            // Two lists report with this message, so the sender decides: the world combo gives a
            // world's index, anything else is taken as a row of the floor list.
            if (sender && sender == m_worldCombo) {
                InstanceCWorldViewData().m_currentWorld = static_cast<int32_t>(wparam);
                Invalidate();
            } else {
                ChooseFloor(static_cast<int32_t>(wparam));
            }
            return 0;
        case MSG_PARTY_CHANGED:
            // Clearing first is required, because the rebuild appends and would otherwise add
            // every name a second time.
            ClearPartyMarkers();
            RebuildPartyMarkers();
            Invalidate();
            return 0;
        default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void RegisterWorldMapWindow() {
    UIWindowMgr::RegisterWindow(UIQoMapWnd::kWindowId, [] { return std::make_unique<UIQoMapWnd>(); });
}
