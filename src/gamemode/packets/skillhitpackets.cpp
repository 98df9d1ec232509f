// The skill reports of the map server: a skill that hit an actor (0x0114,
// 0x0115 with a cell, 0x01DE with 32-bit damage and the skill's effects) and
// a skill cast on a cell (0x0117). Each hands its record to the user of the
// skill, which plays the skill and schedules the blows, and shows the
// skill's call-out; a monster shows its own skill motion instead.
#include <span>

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/gameactor.h"
#include "actor/skill.h"
#include "actor/skillrecords.h"
#include "base/bytereader.h"
#include "clientdata/clientdata.h"
#include "gamemode/combatops.h"
#include "gamemode/gamemode.h"
#include "gamemode/skilleffectrows.h"

namespace {

// This skill aimed at the player is not shown at all.
constexpr int32_t kSkillHitIgnoredOnPlayer = 2242;

enum class SkillHitLayout { Plain, AtCell, WideDamage };

// Reads the record; false for a packet too short for its layout.
bool ReadSkillHit(std::span<const uint8_t> packet, SkillHitLayout layout, SKILLSTRUCT& record, uint32_t& sourceId) {
    ByteReader reader(packet);
    reader.Skip(2);
    record.skillId = reader.U16();
    sourceId = reader.U32();
    record.targetId = static_cast<int32_t>(reader.U32());
    record.startTime = reader.U32();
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
void SendHitsToGroundSkill(CSkill& skill, const SKILLSTRUCT& record) {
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

// Sends the record to the source: the player, a listed actor, else a ground
// skill object. Answers the acting actor (null for a ground skill object or
// when nothing was found).
CGameActor* HandSkillToSource(CGameMode& mode, uint32_t sourceId, const SKILLSTRUCT& record) {
    if (CGameActor* actor = combat::FindActor(mode, sourceId)) {
        actor->SendMsg(nullptr, ACTOR_MSG_SKILL_ATTACK, reinterpret_cast<intptr_t>(&record));
        return actor;
    }
    if (CSkill* groundSkill = mode.m_world ? mode.m_world->GetSkill(sourceId) : nullptr)
        SendHitsToGroundSkill(*groundSkill, record);
    return nullptr;
}

// The call-out over a user that is not a monster; a listed monster (never
// the player) plays its skill motion when the hit has one.
void CallOutOrMonsterMotion(CGameMode& mode, const SKILLSTRUCT& record, CGameActor* acting, bool monsterMotion) {
    if (!CClientData::IsMonsterActor(acting)) {
        combat::SkillCallOut(mode, record.skillId, acting, record.level);
        return;
    }
    if (monsterMotion && !combat::IsLocalPlayer(mode, acting)) combat::PlayMonsterSkillMotion(*acting, record.skillId);
}

}  // namespace

void CGameMode::RecvSkillHit(std::span<const uint8_t> packet) {
    SKILLSTRUCT record;
    uint32_t sourceId = 0;
    if (!ReadSkillHit(packet, SkillHitLayout::Plain, record, sourceId)) return;
    CallOutOrMonsterMotion(*this, record, HandSkillToSource(*this, sourceId, record), true);
}

void CGameMode::RecvSkillHitAtPosition(std::span<const uint8_t> packet) {
    SKILLSTRUCT record;
    uint32_t sourceId = 0;
    if (!ReadSkillHit(packet, SkillHitLayout::AtCell, record, sourceId)) return;
    // A monster keeps its motion for a hit at a cell.
    CallOutOrMonsterMotion(*this, record, HandSkillToSource(*this, sourceId, record), false);
}

void CGameMode::RecvSkillHitWithEffects(std::span<const uint8_t> packet) {
    SKILLSTRUCT record;
    uint32_t sourceId = 0;
    if (!ReadSkillHit(packet, SkillHitLayout::WideDamage, record, sourceId)) return;
    const uint32_t targetId = static_cast<uint32_t>(record.targetId);
    if (record.skillId == kSkillHitIgnoredOnPlayer && combat::IsOwnId(targetId)) return;
    CGameActor* target = combat::FindActor(*this, targetId);
    CGameActor* acting = HandSkillToSource(*this, sourceId, record);
    PlaySkillHitEffects(*this, record.skillId, record.level, acting, target);
    // Without an acting actor there is nobody to call the skill out over.
    if (acting) CallOutOrMonsterMotion(*this, record, acting, true);
}

void CGameMode::RecvGroundSkillUse(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    GROUNDSKILLSTRUCT record;
    record.skillId = reader.U16();
    const uint32_t sourceId = reader.U32();
    record.level = reader.I16();
    record.cellX = reader.I16();
    record.cellY = reader.I16();
    record.startTime = reader.U32();
    if (reader.Failed()) return;
    // Ground skill objects do not cast on cells.
    CGameActor* source = combat::FindActor(*this, sourceId);
    if (source) source->SendMsg(nullptr, ACTOR_MSG_GROUND_SKILL, reinterpret_cast<intptr_t>(&record));
    const bool monster = CClientData::IsMonsterActor(source);
    if (!monster) combat::SkillCallOut(*this, record.skillId, source, record.level);
    PlayGroundSkillEffects(*this, record, source, monster);
}
