// The skill window made by the real window factory for the running game mode
// on the packet handler bench: the tree from the skill tree script, the
// server's skill list and points, planning a skill with its prerequisite,
// Apply sending one level-up request per level to the map listener and the
// server's updates refreshing the window; then the planning, input and
// drawing rules one by one.
#include <gtest/gtest.h>
#include <lua5.1/lua.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "3dlib/dc.h"
#include "base/bytewriter.h"
#include "base/luabridge.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "app/programlinks.h"
#include "clientdata/clientdata.h"
#include "contents/uiresource/uiresourcemgr.h"
#include "platform/clock.h"
#include "platform/path.h"
#include "resource/resmgr.h"
#include "support/data_script.h"
#include "support/handlerbench.h"
#include "support/hudwindowpictures.h"
#include "support/sprite_writer.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uitabcontrol.h"
#include "ui/windows/uinewskilllistwnd.h"
#include "ui/windows/uiskilldescribewnd.h"
#include "ui/controls/uitextviewer.h"

namespace {

// Tab 0: A (id 2) at cell 0, S (id 5) at cell 1 needing A at level 2, a
// level-use skill L (id 28) at cell 9, X (id 7) at cell 2 needing A twice and
// Y (id 8, cell 3), which points cannot raise.
constexpr const char* kSkillTreeScript = R"lua(
function InitSkillTreeView(job, kind)
  c_AddSkillList(0, 2, "tv_bladework", 0, 10, 1)
  c_AddSkillList(0, 5, "tv_strike", 1, 10, 1)
  c_AddNeedSkillList(5, 2, 2)
  c_AddSkillList(0, 28, "tv_mending", 9, 10, 1)
  c_AddSkillList(0, 7, "tv_deepcut", 2, 5, 1)
  c_AddSkillList(0, 8, "tv_stonewall", 3, 5, 0)
  c_AddNeedSkillList(7, 2, 1)
  c_AddNeedSkillList(7, 8, 1)
  c_AddNeedSkillList(7, 2, 3)
end
NAMES = { [2] = "Bladework", [5] = "Strike", [28] = "Mending", [7] = "Deep Cut", [8] = "Stone Wall" }
function GetSkillName(id) return NAMES[id] end
function GetSkillIdName(id) return "SKILL" .. id end
function IsLevelUseSkill(id) return id == 28 end
function GetLevelUseSpAmount(id, level) return level * 3 end
function GetSkillDescript(job, id, brief) return NAMES[id] .. " of job " .. job end
function JobSkillTab_GetTabName(job)
  if job == 0 then return "Basic", "Second", "Third" end
  return "Swordman", "", ""
end
)lua";

constexpr int32_t kSkillA = 2, kSkillS = 5, kSkillL = 28, kSkillX = 7, kSkillY = 8;

class SkillTreeBench : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        if (HasFatalFailure()) return;
        SetScriptLinks(&links_);
        ASSERT_EQ(testsupport::InstallDataScript(*data_, kSkillTreeScript), "");
        ASSERT_TRUE(data_->GetLuaBridge()->Call("InitSkillTreeView", "dd", 1, 0));
        RegisterSkillListWindow();
        RegisterSkillDescribeWindow();
        windows_.realIds.insert({UINewSkillListWnd::kWindowId, UISkillDescribeWnd::kWindowId});
        testsupport::WriteHudWindowPictures(dir_, {"tv_bladework", "tv_strike", "tv_mending", "tv_deepcut", "tv_stonewall"}, "none");
        platform::ClearPathCache();
        data_->m_isSimpleSkillWnd = 0;
        data_->m_playerJob = 1;
        boxes_.Clear();
    }
    void TearDown() override {
        windows_.DeleteAllWindows();
        windows_.ProcessPostDeletes();
        SetScriptLinks(nullptr);
        HandlerBench::TearDown();
    }
    // The old skill list: 37-byte entries, the learned level equal to the level.
    void SendSkillList(const std::vector<std::pair<int32_t, int32_t>>& levels) {
        ByteWriter w;
        w.U16(0x010F).U16(static_cast<uint16_t>(4 + 37 * levels.size()));
        for (const auto& [id, level] : levels) {
            std::string name(24, '\0');
            w.U16(static_cast<uint16_t>(id)).U32(id == kSkillL ? 4 : 1).U16(static_cast<uint16_t>(level)).U16(10).U16(1);
            w.Bytes(name).U8(1);
        }
        Feed(w.Take());
    }
    void SendPoints(int32_t points) { Feed(ByteWriter().U16(0x00B0).U16(12).I32(points).Take()); }
    void SendLevel(int32_t id, int32_t level) {
        Feed(ByteWriter().U16(0x07E1).U16(static_cast<uint16_t>(id)).U32(1).U16(static_cast<uint16_t>(level))
                 .U16(10).U16(1).U8(1).Take());
    }
    UINewSkillListWnd* Open() {
        windows_.MakeWindow(UINewSkillListWnd::kWindowId);
        return Window();
    }
    UINewSkillListWnd* Window() {
        return dynamic_cast<UINewSkillListWnd*>(windows_.GetWindow(UINewSkillListWnd::kWindowId));
    }
    // The centre of a tree cell's icon: it reacts from its top 14 pixels down.
    static std::pair<int32_t, int32_t> CellPoint(int32_t cell) { return {76 + 68 * (cell % 7) + 5, 44 + 56 * (cell / 7) + 5}; }
    void Hover(UINewSkillListWnd* w, int32_t cell) {
        const auto [x, y] = CellPoint(cell);
        w->OnMouseHover(x, y);
    }
    void Click(UINewSkillListWnd* w, int32_t cell) {
        const auto [x, y] = CellPoint(cell);
        w->OnMouseHover(x, y);
        w->OnLBtnUp(x, y);
    }
    uint32_t PixelAt(UINewSkillListWnd* w, int32_t x, int32_t y) {
        CDCBitmap* dc = w->GetDC();
        return dc->Pixels()[static_cast<size_t>(y) * dc->m_width + x];
    }

    CProgramScriptLinks links_;
};

TEST_F(SkillTreeBench, EndToEndPlanApplyAndServerUpdate) {
    SendSkillList({{kSkillA, 0}, {kSkillS, 0}, {kSkillL, 3}, {kSkillX, 0}});
    SendPoints(3);
    UINewSkillListWnd* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetWidth(), 560);
    EXPECT_EQ(window->GetHeight(), 400);
    ASSERT_EQ(window->GetTabControl()->GetTabCount(), 2);
    EXPECT_EQ(window->GetTabControl()->GetLabels()[0], "Swordman");
    EXPECT_EQ(window->GetPointsLeft(), 3);

    // The icons stand in their cells: the icon's blue, tinted, not the empty cell.
    window->OnDraw();
    const uint32_t icon = PixelAt(window, 72 + 68 + 4 + 12, 44 + 12);
    EXPECT_NE(icon & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_NE(icon & 0xFFFFFFu, 0xF4F4F4u);
    EXPECT_NE(icon, PixelAt(window, 76 + 68 * 4 + 12, 44 + 12)) << "an empty cell";

    // A click on S plans S to 1 and its prerequisite A to 2.
    Click(window, 1);
    EXPECT_EQ(window->GetPending(), (std::vector<std::pair<int32_t, int32_t>>{{kSkillS, 1}, {kSkillA, 2}}));
    EXPECT_EQ(window->GetPointsLeft(), 0);
    EXPECT_TRUE(window->HasPending());
    EXPECT_TRUE(window->GetApplyButton()->GetShow());
    EXPECT_EQ(window->TreePointsText(), std::string(MsgStr(2343)) + "^0000ff0^000000(^ff00003^000000) / 3");

    // Apply asks first; OK sends one request a level, in the plan's order.
    windows_.boxAnswer = 171;
    window->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UINewSkillListWnd::ID_APPLY);
    EXPECT_EQ(windows_.boxTexts.back(), MsgStr(1377));
    const std::vector<testsupport::Bytes> sent = Requests(0x0112, 3);
    const testsupport::Bytes expected[] = {{0x12, 0x01, kSkillS, 0}, {0x12, 0x01, kSkillA, 0}, {0x12, 0x01, kSkillA, 0}};
    ASSERT_EQ(sent.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(sent[i], expected[i]) << i;
    EXPECT_FALSE(window->HasPending());
    EXPECT_TRUE(window->GetPending().empty());

    // The server's answers bring message 23 and the new levels.
    SendLevel(kSkillA, 2);
    SendLevel(kSkillS, 1);
    SendPoints(0);
    const std::vector<CSkillInfo>& shown = window->GetTabList(0, false);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0].id, kSkillA);
    EXPECT_EQ(shown[0].level, 2);
    EXPECT_EQ(shown[0].treeCell, 0) << "the tree keeps its cells";
    EXPECT_EQ(shown[1].level, 1);
    EXPECT_EQ(window->GetPointsLeft(), 0);
    EXPECT_EQ(boxes_.Count(), 0u) << "every picture the window draws was found";
}

// A single-skill update records the rise from the tree's level; each later
// full list keeps the planned level shown while the rise is under way and
// drops the rise once the list overtakes or undoes it.
TEST_F(SkillTreeBench, FullListsReconcileLevelRises) {
    auto sendUpdate = [this](int32_t id, int32_t level) {
        Feed(ByteWriter().U16(0x010E).U16(static_cast<uint16_t>(id)).U16(static_cast<uint16_t>(level)).U16(10)
                 .U16(1).U8(1).Take());
    };
    auto treeLevel = [this] { return data_->m_skillBundle.FindTreeSkill(kSkillA)->level; };
    SendSkillList({{kSkillA, 3}});
    sendUpdate(kSkillA, 5);
    ASSERT_NE(data_->m_skillBundle.FindLevelRise(kSkillA), nullptr);
    EXPECT_EQ(data_->m_skillBundle.FindLevelRise(kSkillA)->oldLevel, 3);

    SendSkillList({{kSkillA, 4}});
    ASSERT_NE(data_->m_skillBundle.FindLevelRise(kSkillA), nullptr);
    EXPECT_EQ(data_->m_skillBundle.FindLevelRise(kSkillA)->oldLevel, 4);
    EXPECT_EQ(data_->m_skillBundle.FindLevelRise(kSkillA)->newLevel, 5);
    EXPECT_EQ(treeLevel(), 5) << "the planned level stays shown";
    EXPECT_EQ(data_->m_skillBundle.GetSkillInfo(kSkillA).level, 5);

    SendSkillList({{kSkillA, 5}});
    EXPECT_NE(data_->m_skillBundle.FindLevelRise(kSkillA), nullptr) << "reaching the new level keeps the record";
    SendSkillList({{kSkillA, 4}});
    EXPECT_EQ(data_->m_skillBundle.FindLevelRise(kSkillA), nullptr) << "back at the old level";
    EXPECT_FALSE(data_->m_skillBundle.HasRiseMark(kSkillA));
    EXPECT_EQ(treeLevel(), 4);

    sendUpdate(kSkillA, 6);
    SendSkillList({{kSkillA, 7}});
    EXPECT_EQ(data_->m_skillBundle.FindLevelRise(kSkillA), nullptr) << "past the new level";
    EXPECT_EQ(treeLevel(), 7);
}

TEST_F(SkillTreeBench, PlanningCases) {
    SendSkillList({{kSkillA, 0}, {kSkillS, 0}, {kSkillL, 3}, {kSkillX, 0}});
    struct Case {
        int32_t points;
        std::vector<std::pair<int32_t, int32_t>> plan;
    };
    // The clicked skill takes the first point, the prerequisite what remains.
    for (const Case& c : {Case{3, {{kSkillS, 1}, {kSkillA, 2}}}, Case{2, {{kSkillS, 1}, {kSkillA, 1}}}, Case{0, {}}}) {
        SendPoints(c.points);
        UINewSkillListWnd* window = Open();
        ASSERT_NE(window, nullptr);
        Click(window, 1);
        EXPECT_EQ(window->GetPending(), c.plan) << c.points;
        EXPECT_EQ(window->HasPending(), c.points > 0);
        windows_.DeleteWindow(UINewSkillListWnd::kWindowId);
        windows_.ProcessPostDeletes();
    }
    SendPoints(5);
    UINewSkillListWnd* window = Open();
    // Pinned highlights refuse raises.
    const auto [px, py] = CellPoint(1);
    window->OnRBtnUp(px, py);
    EXPECT_TRUE(window->IsPinned());
    window->OnLBtnUp(px, py);
    EXPECT_TRUE(window->GetPending().empty());
    window->OnRBtnUp(px, py);
    EXPECT_FALSE(window->IsPinned());
    // A prerequisite twice is highlighted once, at its later place, with the higher level.
    Hover(window, 2);
    EXPECT_EQ(window->GetHighlights(), (std::vector<std::pair<int32_t, int32_t>>{{kSkillX, 0}, {kSkillY, 1}, {kSkillA, 3}}));
    // A prerequisite the points cannot raise stops the plan there, in red in the chat.
    Click(window, 2);
    EXPECT_FALSE(window->HasPending());
    ASSERT_FALSE(windows_.chatLines.empty());
    EXPECT_EQ(windows_.chatLines.back(), FormatMsg(MsgStr(3531), "Stone Wall"));
    ASSERT_FALSE(windows_.chatKinds.empty());
    // Apply then Cancel keeps the plan and its buttons.
    Click(window, 1);
    ASSERT_TRUE(window->HasPending());
    windows_.boxAnswer = 169;
    window->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UINewSkillListWnd::ID_APPLY);
    EXPECT_TRUE(window->HasPending());
    EXPECT_TRUE(window->GetApplyButton()->GetShow() && window->GetResetButton()->GetShow());
    // Reset gives the points back.
    window->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UINewSkillListWnd::ID_RESET);
    EXPECT_FALSE(window->HasPending());
    EXPECT_EQ(window->GetPointsLeft(), 5);
    EXPECT_FALSE(window->GetApplyButton()->GetShow());
}

TEST_F(SkillTreeBench, CellsWheelUseLevelsAndPreview) {
    SendSkillList({{kSkillA, 1}, {kSkillS, 0}, {kSkillL, 5}, {kSkillX, 0}});
    SendPoints(0);
    UINewSkillListWnd* window = Open();
    ASSERT_NE(window, nullptr);
    // A tree cell reacts over the top of its icon only; the first row from y 20.
    struct Hit {
        int32_t x, y, cell;
    };
    for (const Hit& h : {Hit{76, 54, 0}, Hit{76, 64, -1}, Hit{100, 44, 0}, Hit{101, 44, -1}, Hit{144, 20, 1},
                         Hit{80, 19, -1}, Hit{75, 50, -1}, Hit{505, 50, -1}, Hit{76 + 68 * 2, 44 + 56, 9}})
        EXPECT_EQ(window->CellAt(h.x, h.y), h.cell) << h.x << "," << h.y;
    // The use level arrows of the level-use skill: 5 stays 5 up, goes to 4 down, 1 stays 1.
    data_->m_skillBundle.SetSkillUseLevel(kSkillL, 5);
    window->SendMsg(nullptr, UIFrameWnd::kCommandMsg, 42 + 9);
    EXPECT_EQ(data_->GetSkillUseLevel(kSkillL), 5);
    window->SendMsg(nullptr, UIFrameWnd::kCommandMsg, 9);
    EXPECT_EQ(data_->GetSkillUseLevel(kSkillL), 4);
    EXPECT_EQ(data_->GetUserValue(7), 1);
    data_->m_skillBundle.SetSkillUseLevel(kSkillL, 1);
    window->SendMsg(nullptr, UIFrameWnd::kCommandMsg, 9);
    EXPECT_EQ(data_->GetSkillUseLevel(kSkillL), 1);
    // Its arrows stand under its cell while nothing is planned.
    EXPECT_EQ(window->GetUseLevelArrow(false, 9)->GetX(), 56 + 68 * 2);
    EXPECT_EQ(window->GetUseLevelArrow(true, 9)->GetY(), 70 + 56);
    // Nothing to scroll: the wheel changes nothing.
    window->OnWheel(-120);
    EXPECT_EQ(window->GetScrollRow(), 0);
    EXPECT_EQ(window->GetRows(), 6);
    // Hovering shows the description window only with its option on.
    Hover(window, 1);
    EXPECT_EQ(windows_.GetWindow(UISkillDescribeWnd::kWindowId), nullptr);
    window->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UINewSkillListWnd::ID_SHOW_INFO);
    EXPECT_EQ(data_->m_bShowSkillDescript, 1);
    Hover(window, 0);
    auto* describe = dynamic_cast<UISkillDescribeWnd*>(windows_.GetWindow(UISkillDescribeWnd::kWindowId));
    ASSERT_NE(describe, nullptr);
    EXPECT_EQ(describe->GetSkillId(), kSkillA);
    EXPECT_TRUE(describe->GetShow());
    EXPECT_EQ(describe->GetX(), window->GetX() + CellPoint(0).first + 24);
    // Off again, the next hover hides it.
    window->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UINewSkillListWnd::ID_SHOW_INFO);
    Hover(window, 1);
    EXPECT_FALSE(describe->GetShow());
}

TEST_F(SkillTreeBench, SimpleListHeightsWheelAndLevelUpButtons) {
    SendSkillList({{kSkillA, 0}, {kSkillS, 0}, {kSkillL, 3}, {kSkillX, 0}});
    SendPoints(2);
    data_->m_isSimpleSkillWnd = 1;
    UINewSkillListWnd* window = Open();
    ASSERT_NE(window, nullptr);
    struct Height {
        int32_t asked, got;
    };
    const int32_t least = window->GetTabControl()->GetHeight() + 12;
    for (const Height& h : {Height{500, 400}, Height{300, 304}, Height{1, 400 - 32 * ((400 - least) / 32)}}) {
        window->SendMsg(nullptr, UINewSkillListWnd::MSG_RESIZE, 3, 280, h.asked);
        EXPECT_EQ(window->GetHeight(), h.got) << h.asked;
    }
    window->SendMsg(nullptr, UINewSkillListWnd::MSG_RESIZE, 3, 280, 400);
    EXPECT_EQ(window->GetWidth(), 280);
    EXPECT_EQ(window->GetRows(), (400 - 32 - 30) / 32);
    // Simple mode raises a row's skill with its button, one point a level.
    window->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UINewSkillListWnd::ID_FIRST_LEVEL_UP + 1);
    EXPECT_EQ(window->GetTabList(0, false)[1].level, 1);
    EXPECT_EQ(window->GetPointsLeft(), 1);
    windows_.boxAnswer = 171;
    window->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UINewSkillListWnd::ID_APPLY);
    const std::vector<testsupport::Bytes> sent = Requests(0x0112, 1);
    EXPECT_EQ(sent[0], (testsupport::Bytes{0x12, 0x01, kSkillS, 0}));
    EXPECT_EQ(boxes_.Count(), 0u);
}

TEST_F(SkillTreeBench, WheelStepsByRows) {
    // Enough skills in the simple list to scroll.
    ASSERT_EQ(luaL_dostring(testsupport::DataScriptState(*data_),
                            "for id = 60, 79 do c_AddSkillList(0, id, 'tv_bladework', id, 10, 1) end"),
              0);
    SendPoints(0);
    data_->m_isSimpleSkillWnd = 1;
    UINewSkillListWnd* window = Open();
    ASSERT_NE(window, nullptr);
    window->SendMsg(nullptr, UINewSkillListWnd::MSG_RESIZE, 3, 280, 400);
    ASSERT_GT(window->GetRows(), 3);
    window->OnWheel(-120);
    EXPECT_EQ(window->GetScrollRow(), 3);
    window->OnWheel(120);
    EXPECT_EQ(window->GetScrollRow(), 0);
    // The shortest list the tab strip allows steps by its rows less one when they are 3 or fewer.
    window->SendMsg(nullptr, UINewSkillListWnd::MSG_RESIZE, 3, 280, 1);
    const int32_t rows = window->GetRows();
    window->OnWheel(-120);
    EXPECT_EQ(window->GetScrollRow(), std::max(0, rows <= 3 ? rows - 1 : 3)) << rows << " rows";
}

// The character preview: action 23 of the body, then the head on the body's
// attach point, at the left of the grid; its frame steps every 300 ms over
// the action's motion count and starts again at 0 after frame 2.
TEST_F(SkillTreeBench, ThePreviewCyclesItsThreeFramesOnTheClock) {
    constexpr int32_t kPreviewAction = 23;
    // A picture of w x h in one colour, shown in action 23 as clip `emptyClips`
    // of each of `motions` motions, with the attach point given.
    const auto layer = [this](std::string actName, int32_t w, int32_t h, uint32_t rgb, int32_t emptyClips,
                              int32_t motions, ActAttach attach, bool trueColour = false) {
        SprFile spr;
        spr.palette.assign(1024, 0);
        spr.palette[4] = static_cast<uint8_t>(rgb >> 16), spr.palette[5] = static_cast<uint8_t>(rgb >> 8),
        spr.palette[6] = static_cast<uint8_t>(rgb);
        SprPicture picture;
        picture.width = w, picture.height = h;
        picture.indices.assign(static_cast<size_t>(w * h), 1);
        if (trueColour) {
            picture.indices.clear();
            picture.argb.assign(static_cast<size_t>(w * h), 0xFF000000u | rgb);
            spr.argbPictures.push_back(picture);
        } else {
            spr.palettePictures.push_back(picture);
        }
        ActMotion motion;
        motion.clips.resize(static_cast<size_t>(emptyClips));
        ActClip shown;
        shown.sprIndex = 0, shown.x = -w / 2, shown.y = -h;
        shown.sprType = trueColour ? 1 : 0;
        motion.clips.push_back(shown);
        motion.attach = {attach};
        ActFile act;
        act.actions.assign(kPreviewAction + 1, {ActMotion{}});
        act.actions[kPreviewAction].assign(static_cast<size_t>(motions), motion);
        for (char& c : actName)
            if (c == '\\') c = '/';
        const std::string stem = actName.substr(0, actName.size() - 4);
        const std::vector<uint8_t> sprBytes = WriteSpr(spr), actBytes = WriteAct(act);
        dir_.Write("data/sprite/" + stem + ".spr", std::string(sprBytes.begin(), sprBytes.end()));
        dir_.Write("data/sprite/" + stem + ".act", std::string(actBytes.begin(), actBytes.end()));
    };
    // The job's file names, as the start-up makes them.
    struct Names {
        bool made = !InstanceCUIResourceMgr() && CUIResourceMgr::CreateInstance();
        ~Names() {
            if (made) CUIResourceMgr::DestroyInstance();
        }
    } names;
    ASSERT_EQ(luaL_dostring(testsupport::DataScriptState(*data_),
                            "function ReqAccName(v) return '' end function ReqWeaponName(v) return '' end"),
              0);
    data_->InitJobResourceNameTables();
    // The body and head files of the player's job and sex, with `motions` motions
    // (the head's picture in its second layer, or with `headFirstLayer` in its first).
    const auto dress = [this, &layer](int32_t motions, bool headFirstLayer = false, bool trueColourBody = false) {
        const int32_t job = data_->GetPlayerJobWithMount(), sex = data_->GetCharSex();
        int32_t hair = data_->m_hairStyle;
        const std::string body = data_->GetBodyActName(job, sex, data_->m_costume, data_->m_bodyStyle);
        const std::string head = data_->GetHeadActName(job, sex, hair);
        ASSERT_GT(body.size(), 4u);
        ASSERT_GT(head.size(), 4u);
        // The body's point 20 above its feet and 3 right, the head's 2 above its bottom.
        layer(body, 10, 10, 0xFF0000, 0, motions, ActAttach{3, -20, 1}, trueColourBody);
        layer(head, 6, 6, 0x00FF00, headFirstLayer ? 0 : 1, motions, ActAttach{0, -2, 1});
        platform::ClearPathCache();
        // Files written anew under a name already loaded are read again.
        if (CResMgr* resources = InstanceCResMgr()) {
            resources->UnloadType("act");
            resources->UnloadType("spr");
        }
    };
    data_->m_sex = 0;
    dress(1);

    SendPoints(0);
    platform::ScopedFakeClock clock(10000);
    UINewSkillListWnd* window = Open();
    ASSERT_NE(window, nullptr);
    window->OnDraw();
    EXPECT_EQ(window->GetPreviewFrame(), 0);
    // Body: clip (-5, -10) at (48, h - 25); head: clip (-3, -6) moved by (3, -18).
    const int32_t h = window->GetHeight();
    // (The back buffer keeps five bits a colour.)
    EXPECT_EQ(PixelAt(window, 48 - 5 + 4, h - 25 - 10 + 4) & 0xF8F8F8u, 0xF80000u);
    EXPECT_EQ(PixelAt(window, 48 - 3 + 3 + 2, h - 25 - 6 - 18 + 2) & 0xF8F8F8u, 0x00F800u);
    struct Step {
        uint32_t at;
        int32_t frame;
    };
    // One motion: a frame every 300 ms, 0 again at 900 (the cycle starts there).
    for (const Step& s : {Step{10299, 0}, Step{10300, 1}, Step{10600, 2}, Step{10899, 2}, Step{10900, 0},
                          Step{11199, 0}, Step{11200, 1}}) {
        clock.Set(s.at);
        window->OnDraw();
        EXPECT_EQ(window->GetPreviewFrame(), s.frame) << s.at;
    }
    // Two motions (the other sex's files): each frame lasts twice as long.
    windows_.DeleteWindow(UINewSkillListWnd::kWindowId);
    windows_.ProcessPostDeletes();
    data_->m_sex = 1;
    dress(2);
    clock.Set(20000);
    window = Open();
    ASSERT_NE(window, nullptr);
    window->OnDraw();
    for (const Step& s : {Step{20599, 0}, Step{20600, 1}, Step{21200, 2}, Step{21799, 2}, Step{21800, 0}}) {
        clock.Set(s.at);
        window->OnDraw();
        EXPECT_EQ(window->GetPreviewFrame(), s.frame) << s.at;
    }
    // A head whose second layer is empty draws nothing; the body still draws.
    windows_.DeleteWindow(UINewSkillListWnd::kWindowId);
    windows_.ProcessPostDeletes();
    dress(2, true);
    window = Open();
    ASSERT_NE(window, nullptr);
    window->OnDraw();
    const int32_t h2 = window->GetHeight();
    EXPECT_EQ(PixelAt(window, 48 - 5 + 4, h2 - 25 - 10 + 4) & 0xF8F8F8u, 0xF80000u);
    EXPECT_NE(PixelAt(window, 48 - 3 + 3 + 2, h2 - 25 - 6 - 18 + 2) & 0xF8F8F8u, 0x00F800u);
    // A true-colour body is drawn too, at the same place.
    windows_.DeleteWindow(UINewSkillListWnd::kWindowId);
    windows_.ProcessPostDeletes();
    dress(2, false, true);
    window = Open();
    ASSERT_NE(window, nullptr);
    window->OnDraw();
    EXPECT_EQ(PixelAt(window, 48 - 5 + 4, h2 - 25 - 10 + 4) & 0xF0F0F0u, 0xF00000u);
    EXPECT_EQ(PixelAt(window, 48 - 3 + 3 + 2, h2 - 25 - 6 - 18 + 2) & 0xF8F8F8u, 0x00F800u);
    for (const platform::MessageBoxRecord& box : boxes_.Boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

}  // namespace
