// The achievement, tracing, attendance and mileage windows on the handler
// bench: the listener's packets fill and open them, the player's clicks go
// through the real windows, and their requests reach the listener.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "3dlib/dc.h"
#include "base/bytewriter.h"
#include "base/msgstringtable.h"
#include "clientdata/checkattendancemgr.h"
#include "clientdata/clientdata.h"
#include "contents/achievement/achievementmgr.h"
#include "platform/clock.h"
#include "support/handlerbench.h"
#include "support/message_table.h"
#include "support/recording_renderer.h"
#include "support/sampleworld_parts.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uitextbutton.h"
#include "ui/controls/uitoggle.h"
#include "ui/windowlayouts.h"
#include "ui/windows/uiachievementwnd.h"
#include "ui/windows/uiachtracingwnd.h"
#include "ui/windows/uicheckattendancewnd.h"
#include "ui/windows/uimenuiconwnd.h"
#include "ui/windows/uimileagewnd.h"

namespace {

using testsupport::Bytes;

// "유저인터페이스" as the folder's name on the disk.
constexpr const char* kAchUiOnDisk = "data/texture/\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98"
                                     "\xEC\x9D\xB4\xEC\x8A\xA4/";

// Tab 1, sub-tab 0 holds four achievements and an id the script never
// describes; tab 2 files one achievement under its first and one under its
// last sub-tab. The first line of "Bridge Mender" links to "Marsh Wader".
constexpr const char* kAchWindowScript = R"(
function main()
  InsertAchieveInfo(11, 'Lantern Lighter', 'light the lanterns', 'Light every lantern of the square.', 10)
  InsertAchieveResource(11, 'lanterns lit', 3, -1)
  InsertAchieveUIType(11, 1, 'lantern')
  InsertAchieveRewardItem(11, 501)
  SetAchieveIDByTab(11, 1, 0)
  InsertAchieveInfo(12, 'Bridge Mender', 'mend the bridges', 'Mend the old bridges.', 20)
  for i = 1, 12 do InsertAchieveResource(12, 'bridge ' .. i, 1, i == 1 and 25 or -1) end
  InsertAchieveUIType(12, 0, 'bridge')
  InsertAchieveRewardItem(12, 501)
  SetAchieveIDByTab(12, 1, 0)
  InsertAchieveInfo(13, 'Bell Ringer', 'ring the bell', 'Ring the bell at noon.', 5)
  InsertAchieveRewardTitle(13, 900)
  SetAchieveIDByTab(13, 1, 0)
  InsertAchieveInfo(14, 'Well Walker', 'walk round the well', 'Walk round the well.', 5)
  SetAchieveIDByTab(14, 1, 0)
  SetAchieveIDByTab(99, 1, 0)
  InsertAchieveInfo(21, 'Reed Runner', 'run through the reeds', 'Run through the reeds.', 5)
  SetAchieveIDByTab(21, 2, 0)
  InsertAchieveInfo(25, 'Marsh Wader', 'wade the marsh', 'Wade across the marsh.', 5)
  SetAchieveIDByTab(25, 2, 5)
  return true, 'good'
end
)";

constexpr const char* kAchAttendanceScript = R"(
function main()
  InsertCheckAttendanceConfig(20260101, 20991231)
  for day = 1, 10 do InsertCheckAttendanceReward(day, 501, day) end
  return true, 'good'
end
)";

struct AchRecord {
    uint32_t id;
    uint8_t completed;
    std::array<uint32_t, 10> counters;
    uint32_t time;
    uint8_t rewardTaken;
};

Bytes AchListPacket(const std::vector<AchRecord>& records) {
    ByteWriter w;
    w.U16(0x0A23).U16(0).U32(static_cast<uint32_t>(records.size())).U32(55).U16(2).U32(30).U32(120);
    for (const AchRecord& a : records) {
        w.U32(a.id).U8(a.completed);
        for (uint32_t counter : a.counters) w.U32(counter);
        w.U32(a.time).U8(a.rewardTaken);
    }
    Bytes packet = w.Take();
    packet[2] = static_cast<uint8_t>(packet.size());
    packet[3] = static_cast<uint8_t>(packet.size() >> 8);
    return packet;
}

Bytes AchOpenUiPacket(uint8_t kind, uint32_t value) { return ByteWriter().U16(0x0AE2).U8(kind).U32(value).Take(); }

Bytes AchMileagePacket(uint8_t shown, uint8_t background, uint32_t points, uint32_t elapsed) {
    return ByteWriter().U16(0x0A15).U8(shown).U8(background).U32(points).U32(elapsed).Take();
}

uint32_t AchPixel(const UIWindow& window, int x, int y) {
    const CDCBitmap* dc = window.GetDC();
    return dc->Pixels()[static_cast<size_t>(y) * dc->m_width + x] & 0xFFFFFF;
}

class AchievementWindowsTest : public testsupport::HandlerBench {
protected:
    static constexpr int32_t kIds[] = {UIAchievementWnd::kWindowId, UIAchTracingWnd::kWindowId,
                                       UICheckAttendanceWnd::kWindowId, UIMileageWnd::kWindowId,
                                       UIMenuIconWnd::kWindowId};
    void SetUp() override {
        HandlerBench::SetUp();
        if (HasFatalFailure()) return;
        for (const auto& pictures : {sample::SampleAchievementPictures(), sample::SampleMenuIconPictures()})
            for (auto [name, bytes] : pictures) {
                std::replace(name.begin(), name.end(), '\\', '/');
                dir_.Write(kAchUiOnDisk + name, bytes);
            }
        dir_.Write("system/Achievement_list.lub", kAchWindowScript);
        dir_.Write("System/CheckAttendance.lub", kAchAttendanceScript);
        CAchievementMgr::DestroyInstance();
        ASSERT_TRUE(CAchievementMgr::CreateInstance());
        CCheckAttendanceMgr::DestroyInstance();
        ASSERT_TRUE(CCheckAttendanceMgr::CreateInstance());
        RegisterAchievementWindows();
        RegisterAchTracingWindow();
        RegisterCheckAttendanceWindow();
        RegisterMileageWindow();
        RegisterMenuIconWindow();
        for (int32_t id : kIds) {
            windows_.realIds.insert(id);
            windows_.DeleteWindow(id);
        }
        windows_.ProcessPostDeletes();
        UIMileageWnd::SetShownByOption(true);
    }
    void TearDown() override {
        for (int32_t id : kIds) {
            windows_.DeleteWindow(id);
            UIWindowMgr::RegisterWindow(id, nullptr);
        }
        windows_.ProcessPostDeletes();
        data_->m_tracedAchievements.clear();
        data_->m_mileageValues = {};
        CAchievementMgr::DestroyInstance();
        CCheckAttendanceMgr::DestroyInstance();
        HandlerBench::TearDown();
    }
    // The standing of tab 1: 13, 14 and 11 completed in that order (11's
    // reward waits, 13's was taken, 14 has none), 12 open.
    void FeedStanding() {
        Feed(AchListPacket({{11, 1, {3}, 300, 0}, {12, 0, {1}, 0, 0}, {13, 1, {}, 100, 1}, {14, 1, {}, 200, 0}}));
    }
    UIAchievementWnd* Achievements() { return dynamic_cast<UIAchievementWnd*>(windows_.GetWindow(270)); }
    UIAchTracingWnd* Tracing() { return dynamic_cast<UIAchTracingWnd*>(windows_.GetWindow(271)); }
    UICheckAttendanceWnd* Attendance() { return dynamic_cast<UICheckAttendanceWnd*>(windows_.GetWindow(328)); }
    UIMileageWnd* Mileage() { return dynamic_cast<UIMileageWnd*>(windows_.GetWindow(267)); }
    void MenuCommand(int32_t icon) {
        if (!windows_.GetWindow(UIMenuIconWnd::kWindowId)) windows_.MakeWindow(UIMenuIconWnd::kWindowId);
        windows_.GetWindow(UIMenuIconWnd::kWindowId)->SendMsg(nullptr, UIMenuIconWnd::kCommandMsg, icon);
    }
    // How many requests of an id the listener read: a mileage request sent
    // after them comes behind them on the connection.
    size_t SentCount(uint16_t id) {
        UIMileageWnd probe;
        probe.OnLBtnUp(0, 0);
        Requests(UIMileageWnd::kRequestId, ++probes_);
        const std::vector<Bytes> packets = server_.Packets();
        return static_cast<size_t>(std::count_if(packets.begin(), packets.end(), [id](const Bytes& p) {
            return p.size() >= 2 && (p[0] | p[1] << 8) == id;
        }));
    }
    static void Press(UIWindow* control) {
        control->OnLBtnDown(2, 2);
        control->OnLBtnUp(2, 2);
    }
    ScopedRecordingRenderer renderer_{640, 480};
    size_t probes_ = 0;
};

}  // namespace

TEST_F(AchievementWindowsTest, TheMenuOpensTheOverviewAndTheListClaimsAndTraces) {
    FeedStanding();
    MenuCommand(457);
    UIAchievementWnd* window = Achievements();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetTab(), 0);
    EXPECT_TRUE(window->GetSummary()->GetShow());
    EXPECT_FALSE(window->GetList()->GetShow());
    // The two latest: 11 (the latest) on the first name button, 14 on the second.
    ASSERT_EQ(window->GetSummary()->Recent().size(), 2u);
    EXPECT_EQ(window->GetSummary()->GetNameButton(0)->GetCaption(), "Lantern Lighter");
    EXPECT_EQ(window->GetSummary()->GetNameButton(1)->GetCaption(), "Well Walker");
    EXPECT_EQ(window->GetSummary()->GetGauge(0)->GetValue(), 3);
    EXPECT_EQ(window->GetSummary()->GetGauge(0)->GetMaximum(), 6) << "every described achievement";

    // Tab 2 (below the overview's header) opens three of its six sub-tab rows.
    UIAchTab* tabs = window->GetTabColumn();
    tabs->OnLBtnDown(10, 2 * 40 + 5);
    tabs->OnLBtnUp(10, 2 * 40 + 5);
    EXPECT_EQ(window->GetTab(), 2);
    EXPECT_EQ(window->GetSubTab(), -1);
    int32_t tab = 0, subTab = 0;
    for (int32_t row = 0; row < 3; ++row) {
        ASSERT_TRUE(tabs->FindTabAt(10, 3 * 40 + row * 26 + 5, tab, subTab));
        EXPECT_EQ(std::make_pair(tab, subTab), std::make_pair(2, row));
    }
    ASSERT_TRUE(tabs->FindTabAt(10, 3 * 40 + 3 * 26 + 5, tab, subTab));
    EXPECT_EQ(std::make_pair(tab, subTab), std::make_pair(3, -1)) << "the next tab follows the three rows";
    EXPECT_EQ(tabs->GetScrollBar()->GetRangeMax(), 3);
    tabs->OnWheel(-120);
    EXPECT_EQ(tabs->GetFirstRow(), 1);
    tabs->SendMsg(tabs->GetScrollBar(), UIScrollBar::MSG_VPAGE_FORWARD);
    EXPECT_EQ(tabs->GetFirstRow(), 3) << "a page is two rows, held at the last three";
    EXPECT_FALSE(tabs->FindTabAt(10, 2000, tab, subTab)) << "below the last tab";

    // Tab 1: completed by time, then open; the undescribed id the tab files
    // is given an empty record by the listing and stays as an open entry.
    window->SendMsg(nullptr, achievementui::kTabSelectedMsg, 1, 0);
    UIAchListWnd* list = window->GetList();
    EXPECT_EQ(list->Ids(), (std::vector<int32_t>{13, 14, 11, 12, 99}));
    EXPECT_EQ(window->GetView()->GetShownId(), 13);
    EXPECT_FALSE(window->GetView()->GetClaimButton()->GetShow()) << "its reward was taken";
    list->OnLBtnDown(100, 2 * 81 + 20);
    list->OnLBtnUp(100, 2 * 81 + 20);
    UIAchViewWnd* view = window->GetView();
    ASSERT_EQ(view->GetShownId(), 11);
    UIBitmapButton* claim = view->GetClaimButton();
    EXPECT_TRUE(claim->GetShow());
    EXPECT_FALSE(claim->IsDisabled());
    Press(claim);
    EXPECT_EQ(Requests(0x0A25, 1).front(), (Bytes{0x25, 0x0A, 11, 0, 0, 0}));

    Feed(ByteWriter().U16(0x0A26).U8(0).U32(11).Take());
    EXPECT_FALSE(claim->GetShow()) << "the answer updates the view";

    // The open achievement offers its claim drawn disabled, and sends nothing.
    list->Select(3);
    ASSERT_EQ(view->GetShownId(), 12);
    EXPECT_TRUE(claim->GetShow());
    EXPECT_TRUE(claim->IsDisabled());
    Press(claim);
    view->SendMsg(claim, controls::kMsgCommand, UIAchViewWnd::kClaimButtonId);
    EXPECT_EQ(SentCount(0x0A25), 1u) << "no second claim";

    // The trace button over the third row traces 11 and opens the tracing window.
    Press(list->GetTraceButton(2));
    ASSERT_NE(Tracing(), nullptr);
    windows_.Render();
    EXPECT_EQ(Tracing()->GetTitleButton(0)->GetCaption(), "\xA1\xDC [Lantern Lighter]");
    EXPECT_TRUE(Tracing()->GetTitleButton(0)->GetShow());
    EXPECT_FALSE(Tracing()->GetTitleButton(1)->GetShow());
}

TEST_F(AchievementWindowsTest, TheDetailViewShowsObjectivesAndFollowsItsLinks) {
    FeedStanding();
    UIAchievementWnd* window = dynamic_cast<UIAchievementWnd*>(windows_.MakeWindow(270));
    ASSERT_NE(window, nullptr);
    window->ShowAchievement(12);
    EXPECT_EQ(window->GetTab(), 1);
    UIAchViewWnd* view = window->GetView();
    ASSERT_EQ(view->GetShownId(), 12);
    // Twelve lines in the script, ten shown; the first is done and struck through.
    for (int32_t k = 0; k < UIAchViewWnd::kObjectiveLines; ++k) EXPECT_TRUE(view->GetObjective(k)->GetShow()) << k;
    EXPECT_TRUE(view->GetObjective(0)->m_strike);
    EXPECT_FALSE(view->GetObjective(1)->m_strike);
    EXPECT_EQ(view->GetObjective(0)->m_linkId, 25);

    // The linked achievement lies under tab 2's last sub-tab: the tab, the
    // sub-tab rows and the list follow.
    view->GetObjective(1)->OnLBtnDown(2, 2);
    EXPECT_EQ(window->GetTab(), 1) << "a line without a link does nothing";
    view->GetObjective(0)->OnLBtnDown(2, 2);
    EXPECT_EQ(window->GetTab(), 2);
    EXPECT_EQ(window->GetSubTab(), 5);
    EXPECT_EQ(window->GetTabColumn()->GetFirstRow(), 3);
    EXPECT_EQ(window->GetList()->GetSelected(), 0);
    EXPECT_EQ(view->GetShownId(), 25);

    // Counter lines: at the target struck through, part way in orange.
    window->ShowAchievement(11);
    EXPECT_EQ(view->GetObjective(0)->Lines().front(), "lanterns lit ( 3 / 3 )");
    EXPECT_TRUE(view->GetObjective(0)->m_strike);
    EXPECT_EQ(view->GetObjectiveGauge(0)->GetValue(), 3);
    EXPECT_TRUE(view->GetRewardIcon(2)->GetShow());
    EXPECT_EQ(view->GetRewardIcon(2)->GetItemId(), 501);
    EXPECT_FALSE(view->GetRewardIcon(0)->GetShow());

    // An id no tab files changes nothing; the filter of waiting rewards
    // keeps 11 (its reward waits) and the open 12 and 99.
    window->ShowAchievement(77);
    EXPECT_EQ(window->GetTab(), 1);
    window->GetUpper()->SendMsg(window->GetUpper()->m_radios[1], controls::kMsgCommand, 199, 1);
    EXPECT_EQ(window->GetUpper()->m_filter, 1);
    EXPECT_EQ(window->GetList()->Ids(), (std::vector<int32_t>{11, 12, 99}));
    EXPECT_EQ(window->GetView()->GetShownId(), 11) << "the list's first entry is selected again";
}

TEST_F(AchievementWindowsTest, TheListShowsEveryIdOfItsCategoryMap) {
    FeedStanding();
    UIAchievementWnd* window = dynamic_cast<UIAchievementWnd*>(windows_.MakeWindow(270));
    ASSERT_NE(window, nullptr);
    UIAchListWnd* list = window->GetList();
    // A map that holds an id no script described: it is an open entry like any other.
    AchievementInfo bridge;
    ASSERT_TRUE(InstanceCAchievementMgr()->GetAchievementInfo(12, bridge));
    const AchievementCategory category{{12, bridge}, {77, AchievementInfo{}}};
    list->SetList(category, 0);
    EXPECT_EQ(list->Ids(), (std::vector<int32_t>{12, 77}));
    list->SetList(category, 1);
    EXPECT_EQ(list->Ids(), (std::vector<int32_t>{12, 77})) << "both are open";
    // The window's own map again before this one goes.
    window->SendMsg(nullptr, achievementui::kTabSelectedMsg, 1, 0);
    EXPECT_EQ(list->Ids().back(), 99);
}

TEST_F(AchievementWindowsTest, GaugesDrawBordersAtZeroAndFillAtTheirMaximum) {
    UICustomGageBar gauge;
    gauge.Create(54, 10);
    gauge.SetColours(0x0000FF, 0xFFFFFF, 0x00FF00, 0xFF0000);
    struct Case {
        int32_t value, maximum, fill;
    };
    for (const Case& c : {Case{0, 100, 0}, Case{100, 100, 50}, Case{50, 100, 25}, Case{0, 0, 0}, Case{7, 3, 0}})
        EXPECT_EQ((gauge.SetValues(c.value, c.maximum), gauge.FillWidth()), c.fill) << c.value << "/" << c.maximum;

    gauge.SetValues(0, 100);
    gauge.OnDraw();
    const uint32_t background = AchPixel(gauge, 20, 4);
    EXPECT_NE(AchPixel(gauge, 0, 0), background) << "the outer border";
    EXPECT_NE(AchPixel(gauge, 1, 1), background) << "the inner border";
    EXPECT_EQ(AchPixel(gauge, 2, 4), background) << "no fill at 0";
    gauge.SetValues(100, 100);
    gauge.OnDraw();
    EXPECT_NE(AchPixel(gauge, 2, 4), background);
    EXPECT_EQ(AchPixel(gauge, 51, 4), AchPixel(gauge, 2, 4)) << "the whole inner width";
    const uint32_t fill = AchPixel(gauge, 2, 4);
    gauge.SetValues(9, 3);
    gauge.OnDraw();
    EXPECT_NE(AchPixel(gauge, 2, 4), fill) << "a value above its maximum draws nothing";
}

TEST_F(AchievementWindowsTest, TracingHoldsThreeCutsLinesAndKeepsItsPlace) {
    ScopedMessageTable texts({{2680, "Three at most."}});
    FeedStanding();
    for (int32_t id : {11, 12, 13}) ASSERT_TRUE(data_->ToggleAchievementTrace(id)) << id;
    EXPECT_FALSE(data_->ToggleAchievementTrace(14));
    EXPECT_EQ(data_->m_tracedAchievements.size(), 3u);
    EXPECT_EQ(windows_.chatLines.back(), "Three at most.");

    // Lines of 41 bytes or more are cut before the counts, at the byte
    // count even inside a double-byte character.
    AchievementInfo info;
    info.uiType = 1;
    info.resources = {{std::string(38, 'a'), 5, -1}, {std::string(34, 'b') + "\xB0\xA1\xB0\xA1", 5, -1}, {"c", 5, -1}};
    ASSERT_TRUE(InstanceCAchievementMgr()->InsertInfo(31, "Long Lines", "", "", 1).ok);
    for (const AchievementResource& line : info.resources)
        InstanceCAchievementMgr()->InsertResource(31, line.text, line.goal, line.refId);
    InstanceCAchievementMgr()->SetUIType(31, 1, "lantern");
    data_->ToggleAchievementTrace(13);
    ASSERT_TRUE(data_->ToggleAchievementTrace(31));
    const CTracedAchievement& traced = data_->m_tracedAchievements.back();
    ASSERT_EQ(traced.lines.size(), 3u);
    EXPECT_EQ(traced.lines[0].text, "- " + std::string(35, 'a') + "...(0/5)");
    EXPECT_EQ(traced.lines[1].text, "- " + std::string(34, 'b') + "\xB0...(0/5)") << "35 bytes, half a character";
    EXPECT_EQ(traced.lines[2].text, "- c (0/5)");

    // The window: a title folds and unfolds; the arrow opens the achievement window there.
    UIAchTracingWnd* tracing = dynamic_cast<UIAchTracingWnd*>(windows_.MakeWindow(271));
    ASSERT_NE(tracing, nullptr);
    tracing->SendMsg(nullptr, UIFrameWnd::kLinkClickMsg, UIAchTracingWnd::kTitleButtonId, 12);
    EXPECT_EQ(data_->m_tracedAchievements[1].expanded, 1);
    tracing->SendMsg(nullptr, UIFrameWnd::kLinkClickMsg, UIAchTracingWnd::kOpenButtonId, 12);
    ASSERT_NE(Achievements(), nullptr);
    EXPECT_EQ(Achievements()->GetView()->GetShownId(), 12);

    // Its place is kept in the window manager's record; an invalid one gives way to the default.
    tracing->Move(333, 222);
    tracing->StoreInfo();
    windows_.DeleteWindow(271);
    windows_.ProcessPostDeletes();
    tracing = dynamic_cast<UIAchTracingWnd*>(windows_.MakeWindow(271));
    ASSERT_NE(tracing, nullptr);
    EXPECT_EQ(std::make_pair(tracing->GetX(), tracing->GetY()), std::make_pair(333, 222));
    windows_.DeleteWindow(271);
    windows_.ProcessPostDeletes();
    windows_.GetLayouts().ForWindow(271)->X() = windows_.GetScreenWidth();
    tracing = dynamic_cast<UIAchTracingWnd*>(windows_.MakeWindow(271));
    ASSERT_NE(tracing, nullptr);
    EXPECT_EQ(std::make_pair(tracing->GetX(), tracing->GetY()),
              std::make_pair(windows_.GetScreenWidth() - 350, (windows_.GetScreenHeight() - 150) / 2));

    // Removing the last traced entry closes the window.
    for (int32_t id : {11, 12}) data_->ToggleAchievementTrace(id);
    EXPECT_NE(Tracing(), nullptr);
    data_->ToggleAchievementTrace(31);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(Tracing(), nullptr);

    // Lines shown by name alone are cut at 40 bytes the same way.
    ASSERT_TRUE(InstanceCAchievementMgr()->InsertInfo(32, "Named Lines", "", "", 1).ok);
    InstanceCAchievementMgr()->InsertResource(32, std::string(39, 'n') + "\xB0\xA1", 1, -1);
    InstanceCAchievementMgr()->InsertResource(32, std::string(40, 'm'), 1, -1);
    InstanceCAchievementMgr()->SetUIType(32, 0, "lantern");
    ASSERT_TRUE(data_->ToggleAchievementTrace(32));
    const CTracedAchievement& named = data_->m_tracedAchievements.back();
    ASSERT_EQ(named.lines.size(), 2u);
    EXPECT_EQ(named.lines[0].text, "- " + std::string(39, 'n') + "\xB0...");
    EXPECT_EQ(named.lines[1].text, "- " + std::string(40, 'm'));
}

TEST_F(AchievementWindowsTest, TheListenerOpensAttendanceAndTheStampMoves) {
    platform::ScopedFakeClock clock{1000};
    // The menu's request (kind 5) is answered with the open-interface kind 7.
    server_.OnPacket(0x0A68, AchOpenUiPacket(7, 30));
    MenuCommand(524);
    ASSERT_EQ(Requests(0x0A68, 1).front(), (Bytes{0x68, 0x0A, 0x05}));
    for (int i = 0; i < 5000 && !Attendance(); ++i) {
        mode_.ProcessPackets();
        if (!Attendance()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    UICheckAttendanceWnd* window = Attendance();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsTodayOpen());
    EXPECT_EQ(window->GetAttendedDays(), 3);
    std::vector<int32_t> looks;
    for (int i = 0; i < 3; ++i, clock.Advance(100)) {
        window->OnProcess();
        looks.push_back(window->GetSlotLook());
    }
    EXPECT_EQ(looks, (std::vector<int32_t>{0, 1, 0})) << "today's slot blinks every 100 ms";
    ASSERT_EQ(window->Stamps().size(), 3u);
    EXPECT_EQ(window->Stamps()[2].texture, "bt_slot_off.tga");

    // Another slot does nothing; today's slot is pressed and sends the take.
    window->OnLBtnDown(UICheckAttendanceWnd::CellX(5) + 5, UICheckAttendanceWnd::CellY(5) + 5);
    window->OnLBtnUp(UICheckAttendanceWnd::CellX(5) + 5, UICheckAttendanceWnd::CellY(5) + 5);
    window->OnLBtnDown(UICheckAttendanceWnd::CellX(3) + 5, UICheckAttendanceWnd::CellY(3) + 5);
    EXPECT_EQ(window->GetSlotLook(), 2);
    window->OnLBtnUp(UICheckAttendanceWnd::CellX(3) + 5, UICheckAttendanceWnd::CellY(3) + 5);
    EXPECT_EQ(Requests(0x0AEF, 1).front(), (Bytes{0xEF, 0x0A}));
    EXPECT_EQ(SentCount(0x0AEF), 1u) << "the other slot sent nothing";

    // The answer (message 34 with 31): today taken; the last day carries the complete stamp.
    Feed(ByteWriter().U16(0x0AF0).U32(0).U32(3).Take());
    EXPECT_FALSE(window->IsTodayOpen());
    ASSERT_EQ(window->Stamps().size(), 3u);
    EXPECT_EQ(window->Stamps()[2].texture, "bt_slot_complete.tga");
    EXPECT_EQ(window->Stamps()[1].texture, "bt_slot_off.tga");
    windows_.Render();

    // OK closes.
    window->SendMsg(nullptr, controls::kMsgCommand, UIFrameWnd::kCloseButtonId);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(Attendance(), nullptr);
}

TEST_F(AchievementWindowsTest, AttendanceValuesDaysLeftAndSlots) {
    const char* oldTz = getenv("TZ");
    const std::string savedTz = oldTz ? oldTz : "";
    setenv("TZ", "UTC", 1);
    tzset();
    const time_t noon = 1773144000;  // 2026-03-10 12:00 UTC
    struct DaysCase {
        int32_t end, left;
    };
    // Whole days from now to the end date's midnight: the day before the
    // end (twelve hours left) counts 0.
    for (const DaysCase& c : {DaysCase{20260310, 0}, DaysCase{20260309, 0}, DaysCase{20260311, 0},
                              DaysCase{20260312, 1}, DaysCase{20270310, 364}, DaysCase{20260401, 21}})
        EXPECT_EQ(UICheckAttendanceWnd::DaysLeftUntil(c.end, noon), c.left) << c.end;
    if (oldTz) setenv("TZ", savedTz.c_str(), 1); else unsetenv("TZ");
    tzset();

    struct SlotCase {
        int32_t x, y, slot;
    };
    for (const SlotCase& c : {SlotCase{26, 95, 0}, SlotCase{26 + 58, 95 + 60, 0}, SlotCase{26 + 59, 100, -1},
                              SlotCase{26 + 62, 95, 1}, SlotCase{25, 95, -1}, SlotCase{30, 95 + 61, -1},
                              SlotCase{26 + 306, 95 + 252, 19}, SlotCase{26 + 310, 95, -1}})
        EXPECT_EQ(UICheckAttendanceWnd::FindSlotAt(c.x, c.y), c.slot) << c.x << "," << c.y;

    auto* window = dynamic_cast<UICheckAttendanceWnd*>(windows_.MakeWindow(328));
    ASSERT_NE(window, nullptr);
    struct ValueCase {
        intptr_t value;
        bool open;
        int32_t days;
    };
    // Ten reward days: value 100 has no day left to take; a last digit other
    // than 0 counts as taken; a grid of twenty holds any count.
    for (const ValueCase& c : {ValueCase{30, true, 3}, ValueCase{31, false, 3}, ValueCase{35, false, 3},
                               ValueCase{100, false, 10}, ValueCase{990, false, 99},
                               ValueCase{static_cast<intptr_t>(4294967290u), false, 429496729}}) {
        window->SendMsg(nullptr, UICheckAttendanceWnd::kStateMsg, c.value);
        EXPECT_EQ(window->IsTodayOpen(), c.open) << c.value;
        EXPECT_EQ(window->GetAttendedDays(), c.days) << c.value;
    }
    EXPECT_EQ(window->Stamps().size(), 20u) << "stamps stay inside the grid";
    window->SendMsg(nullptr, UICheckAttendanceWnd::kStateMsg, 31);
    EXPECT_EQ(window->Stamps().back().texture, "bt_slot_complete.tga");
    EXPECT_EQ(window->Stamps().back().index, 2);
    // A press on today's cell marks it pressed even while today is taken.
    window->OnLBtnDown(UICheckAttendanceWnd::CellX(3) + 5, UICheckAttendanceWnd::CellY(3) + 5);
    EXPECT_EQ(window->GetSlotLook(), 2);
    windows_.Render();
}

TEST_F(AchievementWindowsTest, MileageCountsDownSendsItsCodeAndComesBackAfterAMapChange) {
    ScopedMessageTable texts({{2619, "Reward at %d"}});
    platform::ScopedFakeClock clock{50000};
    Feed(AchMileagePacket(1, 2, 299, 3599));
    UIMileageWnd* window = Mileage();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->GetShow());
    EXPECT_EQ(window->GetToolTip(), "Reward at 300");
    EXPECT_EQ(window->TimerText(), "00 : 01");
    clock.Advance(1000);
    window->OnProcess();
    EXPECT_EQ(window->TimerText(), "00 : 00");
    clock.Advance(5000);
    window->OnProcess();
    EXPECT_EQ(window->TimerText(), "00 : 00") << "it stops at 0";

    // A frame 2.5 s late takes two seconds and keeps the half.
    Feed(AchMileagePacket(1, 2, 10, 0));
    clock.Advance(2500);
    window->OnProcess();
    EXPECT_EQ(window->GetRemaining(), 3598);
    clock.Advance(500);
    window->OnProcess();
    EXPECT_EQ(window->GetRemaining(), 3597);
    EXPECT_EQ(data_->m_mileageValues[2], 3);

    // Full points stop the count; a negative elapsed time adds to the hour.
    Feed(AchMileagePacket(1, 2, 300, static_cast<uint32_t>(-20)));
    EXPECT_EQ(window->TimerText(), "-- : --");
    EXPECT_EQ(window->GetRemaining(), 3620);
    clock.Advance(3000);
    window->OnProcess();
    EXPECT_EQ(window->GetRemaining(), 3620);
    Feed(AchMileagePacket(1, 2, 10, 4000));
    EXPECT_EQ(window->GetRemaining(), 0) << "past the hour: nothing left";
    EXPECT_EQ(window->TimerText(), "00 : 00");
    windows_.Render();

    window->OnLBtnUp(3, 3);
    Bytes expected = {0x16, 0x0A, 'B', 'C', 'M', 'I', 'Q', 'P', 'Q', 'R', 'Q', 'Z'};
    expected.resize(26, 0);
    EXPECT_EQ(Requests(0x0A16, 1).front(), expected);

    // After a map change the window comes back with the same values.
    Feed(AchMileagePacket(1, 2, 120, 600));
    windows_.DeleteWindow(267);
    windows_.ProcessPostDeletes();
    mode_.LoadMap();
    window = Mileage();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetPoints(), 120);
    EXPECT_EQ(window->GetRemaining(), 3000);
    EXPECT_EQ(window->GetBackground(), 2);

    // Hidden by the server or by the player's option, the values stay.
    Feed(AchMileagePacket(0, 1, 5, 5));
    EXPECT_FALSE(window->GetShow());
    EXPECT_EQ(window->GetPoints(), 120);
    UIMileageWnd::SetShownByOption(false);
    Feed(AchMileagePacket(1, 1, 7, 0));
    EXPECT_FALSE(window->GetShow());
    EXPECT_EQ(window->GetPoints(), 7);
}
