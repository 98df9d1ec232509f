// The appearance packets of the current generation: an actor standing where
// it is, coming into existence, or walking into view. Every version is read
// through its offset table into the one stand or move record; the actor is
// made when the world has none of the id, and the side tables that belong
// to actors (names, party cells, companions, gauges) are kept.
#include <cstdio>
#include <string>

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/actorrecords.h"
#include "actor/gameactor.h"
#include "clientdata/championmonstermgr.h"
#include "clientdata/clientdata.h"
#include "contents/playername/playernamedictionary.h"
#include "contents/replay/replaymgr.h"
#include "gamemode/actorappearlayouts.h"
#include "gamemode/gamemode.h"
#include "gamemode/packetdecoders.h"
#include "actor/actornamecard.h"

namespace {

// Type 0 is the one that gets a CPc when the world lacks the actor; the other object types go
// through NewNpcActor.
constexpr uint8_t kObjectPc = 0;
constexpr uint8_t kObjectPet = 7;
constexpr uint8_t kObjectHomun = 8;
constexpr uint8_t kObjectMerc = 9;
// The job whose emblem version the newest stand packets refresh.
constexpr int32_t kEmblemRefreshJob = 722;

// Half of the gauge test: the layout must carry hit points as well. A pet, type 7, is not in the
// list, so it gets no gauge even from a layout that has them.
bool HasHpGauge(uint8_t objectType) {
    return objectType == 0 || objectType == 5 || objectType == 8 || objectType == 9 || objectType == 10;
}

// The fields the stand and the move records share under the same names.
template <typename Entry>
void FillCommonEntryFields(const ActorAppearFields& f, Entry& e) {
    e.id = static_cast<int32_t>(f.actorId);
    e.job = f.job;
    // The sex is worked out from the job and the sent byte together. For actors that are not
    // players and are made new, ActorAppearSex narrows it once more.
    e.sex = CGameMode::GetEffectiveSex(f.job, f.sexByte);
    e.walkSpeed = f.speed;
    e.head = f.head;
    e.weapon = static_cast<int32_t>(f.weapon);
    e.shield = static_cast<int32_t>(f.shield);
    e.accessoryBottom = f.accessoryBottom;
    // Two shield values travel side by side: the wide one goes to shield, the older field to
    // shieldView.
    e.shieldView = f.oldShield;
    e.bodyState = f.bodyState;
    e.healthState = f.healthState;
    e.option = static_cast<int32_t>(f.option);
    e.pickGroup = f.modeFlag;
    e.accessoryTop = f.accessoryTop;
    e.accessoryMid = f.accessoryMid;
    e.headPalette = f.headPalette;
    e.bodyPalette = f.bodyPalette;
    e.headDirection = f.headDirection;
    e.guildId = static_cast<int32_t>(f.guildId);
    e.emblemVersion = f.emblemVersion;
    e.bodyState2Value1 = f.emotionMark;
    e.bodyState2Value2 = static_cast<int32_t>(f.effectState);
    e.robe = f.robe;
    // The character id goes in as the owner. The same number becomes m_gid when a new player actor
    // is made.
    e.ownerId = static_cast<int32_t>(f.charId);
    e.bodyStyle = f.bodyStyle;
}

intptr_t RecordArg(const void* record) { return reinterpret_cast<intptr_t>(record); }

}  // namespace

// Stand and spawn layouts share this record. Their position is the packed cell and direction of 3
// bytes, so there is no destination and no start time to fill.
void FillActorStandEntry(const ActorAppearLayout& layout, const ActorAppearFields& f, ACTOR_ENTRY& e) {
    FillCommonEntryFields(f, e);
    DecodeCellAndDirection(f.position, e.cellX, e.cellY, e.direction);
    e.xSize = f.xSize;
    e.ySize = f.ySize;
    // A spawning actor gets pose 0 whatever the state field holds; a standing one keeps the pose
    // that was sent, so it can appear already in that posture.
    e.bodyPose = layout.kind == ActorAppearKind::Spawn ? 0 : f.state;
}

// The walk's position is the 6-byte packed move, which gives both end cells and the sub-cells but
// no direction. The start time is the server's and goes in unconverted.
void FillActorMoveEntry(const ActorAppearFields& f, ACTOR_MOVE_ENTRY& e) {
    FillCommonEntryFields(f, e);
    e.startTime = f.moveStartTime;
    DecodeMoveData(f.position, e.sourceX, e.sourceY, e.destX, e.destY, e.sourceSubX, e.sourceSubY);
}

// Does two separate things. If the id is the player's own pet, its accessory is remembered, even
// when it is 0. Then an accessory other than 0 that has an act name changes the actor's act. With
// needNoGuild set, an actor that already has a guild id keeps its act.
void ApplyPetAccessory(CGameActor& actor, const ActorAppearFields& f, bool needNoGuild) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    if (data->IsPetId(static_cast<int32_t>(f.actorId))) data->m_petAccessory = f.accessoryBottom;
    if (f.accessoryBottom == 0 || (needNoGuild && actor.GetGuildId() != 0)) return;
    if (const char* act = data->GetPetAccActName(f.accessoryBottom)) actor.SetActName(act);
}

// Moves marks that exist in either table and adds none. The caller passes the walk's destination,
// so a member's mark goes to the end cell at once instead of following the steps.
void MovePartyMarks(CGameMode& mode, uint32_t actorId, int32_t x, int32_t y) {
    for (auto* marks : {&mode.m_memberMarks, &mode.m_memberMarks2}) {
        auto it = marks->find(actorId);
        if (it == marks->end()) continue;
        it->second.x = x;
        it->second.y = y;
    }
}

// Joins the two accessory fields into one guild id, the top one as the high half. For a mid value
// from 0 to 0x7FFF the halves stay apart: top 1 and mid 5 give 0x00010005, which is 65541.
uint32_t GuildIdOfAccessories(int32_t accessoryTop, int32_t accessoryMid) {
    return static_cast<uint32_t>(accessoryTop) << 16 |
           static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(accessoryMid)));
}

// A player's sex passes unchanged. Other objects get 0 unless the layout is of the newest kind,
// the job is a player job and the type is 1, 6 or the one that depends on the kind. So type 5 with
// a player job keeps its sex in a spawn packet but gets 0 in a stand or move packet, where type 12
// takes that place.
int32_t ActorAppearSex(const ActorAppearLayout& layout, uint8_t objectType, int32_t job, int32_t sex) {
    if (objectType == kObjectPc) return sex;
    if (!layout.newest || !CClientData::IsPlayerJob(job)) return 0;
    const uint8_t third = layout.kind == ActorAppearKind::Spawn ? 5 : 12;
    return objectType == 1 || objectType == 6 || objectType == third ? sex : 0;
}

// Fills just one of the two records, chosen by the layout's kind; the caller must read the same
// one. A walk also sets the server clock here, before the caller looks for a world, so the clock
// is adjusted even when no actor can be made.
void FillActorAppearRecord(const ActorAppearLayout& layout, const ActorAppearFields& f, ACTOR_ENTRY& stand,
                           ACTOR_MOVE_ENTRY& move) {
    if (layout.kind != ActorAppearKind::Move) {
        FillActorStandEntry(layout, f, stand);
        return;
    }
    FillActorMoveEntry(f, move);
    if (CClientData* data = InstanceCClientData()) data->AdjustServerTime(f.moveStartTime);
}

// The common path of the three handlers. Up to the record nothing touches an actor, so a packet
// that is unknown, of the wrong kind or too short leaves the world as it was. After that an actor
// is updated or made, and the later steps run for both cases through the same pointer.
void HandleActorAppearance(CGameMode& mode, std::span<const uint8_t> packet, ActorAppearKind expected) {
    // The id is the first two bytes, low byte first: FF 09 reads as 0x09FF. A packet of fewer than
    // two bytes is looked up as id 0.
    const ActorAppearLayout* layout = FindActorAppearLayout(packet.size() >= 2 ? static_cast<uint16_t>(
                                                                                     packet[0] | packet[1] << 8)
                                                                               : 0);
    if (!layout || layout->kind != expected) return;
    ActorAppearFields f;
    if (!ReadActorAppearFields(*layout, packet, f)) {
        std::fprintf(stderr, "actor appearance 0x%04X of %zu bytes is shorter than its layout\n", layout->id,
                     packet.size());
        return;
    }
    if (layout->era != ActorAppearEra::Current) {
        HandleOlderActorAppearance(mode, *layout, f);
        return;
    }
    const bool moving = layout->kind == ActorAppearKind::Move;
    // 1. A replay's walking actor without a name is left out.
    if (moving && layout->newest && f.name.empty() && ReplayPlaybackFlag) return;
    // 2. Names.
    if (layout->charId >= 0 && f.objectType == kObjectPc && f.charId != 0)
        if (CPlayerNameDictionary* names = CPlayerNameDictionary::GetInstance()) names->SetName(f.charId, f.name);
    // Layouts in these two id ranges count a name as sent when it is not empty. The others go by
    // length: with nameFrom at 100, a packet of 101 bytes sends a name and one of 100 does not, so
    // there an empty name can still be stored.
    const bool namedById = (layout->id >= 0x09DB && layout->id <= 0x09DD) || (layout->id >= 0x09FD && layout->id <= 0x09FF);
    const bool nameSent = namedById ? !f.name.empty()
                                    : layout->nameFrom >= 0 && packet.size() > static_cast<size_t>(layout->nameFrom);
    if (nameSent) mode.GetNameCards().SetName(f.actorId, f.name);
    // 3. The record.
    // 4. The walk's start is the server's clock.
    ACTOR_ENTRY stand;
    ACTOR_MOVE_ENTRY move;
    FillActorAppearRecord(*layout, f, stand, move);
    CClientData* data = InstanceCClientData();
    CWorld* world = mode.m_world;
    // Names and the server clock are already updated at this point; they do not depend on a loaded
    // world.
    if (!world) return;
    // 5-7. The actor.
    CGameActor* actor = world->GetGameActorByAID(f.actorId);
    // A known actor is updated in place. A spawn packet for it is treated like a stand packet, and
    // the champion effects below are not launched a second time.
    if (actor) {
        if (moving) {
            if (actor->m_partyMember) MovePartyMarks(mode, f.actorId, move.destX, move.destY);
            actor->SendMsg(nullptr, ACTOR_MSG_REPATH_123, RecordArg(&move));
        } else {
            actor->SendMsg(nullptr, f.objectType == kObjectPc ? ACTOR_MSG_PLACE_STANDING_124 : ACTOR_MSG_PLACE_STANDING,
                           RecordArg(&stand));
        }
    } else {
        // The new actor is owned here until AddActor takes it. From then on the raw pointer is
        // used, and a null result ends the handling.
        std::unique_ptr<CGameActor> made;
        if (f.objectType == kObjectPc) {
            made = std::make_unique<CPc>();
        } else {
            made = mode.NewNpcActor(f.job);
            // The sex is read from the record that was filled and written to both, so the message
            // below carries the corrected value whichever record it sends.
            stand.sex = move.sex = ActorAppearSex(*layout, f.objectType, f.job, moving ? move.sex : stand.sex);
        }
        if (!made) return;
        made->m_objectType = f.objectType;
        // The world indexes the actor by its ids as it is added.
        made->SetAID(static_cast<int32_t>(f.actorId));
        if (f.objectType == kObjectPc) made->m_gid = static_cast<int32_t>(f.charId);
        actor = world->AddActor(std::move(made));
        if (!actor) return;
        // Membership is taken from the mark tables and set before the appear message, so the actor
        // is already a party member when it handles that message.
        if (f.objectType == kObjectPc &&
            (mode.m_memberMarks.count(f.actorId) != 0 || mode.m_memberMarks2.count(f.actorId) != 0))
            actor->SetPartyMember(1);
        if (moving) {
            actor->SendMsg(nullptr, ACTOR_MSG_APPEAR_WALKING_122, RecordArg(&move));
        } else {
            const bool spawn = layout->kind == ActorAppearKind::Spawn;
            if (f.objectType == kObjectPc)
                actor->SendMsg(nullptr, ACTOR_MSG_APPEAR_STANDING_121, RecordArg(&stand), spawn ? 2 : 0);
            else
                actor->SendMsg(nullptr, ACTOR_MSG_APPEAR_STANDING, RecordArg(&stand), spawn ? 1 : 0);
        }
        if (layout->hasHp) {
            CChampionMonsterMgr* champions = InstanceCChampionMonsterMgr();
            if (champions && champions->HasMonster(f.job))
                champions->LaunchMonsterEffects(f.job, actor, static_cast<int32_t>(f.actorId));
        }
    }
    // 8. The gauge mark: the first one rebuilds the gauge.
    int64_t rebuild = 0;
    // The mark is stored only while the actor has none, so a repeated packet leaves rebuild at 0
    // and the gauge message in step 12 just carries the new values.
    if (layout->gaugeMark >= 0 && f.gaugeMark != 0 && actor->m_gaugeFlag == 0) {
        actor->m_gaugeFlag = f.gaugeMark;
        rebuild = 1;
    }
    // 9. Job state value and balloon style.
    actor->m_baseLevel = static_cast<int16_t>(f.jobState);
    if (layout->hasHp || f.objectType == kObjectPc) actor->m_balloonStyle = static_cast<int16_t>(f.balloonStyle);
    // 10. Companions.
    bool companion = false;
    if (data) {
        const int32_t id = static_cast<int32_t>(f.actorId);
        // Any pet counts as a companion, whoever owns it. A homunculus or mercenary counts only
        // when its id is the player's own, and then its presence flag is set too.
        if (f.objectType == kObjectPet) {
            companion = true;
            ApplyPetAccessory(*actor, f, true);
        } else if (f.objectType == kObjectHomun && data->IsHomunId(id)) {
            companion = true;
            mode.m_ownHomunPresent = 1;
        } else if (f.objectType == kObjectMerc && data->IsMercId(id)) {
            companion = true;
            mode.m_ownMercPresent = 1;
        }
    }
    // 11. The emblem window on guild-war maps (one per actor).
    if (data && data->IsGuildWarMap()) {
        bool wanted = false;
        // These four ids judge by the packet's object type and job. Ids from 0x090F up judge by
        // the actor's display job and leave companions out. Any other id gets no emblem window.
        if (layout->id == 0x0857 || layout->id == 0x0858 || layout->id == 0x07F9 || layout->id == 0x07F8) {
            wanted = f.objectType == kObjectPc || CClientData::IsGuildMonsterJob(f.job);
        } else if (layout->id >= 0x090F) {
            const int32_t job = actor->GetDisplayJob();
            wanted = !companion && (CClientData::IsPlayerJob(job) || CClientData::IsGuildMonsterJob(job));
        }
        const int32_t emblem[2] = {static_cast<int32_t>(f.guildId), f.emblemVersion};
        if (wanted) mode.MakeEmblemWnd(actor, emblem);
    }
    // 12. The hit-point gauge.
    if (layout->hasHp && HasHpGauge(f.objectType))
        actor->SendMsg(nullptr, ACTOR_MSG_HP_GAUGE, static_cast<int64_t>(f.hp), static_cast<int64_t>(f.maxHp), rebuild);
    // 13. The guild of the accessories, or the emblem version of job 722.
    if (f.objectType != kObjectPc && !moving) {
        if (layout->guildFromRecord) {
            if (f.job == kEmblemRefreshJob)
                actor->SetGuildInfo(static_cast<int32_t>(f.guildId), f.emblemVersion);
        } else {
            const uint32_t value = GuildIdOfAccessories(f.accessoryTop, f.accessoryMid);
            // A value of 0 means no guild was sent. A guild the actor already has is not replaced
            // by the one from the accessories.
            if (value != 0 && actor->GetGuildId() == 0)
                actor->SetGuildInfo(static_cast<int32_t>(value), f.emblemVersion);
        }
    }
    // 14. The state words.
    mode.UpdateActorStateEffects(f.actorId, f.option, f.jobState, f.effectState);
}

// The three entry points differ only in the kind they expect; a packet whose id belongs to another
// kind is dropped without a message.
void CGameMode::RecvActorStand(std::span<const uint8_t> packet) {
    HandleActorAppearance(*this, packet, ActorAppearKind::Stand);
}

void CGameMode::RecvActorSpawn(std::span<const uint8_t> packet) {
    HandleActorAppearance(*this, packet, ActorAppearKind::Spawn);
}

void CGameMode::RecvActorMove(std::span<const uint8_t> packet) {
    HandleActorAppearance(*this, packet, ActorAppearKind::Move);
}
