// The appearance packets of the older generations. They fill the same stand
// and move records as the current ones, but most carry no object type: a
// new actor's class follows ranges of its job, a pet is told by its head,
// and the oldest versions hand their records over with the stand and move
// messages that every actor class reads.
#include <memory>

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/actornamecard.h"
#include "actor/actorrecords.h"
#include "actor/gameactor.h"
#include "base/clientinfo.h"
#include "clientdata/clientdata.h"
#include "gamemode/actorappearlayouts.h"
#include "gamemode/gamemode.h"

namespace {

constexpr uint8_t kOlderAppearPetType = 7;
constexpr uint8_t kOlderAppearMercType = 9;
// Versions without an object type know a pet by this head.
constexpr int32_t kOlderAppearPetHead = 33;
// The arrival effect a spawning character gets from the handler, besides
// the one its own message launches.
constexpr int32_t kOlderAppearSpawnEffect = 344;
constexpr uint32_t kOlderAppearNoEffectOption = 0x40;

bool OlderAppearInRange(int32_t job, int32_t low, int32_t high) { return job >= low && job <= high; }

// The messages of a known and of a new actor, by generation and kind.
ActorMsgId OlderAppearKnownMessage(const ActorAppearLayout& layout) {
    const bool moving = layout.kind == ActorAppearKind::Move;
    if (layout.era == ActorAppearEra::Oldest) return moving ? ACTOR_MSG_REPATH : ACTOR_MSG_PLACE_STANDING;
    return moving ? ACTOR_MSG_REPATH_123 : ACTOR_MSG_PLACE_STANDING_124;
}

ActorMsgId OlderAppearNewMessage(const ActorAppearLayout& layout) {
    const bool moving = layout.kind == ActorAppearKind::Move;
    if (layout.era == ActorAppearEra::Oldest) return moving ? ACTOR_MSG_APPEAR_WALKING : ACTOR_MSG_APPEAR_STANDING;
    return moving ? ACTOR_MSG_APPEAR_WALKING_122 : ACTOR_MSG_APPEAR_STANDING_121;
}

}  // namespace

bool IsNpcClassJob(int32_t job) {
    return OlderAppearInRange(job, 45, 999) || OlderAppearInRange(job, 1001, 3998) ||
           OlderAppearInRange(job, 20021, 31999) || CClientData::IsCompanionJob(job);
}

bool IsNpcClassDisplayJob(int32_t job) {
    return OlderAppearInRange(job, 46, 999) || OlderAppearInRange(job, 1001, 3998) ||
           OlderAppearInRange(job, 20021, 31999);
}

void ApplyAccessoryGuild(CGameActor& actor, const ActorAppearFields& f, bool existing) {
    const uint32_t value = GuildIdOfAccessories(f.accessoryTop, f.accessoryMid);
    if (value == 0 || !IsNpcClassDisplayJob(actor.GetDisplayJob())) return;
    if (existing && actor.GetGuildId() != 0) return;
    actor.SetGuildInfo(static_cast<int32_t>(value), f.oldShield);
}

void HandleOlderActorAppearance(CGameMode& mode, const ActorAppearLayout& layout, const ActorAppearFields& f) {
    const bool moving = layout.kind == ActorAppearKind::Move;
    const bool oldest = layout.era == ActorAppearEra::Oldest;
    // A packet longer than its fixed part names its actor, even with an empty name.
    if (f.nameSent) mode.GetNameCards().SetName(f.actorId, f.name);
    ACTOR_ENTRY stand;
    ACTOR_MOVE_ENTRY move;
    FillActorAppearRecord(layout, f, stand, move);
    CClientData* data = InstanceCClientData();
    CWorld* world = mode.m_world;
    if (!world) return;
    const intptr_t record = moving ? reinterpret_cast<intptr_t>(&move) : reinterpret_cast<intptr_t>(&stand);
    const bool pet = layout.objectType >= 0 ? f.objectType == kOlderAppearPetType : f.head == kOlderAppearPetHead;
    const auto takeJobState = [&layout, &f](CGameActor& actor) {
        actor.m_baseLevel = static_cast<int16_t>(f.jobState);
        if (layout.balloonStyle >= 0) actor.m_balloonStyle = static_cast<int16_t>(f.balloonStyle);
    };
    // The oldest versions carry an NPC's guild in the accessories; stand
    // records take it before their message, walks after it. A new pet takes
    // its accessory only from the walks of the later versions: the stand,
    // spawn and oldest packets show it with the look of its job.
    const bool newPetTakesAccessory = moving && !oldest;
    const auto guildAndPet = [&](CGameActor& actor, bool existing) {
        if (oldest) ApplyAccessoryGuild(actor, f, existing);
        if (pet && (existing || newPetTakesAccessory)) ApplyPetAccessory(actor, f, existing);
    };
    CGameActor* actor = world->GetGameActorByAID(f.actorId);
    if (actor) {
        takeJobState(*actor);
        if (!moving) guildAndPet(*actor, true);
        actor->SendMsg(nullptr, OlderAppearKnownMessage(layout), record);
        if (moving) guildAndPet(*actor, true);
        if (moving && !oldest && actor->m_partyMember) MovePartyMarks(mode, f.actorId, move.destX, move.destY);
    } else {
        std::unique_ptr<CGameActor> made;
        const bool npcClass = IsNpcClassJob(f.job) || f.objectType == kOlderAppearMercType;
        if (npcClass) {
            const auto id = static_cast<int32_t>(f.actorId);
            if (data && data->IsHomunId(id)) mode.m_ownHomunPresent = 1;
            if (data && data->IsMercId(id)) mode.m_ownMercPresent = 1;
            made = mode.NewNpcActor(f.job);
            stand.sex = move.sex = 0;
        } else {
            made = std::make_unique<CPc>();
        }
        if (!made) return;
        made->m_objectType = f.objectType;
        // The world indexes the actor by its id as it is added.
        made->SetAID(static_cast<int32_t>(f.actorId));
        actor = world->AddActor(std::move(made));
        if (!actor) return;
        const int64_t appearance = layout.kind == ActorAppearKind::Spawn ? 2 : 0;
        actor->SendMsg(nullptr, OlderAppearNewMessage(layout), record, appearance);
        // The pet's accessory follows the message, which loads the job's
        // own action file.
        guildAndPet(*actor, false);
        takeJobState(*actor);
        if (layout.kind == ActorAppearKind::Spawn && !npcClass && !IsAdminAid(static_cast<int32_t>(f.actorId)) &&
            (f.option & kOlderAppearNoEffectOption) == 0)
            actor->LaunchEffect(kOlderAppearSpawnEffect, C3dVector{}, 0.0f);
        if (!oldest && (mode.m_memberMarks.count(f.actorId) != 0 || mode.m_memberMarks2.count(f.actorId) != 0))
            actor->SetPartyMember(1);
    }
    // The emblem window on guild-war maps.
    const int32_t job = actor->GetDisplayJob();
    if (data && data->IsGuildWarMap() && !pet && (CClientData::IsPlayerJob(job) || CClientData::IsGuildMonsterJob(job))) {
        const int32_t emblem[2] = {static_cast<int32_t>(f.guildId), f.emblemVersion};
        mode.MakeEmblemWnd(actor, emblem);
    }
    mode.UpdateActorStateEffects(f.actorId, f.option, f.jobState, f.effectState);
}
