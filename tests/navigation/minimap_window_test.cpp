// The mini-map window made by the real window factory in the running game
// mode on the route guidance bench: the cell to pixel mapping, the markers
// the game mode moves, the facility and quest icons that guide the player,
// and the memo points with their memo file in the program's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/mouse.h"
#include "clientdata/clientdata.h"
#include "clientdata/towninfomgr.h"
#include "gamemode/gamemoderecords.h"
#include "gamemode/minimapmarks.h"
#include "navigation/navimgr.h"
#include "platform/path.h"
#include "support/navibench.h"
#include "support/recording_renderer.h"
#include "ui/minimapsettings.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uispritebutton.h"
#include "ui/windows/minimapmemo.h"
#include "ui/windows/uiminimapwnd.h"
#include "ui/windows/uiminimapzoomwnd.h"

namespace {

TEST(MiniMapMapping, LetterboxedCellsInFloat) {
    struct Case {
        int32_t w, h, x, y, half, px, py;
    };
    const Case cases[] = {
        {400, 200, 0, 0, 6, -4, 397},   {400, 200, 400, 200, 6, 508, 141}, {200, 400, 0, 0, 6, 124, 525},
        {300, 300, 150, 150, 13, 245, 262}, {80, 80, 40, 41, 13, 245, 255},
    };
    for (const Case& c : cases) {
        const minimapwnd::Mapping m = minimapwnd::MapOf(c.w, c.h);
        EXPECT_TRUE(m.valid);
        EXPECT_EQ(minimapwnd::PlaceCell(m, c.x, c.y, c.half), std::make_pair(c.px, c.py)) << c.w << "x" << c.h;
    }
    EXPECT_FLOAT_EQ(minimapwnd::MapOf(400, 200).offsetY, 403.0f);
    EXPECT_FLOAT_EQ(minimapwnd::MapOf(200, 400).offsetX, 130.0f);
    // A map of no size has no scale: every mark stays out of sight.
    for (auto [w, h] : {std::pair{0, 0}, std::pair{0, 50}, std::pair{50, 0}}) {
        EXPECT_FALSE(minimapwnd::MapOf(w, h).valid);
        EXPECT_EQ(minimapwnd::PlaceCell(minimapwnd::MapOf(w, h), 10, 10, 6), std::make_pair(-100, -100));
    }
}

class MiniMapBench : public testsupport::NaviBench {
protected:
    void SetUp() override {
        NaviBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterMinimapZoomWindow();
        RegisterMiniMapWindows();
        windows_.realIds.insert({UIMinimapZoomWnd::kWindowId, UIMiniMapWnd::kWindowId, UIEditctrlWnd::kWindowId});
        madeTowns_ = CTownInfoMgr::CreateInstance();
        CTownInfoMgr* towns = CTownInfoMgr::GetInstance();
        towns->AddTownInfoEntry("small", "Tool Shop", 30, 40, 0);
        towns->AddTownInfoEntry("small", "West Gate", 2, 40, 8);
        towns->AddTownInfoEntry("small", "Inn", 12, 8, 5);
        std::filesystem::create_directory(dir_.Path() / minimapmemo::kFolder);
        platform::ClearPathCache();
    }
    void TearDown() override {
        windows_.DeleteAllWindows();
        windows_.ProcessPostDeletes();
        if (madeTowns_) CTownInfoMgr::DestroyInstance();
        NaviBench::TearDown();
    }
    UIMiniMapWnd* Open() {
        UIWindow* strip = windows_.MakeWindow(UIMinimapZoomWnd::kWindowId);
        if (!strip) return nullptr;
        strip->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIMinimapZoomWnd::ID_MINIMAP);
        return MiniMap();
    }
    UIMiniMapWnd* MiniMap() { return dynamic_cast<UIMiniMapWnd*>(windows_.GetWindow(UIMiniMapWnd::kWindowId)); }
    std::filesystem::path MemoFile() const { return dir_.Path() / minimapmemo::kFolder / "$$small.txt"; }
    void WriteMemos(const std::string& text) {
        std::ofstream(MemoFile(), std::ios::binary) << text;
        platform::ClearPathCache();
    }
    std::string ReadMemos() const {
        std::ifstream in(MemoFile(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Command(UIWindow* window, int32_t id, intptr_t value = 0) {
        window->SendMsg(nullptr, UIFrameWnd::kCommandMsg, id, value);
    }

    bool madeTowns_ = false;
};

TEST_F(MiniMapBench, BuiltForTheLoadedMapWithItsMarkers) {
    UIMiniMapWnd* minimap = Open();
    ASSERT_NE(minimap, nullptr);
    EXPECT_EQ(minimap->GetWidth(), 516);
    EXPECT_EQ(minimap->GetHeight(), 559);
    ASSERT_TRUE(minimap->GetMapping().valid);
    EXPECT_FLOAT_EQ(minimap->GetMapping().scale, 6.4f);
    // The facilities but the warp are icons; the warp is a mark.
    ASSERT_EQ(minimap->GetFacilityIcons().size(), 2u);
    EXPECT_EQ(minimap->GetFacilityIcons().at(0)->GetId(), 1000u);
    EXPECT_EQ(minimap->GetFacilityIcons().at(2)->GetId(), 1002u);
    EXPECT_EQ(minimap->GetFacilityIcons().at(0)->GetX(), minimapwnd::PlaceCell(minimap->GetMapping(), 30, 40, 6).first);
    ASSERT_EQ(minimap->GetMarks(2).size(), 1u);

    // The game mode's drawing of its strip moves the player's marker (465).
    g_miniMapOverlay.lastArrowX = g_miniMapOverlay.lastArrowY = -1;
    {
        ScopedRecordingRenderer renderer(640, 480);
        mode_.DrawScreenMiniMap();
    }
    int32_t cx = 0, cy = 0;
    mode_.GetPlayerCell(cx, cy);
    const auto expected = minimapwnd::PlaceCell(minimap->GetMapping(), cx, cy, 13);
    EXPECT_EQ(minimap->GetPlayerMarker()->GetX(), expected.first);
    EXPECT_EQ(minimap->GetPlayerMarker()->GetY(), expected.second);

    // The member marks: counts resize, a mark needs its kind and index in bounds.
    minimap->SendMsg(nullptr, UIMiniMapWnd::MSG_MEMBER_COUNT, 0, 2);
    minimap->SendMsg(nullptr, UIMiniMapWnd::MSG_MEMBER_COUNT, 1, -1);
    minimap->SendMsg(nullptr, UIMiniMapWnd::MSG_MEMBER_COUNT, 5, 3);
    EXPECT_EQ(minimap->GetMarks(0), (std::vector<std::pair<int32_t, int32_t>>(2, {-100, -100})));
    EXPECT_TRUE(minimap->GetMarks(1).empty());
    minimap->SendMsg(nullptr, UIMiniMapWnd::MSG_MEMBER, 0, 1, 10, 10);
    for (auto [kind, index] : {std::pair{0, 2}, std::pair{0, -1}, std::pair{3, 0}, std::pair{1, 0}})
        minimap->SendMsg(nullptr, UIMiniMapWnd::MSG_MEMBER, kind, index, 20, 20);
    EXPECT_EQ(minimap->GetMarks(0)[0], std::make_pair(-100, -100));
    EXPECT_EQ(minimap->GetMarks(0)[1], minimapwnd::PlaceCell(minimap->GetMapping(), 10, 10, 6));
    minimap->SendMsg(nullptr, UIMiniMapWnd::MSG_MEMBER_COUNT, 0, 1);
    EXPECT_EQ(minimap->GetMarks(0).size(), 1u);
    // The count is the game mode's own list size, taken as it is.
    minimap->SendMsg(nullptr, UIMiniMapWnd::MSG_MEMBER_COUNT, 1, 5000);
    EXPECT_EQ(minimap->GetMarks(1).size(), 5000u);
    minimap->SendMsg(nullptr, UIMiniMapWnd::MSG_MEMBER_COUNT, 1, 0);

    // Quest marks stack with growing ids, two on one cell too; the same
    // mark sent again (the game mode sends all of them on every change) stays
    // one icon; a map change removes them.
    minimap->SendMsg(nullptr, UIMiniMapWnd::MSG_QUEST_MARK, 1, 2, 5, 6);
    minimap->SendMsg(nullptr, UIMiniMapWnd::MSG_QUEST_MARK, 1, 3, 5, 6);
    minimap->SendMsg(nullptr, UIMiniMapWnd::MSG_QUEST_MARK, 1, 2, 5, 6);
    ASSERT_EQ(minimap->GetQuestIcons().size(), 2u);
    EXPECT_TRUE(minimap->GetQuestIcons().contains(2001) && minimap->GetQuestIcons().contains(2002));
    minimap->SendMsg(nullptr, UIMiniMapWnd::MSG_RESET_ICONS);
    EXPECT_TRUE(minimap->GetQuestIcons().empty());
    EXPECT_TRUE(minimap->GetFacilityIcons().empty());
    minimap->SendMsg(nullptr, UIMiniMapWnd::MSG_QUEST_MARK, 3, 1, 7, 8);
    EXPECT_TRUE(minimap->GetQuestIcons().contains(2001));

    // The strip's button closes it again.
    Command(windows_.GetWindow(UIMinimapZoomWnd::kWindowId), UIMinimapZoomWnd::ID_MINIMAP);
    EXPECT_EQ(MiniMap(), nullptr);
}

// The stored quest marks become icons while the window is made, so they lie
// under the memo points and the player's head, which come after them.
TEST_F(MiniMapBench, StoredQuestMarksAreIconsAsTheWindowIsMade) {
    mode_.m_mapMarks[7] = MapMark{12, 8, 1, 2, ""};
    mode_.m_mapMarks[9] = MapMark{20, 30, 1, 0, ""};
    UIMiniMapWnd* minimap = Open();
    ASSERT_NE(minimap, nullptr);
    ASSERT_EQ(minimap->GetQuestIcons().size(), 1u) << "the mark of type 0 is not shown";
    UIWindow* quest = minimap->GetQuestIcons().at(2001);
    EXPECT_EQ(std::make_pair(quest->GetX(), quest->GetY()), minimapwnd::PlaceCell(minimap->GetMapping(), 12, 8, 6));
    const auto& children = minimap->Children();
    auto at = [&](const UIWindow* child) {
        for (size_t i = 0; i < children.size(); ++i)
            if (children[i].get() == child) return i;
        return children.size();
    };
    EXPECT_LT(at(minimap->GetBossMarker()), at(quest));
    EXPECT_LT(at(quest), at(minimap->GetMemoPoint(0)));
    EXPECT_EQ(at(minimap->GetPlayerMarker()), children.size() - 1);
}

// The strip's chat command turns its five buttons off and on again.
TEST_F(MiniMapBench, TheStripCommandDisablesAndEnablesItsButtons) {
    auto* strip = dynamic_cast<UIMinimapZoomWnd*>(windows_.MakeWindow(UIMinimapZoomWnd::kWindowId));
    ASSERT_NE(strip, nullptr);
    ASSERT_FALSE(strip->GetStripButtons().empty());
    const auto allDisabled = [&](bool disabled) {
        for (UIBitmapButton* button : strip->GetStripButtons())
            if (button->IsDisabled() != disabled) return false;
        return true;
    };
    g_minimapSettings.strip = 1;
    mode_.ExecuteCommand(220, nullptr);
    EXPECT_EQ(g_minimapSettings.strip, 0);
    EXPECT_TRUE(allDisabled(true));
    mode_.ExecuteCommand(220, nullptr);
    EXPECT_EQ(g_minimapSettings.strip, 1);
    EXPECT_TRUE(allDisabled(false));
}

TEST_F(MiniMapBench, IconsGuideThePlayerAndBoxesHideThem) {
    UIMiniMapWnd* minimap = Open();
    ASSERT_NE(minimap, nullptr);
    UIBitmapButton* shop = minimap->GetFacilityIcons().at(0);
    Command(minimap, UIMiniMapWnd::ID_SHOW_FACILITY, 0);
    EXPECT_FALSE(shop->GetShow());
    Command(minimap, UIMiniMapWnd::ID_SHOW_FACILITY, 1);
    EXPECT_TRUE(shop->GetShow());
    // The first facility (1000) guides to its cell on the map without ending.
    Command(minimap, 1000);
    const CNaviMgr& navi = InstanceCNaviMgr();
    EXPECT_EQ(navi.GetTargetMapName(), "small");
    EXPECT_EQ(navi.GetTargetCell(), std::make_pair(30, 40));
    EXPECT_TRUE(navi.m_hideWindow);
    // A quest icon guides to its own cell.
    minimap->SendMsg(nullptr, UIMiniMapWnd::MSG_QUEST_MARK, 1, 1, 12, 8);
    Command(minimap, 2001);
    EXPECT_EQ(navi.GetTargetCell(), std::make_pair(12, 8));
}

TEST_F(MiniMapBench, MemoPlacedTypedSavedAndDeleted) {
    WriteMemos("100\t200\thello world\r\n50,60,a,b\r\n");
    UIMiniMapWnd* minimap = Open();
    ASSERT_NE(minimap, nullptr);
    EXPECT_EQ(minimap->GetMemoPoint(0)->GetX(), 100);
    EXPECT_EQ(minimap->GetMemoPoint(0)->GetY(), 200);
    EXPECT_EQ(minimap->GetMemoPoint(0)->GetToolTip(), " hello world");
    EXPECT_EQ(minimap->GetMemoPoint(1)->GetToolTip(), " a b");
    EXPECT_EQ(minimap->GetMemoPoint(2)->GetX(), -100);

    // Clicks outside the map area leave the memo button's state set.
    Command(minimap, UIMiniMapWnd::ID_MEMO);
    for (auto [x, y] : {std::pair{1, 19}, std::pair{2, 18}, std::pair{515, 100}}) minimap->OnLBtnDown(x, y);
    EXPECT_TRUE(minimap->IsPlacingMemo());
    EXPECT_EQ(windows_.GetWindow(UIEditctrlWnd::kWindowId), nullptr);
    // The box opens at the pointer, wholly on the screen even at its corner.
    g_mouse.SetXPos(windows_.GetScreenWidth() - 5);
    g_mouse.SetYPos(windows_.GetScreenHeight() - 5);
    minimap->OnLBtnDown(10, 25);
    EXPECT_FALSE(minimap->IsPlacingMemo());
    auto* edit = dynamic_cast<UIEditctrlWnd*>(windows_.GetWindow(UIEditctrlWnd::kWindowId));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetWidth(), 250);
    EXPECT_EQ(edit->GetX(), windows_.GetScreenWidth() - 250);
    EXPECT_EQ(edit->GetY(), windows_.GetScreenHeight() - edit->GetHeight());
    g_mouse.SetXPos(0);
    g_mouse.SetYPos(0);
    // Enter with no text does nothing; typing and OK append the line.
    edit->SendMsg(edit->GetEdit(), UIWindow::MSG_DEFAULT_ACTION);
    EXPECT_NE(windows_.GetWindow(UIEditctrlWnd::kWindowId), nullptr);
    edit->GetEdit()->SetText("gate");
    edit->SendMsg(edit->GetEdit(), UIWindow::MSG_DEFAULT_ACTION);
    EXPECT_EQ(windows_.GetWindow(UIEditctrlWnd::kWindowId), nullptr);
    EXPECT_EQ(ReadMemos(), "100\t200\thello world\r\n50,60,a,b\r\n4\t19\tgate\r\n");
    EXPECT_EQ(minimap->GetMemoPoint(2)->GetToolTip(), " gate");

    // The leftmost columns keep x 1, so the memo reads back.
    Command(minimap, UIMiniMapWnd::ID_MEMO);
    minimap->OnLBtnDown(4, 25);
    edit = dynamic_cast<UIEditctrlWnd*>(windows_.GetWindow(UIEditctrlWnd::kWindowId));
    ASSERT_NE(edit, nullptr);
    Command(edit, UIEditctrlWnd::kOkId);
    EXPECT_EQ(minimap->GetMemoPoint(3)->GetX(), 1);
    EXPECT_EQ(minimap->GetMemoPoint(3)->GetToolTip(), "");

    // Deleting asks first; Cancel keeps the file, OK writes it anew from the
    // memos still shown (their tool tips keep the leading blank).
    windows_.boxAnswer = 169;
    Command(minimap, UIMiniMapWnd::ID_FIRST_MEMO_POINT + 1);
    EXPECT_EQ(ReadMemos(), "100\t200\thello world\r\n50,60,a,b\r\n4\t19\tgate\r\n1\t19\t\r\n");
    windows_.boxAnswer = 171;
    Command(minimap, UIMiniMapWnd::ID_FIRST_MEMO_POINT + 1);
    EXPECT_EQ(ReadMemos(), "100\t200\t hello world\r\n4\t19\t gate\r\n1\t19\t\r\n");
    EXPECT_EQ(minimap->GetMemoPoint(0)->GetToolTip(), " hello world");
    EXPECT_EQ(minimap->GetMemoPoint(1)->GetToolTip(), " gate");
    EXPECT_EQ(windows_.boxTexts.back(), "M2751");
}

TEST_F(MiniMapBench, MemoFileCases) {
    std::string many;
    for (int i = 1; i <= 25; ++i) many += std::to_string(i) + "\t" + std::to_string(i) + "\tnote" + std::to_string(i) + "\r\n";
    struct Case {
        std::string file;
        int32_t placed;
        std::vector<std::string> tips;
    };
    const Case cases[] = {
        {"100 200\r\n", 1, {""}},
        {"10\t10\tone\r\n20\t20\ttwo\r\n0\t30\tthree\r\n40\t40\tfour\r\n", 2, {" one", " two"}},
        {"10\t10\tone\r\n20\t20\ttwo\r\n517\t30\tthree\r\n", 2, {" one", " two"}},
        {"10\t10\taaaaaaaaaa bbbbbbbbbb cccccccccc dddddddddd\r\n", 1, {" aaaaaaaaaa bbbbbbbbbb cccccccccc"}},
        // Short lines are skipped; a line longer than 1023 bytes reads as pieces, each a line.
        {"5\r\n" + std::string(1100, 'x') + "\r\n7\t8\tok\r\n", 1, {" ok"}},
        {"1\t1\t" + std::string(1019, 'a') + "3\t4\tsplit\r\n", 2, {" " + std::string(1019, 'a'), " split"}},
        {"x\ty\tword\r\n9\t9\tlater\r\n", 0, {}},
        {many, 20, {}},
    };
    for (const Case& c : cases) {
        WriteMemos(c.file);
        UIMiniMapWnd* minimap = Open();
        ASSERT_NE(minimap, nullptr);
        EXPECT_EQ(minimap->LoadMemoFile(), c.placed) << c.file.substr(0, 40);
        for (size_t i = 0; i < c.tips.size(); ++i) EXPECT_EQ(minimap->GetMemoPoint(int32_t(i))->GetToolTip(), c.tips[i]);
        windows_.DeleteWindow(UIMiniMapWnd::kWindowId);
        windows_.ProcessPostDeletes();
    }
    // Deleting one of 20 shown writes the 19 others only: the lines past the 20th go.
    WriteMemos(many);
    UIMiniMapWnd* minimap = Open();
    ASSERT_NE(minimap, nullptr);
    windows_.boxAnswer = 171;
    Command(minimap, UIMiniMapWnd::ID_FIRST_MEMO_POINT);
    std::string nineteen;
    for (int i = 2; i <= 20; ++i) nineteen += std::to_string(i) + "\t" + std::to_string(i) + "\t note" + std::to_string(i) + "\r\n";
    EXPECT_EQ(ReadMemos(), nineteen);
    EXPECT_EQ(minimap->LoadMemoFile(), 19);
    EXPECT_EQ(minimap->GetMemoPoint(18)->GetToolTip(), " note20");
}

TEST_F(MiniMapBench, AMemoTypedAfterTheMinimapClosedIsStillWritten) {
    WriteMemos("");
    UIMiniMapWnd* minimap = Open();
    ASSERT_NE(minimap, nullptr);
    Command(minimap, UIMiniMapWnd::ID_MEMO);
    minimap->OnLBtnDown(100, 100);
    auto* edit = dynamic_cast<UIEditctrlWnd*>(windows_.GetWindow(UIEditctrlWnd::kWindowId));
    ASSERT_NE(edit, nullptr);
    windows_.DeleteWindow(UIMiniMapWnd::kWindowId);
    windows_.ProcessPostDeletes();
    ASSERT_EQ(windows_.GetWindow(UIMiniMapWnd::kWindowId), nullptr);
    ASSERT_EQ(windows_.GetWindow(UIEditctrlWnd::kWindowId), edit);
    edit->GetEdit()->SetText("well");
    Command(edit, UIEditctrlWnd::kOkId);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(UIEditctrlWnd::kWindowId), nullptr);
    EXPECT_NE(ReadMemos().find("\twell\r\n"), std::string::npos) << ReadMemos();
}

TEST_F(MiniMapBench, UnsafeOrUnwritableMemoFiles) {
    EXPECT_EQ(minimapmemo::FilePath("small"), "memo\\$$small.txt");
    for (const char* name : {"", "..", "a\\b", "../b", "c:x"}) EXPECT_EQ(minimapmemo::FilePath(name), "") << name;
    // Without its folder the memo cannot be written: the edit window stays.
    std::filesystem::remove_all(dir_.Path() / minimapmemo::kFolder);
    platform::ClearPathCache();
    UIMiniMapWnd* minimap = Open();
    ASSERT_NE(minimap, nullptr);
    Command(minimap, UIMiniMapWnd::ID_MEMO);
    minimap->OnLBtnDown(100, 100);
    auto* edit = dynamic_cast<UIEditctrlWnd*>(windows_.GetWindow(UIEditctrlWnd::kWindowId));
    ASSERT_NE(edit, nullptr);
    edit->GetEdit()->SetText("lost");
    Command(edit, UIEditctrlWnd::kOkId);
    EXPECT_EQ(windows_.GetWindow(UIEditctrlWnd::kWindowId), edit);
    // A map name that is no plain file name reads and writes nothing.
    data_->m_mapName = "..\\small";
    EXPECT_EQ(minimap->LoadMemoFile(), 0);
    Command(edit, UIEditctrlWnd::kOkId);
    EXPECT_EQ(windows_.GetWindow(UIEditctrlWnd::kWindowId), edit);
    data_->m_mapName = "small";
}

}  // namespace
