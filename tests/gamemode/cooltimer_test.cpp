// The cool-down clocks: the polygon of both styles through a period, the
// last-minute switch of the status clocks, the clocks that queue nothing and
// the two queues; and a skill delay from the server drawn on the real
// shortcut bar by the window manager's drawing pass.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "3dlib/renderer.h"
#include "base/bytewriter.h"
#include "clientdata/clientdata.h"
#include "clientdata/skillinfo.h"
#include "gamemode/cooltimermgr.h"
#include "gamemode/statuslists.h"
#include "platform/clock.h"
#include "support/handlerbench.h"
#include "support/recording_renderer.h"
#include "ui/snapmgr.h"
#include "ui/windows/uishortcutwnd.h"

namespace {

// A vertex's place, the centre of the icon being (0, 0).
struct Point {
    float x, y;
};

class CooltimerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CCooltimerMgr::CreateInstance()); }
    void TearDown() override { CCooltimerMgr::DestroyInstance(); }
    CCooltimerMgr& Mgr() { return *InstanceCCooltimerMgr(); }
    // The clock's vertices less the translation it was drawn with.
    static std::vector<Point> Shape(const CCooltimer& clock, float dx, float dy) {
        std::vector<Point> points;
        for (int32_t i = 0; i < clock.vertexCount; ++i)
            points.push_back({clock.vertices[static_cast<size_t>(i)].x - dx, clock.vertices[static_cast<size_t>(i)].y - dy});
        return points;
    }
    static void ExpectShape(const std::vector<Point>& got, const std::vector<Point>& want, const char* when) {
        ASSERT_EQ(got.size(), want.size()) << when;
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_NEAR(got[i].x, want[i].x, 1e-3) << when << " vertex " << i;
            EXPECT_NEAR(got[i].y, want[i].y, 1e-3) << when << " vertex " << i;
        }
    }
    platform::ScopedFakeClock clock_{50000};
    ScopedRecordingRenderer renderer_{640, 480};
};

// Style 0 over a 24 x 24 icon: triangle i is (centre, border point, border
// point); the border runs counter-clockwise from twelve o'clock.
const std::vector<Point> kStyle0Full = {
    {0, 0}, {0, -12}, {-12, -12},  {0, 0}, {-12, -12}, {-12, 0},  {0, 0}, {-12, 0}, {-12, 12},
    {0, 0}, {-12, 12}, {0, 12},    {0, 0}, {0, 12}, {12, 12},     {0, 0}, {12, 12}, {12, 0},
    {0, 0}, {12, 0}, {12, -12},    {0, 0}, {12, -12}, {0, -12},
};

TEST_F(CooltimerTest, AStyle0ClockCoversWhatIsStillToRun) {
    const uint32_t start = platform::timeGetTime();
    CCooltimer clock(3, 16, 4, 10000, start, 0, 0);
    const float dx = 16 + 100 + 12, dy = 4 + 50 + 12;
    struct Step {
        uint32_t at;
        std::vector<Point> shape;
    };
    std::vector<Point> at1s = kStyle0Full;
    // 1 s of 10: 36 degrees into octant 0; the edge of triangle 7 moves right
    // by 12 tan(36) from the top's middle.
    at1s[23].x = 12.0f * std::tan(36.0f * 0.017453292f);
    const std::vector<Step> steps = {
        {0, kStyle0Full},                                       // all eight triangles whole
        {1000, at1s},
        {2500, std::vector<Point>(kStyle0Full.begin(), kStyle0Full.begin() + 18)},  // three quarters left
        {7500, std::vector<Point>(kStyle0Full.begin(), kStyle0Full.begin() + 6)},   // a quarter left
        {10000, std::vector<Point>(kStyle0Full.begin(), kStyle0Full.begin() + 3)},  // over: triangle 0
    };
    for (const Step& step : steps) {
        clock_.Set(start + step.at);
        Mgr().DrawCooltimer(0, 0, 12, 12, clock, 37, 100, 50);
        ASSERT_EQ(Mgr().QueuedClockCount(), 1u) << step.at;
        ExpectShape(Shape(clock, dx, dy), step.shape, std::to_string(step.at).c_str());
        EXPECT_EQ(clock.vertices[0].diffuse, 0xAA000000u);
        EXPECT_FLOAT_EQ(clock.vertices[0].z, 0.000001f);
        Mgr().FlushClocks();
    }
    ASSERT_EQ(renderer_->GetList(RenderList::Overlay).size(), steps.size());
    EXPECT_EQ(renderer_->GetList(RenderList::Overlay)[0].prim->vertices, clock.vertices.data());
    EXPECT_EQ(clock.countdown, 0);  // style 0 never switches
}

TEST_F(CooltimerTest, AStyle1ClockCoversWhatHasRunAndCountsDownItsLastMinute) {
    const uint32_t start = platform::timeGetTime();
    CCooltimer clock(0, 300, 200, 600000, start, 0, 1);
    // At the start triangle 0 has no area: its moving point is the top's middle.
    Mgr().DrawCooltimer(0, 0, 16, 16, clock, 0, 0, 0);
    ASSERT_EQ(clock.vertexCount, 3);
    EXPECT_NEAR(clock.vertices[2].x - 300, 0.0f, 1e-3);
    EXPECT_NEAR(clock.vertices[2].y - 200, -16.0f, 1e-3);
    EXPECT_EQ(Mgr().QueuedTopClockCount(), 1u);
    // A quarter in: triangles 0 to 2, the first whole, the second starting empty.
    clock_.Set(start + 150000);
    Mgr().DrawCooltimer(0, 0, 16, 16, clock, 0, 0, 0);
    ASSERT_EQ(clock.vertexCount, 9);
    EXPECT_NEAR(clock.vertices[2].x - 300, 16.0f, 1e-3);
    EXPECT_NEAR(clock.vertices[5].y - 200, -16.0f, 1e-3);
    EXPECT_EQ(clock.colour, 0xAAFFFFFFu);
    // 61 s left: still light; 60 s left: the countdown colour, a full minute
    // to run from now.
    clock_.Set(start + 539000);
    Mgr().DrawCooltimer(0, 0, 16, 16, clock, 0, 0, 0);
    EXPECT_EQ(clock.colour, 0xAAFFFFFFu);
    clock_.Set(start + 540000);
    Mgr().DrawCooltimer(0, 0, 16, 16, clock, 0, 0, 0);
    EXPECT_EQ(clock.colour, 0xAAFF6633u);
    EXPECT_EQ(clock.total, 60000u);
    EXPECT_EQ(clock.offset, 0u);
    // The polygon is laid out before the clock advances: the next draw shows the colour.
    Mgr().DrawCooltimer(0, 0, 16, 16, clock, 0, 0, 0);
    EXPECT_EQ(clock.vertices[0].diffuse, 0xAAFF6633u);
    // A clock shorter than a minute switches on its first draw.
    CCooltimer shortClock(0, 300, 200, 30000, platform::timeGetTime(), 0, 1);
    Mgr().DrawCooltimer(0, 0, 16, 16, shortClock, 0, 0, 0);
    EXPECT_EQ(shortClock.countdown, 1);
    EXPECT_EQ(shortClock.offset, 30000u);
    // Discarded while the player is blinded, drawn otherwise; window clocks stay.
    Mgr().DiscardTopClocks();
    EXPECT_EQ(Mgr().QueuedTopClockCount(), 0u);
    Mgr().DrawCooltimer(0, 0, 16, 16, shortClock, 0, 0, 0);
    Mgr().FlushTopClocks();
    EXPECT_EQ(renderer_->GetList(RenderList::Overlay).size(), 1u);
}

TEST_F(CooltimerTest, ClocksThatQueueNothing) {
    const uint32_t now = platform::timeGetTime();
    CCooltimer none(1, 16, 4, 0, now, 0, 0);
    CCooltimer left(1, 0, 4, 1000, now, 0, 0);
    CCooltimer above(1, 16, -3, 1000, now, 0, 1);
    CCooltimer clear(1, 16, 4, 1000, now, 0, 0);
    clear.colour = 0x00000000u;
    for (CCooltimer* clock : {&none, &left, &above, &clear}) Mgr().DrawCooltimer(0, 0, 12, 12, *clock, 0, 0, 0);
    // Below the limit (0 stands for 6): laid out, not queued.
    CCooltimer low(1, 16, 6, 1000, now, 0, 0);
    Mgr().DrawCooltimer(0, 0, 12, 12, low, 0, 0, 0);
    EXPECT_EQ(low.vertexCount, 24);
    EXPECT_EQ(Mgr().QueuedClockCount(), 0u);
    EXPECT_EQ(Mgr().QueuedTopClockCount(), 0u);
    // Added twice under one status: the second stays.
    Mgr().AddCooltimer(30, 1000, now, 0);
    Mgr().AddCooltimer(30, 2000, now, 5);
    ASSERT_NE(Mgr().FindStatusClock(30), nullptr);
    EXPECT_EQ(Mgr().FindStatusClock(30)->total, 2000u);
    EXPECT_EQ(Mgr().GetStatusClocks().size(), 1u);
}

// The skill delay of the server drawn on the real shortcut bar.
class ShortcutClockTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        RegisterShortCutWindow();
        windows_.DeleteWindow(UIShortCutWnd::kWindowId);
        windows_.realIds = {UIShortCutWnd::kWindowId};
        g_skillDelayList.clear();
        g_shortcutSkillIcons.clear();
    }
    void TearDown() override {
        g_skillDelayList.clear();
        g_shortcutSkillIcons.clear();
        if (UIWindow* bar = windows_.GetWindow(UIShortCutWnd::kWindowId)) InstanceSnapMgr().RemoveWindow(bar);
        UIWindowMgr::RegisterWindow(UIShortCutWnd::kWindowId, nullptr);
        HandlerBench::TearDown();
    }
    ScopedRecordingRenderer renderer_{640, 480};
};

TEST_F(ShortcutClockTest, ASkillDelayDrawsItsClockOverTheSlot) {
    CSkillInfo skill;
    skill.id = 28;
    skill.level = 5;
    data_->AddPlayerSkill(skill, false, 0);
    data_->SetUserValue(10, 0);
    data_->m_shortcutSlots[0] = SHORTCUT_SLOT{1, 28, 5};
    auto* bar = dynamic_cast<UIShortCutWnd*>(windows_.MakeWindow(UIShortCutWnd::kWindowId));
    ASSERT_NE(bar, nullptr);
    bar->SendMsg(nullptr, UIShortCutWnd::MSG_REFRESH);
    windows_.Render();  // the bar's draw lists the skill's icon
    ASSERT_EQ(g_shortcutSkillIcons.size(), 1u);
    const uint32_t start = platform::timeGetTime();
    Feed(ByteWriter().U16(0x043D).U16(28).U32(10000).Take());
    int32_t sx = 0, sy = 0;
    bar->GetScreenPos(sx, sy);
    const float cx = static_cast<float>(sx + UIShortCutWnd::IconX(0) + 12);
    const float cy = static_cast<float>(sy + UIShortCutWnd::IconY(0) + 12);
    struct Step {
        uint32_t at;
        int32_t vertices;
    };
    for (const Step& step : {Step{0, 24}, Step{2500, 18}, Step{7500, 6}}) {
        clock_.Set(start + step.at);
        renderer_->ResetLists();
        bar->Invalidate();
        windows_.Render();
        const RenderPrim* clock = nullptr;
        for (const KeyedPrim& keyed : renderer_->GetList(RenderList::Overlay))
            if (keyed.prim->primType == 4 && keyed.prim->vertices[0].diffuse == 0xAA000000u) clock = keyed.prim;
        ASSERT_NE(clock, nullptr) << step.at;
        ASSERT_EQ(clock->vertexCount, step.vertices) << step.at;
        for (int32_t i = 0; i < step.vertices; ++i) {
            EXPECT_NEAR(clock->vertices[i].x, cx + kStyle0Full[static_cast<size_t>(i)].x, 1e-3) << step.at << " " << i;
            EXPECT_NEAR(clock->vertices[i].y, cy + kStyle0Full[static_cast<size_t>(i)].y, 1e-3) << step.at << " " << i;
        }
    }
    // Over: the entry goes with its clock.
    clock_.Set(start + 10000);
    bar->Invalidate();
    windows_.Render();
    EXPECT_TRUE(g_skillDelayList.empty());
}

}  // namespace
