// The status icons' tool tip on the handler bench: which icon the pointer
// rests on, the description lines from the data scripts with the time left
// in one of them, and the time left in words.
#include <lua5.1/lua.hpp>

#include <map>
#include <memory>
#include <string>

#include "base/luabridge.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/statuslists.h"
#include "platform/clock.h"
#include "support/handlerbench.h"
#include "support/message_table.h"
#include "ui/controls/uitransballoontext.h"

namespace {

class StatusTooltipTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        // 360 lines leave room for five icons a column.
        windows_.SetScreenSize(1024, 360);
        auto bridge = std::make_unique<CLuaBridge>();
        bridge->Init();
        ASSERT_EQ(luaL_dostring(bridge->GetState(), R"(
            function GetTimeLimitInfo(id) if id == 50 then return 1, 2 end return 0, -1 end
            function GetStateIconDescript(id, line)
                if id == 9 then error("broken") end
                local lines = { [50] = { "Haste", "Left: %s" }, [373] = { "Mark" }, [51] = { "Shield", "Holds" } }
                local list = lines[id]
                if list == nil or list[line] == nil then return "", 0, 0, 0 end
                return list[line], 255, 128, 0
            end)"),
                  0);
        data_->SetLuaBridge(std::move(bridge));
        texts_ = std::make_unique<ScopedMessageTable>(std::map<int, std::string>{{3026, "Recent %d"}});
    }
    void TearDown() override {
        texts_.reset();
        g_statusIconList.clear();
        data_->m_statusIconOrder.clear();
        HandlerBench::TearDown();
    }
    std::unique_ptr<ScopedMessageTable> texts_;
    UITransBalloonText* Balloon() { return static_cast<UITransBalloonText*>(mode_.m_statusIconTooltip); }
    // Active statuses, each drawn as an icon in the list's order.
    void List(std::initializer_list<int32_t> ids) {
        g_statusIconList.clear();
        for (int32_t id : ids) g_statusIconList.push_back(StatusIconEntry{id, StatusIconEntry::kNoEnd});
        data_->m_statusIconOrder.assign(ids.begin(), ids.end());
    }
};

TEST_F(StatusTooltipTest, TheSeventhIconStandsInTheSecondColumnsSecondRow) {
    List({1, 2, 3, 4, 5, 6, 51});
    // Column 1 spans x 931..961, row 1 y 203..233 (right edge 1006, top 168).
    mode_.ShowStatusIconTooltip(945, 215);
    EXPECT_EQ(mode_.m_stateIconId, 51);
    ASSERT_NE(Balloon(), nullptr);
    EXPECT_EQ(Balloon()->GetLine(0), "Shield");
    EXPECT_EQ(Balloon()->GetLine(1), "Holds");
    EXPECT_EQ(Balloon()->GetLine(2), "");
    EXPECT_EQ(Balloon()->GetLineColors()[0], 255u + 256u * 128u);
    EXPECT_EQ(Balloon()->GetShow(), 1);
    // The gap between two columns: hidden, the icon kept.
    mode_.ShowStatusIconTooltip(1006 - 40, 215);
    EXPECT_EQ(Balloon()->GetShow(), 0);
    EXPECT_EQ(mode_.m_stateIconId, 51);
    // Outside the area: no icon.
    mode_.ShowStatusIconTooltip(100, 215);
    EXPECT_EQ(mode_.m_stateIconId, -1);
}

TEST_F(StatusTooltipTest, AnIconShowsTheStatusDrawnThereNotTheListsEntry) {
    // Status 7 has no picture, so the drawer put 51 at the first icon and
    // left the second without a status.
    List({7, 51});
    data_->m_statusIconOrder = {51, -1};
    mode_.ShowStatusIconTooltip(1000, 180);
    EXPECT_EQ(mode_.m_stateIconId, 51);
    ASSERT_NE(Balloon(), nullptr);
    EXPECT_EQ(Balloon()->GetLine(0), "Shield");
    mode_.ShowStatusIconTooltip(1000, 215);
    EXPECT_EQ(mode_.m_stateIconId, -1);
    EXPECT_EQ(Balloon()->GetLine(0), " ");
    EXPECT_EQ(Balloon()->GetShow(), 0);
    // A position the drawer did not reach has no status either.
    data_->m_statusIconOrder = {51};
    mode_.ShowStatusIconTooltip(1000, 180);
    mode_.ShowStatusIconTooltip(1000, 215);
    EXPECT_EQ(mode_.m_stateIconId, -1);
}

TEST_F(StatusTooltipTest, TheTimeLineCountsDownAndAFailedScriptEndsTheLines) {
    const uint32_t now = platform::timeGetTime();
    List({50, 9, 373});
    g_statusIconList[0].endTime = now + 7205000;
    mode_.ShowStatusIconTooltip(1000, 180);
    ASSERT_NE(Balloon(), nullptr);
    const std::string twoHours = FormatMsg("%d %s", 2, MsgStr(1697)) + FormatMsg(" %d %s", 5, MsgStr(1808));
    EXPECT_EQ(Balloon()->GetLine(1), "Left: " + twoHours);
    clock_.Advance(7205000 - 300000);
    mode_.ShowStatusIconTooltip(1000, 180);
    EXPECT_EQ(Balloon()->GetLine(1), "Left: " + FormatMsg(" %d %s", 5, MsgStr(1807)));
    // A description whose script fails shows nothing.
    mode_.ShowStatusIconTooltip(1000, 215);
    EXPECT_EQ(mode_.m_stateIconId, 9);
    EXPECT_EQ(Balloon()->GetShow(), 0);
    // 373 adds the recent value for 10 s.
    mode_.m_status373Value = 40;
    mode_.m_status373Time = platform::timeGetTime();
    mode_.ShowStatusIconTooltip(1000, 250);
    EXPECT_EQ(Balloon()->GetLine(1), FormatMsg(MsgStr(3026), 40));
    clock_.Advance(10001);
    mode_.ShowStatusIconTooltip(1000, 250);
    EXPECT_EQ(Balloon()->GetLine(1), "");
    EXPECT_EQ(mode_.m_status373Value, 0);
}

TEST_F(StatusTooltipTest, TimeLeftInWords) {
    const uint32_t now = platform::timeGetTime();
    List({42, 60});
    g_statusIconList[0].endTime = now + 7205000;
    int32_t matched = 0;
    // 42 is looked up as 12; the matched id is the entry's own.
    EXPECT_EQ(mode_.FormatStatusTimeLeft(12, matched),
              FormatMsg("%d %s", 2, MsgStr(1697)) + FormatMsg(" %d %s", 5, MsgStr(1808)));
    EXPECT_EQ(matched, 42);
    EXPECT_EQ(mode_.FormatStatusTimeLeft(60, matched), "");  // no end
    EXPECT_EQ(mode_.FormatStatusTimeLeft(61, matched), "");
    EXPECT_EQ(matched, 61);
}

}  // namespace
