// The actor's guild emblem, what it lets go when it is destroyed, its corpse,
// the party marker, its pet's idle talk, the casting pose of a second attack
// motion and the player's own transformation.
#include <algorithm>
#include <memory>

#include "actor/actormsgid.h"
#include "actor/attach_fixture.h"
#include "actor/corpse.h"
#include "actor/mercenaryai.h"
#include "base/clientinfo.h"
#include "base/random.h"
#include "contents/guild/guildmgr.h"
#include "effect/teveffect.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/windows/uiemblemwnd.h"

namespace {

// Adds a guild manager to the attachment fixture and starts from the conditions under which an
// emblem may open: the America service on a guild-war map. Tests then take one condition away at a
// time. recMode_ and windows_ record what the actor asks of the game mode and the window manager.
class ActorGuildTest : public AttachTest {
protected:
    void SetUp() override {
        AttachTest::SetUp();
        ASSERT_TRUE(CGuildMgr::CreateInstance());
        // The service type is a global that outlives the test, so its old value is kept here and
        // put back in TearDown.
        savedService_ = g_serviceType;
        g_serviceType = kServiceAmerica;
        world_.m_isGuildWarMap = 1;
    }
    void TearDown() override {
        g_serviceType = savedService_;
        AttachTest::TearDown();
        // The guild manager goes only after the base fixture has been torn down, so it is still
        // there while the base lets its objects go.
        CGuildMgr::DestroyInstance();
    }
    // Compares addresses only, so it may also be asked about a window that has already been handed
    // over for deletion.
    bool ModeLists(const UIWindow* window) const {
        return std::find(recMode_.m_actorWindows.begin(), recMode_.m_actorWindows.end(), window) !=
               recMode_.m_actorWindows.end();
    }
    // Counts instead of asking HasEffect, because several tests need to see that a second launch
    // added no duplicate.
    static int CountEffect(const CGameActor& actor, int32_t id) {
        const auto& effects = actor.GetAttachedEffects();
        return static_cast<int>(
            std::count_if(effects.begin(), effects.end(), [id](const CTevEffect* e) { return e->GetEffectId() == id; }));
    }
    int32_t savedService_ = 0;
};

TEST_F(ActorGuildTest, GuildInfoKeepsTheEmblemVersionOfJobsThatCarryOne) {
    // A version none of the cases passes in. Finding it again proves that nothing was recorded,
    // which 0 could not show, since job 722 does record 0.
    constexpr int32_t kUntouched = -5;
    struct Case {
        int32_t job, guild, version, stored;
    } cases[] = {
        {7, 5, 3, 3},                // a player job with a version
        {7, 6, 0, kUntouched},       // no version: nothing recorded
        {1002, 8, 4, kUntouched},    // monsters carry none
        {1286, 9, 2, 2},             // a guild monster
        {722, 10, 0, 0},             // 722 records even version 0
        {20269, 11, 7, 7},           // the one job outside the ranges
    };
    for (const Case& c : cases) {
        // Each case has its own guild and plants the mark first, so a version stored by an earlier
        // case can't pass for this one's.
        g_guildMgr->SetEmblemVersion(c.guild, kUntouched);
        actor_->SetJob(c.job);
        actor_->SetGuildInfo(c.guild, c.version);
        // The actor takes the guild id in every case, even where the version is not recorded.
        EXPECT_EQ(actor_->GetGuildId(), c.guild);
        EXPECT_EQ(g_guildMgr->GetEmblemVersion(c.guild), c.stored) << c.job;
    }
    actor_->SetGuildInfo(0, 9);  // guild 0 changes nothing
    // 11 is the guild of the last case above, so guild 0 neither clears the actor's guild nor
    // replaces it.
    EXPECT_EQ(actor_->GetGuildId(), 11);
}

TEST_F(ActorGuildTest, TheEmblemWindowOpensOnceOnGuildWarMapsAndGoesWithHide) {
    actor_->SetJob(7);
    actor_->SetGuildInfo(5, 3);
    EXPECT_EQ(actor_->ShowEmblem(), 1);
    UIEmblemWnd* window = actor_->m_emblemWnd;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetActorId(), 7001);
    EXPECT_EQ(window->GetGuildId(), 5);
    EXPECT_TRUE(ModeLists(window));
    // A second request keeps the open window. The count below also checks that the game mode
    // didn't list it twice.
    actor_->ShowEmblem();
    EXPECT_EQ(actor_->m_emblemWnd, window);
    EXPECT_EQ(std::count(recMode_.m_actorWindows.begin(), recMode_.m_actorWindows.end(), window), 1);

    // Hiding has to do three things: clear the actor's pointer, take the window off the game
    // mode's list and pass it on for deletion. Leaving out the first two would keep pointers to a
    // deleted window.
    actor_->HideEmblem();
    EXPECT_EQ(actor_->m_emblemWnd, nullptr);
    EXPECT_FALSE(ModeLists(window));
    EXPECT_EQ(windows_.deleted.back(), window);

    // Services without emblems and other maps ask for none.
    for (int32_t service : {kServiceKorea, kServiceChina, kServiceTaiwan, kServiceMalaysia, kServiceSingapore}) {
        g_serviceType = service;
        EXPECT_EQ(actor_->ShowEmblem(), 0) << service;
    }
    // Back to a service with emblems, so that the refusal that follows can come only from the map
    // flag.
    g_serviceType = kServiceAmerica;
    world_.m_isGuildWarMap = 0;
    EXPECT_EQ(actor_->ShowEmblem(), 0);
    EXPECT_EQ(actor_->m_emblemWnd, nullptr);
}

TEST_F(ActorGuildTest, ADestroyedActorLetsItsAiWindowsMarkersAndEmblemGo) {
    // Kept out of the world and owned by the test, so that reset() below destroys it at a known
    // moment.
    auto actor = std::make_unique<RecordingActor>();
    actor->m_serverId = 7100;
    actor->SetJob(7);
    actor->SetGuildInfo(5, 3);
    actor->ShowEmblem();
    actor->SendMsg(nullptr, ACTOR_MSG_SHOW_MARKER);
    actor->SendMsg(nullptr, ACTOR_MSG_CHAT_BALLOON, reinterpret_cast<intptr_t>("bye"), 0);
    actor->MakeAiHost(1);
    // The pointers are copied out while the actor lives, because its members can't be read after
    // the reset.
    CMsgEffect* marker = actor->m_markerA;
    UIEmblemWnd* emblem = actor->m_emblemWnd;
    UIWindow* balloon = actor->m_balloon;
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(emblem, nullptr);
    ASSERT_NE(balloon, nullptr);
    ASSERT_EQ(marker->GetOwner(), actor.get());

    actor.reset();
    // The marker is an object of its own and outlives the actor. It must lose its owner pointer
    // and be marked finished, or its next frame would use the destroyed actor.
    EXPECT_EQ(marker->GetOwner(), nullptr);
    EXPECT_EQ(marker->m_finished, 1);
    EXPECT_FALSE(ModeLists(emblem));
    // The emblem and the balloon are only searched for by address among the deleted windows; their
    // contents are not read.
    EXPECT_NE(std::find(windows_.deleted.begin(), windows_.deleted.end(), emblem), windows_.deleted.end());
    EXPECT_NE(std::find(windows_.deleted.begin(), windows_.deleted.end(), balloon), windows_.deleted.end());
    world_.ProcessActors();  // the marker leaves without its owner
}

TEST_F(ActorGuildTest, TheCorpseTakesTheLastPoseAndTheMonsterJob) {
    actor_->m_pos = {12.0f, -3.0f, 40.0f};
    actor_->m_baseAction = 64;
    actor_->m_curMotion = 2;
    actor_->m_dirAngle = 90.0f;
    actor_->m_monsterJob = 1002;
    auto* corpse = dynamic_cast<CCorpse*>(actor_->MakeCorpse());
    ASSERT_NE(corpse, nullptr);
    EXPECT_EQ(corpse->m_pos.x, 12.0f);
    EXPECT_EQ(corpse->m_pos.z, 40.0f);
    EXPECT_EQ(corpse->m_baseAction, 64);
    EXPECT_EQ(corpse->m_curMotion, 2);
    EXPECT_EQ(corpse->m_monsterJob, 1002);
    // The corpse doesn't copy the angle. It takes the actor's direction step times 45, so it faces
    // a multiple of 45 degrees even if the actor stood between two.
    EXPECT_EQ(corpse->m_dirAngle, static_cast<float>(actor_->GetDirection(90.0f) * 45));

    // Leaves the game mode, the one condition changed since the corpse above was made.
    InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_LOGIN, nullptr);
    EXPECT_EQ(actor_->MakeCorpse(), nullptr);  // no game mode, no corpse
}

TEST_F(ActorGuildTest, ThePartyMarkerShowsOnceOnMarkerMapsForMembersOnly) {
    CPartyMemberInfo member;
    member.state = 1;
    member.accountId = 7002;
    member.charName = "Arlen";
    // The member is added before its actor enters the world. A member added while the actor is in
    // view gets its marker at once, as the next test shows, and the first count here must be 0.
    InstanceCClientData()->AddPartyMember(member);
    auto* mate = static_cast<RecordingActor*>(world_.AddActor(std::make_unique<RecordingActor>()));
    mate->m_serverId = 7002;

    mate->ShowPartyMarker(7002);
    EXPECT_EQ(CountEffect(*mate, 160), 0);  // no marker map
    // Flags 1 and 3 together still give no marker; flag 0 or flag 2 alone is enough, as the steps
    // below show.
    world_.m_mapModeFlags[1] = world_.m_mapModeFlags[3] = 1;  // guild war, teams: no party marks
    mate->ShowPartyMarker(7002);
    EXPECT_EQ(CountEffect(*mate, 160), 0);
    world_.m_mapModeFlags[1] = world_.m_mapModeFlags[3] = 0;
    world_.m_mapModeFlags[2] = 1;  // the second player-fight flag
    mate->ShowPartyMarker(7002);
    mate->ShowPartyMarker(7002);
    // Two requests were made on a map that allows the marker, and the second found effect 160
    // already worn.
    EXPECT_EQ(CountEffect(*mate, 160), 1);
    actor_->ShowPartyMarker(7001);  // not a member
    EXPECT_EQ(CountEffect(*actor_, 160), 0);
    world_.m_mapModeFlags[2] = 0;
    // Flag 2 is cleared first, so the marker below is owed to flag 0 alone.
    world_.m_mapModeFlags[0] = 1;
    actor_->ShowPartyMarker(7002);  // a member's id shows it on whoever asks
    EXPECT_EQ(CountEffect(*actor_, 160), 1);
}

TEST_F(ActorGuildTest, ANewPartyMemberInViewIsMarkedOnAnyMap) {
    // Builds a fresh record for each call, so that adding the same member twice looks like an
    // update from the party list.
    auto member = [](int32_t accountId, const char* name) {
        CPartyMemberInfo info;
        info.state = 1;
        info.accountId = accountId;
        info.charName = name;
        return info;
    };
    auto* first = static_cast<RecordingActor*>(world_.AddActor(std::make_unique<RecordingActor>()));
    first->m_serverId = 7003;
    auto* second = static_cast<RecordingActor*>(world_.AddActor(std::make_unique<RecordingActor>()));
    second->m_serverId = 7004;
    // States the starting point: without it, a marker on the first actor might be owed to a map
    // flag and not to the joining itself.
    ASSERT_EQ(world_.m_mapModeFlags[0] | world_.m_mapModeFlags[2] | world_.m_mapModeFlags[3], 0);
    InstanceCClientData()->AddPartyMember(member(7003, "Brisa"));
    EXPECT_EQ(CountEffect(*first, 160), 1);  // an ordinary map too
    world_.m_mapModeFlags[0] = 1;            // the player-fight map
    InstanceCClientData()->AddPartyMember(member(7004, "Corin"));
    // The same account id again counts as an update, so the second actor's marker is not launched
    // twice.
    InstanceCClientData()->AddPartyMember(member(7004, "Corin"));  // an update launches nothing more
    InstanceCClientData()->AddPartyMember(member(7003, "Brisa"));
    EXPECT_EQ(CountEffect(*second, 160), 1);
    EXPECT_EQ(CountEffect(*first, 160), 1);
}

// The first seed whose first draw lands below or at/above the talk chance.
uint32_t SeedWhere(bool talks) {
    for (uint32_t seed = 1;; ++seed) {
        // The search uses up the first draw of each seed it tries, so a caller must seed again
        // with the result to get that same draw.
        ClientSrand(seed);
        // The roll is 0 to 99 and talks below 25, one time in four. The loop has no upper limit
        // and ends at the first seed that fits.
        if ((ClientRand() % 100 < 25) == talks) return seed;
    }
}

TEST_F(ActorGuildTest, ThePlayersPetTalksOneTimeInFourOnceItsTalkTimeIsOld) {
    CClientData* data = InstanceCClientData();
    // A pet counts as the player's own when the client data names its server id, here 7001, the id
    // of actor_.
    data->m_petActorId = 7001;
    data->m_petJob = 1002;
    actor_->m_objectType = CGameActor::OBJECT_KIND_PET;
    actor_->m_motionFinished = 0;
    const uint32_t now = platform::timeGetTime();
    auto talks = [&]() {
        return std::count(recMode_.modeMessages.begin(), recMode_.modeMessages.end(), 148);
    };

    actor_->m_petTalkTime = now - 3000;  // not yet old enough
    // The qualified call runs the base class's step directly and passes over any override in the
    // recording actor.
    actor_->CGameActor::ProcessState();
    EXPECT_EQ(actor_->m_petTalkTime, now - 3000);

    // One millisecond older than before: at an age of 3000 the time is left alone, and at 3001 the
    // pet gets its roll.
    actor_->m_petTalkTime = now - 3001;
    // The seed is found first and then set, so the roll inside ProcessState is the first draw
    // after it. This one lands at 25 or above.
    ClientSrand(SeedWhere(false));
    actor_->CGameActor::ProcessState();
    EXPECT_EQ(talks(), 0);
    EXPECT_EQ(actor_->m_petTalkTime, 0u);  // spent anyway

    actor_->m_petTalkTime = now - 5000;
    ClientSrand(SeedWhere(true));
    actor_->CGameActor::ProcessState();
    // One lucky roll sends mode message 148 twice. The count stays at 2 to the end, since the last
    // step adds none.
    EXPECT_EQ(talks(), 2);  // the talk code and the emotion
    EXPECT_EQ(actor_->m_petTalkTime, 0u);

    // Another actor's pet keeps quiet.
    data->m_petActorId = 9999;
    actor_->m_petTalkTime = now - 5000;
    ClientSrand(SeedWhere(true));
    actor_->CGameActor::ProcessState();
    EXPECT_EQ(talks(), 2);
    // The talk time is not even spent here. The owner check comes before the roll, unlike the
    // failed roll above, which set it to 0.
    EXPECT_EQ(actor_->m_petTalkTime, now - 5000);
}

TEST_F(ActorGuildTest, CastingPlaysTheSecondAttackMotionOfTheWeaponAndStateChangesDropCompanionActions) {
    actor_->SetJob(0);
    actor_->m_weapon = 1;
    // The actor's own table and state entry (player characters add their own
    // rules on top).
    actor_->SetSex(0);
    // State 13 gives action 88 for sex 0 and 80 for sex 1 with the same job and weapon.
    EXPECT_EQ(actor_->CGameActor::GetStateAction(13), 88);
    actor_->SetSex(1);
    EXPECT_EQ(actor_->CGameActor::GetStateAction(13), 80);

    // The pending actions are static and shared by all companions, so they are given non-zero
    // values first to make the clearing visible.
    CMercenaryAI::s_shared.pendingHomunAction = 29;
    CMercenaryAI::s_shared.pendingMercAction = 3;
    actor_->CGameActor::SetState(-1, 1);  // even a refused change drops them
    EXPECT_EQ(CMercenaryAI::s_shared.pendingHomunAction, 0);
    EXPECT_EQ(CMercenaryAI::s_shared.pendingMercAction, 0);
}

// For the player's own actor, setting and reading go through the client data, whichever side
// starts. Other actors use their own slots.
TEST_F(ActorGuildTest, ThePlayersOwnTransformationLivesInTheClientData) {
    RecordingPlayer* player = MakePlayer();
    CClientData* data = InstanceCClientData();
    data->SetPlayerTransformId(12, 1);
    EXPECT_EQ(player->GetTransformId(), 12);
    player->SetTransformId(4, 2);
    EXPECT_EQ(data->GetPlayerTransformId(), 4);
    // The write for slot 2 went to the client data, so the actor's own slot still holds -1.
    EXPECT_EQ(player->m_transformIds[2], -1);
    player->SetTransformOverride(5);
    // The override wins over the stored 4 without replacing it; the client data still reads 4 at
    // the end.
    EXPECT_EQ(player->GetTransformId(), 5);
    // Other actors keep their own.
    actor_->SetTransformId(9, 0);
    EXPECT_EQ(actor_->GetTransformId(), 9);
    EXPECT_EQ(data->GetPlayerTransformId(), 4);
}

}  // namespace

namespace {

TEST_F(ActorGuildTest, TheGameModeRenewsTheAuraOfThePlayerAndOfActorsThatShowOne) {
    InstanceCClientData()->Tables().levelCaps.baseLevel = 99;
    RecordingPlayer* player = MakePlayer();
    // The casts give both entries one type, which the braced list needs. Both actors get job 7 at
    // level 99, so a difference in the results comes from the refresh and not from their levels.
    for (CGameActor* actor : {static_cast<CGameActor*>(player), static_cast<CGameActor*>(actor_)}) {
        actor->SetJob(7);
        actor->m_baseLevel = 99;
    }
    // The aura's effects are the effect manager's, under each actor's id.
    const auto auraEffects = [](const CGameActor* actor) {
        return InstanceCEffectMgr()->OwnerEffectCount(actor->m_serverId);
    };
    recMode_.RefreshStateEffects(true);
    EXPECT_NE(auraEffects(player), 0u);
    // This actor has reached the cap too, but it has no pending flag, so the refresh passes it by.
    EXPECT_EQ(auraEffects(actor_), 0u);  // the player only
    EXPECT_EQ(actor_->m_auraPending, 0);
    // The pending flag is what lets the refresh reach an actor other than the player.
    actor_->m_auraPending = 1;
    recMode_.RefreshStateEffects(false);
    EXPECT_NE(auraEffects(actor_), 0u);
    // The actor remembers the level its aura was shown for.
    EXPECT_EQ(actor_->m_auraShown, 99);
}

}  // namespace
