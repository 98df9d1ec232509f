// The quest window and the quest display on the handler bench: the quest
// list from the server filling both, the lock's request and the server's
// answer moving the quest between the tabs, scrolling, the saved choices,
// the display's rows and menu, and the menu icon bar opening the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/clientinfo.h"
#include "3dlib/dc.h"
#include "clientdata/clientdata.h"
#include "base/bytewriter.h"
#include "contents/quest/vessaquestmgr.h"
#include "base/msgstringtable.h"
#include "support/recording_drawing.h"
#include "support/data_script.h"
#include "support/font_fixture.h"
#include "platform/path.h"
#include "support/handlerbench.h"
#include "support/image_writer.h"
#include "support/recording_renderer.h"
#include "support/sprite_writer.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitoggle.h"
#include "ui/skinmgr.h"
#include "ui/snapmgr.h"
#include "ui/windows/uicarditemillustwnd.h"
#include "ui/windows/uimenuiconwnd.h"
#include "ui/windows/uimenuwnd.h"
#include "ui/windows/uiquestdisplay.h"
#include "ui/windows/uivessadetailquestinfownd.h"
#include "ui/windows/uivessaquestwnd.h"
#include "ui/controls/uiscrollwnd.h"
#include "ui/controls/uiscrollbar.h"

namespace {

using Q = UIVessaQuestWnd;
using D = UIQuestDisplay;
using testsupport::Bytes;

constexpr const char* kQuestScript = R"(
function GetOngoingQuestInfoByID(id)
  if id == 1001 then return true, 'Quest 1001', 'ico_dq_01.bmp', 'About quest 1001', 'guide', 'small', 'i1', 'i2', 12, 14 end
  return true, 'Quest ' .. id, 'ico_dq_01.bmp', 'About quest ' .. id, '', '', '', '', 0, 0
end
function GetOngoingDescription(id) if id ~= 1002 then AddOngoingDescription(id, 'line') end end
function GetOngoingRewardInfo(id) return true end
function RecommendedQuestInfoLoad()
  InsertRecommededQuestInfo(2001, 'Meet the Guard', 'ico_gq_01.bmp', 'Talk to the guard', '', '', '', 0, 0)
  InsertRecommededQuestInfo(2002, 'Harbour Lights', 'ico_ev_01.bmp', 'See the lights', '', '', '', 0, 0)
end
function RecommendedQuestActiveLoad() SetRecommendedQuestActive(2002) return true end
)";

Bytes VarPacket(uint16_t id, const std::vector<uint8_t>& body) {
    ByteWriter w;
    w.U16(id).U16(static_cast<uint16_t>(body.size() + 4)).Bytes(body.data(), body.size());
    return w.Take();
}

// One quest of the quest list (0x09F8): its hunt targets hunt the monsters
// given, "Reed Hopper" with 3 of 5 hunted.
void ListedQuest(ByteWriter& w, uint32_t id, uint8_t active, int hunts, const char* target = "Reed Hopper") {
    w.U32(id).U8(active).U32(0).U32(0).I16(static_cast<int16_t>(hunts));
    for (int h = 0; h < hunts; ++h)
        w.U32(900 + static_cast<uint32_t>(h)).U32(0).U32(1002).I16(0).I16(0).I16(3).I16(5).FixedString(target, 24);
}

class QuestWindowsTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        if (HasFatalFailure()) return;
        if (InstanceCVessaQuestMgr()) CVessaQuestMgr::DestroyInstance();
        ASSERT_TRUE(CVessaQuestMgr::CreateInstance());
        ASSERT_EQ(testsupport::InstallDataScript(*data_, kQuestScript), "");
        InstanceCVessaQuestMgr()->Init();
        RegisterVessaQuestWindow();
        RegisterVessaDetailQuestWindow();
        RegisterQuestDisplay();
        RegisterMenuIconWindow();
        RegisterMenuWindow();
        windows_.realIds.insert({Q::kWindowId, D::kWindowId, UIMenuIconWnd::kWindowId, UIMenuWnd::kWindowId,
                                 UIVessaDetailQuestInfoWnd::kWindowId});
        // Stand-ins the map entry may have made give way to the real windows.
        windows_.DeleteWindow(D::kWindowId);
        windows_.DeleteWindow(UIMenuIconWnd::kWindowId);
        windows_.ProcessPostDeletes();
        Q::ResetFirstRecommendedVisit();
        UIMenuIconWnd::SetExpanded(false);
    }
    void TearDown() override {
        for (int32_t id : {Q::kWindowId, D::kWindowId, UIMenuIconWnd::kWindowId, UIMenuWnd::kWindowId,
                           UIVessaDetailQuestInfoWnd::kWindowId}) {
            windows_.DeleteWindow(id);
            UIWindowMgr::RegisterWindow(id, nullptr);
        }
        windows_.ProcessPostDeletes();
        CVessaQuestMgr::DestroyInstance();
        UIMenuIconWnd::SetExpanded(false);
        HandlerBench::TearDown();
    }
    void FeedQuests(const std::vector<std::pair<uint32_t, int>>& quests, uint8_t active = 1) {
        ByteWriter body;
        body.I32(static_cast<int32_t>(quests.size()));
        for (const auto& [id, hunts] : quests) ListedQuest(body, id, active, hunts);
        Feed(VarPacket(0x09F8, body.Take()));
    }
    Q* QuestWnd() { return dynamic_cast<Q*>(windows_.GetWindow(Q::kWindowId)); }
    D* Display() {
        if (!windows_.GetWindow(D::kWindowId)) windows_.MakeWindow(D::kWindowId);
        return dynamic_cast<D*>(windows_.GetWindow(D::kWindowId));
    }
    ScopedRecordingRenderer renderer_{640, 480};
};

TEST_F(QuestWindowsTest, TheQuestListFillsTheDisplayAndTheLockMovesAQuestToTheRestingTab) {
    FeedQuests({{1001, 1}, {1002, 0}});
    const std::vector<D::Row> rows = Display()->Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].title, "Quest 1001");
    EXPECT_EQ(rows[0].summary, "About quest 1001");
    EXPECT_EQ(rows[1].summary, "") << "no description, no summary";
    EXPECT_EQ(rows[0].hunts, std::vector<std::string>{"Reed Hopper ( 3 / 5 )"});
    EXPECT_EQ(rows[1].top, 50);

    // The menu button, then the quest icon, open the quest window.
    auto* bar = dynamic_cast<UIMenuIconWnd*>(windows_.MakeWindow(UIMenuIconWnd::kWindowId));
    ASSERT_NE(bar, nullptr);
    bar->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIMenuIconWnd::kMenuButton);
    bar->SendMsg(nullptr, UIFrameWnd::kCommandMsg, 345);
    Q* quests = QuestWnd();
    ASSERT_NE(quests, nullptr);
    EXPECT_EQ(quests->GetList(Q::TAB_ACTIVE), (std::vector<uint32_t>{1001, 1002}));
    EXPECT_EQ(quests->GetList(Q::TAB_RECOMMENDED), (std::vector<uint32_t>{2001, 2002}));
    EXPECT_EQ(quests->GetLockBox(0)->GetCheck(), 1);
    EXPECT_EQ(quests->GetDisplayBox()->GetCheck(), 1);

    // The lock of the first row asks the server; its answer moves the quest.
    quests->GetLockBox(0)->OnLBtnDown(2, 2);
    EXPECT_EQ(Requests(0x02B6, 1).front(), ByteWriter().U16(0x02B6).U32(1001).U8(0).Take());
    Feed(ByteWriter().U16(0x02B7).U32(1001).U8(0).Take());
    EXPECT_EQ(quests->GetList(Q::TAB_RESTING), std::vector<uint32_t>{1001});
    EXPECT_EQ(Display()->Rows().size(), 1u) << "off the display";
    EXPECT_EQ(Display()->Rows()[0].title, "Quest 1002");

    // A row click shows the quest in the detail window; the close button closes.
    quests->OnLBtnDown(100, 30);
    EXPECT_EQ(quests->GetSelected(), 0);
    quests->OnLBtnUp(100, 30);
    auto* detail = dynamic_cast<UIVessaDetailQuestInfoWnd*>(windows_.GetWindow(UIVessaDetailQuestInfoWnd::kWindowId));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->GetQuestId(), 1002u);
    EXPECT_EQ(detail->GetOngoingPane()->GetSeparatorY(), 66) << "no description: 18 + 48";
    EXPECT_TRUE(detail->GetOngoingPane()->GetHuntLines().empty());
    quests->SendMsg(nullptr, Q::kTabMsg, Q::TAB_RESTING);
    quests->OnLBtnDown(100, 30);
    quests->OnLBtnUp(100, 30);
    EXPECT_EQ(detail->GetQuestId(), 1001u);
    EXPECT_FALSE(detail->IsRecommended());
    EXPECT_EQ(detail->GetEndTimeText(), "") << "no end time";
    ASSERT_EQ(detail->GetOngoingPane()->GetHuntLines().size(), 1u);
    EXPECT_EQ(detail->GetOngoingPane()->GetHuntLines()[0]->GetText(), "Reed Hopper ( 3 / 5 )");
    // The hunt count packet refreshes the line.
    Feed(VarPacket(0x09FA, ByteWriter().U16(0).U32(1001).U32(900).I16(5).I16(4).Take()));
    EXPECT_EQ(detail->GetOngoingPane()->GetHuntLines()[0]->GetText(), "Reed Hopper ( 4 / 5 )");
    UINpcSprWnd* npc = detail->GetOngoingPane()->GetNpc();
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->GetMapName(), "small");
    EXPECT_EQ(npc->GetWidth(), 75) << "no sprite: the given size";
    npc->OnLBtnUp(2, 2);
    detail->ShowQuest(0, false);
    EXPECT_EQ(detail->GetQuestId(), 1001u) << "quest 0 shows nothing";
    // The bench has none of the quest windows' pictures: their loads were boxed.
    boxes_.Clear();
    detail->ShowQuest(4242, false);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].text, "Not found Quest Info = 4242");
    detail->ShowQuest(2001, true);
    EXPECT_TRUE(detail->GetRecommendedPane()->GetShow());
    EXPECT_FALSE(detail->GetOngoingPane()->GetShow());
    // The ongoing pane, rebuilt for each quest, scrolls with the quest
    // window's own thin bar (the recommended pane makes none once filled).
    UIScrollWnd* pane = detail->GetOngoingPane();
    ASSERT_NE(pane->GetVerticalBar(), nullptr);
    EXPECT_NE(dynamic_cast<UIVessaQuestScrollBar*>(pane->GetVerticalBar()), nullptr);
    EXPECT_EQ(pane->GetVerticalBar()->GetWidth(), 9);
    EXPECT_EQ(pane->GetVerticalBar()->GetX(), pane->GetWidth() - 9);
    quests->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIFrameWnd::kCloseButtonId);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(QuestWnd(), nullptr);
}

// The detail window's title is centred on half its width. The NPC's layers
// are drawn from the window's corner at their own size, the window taking
// the size of each layer it draws.
TEST_F(QuestWindowsTest, TheDetailTitleIsCentredAndTheNpcLayersDrawAtTheirOwnSize) {
    if (!HaveAnyFont()) GTEST_SKIP() << "no font is installed";
    ScopedFontMgr fonts;
    SprFile spr;
    spr.palette.assign(1024, 0);
    spr.palette[4] = 0xFF;       // entry 1: red
    spr.palette[8 + 2] = 0xFF;   // entry 2: blue
    SprPicture big, small;
    big.width = 40;
    big.height = 60;
    big.indices.assign(40 * 60, 1);
    small.width = 20;
    small.height = 30;
    small.indices.assign(20 * 30, 2);
    spr.palettePictures = {big, small};
    ActClip first, second;
    first.sprIndex = 0;
    first.x = -20;
    first.y = -60;
    second.sprIndex = 1;
    second.x = 5;
    second.y = -10;
    ActMotion motion;
    motion.clips = {first, second};
    ActFile act;
    act.actions = {{motion}};
    const std::vector<uint8_t> sprBytes = WriteSpr(spr), actBytes = WriteAct(act);
    dir_.Write("data/sprite/npc/guide.spr", std::string(sprBytes.begin(), sprBytes.end()));
    dir_.Write("data/sprite/npc/guide.act", std::string(actBytes.begin(), actBytes.end()));

    FeedQuests({{1001, 1}});
    auto* detail = dynamic_cast<UIVessaDetailQuestInfoWnd*>(windows_.MakeWindow(UIVessaDetailQuestInfoWnd::kWindowId));
    ASSERT_NE(detail, nullptr);
    detail->ShowQuest(1001, false);
    RecordingDrawing drawing;
    drawing.Attach(*detail);
    detail->OnDraw();
    const RecordingDrawing::Call* title = drawing.FindText("Quest 1001");
    ASSERT_NE(title, nullptr);
    ASSERT_GT(title->w, 0);
    EXPECT_NEAR(title->x + title->w / 2.0, detail->GetWidth() / 2.0, 1.0);
    drawing.Detach();  // the NPC window's back buffer is made anew below

    UINpcSprWnd* npc = detail->GetOngoingPane()->GetNpc();
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->GetWidth(), 40) << "the first layer's size";
    EXPECT_EQ(npc->GetHeight(), 60);
    npc->OnDraw();
    EXPECT_EQ(npc->GetWidth(), 20) << "the last layer drawn";
    EXPECT_EQ(npc->GetHeight(), 30);
}

// A hunt line is a plain text that keeps its target's colour escapes: a
// click on it opens nothing. The monster display shows the sprite it is sent;
// its close button closes it.
TEST_F(QuestWindowsTest, HuntLinesArePlainTextsAndTheMonsterDisplayShowsWhatItIsSent) {
    RegisterCardIllustWindow();
    windows_.realIds.insert(UIMonsterDisplayWnd::kWindowId);
    data_->SetJobName(1002, "reed_hopper");
    ByteWriter body;
    body.I32(1);
    ListedQuest(body, 1001, 1, 1, "^ff0000Reed^000000 Hop");
    Feed(VarPacket(0x09F8, body.Take()));
    auto* detail = dynamic_cast<UIVessaDetailQuestInfoWnd*>(windows_.MakeWindow(UIVessaDetailQuestInfoWnd::kWindowId));
    ASSERT_NE(detail, nullptr);
    detail->ShowQuest(1001, false);
    ASSERT_EQ(detail->GetOngoingPane()->GetHuntLines().size(), 1u);
    UIStaticText* line = detail->GetOngoingPane()->GetHuntLines()[0];
    EXPECT_EQ(line->GetText(), "^ff0000Reed^000000 Hop ( 3 / 5 )");
    line->OnLBtnUp(3, 3);
    EXPECT_EQ(windows_.GetWindow(UIMonsterDisplayWnd::kWindowId), nullptr);

    auto* display = dynamic_cast<UIMonsterDisplayWnd*>(windows_.MakeWindow(UIMonsterDisplayWnd::kWindowId));
    ASSERT_NE(display, nullptr);
    display->SendMsg(nullptr, UIMonsterDisplayWnd::MSG_SHOW_MONSTER, reinterpret_cast<intptr_t>("reed_hopper"), 1);
    EXPECT_EQ(display->GetSpriteName(), "reed_hopper");
    {
        // The sample has no such sprite: the title and the box in the skin's body colour only.
        RecordingDrawing drawing;
        drawing.Attach(*display);
        display->OnDraw();
        const bool box = std::any_of(drawing.calls.begin(), drawing.calls.end(), [&](const RecordingDrawing::Call& c) {
            return c.kind == RecordingDrawing::Kind::kFill && c.x == 0 && c.y == 17 && c.w == display->GetWidth() &&
                   c.h == display->GetHeight() - 38 && c.colour == SkinChipFill(2, 2);
        });
        EXPECT_TRUE(box);
    }
    // Names that would leave the sprite folder or overrun its buffers show nothing.
    for (const std::string& bad : {std::string("..\\data\\x"), std::string("a/b"), std::string(120, 'm')}) {
        display->SendMsg(nullptr, UIMonsterDisplayWnd::MSG_SHOW_MONSTER, reinterpret_cast<intptr_t>(bad.c_str()), 1);
        EXPECT_EQ(display->GetSpriteName(), "") << bad;
    }
    display->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIFrameWnd::kCloseButtonId);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(UIMonsterDisplayWnd::kWindowId), nullptr);
    UIWindowMgr::RegisterWindow(UIMonsterDisplayWnd::kWindowId, nullptr);
}

// The monster's layers in the 75 x 125 box: offsets that reach left or up
// shift the monster in; negative places become 0; what passes the box is cut.
TEST(MonsterDisplay, LayersAreShiftedIntoTheBoxAndCut) {
    using M = UIMonsterDisplayWnd;
    struct Case {
        const char* name;
        std::vector<M::Layer> layers;
        std::vector<std::pair<int32_t, int32_t>> at;    // x, y of each layer
        std::vector<std::pair<int32_t, int32_t>> size;  // width, height copied
    };
    const Case cases[] = {
        {"non-negative offsets stay", {{4, 6, 30, 40}}, {{4, 6}}, {{30, 40}}},
        {"centred by the layer reaching left and up", {{-20, -50, 40, 100}}, {{17, 12}}, {{40, 100}}},
        {"wide and tall layers cut at the box", {{-50, -70, 100, 140}}, {{0, 0}}, {{75, 125}}},
        {"a second layer follows the first's shift; past the box nothing is copied",
         {{-10, -10, 20, 20}, {30, 100, 60, 40}},
         {{27, 52}, {67, 162}},
         {{20, 20}, {8, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<M::Placed> placed = M::PlaceLayers(c.layers);
        ASSERT_EQ(placed.size(), c.at.size());
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(std::make_pair(placed[i].x, placed[i].y), c.at[i]) << i;
            EXPECT_EQ(std::make_pair(placed[i].width, placed[i].height), c.size[i]) << i;
        }
    }
}

// The detail window opens beside the quest window, at its right edge and its
// y, wherever the quest window stands (a centred one on a 1024-pixel screen
// leaves the detail window running past the screen's edge).
TEST_F(QuestWindowsTest, TheDetailWindowOpensBesideTheQuestWindow) {
    FeedQuests({{1, 0}});
    // On its right while it fits there, else on its left, else as far right
    // as it fits, and always wholly on the screen (the detail window is
    // 342 x 412, the quest window 381 wide).
    const struct {
        int32_t screenWidth, questX, questY, detailX, detailY;
    } cases[] = {{1024, -1, -1, 1024 - 342, -1},
                 {1280, -1, -1, (1280 - 381) / 2 + 381, -1},
                 {1280, 100, 100, 100 + 381, 100},
                 {1024, 1024 - 381, 100, 1024 - 381 - 342, 100},
                 {800, 200, 100, 800 - 342, 100},
                 {1280, 100, 500, 100 + 381, 768 - 412}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.screenWidth) + " " + std::to_string(c.questX) + ", " + std::to_string(c.questY));
        windows_.SetScreenSize(c.screenWidth, 768);
        Q* quests = dynamic_cast<Q*>(windows_.MakeWindow(Q::kWindowId));
        ASSERT_NE(quests, nullptr);
        if (c.questX >= 0) quests->Move(c.questX, c.questY);
        quests->OnLBtnDown(100, 30);
        quests->OnLBtnUp(100, 30);
        UIWindow* detail = windows_.GetWindow(UIVessaDetailQuestInfoWnd::kWindowId);
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->GetX(), c.detailX);
        EXPECT_EQ(detail->GetY(), c.detailY >= 0 ? c.detailY : quests->GetY());
        windows_.DeleteWindow(UIVessaDetailQuestInfoWnd::kWindowId);
        windows_.DeleteWindow(Q::kWindowId);
        windows_.ProcessPostDeletes();
    }
}

TEST_F(QuestWindowsTest, TenQuestsScrollAndARowClickReachesBelowTheNinthRow) {
    std::vector<std::pair<uint32_t, int>> nine;
    for (uint32_t id = 1; id <= 9; ++id) nine.push_back({id, 0});
    FeedQuests(nine);
    Q* quests = dynamic_cast<Q*>(windows_.MakeWindow(Q::kWindowId));
    ASSERT_NE(quests, nullptr);
    EXPECT_FALSE(quests->IsScrolling());
    quests->OnWheel(-120);
    EXPECT_EQ(quests->GetFirstRow(), 0);
    EXPECT_EQ(quests->GetScrollBar()->GetRangeMax(), 0);

    std::vector<std::pair<uint32_t, int>> more;
    for (uint32_t id = 10; id <= 20; ++id) more.push_back({id, 0});
    FeedQuests(more);
    ASSERT_EQ(quests->GetList(Q::TAB_ACTIVE).size(), 20u);
    EXPECT_TRUE(quests->IsScrolling());
    EXPECT_EQ(quests->GetScrollBar()->GetRangeMax(), 11);
    EXPECT_EQ(quests->SendMsg(nullptr, 7, 3), 3);
    EXPECT_EQ(quests->SendMsg(nullptr, 9), -3) << "clamped at the top";
    EXPECT_EQ(quests->GetFirstRow(), 0);
    quests->OnLBtnDown(100, 438);
    EXPECT_EQ(quests->GetSelected(), 9) << "the row below the ninth, when the list is that long";
    quests->OnLBtnUp(100, 438);
    quests->OnWheel(-120);
    EXPECT_EQ(quests->GetFirstRow(), 3);
    quests->SendMsg(nullptr, 7, 5);
    EXPECT_EQ(quests->SendMsg(nullptr, 10), 3) << "clamped at the last page";
    EXPECT_EQ(quests->GetFirstRow(), 11);
    EXPECT_NE(quests->GetLockBox(0)->GetShow(), 0);
}

// The quest display box is made in one call with the quest window's own
// pictures and its label in height 12 and colour 0x212121: ticked while the
// display shows, it draws the quest window's ticked picture and its label.
TEST_F(QuestWindowsTest, TheDisplayBoxDrawsTheQuestPicturesAndItsLabelStyle) {
    // "유저인터페이스" as the folder is named on disk (UTF-8).
    const std::string folder =
        "data/texture/\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98\xEC\x9D\xB4\xEC\x8A\xA4/";
    for (const char* name : {"checkbox_on.bmp", "checkbox_off.bmp"}) {
        const std::vector<uint8_t> bmp = WriteBmp24(9, 9, std::vector<uint32_t>(81, 0xFF336699u));
        dir_.Write(folder + "vessa_questui/" + name, std::string_view(reinterpret_cast<const char*>(bmp.data()), bmp.size()));
    }
    platform::ClearPathCache();
    FeedQuests({{1001, 1}});
    Q* quests = dynamic_cast<Q*>(windows_.MakeWindow(Q::kWindowId));
    ASSERT_NE(quests, nullptr);
    UICheckBox* box = quests->GetDisplayBox();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->GetCheck(), 1);
    EXPECT_EQ(box->GetX(), 38);
    EXPECT_EQ(box->GetY(), 447);
    RecordingDrawing drawing;
    drawing.Attach(*box);
    box->OnDraw();
    EXPECT_NE(drawing.FindPicture("vessa_questui\\checkbox_on.bmp"), nullptr) << "the quest window's own picture";
    const RecordingDrawing::Call* label = drawing.FindText(MsgStr(2019));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->colour, 0x212121u);
    EXPECT_EQ(label->x, 9 + 3) << "after the picture";
}

TEST_F(QuestWindowsTest, ChoicesAreSavedAndTheRecommendedTabShortensItsTextsOnce) {
    FeedQuests({{1001, 0}});
    Feed(VarPacket(0x09F8, ByteWriter().I32(1).U32(1003).U8(2).U32(0).U32(0).I16(0).Take()));
    Q* quests = dynamic_cast<Q*>(windows_.MakeWindow(Q::kWindowId));
    ASSERT_NE(quests, nullptr);
    EXPECT_EQ(quests->GetList(Q::TAB_RESTING), std::vector<uint32_t>{1003}) << "an active byte of 2 rests";
    // Switching the simple view off saves the id at once.
    quests->GetViewBox(0)->OnLBtnDown(2, 2);
    std::ifstream saved(dir_.Path() / "SaveData" / "OngoingSimpleViewList.lua", std::ios::binary);
    std::stringstream text;
    text << saved.rdbuf();
    EXPECT_EQ(text.str(), "OngoingSimpleViewList = {}\r\n\r\nOngoingSimpleViewList = \r\n{\r\n\t1001,\r\n}");
    EXPECT_TRUE(Display()->Rows().empty()) << "out of view";

    // The first visit of the recommended tab shows the locked quest once.
    windows_.made.clear();
    quests->SendMsg(nullptr, Q::kTabMsg, Q::TAB_RECOMMENDED);
    EXPECT_EQ(std::count(windows_.made.begin(), windows_.made.end(), 322), 1);
    // The detail window is no member of the snapping groups; the quest window is.
    ASSERT_NE(windows_.GetWindow(322), nullptr);
    EXPECT_FALSE(InstanceSnapMgr().IsInGroup(windows_.GetWindow(322)));
    EXPECT_TRUE(InstanceSnapMgr().IsInGroup(quests));
    quests->SendMsg(nullptr, Q::kTabMsg, Q::TAB_ACTIVE);
    windows_.DeleteWindow(322);
    windows_.made.clear();
    quests->SendMsg(nullptr, Q::kTabMsg, Q::TAB_RECOMMENDED);
    EXPECT_EQ(std::count(windows_.made.begin(), windows_.made.end(), 322), 0);
    EXPECT_EQ(quests->GetLockBox(1)->GetCheck(), 0) << "2002 is locked";
    quests->GetLockBox(1)->OnLBtnDown(2, 2);
    EXPECT_EQ(InstanceCVessaQuestMgr()->GetRecommendedQuest(2002).active, 1);

    // An id that no tab lists.
    quests->SendMsg(nullptr, Q::kRefreshMsg, 0, 4242);
    EXPECT_EQ(windows_.boxTexts, std::vector<std::string>{"not found quest info"});
    quests->SendMsg(nullptr, Q::kRefreshMsg, 0, 1003);
    EXPECT_EQ(quests->GetTab(), Q::TAB_RESTING);
    EXPECT_EQ(quests->GetLockBox(0)->GetCheck(), 2) << "the lock box takes the active byte as it came";
}

TEST_F(QuestWindowsTest, TheDisplayDrawsFiveQuestsButTheSixthTitleIsSelectable) {
    FeedQuests({{1, 0}, {2, 1}, {3, 3}, {4, 0}, {5, 2}, {6, 0}});
    const std::vector<D::Row> rows = Display()->Rows();
    ASSERT_EQ(rows.size(), 5u);
    std::vector<int32_t> tops;
    for (const D::Row& row : rows) tops.push_back(row.top);
    EXPECT_EQ(tops, (std::vector<int32_t>{0, 40, 90, 170, 210}));
    D* display = Display();
    display->OnRBtnUp(5, 290 + 4);
    EXPECT_EQ(display->GetSelectedRow(), 5);
    auto* menu = dynamic_cast<UIMenuWnd*>(windows_.GetWindow(UIMenuWnd::kWindowId));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetEntries(), (std::vector<std::string>{MsgStr(1622), MsgStr(351)}));
    display->OnRBtnUp(5, 35);
    EXPECT_EQ(display->GetSelectedRow(), -1) << "between two titles";
    display->OnRBtnUp(5, 42);
    EXPECT_EQ(display->GetSelectedRow(), 1);
    EXPECT_EQ(display->GetShow(), 0) << "the menu was open: the display hides";

    // The summary keeps 30 bytes of whole characters.
    COngoingQuestInfo& quest = InstanceCVessaQuestMgr()->ListedOngoingQuest(1);
    quest.subtitle = std::string(29, 'a') + "\xb0\xa1" + "bc";
    EXPECT_EQ(D::SummaryText(quest), std::string(29, 'a') + "...");
    quest.subtitle = std::string(30, 'a') + "b";
    EXPECT_EQ(D::SummaryText(quest), std::string(30, 'a') + "...");
    // A text in a face of its own keeps the face after each colour it loses.
    const bool tagging = g_charsetTag;
    g_charsetTag = true;
    quest.subtitle = "|01ab^FF0000cd";
    EXPECT_EQ(D::SummaryText(quest), "|01ab|01cd");
    quest.subtitle = "ab^FF0000cd";
    EXPECT_EQ(D::SummaryText(quest), "abcd");
    g_charsetTag = tagging;
    quest.descriptionLines.clear();
    EXPECT_EQ(D::SummaryText(quest), "") << "no description, no summary";
    struct Level {
        int16_t min, max;
        const char* suffix;
    };
    quest.huntCount = 1;
    std::strcpy(quest.hunts[0].name, "Reed");
    quest.hunts[0].mobId = 1002;
    quest.hunts[0].goal = 0;
    for (const Level& level : {Level{10, 0, " Lv.10\xa1\xe3"}, Level{0, 20, " Lv.20\xa1\xe5"}, Level{-1, -1, ""},
                               Level{3, 9, " Lv.3~Lv.9"}}) {
        quest.hunts[0].minLevel = level.min;
        quest.hunts[0].maxLevel = level.max;
        EXPECT_EQ(D::HuntText(quest, 0), std::string("Reed") + level.suffix);
    }
    quest.hunts[0].goal = 5;
    quest.hunts[0].current = 5;
    EXPECT_EQ(D::HuntText(quest, 0), std::string("Reed Lv.3~Lv.9 ( ") + MsgStr(2030) + " )");
}

// What the display draws, run by run: the title in its colour above the
// summary and the hunt line, both white, in that order down the window.
TEST_F(QuestWindowsTest, TheDisplayDrawsTheTitleSummaryAndHuntCountAsTheyRead) {
    FeedQuests({{1001, 1}});
    D* display = Display();
    ASSERT_NE(display, nullptr);
    RecordingDrawing drawing;
    drawing.Attach(*display);
    display->OnDraw();
    const auto* title = drawing.FindText("Quest 1001");
    const auto* summary = drawing.FindText("About quest 1001");
    const auto* hunt = drawing.FindText("Reed Hopper ( 3 / 5 )");
    ASSERT_TRUE(title && summary && hunt) << ::testing::PrintToString(drawing.Texts());
    EXPECT_EQ(title->colour, 0x00D6E1u);
    EXPECT_EQ(summary->colour, 0xFFFFFFu);
    EXPECT_EQ(hunt->colour, 0xFFFFFFu);
    EXPECT_LT(title->y, summary->y);
    EXPECT_LT(summary->y, hunt->y);
}

TEST_F(QuestWindowsTest, TheDisplayDrawsTitlesInTheirColourAndTheOtherLinesInWhite) {
    if (!HaveAnyFont()) GTEST_SKIP() << "no font is installed";
    ScopedFontMgr fonts;
    FeedQuests({{1001, 1}});
    D* display = Display();
    ASSERT_NE(display, nullptr);
    display->OnDraw();
    const CDCBitmap* dc = display->GetDC();
    ASSERT_NE(dc, nullptr);
    // The pixels' colours of the title's band and of the lines under it.
    std::set<uint32_t> title, below;
    for (uint32_t y = 0; y < dc->m_height; ++y)
        for (uint32_t x = 0; x < dc->m_width; ++x)
            (y < 14 ? title : below).insert(dc->Pixels()[static_cast<size_t>(y) * dc->m_width + x] & 0xFFFFFF);
    // The title's 0x00D6E1 is GDI's blue-green-red order: the pixels hold red E1, green D6.
    constexpr uint32_t kTitle = 0xE1D600, kWhite = 0xFFFFFF;
    EXPECT_TRUE(title.contains(kTitle));
    EXPECT_FALSE(title.contains(kWhite));
    EXPECT_TRUE(below.contains(kWhite));
    EXPECT_FALSE(below.contains(kTitle));
}

}  // namespace
