// Blows and numbers: attacks queue hit records, due records are played in
// order, numbers become digit objects, and the windows over an actor follow it.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actor/actormsgid.h"
#include "actor/attach_fixture.h"
#include "base/msgstringtable.h"
#include "base/random.h"
#include "effect/effect.h"
#include "effect/teveffect.h"
#include "ui/controls/uitransballoontext.h"
#include "support/effect_allocators.h"

namespace {

// Adds a second actor, 8001, that takes the blows, next to the fixture's actor_. A blow goes
// through three steps: a message queues a HitRecord with a due time, DispatchPendingHits plays the
// records that are due, and each played record sends the actor further messages. Tests move clock_
// to make later records due.
class HitsTest : public AttachTest {
protected:
    void SetUp() override {
        AttachTest::SetUp();
        target_ = static_cast<RecordingActor*>(world_.AddActor(std::make_unique<RecordingActor>()));
        target_->m_serverId = 8001;
    }
    // Sets only the four fields most tests vary; attacker, effects and the rest keep the record's
    // defaults.
    HitRecord Record(int32_t message, int32_t damage, uint32_t due) {
        HitRecord r;
        r.targetId = target_->m_serverId;
        r.message = message;
        r.damage = damage;
        r.dueTime = due;
        return r;
    }
    void Queue(RecordingActor* actor, const HitRecord& r, int64_t total = 0) {
        // The record travels as an address, and callers often pass a temporary that dies when this
        // call returns. The receiver therefore has to keep its own copy, because the hit is played
        // later. The running total goes separately.
        actor->SendMsg(nullptr, ACTOR_MSG_QUEUE_HIT, reinterpret_cast<intptr_t>(&r), total);
    }
    // The value, colour and kind of every number the actor was told to show.
    static std::vector<std::vector<int64_t>> Numbers(const RecordingActor* actor) {
        std::vector<std::vector<int64_t>> out;
        for (const auto& m : actor->messages)
            if (m.message == ACTOR_MSG_SHOW_NUMBER) out.push_back({m.arg1, m.arg2, m.arg3});
        return out;
    }
    RecordingActor* target_ = nullptr;
};

TEST_F(HitsTest, NegativeAndHiddenAmountsAndForcedMisses) {
    target_->m_job = 1002;  // a monster
    const uint32_t now = platform::timeGetTime();
    Queue(target_, Record(ACTOR_MSG_HIT, HitRecord::kNoNumber, now));
    target_->DispatchPendingHits();
    // Either no number was asked for, or the request made no digit objects; both count as showing
    // nothing.
    EXPECT_TRUE(Numbers(target_).empty() || target_->GetAttachedObjects().empty());
    EXPECT_EQ(target_->m_state, 4);  // the hit pose
    EXPECT_EQ(target_->m_overrideColorActive, 1);

    // Leaves the hit pose, so that the state read after the heal tells whether the heal itself set
    // one.
    target_->SetState(0, 1);
    target_->messages.clear();
    Queue(target_, Record(ACTOR_MSG_HIT, -120, now));
    target_->DispatchPendingHits();
    // A negative amount is a heal: it is shown as 120 without its sign, in its own colour and
    // kind.
    EXPECT_EQ(Numbers(target_), (std::vector<std::vector<int64_t>>{{120, 0x72, 0}}));
    EXPECT_EQ(target_->m_state, 0);  // no pose for a heal

    target_->messages.clear();
    Queue(target_, Record(ACTOR_MSG_HIT_94, 500, now));
    target_->DispatchPendingHits();
    // Message 94 ignores the 500 in the record and shows the miss marker in place of a number.
    EXPECT_TRUE(Numbers(target_).empty());
    EXPECT_TRUE(target_->Got(ACTOR_MSG_SHOW_MARKER_95));
}

TEST_F(HitsTest, ComboOnAMonsterKeepsOneTotal) {
    target_->m_job = 1002;
    const uint32_t now = platform::timeGetTime();
    // All three blows do 150 and are due at once; only the running total passed beside the record
    // differs.
    for (int32_t total : {100, 250, 400}) Queue(target_, Record(ACTOR_MSG_HIT, 150, now), total);
    target_->DispatchPendingHits();
    const auto numbers = Numbers(target_);
    // Each blow asks for two numbers, its own damage in white as kind 21 and the total in yellow
    // as kind 22: 3 x 2 = 6. Index 0 is thus the first damage and index 5 the last total.
    ASSERT_EQ(numbers.size(), 6u);
    EXPECT_EQ(numbers[0], (std::vector<int64_t>{150, 0xFFFFFFFF, 21}));
    EXPECT_EQ(numbers[5], (std::vector<int64_t>{400, 0xFFFFFF00, 22}));
    int totals = 0;
    // The requests for 100 and 250 also made digits of kind 22. Each new total removes the one
    // before, so the actor carries one total at a time.
    for (const CMsgEffect* digit : target_->GetAttachedObjects()) totals += digit->m_kind == 22;
    EXPECT_EQ(totals, 3);  // the three digits of 400 only
}

TEST_F(HitsTest, APlayerInItsAttackPoseKeepsItAndDeathWaitsForPendingHits) {
    target_->m_job = 4;  // a player job
    target_->SetState(2, 1);
    const uint32_t now = platform::timeGetTime();
    Queue(target_, Record(ACTOR_MSG_HIT, 30, now));
    target_->DispatchPendingHits();
    // The blow still shows its number, but it doesn't replace the attack pose with the hit pose,
    // state 4.
    EXPECT_EQ(target_->m_state, 2);
    EXPECT_EQ(Numbers(target_).size(), 1u);

    RecordingActor* monster = target_;
    monster->m_job = 1002;
    monster->SetState(0, 1);
    Queue(monster, Record(ACTOR_MSG_HIT, 10, now));
    // Due 100 milliseconds after the first, so one dispatch can't empty the queue and the death
    // has something to wait for.
    Queue(monster, Record(ACTOR_MSG_HIT, 10, now + 100));
    monster->SendMsg(nullptr, ACTOR_MSG_DIE_AFTER_HITS);
    EXPECT_EQ(monster->m_dieAfterHits, 1);
    monster->DispatchPendingHits();
    // The first hit has been played and the second is still waiting, so the monster must not fall
    // yet.
    EXPECT_NE(monster->m_state, 3);
    clock_.Advance(100);
    monster->DispatchPendingHits();
    EXPECT_EQ(monster->m_state, 3);

    actor_->m_job = 4;
    Queue(actor_, Record(ACTOR_MSG_HIT, 10, now + 5000));
    actor_->SendMsg(nullptr, ACTOR_MSG_DIE_AFTER_HITS);
    // The queued hit isn't due for 5 seconds, yet a player job doesn't wait for it.
    EXPECT_EQ(actor_->m_state, 3);  // a player job dies at once
}

TEST_F(HitsTest, TheMercenarysDeathClosesItsWindowsAndKeepsItAlive) {
    InstanceCClientData()->m_merc.actorId = target_->m_serverId;
    // A pending hit would make an ordinary monster wait for its death. The mercenary doesn't even
    // get the waiting flag: its two windows are closed and its state stays as it was.
    Queue(target_, Record(ACTOR_MSG_HIT, 10, platform::timeGetTime() + 100));
    target_->SendMsg(nullptr, ACTOR_MSG_DIE_AFTER_HITS);
    EXPECT_EQ(windows_.deletedIds, (std::vector<int32_t>{125, 126}));
    EXPECT_NE(target_->m_state, 3);
    EXPECT_EQ(target_->m_dieAfterHits, 0);
}

TEST_F(HitsTest, ACompanionsDeathForgetsItsStatusAndItsGameFlag) {
    CClientData& data = *InstanceCClientData();
    data.m_merc.actorId = target_->m_serverId;
    // Non-zero values beforehand, so that the reset of the status and of the game mode's flag can
    // be seen, while the separate values record keeps its 1.
    data.m_merc.hp = 40;
    data.m_mercValues.exists = 1;
    recMode_.m_ownMercPresent = 1;
    target_->SendMsg(nullptr, ACTOR_MSG_DIE_AFTER_HITS);
    EXPECT_EQ(data.m_merc.hp, 0);
    EXPECT_EQ(data.m_mercValues.exists, 1) << "only the status values are reset";
    EXPECT_EQ(recMode_.m_ownMercPresent, 0);

    // The same steps for the other companion, told apart only by which record in the client data
    // holds the actor's id.
    data.m_homun.actorId = actor_->m_serverId;
    data.m_homun.maxSp = 30;
    data.m_homunValues.present = 1;
    recMode_.m_homunculusFlag = 1;
    actor_->SendMsg(nullptr, ACTOR_MSG_DIE_AFTER_HITS);
    EXPECT_EQ(data.m_homun.maxSp, 0);
    EXPECT_EQ(data.m_homunValues.present, 1);
    EXPECT_EQ(recMode_.m_homunculusFlag, 0);
    EXPECT_EQ(actor_->m_state, 3);  // unlike the mercenary, it falls
}

TEST_F(HitsTest, AnOrdinaryBlowFlashesEffectZeroAndAMissMarksItsAttacker) {
    // Gives the manager a class for effect 0, so that the test shows 0 being launched as a real
    // effect id and not taken for no effect.
    testsupport::PlaceEffectClass(*InstanceCEffectMgr(), 0, [] { return std::make_unique<CEffect>(); });
    HitRecord r = Record(ACTOR_MSG_HIT, 5, platform::timeGetTime());
    Queue(target_, r);  // hit effect 0 and second effect 0, as an ordinary blow gives them
    target_->DispatchPendingHits();
    EXPECT_NE(InstanceCEffectMgr()->FindEffect(target_->m_serverId, 0), nullptr);

    // Misses are marked from the start; "/miss" turns the markers off.
    actor_->m_job = 1002;
    HitRecord miss = Record(ACTOR_MSG_HIT, 0, platform::timeGetTime());
    // The miss is counted on the actor named here, the one who struck, and not on the target that
    // played the record.
    miss.attackerId = actor_->m_serverId;
    Queue(target_, miss);
    target_->DispatchPendingHits();
    EXPECT_EQ(actor_->m_missCount, 1);
    InstanceCClientData()->m_bMakeMissEffect = 0;
    Queue(target_, miss);
    target_->DispatchPendingHits();
    EXPECT_EQ(actor_->m_missCount, 1);
}

// Keeps the turn it is given.
struct TurnedEffect : CEffect {
    void SetRotation(float degrees) override { turn = degrees; }
    // Starts at a value outside the 0 to 359 the turn is drawn from, so a call that never came
    // can't pass for a turn of 0.
    float turn = -1.0f;
};

TEST_F(HitsTest, TheScatterEffectLandsNearTheActorWithASeededTurn) {
    testsupport::PlaceEffectClass(*InstanceCEffectMgr(), 1567, [] { return std::make_unique<TurnedEffect>(); });
    ClientSrand(7);
    // Draws the numbers in the order the effect code does: two distances, the quarter, then the
    // turn. Seeding again with 7 afterwards makes the code draw the same four, so a change in the
    // number or order of its draws fails this test.
    const int32_t a = ClientRand() % 10, b = ClientRand() % 10, q = ClientRand() % 4, turn = ClientRand() % 360;
    ClientSrand(7);
    target_->m_pos = C3dVector{50.0f, 5.0f, 60.0f};
    HitRecord r = Record(ACTOR_MSG_HIT, 5, platform::timeGetTime());
    r.hitEffect = 1567;
    // Switches off the second effect, which would otherwise be launched with its default id.
    r.secondEffect = HitRecord::kNoFlash;
    Queue(target_, r);
    target_->DispatchPendingHits();
    // The scatter effect belongs to nobody, so it is filed under owner 0 and not under the
    // target's id.
    CEffect* effect = InstanceCEffectMgr()->FindEffect(0, 1567);
    ASSERT_NE(effect, nullptr);
    // The quarter picks both signs: 0 is (+,+), 1 is (+,-), 2 is (-,+) and 3 is (-,-) for x and y.
    EXPECT_FLOAT_EQ(effect->m_pos.x, 50.0f + static_cast<float>(q < 2 ? a : -a));
    EXPECT_FLOAT_EQ(effect->m_pos.y, 5.0f + static_cast<float>(q % 2 == 0 ? b : -b));
    EXPECT_EQ(static_cast<TurnedEffect*>(effect)->turn, static_cast<float>(turn));
}

TEST_F(HitsTest, PlayerBlowsAreSpacedAndCarryRunningTotals) {
    actor_->m_job = 4;
    ACTSTRUCT attack;
    attack.damage = 300;
    attack.secondDamage = 77;
    attack.attackType = 8;
    attack.targetId = target_->m_serverId;
    attack.hitCount = 3;
    attack.hitDelayValue = 288;
    actor_->SendMsg(nullptr, ACTOR_MSG_ATTACK, reinterpret_cast<intptr_t>(&attack));
    EXPECT_EQ(actor_->m_state, 2);
    const PendingHitList& hits = target_->GetPendingHits();
    // Three blows and no fourth: the second damage of 77 makes no record here and doesn't enter
    // the totals either.
    ASSERT_EQ(hits.Count(), 3u);
    const uint32_t d = hits.At(0).record.dueTime;
    EXPECT_EQ(hits.At(1).record.dueTime, d + 200);
    EXPECT_EQ(hits.At(2).record.dueTime, d + 400);
    // 300 over 3 blows is 100 each, so the totals run 100, 200, 300. The spacing is 200
    // milliseconds, measured from the first blow's due time.
    EXPECT_EQ(hits.At(0).record.total, 100);
    EXPECT_EQ(hits.At(2).record.total, 300);
    EXPECT_EQ(hits.At(2).record.message, ACTOR_MSG_HIT_111);
    EXPECT_FLOAT_EQ(hits.At(0).record.motionFactor, 1.0f);
}

TEST_F(HitsTest, MonsterBlowsComeCloseAndTheLeftHandLast) {
    actor_->m_job = 900;  // a monster drawn from an NPC sprite
    ACTSTRUCT attack;
    attack.damage = 90;
    attack.secondDamage = 40;
    attack.attackType = 8;
    attack.targetId = target_->m_serverId;
    attack.hitCount = 3;
    actor_->Attack(attack);
    const PendingHitList& hits = target_->GetPendingHits();
    // Three blows for the 90 and one more for the second damage of 40, which a player's three-blow
    // attack leaves out.
    ASSERT_EQ(hits.Count(), 4u);
    const uint32_t d = hits.At(0).record.dueTime;
    EXPECT_EQ(hits.At(1).record.dueTime, d + 100);
    // The third blow has the same offset as the second; the gap doesn't grow with the blow's
    // number as it does for players.
    EXPECT_EQ(hits.At(2).record.dueTime, d + 100);
    EXPECT_EQ(hits.At(3).record.dueTime, d + 350);
    EXPECT_EQ(hits.At(3).record.damage, 40);
    // The left hand carries on the running total: 90 + 40 = 130.
    EXPECT_EQ(hits.At(3).record.total, 130);

    // Attacking itself: no attack pose, and no flash on the record.
    actor_->SetState(0, 1);
    attack.targetId = actor_->m_serverId;
    attack.attackType = 11;
    attack.hitCount = 50;  // counts as 1
    // Without a second damage there is no left-hand record, so the count of 1 below tests the hit
    // count alone.
    attack.secondDamage = 0;
    actor_->Attack(attack);
    ASSERT_EQ(actor_->GetPendingHits().Count(), 1u);
    EXPECT_EQ(actor_->GetPendingHits().At(0).record.secondEffect, HitRecord::kNoFlash);
    EXPECT_EQ(actor_->GetPendingHits().At(0).record.message, ACTOR_MSG_HIT_94);
    EXPECT_EQ(actor_->m_state, 0);
}

TEST_F(HitsTest, NumbersBecomeDigitsWithSymbols) {
    // Entries run from the right. With abbreviation, 1234567 becomes 1234 and symbol 10, so 10, 4,
    // 3, 2, 1; 150000000 becomes 150 and symbol 11. 3000000000 shows symbol 11 with five nines.
    // Without abbreviation the number is held at 999999, and a negative one shows as 0.
    struct Case {
        int64_t value;
        int32_t abbreviate;
        std::vector<int32_t> entries;  // least significant first, the symbol first of all
    } cases[] = {
        {1234567, 1, {10, 4, 3, 2, 1}},
        {150000000, 1, {11, 0, 5, 1}},
        {3000000000LL, 1, {11, 9, 9, 9, 9, 9}},
        {1234567, 0, {9, 9, 9, 9, 9, 9}},
        {-5, 1, {0}},
    };
    for (const Case& c : cases) {
        // Loops over a copy, because removing a digit can change the actor's own list during the
        // loop.
        for (CMsgEffect* old : std::vector<CMsgEffect*>(target_->GetAttachedObjects())) world_.RemoveGameObject(old);
        InstanceCClientData()->m_bExtendDamage = c.abbreviate;
        target_->ShowNumber(c.value, 0xFFFFFFFF, 14);
        std::vector<int32_t> entries;
        for (const CMsgEffect* digit : target_->GetAttachedObjects()) entries.push_back(digit->m_entry);
        EXPECT_EQ(entries, c.entries) << c.value;
    }
    InstanceCClientData()->m_bExtendDamage = 1;
    for (CMsgEffect* old : std::vector<CMsgEffect*>(target_->GetAttachedObjects())) world_.RemoveGameObject(old);
    target_->ShowNumber(123, 0xFFFFFFFF, 14);
    std::vector<int32_t> offsets;
    for (const CMsgEffect* digit : target_->GetAttachedObjects()) offsets.push_back(digit->m_offsetX);
    // The digits stand 8 apart and are centred on the actor. The first in the list is the
    // rightmost, so the 3 of 123 is at 8 and the 1 at -8.
    EXPECT_EQ(offsets, (std::vector<int32_t>{8, 0, -8}));
}

TEST_F(HitsTest, DueHitsGoInOrderAndWriteDamageLines) {
    std::string messages;
    // Each line's position in the file is its message id, so the ids before 1604 need filler
    // lines. 1605 is the format for the damage line.
    for (int id = 0; id < 1610; ++id)
        messages += std::string(id == 1605 ? "%s hit you for %d" : id == 1604 ? "someone" : "M") + "#\r\n";
    dir_.Write("data/msgStringTable.txt", messages);
    LoadMsgStringTable();
    MakePlayer();
    // The part from # onward is not shown: the chat line below has only Grubtusk.
    recMode_.SetActorName(8001, "Grubtusk#3");
    const uint32_t now = platform::timeGetTime();
    target_->m_job = 4;
    HitRecord a = Record(ACTOR_MSG_HIT, 120, now);
    // The record is queued on target_ but names the player as its target, and that is what brings
    // the chat line.
    a.targetId = 1000;  // the player
    a.attackerId = 8001;
    HitRecord later = Record(ACTOR_MSG_HIT, 7, now + 1);
    HitRecord b = Record(ACTOR_MSG_HIT, 0, now);
    Queue(target_, a);
    Queue(target_, later);
    // Queued behind a record that isn't due yet. It is played all the same, so a waiting record
    // doesn't hold up those after it.
    Queue(target_, b);
    target_->DispatchPendingHits();
    ASSERT_EQ(target_->GetPendingHits().Count(), 1u);
    EXPECT_EQ(target_->GetPendingHits().At(0).record.damage, 7);
    ASSERT_EQ(windows_.chat.size(), 1u);  // a miss writes no line
    EXPECT_EQ(windows_.chat[0].text, "Grubtusk hit you for 120");
    EXPECT_EQ(windows_.chat[0].colour, 0x00FFFFu);
    clock_.Advance(1);
    target_->DispatchPendingHits();
    EXPECT_FALSE(target_->HasPendingHits());
}

TEST_F(HitsTest, SightGlowAndColourStep) {
    actor_->m_optionWord = 1;
    actor_->ProcessTimers();
    EXPECT_TRUE(actor_->HasEffect(22));
    // With the call above this makes 270, and effect 22 is still there once. The 271st call
    // launches it again, so the interval is 270 calls.
    for (int i = 0; i < 269; ++i) actor_->ProcessTimers();
    EXPECT_EQ(actor_->GetAttachedEffects().size(), 1u);
    actor_->ProcessTimers();
    EXPECT_EQ(actor_->GetAttachedEffects().size(), 2u);

    actor_->m_color = 0xFFC80000;
    actor_->StepColour(8, 8, 8, 8);
    // Each channel gains 8 and stops at 255: the alpha of FF stays, red goes from C8 to D0, and
    // green and blue from 00 to 08.
    EXPECT_EQ(actor_->m_color, 0xFFD00808u);
    actor_->m_colorLocked = 1;
    actor_->StepColour(8, 8, 8, 8);
    EXPECT_EQ(actor_->m_color, 0xFFD00808u);
}

TEST_F(HitsTest, TheBalloonExpiresAfterFiveSecondsAndStaysOnScreen) {
    actor_->m_screenAnchorX = 0;
    actor_->SendMsg(nullptr, ACTOR_MSG_CHAT_BALLOON, reinterpret_cast<intptr_t>("a long line of words"), 0);
    ASSERT_NE(actor_->m_balloon, nullptr);
    clock_.Advance(4999);
    actor_->UpdateAttachedWindows();
    ASSERT_NE(actor_->m_balloon, nullptr);
    // An anchor at 0 puts the balloon against the left edge of the screen, where its x is held at
    // -3.
    EXPECT_EQ(actor_->m_balloon->GetX(), -3);
    // Brings the age from 4999 to exactly 5000 milliseconds, which already counts as expired.
    clock_.Advance(1);
    actor_->UpdateAttachedWindows();
    EXPECT_EQ(actor_->m_balloon, nullptr);
}

}  // namespace
