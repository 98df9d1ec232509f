/*
 * Runs the navigation window: it builds its controls once, then places, hides and fills them by
 * the state in the shared CNaviMgr, chiefly the small or full form and the current page. Input
 * arrives in SendMsg, and button and list commands go on to HandleCommand, whose steps change the
 * manager before the window shows the result. A search or a loaded data file fills the manager's
 * result groups; clicking a group lists its members, and the chosen member becomes the target that
 * FindRoute or Share works on. Commands are also recorded for replays, and during playback list
 * clicks take their index from the message instead of the list box.
 */
#include "ui/windows/uinavigationv4wnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <tuple>

#include "base/folderutil.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "contents/replay/replaymgr.h"
#include "navigation/navi_map.h"
#include "navigation/navimgr.h"
#include "navigation/naviwindows.h"
#include "navigation/worldviewdata.h"
#include "platform/clock.h"
#include "platform/path.h"
#include "platform/plainfile.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/tagmgr.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uicomboboxwnd.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uilistbox_navisearch.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiactionrecord.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windowmessages.h"
#include "ui/windows/uinavigationhelpwnd.h"
#include "ui/windows/uinavigationruidewnd.h"
#include "ui/windows/uiqomapwnd.h"
#include "ui/windows/uinewchatwnd.h"
#include "ui/windows/uiprivateairplanewnd.h"

namespace {

// Tool tips (message strings).
constexpr int32_t kNaviTipClose = 3045, kNaviTipMinimize = 2204, kNaviTipMaximize = 2203, kNaviTipHelp = 2205;
constexpr int32_t kNaviTipRoadIcon = 3211, kNaviTipDataFiles = 2201, kNaviTipBack = 3208, kNaviTipSearch = 2196;
constexpr int32_t kNaviTipRouteList = 3205, kNaviTipShare = 3206, kNaviTipFindRoute = 2197, kNaviTipService = 3212;
// The kind filter's four entries; the count text before and after a search.
constexpr int32_t kNaviFilterTexts[] = {2206, 2207, 2208, 2209};
constexpr int32_t kNaviCountTextFirst = 3207, kNaviCountTextFormat = 3210;
// The question before closing while guiding.
constexpr int32_t kNaviStopGuidanceQuestion = 2239;
constexpr int32_t kNaviBoxYesNo = 2;
constexpr int32_t kNaviBoxWidth = 280, kNaviBoxHeight = 120;
// "메시지"
constexpr const char* kNaviBoxTitle = "\xB8\xDE\xBD\xC3\xC1\xF6";
// The count notes of monsters, from the most to the fewest.
constexpr int32_t kNaviCountNoteTexts[] = {2449, 2450, 2451, 2452, 2453};
// The chat input hears an inserted link as this message.
constexpr int32_t kNaviInsertLinkMsg = 153;
// The drop-down list of data files: one row's height, its largest height,
// its width and place, and the messages it understands.
constexpr int32_t kNaviFileRowHeight = 16, kNaviFileListMaxHeight = 160, kNaviFileListWidth = 160;
// Measured from the window's right edge: the list starts at m_w - 165 and is 160 wide, so it ends
// 5 pixels inside.
constexpr int32_t kNaviFileListRight = 165, kNaviFileListY = 36;
constexpr int32_t kNaviListAddRow = 31, kNaviListSelect = 40, kNaviListSetTarget = 83;
// The combo box shows an index chosen during a replay's playback.
constexpr int32_t kNaviComboShowIndex = 57;
// A data file line is read at most this long.
constexpr size_t kNaviDataLineBytes = 1023;
// A monster's share link points at no cell: both coordinates this.
constexpr int32_t kNaviNoCell = 1000;

std::string NaviUiPath(const char* name) { return controls::UIPath((std::string("navigation_interface3\\") + name).c_str()); }

// Any play state other than STATE_PLAYING counts as live use. The result decides whether a list
// index comes from the message or the control, and whether a data file may be read.
bool NaviWndPlaysBack() {
    CReplayMgr* replay = InstanceCReplayMgr();
    return ReplayPlaybackFlag && replay && replay->GetPlayState() == CReplayMgr::STATE_PLAYING;
}

// A formatted line cut to whole characters within the line buffer.
std::string NaviWndCutLine(const std::string& text) {
    return UIWindow::CutTextToBytes(text.c_str(), static_cast<int32_t>(UINavigationV4Wnd::kLineBytes - 1));
}

// The count is the object's high sub id; a null object or a count of zero or less gives no note.
// The limits are inclusive from below: 20 takes the third text, 19 the fourth, 4 the last.
std::string NaviWndCountNote(const CNavi_Object* object) {
    const int32_t n = object ? static_cast<int32_t>(object->GetSubIdHigh()) : 0;
    if (n <= 0) return {};
    const int32_t text = n >= 100 ? kNaviCountNoteTexts[0]
                         : n >= 50 ? kNaviCountNoteTexts[1]
                         : n >= 20 ? kNaviCountNoteTexts[2]
                         : n >= 5  ? kNaviCountNoteTexts[3]
                                   : kNaviCountNoteTexts[4];
    return FormatMsg(" (%s)", MsgStr(text));
}

// A tool tip number of 0 passes null instead of looking up a message; the airship button is made
// that way.
UIBitmapButton* NaviWndButton(UIWindow& parent, int32_t id, const std::string& normal, const std::string& over,
                              const std::string& pressed, int32_t toolTip) {
    return AddBitmapButton(parent, id, normal, over, pressed, toolTip > 0 ? MsgStr(toolTip) : nullptr);
}

// The stem stands for three files: "btn_close" loads btn_close_normal.bmp, btn_close_over.bmp and
// btn_close_press.bmp.
UIBitmapButton* NaviWndNaviButton(UIWindow& parent, int32_t id, const char* stem, int32_t toolTip) {
    const std::string base = NaviUiPath(stem);
    return NaviWndButton(parent, id, base + "_normal.bmp", base + "_over.bmp", base + "_press.bmp", toolTip);
}

UIBitmapButton* NaviWndAirshipButton(UIWindow& parent, int32_t id, const char* stem, int32_t toolTip) {
    const std::string base = controls::UIPath((std::string("private_airplane\\") + stem).c_str());
    return NaviWndButton(parent, id, base + "_normal.bmp", base + "_over.bmp", base + "_press.bmp", toolTip);
}

// The starting tick is set before the box joins its parent, so making the window does not act as a
// click on the box. The returned pointer is not owning; the parent keeps the box.
UICheckBox* NaviWndCheckBox(UIWindow& parent, uint32_t id, const char* label, int32_t toolTip, bool checked) {
    auto box = std::make_unique<UICheckBox>();
    box->Create(110, 12);
    box->SetBitmapAndText(controls::UIPath("checkbox_1.bmp").c_str(), controls::UIPath("checkbox_0.bmp").c_str(),
                          label);
    box->SetId(id);
    box->SetToolTip(MsgStr(toolTip));
    box->SetCheckNoNotify(checked ? 1 : 0);
    UICheckBox* raw = box.get();
    parent.AddChild(std::move(box));
    return raw;
}

// Created at (0, 0), since the layout methods give the list its place. The parent owns it and the
// caller only keeps the pointer.
UIListBox_NaviSearch* NaviWndList(UIWindow& parent, int32_t id, int32_t w, int32_t h, int32_t r, int32_t g, int32_t b) {
    auto list = std::make_unique<UIListBox_NaviSearch>();
    list->CreateAt(0, 0, w, h, 0);
    list->SetBackground(r, g, b);
    list->SetId(static_cast<uint32_t>(id));
    UIListBox_NaviSearch* raw = list.get();
    parent.AddChild(std::move(list));
    return raw;
}

}  // namespace

UINavigationV4Wnd::UINavigationV4Wnd() : UIFrameWnd(false) {}
UINavigationV4Wnd::~UINavigationV4Wnd() = default;

// ---------------------------------------------------------------------------
// Creation and layout

void UINavigationV4Wnd::OnCreate(int32_t, int32_t) {
    // The controls are made without final places. Their member pointers must be set before the
    // UpdateLayout call at the end, which moves them and fills the lists.
    CNaviMgr& navi = InstanceCNaviMgr();
    m_smallClose = NaviWndNaviButton(*this, ID_CLOSE, "btn_close", kNaviTipClose);
    m_maximize = NaviWndNaviButton(*this, ID_MAXIMIZE, "btn_maximize", kNaviTipMaximize);
    // The minimise box reports no command of its own: the service box alone
    // sets the route options.
    m_minimizeBox = NaviWndCheckBox(*this, kNoId, "Minimize", kNaviTipMinimize, false);
    m_roadIcon = NaviWndButton(*this, ID_ROAD_ICON, "", "", "", kNaviTipRoadIcon);
    // Must follow the creation of m_roadIcon, which starts with empty picture names: this call
    // gives it its pictures and its size.
    SetRoadIconStyle(navi.m_gridStyle);
    m_routeList = NaviWndNaviButton(*this, ID_ROUTE_LIST, "btn_roadlistwnd", kNaviTipRouteList);
    m_groupList = NaviWndList(*this, ID_GROUP_LIST, 138, 244, 255, 255, 255);
    m_memberList = NaviWndList(*this, ID_MEMBER_LIST, 132, 80, 240, 244, 253);
    m_serviceBox = NaviWndCheckBox(*this, ID_SERVICE, "service", kNaviTipService, navi.m_routeOptionA);
    m_share = NaviWndAirshipButton(*this, ID_SHARE, "btn_share", kNaviTipShare);
    m_find = NaviWndAirshipButton(*this, ID_FIND_ROUTE, "btn_find", kNaviTipFindRoute);
    m_airship = NaviWndAirshipButton(*this, ID_AIRSHIP, "btn_move", 0);
    auto count = std::make_unique<UIStaticText>();
    count->Create(100, 20);
    count->SetText(MsgStr(kNaviCountTextFirst), 0);
    m_countText = count.get();
    AddChild(std::move(count));
    m_frameClose = MakeCloseButton(MsgStr(kNaviTipClose), 0);
    m_frameMini = MakeMiniButton(MsgStr(kNaviTipMinimize), 0);
    const std::string helpOn = controls::UIPath("navigation_interface\\NaviHelp_on.bmp");
    m_help = NaviWndButton(*this, ID_HELP, controls::UIPath("navigation_interface\\NaviHelp_off.bmp"), helpOn, helpOn,
                        kNaviTipHelp);
    m_dataFile = NaviWndNaviButton(*this, ID_DATA_FILES, "btn_Navidata_Open", kNaviTipDataFiles);
    auto field = std::make_unique<UIBitmapEditCtrl>();
    field->Create(113, 18);
    field->SetBitmap(NaviUiPath("bg_search.bmp").c_str());
    field->m_maxLength = kSearchFieldChars;
    field->SetId(ID_SEARCH_FIELD);
    m_searchField = field.get();
    AddChild(std::move(field));
    m_search = NaviWndNaviButton(*this, ID_SEARCH, "btn_searchbar", kNaviTipSearch);
    // The disabled state reuses the normal picture, so the button looks the same when it is
    // disabled. The back button does likewise.
    m_search->SetBitmapName(NaviUiPath("btn_searchbar_normal.bmp").c_str(), UIBitmapButton::BITMAP_DISABLED);
    const std::string back = NaviUiPath("bt_back.bmp"), backOn = NaviUiPath("bt_back_on.bmp");
    m_back = NaviWndButton(*this, ID_BACK, back, backOn, backOn, kNaviTipBack);
    m_back->SetBitmapName(back.c_str(), UIBitmapButton::BITMAP_DISABLED);
    auto filter = std::make_unique<UIComboBox_BmpWnd>();
    filter->SetListHeight(67);
    filter->SetFillColor(232, 232, 232);
    filter->CreateWithBitmaps(61, 18, controls::UIPath("navigation_interface3\\dropdown_on").c_str(),
                              NaviUiPath("bg_combo.bmp").c_str());
    m_kindFilter = filter.get();
    AddChild(std::move(filter));
    if (UIStaticText* text = m_kindFilter->GetTextControl()) text->SetTextColor(100, 100, 100);
    for (int32_t text : kNaviFilterTexts) m_kindFilter->AddItem(MsgStr(text), 0);
    // The entries have to be in the box before one is selected. The index is the manager's search
    // kind, the same number MSG_CHOSEN stores when the player picks an entry.
    m_kindFilter->SetCurSel(navi.m_searchKind);
    UpdateLayout();
}

// Looks at direct children only and returns the first with the id, or null. The window still owns
// what is returned.
UIWindow* UINavigationV4Wnd::GetControl(int32_t id) const {
    for (const auto& child : Children())
        if (child->GetId() == static_cast<uint32_t>(id)) return child.get();
    return nullptr;
}

// Accepts null, so a layout may name a control that does not exist. Placing is also the only step
// the layouts take to bring back a control they hid earlier.
void UINavigationV4Wnd::Place(UIWindow* control, int32_t x, int32_t y) {
    if (control) control->Move(x, y);
}

// Places the controls that both full-size pages share. The frame buttons are measured from the
// right edge, so m_w must already be the full width when this runs.
void UINavigationV4Wnd::LayoutFullFrame() {
    Hide(m_smallClose);
    Hide(m_maximize);
    Place(m_help, m_w - 42, 3);
    Place(m_frameClose, m_w - 14, 3);
    Place(m_frameMini, m_w - 28, 3);
    Place(m_kindFilter, 29, 21);
    Place(m_searchField, 94, 21);
    Place(m_search, 207, 21);
    Place(m_dataFile, 236, 21);
    Place(m_back, 4, 21);
    Place(m_roadIcon, 237, 317);
    Place(m_minimizeBox, 9, 321);
    Place(m_routeList, 203, 317);
}

void UINavigationV4Wnd::LayoutSearchPage() {
    LayoutFullFrame();
    Place(m_countText, 20, 48);
    Place(m_groupList, 1, 70);
    Place(m_memberList, 139, 166);
    Place(m_serviceBox, 146, 247);
    Place(m_share, 145, 263);
    Place(m_find, 207, 263);
    Place(m_airship, 145, 288);
    Invalidate();
}

// The shared controls stay while the result controls go. Used for each page other than
// PAGE_RESULTS.
void UINavigationV4Wnd::LayoutCompactPage() {
    LayoutFullFrame();
    // The list type is spelled out because the members are pointers to different classes, from
    // which a plain braced list could not deduce one type.
    for (UIWindow* control : std::initializer_list<UIWindow*>{m_countText, m_groupList, m_memberList, m_serviceBox,
                                                               m_share, m_find, m_airship})
        Hide(control);
    Invalidate();
}

void UINavigationV4Wnd::UpdateLayout() {
    // Brings the whole window in line with the manager's state, so callers change the form, page
    // or hidden flag first and call this afterwards.
    CNaviMgr& navi = InstanceCNaviMgr();
    if (navi.m_smallForm) {
        // The order matters: resize first, as the button places use m_w; then hide every child;
        // then place the two buttons that the small form keeps.
        Resize(kSmallWidth, kSmallHeight);
        for (const auto& child : Children()) Hide(child.get());
        Place(m_smallClose, m_w - 15, 2);
        Place(m_maximize, m_w - 32, 2);
    } else {
        Resize(kFullWidth, kFullHeight);
        if (navi.m_windowPage == PAGE_RESULTS)
            LayoutSearchPage();
        else
            LayoutCompactPage();
    }
    // Hiding is a flag of its own, apart from the small form; maximising clears both.
    SetShow(navi.m_hideWindow ? 0 : 1);
    // Both lists are refilled from the manager, so this also works right after creation. The
    // member list is filled with the group that was selected last.
    FillSearchResults();
    ShowGroupMembers(navi.m_selectedGroup);
    navi.UpdateTargetPreview();
    navi.GetWaypointMapTitle();
    navi.GetWaypointPosText();
    navi.GetTargetTitle();
    navi.GetWaypointText();
    navi.GetTargetShortText();
    Invalidate();
}

// ---------------------------------------------------------------------------
// Result lists

std::string UINavigationV4Wnd::GetGroupLabel(int32_t kind, const CNavi_Object* object, const CNavi_Map* map) {
    // People and monsters are titled by their own name, cells and maps by the map's name. A
    // missing object or map, or another kind, gives an empty label.
    switch (kind) {
        case CNavi_SearchResult::KIND_NPC:
        case CNavi_SearchResult::KIND_MOB: return object ? object->GetName() : std::string();
        case CNavi_SearchResult::KIND_CELL:
        case CNavi_SearchResult::KIND_MAP: return map ? map->Name() : std::string();
        default: return {};
    }
}

// Tells apart members that share a group title: an NPC by map and cell, such as "Town [120,80]", a
// monster by map and count note, a cell or map by the map's display name. An object without a map
// gives an empty line.
std::string UINavigationV4Wnd::GetMemberLabel(int32_t kind, const CNavi_Object* object, const CNavi_Map* map) {
    switch (kind) {
        case CNavi_SearchResult::KIND_NPC: {
            if (!object || !object->GetMap()) return {};
            const auto [x, y] = object->GetPosition();
            return FormatMsg("%s [%d,%d]", object->GetMap()->GetName(), x, y);
        }
        case CNavi_SearchResult::KIND_MOB:
            if (!object || !object->GetMap()) return {};
            return std::string(object->GetMap()->GetName()) + NaviWndCountNote(object);
        case CNavi_SearchResult::KIND_CELL:
        case CNavi_SearchResult::KIND_MAP: return map ? map->GetDisplayName() : std::string();
        default: return {};
    }
}

// Used for results that apply anywhere on a map, where no cell could be shown.
std::string UINavigationV4Wnd::GetMonsterLabel(const CNavi_Object* object) {
    return object ? std::string(object->GetName()) + NaviWndCountNote(object) : std::string();
}

void UINavigationV4Wnd::FillSearchResults() {
    CNaviMgr& navi = InstanceCNaviMgr();
    if (!m_groupList) return;
    m_groupList->ClearItems();
    m_groupList->Invalidate();
    for (const std::vector<int32_t>& group : navi.m_resultGroups) {
        // The first member speaks for the whole group. An empty group asks for result -1, because
        // front() on an empty vector is undefined.
        const CNavi_SearchResult r = navi.GetSearchResult(group.empty() ? -1 : group.front());
        std::string label = GetGroupLabel(r.kind, r.object, r.map);
        // A cell result with a label of its own shows that in place of the map name.
        if (r.kind == CNavi_SearchResult::KIND_CELL && !r.label.empty()) label = r.label;
        m_groupList->AddValue(r.kind);
        // The number in front is the group's size: three results titled "Guard" give "[3]Guard".
        // Value and text are added in pairs, one pair per group, so a row's index is also the
        // group's index in m_resultGroups.
        m_groupList->AddItem(NaviWndCutLine(FormatMsg("[%d]%s", static_cast<int32_t>(group.size()), label)).c_str());
        m_groupList->Invalidate();
    }
    // Counts groups, not single results: two groups with five members between them show 2.
    if (m_countText)
        m_countText->SetText(
            NaviWndCutLine(FormatMsg(MsgStr(kNaviCountTextFormat), static_cast<int32_t>(navi.m_resultGroups.size()))).c_str(),
            0);
    Invalidate();
}

void UINavigationV4Wnd::ShowGroupMembers(int32_t group) {
    CNaviMgr& navi = InstanceCNaviMgr();
    if (!m_memberList) return;
    m_memberList->ClearItems();
    m_memberList->Invalidate();
    // With no results the list is left empty and the manager's selected group stays as it was.
    if (navi.m_resultGroups.empty()) return;
    // Stored before the range check, so -1 or an index past the end is remembered too and simply
    // lists no members.
    navi.m_selectedGroup = group;
    if (group >= 0 && static_cast<size_t>(group) < navi.m_resultGroups.size()) {
        for (int32_t index : navi.m_resultGroups[static_cast<size_t>(group)]) {
            const CNavi_SearchResult r = navi.GetSearchResult(index);
            std::string line;
            // Both coordinates must hold the marker for the monster line to be used. Otherwise the
            // line is the member label, and a cell result gets its coordinates added behind the
            // map name.
            if (r.x == CNavi_SearchResult::kAnywhereOnMap && r.y == CNavi_SearchResult::kAnywhereOnMap) {
                line = GetMonsterLabel(r.object);
            } else {
                line = GetMemberLabel(r.kind, r.object, r.map);
                if (r.kind == CNavi_SearchResult::KIND_CELL) line += FormatMsg(" [%d,%d]", r.x, r.y);
            }
            m_memberList->AddValue(r.kind);
            m_memberList->AddItem(NaviWndCutLine(line).c_str());
            m_memberList->Invalidate();
        }
    }
    Invalidate();
}

void UINavigationV4Wnd::SelectResult(int32_t position) {
    // -1 is the list box's answer when no row is chosen; the current target then stays.
    if (position == -1) return;
    CNaviMgr& navi = InstanceCNaviMgr();
    navi.m_selectedPosition = position;
    // If the manager cannot select the wanted position, the first member is tried instead.
    if (!navi.SelectGroupedResult()) {
        navi.m_selectedPosition = 0;
        navi.SelectGroupedResult();
    }
    if (m_memberList) {
        // Selects the position the manager ended up with, which may be 0 and not the row that was
        // clicked.
        m_memberList->SendMsg(this, UIListBoxCore::MSG_SELECT_INDEX, navi.m_selectedPosition);
        m_memberList->Invalidate();
    }
    NaviWorldMapShowTarget();
    Invalidate();
}

void UINavigationV4Wnd::OnGroupClicked(int32_t index) {
    // Comes first because it sets the manager's selected group, which SelectResult's position
    // counts within. Index -1 empties the member list but leaves the target alone.
    ShowGroupMembers(index);
    // A new group starts at its first member.
    if (index != -1) SelectResult(0);
    Invalidate();
}

// ---------------------------------------------------------------------------
// Commands

intptr_t UINavigationV4Wnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                    intptr_t y) {
    CNaviMgr& navi = InstanceCNaviMgr();
    switch (message) {
        case MSG_DEFAULT_ACTION:
            // The default action in the search field is sent on as the search button's command, so
            // it is recorded and handled like a click. With an empty field it is swallowed; from
            // any other sender it goes to the frame.
            if (sender && sender == m_searchField) {
                if (!m_searchField->GetText().empty()) SendMsg(this, kCommandMsg, ID_SEARCH);
                return 0;
            }
            break;
        case kCommandMsg:
            HandleCommand(static_cast<int32_t>(wparam), lparam, x, y);
            return 0;
        case windowmsg::LAYOUT_RECORD:
            ApplyLayoutRecord(reinterpret_cast<LayoutRecord*>(wparam));
            return 0;
        case MSG_CHOSEN:
            // Two controls report a choice here: the kind filter and the drop-down list of data
            // files, which ListDataFiles points at this window. Whatever is not the filter is
            // taken for the file list.
            if (sender == m_kindFilter) {
                navi.m_searchKind = static_cast<int32_t>(wparam);
                // The results already found are grouped anew by the chosen kind; no new search is
                // run.
                navi.GroupSearchResults();
                FillSearchResults();
                Invalidate();
                if (NaviWndPlaysBack() && m_kindFilter) m_kindFilter->SendMsg(this, kNaviComboShowIndex, wparam);
            } else if (!NaviWndPlaysBack()) {
                // The disk is left alone during playback. A live load records its results as an
                // event, see LoadNavigationData.
                LoadNavigationData(static_cast<int32_t>(wparam));
            }
            return 0;
        case MSG_ROAD_ICON_STYLE: SetRoadIconStyle(static_cast<int32_t>(wparam)); return 0;
        default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void UINavigationV4Wnd::HandleCommand(int32_t id, intptr_t value, intptr_t x, intptr_t y) {
    CNaviMgr& navi = InstanceCNaviMgr();
    // List clicks are recorded further down, once the row index is known; all other commands are
    // recorded here, before they act.
    const bool listClick = id == ID_GROUP_LIST || id == ID_MEMBER_LIST;
    if (!listClick)
        RecordCommand(id, static_cast<int32_t>(value), static_cast<int32_t>(x), static_cast<int32_t>(y));
    switch (id) {
        case ID_ROAD_ICON: ToggleWindow(kRoadIconWindowId); return;
        case ID_DATA_FILES: ListDataFiles(); return;
        case ID_MAXIMIZE:
            // The flags must change before UpdateLayout, which reads them to pick size and
            // visibility.
            navi.m_smallForm = false;
            StartFade(kFullAlpha);
            navi.m_hideWindow = false;
            UpdateLayout();
            return;
        case ID_CLOSE: Close(); return;
        case ID_MINIMIZE:
            navi.m_smallForm = true;
            StartFade(kSmallAlpha);
            NaviWorldMapPlaceSearch();
            UpdateLayout();
            return;
        case ID_SERVICE:
            // The tick drives two options and clears the third: ticked gives A true, B false, C
            // true; unticked gives all false.
            navi.m_routeOptionA = value != 0;
            navi.m_routeOptionB = false;
            navi.m_routeOptionC = navi.m_routeOptionA;
            return;
        case ID_BACK: Back(); return;
        case ID_SEARCH: Search(); return;
        case ID_GROUP_LIST: {
            // Live, the index comes from the list box, as the click does not carry it in a form
            // used here; in playback it is the recorded value. It is -1 without a list or a chosen
            // row.
            const int32_t index =
                NaviWndPlaysBack() ? static_cast<int32_t>(value) : (m_groupList ? m_groupList->GetCurSel() : -1);
            OnGroupClicked(index);
            // Stores the index as the command's value, which is where playback reads it from.
            // Clicks that hit no row are not recorded.
            if (index != -1) RecordCommand(id, index, 0, 0);
            return;
        }
        case ID_HELP: ToggleWindow(kHelpWindowId); return;
        case ID_SHARE: Share(); return;
        case ID_FIND_ROUTE: FindRoute(); return;
        case ID_MEMBER_LIST: {
            const int32_t index =
                NaviWndPlaysBack() ? static_cast<int32_t>(value) : (m_memberList ? m_memberList->GetCurSel() : -1);
            if (index != -1) {
                SelectResult(index);
                RecordCommand(id, index, 0, 0);
            }
            Invalidate();
            return;
        }
        case ID_AIRSHIP: UIPrivateAirplaneWnd::Open(); return;
        case ID_ROUTE_LIST: {
            UIWindowMgr* windows = InstanceUIWindowMgr();
            // DeleteWindow doubles as the test for an open list: if it closed one, the command is
            // done. Opening also needs at least one route node, while closing works without a
            // route.
            if (windows && !windows->DeleteWindow(kRouteListWindowId) && navi.GetRouteNodeCount() != 0)
                windows->MakeWindow(kRouteListWindowId);
            return;
        }
        default: return;
    }
}

void UINavigationV4Wnd::ToggleWindow(int32_t id) {
    // DeleteWindow returns false when there was no such window, and only then is one made.
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (windows && !windows->DeleteWindow(id)) windows->MakeWindow(id);
}

void UINavigationV4Wnd::Search() {
    // An empty field leaves the earlier results, page and target untouched.
    if (!m_searchField || m_searchField->GetText().empty()) return;
    CNaviMgr& navi = InstanceCNaviMgr();
    navi.m_searchText = m_searchField->GetText();
    navi.RunSearch();
    // These rows belong to the previous search. They are not refilled here: members appear again
    // when a group is clicked.
    if (m_memberList) {
        m_memberList->ClearItems();
        m_memberList->Invalidate();
    }
    // The old target goes before the preview is updated, so the preview does not go on showing a
    // choice from the previous results.
    navi.ClearSelectedTarget();
    navi.UpdateTargetPreview();
    FillSearchResults();
    navi.m_windowPage = PAGE_RESULTS;
    NaviWorldMapShowResults();
    LayoutSearchPage();
}

void UINavigationV4Wnd::Back() {
    CNaviMgr& navi = InstanceCNaviMgr();
    const CNavi_SearchResult target = navi.GetGuidanceTarget();
    // With an object as target, Back goes from the route page to the results. From the preview
    // page it goes to the results too, unless guidance is running: then it goes to the route page
    // first, and a second Back reaches the results.
    if (target.HasObject()) {
        if (navi.m_windowPage == PAGE_ROUTE ||
            (navi.m_windowPage == PAGE_PREVIEW && navi.m_guidanceState != CNaviMgr::STATE_GUIDING)) {
            navi.m_windowPage = PAGE_RESULTS;
            navi.SelectGroupedResult();
        } else {
            navi.m_windowPage = PAGE_ROUTE;
            navi.SelectRouteNode(navi.GetRouteIndex());
        }
        // Has to come after the page change, since UpdateLayout picks the layout from it.
        UpdateLayout();
        return;
    }
    // For a target without an object, such as a cell, only the preview page has a way back: to the
    // route while guiding, otherwise to the results.
    if (navi.m_windowPage != PAGE_PREVIEW) return;
    if (navi.m_guidanceState == CNaviMgr::STATE_GUIDING) {
        LayoutCompactPage();
        navi.m_windowPage = PAGE_ROUTE;
        navi.SelectRouteNode(navi.GetRouteIndex());
    } else {
        LayoutSearchPage();
        navi.m_windowPage = PAGE_RESULTS;
        navi.SelectGroupedResult();
    }
}

void UINavigationV4Wnd::Close() {
    CNaviMgr& navi = InstanceCNaviMgr();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // Closing takes two steps while guiding: the first, once confirmed, ends the guidance and
    // returns to the results with the window still open; the next one closes it.
    if (navi.m_guidanceState == CNaviMgr::STATE_GUIDING) {
        const int32_t answer = windows ? windows->ShowModalMessageBox(MsgStr(kNaviStopGuidanceQuestion), kNaviBoxYesNo, 1, 0, 0,
                                                                      kNaviBoxTitle, kNaviBoxWidth, kNaviBoxHeight, 0)
                                       : 0;
        // Any answer but OK leaves guidance, page and window as they are.
        if (answer != UIWindowMgr::MODAL_OK) return;
        navi.SetGuidanceState(CNaviMgr::STATE_SELECTED);
        navi.m_windowPage = PAGE_RESULTS;
        navi.StopGuidance();
        if (windows) windows->DeleteWindow(kRouteListWindowId);
        UpdateLayout();
        InstanceCWorldViewData().ClearRouteMaps();
        return;
    }
    // The world map's search controls take over from the closing window.
    if (windows && windows->GetWindow(UIQoMapWnd::kWindowId)) SendMsg(this, kCommandMsg, ID_MINIMIZE);
    navi.m_windowPage = PAGE_RESULTS;
    // Must come after the minimise command above, which sets this flag; otherwise the window would
    // open in its small form next time.
    navi.m_smallForm = false;
    navi.Reset(true);
    CWorldViewData& worldView = InstanceCWorldViewData();
    worldView.ClearRouteMaps();
    worldView.ClearSearchResultMaps();
    worldView.ClearSelectedMap();
    if (windows) {
        windows->DeleteWindow(kRouteListWindowId);
        // The last step on purpose: it may destroy this object, so no member may be used after it.
        windows->DeleteWindow(kWindowId);
    }
}

void UINavigationV4Wnd::Share() {
    CNaviMgr& navi = InstanceCNaviMgr();
    if (navi.GetTargetMapName().empty()) return;
    const CNavi_SearchResult target = navi.GetTarget();
    // A cell or map target makes no link yet. The page changes to the preview, where the player
    // clicks the wanted spot and OnLBtnUp makes the link from it.
    if (target.kind == CNavi_SearchResult::KIND_CELL || target.kind == CNavi_SearchResult::KIND_MAP) {
        LayoutCompactPage();
        navi.m_windowPage = PAGE_PREVIEW;
        m_hintDeadline = platform::timeGetTime() + kHintMs;
        return;
    }
    const CNavi_Object* object = target.object;
    if (target.kind < CNavi_SearchResult::KIND_NPC || !object || !object->GetMap()) return;
    // An NPC's link carries its own cell. For a monster both values stay at 1000, so the link
    // names just the map.
    int32_t x = kNaviNoCell, y = kNaviNoCell;
    if (target.kind == CNavi_SearchResult::KIND_NPC) std::tie(x, y) = object->GetPosition();
    ShareLink(object->GetMap()->Name(), x, y);
}

void UINavigationV4Wnd::ShareLink(const std::string& mapName, int32_t x, int32_t y) {
    const std::string text = CTagMgr::MakeNaviLink(mapName, x, y);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    auto* chat = dynamic_cast<UINewChatWnd*>(windows->GetWindow(UINewChatWnd::kWindowId));
    UIWindow* focus = windows->GetFocus();
    // If some control other than the search field has the focus, the link goes there, and a closed
    // chat input is opened first when that control is the chat line. With no focus, or with it in
    // the search field, the chat line is brought up instead.
    if (focus && focus != m_searchField) {
        if (chat && focus == chat->GetChatLine() && !windows->m_chatInputOpen) chat->ToggleChatInput();
    } else if (chat) {
        if (windows->m_chatInputOpen)
            windows->SetFocus(chat->GetChatLine());
        else
            chat->ToggleChatInput();
    }
    // The focus is asked for again because the steps above may have moved it. The receiver gets a
    // pointer into the local string, which is valid only during this call.
    if (UIWindow* target = windows->GetFocus())
        target->SendMsg(nullptr, kNaviInsertLinkMsg, reinterpret_cast<intptr_t>(text.c_str()));
}

void UINavigationV4Wnd::FindRoute() {
    CNaviMgr& navi = InstanceCNaviMgr();
    Invalidate();
    int32_t result = navi.AdoptSelectedTarget();
    // Zero means the target was adopted, and only then is a route computed, whose result replaces
    // it. Any other value is kept as the outcome.
    if (result == 0) {
        const CNavi_SearchResult target = navi.GetGuidanceTarget();
        result = navi.ComputeGuidance(target.x, target.y);
    }
    // A negative result leaves the page as it was. The message, the layout and the route list's
    // refresh below follow in both cases.
    if (result >= 0) {
        navi.m_windowPage = PAGE_ROUTE;
        navi.SelectRouteNode(navi.GetRouteIndex());
        NaviWorldMapShowRoute();
    }
    navi.ShowResultMsg(result, 1);
    UpdateLayout();
    // An open route list holds texts of the old route and has to be told to rebuild them; a closed
    // one is not opened.
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        if (UIWindow* routeList = windows->GetWindow(kRouteListWindowId))
            routeList->SendMsg(this, windowmsg::REFRESH);
}

// ---------------------------------------------------------------------------
// Layout record, preview clicks, road icons

void UINavigationV4Wnd::ApplyLayoutRecord(LayoutRecord* record) {
    // Keeps the pointer and not a copy, so the record must outlive its use here. StoreInfo writes
    // to it later; a null record turns that off.
    m_layout = record;
    if (!record) return;
    LayoutContext context;
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        context.screenWidth = windows->GetScreenWidth(), context.screenHeight = windows->GetScreenHeight();
    // The record is fitted to the screen before its place is read, so the window moves to the
    // corrected position.
    record->Clamp(context);
    Move(record->X(), record->Y());
    Invalidate();
}

void UINavigationV4Wnd::StoreInfo() {
    // Without a record from ApplyLayoutRecord there is nowhere to write, and the window is not
    // moved either.
    if (!m_layout) return;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    const int32_t screenW = windows ? windows->GetScreenWidth() : 1024;
    const int32_t screenH = windows ? windows->GetScreenHeight() : 768;
    m_layout->W() = m_w;
    m_layout->H() = m_h;
    const int32_t* expanded = m_layout->Field("ISSCREEN");
    // The limit uses the full form's width even when the window is small. If "ISSCREEN" is missing
    // or zero, the window may reach 44 pixels further right.
    const int32_t maxX = screenW - kFullWidth + (expanded && *expanded != 0 ? 0 : 44);
    // The lower bound is applied last, so on a screen narrower than the window the result is 0 and
    // not negative.
    const int32_t x = std::max(0, std::min(m_x, maxX));
    const int32_t y = std::max(0, std::min(m_y, screenH - kFullHeight));
    Move(x, y);
    m_layout->X() = x;
    m_layout->Y() = y;
}

// Turns a point of the preview into a map cell. The map is scaled so that its longer side fills
// 265 pixels and is centred along the shorter one; points on the empty bands give false, although
// cellX and cellY are written anyway.
bool UINavigationV4Wnd::PreviewCellAt(int32_t dx, int32_t dy, int32_t mapW, int32_t mapH, int32_t& cellX,
                                      int32_t& cellY) {
    const int32_t longer = std::max(mapW, mapH);
    const float scale = static_cast<float>(longer) / 265.0f;
    // Half the difference of the sides, in cells, rounded down: 200 by 101 gives 49. Only the
    // shorter side gets this offset, and a square map gets none.
    const int32_t half = static_cast<int32_t>(std::floor(std::fabs((mapW - mapH) / 2.0)));
    const int32_t offsetX = mapW < mapH ? half : 0;
    const int32_t offsetY = mapW > mapH ? half : 0;
    cellX = static_cast<int32_t>(std::floor(static_cast<float>(dx) * scale - static_cast<float>(offsetX)));
    // Pixels count downwards and cells upwards, so y is taken from the longer side. For a map of
    // 400 by 200 the scale is about 1.509 and offsetY is 100: point (132, 132) gives cell (199,
    // 100), while dy = 20 gives 269, above the map, and so false.
    cellY = static_cast<int32_t>(
        std::floor(static_cast<float>(longer) - static_cast<float>(dy) * scale - static_cast<float>(offsetY)));
    return cellX >= 0 && cellX <= mapW && cellY >= 0 && cellY <= mapH;
}

void UINavigationV4Wnd::OnLBtnUp(int32_t x, int32_t y) {
    UIFrameWnd::OnLBtnUp(x, y);
    CNaviMgr& navi = InstanceCNaviMgr();
    // In the small form a click only starts a fade to another opacity; the preview is not on show.
    if (navi.m_smallForm) {
        StartFade(kClickedSmallAlpha);
        return;
    }
    if (navi.m_windowPage != PAGE_PREVIEW) return;
    // Makes the point relative to the preview's corner, as PreviewCellAt expects. Clicks outside
    // the square are ignored.
    const int32_t dx = x - kPreviewX, dy = y - kPreviewY;
    if (dx < 0 || dx > kPreviewSize || dy < 0 || dy > kPreviewSize) return;
    const CNavi_Map* map = navi.GetTarget().GetMapNode();
    if (!map) return;
    int32_t cellX = 0, cellY = 0;
    // Completes what Share began for a cell or map target. A click on an empty band beside the map
    // makes no link.
    if (PreviewCellAt(dx, dy, map->GetWidth(), map->GetHeight(), cellX, cellY)) ShareLink(map->Name(), cellX, cellY);
}

void UINavigationV4Wnd::OnProcess() {
    // Only the preview page asks for a redraw at each step; the other pages are redrawn when
    // something calls Invalidate.
    if (InstanceCNaviMgr().m_windowPage == PAGE_PREVIEW) Invalidate();
}

// The box sends no command, so its state has to be read here when it is needed. Without a box the
// answer is false.
bool UINavigationV4Wnd::IsMinimizeChecked() const { return m_minimizeBox && m_minimizeBox->GetCheck() != 0; }

void UINavigationV4Wnd::SetRoadIconStyle(int32_t style) {
    // Any number outside 1..8 is ignored and the current style stays, since there would be no
    // picture to name.
    if (style < 1 || style > 8) return;
    CNaviMgr& navi = InstanceCNaviMgr();
    navi.m_gridStyle = style;
    if (m_roadIcon) {
        const char* states[] = {"normal", "over", "press"};
        const int32_t which[] = {UIBitmapButton::BITMAP_NORMAL, UIBitmapButton::BITMAP_OVER,
                                 UIBitmapButton::BITMAP_PRESSED};
        for (int i = 0; i < 3; ++i) {
            // Style 3 gives btn_roadIocn_select3_normal.bmp, then the "over" and "press" files.
            // The spelling is part of the file names and has to stay as it is.
            const std::string name = FormatMsg("btn_roadIocn_select%d_%s.bmp", style, states[i]);
            m_roadIcon->SetBitmapName(NaviUiPath(name.c_str()).c_str(), which[i]);
        }
        // The button is made with empty picture names and so has no size until its first pictures
        // are in; later style changes keep the size.
        if (m_roadIcon->GetWidth() == 0)
            m_roadIcon->Resize(m_roadIcon->GetLargestWidth(), m_roadIcon->GetLargestHeight());
        m_roadIcon->Invalidate();
    }
    // The ground arrows follow the same style number, so this must come after m_gridStyle is set.
    navi.LoadGridTextureNames();
}

// ---------------------------------------------------------------------------
// Data files

std::string UINavigationV4Wnd::DataFolder() { return "Navigationdata\\"; }

void UINavigationV4Wnd::ListDataFiles() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    // An open list is closed first, so the new one starts without old rows.
    if (windows->GetWindow(kFileListWindowId)) windows->DeleteWindow(kFileListWindowId);
    m_dataFiles.clear();
    // The order of this vector is the order of the rows: LoadNavigationData uses the chosen row's
    // index to find the name here. The two must be filled together.
    FindFilesToVector(m_dataFiles, DataFolder(), "*.txt");
    // Without data files no list is opened.
    if (m_dataFiles.empty()) return;
    UIWindow* list = windows->MakeWindow(kFileListWindowId);
    if (!list) return;
    for (const std::string& name : m_dataFiles) list->SendMsg(this, kNaviListAddRow, reinterpret_cast<intptr_t>(name.c_str()));
    list->SendMsg(this, kNaviListSelect, 0);
    // The row count is capped before it is multiplied, which keeps the product small whatever the
    // number of files. Three files give 48 pixels; twelve would give 192 and are cut to 160.
    const int32_t rows = static_cast<int32_t>(std::min<size_t>(m_dataFiles.size(), kNaviFileListMaxHeight));
    list->Resize(kNaviFileListWidth, std::min(kNaviFileRowHeight * rows, kNaviFileListMaxHeight));
    // Makes this window the receiver of the choice, which comes back as MSG_CHOSEN.
    list->SendMsg(this, kNaviListSetTarget, kWindowId);
    int32_t sx = m_w - kNaviFileListRight, sy = kNaviFileListY;
    // Converts the offsets from window to screen coordinates in place, as the list is a window of
    // its own and not a child.
    GetScreenPos(sx, sy);
    list->Move(sx, sy);
}

bool UINavigationV4Wnd::LoadNavigationData(int32_t index) {
    // The index comes from a message, so it is checked against the names of the last listing.
    if (index < 0 || static_cast<size_t>(index) >= m_dataFiles.size()) return false;
    const std::string& name = m_dataFiles[static_cast<size_t>(index)];
    // Only names of the folder itself: nothing above or below it.
    if (name.empty() || name.find_first_of("\\/") != std::string::npos || name == "." || name == "..") return false;
    const std::string host = platform::ResolveDataPath(DataFolder() + name);
    // The stream owns the open file, so it has to live as long as the raw pointer is used; the
    // file closes when the function returns.
    const platform::PlainFileStream stream = platform::OpenPlainFileStream(host);
    std::FILE* file = stream.get();
    if (!file) return false;
    CNaviMgr& navi = InstanceCNaviMgr();
    // Done only once the file is open: a failed open returns earlier and keeps the old results.
    navi.ClearSearchResults();
    char line[kNaviDataLineBytes + 1];
    while (std::fgets(line, sizeof line, file)) {
        std::vector<std::string> words;
        // strtok writes into the line buffer and treats a run of separators as one, so "Town, 150
        // 180" gives three words and an empty field never appears. A blank line passes on an empty
        // word list.
        for (char* word = std::strtok(line, "\t ,\n"); word; word = std::strtok(nullptr, "\t ,\n"))
            words.emplace_back(word);
        navi.AddTextSearchResult(words);
    }
    navi.GroupSearchResultsFlat();
    // Playback does not read the file, so the results themselves go into the recording. An empty
    // result is not recorded.
    if (navi.GetSearchResultCount() > 0) RecordUiEvent(UiActionRecord::kUiEvent, navi.ExportSearchResults());
    FillSearchResults();
    // HandleCommand has no case for this id, so all it does is record the command.
    SendMsg(this, kCommandMsg, ID_FILE_LOADED);
    return true;
}

void RegisterNavigationWindows() {
    // The manager makes windows by id through these factories, so this must run before MakeWindow
    // is asked for one of them. The side and help windows are registered here too, as this
    // window's buttons open them.
    UIWindowMgr::RegisterWindow(UINavigationV4Wnd::kWindowId, [] { return std::make_unique<UINavigationV4Wnd>(); });
    RegisterNavigationSideWindows();
    RegisterNavigationHelpWindow();
}
