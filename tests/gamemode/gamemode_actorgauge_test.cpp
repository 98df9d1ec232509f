// Gauges, the tracked actor, locks, motion holds and balloons on the handler
// bench.
#include <string>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/bytewriter.h"
#include "clientdata/clientdata.h"
#include "gamemode/actorappearlayouts.h"
#include "gamemode/trackedactor.h"
#include "support/handlerbench.h"
#include "ui/controls/uigage.h"
#include "ui/controls/uitransballoontext.h"

namespace {

using testsupport::Bytes;
using testsupport::BuildAppearPacket;

constexpr uint32_t kGaugeMonster = 330003;
constexpr uint32_t kGaugeOther = 330004;

// Puts two monsters with the same job in view before each test, so a packet naming one can be
// checked against the other. The tracked-actor record is a global that outlives the bench, so it
// is reset on both sides of a test.
class ActorGaugeTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function; without this check
        // the packets below would be fed to a half-built bench.
        if (HasFatalFailure()) return;
        // OneTrackedStatNeedsTheRecordFirst relies on this default state, with actorId -1 and hp
        // 0.
        g_trackedActor = TrackedActorRecord{};
        ActorAppearFields mob;
        mob.objectType = 6;
        mob.actorId = kGaugeMonster;
        mob.job = 1002;
        ActorAppearFields other = mob;
        other.actorId = kGaugeOther;
        Feed({BuildAppearPacket(0x09FF, mob), BuildAppearPacket(0x09FF, other)});
        ASSERT_TRUE(Actor(kGaugeMonster) && Actor(kGaugeOther));
    }
    void TearDown() override {
        g_trackedActor = TrackedActorRecord{};
        HandlerBench::TearDown();
    }
};

TEST_F(ActorGaugeTest, GaugesInValuesAndInSteps) {
    ByteWriter gauge;
    gauge.U16(0x0977).U32(kGaugeMonster).I32(30).I32(90);
    Feed(gauge.Take());
    UIMonsterGage* shown = Actor(kGaugeMonster)->m_hpGauge;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetValue(), 30);
    EXPECT_EQ(shown->GetMaximum(), 90);
    ByteWriter step;
    // The last byte is read as signed: 0xF6 is 246, and 246 - 256 gives the -10 expected below.
    // This packet carries no maximum, yet the gauge then shows 20 in place of the earlier 90.
    step.U16(0x0A36).U32(kGaugeMonster).U8(0xF6);
    Feed(step.Take());
    ASSERT_NE(Actor(kGaugeMonster)->m_hpGauge, nullptr);
    EXPECT_EQ(Actor(kGaugeMonster)->m_hpGauge->GetValue(), -10);
    EXPECT_EQ(Actor(kGaugeMonster)->m_hpGauge->GetMaximum(), 20);
}

TEST_F(ActorGaugeTest, OneTrackedStatNeedsTheRecordFirst) {
    ByteWriter stat;
    // Stat type 5 with value 77 arrives while the record still has actorId -1, so the value is
    // dropped and hp stays 0.
    stat.U16(0x081E).U16(5).I32(77);
    Feed(stat.Take());
    EXPECT_EQ(g_trackedActor.actorId, -1);
    EXPECT_EQ(g_trackedActor.hp, 0);
    ByteWriter stats;
    stats.U16(0x081D).U32(kGaugeMonster).I32(10).I32(20).I32(30).I32(40);
    Feed(stats.Take());
    EXPECT_EQ(g_trackedActor.actorId, static_cast<int32_t>(kGaugeMonster));
    EXPECT_EQ(g_trackedActor.hp, 10);
    EXPECT_EQ(g_trackedActor.maxHp, 20);
    EXPECT_EQ(g_trackedActor.sp, 30);
    EXPECT_EQ(g_trackedActor.maxSp, 40);
    ByteWriter again;
    // With the record filled, a single stat is taken: type 8 lands in maxSp, turning 40 into 41.
    again.U16(0x081E).U16(8).I32(41);
    Feed(again.Take());
    EXPECT_EQ(g_trackedActor.maxSp, 41);
}

TEST_F(ActorGaugeTest, LocksNeedBothActorsButReleaseEither) {
    ByteWriter missing;
    // Id 999 is not in view, so the lock is refused as a whole and the monster that does exist
    // stays unlocked.
    missing.U16(0x01D1).U32(kGaugeMonster).U32(999).I32(1);
    Feed(missing.Take());
    EXPECT_EQ(Actor(kGaugeMonster)->m_colorLocked, 0);
    ByteWriter lock;
    lock.U16(0x01D1).U32(kGaugeMonster).U32(kGaugeOther).I32(1);
    Feed(lock.Take());
    EXPECT_EQ(Actor(kGaugeMonster)->m_colorLocked, 1);
    EXPECT_EQ(Actor(kGaugeMonster)->m_override.curAction, 96);
    EXPECT_EQ(Actor(kGaugeMonster)->m_override.loop, 0) << "the held motion does not start over";
    // The mask drops the top byte, so just the three colour bytes are compared.
    EXPECT_EQ(Actor(kGaugeMonster)->m_color & 0xFFFFFFu, 0x404040u);
    EXPECT_EQ(Actor(kGaugeOther)->m_color & 0xFFFFFFu, 0x404040u);
    EXPECT_EQ(Actor(kGaugeMonster)->GetInstantValue(3), 1);
    EXPECT_EQ(Actor(kGaugeOther)->m_motionFrozen, 1);
    EXPECT_EQ(Actor(kGaugeOther)->GetInstantValue(3), 1);
    ByteWriter release;
    // A final value of 0 releases. The unknown first id does not stop the second actor from being
    // freed, unlike when locking.
    release.U16(0x01D1).U32(999).U32(kGaugeOther).I32(0);
    Feed(release.Take());
    EXPECT_EQ(Actor(kGaugeOther)->m_motionFrozen, 0);
    EXPECT_EQ(Actor(kGaugeOther)->m_colorLocked, 0);
    EXPECT_EQ(Actor(kGaugeOther)->GetInstantValue(3), 0);
    EXPECT_EQ(Actor(kGaugeOther)->m_color & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(Actor(kGaugeMonster)->m_colorLocked, 1) << "the first is not in this release";
    ByteWriter releaseFirst;
    releaseFirst.U16(0x01D1).U32(kGaugeMonster).U32(999).I32(0);
    Feed(releaseFirst.Take());
    EXPECT_EQ(Actor(kGaugeMonster)->m_colorLocked, 0);
    EXPECT_EQ(Actor(kGaugeMonster)->m_override.loop, 0);
    EXPECT_EQ(Actor(kGaugeMonster)->m_color & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(Actor(kGaugeMonster)->GetInstantValue(3), 0);
}

TEST_F(ActorGaugeTest, DelaysAreKeptEvenWithoutAnActor) {
    ByteWriter delay;
    // Actor 555 is never added; the duration is stored in the client data under its id.
    delay.U16(0x01D2).U32(555).U32(1200);
    Feed(delay.Take());
    EXPECT_EQ(data_->GetActorOverrideDuration(555), 1200);
}

TEST_F(ActorGaugeTest, BalloonsStopAt255Characters) {
    ByteWriter empty;
    // The length field counts the 8 header bytes (id, length, actor id), so 8 means no text and no
    // balloon is made.
    empty.U16(0x08B3).U16(8).U32(kGaugeMonster);
    Feed(empty.Take());
    EXPECT_EQ(Actor(kGaugeMonster)->m_balloon, nullptr);
    const std::string text(300, 'a');
    ByteWriter balloon;
    balloon.U16(0x08B3).U16(static_cast<uint16_t>(8 + text.size())).U32(kGaugeMonster).FixedString(text, text.size());
    Feed(balloon.Take());
    ASSERT_NE(Actor(kGaugeMonster)->m_balloon, nullptr);
    std::string shown;
    // The balloon may split its text over several lines, so they are joined before counting; the
    // first empty line ends the loop. Of the 300 characters sent, 255 remain.
    for (size_t n = 0; !Actor(kGaugeMonster)->m_balloon->GetLine(n).empty(); ++n)
        shown += Actor(kGaugeMonster)->m_balloon->GetLine(n);
    EXPECT_EQ(shown.size(), 255u);
}

}  // namespace
