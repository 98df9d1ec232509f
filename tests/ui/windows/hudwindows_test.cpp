// The character's HUD windows on the handler bench, made by the real window
// factory for the running game mode: the basic information and status
// windows fed by the server's parameter packets, a stat raised from its
// arrow, the level-up icon that opens the status window unfolded, the
// item-obtained strip that goes five seconds after its last item, the pop-up
// menu's rows and answers, the parameter strip's sums and arrows, and the
// skill description and skill rename boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/dc.h"
#include "app/loginshared.h"
#include "base/bytewriter.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "clientdata/itemtables.h"
#include "network/connection.h"
#include "support/font_fixture.h"
#include "support/handlerbench.h"
#include "support/message_table.h"
#include "support/recording_drawing.h"
#include "ui/controls/uibargraph.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uitextviewer.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/snapmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windows/skilldialogwnds.h"
#include "ui/windows/guildinfo.h"
#include "ui/windows/uibasicinfownd.h"
#include "ui/windows/uiitemparamchangedisplaywnd.h"
#include "ui/windows/uimenuwnd.h"
#include "ui/windows/uinotifywnds.h"
#include "ui/windows/uiskilldescribewnd.h"
#include "ui/windows/uistatuswnd.h"

namespace {

using testsupport::Bytes;

constexpr int32_t kPotion = 501, kHelm = 2201, kBow = 1701, kCrossbow = 1702, kRing = 2601;

class HudBench : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterBasicInfoWindow();
        RegisterStatusWindow();
        RegisterMenuWindow();
        RegisterNotifyWindows();
        RegisterItemParamChangeDisplayWindow();
        RegisterSkillDescribeWindow();
        RegisterSkillDialogWindows();
        windows_.DeleteWindow(UIBasicInfoWnd::kWindowId);
        windows_.ProcessPostDeletes();
        windows_.realIds = {UIBasicInfoWnd::kWindowId,         UIStatusWnd::kWindowId,
                            UIMenuWnd::kWindowId,              UINotifyLevelUpWnd::kWindowId,
                            UINotifyJobLevelUpWnd::kWindowId,  UINotifyQuestWnd::kWindowId,
                            UINotifyItemObtainWnd::kWindowId,  UIItemParamChangeDisplayWnd::kWindowId,
                            UISkillDescribeWnd::kWindowId,     UISkillNameChangeWnd::kWindowId,
                            UIToolTipWnd::kWindowId};
        texts_ = std::make_unique<ScopedMessageTable>(
            std::map<int, std::string>{{153, "Got %s (%d)"}, {696, " x %d"}, {269, "Atk"}, {270, "Def"}});
        ItemDescTable()[kPotion].identifiedName = "Red Potion";
    }
    void TearDown() override {
        for (int32_t id : windows_.realIds)
            if (UIWindow* window = windows_.GetWindow(id)) InstanceSnapMgr().RemoveWindow(window);
        windows_.DeleteAllWindows();
        windows_.ProcessPostDeletes();
        for (int32_t id : windows_.realIds) UIWindowMgr::RegisterWindow(id, nullptr);
        for (int32_t id : {kPotion, kHelm, kBow, kCrossbow, kRing}) ItemDescTable().erase(id);
        texts_.reset();
        HandlerBench::TearDown();
    }
    static Bytes Param(uint16_t param, int32_t value) { return ByteWriter().U16(0x00B0).U16(param).I32(value).Take(); }
    static Bytes LongParam(uint16_t param, int32_t value) {
        return ByteWriter().U16(0x00B1).U16(param).I32(value).Take();
    }
    // The status list: free points, then (value, cost) of the six stats and the derived values.
    static Bytes StatusList(int16_t points, std::vector<uint8_t> pairs) {
        ByteWriter list;
        list.U16(0x00BD).I16(points);
        for (uint8_t v : pairs) list.U8(v);
        for (int16_t v : {100, 5, 40, 35, 12, 3, 8, 2, 90, 60, 7, 11, 1500, 0}) list.I16(v);
        return list.Take();
    }
    // An item gained into the inventory (newest form), count and index.
    static Bytes Gained(uint16_t index, uint16_t count) {
        ByteWriter w;
        w.U16(0x0A37).U16(index).U16(count).U32(kPotion).U8(1).U8(0).U8(0).Zeros(16).U32(0).U8(0).U8(0).U32(0).U16(0);
        w.Zeros(25).U8(0).U16(0);
        return w.Take();
    }
    template <typename T>
    T* Window(int32_t id) {
        return dynamic_cast<T*>(windows_.GetWindow(id));
    }
    std::unique_ptr<ScopedMessageTable> texts_;
};

// A status window marked for deletion places its arrows no more.
TEST_F(HudBench, AStatusWindowMarkedForDeletionPlacesItsArrowsNoMore) {
    auto* status = dynamic_cast<UIStatusWnd*>(windows_.MakeWindow(UIStatusWnd::kWindowId));
    ASSERT_NE(status, nullptr);
    Feed(StatusList(2, {10, 2, 20, 3, 30, 4, 40, 5, 50, 6, 60, 0}));
    ASSERT_TRUE(status->IsRaiseButtonShown(0));
    windows_.PostDelete(status);
    Feed(StatusList(0, {10, 2, 20, 3, 30, 4, 40, 5, 50, 6, 60, 0}));
    EXPECT_TRUE(status->IsRaiseButtonShown(0)) << "no points left, but the doomed window is not laid out again";
    windows_.ProcessPostDeletes();
}

TEST_F(HudBench, ServerNumbersReachTheWindowsAndTheLevelUpIconOpensTheStatusWindowUnfolded) {
    auto* basic = dynamic_cast<UIBasicInfoWnd*>(windows_.MakeWindow(UIBasicInfoWnd::kWindowId));
    auto* status = dynamic_cast<UIStatusWnd*>(windows_.MakeWindow(UIStatusWnd::kWindowId));
    ASSERT_NE(basic, nullptr);
    ASSERT_NE(status, nullptr);
    const size_t seen = server_.Packets().size();

    // 1999 of 2000 is 99.95 %: shown truncated to 99.9.
    Feed({Param(11, 12), Param(6, 500), Param(5, 125), LongParam(22, 2000), LongParam(1, 1999)});
    EXPECT_NE(basic->GetLevelLine().find("Exp. 99.9 %"), std::string::npos) << basic->GetLevelLine();
    EXPECT_EQ(basic->GetHpLine(), "HP. 125 / 500");
    EXPECT_EQ(basic->m_baseExpGauge->m_value, 1999);

    // Two free points: STR's cost of 2 fits exactly, AGI's 3 does not.
    Feed(StatusList(2, {10, 2, 20, 3, 30, 4, 40, 5, 50, 6, 60, 0}));
    EXPECT_TRUE(status->IsRaiseButtonShown(0));
    EXPECT_FALSE(status->IsRaiseButtonShown(1));
    EXPECT_FALSE(status->IsRaiseButtonShown(5)) << "a cost of 0 shows no arrow";
    status->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIStatusWnd::kFirstRaiseControl);
    const std::vector<Bytes> sent = Requests(0x00BB, 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (Bytes{0xBB, 0x00, 13, 0x00, 1}));
    EXPECT_GT(server_.Packets().size(), seen);

    // Folded to its title strip, then the level-up icon's click unfolds it.
    status->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIFrameWnd::kMiniButtonId);
    ASSERT_EQ(status->GetHeight(), UIStatusWnd::kBodyTop);
    Feed(Param(11, 13));
    auto* icon = Window<UINotifyLevelUpWnd>(UINotifyLevelUpWnd::kWindowId);
    ASSERT_NE(icon, nullptr) << "the level-up packet makes the icon";
    EXPECT_EQ(icon->GetWidth(), 43);
    EXPECT_EQ(icon->GetX(), windows_.GetScreenWidth() - 43);
    EXPECT_EQ(icon->GetY(), windows_.GetScreenHeight() - 43);
    icon->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UINotifyLevelUpWnd::kButtonId);
    EXPECT_EQ(windows_.GetWindow(UIStatusWnd::kWindowId), status);
    EXPECT_EQ(status->GetHeight(), UIStatusWnd::kFullHeight) << "opened unfolded";

    // A job level up puts its icon at the bottom left; its click opens the skill tree.
    Feed(Param(55, 5));
    auto* job = Window<UINotifyJobLevelUpWnd>(UINotifyJobLevelUpWnd::kWindowId);
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->GetX(), 0);
    EXPECT_EQ(job->GetY(), windows_.GetScreenHeight() - 43);
    windows_.made.clear();
    job->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UINotifyLevelUpWnd::kButtonId);
    EXPECT_EQ(windows_.made, (std::vector<int32_t>{37}));
}

TEST_F(HudBench, TheItemStripShowsTheGainAndGoesFiveSecondsAfterTheLastOne) {
    if (!HaveAnyFont()) GTEST_SKIP() << "no font is installed";
    ScopedFontMgr fonts;
    Feed(Gained(31, 2));
    auto* strip = Window<UINotifyItemObtainWnd>(UINotifyItemObtainWnd::kWindowId);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetNoticeText(), "Got Red Potion (2)");
    const int32_t textWidth = strip->GetTextWidth("Got Red Potion (2)", 18, 0, 12, false);
    EXPECT_EQ(strip->GetWidth(), UINotifyItemObtainWnd::WidthForText(textWidth));
    EXPECT_EQ(strip->GetWidth() % 28, 0);
    EXPECT_EQ(strip->GetHeight(), 32);
    EXPECT_EQ(windows_.GetWindowAt(strip->GetX() + 5, strip->GetY() + 5) == strip, false) << "never hit";

    RecordingDrawing drawing;
    drawing.Attach(*strip);
    strip->OnDraw();
    ASSERT_NE(drawing.FindText("Red Potion"), nullptr) << ::testing::PrintToString(drawing.Texts());
    EXPECT_NE(drawing.FindText("x 2"), nullptr) << "the count follows the name";
    // The count after the name is the record's: a stack's new total when the
    // answer carries one, while the notice keeps the amount gained.
    ITEM_RECORD total;
    total.SetItemId(static_cast<int32_t>(kPotion));
    total.isIdentified = 1;
    total.count = 7;
    strip->SendMsg(nullptr, UINotifyItemObtainWnd::MSG_ITEM, reinterpret_cast<intptr_t>(&total));
    drawing.Clear();
    strip->OnDraw();
    EXPECT_NE(drawing.FindText("x 7"), nullptr) << ::testing::PrintToString(drawing.Texts());
    EXPECT_EQ(strip->GetNoticeText(), "Got Red Potion (2)");
    drawing.Detach();

    clock_.Advance(3000);
    Feed(Gained(31, 3));
    EXPECT_EQ(strip->GetNoticeText(), "Got Red Potion (3)") << "the new gain replaces the notice";
    clock_.Advance(5000);
    windows_.OnProcess();
    EXPECT_EQ(windows_.GetWindow(UINotifyItemObtainWnd::kWindowId), strip) << "five seconds are not yet past";
    clock_.Advance(1);
    windows_.OnProcess();
    EXPECT_EQ(windows_.GetWindow(UINotifyItemObtainWnd::kWindowId), nullptr);
}

TEST_F(HudBench, TheStripWidthRoundsUpToWholeSteps) {
    struct Case {
        int32_t text, width;
    };
    for (const Case& c : {Case{60, 140}, Case{2, 56}, Case{0, 56}, Case{30, 84}}) {
        EXPECT_EQ(UINotifyItemObtainWnd::WidthForText(c.text), c.width) << c.text;
    }
}

TEST_F(HudBench, TheBasicWindowsTextsFollowTheirEdgeRules) {
    struct ExpCase {
        int64_t e, n;
        bool cap;
        double percent;
    };
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    const ExpCase exps[] = {
        {-5, 100, false, 0.0},   {50, 0, false, 98.0},   {7, -3, false, 87.5}, {1999, 2000, false, 99.9},
        {10, 20, true, 100.0},   {kMax, kMax, false, 100.0}, {std::numeric_limits<int64_t>::min(), 5, false, 0.0},
    };
    for (const ExpCase& c : exps)
        EXPECT_NEAR(UIBasicInfoWnd::ExperiencePercent(c.e, c.n, c.cap), c.percent, 1e-9) << c.e << " / " << c.n;

    if (!HaveAnyFont()) GTEST_SKIP() << "no font is installed";
    ScopedFontMgr fonts;
    auto* basic = dynamic_cast<UIBasicInfoWnd*>(windows_.MakeWindow(UIBasicInfoWnd::kWindowId));
    ASSERT_NE(basic, nullptr);
    basic->ChangeSize(UIBasicInfoWnd::kCompactHeight);
    RecordingDrawing drawing;
    drawing.Attach(*basic);
    // Exactly a quarter stays black; below it turns red. A maximum of 0 divides nothing.
    struct HpCase {
        int32_t hp, maxHp;
        const char* text;
        uint32_t colour;
    };
    for (const HpCase& c : {HpCase{25, 100, "25 / 100", 0x000000}, HpCase{24, 100, "24 / 100", 0x0000FF}}) {
        data_->m_hp = c.hp;
        data_->m_maxHp = c.maxHp;
        drawing.Clear();
        basic->OnDraw();
        const auto* hp = drawing.FindText(c.text);
        ASSERT_NE(hp, nullptr) << ::testing::PrintToString(drawing.Texts());
        EXPECT_EQ(hp->colour, c.colour) << c.text;
    }
    data_->m_maxHp = 0;
    data_->m_maxSp = 0;
    data_->m_maxWeight = 0;
    drawing.Clear();
    basic->OnDraw();
    EXPECT_EQ(drawing.FindText("HP"), nullptr);
    drawing.Detach();  // resizing makes a new back buffer
    basic->ChangeSize(UIBasicInfoWnd::kFullHeight);
    basic->OnDraw();  // nothing divides by the zero maxima

    // Double clicks below the title strip do not fold the panel; on it they do.
    basic->OnLBtnDblClk(10, 40);
    EXPECT_EQ(basic->GetHeight(), UIBasicInfoWnd::kFullHeight);
    basic->OnLBtnDblClk(10, 8);
    EXPECT_EQ(basic->GetHeight(), UIBasicInfoWnd::kCompactHeight);
}

// The full form's two level lines, 12 pixels apart, each end before the
// experience gauge that follows them on their row and keep within their step.
TEST_F(HudBench, TheLevelLinesEndBeforeTheirGauges) {
    if (!HaveAnyFont()) GTEST_SKIP() << "no font is installed";
    ScopedFontMgr fonts;
    auto* basic = dynamic_cast<UIBasicInfoWnd*>(windows_.MakeWindow(UIBasicInfoWnd::kWindowId));
    ASSERT_NE(basic, nullptr);
    data_->m_baseLevel = 12;
    data_->m_jobLevel = 7;
    basic->ChangeSize(UIBasicInfoWnd::kFullHeight);
    RecordingDrawing drawing;
    drawing.Attach(*basic);
    basic->OnDraw();
    // Both gauges stand at the same x (the job one is parked out of sight
    // while the job level is at its cap, as it is here).
    ASSERT_NE(basic->m_baseExpGauge, nullptr);
    const int32_t gaugeX = basic->m_baseExpGauge->GetX();
    EXPECT_EQ(gaugeX, 85);
    for (const char* line : {"Base Lv. 12", "Job Lv. 7"}) {
        const auto* drawn = drawing.FindText(line);
        ASSERT_NE(drawn, nullptr) << ::testing::PrintToString(drawing.Texts());
        EXPECT_LE(drawn->x + drawn->w, gaugeX) << line;
        EXPECT_LE(drawn->h, 12) << line;
    }
}

TEST_F(HudBench, AJobChangePlacesTheJobGaugeByTheNewJobsCap) {
    auto* basic = dynamic_cast<UIBasicInfoWnd*>(windows_.MakeWindow(UIBasicInfoWnd::kWindowId));
    ASSERT_NE(basic, nullptr);
    data_->Tables().levelCaps.jobLevelNovice = 10;
    data_->Tables().levelCaps.jobLevelBase = 50;
    data_->m_jobLevel = 10;
    data_->m_playerJob = 0;
    basic->ChangeSize(UIBasicInfoWnd::kFullHeight);
    ASSERT_NE(basic->m_jobExpGauge, nullptr);
    EXPECT_EQ(basic->m_jobExpGauge->GetX(), -200) << "parked at the novice's cap";
    data_->SetPlayerJob(7);
    EXPECT_EQ(basic->m_jobExpGauge->GetX(), 85) << "shown below the new job's cap";
}

TEST_F(HudBench, ALayoutOffASmallerScreenComesBackWhole) {
    windows_.SetScreenSize(640, 480);
    auto* basic = dynamic_cast<UIBasicInfoWnd*>(windows_.MakeWindow(UIBasicInfoWnd::kWindowId));
    auto* status = dynamic_cast<UIStatusWnd*>(windows_.MakeWindow(UIStatusWnd::kWindowId));
    ASSERT_TRUE(basic && status);
    struct Case {
        int32_t x, y, w, h;
        int32_t wantX, wantY, wantH;
    };
    LayoutRecord* record = windows_.GetLayouts().ForWindow(UIBasicInfoWnd::kWindowId);
    ASSERT_NE(record, nullptr);
    for (const Case& c : {Case{700, 500, 220, 134, 0, 0, 134}, Case{30, 40, 220, 55, 30, 40, 55},
                          Case{10, 10, 5000, -7, 0, 0, 134}, Case{420, 346, 220, 134, 420, 346, 134}}) {
        record->X() = c.x;
        record->Y() = c.y;
        record->W() = c.w;
        record->H() = c.h;
        basic->SendMsg(nullptr, UIBasicInfoWnd::MSG_LAYOUT, reinterpret_cast<intptr_t>(record));
        EXPECT_EQ(basic->GetX(), c.wantX) << c.x << "," << c.y;
        EXPECT_EQ(basic->GetY(), c.wantY) << c.x << "," << c.y;
        EXPECT_EQ(basic->GetHeight(), c.wantH) << c.x << "," << c.y;
        EXPECT_LE(basic->GetX() + basic->GetWidth(), 640);
        EXPECT_LE(basic->GetY() + basic->GetHeight(), 480);
    }
    LayoutRecord* statusRecord = windows_.GetLayouts().ForWindow(UIStatusWnd::kWindowId);
    ASSERT_NE(statusRecord, nullptr);
    statusRecord->X() = 2000;
    status->SendMsg(nullptr, UIStatusWnd::MSG_LAYOUT, reinterpret_cast<intptr_t>(statusRecord));
    EXPECT_LE(status->GetX() + status->GetWidth(), 640);
}

// A window manager that keeps the order of the windows it deletes.
class DeletionOrder : public testsupport::RecordingGameWindows {
public:
    bool DeleteWindow(int32_t id) override {
        deleted.push_back(id);
        return UIWindowMgr::DeleteWindow(id);
    }
    std::vector<int32_t> deleted;
};

TEST_F(HudBench, CloseAllDeletesInItsOrderAndFoldsThePanel) {
    DeletionOrder order;
    order.SetScreenSize(800, 600);
    UIWindowMgr* before = UIWindowMgr::ReplaceInstance(&order);
    auto window = std::make_unique<UIBasicInfoWnd>();
    window->Create(UIBasicInfoWnd::kWidth, UIBasicInfoWnd::kFullHeight);
    UIBasicInfoWnd* basic = window.get();
    order.AddWindow(std::move(window));
    ASSERT_EQ(basic->GetHeight(), UIBasicInfoWnd::kFullHeight);
    basic->SendMsg(nullptr, UIFrameWnd::kCommandMsg, 206);
    // The panel's own deletions come first, in this order (the manager may close more after them;
    // the group id 69 closes 34 as by its own id).
    const std::vector<int32_t> expected = {11, 13, 8, 321, 10, 69, 34, 27, 30, 37, 38, 88, 86, 87, 40, 59};
    ASSERT_GE(order.deleted.size(), expected.size());
    EXPECT_EQ(std::vector<int32_t>(order.deleted.begin(), order.deleted.begin() + 16), expected);
    EXPECT_EQ(basic->GetHeight(), UIBasicInfoWnd::kCompactHeight);
    InstanceSnapMgr().RemoveWindow(basic);
    order.DeleteAllWindows();
    order.ProcessPostDeletes();
    UIWindowMgr::ReplaceInstance(before);
}

// The chat-room button is refused while a shop of either kind is being set
// up or is open, the buying shop's two windows (174, 176) as the vending
// shop's (41, 45); otherwise it opens the chat room and then closes it.
TEST_F(HudBench, TheChatRoomButtonWaitsForEveryShopWindow) {
    auto* basic = dynamic_cast<UIBasicInfoWnd*>(windows_.MakeWindow(UIBasicInfoWnd::kWindowId));
    ASSERT_NE(basic, nullptr);
    constexpr int32_t kChatRoomButton = 198, kChatRoom = 27;
    for (int32_t shop : {41, 45, 174, 176}) {
        SCOPED_TRACE(shop);
        ASSERT_NE(windows_.MakeWindow(shop), nullptr);
        windows_.boxTexts.clear();
        basic->SendMsg(nullptr, UIFrameWnd::kCommandMsg, kChatRoomButton);
        EXPECT_EQ(windows_.boxTexts, std::vector<std::string>{MsgStr(587)});
        EXPECT_EQ(windows_.GetWindow(kChatRoom), nullptr);
        windows_.DeleteWindow(shop);
        windows_.ProcessPostDeletes();
    }
    windows_.boxTexts.clear();
    basic->SendMsg(nullptr, UIFrameWnd::kCommandMsg, kChatRoomButton);
    EXPECT_TRUE(windows_.boxTexts.empty());
    EXPECT_NE(windows_.GetWindow(kChatRoom), nullptr);
    basic->SendMsg(nullptr, UIFrameWnd::kCommandMsg, kChatRoomButton);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(kChatRoom), nullptr);
}

// The guild command opens and closes window 59 whether or not the character
// is in a guild; it never opens the guide (212).
TEST_F(HudBench, TheGuildCommandTogglesTheGuildWindow) {
    auto* basic = dynamic_cast<UIBasicInfoWnd*>(windows_.MakeWindow(UIBasicInfoWnd::kWindowId));
    ASSERT_NE(basic, nullptr);
    const int32_t savedGuild = g_guildInfo.guildId;
    for (int32_t guild : {0, 7}) {
        SCOPED_TRACE(guild);
        g_guildInfo.guildId = guild;
        basic->SendMsg(nullptr, UIFrameWnd::kCommandMsg, 357);
        EXPECT_NE(windows_.GetWindow(59), nullptr);
        EXPECT_EQ(windows_.GetWindow(212), nullptr);
        basic->SendMsg(nullptr, UIFrameWnd::kCommandMsg, 357);
        windows_.ProcessPostDeletes();
        EXPECT_EQ(windows_.GetWindow(59), nullptr);
    }
    g_guildInfo.guildId = savedGuild;
}

TEST_F(HudBench, TheStatusWindowShowsArrowsByCostAndFoldsWithoutTips) {
    if (!HaveAnyFont()) GTEST_SKIP() << "no font is installed";
    ScopedFontMgr fonts;
    auto* status = dynamic_cast<UIStatusWnd*>(windows_.MakeWindow(UIStatusWnd::kWindowId));
    ASSERT_NE(status, nullptr);
    struct Case {
        int32_t points, cost;
        bool shown;
    };
    for (const Case& c : {Case{5, 5, true}, Case{4, 5, false}, Case{9, 0, false}, Case{0, 1, false}}) {
        data_->m_statusPoints = c.points;
        data_->m_statRaiseCosts[3] = c.cost;
        status->SendMsg(nullptr, UIStatusWnd::MSG_PLACE_BUTTONS);
        EXPECT_EQ(status->IsRaiseButtonShown(3), c.shown) << c.points << " points, cost " << c.cost;
    }
    for (auto [motion, text] : {std::pair{2000, "0"}, std::pair{1500, "50"}, std::pair{1999, "0"}}) {
        data_->m_derivedValues[12] = motion;
        EXPECT_EQ(status->GetAttackSpeedText(), text) << motion;
    }
    // Folded, only the title strip paints and no stat tip answers.
    status->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIFrameWnd::kMiniButtonId);
    ASSERT_EQ(status->GetHeight(), 17);
    RecordingDrawing drawing;
    drawing.Attach(*status);
    status->OnDraw();
    const std::string title = MsgStr(105);
    EXPECT_EQ(drawing.Texts(), (std::vector<std::string>{title, title})) << "the title alone, no stat values";
    mode_.HideBalloonText();
    status->OnMouseHover(15, 30);
    EXPECT_EQ(mode_.GetBalloon(), nullptr) << "the tool-tip zones lie below the strip";
    // Unfolded, the first zone (STR's label) answers with its tip, a balloon of style 1.
    drawing.Detach();  // resizing makes a new back buffer
    status->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIFrameWnd::kMiniButtonId);
    ASSERT_EQ(status->GetHeight(), 120);
    status->OnMouseHover(15, 30);
    ASSERT_NE(mode_.GetBalloon(), nullptr);
    EXPECT_EQ(mode_.GetBalloon()->m_style, 1);
    mode_.HideBalloonText();
}

TEST_F(HudBench, TheMenuCountsHalfRowsAnswersItsTargetAndFlipsAtTheCorner) {
    auto open = [this](int32_t target) {
        windows_.DeleteWindow(UIMenuWnd::kWindowId);
        windows_.ProcessPostDeletes();
        UIWindow* menu = windows_.MakeWindow(UIMenuWnd::kWindowId);
        menu->SendMsg(nullptr, UIMenuWnd::kClearMsg);
        menu->SendMsg(nullptr, UIMenuWnd::kAddEntryMsg, reinterpret_cast<intptr_t>("A"));
        menu->SendMsg(nullptr, UIMenuWnd::kAddSeparatorMsg);
        menu->SendMsg(nullptr, UIMenuWnd::kAddEntryMsg, reinterpret_cast<intptr_t>("B"));
        menu->SendMsg(nullptr, UIMenuWnd::kSetTargetMsg, target);
        menu->SendMsg(nullptr, UIMenuWnd::kFitMsg);
        return dynamic_cast<UIMenuWnd*>(menu);
    };
    UIMenuWnd* menu = open(800);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetRows(), (std::vector<std::string>{"A", "A", "-", "B", "B"}));
    EXPECT_EQ(menu->GetHeight(), 35);
    // Its widest line and 6 pixels, at least 20: lines of one letter give 20.
    EXPECT_EQ(menu->GetWidth(), 20);
    struct Row {
        int32_t y, entry;
    };
    for (const Row& r : {Row{0, 0}, Row{13, 0}, Row{14, -1}, Row{21, 1}, Row{27, 1}, Row{34, 1}})
        EXPECT_EQ(menu->EntryOfRow(menu->HitTestRow(2, r.y)), r.entry) << r.y;

    // The target window hears the entry's index; the menu closes.
    windows_.MakeWindow(800);
    windows_.calls.clear();
    menu->OnLBtnUp(2, 23);
    ASSERT_EQ(windows_.calls.size(), 1u);
    EXPECT_EQ(windows_.calls[0].id, 800);
    EXPECT_EQ(windows_.calls[0].message, UIMenuWnd::kChosenMsg);
    EXPECT_EQ(windows_.calls[0].a, 1);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(UIMenuWnd::kWindowId), nullptr);

    // Without a target the game mode hears it; a separator keeps the menu open.
    menu = open(UIMenuWnd::kNoTarget);
    mode_.messages.clear();
    menu->OnLBtnUp(2, 16);
    EXPECT_TRUE(mode_.messages.empty());
    EXPECT_EQ(windows_.GetWindow(UIMenuWnd::kWindowId), menu);
    menu->OnLBtnUp(2, 3);
    ASSERT_FALSE(mode_.messages.empty());
    EXPECT_EQ(mode_.messages.back(), (std::pair<int32_t, intptr_t>{UIMenuWnd::kModeChosenMsg, 0}));
    windows_.ProcessPostDeletes();

    // Opened at the bottom-right corner it opens up and to the left of the pointer.
    menu = open(UIMenuWnd::kNoTarget);
    const int32_t sw = windows_.GetScreenWidth(), sh = windows_.GetScreenHeight();
    menu->Move(sw - 3, sh - 3);
    EXPECT_EQ(menu->GetX(), sw - 3 - menu->GetWidth() - 2);
    EXPECT_EQ(menu->GetY(), sh - 3 - menu->GetHeight() - 2);
    menu->Move(10, 10);
    EXPECT_EQ(menu->GetX(), 10);
}

TEST_F(HudBench, TheParameterStripCountsATwoPlacePieceOnceAndDrawsItsArrows) {
    ItemDescTable()[kHelm].params = {4, 10};
    ItemDescTable()[kBow].params = {30, 1};
    ItemDescTable()[kCrossbow].params = {25, 6};
    ItemDescTable()[kRing].params = {1, 2, 3};  // not two values: counts nothing
    auto worn = [](int32_t id, uint32_t location) {
        ITEM_RECORD item;
        item.SetItemId(id);
        item.type = 4;
        item.isIdentified = 1;
        item.count = 1;
        item.wearLocation = location;
        item.wornLocation = location;
        return item;
    };
    data_->SetEquipItemAt(0, worn(kHelm, 0x100));
    data_->SetEquipItemAt(1, worn(kBow, 0x22));  // both hands: two places
    data_->SetEquipItemAt(5, worn(kBow, 0x22));
    data_->SetEquipItemAt(3, worn(kRing, 0x08));
    ITEM_RECORD carried = worn(kCrossbow, 0x22);
    carried.index = 40;
    carried.wornLocation = 0;
    data_->AddInventoryItem(carried, false);

    auto* strip = dynamic_cast<UIItemParamChangeDisplayWnd*>(windows_.MakeWindow(UIItemParamChangeDisplayWnd::kWindowId));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetCurrent(), (std::array<int32_t, 2>{34, 11})) << "the bow counted once";
    const std::string crossbow = std::to_string(kCrossbow);
    strip->SendMsg(nullptr, UIItemParamChangeDisplayWnd::MSG_COMPARE, reinterpret_cast<intptr_t>(crossbow.c_str()), 1);
    EXPECT_EQ(strip->GetNew(), (std::array<int32_t, 2>{29, 16})) << "the crossbow replaces the bow";

    strip->OnDraw();
    auto pixel = [strip](int32_t x, int32_t y) {
        const CDCBitmap* dc = strip->GetDC();
        return dc->Pixels()[static_cast<size_t>(y) * dc->m_width + static_cast<size_t>(x)] & 0xFFFFFFu;
    };
    EXPECT_EQ(pixel(94, 12), 0x0000FFu) << "first value falls: a blue arrow down";
    EXPECT_NE(pixel(90, 18), 0x0000FFu) << "the point is narrow at the bottom";
    EXPECT_EQ(pixel(226, 18), 0xFF0000u) << "second value rises: a red arrow up";
    EXPECT_NE(pixel(222, 12), 0xFF0000u) << "the point is narrow at the top";

    // The same values draw a level grey bar; an item without two values adds nothing.
    const std::string ring = std::to_string(kRing);
    strip->SendMsg(nullptr, UIItemParamChangeDisplayWnd::MSG_COMPARE, reinterpret_cast<intptr_t>(ring.c_str()), 1);
    EXPECT_EQ(strip->GetNew(), strip->GetCurrent());
    strip->OnDraw();
    EXPECT_EQ(pixel(94, 15), 0x505050u);
    EXPECT_EQ(pixel(226, 15), 0x505050u);

    // The worn equipment changes: the client data asks for a new comparison.
    data_->SetEquipItemAt(0, ITEM_RECORD{});
    strip->SendMsg(nullptr, UIItemParamChangeDisplayWnd::MSG_REFRESH);
    EXPECT_EQ(strip->GetCurrent(), (std::array<int32_t, 2>{30, 1}));
}

TEST_F(HudBench, SkillDescriptionsAndRenamesTakeTheirFallbacks) {
    if (!HaveAnyFont()) GTEST_SKIP() << "no font is installed";
    ScopedFontMgr fonts;
    auto* describe = dynamic_cast<UISkillDescribeWnd*>(windows_.MakeWindow(UISkillDescribeWnd::kWindowId));
    ASSERT_NE(describe, nullptr);
    // A skill the data script cannot describe: the fallback line, the close button shown.
    EXPECT_EQ(describe->SendMsg(nullptr, UISkillDescribeWnd::kMsgShow, 9999, 0, 0, 0), 0);
    ASSERT_NE(describe->GetViewer(), nullptr);
    EXPECT_GE(describe->GetViewer()->GetItemCount(), 1);
    EXPECT_EQ(describe->GetHeight(), 18 * describe->GetViewer()->GetItemCount() + 10);
    EXPECT_EQ(describe->SendMsg(nullptr, UISkillDescribeWnd::kMsgShow, 9999, 0, 0, 1), -1) << "the same skill";
    EXPECT_EQ(describe->GetSkillId(), 9999);

    auto* rename = dynamic_cast<UISkillNameChangeWnd*>(windows_.MakeWindow(UISkillNameChangeWnd::kWindowId));
    ASSERT_NE(rename, nullptr);
    ASSERT_NE(rename->GetEdit(), nullptr);
    // No skill set: OK sends nothing and closes.
    mode_.messages.clear();
    rename->GetEdit()->SetText("Quick Strike");
    rename->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UISkillNameChangeWnd::kOkControl);
    EXPECT_TRUE(mode_.messages.empty());
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(UISkillNameChangeWnd::kWindowId), nullptr);

    // A skill with an emptied name: Enter (the default control) sends nothing and closes.
    rename = dynamic_cast<UISkillNameChangeWnd*>(windows_.MakeWindow(UISkillNameChangeWnd::kWindowId));
    ASSERT_NE(rename, nullptr);
    rename->SendMsg(nullptr, UISkillNameChangeWnd::kMsgSetSkill, 28);
    rename->GetEdit()->SetText("");
    rename->SendMsg(nullptr, 0);
    EXPECT_TRUE(mode_.messages.empty());
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(UISkillNameChangeWnd::kWindowId), nullptr);

    // A name given: the mode hears the skill and the text.
    rename = dynamic_cast<UISkillNameChangeWnd*>(windows_.MakeWindow(UISkillNameChangeWnd::kWindowId));
    rename->SendMsg(nullptr, UISkillNameChangeWnd::kMsgSetSkill, 28);
    rename->GetEdit()->SetText("Mend");
    rename->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UISkillNameChangeWnd::kOkControl);
    ASSERT_EQ(mode_.messages.size(), 1u);
    EXPECT_EQ(mode_.messages[0], (std::pair<int32_t, intptr_t>{UISkillNameChangeWnd::kModeRenameMsg, 28}));

    // The list dialog closes on either button.
    for (int32_t control : {UIToolTipWnd::kOkControl, UIToolTipWnd::kCancelControl}) {
        UIWindow* list = windows_.MakeWindow(UIToolTipWnd::kWindowId);
        ASSERT_NE(list, nullptr);
        list->SendMsg(nullptr, UIFrameWnd::kCommandMsg, control);
        windows_.ProcessPostDeletes();
        EXPECT_EQ(windows_.GetWindow(UIToolTipWnd::kWindowId), nullptr) << control;
    }
}

}  // namespace
