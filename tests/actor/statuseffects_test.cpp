// Message 110: the effects a status change takes off and puts on an actor,
// the effect manager's effects of the actor, and the statuses that change
// the actor, the camera, the light or the kept player values.
#include <cstring>

#include "3dlib/screeneffect.h"
#include "3dlib/view.h"
#include "actor/skilleffects_fixture.h"
#include "effect/orbitingeffects.h"
#include "effect/weathermgr.h"
#include "support/effect_allocators.h"

namespace {

using StatusLog = std::vector<std::string>;
using StatusIds = std::vector<int32_t>;

// Each test drives the inherited caster_ with status messages and reads two things back: the log,
// where "+id" is a requested launch and "-id" a requested removal in the order they came, and
// Attached(), the effects really on the actor. The two can differ, since a request that finds or
// makes nothing is still logged.
class StatusEffectsTest : public SkillEffectsTest {
protected:
    // Sends the status as the game would, through SendMsg with no sender, so the actor's message
    // dispatch is tested too. Left-out values go as zero.
    void Status(int64_t status, int64_t on, int64_t value1 = 0, int64_t value2 = 0) {
        caster_->SendMsg(nullptr, ACTOR_MSG_STATUS_EFFECT, status, on, value1, value2);
    }
    // Puts effects on the actor as a starting state. The log is cleared last, so a test sees just
    // what the status itself does and not these launches.
    void Attach(const StatusIds& ids) {
        for (int32_t id : ids) caster_->LaunchEffect(id, C3dVector{}, 0.0f);
        caster_->log.clear();
    }
};

// One row: the effects attached beforehand, the requests expected in order, and what is left
// attached. All three are compared as vectors, so order and number of copies both count.
struct PatternCase {
    int64_t status;
    int64_t on;
    StatusIds before;
    StatusLog log;
    StatusIds after;
};

TEST_F(StatusEffectsTest, PatternsRemoveAndLaunchInOrder) {
    // In the row for 105 nothing is attached, yet "-369" is logged: the removal is asked for
    // without looking first. For 70 with two copies of 865 one goes and one comes, which leaves
    // two. The row with bit 32 set would turn into status 103 if the number were cut to 32 bits,
    // and would then log four requests instead of none.
    const PatternCase cases[] = {
        // Replace all: every copy goes, then the launches in order.
        {103, 1, {367, 367}, {"-367", "-367", "+367", "+474"}, {367, 474}},
        {103, 0, {367, 474}, {"-367", "-474"}, {}},
        {166, 2, {}, {"+418", "+544"}, {418, 544}},
        {95, 1, {453, 453}, {"-453", "-453"}, {}},
        // Replace one: one copy goes.
        {70, 1, {865, 865}, {"-865", "+865"}, {865, 865}},
        {70, 0, {}, {}, {}},
        {105, 1, {}, {"-369", "+369"}, {369}},
        // On means exactly 1.
        {439, 2, {865}, {}, {865}},
        {439, 1, {}, {"+865"}, {865}},
        {434, 1, {879}, {"-879", "+879"}, {879}},
        // Rules of their own.
        {730, 1, {}, {"+1040", "+1040", "+1040"}, {1040, 1040, 1040}},
        {730, 0, {1040, 1040, 1040}, {"-1040", "-1040", "-1040"}, {}},
        {1014, 1, {1148}, {"+1148"}, {1148, 1148}},
        {1014, 0, {1148, 1148}, {"-1148", "-1148"}, {}},
        {97, 0, {655}, {"-655", "+656"}, {656}},
        {121, 1, {395, 396}, {"-395", "-396", "+396"}, {396}},
        {133, 0, {442}, {"+443", "-442"}, {443}},
        {394, 1, {809, 819}, {"-809", "-819", "+809"}, {809}},
        {159, 0, {}, {}, {}},
        // Outside the range, the upper 32 bits included.
        {4, 1, {}, {}, {}},
        {1168, 1, {}, {}, {}},
        {(int64_t{1} << 32) | 103, 1, {}, {}, {}},
        {-103, 1, {}, {}, {}},
    };
    for (const PatternCase& c : cases) {
        // The rows share one actor, so leftovers of the row before must go first. Detaching comes
        // before Attach, whose clearing of the log also wipes any trace of it.
        caster_->DetachEffects();
        Attach(c.before);
        Status(c.status, c.on);
        EXPECT_EQ(caster_->log, c.log) << c.status << " on " << c.on;
        EXPECT_EQ(caster_->Attached(), c.after) << c.status << " on " << c.on;
    }
}

TEST_F(StatusEffectsTest, RepeatingEffectsAndTheirFollowUps) {
    // The permit decides whether effect 166 is really made. It has to be set before the status
    // arrives, because the fields read below belong to the made effect.
    caster_->m_effect166Permit = 1;
    Status(68, 1);
    ASSERT_EQ(caster_->Attached(), StatusIds{166});
    const CTevEffect* repeat = caster_->FindEffect(166);
    EXPECT_EQ(repeat->m_fixedValueMode, 0xFFFF);
    EXPECT_EQ(repeat->m_fixedValueId, 250);
    // The blur's colour from the status: yellow.
    EXPECT_EQ(repeat->m_copyColour.red, 200.0f);
    EXPECT_EQ(repeat->m_copyColour.green, 200.0f);
    EXPECT_EQ(repeat->m_copyColour.blue, 0.0f);

    // Without the permit nothing is made and nothing follows.
    caster_->m_effect166Permit = 0;
    caster_->log.clear();
    Status(68, 1);
    // The log still shows both requests: the removal took the earlier 166 off and the launch made
    // nothing. The pointer in repeat is stale from here on and must not be read again.
    EXPECT_EQ(caster_->log, (StatusLog{"-166", "+166"}));
    EXPECT_TRUE(caster_->Attached().empty());

    Status(646, 1);
    EXPECT_EQ(caster_->FindEffect(394)->m_primColor[0], 180);
    EXPECT_EQ(caster_->FindEffect(394)->m_primColor[2], -1);
    Status(350, 1);
    EXPECT_EQ(caster_->FindEffect(833)->m_targetPos.x, 2.0f);

    // Status 445 only for player jobs.
    caster_->m_job = 1002;
    // Statuses 646 and 350 have left entries in the log, so it is emptied before checking that job
    // 1002 gets nothing.
    caster_->log.clear();
    Status(445, 1);
    EXPECT_TRUE(caster_->log.empty());
    caster_->m_job = 1;
    Status(445, 1);
    EXPECT_EQ(caster_->log, StatusLog{"+925"});
}

TEST_F(StatusEffectsTest, OwnCharacterTogglesTheHatVisibility) {
    // The caster becomes the player's own character by having its id match the client data's
    // character id.
    InstanceCClientData()->m_charId = static_cast<uint32_t>(caster_->GetAID());
    caster_->m_job = 1002;  // the own character counts whatever its job
    Status(87, 1);
    EXPECT_EQ(caster_->Attached(), (StatusIds{254, 1132}));
    Status(87, 0);
    EXPECT_TRUE(caster_->Attached().empty());
    // For the own character the status flips what is shown, whatever the on value says: with 254
    // and 1132 attached an off removes them, and this second off, sent with none attached, brings
    // both back.
    Status(87, 0);
    EXPECT_EQ(caster_->Attached(), (StatusIds{254, 1132}));
    EXPECT_EQ(caster_->m_effectVisibility & 0x10, 0x10);

    // Any other monster: on shows, off does not.
    target_->m_job = 1002;
    target_->SendMsg(nullptr, ACTOR_MSG_STATUS_EFFECT, 235, 1);
    EXPECT_EQ(target_->Attached(), (StatusIds{254, 1132}));
    target_->SendMsg(nullptr, ACTOR_MSG_STATUS_EFFECT, 235, 0);
    EXPECT_TRUE(target_->Attached().empty());
}

TEST_F(StatusEffectsTest, ManagerEffectsOfTheActor) {
    Register({1139, 1013, 1215, 1362, 1097, 1056, 1075, 1061, 1076});
    // Effect 1005 needs its real class here, because the test casts to it further down to read the
    // number of orbs.
    testsupport::PlaceEffectClass(*InstanceCEffectMgr(), 1005, [] { return std::make_unique<CEnergyOrbEffect>(); });
    // Status 339 picks its effect by value, counted from 1: value 3 gives 1300 + 3 - 1 = 1302, or
    // 1467 + 3 - 1 = 1469 with minimal effects. Ten of both kinds cover the values 1 to 10, and 11
    // falls just outside.
    for (int32_t k = 0; k < 10; ++k) Register({1300 + k, 1467 + k});
    const int32_t id = caster_->GetAID();
    caster_->m_pos = {7.0f, 8.0f, 9.0f};

    Status(756, 1);
    ASSERT_NE(Managed(id, 1139), nullptr);
    EXPECT_EQ(Managed(id, 1139)->m_pos.z, 9.0f);
    Status(675, 1);
    // Effect 1013 keeps z at 0 although the actor stands at 9, so unlike 1139 it does not take the
    // actor's position.
    EXPECT_EQ(Managed(id, 1013)->m_pos.z, 0.0f);
    Status(756, 0);
    EXPECT_EQ(Managed(id, 1139), nullptr);

    Status(1038, 1);
    Status(1038, 1);
    // Status 1038 was sent twice. Had the second one added an effect instead of replacing the
    // first, the count would be three.
    EXPECT_EQ(InstanceCEffectMgr()->OwnerEffectCount(id), 2u);  // 1013 and the new 1215
    EXPECT_NE(Managed(id, 1215), nullptr);

    Status(1125, 1);
    EXPECT_NE(Managed(id, 1362), nullptr);
    // An on value of 2 counts as off for status 1125 and removes the effect.
    Status(1125, 2);
    EXPECT_EQ(Managed(id, 1362), nullptr);

    Status(339, 1, 3);
    Status(339, 1, 11);  // out of range: nothing
    EXPECT_NE(Managed(id, 1302), nullptr);
    InstanceCClientData()->m_minimalEffects = 1;
    Status(339, 1, 3);
    // Switching to minimal effects must not leave the full effect behind, so the next status 339
    // takes away 1302 as well as making 1469.
    EXPECT_EQ(Managed(id, 1302), nullptr);
    EXPECT_NE(Managed(id, 1469), nullptr);
    Status(339, 0);
    EXPECT_EQ(Managed(id, 1469), nullptr);

    Status(659, 1);
    const auto* orbs = dynamic_cast<const CEnergyOrbEffect*>(InstanceCEffectMgr()->FindEffect(id, 1005));
    ASSERT_NE(orbs, nullptr);
    EXPECT_EQ(orbs->m_orbCount, 10);
    EXPECT_EQ(caster_->Attached(), StatusIds{963});

    Status(919, 1);
    const CEffect* kept = Managed(id, 1097);
    Status(919, 1);
    // Comparing addresses shows that a repeated status 919 leaves the running effect alone, where
    // 1038 above makes a new one.
    EXPECT_EQ(Managed(id, 1097), kept);

    // 722 and 755 remove through the actor as the sender.
    Status(722, 1);
    EXPECT_NE(Managed(id, 1056), nullptr);
    Status(722, 0);
    EXPECT_EQ(Managed(id, 1056), nullptr);
    // With a minimap mark kept for the actor, status 755 makes 1075 and not 1061.
    effectMode_.m_minimapMarks[id] = MinimapActorMark{};
    Status(755, 1);
    EXPECT_EQ(Managed(id, 1061), nullptr);
    EXPECT_NE(Managed(id, 1075), nullptr);
    Status(754, 0);
    // The effect left after status 754 is counted under kNoOwner, so a search by the actor's id
    // would not find it.
    EXPECT_EQ(InstanceCEffectMgr()->OwnerEffectCount(CEffectMgr::kNoOwner), 1u);
}

TEST_F(StatusEffectsTest, StatusOneFiftyTwoBlindsThePlayersOwnCharacter) {
    RecordingPlayer* player = MakePlayer();
    auto* own = static_cast<LoggingActor*>(caster_);
    // The matching account id makes the caster count as the player's own character while the
    // player is a separate object. That is why the icon effect is kept in the player but stands on
    // the caster.
    own->m_serverId = 1000;  // the account id MakePlayer sets
    Attach({478});
    Status(152, 1, 12);
    EXPECT_EQ(own->log, (StatusLog{"-164", "+164"}));
    EXPECT_EQ(own->Attached(), (StatusIds{478, 164}));
    EXPECT_EQ(player->m_statusIconEffect, own->FindEffect(164));

    own->log.clear();
    // The first value chooses the path. With 12 just 164 was renewed and 478 stayed, while with 3
    // the actor also gets 487 and 476 and loses 478 before 164 is renewed.
    Status(152, 1, 3);
    EXPECT_EQ(own->log, (StatusLog{"+487", "-478", "+476", "-164", "+164"}));
}

TEST_F(StatusEffectsTest, CartGaugeTintAndOutfit) {
    caster_->m_cartType = 2;
    // The first value is the cart type. Asking for the type already worn sends no hide message,
    // and a different type is stored and shown.
    Status(673, 1, 2);
    EXPECT_FALSE(caster_->Got(ACTOR_MSG_HIDE_CART));
    Status(673, 1, 3);
    EXPECT_EQ(caster_->m_cartType, 3);
    EXPECT_TRUE(caster_->Got(ACTOR_MSG_SHOW_CART));

    // The gauge starts with values other than zero, so the zeros below prove that the status wrote
    // them. The second value is the gauge value and is taken even when the status is off.
    caster_->SetGaugeInfo(1, 50);
    Status(696, 1, 0, 0);
    EXPECT_EQ(caster_->m_gaugeFlag, 0);
    EXPECT_EQ(caster_->m_gaugeValue, 0);
    Status(696, 0, 0, 70);
    EXPECT_EQ(caster_->m_gaugeValue, 70);

    Status(416, 1);
    EXPECT_EQ(caster_->m_color, 0xFF404040u);
    EXPECT_EQ(caster_->m_colorLocked, 1);
    Status(416, 0);
    EXPECT_EQ(caster_->m_color, 0xFFFFFFFFu);

    struct OutfitCase {
        int32_t displayJob;
        int32_t job;
    };
    for (const OutfitCase& c : {OutfitCase{4150, 4012}, OutfitCase{4203, 14}, OutfitCase{4211, 4211}}) {
        caster_->m_job = c.displayJob;
        caster_->m_usePaletteName = 3;
        caster_->calls.clear();
        Status(613, 0);
        EXPECT_EQ(caster_->m_job, c.job) << c.displayJob;
        // The subtractions below are unsigned and would wrap with fewer than three calls, so this
        // stops the test first. Just the last three calls are fixed: render, palette, then
        // costume.
        ASSERT_GE(caster_->calls.size(), 3u);
        const size_t n = caster_->calls.size();
        EXPECT_EQ(caster_->calls[n - 3], "render " + std::to_string(caster_->GetDisplayJob()));
        EXPECT_EQ(caster_->calls[n - 2], "palette 3");
        EXPECT_EQ(caster_->calls[n - 1], "costume 0 1");
    }
}

TEST_F(StatusEffectsTest, UpsideDownViewDarknessAndHolds) {
    CView& view = *effectMode_.m_view;
    // Status 34 turns the view for the player's own actor, which is recognised here by the account
    // id.
    caster_->m_serverId = static_cast<int32_t>(InstanceCClientData()->m_accountId);
    Status(34, 1);
    EXPECT_EQ(g_screenEffectCounter, 10000);
    EXPECT_EQ(g_screenEffectMode, 2);
    EXPECT_EQ(view.m_up.y, -1.0f);
    EXPECT_TRUE(CClientData::IsViewUpsideDown());
    Status(34, 0);
    EXPECT_EQ(g_screenEffectCounter, 0);
    EXPECT_EQ(view.m_up.y, 1.0f);
    EXPECT_FALSE(CClientData::IsViewUpsideDown());
    // Status 264 runs one cycle of the shifted-rows distortion that the
    // renderer draws over the finished frame.
    Status(264, 1);
    EXPECT_EQ(g_screenEffectCounter, 1);
    EXPECT_EQ(g_screenEffectMode, 1);
    // The counter and mode are globals that status 264 left at 1. They are reset by hand so that
    // the zero checked next can be blamed on the other actor's status.
    g_screenEffectCounter = 0;
    g_screenEffectMode = 0;
    // Another actor's status 34 turns nothing.
    target_->SendMsg(nullptr, ACTOR_MSG_STATUS_EFFECT, 34, 1);
    EXPECT_EQ(g_screenEffectCounter, 0);

    // The darkness lives in the global weather manager, which has to exist before g_weatherMgr is
    // read.
    ASSERT_TRUE(CWeatherMgr::CreateInstance());
    Status(160, 1);
    EXPECT_TRUE(g_weatherMgr->darkness);
    // The darkness that 160 switched on is cleared by the off of 1057: the statuses share one
    // flag.
    Status(1057, 0);
    EXPECT_FALSE(g_weatherMgr->darkness);
    CWeatherMgr::DestroyInstance();

    Status(933, 1);
    EXPECT_EQ(caster_->m_statusHold, 1);
    EXPECT_EQ(caster_->m_motionFrozen, 1);
    Status(893, 0);  // held: the state stays
    EXPECT_EQ(caster_->m_statusHold, 1);
    Status(933, 0);
    EXPECT_EQ(caster_->m_statusHold, 0);
    EXPECT_EQ(caster_->m_pickable, 1);

    Status(856, 1, 7);
    EXPECT_EQ(InstanceCClientData()->m_status856Value, 7);
    EXPECT_EQ(caster_->m_specialCostume, 7);
    Status(1149, 1, 2);
    EXPECT_EQ(caster_->m_bodyMode, 2);
    EXPECT_EQ(InstanceCClientData()->m_playerBodyMode, 2);
    Status(1149, 0);
    EXPECT_EQ(caster_->m_bodyMode, 0);
    Status(672, 1);
    EXPECT_EQ(caster_->m_status672, 1);

    // A new player object shows the kept status-856 value again.
    CPlayer player;
    // Init reads the 7 that status 856 stored in the client data above, so this check depends on
    // that earlier step.
    player.Init(&effectMode_);
    EXPECT_EQ(player.m_specialCostume, 7);
}

TEST_F(StatusEffectsTest, BoostBalloonsShowEvenWhenOff) {
    Status(277, 0);
    // Without a balloon message the loop below would check nothing and pass, so its presence is
    // asserted first.
    ASSERT_TRUE(caster_->Got(ACTOR_MSG_CHAT_BALLOON));
    for (const auto& m : caster_->messages) {
        if (m.message == ACTOR_MSG_CHAT_BALLOON) {
            // The message carries the text as an address in an integer. The text must therefore
            // still exist when it is read here, after the sending has returned.
            EXPECT_STREQ(reinterpret_cast<const char*>(static_cast<intptr_t>(m.arg1)), "FLEE UP!");
        }
    }
    EXPECT_EQ(caster_->Attached(), StatusIds{456});

    // Statuses on the world's actor of the id: an actor the world does not
    // hold finds none, and nothing happens.
    LoggingActor loose;
    loose.m_serverId = 4242;
    loose.SendMsg(nullptr, ACTOR_MSG_STATUS_EFFECT, 1167, 1);
    EXPECT_EQ(loose.log, StatusLog{});
    Status(1167, 1);
    EXPECT_EQ(caster_->log.back(), "+1601");
}

}  // namespace
