// The navigation window in the running game mode on the handler bench, made
// by the real window factory: opened by the chat command, searching, picking
// a result, finding the route and sharing a link into the chat input; its two
// forms and pages, its commands, its layout record, its data files and its
// preview clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "3dlib/dc.h"
#include "clientdata/itemtables.h"
#include "clientdata/privateairplanemgr.h"
#include "contents/replay/replaymgr.h"
#include "navigation/navi_map.h"
#include "navigation/navi_object.h"
#include "navigation/navimgr.h"
#include "platform/path.h"
#include "support/font_fixture.h"
#include "support/navibench.h"
#include "support/navidata.h"
#include "ui/controls/tagmgr.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uilistbox_navisearch.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitextbutton.h"
#include "ui/controls/uitoggle.h"
#include "ui/windowlayouts.h"
#include "ui/windows/uinavigationruidewnd.h"
#include "ui/windows/uinavigationv4wnd.h"
#include "ui/windows/uiprivateairplanewnd.h"
#include "ui/windows/uinewchatwnd.h"

namespace {

// Drives the navigation window through typed chat commands, list clicks and command messages, then
// reads the outcome from the navigation manager, the chat input, the recorded replay bytes and the
// packets the bench's server received. The fixture registers the window factories before a test
// makes a window, adds a map, a monster and an NPC to the bench's data, and deletes the windows
// ahead of the base tear-down. The manager and the replay recorder are shared instances, so what a
// test checks depends on the order of its calls: window first, then target or route, then the
// command. The airship tests use the same bench but build their window on the stack.
class NaviWindowBench : public testsupport::NaviBench {
protected:
    void SetUp() override {
        NaviBench::SetUp();
        // A fatal assertion in the base set-up only returns from that function, so without this
        // check the registrations below would run on a half-built bench.
        if (HasFatalFailure()) return;
        RegisterNavigationWindows();
        RegisterChatWindow();
        // These are the windows the tests cast to their own classes after a lookup. The data file
        // list, id 26, is not among them because it is measured through UIWindow alone.
        windows_.realIds.insert({UINavigationV4Wnd::kWindowId, UINavigationRuideWnd::kWindowId,
                                 UINavigationroadiconWnd::kWindowId, UINewChatWnd::kWindowId});
    }
    void TearDown() override {
        windows_.DeleteAllWindows();
        // Deletion is queued, so the queue is run here, while the bench the windows were built on
        // still stands.
        windows_.ProcessPostDeletes();
        NaviBench::TearDown();
    }
    void AddNaviData(testsupport::NaviData& data) override {
        // The map is twice as wide as it is high so that its preview leaves empty strips above and
        // below, which the preview test clicks on.
        data.maps.push_back({"wide", "Wide Plain", 5001, 400, 200});
        // The packed number carries two ids: 1012 in its low 16 bits and 120 in its high 16 bits.
        data.mobs.push_back({"second", 4, 300, (120 << 16) | 1012, "Stomper", "stomper", 30, 30});
        // The airship booking test finds this NPC by its cell, 12, 12, so the two must change
        // together.
        data.npcs.push_back({"second", 8, 101, 0, "Ferryman", "ferryman", 12, 12});
    }
    // Looks the window up anew on each call. The cast gives null both when no window has the id
    // and when another class holds it.
    UINavigationV4Wnd* Window() { return dynamic_cast<UINavigationV4Wnd*>(windows_.GetWindow(203)); }
    // Returns what a lookup finds rather than the result of MakeWindow, so a test also sees that
    // the window is registered under its id.
    UINavigationV4Wnd* Open() {
        windows_.MakeWindow(203);
        return Window();
    }
    // Plays the part of a control being pressed: the sender is null, so the handler has just the
    // id to go by. The value carries a switch's new state, as with ID_SERVICE.
    void Command(UINavigationV4Wnd* window, int32_t id, intptr_t value = 0) {
        window->SendMsg(nullptr, UIFrameWnd::kCommandMsg, id, value);
    }
    // Here the field itself has to be the sender, unlike in Command, because Enter arrives as
    // message 0 and carries no control id.
    void SearchFor(UINavigationV4Wnd* window, const char* text) {
        window->GetSearchField()->SetText(text);
        window->SendMsg(window->GetSearchField(), 0);  // Enter
    }
    // Copies the lines, so a list can be compared with its earlier content after it was emptied
    // and filled again.
    std::vector<std::string> Lines(const UIListBox_NaviSearch* list) {
        std::vector<std::string> lines;
        for (int32_t i = 0; i < list->GetItemCount(); ++i) lines.push_back(list->GetItem(i));
        return lines;
    }
    // The commands of the navigation window in the replay being recorded: control id and value.
    std::vector<std::pair<int32_t, int32_t>> RecordedCommands() {
        std::vector<std::pair<int32_t, int32_t>> commands;
        for (const auto& record : InstanceCReplayMgr()->GetRecords()) {
            const std::vector<uint8_t>& b = record.bytes;
            // Bytes 2 and 3, low byte first, tell the kinds of record apart: 900 here, 911 for
            // search results. The size is tested first, since the second number read below ends at
            // byte 18.
            if (b.size() < 18 || (b[2] | b[3] << 8) != 900) continue;
            // Joins four bytes, low byte first: 64, 1, 0, 0 gives 64 + 256 = 320, the group list's
            // id in the first test.
            const auto i32 = [&](size_t at) { return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24); };
            commands.emplace_back(i32(10), i32(14));
        }
        return commands;
    }
    // The chat input's shown text and the link laid over it.
    std::pair<std::string, std::string> ChatInput() {
        auto* chat = dynamic_cast<UINewChatWnd*>(windows_.GetWindow(UINewChatWnd::kWindowId));
        // A missing chat window gets a text of its own, so a failed comparison is not mistaken for
        // an empty input.
        if (!chat) return {"(no chat)", ""};
        std::string link;
        // The link is a child button of the chat line. With several the last one counts, and with
        // none the link stays empty, which the preview test reads as nothing shared yet.
        for (const auto& child : chat->GetChatLine()->Children())
            if (const auto* button = dynamic_cast<const UINaviLinkButton*>(child.get())) link = button->m_linkText;
        return {chat->GetChatLine()->GetText(), link};
    }
};

}  // namespace

TEST_F(NaviWindowBench, TypedSearchPickedResultGuidesAndShares) {
    // Made before the navigation window is used, because the share command at the end of the test
    // writes into this window's input.
    windows_.MakeWindow(UINewChatWnd::kWindowId);
    Type("/naviopen");
    UINavigationV4Wnd* window = Window();
    ASSERT_NE(window, nullptr) << "the command opens the window";
    SearchFor(window, "Stomper");
    EXPECT_EQ(Lines(window->GetGroupList()), std::vector<std::string>{"[1]Stomper"});
    EXPECT_EQ(window->GetGroupList()->GetValue(0), 3);
    EXPECT_EQ(window->GetCountText()->GetText(), "1 found");

    CReplayMgr& replay = *InstanceCReplayMgr();
    replay.ClearRecords();
    // Recording runs from here to the idle state below, so the typed command and the search stay
    // out of the records that are compared.
    replay.SetPlayState(CReplayMgr::STATE_RECORDING);
    window->GetGroupList()->OnLBtnDown(5, 5);  // the first group
    // Checked before a member is clicked: the click on the group has already filled the member
    // list and left a monster as the target.
    EXPECT_EQ(Lines(window->GetMemberList()), std::vector<std::string>{"second (M2449)"});
    EXPECT_EQ(InstanceCNaviMgr().GetTargetKind(), CNavi_SearchResult::KIND_MOB);
    // Placed between two hits so that a recorded miss would show as an extra pair in the
    // comparison below.
    window->GetMemberList()->OnLBtnDown(5, 30);  // below its only line: nothing chosen
    window->GetMemberList()->OnLBtnDown(5, 5);
    Command(window, UINavigationV4Wnd::ID_FIND_ROUTE);
    replay.SetPlayState(CReplayMgr::STATE_IDLE);
    const std::vector<std::pair<int32_t, int32_t>> recorded = RecordedCommands();
    EXPECT_EQ(recorded, (std::vector<std::pair<int32_t, int32_t>>{{320, 0}, {425, 0}, {414, 0}}))
        << "the list clicks are written with the lines they resolved to, a miss not at all";

    CNaviMgr& navi = InstanceCNaviMgr();
    EXPECT_EQ(navi.m_guidanceState, CNaviMgr::STATE_GUIDING);
    EXPECT_EQ(navi.m_windowPage, UINavigationV4Wnd::PAGE_ROUTE);
    EXPECT_FALSE(DrawArrows().empty()) << "arrows on the ground towards the gate";

    Command(window, UINavigationV4Wnd::ID_BACK);  // back to the results
    EXPECT_EQ(navi.m_windowPage, UINavigationV4Wnd::PAGE_RESULTS);
    // With a monster as target the link goes straight into the chat. A whole map as target opens
    // the preview page first, as the preview test shows.
    Command(window, UINavigationV4Wnd::ID_SHARE);
    EXPECT_EQ(ChatInput().first, "<second>");
    EXPECT_EQ(ChatInput().second, "<NAVIL>secondg8g8</NAVIL>") << "a monster's link names no cell";
}

// Both forms are checked on one window, because a switch resizes it and moves its controls instead
// of making new ones. A control the current form does not use is parked at -1000: the maximise
// button in the full form, the group list in the small one.
TEST_F(NaviWindowBench, SmallAndFullFormsAndTheirControls) {
    UINavigationV4Wnd* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetWidth(), 272);
    EXPECT_EQ(window->GetHeight(), 338);
    const struct {
        int32_t id, x, y;
    } full[] = {{UINavigationV4Wnd::ID_SEARCH_FIELD, 94, 21}, {UINavigationV4Wnd::ID_GROUP_LIST, 1, 70},
                {UINavigationV4Wnd::ID_MEMBER_LIST, 139, 166}, {UINavigationV4Wnd::ID_SERVICE, 146, 247},
                {UINavigationV4Wnd::ID_MAXIMIZE, -1000, -1000}};
    for (const auto& c : full) {
        UIWindow* control = window->GetControl(c.id);
        ASSERT_NE(control, nullptr) << c.id;
        EXPECT_EQ(control->GetX(), c.x) << c.id;
        EXPECT_EQ(control->GetY(), c.y) << c.id;
    }
    Command(window, UINavigationV4Wnd::ID_MINIMIZE);
    EXPECT_EQ(window->GetWidth(), 134);
    EXPECT_EQ(window->GetHeight(), 61);
    // The button keeps 32 pixels from the right edge of the small form, so it stands at x 102.
    EXPECT_EQ(window->GetControl(UINavigationV4Wnd::ID_MAXIMIZE)->GetX(), 134 - 32);
    EXPECT_EQ(window->GetGroupList()->GetX(), -1000);
    // The clock moves on before the alpha, the colour's top byte, is read: 170 in the small form
    // and 255 in the full one.
    clock_.Advance(5000);
    EXPECT_EQ(window->GetColor() >> 24, 170u);
    Command(window, UINavigationV4Wnd::ID_MAXIMIZE);
    clock_.Advance(5000);
    EXPECT_EQ(window->GetColor() >> 24, 255u);
    EXPECT_EQ(window->GetWidth(), 272);

    CNaviMgr& navi = InstanceCNaviMgr();
    // Option B starts out set so that the command has something to clear. Switching the services
    // on must set A and C and reset B, and a handler that left B alone would fail here.
    navi.m_routeOptionB = true;
    Command(window, UINavigationV4Wnd::ID_SERVICE, 1);
    EXPECT_TRUE(navi.m_routeOptionA && navi.m_routeOptionC && !navi.m_routeOptionB);
    Command(window, UINavigationV4Wnd::ID_SERVICE, 0);
    EXPECT_FALSE(navi.m_routeOptionA || navi.m_routeOptionC || navi.m_routeOptionB);

    // The route list opens only with a route.
    Command(window, UINavigationV4Wnd::ID_ROUTE_LIST);
    // The bench logs the ids it is asked to make, so a count of 0 shows that the window was not
    // even requested. The same command makes it once the typed route exists.
    EXPECT_EQ(std::count(windows_.made.begin(), windows_.made.end(), 314), 0);
    Type("/navi second 30/30");
    Command(window, UINavigationV4Wnd::ID_ROUTE_LIST);
    EXPECT_EQ(std::count(windows_.made.begin(), windows_.made.end(), 314), 1);

    // A walk click shrinks the window only when its minimise box is checked.
    windows_.SendNaviRefresh();
    EXPECT_FALSE(navi.m_smallForm);
    // Checks the box without sending its command, so the refresh that follows is what shrinks the
    // window.
    window->GetMinimizeBox()->SetCheckNoNotify(1);
    windows_.SendNaviRefresh();
    EXPECT_TRUE(navi.m_smallForm);
}

// Moves the window off the screen and expects StoreInfo to bring both the record and the window
// back inside. The limit depends on ISSCREEN: on a screen 800 wide, x would end at 528 when it is
// 1 and at 572 when it is 0, while y goes from -40 to 0.
TEST_F(NaviWindowBench, TheLayoutRecordIsClampedToTheScreen) {
    UINavigationV4Wnd* window = Open();
    ASSERT_NE(window, nullptr);
    LayoutRecord* record = windows_.GetLayouts().ForWindow(203);
    ASSERT_NE(record, nullptr);
    const int32_t screenW = windows_.GetScreenWidth();
    for (const auto& [expanded, maxX] : {std::pair{1, screenW - 272}, std::pair{0, screenW - 272 + 44}}) {
        *record->Field("ISSCREEN") = expanded;
        window->Move(5000, -40);
        window->StoreInfo();
        EXPECT_EQ(record->X(), maxX) << expanded;
        EXPECT_EQ(record->Y(), 0);
        EXPECT_EQ(window->GetX(), maxX);
        // The record keeps the width of 272 for both values of ISSCREEN.
        EXPECT_EQ(record->W(), 272);
    }
}

// Goes through the data files in three steps: the size of the file list, the reading of a file
// while a replay is recorded, and the playback of that record into an emptied window.
TEST_F(NaviWindowBench, DataFilesAreListedAndRead) {
    UINavigationV4Wnd* window = Open();
    ASSERT_NE(window, nullptr);
    // The list is 16 pixels high for each file up to ten: 9 files give 144 and 10 give 160. Twelve
    // also give 160, so the height stops there.
    for (const auto& [files, height] : {std::pair{9, 144}, std::pair{12, 160}, std::pair{10, 160}}) {
        // Starting from an empty folder matters in the last round, where list20 and list21 from
        // the round of twelve would otherwise still be counted.
        std::filesystem::remove_all(dir_.Path() / "Navigationdata");
        std::filesystem::create_directories(dir_.Path() / "Navigationdata");
        for (int i = 0; i < files; ++i) dir_.Write("Navigationdata/list" + std::to_string(10 + i) + ".txt", "");
        // Found paths are cached, so the cache is dropped after the files change on disk and
        // before the window lists them.
        platform::ClearPathCache();
        Command(window, UINavigationV4Wnd::ID_DATA_FILES);
        UIWindow* list = windows_.GetWindow(26);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetWidth(), 160) << files;
        EXPECT_EQ(list->GetHeight(), height) << files;
        // The old list has to be gone before the next round, or the lookup of id 26 could measure
        // it again.
        windows_.DeleteWindow(26);
        windows_.ProcessPostDeletes();
    }
    std::filesystem::remove_all(dir_.Path() / "Navigationdata");
    std::filesystem::create_directories(dir_.Path() / "Navigationdata");
    const std::string longLine = "second 12/13 " + std::string(3000, 'x') + "\n";
    // Of these four lines two may become results. The empty line gives none, and the later pieces
    // of the long line, nothing but x, must not count as results of their own.
    dir_.Write("Navigationdata/a_routes.txt", "second 30/30 north gate\nunknown 1/1 nowhere\n\n" + longLine);
    dir_.Write("Navigationdata/b_empty.txt", "");
    platform::ClearPathCache();
    Command(window, UINavigationV4Wnd::ID_DATA_FILES);
    ASSERT_EQ(window->GetDataFiles().size(), 2u);
    // The order in which a folder is listed is not fixed, so the index is looked up. With two
    // files, 1 - routes is the empty one.
    const size_t routes = window->GetDataFiles()[0] == "a_routes.txt" ? 0 : 1;

    CReplayMgr& replay = *InstanceCReplayMgr();
    replay.ClearRecords();
    replay.SetPlayState(CReplayMgr::STATE_RECORDING);
    EXPECT_TRUE(window->LoadNavigationData(static_cast<int32_t>(routes)));
    replay.SetPlayState(CReplayMgr::STATE_IDLE);
    const std::vector<std::string> lines = Lines(window->GetGroupList());
    ASSERT_EQ(lines.size(), 2u) << "the unknown map is dropped; the long line is read in pieces";
    EXPECT_EQ(lines[0], "[1] north gate");
    bool event = false;
    for (const auto& record : replay.GetRecords())
        event = event || (record.bytes.size() > 6 && (record.bytes[2] | record.bytes[3] << 8) == 911);
    EXPECT_TRUE(event) << "the results go into the recording";

    // Played back, the record closes the file list and fills the window's list again.
    std::vector<uint8_t> resultsRecord;
    // Keeps a copy of the bytes, of the last such record if there are several, for the playback
    // below.
    for (const auto& record : replay.GetRecords())
        if (record.bytes.size() > 6 && (record.bytes[2] | record.bytes[3] << 8) == 911) resultsRecord = record.bytes;
    CNaviMgr& navi = InstanceCNaviMgr();
    // Results and groups are both cleared and the window refilled, so its list is empty before the
    // playback. Otherwise the final comparison would pass even if the playback did nothing.
    navi.ClearSearchResults();
    navi.ClearResultGroups();
    window->FillSearchResults();
    ASSERT_TRUE(Lines(window->GetGroupList()).empty());
    Command(window, UINavigationV4Wnd::ID_DATA_FILES);
    ASSERT_NE(windows_.GetWindow(26), nullptr);
    mode_.PlayReplayUiAction(resultsRecord.data(), resultsRecord.size());
    // The playback only queues the closing of the file list, so the queue is run before the lookup
    // may expect null.
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(26), nullptr);
    EXPECT_EQ(Lines(window->GetGroupList()), lines);

    // An empty file still counts as loaded. False is kept for an index outside the list: 2, one
    // past its end, and -1.
    EXPECT_TRUE(window->LoadNavigationData(static_cast<int32_t>(1 - routes)));
    EXPECT_TRUE(Lines(window->GetGroupList()).empty()) << "an empty file leaves no results";
    EXPECT_FALSE(window->LoadNavigationData(2));
    EXPECT_FALSE(window->LoadNavigationData(-1));
}

TEST_F(NaviWindowBench, PreviewClicksShareTheCellUnderThePointer) {
    // Each row gives an offset into the 266-pixel picture, the map's size and the expected cell.
    // The longer side fills the picture, the shorter is centred and y counts upwards. For 400 by
    // 200 the margin is (400 - 200) / 2 = 100 cells, so the top left corner is x 0, y 400 - 100 =
    // 300, above the map. For 200 by 400 the margin lies at the sides and x becomes -100.
    const struct {
        int32_t dx, dy, w, h;
        bool inside;
        int32_t x, y;
    } cases[] = {{133, 133, 400, 200, true, 200, 99}, {0, 0, 400, 200, false, 0, 300}, {0, 0, 200, 400, false, -100, 400}};
    for (const auto& c : cases) {
        int32_t x = 0, y = 0;
        // The cell is written even when the point lies outside the map, so a caller has to go by
        // the returned flag.
        EXPECT_EQ(UINavigationV4Wnd::PreviewCellAt(c.dx, c.dy, c.w, c.h, x, y), c.inside) << c.w;
        EXPECT_EQ(x, c.x) << c.w;
        EXPECT_EQ(y, c.y) << c.w;
    }
    windows_.MakeWindow(UINewChatWnd::kWindowId);
    UINavigationV4Wnd* window = Open();
    ASSERT_NE(window, nullptr);
    CNaviMgr& navi = InstanceCNaviMgr();
    // The whole map as target leaves no cell to share, which is why the share command below opens
    // the preview page and waits for a click.
    ASSERT_TRUE(navi.StartNavigationToPos("wide", CNaviMgr::kWholeMapX, 0));
    Command(window, UINavigationV4Wnd::ID_SHARE);
    EXPECT_EQ(navi.m_windowPage, UINavigationV4Wnd::PAGE_PREVIEW) << "a map is shared by pointing at it";
    EXPECT_EQ(window->GetHintDeadline(), clock_.Now() + 5000);
    // The picture starts at 3, 46 in the window, so this click has offset 0, 0, the outside case
    // of the table. The next one adds 133 both ways and reaches cell 200, 99.
    window->OnLBtnUp(3, 46);  // the top left corner lies above the map
    EXPECT_EQ(ChatInput().second, "");
    window->OnLBtnUp(3 + 133, 46 + 133);
    EXPECT_EQ(ChatInput().second, "<NAVIL>wide" + CTagMgr::EncodeBase62(200) + CTagMgr::EncodeBase62(99) + "</NAVIL>");
}

TEST_F(NaviWindowBench, RouteListLinesAndRoadIconCells) {
    UINavigationV4Wnd* window = Open();
    ASSERT_NE(window, nullptr);
    Type("/navi second 30/30");
    CNaviMgr& navi = InstanceCNaviMgr();
    ASSERT_EQ(navi.GetRouteNodeCount(), 1u);
    CNavi_Link* gate = navi.GetRouteNode(0);
    // The typed route has a single gate, so it is repeated to get a first, a middle and a last
    // node. Three nodes make four lines, as the destination adds its own.
    navi.m_route = {gate, gate, gate};
    Command(window, UINavigationV4Wnd::ID_ROUTE_LIST);
    auto* route = dynamic_cast<UINavigationRuideWnd*>(windows_.GetWindow(UINavigationRuideWnd::kWindowId));
    ASSERT_NE(route, nullptr) << "made by the factory beside the navigation window";
    // The list stands against the right edge of the 272-wide navigation window.
    EXPECT_EQ(route->GetX(), window->GetX() + 272);
    UIListBox_NaviSearch* list = route->GetList();
    ASSERT_EQ(list->GetItemCount(), 4);
    EXPECT_EQ(list->GetItem(0), "small (70 41)");
    EXPECT_EQ(list->GetItem(3), "second (30 30)");
    // The value tells the line's place in the route: 100 for the first, 200 for those between, 300
    // for the destination.
    const int32_t values[] = {100, 200, 200, 300};
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(list->GetValue(i), values[i]) << i;
    navi.m_routeTargetX = -1;  // the whole map
    // Message 60 from the navigation window makes the open list read the route again, and the last
    // line then loses its cell.
    route->SendMsg(window, 60);
    EXPECT_EQ(list->GetItem(3), "second");

    // Style 8 has its frame at 118, 60, so 149, 91 is the last pixel of a 32-pixel cell and 150 is
    // just past it. A point on no cell gives 0.
    const struct {
        int32_t x, y, style;
    } cells[] = {{149, 91, 8}, {150, 91, 0}, {42, 40, 0}, {11, 25, 1}, {83, 63, 7}};
    for (const auto& c : cells)
        EXPECT_EQ(UINavigationroadiconWnd::StyleAt(c.x, c.y), c.style) << c.x << "," << c.y;
    Command(window, UINavigationV4Wnd::ID_ROAD_ICON);
    auto* icons = dynamic_cast<UINavigationroadiconWnd*>(windows_.GetWindow(UINavigationroadiconWnd::kWindowId));
    ASSERT_NE(icons, nullptr);
    icons->OnLBtnUp(149, 91);
    EXPECT_EQ(navi.m_gridStyle, 8);
    EXPECT_EQ(icons->GetSelectionFrame()->GetX(), 118);
    EXPECT_EQ(icons->GetSelectionFrame()->GetY(), 60);
    EXPECT_NE(navi.m_gridTextureNames[0].find("8"), std::string::npos) << "the arrows take the new look";
    // These lie just outside the styles 1 to 8 and must leave the chosen one as it is.
    for (int32_t style : {0, 9}) {
        window->SetRoadIconStyle(style);
        EXPECT_EQ(navi.m_gridStyle, 8) << style;
    }
    Command(window, UINavigationV4Wnd::ID_ROAD_ICON);  // toggles it away
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(UINavigationroadiconWnd::kWindowId), nullptr);
}

TEST_F(NaviWindowBench, RouteListAndRoadIconsWithoutTheNavigationWindowStandAtTheirOwnPlaces) {
    // With the navigation window open the route list would take its place from it, so its absence
    // is asserted first.
    ASSERT_EQ(Window(), nullptr);
    const struct {
        int32_t id, x, y, w, h;
    } rows[] = {{UINavigationRuideWnd::kWindowId, 472, 200, 150, 338},
                {UINavigationroadiconWnd::kWindowId, 313, 411, 158, 102}};
    for (const auto& row : rows) {
        UIWindow* made = windows_.MakeWindow(row.id);
        ASSERT_NE(made, nullptr) << row.id;
        EXPECT_EQ(made->GetX(), row.x) << row.id;
        EXPECT_EQ(made->GetY(), row.y) << row.id;
        EXPECT_EQ(made->GetWidth(), row.w) << row.id;
        EXPECT_EQ(made->GetHeight(), row.h) << row.id;
        // Alone on the screen: the next is not drawn to this one's edge.
        windows_.DeleteWindow(row.id);
        windows_.ProcessPostDeletes();
    }
}

TEST_F(NaviWindowBench, AirshipNoticesAndTheRequest) {
    // The one start map is "second" and the end maps are "small" and "second", so from where the
    // player stands the start check fails for each target below.
    dir_.Write("System/PrivateAirplane_Pelmor.lub",
               "function main()\n  InsertStartableMap('second')\n  InsertEndableMap('small')\n"
               "  InsertEndableMap('second')\n  return true, 'good'\nend\n");
    platform::ClearPathCache();
    ASSERT_TRUE(CPrivateAirplaneMgr::CreateInstance());
    CNaviMgr& navi = InstanceCNaviMgr();
    // Sets the target directly and asks a fresh window each time, so a notice left from an earlier
    // target cannot pass for the new one.
    const auto check = [&](const std::string& target, int32_t kind) {
        navi.m_selectedTarget = CNavi_SearchResult::OfMap(kind, navi.FindMap(target), -1, -1, target);
        UIPrivateAirplaneWnd window;
        window.Create(UIPrivateAirplaneWnd::kWidth, UIPrivateAirplaneWnd::kHeight);
        window.CheckFlight();
        return window.GetNotice();
    };
    // The player stands on "small", which allows no start.
    EXPECT_EQ(check("wide", CNavi_SearchResult::KIND_MAP), "M3332") << "the last failing check wins";
    EXPECT_EQ(check("small", CNavi_SearchResult::KIND_MAP), "M3353");
    EXPECT_EQ(check("second", CNavi_SearchResult::KIND_MAP), "M3331");

    navi.m_selectedTarget = CNavi_SearchResult::OfMap(CNavi_SearchResult::KIND_MAP, navi.FindMap("second"), -1, -1, "");
    UIPrivateAirplaneWnd window;
    window.Create(UIPrivateAirplaneWnd::kWidth, UIPrivateAirplaneWnd::kHeight);
    // CheckFlight is not called on this window: the press of an item button alone sends the
    // request.
    window.SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIPrivateAirplaneWnd::kItemButtonId, 7000);
    bool sent = false;
    // The packet may arrive some time after the press, so the loop looks up to 200 times, 5 ms
    // apart, about a second in all.
    for (int i = 0; i < 200 && !sent; ++i) {
        // The map name starts at byte 2 and "second.gat" is 10 characters long. The size is
        // compared first, so a shorter packet is not read past its end.
        for (const auto& packet : server_.Packets())
            sent = sent || (packet.size() == 22 && std::string(packet.begin() + 2, packet.begin() + 12) == "second.gat");
        if (!sent) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(sent) << "the request names the target's map";
    CPrivateAirplaneMgr::DestroyInstance();
}

// An NPC target only names its map, so the flight is offered with that
// notice; the item rows keep their places when an item has no name; the
// notice is centred on its lines; a press sends the booking request.
TEST_F(NaviWindowBench, AirshipNpcNoticeItemRowsAndTheBooking) {
    // This time the start map is the one the player stands on. Of the three items only 7000 and
    // 7002 are given names below.
    dir_.Write("System/PrivateAirplane_Pelmor.lub",
               "function main()\n  InsertStartableMap('small')\n  InsertEndableMap('second')\n"
               "  InsertNeedItem(7000, 'ticket')\n  InsertNeedItem(7001, 'nameless')\n"
               "  InsertNeedItem(7002, 'pass')\n  return true, 'good'\nend\n");
    platform::ClearPathCache();
    ItemDescTable()[7000].identifiedName = "Sky Ticket";
    ItemDescTable()[7002].identifiedName = "Sky Pass";
    ASSERT_TRUE(CPrivateAirplaneMgr::CreateInstance());
    CNaviMgr& navi = InstanceCNaviMgr();
    CNavi_Map* second = navi.FindMap("second");
    ASSERT_NE(second, nullptr);
    CNavi_Object* ferryman = second->FindNpcAt(12, 12);
    ASSERT_NE(ferryman, nullptr);
    navi.m_selectedTarget = CNavi_SearchResult::OfObject(CNavi_SearchResult::KIND_NPC, ferryman, 12, 12, "Ferryman");
    UIPrivateAirplaneWnd window;
    window.Create(UIPrivateAirplaneWnd::kWidth, UIPrivateAirplaneWnd::kHeight);
    window.CheckFlight();
    EXPECT_EQ(window.GetNotice(), "M3387");
    const std::vector<UIBasicButton*>& buttons = window.GetItemButtons();
    ASSERT_EQ(buttons.size(), 2u) << "the nameless item has no button";
    EXPECT_EQ(buttons[0]->GetY(), 26);
    // An index into the buttons is not a row number: the second button belongs to the third item,
    // so it stands two rows of 26 below the first, at y 78.
    EXPECT_EQ(buttons[1]->GetY(), 26 + 2 * 26) << "its row stays empty";
    for (const UIBasicButton* button : buttons) EXPECT_FALSE(button->IsDisabled());

    // The notice's first drawn row: one line from y 88, two from 82, each
    // further line 6 higher (the lines are cut by measuring them).
    if (!HaveAnyFont()) GTEST_SKIP() << "no font is installed (scripts/install-deps installs them)";
    const ScopedFontMgr fonts;
    // Hands the notice over, clears the surface to opaque black and draws, then returns the first
    // row with a pixel that is not black, or -1. The mask drops the alpha byte, which the clearing
    // sets and which would make every pixel count.
    const auto firstNoticeRow = [&](const char* notice) {
        window.SendMsg(&window, UIPrivateAirplaneWnd::MSG_NOTICE, reinterpret_cast<intptr_t>(notice));
        window.ClearDC(0xFF000000u);
        window.OnDraw();
        const CDCBitmap* dc = window.GetDC();
        for (int32_t y = 40; y < UIPrivateAirplaneWnd::kHeight; ++y)
            for (int32_t x = 26; x < 190; ++x)
                if ((dc->Pixels()[static_cast<size_t>(y) * dc->m_width + static_cast<size_t>(x)] & 0xFFFFFF) != 0)
                    return y;
        return -1;
    };
    const char* longNotice = "No landing here, and the wind over the western ridge is far too strong today";
    std::vector<std::string> lines;
    // The width of 164 is that of the strip scanned above, from 26 to 190. The line count depends
    // on the installed font, so it is measured: three lines would start 6 * 2 = 12 rows above a
    // single one. With fewer than two there would be no shift to see.
    window.SplitTextLines(longNotice, 164, 0, 12, false, lines);
    ASSERT_GE(lines.size(), 2u);
    const int32_t oneLine = firstNoticeRow("No landing here");
    const int32_t more = firstNoticeRow(longNotice);
    ASSERT_NE(oneLine, -1);
    EXPECT_EQ(oneLine - more, 6 * static_cast<int32_t>(lines.size() - 1)) << "centred on 88 + 6";

    window.SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIPrivateAirplaneWnd::kItemButtonId, 7002);
    bool sent = false;
    for (int i = 0; i < 200 && !sent; ++i) {
        // Bytes 0 and 1 hold the command and bytes 18 and 19 the item, both low byte first. Item
        // 7002 comes after the nameless one, so a request that counted buttons instead of carrying
        // the item's id would not match.
        for (const auto& packet : server_.Packets())
            sent = sent || (packet.size() == 22 && (packet[0] | packet[1] << 8) == 0x0A49 &&
                            std::string(packet.begin() + 2, packet.begin() + 12) == "second.gat" &&
                            (packet[18] | packet[19] << 8) == 7002);
        if (!sent) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(sent) << "0x0A49 with the target's map and the item";
    CPrivateAirplaneMgr::DestroyInstance();
    ItemDescTable().erase(7000);
    ItemDescTable().erase(7002);
}

// The change of form comes from the manager here: starting a navigation to a cell restores the
// open window, with no command sent to it.
TEST_F(NaviWindowBench, AMapPositionLinkShowsTheSmallFormWindowInItsFullForm) {
    UINavigationV4Wnd* window = Open();
    ASSERT_NE(window, nullptr);
    Command(window, UINavigationV4Wnd::ID_MINIMIZE);
    ASSERT_TRUE(InstanceCNaviMgr().m_smallForm);
    // Read before the call, because the same window object changes its width in place.
    const int32_t smallWidth = window->GetWidth();
    ASSERT_TRUE(InstanceCNaviMgr().StartNavigationToPos("wide", 40, 50));
    EXPECT_FALSE(InstanceCNaviMgr().m_smallForm);
    EXPECT_NE(window->GetWidth(), smallWidth);
    EXPECT_EQ(window->GetWidth(), 272);
    EXPECT_EQ(window->GetHeight(), 338);
}
