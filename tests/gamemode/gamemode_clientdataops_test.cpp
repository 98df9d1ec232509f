// The client data's operations as the running game mode reaches them: the
// server's ranking packet through the real dispatcher into the ranking
// display and the chat; the ammunition icon and the player's status-icon
// effect.
#include <algorithm>
#include <cstdint>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/bytewriter.h"
#include "clientdata/clientdata.h"
#include "contents/schedule/timescheduler.h"
#include "effect/teveffect.h"
#include "support/handlerbench.h"

namespace {

using testsupport::Bytes;

// 0x0AF6: type, ten ranked character ids, their points, the player's points.
Bytes RankingPacket(uint32_t firstId) {
    ByteWriter w;
    w.U16(0x0AF6).I16(1).U32(firstId);
    for (int i = 1; i < 10; ++i) w.U32(0);
    for (int i = 0; i < 10; ++i) w.I32(100 - i);
    w.I32(42);
    return w.Take();
}

class ClientDataOpsTest : public testsupport::HandlerBench {};

TEST_F(ClientDataOpsTest, AWaitingDisplayTakesNoSecondRequest) {
    CTimeScheduler* scheduler = InstanceCTimeScheduler();
    ASSERT_NE(scheduler, nullptr);
    const size_t schedulesBefore = scheduler->GetScheduleCount();
    const size_t linesBefore = windows_.chatLines.size();
    // A ranked character whose name the cache does not know yet: the display
    // says it waits and stays.
    Feed(RankingPacket(7));
    ASSERT_EQ(scheduler->GetScheduleCount(), schedulesBefore + 1);
    CSchedule* display = scheduler->FindSchedule(data_->m_rankingScheduleId);
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(display->active);
    EXPECT_EQ(windows_.chatLines.size(), linesBefore + 1);
    Feed(RankingPacket(7));
    EXPECT_EQ(scheduler->GetScheduleCount(), schedulesBefore + 1);
    EXPECT_EQ(scheduler->FindSchedule(data_->m_rankingScheduleId), display);
    EXPECT_EQ(windows_.chatLines.size(), linesBefore + 1);
}

TEST_F(ClientDataOpsTest, ARankingOfKnownNamesShowsAtOnce) {
    const size_t linesBefore = windows_.chatLines.size();
    Feed(RankingPacket(0));
    // Header, ten places, frame, the player's points, frame.
    ASSERT_EQ(windows_.chatLines.size(), linesBefore + 14);
    EXPECT_EQ(windows_.chatLines[linesBefore + 12], "MY POINT    :    42 POINT ");
    CSchedule* display = InstanceCTimeScheduler()->FindSchedule(data_->m_rankingScheduleId);
    ASSERT_NE(display, nullptr);
    EXPECT_FALSE(display->active);
}

TEST_F(ClientDataOpsTest, AmmunitionKeepsItsIconAndWakesThePlayersIconEffect) {
    CPlayer* player = World().m_player;
    ASSERT_NE(player, nullptr);
    CTevEffect* icons = player->FindEffect(164);
    ASSERT_NE(icons, nullptr);
    auto hasAmmoIcon = [this] {
        return std::any_of(mode_.m_statusIcons.begin(), mode_.m_statusIcons.end(),
                           [](const GameStatusIcon& icon) { return icon.id == 695; });
    };
    icons->m_level = 0;
    data_->SetAmmoItemIndex(12);
    EXPECT_TRUE(hasAmmoIcon());
    EXPECT_EQ(icons->m_level, 1);
    icons->m_level = 0;
    data_->SetAmmoItemIndex(0);
    EXPECT_FALSE(hasAmmoIcon());
    EXPECT_EQ(icons->m_level, 1);
}

}  // namespace
