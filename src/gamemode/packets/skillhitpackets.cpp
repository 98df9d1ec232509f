// The skill reports of the map server: a skill that hit an actor (0x0114,
// 0x0115 with a cell, 0x01DE with 32-bit damage) and a skill cast on a cell
// (0x0117). Each hands its record to the user of the skill, which plays the
// skill and schedules the blows, and shows the skill's call-out.
#include <span>

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/gameactor.h"
#include "actor/skill.h"
#include "actor/skillrecords.h"
#include "base/bytereader.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"

namespace {

// The game mode's message that shows a skill's call-out over its user.
constexpr int32_t kSkillHitCallOutMsg = 86;
// This skill aimed at the player is not shown at all.
constexpr int32_t kSkillHitIgnoredOnPlayer = 2242;

enum class SkillHitLayout { Plain, AtCell, WideDamage };

struct SkillHitSource {
    CGameActor* actor = nullptr;  // the player or a listed actor
    CSkill* groundSkill = nullptr;
};

bool IsOwnAccount(uint32_t id) {
    const CClientData* data = InstanceCClientData();
    return data && data->m_accountId == id;
}

CGameActor* FindListedActor(CGameMode& mode, uint32_t id) {
    if (!mode.m_world) return nullptr;
    if (IsOwnAccount(id)) return mode.m_world->m_player;
    return mode.m_world->GetGameActorByAID(id);
}

SkillHitSource FindSkillHitSource(CGameMode& mode, uint32_t id) {
    SkillHitSource source;
    source.actor = FindListedActor(mode, id);
    if (!source.actor && mode.m_world) source.groundSkill = mode.m_world->GetSkill(id);
    return source;
}

// Reads the record; false for a packet too short for its layout.
bool ReadSkillHit(std::span<const uint8_t> packet, SkillHitLayout layout, SkillAttackRecord& record,
                  uint32_t& sourceId) {
    ByteReader reader(packet);
    reader.Skip(2);
    record.skillId = reader.U16();
    sourceId = reader.U32();
    record.targetId = static_cast<int32_t>(reader.U32());
    record.word4 = static_cast<int32_t>(reader.U32());
    record.attackMotionTime = reader.I32();
    record.hitDelayValue = reader.I32();
    record.hitCellX = record.hitCellY = -1;
    if (layout == SkillHitLayout::AtCell) {
        record.hitCellX = reader.I16();
        record.hitCellY = reader.I16();
    }
    record.damage = layout == SkillHitLayout::WideDamage ? reader.I32() : reader.I16();
    record.level = reader.I16();
    record.hitCount = reader.I16();
    record.attackType = reader.U8();
    return !reader.Failed();
}

// A ground skill object reads the blows of the record.
void SendHitsToGroundSkill(CSkill& skill, const SkillAttackRecord& record) {
    SkillUnitHitRecord hits;
    hits.skillId = record.skillId;
    hits.totalDamage = record.damage;
    hits.targetId = record.targetId;
    hits.value1 = record.hitCellX;
    hits.value2 = record.hitCellY;
    hits.hitCount = record.hitCount;
    hits.timeValue = record.hitDelayValue;
    skill.SendMsg(nullptr, CSkill::MSG_HITS, reinterpret_cast<intptr_t>(&hits));
}

// Sends the record to the source; answers the acting actor (null for a
// ground skill object or when nothing was found).
CGameActor* HandSkillToSource(CGameMode& mode, uint32_t sourceId, const SkillAttackRecord& record) {
    const SkillHitSource source = FindSkillHitSource(mode, sourceId);
    if (source.actor) {
        source.actor->SendMsg(nullptr, ACTOR_MSG_SKILL_ATTACK, reinterpret_cast<intptr_t>(&record));
        return source.actor;
    }
    if (source.groundSkill) SendHitsToGroundSkill(*source.groundSkill, record);
    return nullptr;
}

void SkillCallOut(CGameMode& mode, int32_t skillId, CGameActor* actor, int32_t level) {
    mode.SendMsg(kSkillHitCallOutMsg, skillId, reinterpret_cast<intptr_t>(actor), level, 0);
}

void RecvSkillHitWith(CGameMode& mode, std::span<const uint8_t> packet, SkillHitLayout layout) {
    SkillAttackRecord record;
    uint32_t sourceId = 0;
    if (!ReadSkillHit(packet, layout, record, sourceId)) return;
    if (layout == SkillHitLayout::WideDamage && record.skillId == kSkillHitIgnoredOnPlayer &&
        IsOwnAccount(static_cast<uint32_t>(record.targetId)))
        return;
    CGameActor* acting = HandSkillToSource(mode, sourceId, record);
    if (CClientData::IsMonsterActor(acting)) return;
    // The wide report shows no call-out without an acting actor.
    if (layout == SkillHitLayout::WideDamage && !acting) return;
    SkillCallOut(mode, record.skillId, acting, record.level);
}

void RecvSkillHit(CGameMode& mode, const GamePacketArgs& args) { RecvSkillHitWith(mode, args.packet, SkillHitLayout::Plain); }

void RecvSkillHitAtPosition(CGameMode& mode, const GamePacketArgs& args) {
    RecvSkillHitWith(mode, args.packet, SkillHitLayout::AtCell);
}

void RecvSkillHitWithEffects(CGameMode& mode, const GamePacketArgs& args) {
    RecvSkillHitWith(mode, args.packet, SkillHitLayout::WideDamage);
}

void RecvGroundSkillUse(CGameMode& mode, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    GroundSkillRecord record;
    record.skillId = reader.U16();
    const uint32_t sourceId = reader.U32();
    record.level = reader.I16();
    record.cellX = reader.I16();
    record.cellY = reader.I16();
    record.word1 = static_cast<int32_t>(reader.U32());
    if (reader.Failed()) return;
    CGameActor* source = FindListedActor(mode, sourceId);
    if (source) source->SendMsg(nullptr, ACTOR_MSG_GROUND_SKILL, reinterpret_cast<intptr_t>(&record));
    if (!CClientData::IsMonsterActor(source)) SkillCallOut(mode, record.skillId, source, record.level);
}

// Joined to the id table by the names its rows give them.
constexpr GameHandlerRoutine kSkillHitHandlers[] = {
    {"RecvSkillDamage", RecvSkillHit},
    {"RecvSkillDamage2", RecvSkillHitAtPosition},
    {"RecvSkillCast", RecvSkillHitWithEffects},
    {"RecvSkillAction", RecvGroundSkillUse},
};

}  // namespace

std::span<const GameHandlerRoutine> SkillHitHandlerRoutines() { return kSkillHitHandlers; }
