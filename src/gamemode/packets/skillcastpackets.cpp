// Casting (0x013E, 0x07FB, 0x0B1A): an actor starts casting a skill at an
// actor or a cell. The chat hears of the player's and the party's casts;
// the caster turns, takes its casting state, gets its cast bar, circle and
// the skill's preparation effects and pose; the target gets its lock-on
// marker, a cell its ground scope. Instant skills show only the chat line.
#include <algorithm>
#include <memory>
#include <span>
#include <string>

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/actornamecard.h"
#include "actor/gameactor.h"
#include "actor/skill.h"
#include "base/bytereader.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/skillinfo.h"
#include "effect/effect.h"
#include "effect/effectmgr.h"
#include "effect/teveffect.h"
#include "gamemode/combatops.h"
#include "gamemode/gamemode.h"
#include "gamemode/playerinput.h"
#include "platform/clock.h"
#include "ui/uiwindowmgr.h"

namespace {

// Skills with a frozen pose and no cast bar, circle or call-out.
bool IsFrozenCast(int32_t skill) { return skill == 57 || skill == 62; }

// Message strings of the chat line: the party member's part, the one the
// name stands for when none is known, the target's part and the skill's.
constexpr int32_t kCastPartyText = 1612;
constexpr int32_t kCastSomeoneText = 1604;
constexpr int32_t kCastTargetText = 1624;
constexpr int32_t kCastSkillText = 1625;
constexpr size_t kCastPartSize = 255;
constexpr uint32_t kCastChatColour = 0x0000FFFF;
constexpr int32_t kCastChatKindOwn = 15;
constexpr int32_t kCastChatKindParty = 16;
// The skill restarted rather than cast when instant, and its effect.
constexpr int32_t kCastInstantSkill = 2564;
constexpr int32_t kCastInstantEffect = 1140;
// The lock-on marker of a target and the skills' own target effects.
constexpr int32_t kCastMarkerEffect = 60;
constexpr int32_t kCastDefaultCircle = 16;
constexpr int32_t kCastDefaultState = 8;
// Object type 9 is hit like a mercenary.
constexpr uint8_t kCastGuardianObject = 9;

std::string CastSkillName(int32_t skillId) {
    CClientData* data = InstanceCClientData();
    CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr;
    return lua ? GetSkillName(*lua, skillId) : std::string();
}

// The target's name as the chat line shows it: cut at its '#', else the name
// card's, else the text for someone.
std::string CastTargetName(CGameMode& mode, const CGameActor& target) {
    std::string name;
    mode.GetActorName(target.GetAID(), name);
    name = name.substr(0, name.find('#'));
    if (name.empty()) name = mode.GetActorNameCard(target.GetAID()).name;
    if (name.empty()) name = MsgStr(kCastSomeoneText);
    return name;
}

float CastFrames(uint32_t castTime) { return static_cast<float>(castTime); }

// An effect of the manager for the caster at no offset, running for the cast.
void CreateForCast(CGameActor& caster, int32_t effectId, uint32_t castTime, bool withEnd) {
    CEffect* effect = combat::Create(&caster, effectId);
    if (effect && withEnd) effect->SetEndFrame(CastFrames(castTime));
}

void CreatePairForCast(CGameActor& caster, int32_t first, int32_t second, uint32_t castTime) {
    CreateForCast(caster, first, castTime, true);
    CreateForCast(caster, second, castTime, true);
}

// The quarter the caster faces (as the camera shows it) picks the effect.
int32_t FacingEffect(const CGameMode& mode, const CGameActor& caster) {
    const float a = combat::FacingWithCamera(mode, caster);
    if (a > 0.0f && a < 90.0f) return 1349;
    if (a >= 90.0f && a < 180.0f) return 1347;
    if (a >= 180.0f && a < 270.0f) return 1353;
    return 1351;
}

int32_t MinimisedFacingEffect(int32_t effectId) {
    switch (effectId) {
    case 1349: return 1487;
    case 1347: return 1486;
    case 1353: return 1489;
    default: return 1488;
    }
}

// The fields of the three cast packets; the quiet flag and the value only
// where the version carries them.
struct CastFields {
    uint32_t casterId = 0, targetId = 0;
    uint16_t cellX = 0, cellY = 0, skillId = 0;
    int32_t element = 0;
    uint32_t castTime = 0;
    uint8_t quiet = 0;
    int32_t value = 0;
};

bool ReadCast(std::span<const uint8_t> packet, bool withQuiet, bool withValue, CastFields& out) {
    ByteReader reader(packet);
    reader.Skip(2);
    out.casterId = reader.U32();
    out.targetId = reader.U32();
    out.cellX = reader.U16();
    out.cellY = reader.U16();
    out.skillId = reader.U16();
    out.element = reader.I32();
    out.castTime = reader.U32();
    if (withQuiet) out.quiet = reader.U8();
    if (withValue) out.value = reader.I32();
    return !reader.Failed();
}

void StartCast(CGameMode& mode, const CastFields& c) {
    mode.StartSkillCasting(c.casterId, c.targetId, c.cellX, c.cellY, c.skillId, c.element, c.castTime, c.quiet,
                           c.value);
}

}  // namespace

void CGameMode::RecvSkillCasting(std::span<const uint8_t> packet, int32_t version) {
    CastFields cast;
    if (ReadCast(packet, version == 1, false, cast)) StartCast(*this, cast);
}

void CGameMode::RecvSkillCastingWithValue(std::span<const uint8_t> packet) {
    CastFields cast;
    if (ReadCast(packet, true, true, cast)) StartCast(*this, cast);
}

void CGameMode::StartSkillCasting(uint32_t casterId, uint32_t targetId, uint16_t cellX, uint16_t cellY,
                                  uint16_t skillId, int32_t element, uint32_t castTime, uint8_t quiet, int32_t value) {
    CGameActor* caster = m_world ? m_world->GetActor(casterId) : nullptr;
    if (!caster) return;
    CGameActor* target = m_world->GetActor(targetId);
    ShowCastChatLine(caster, target, skillId, quiet);

    if (skillId == kCastInstantSkill && castTime == 0) {
        CEffectMgr* manager = InstanceCEffectMgr();
        if (CEffect* running = manager ? manager->FindEffect(caster->GetAID(), kCastInstantEffect) : nullptr)
            running->Init();
        else
            combat::Create(caster, kCastInstantEffect, caster->m_pos);
        return;
    }
    if (skillId == 5203) caster->SetAttackMotionSpeed(value);
    if (skillId == 73 && target && target != caster) {
        caster->TurnTo(target->m_pos.x, target->m_pos.z);
        combat::SkillCallOut(*this, 73, caster, 0);
    }
    if (skillId != 271 && skillId != 5203 && castTime == 0) return;

    int32_t circle = kCastDefaultCircle, state = kCastDefaultState;
    if (CClientData* data = InstanceCClientData())
        data->GetSkillCastEffect(skillId, circle, state, element, caster->GetDisplayJob());
    caster->SetState(state, 1);
    if (!IsFrozenCast(skillId)) caster->SendMsg(nullptr, ACTOR_MSG_SHOW_CAST_GAUGE, castTime);
    PlayCastEffects(caster, cellX, cellY, skillId, castTime, circle);
    if (!IsFrozenCast(skillId)) {
        if (!CClientData::IsMonsterActor(caster)) {
            const bool showsTarget = skillId == 334 || skillId == 335;
            combat::SkillCallOut(*this, skillId, caster, showsTarget ? static_cast<int32_t>(targetId) : 0);
        } else if (combat::PlayMonsterSkillMotion(*caster, skillId) && skillId == 193) {
            caster->SetMotionSpeed(static_cast<float>(castTime) / 300.0f);
        }
    }
    SetCastPose(caster, skillId, castTime);
    ShowCastTarget(caster, target, targetId, skillId, cellX, cellY, castTime);
}

void CGameMode::ShowCastChatLine(CGameActor* caster, CGameActor* target, int32_t skillId, uint8_t quiet) {
    if (quiet == 1 || !caster) return;
    const CClientData* data = InstanceCClientData();
    const bool own = combat::IsLocalPlayer(*this, caster);
    const bool party = !own && data && data->IsPartyMember(caster->GetAID(), true);
    if (!own && !party) return;
    std::string text;
    if (party) text += FormatMsgCut(kCastPartSize, MsgStr(kCastPartyText), MsgStr(kCastSomeoneText));
    if (target) text += FormatMsgCut(kCastPartSize, MsgStr(kCastTargetText), CastTargetName(*this, *target));
    text += FormatMsgCut(kCastPartSize, MsgStr(kCastSkillText), CastSkillName(skillId));
    if (text.empty()) return;
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(text.c_str()), kCastChatColour,
                         own ? kCastChatKindOwn : kCastChatKindParty);
}

void CGameMode::PlayCastEffects(CGameActor* caster, int32_t cellX, int32_t cellY, int32_t skillId, uint32_t castTime,
                                int32_t circleId) {
    if (!caster || IsFrozenCast(skillId)) return;
    CEffectMgr* manager = InstanceCEffectMgr();
    // No circle (-1) is no effect the manager knows: the caster's held
    // primary effect takes the new cast time.
    if (manager && manager->IsRegistered(circleId))
        combat::Create(caster, circleId, caster->m_pos);
    else
        caster->SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_SET_PRIMARY, circleId, castTime / 16);
    const bool minimised = combat::AlternateEffects();
    switch (skillId) {
    case 2032: combat::Launch(caster, 768); return;
    case 2206: combat::Launch(caster, 803); return;
    case 2204: CreateForCast(*caster, minimised ? 1543 : 1446, castTime, true); return;
    case 2213: CreatePairForCast(*caster, minimised ? 1536 : 1415, minimised ? 1539 : 1421, castTime); return;
    case 2217: CreatePairForCast(*caster, minimised ? 1440 : 1277, minimised ? 1431 : 1261, castTime); return;
    case 2477: CreatePairForCast(*caster, minimised ? 1499 : 1422, minimised ? 1500 : 1423, castTime); return;
    case 736:
    case 2449:
    case 2447: {
        const bool wave = skillId != 2447;
        const int32_t effectId = wave ? (minimised ? 1456 : 1290) : (minimised ? 1452 : 1284);
        if (CEffect* effect = combat::CreateMapEffect(effectId, combat::CellPoint(*this, cellX, cellY)))
            effect->SetEndFrame(CastFrames(castTime));
        return;
    }
    case 2464:
        combat::PlayWave("_heal_effect.wav");
        combat::Aim(combat::Launch(caster, 216), caster->m_pos);
        return;
    case 2261: {
        const int32_t facing = FacingEffect(*this, *caster);
        if (minimised) {
            for (int32_t effectId : {MinimisedFacingEffect(facing), 1492, 1493}) combat::Create(caster, effectId);
        } else {
            for (int32_t effectId : {facing, facing + 1, 1384, 1385}) combat::Create(caster, effectId);
        }
        return;
    }
    default: return;
    }
}

void CGameMode::SetCastPose(CGameActor* caster, int32_t skillId, uint32_t castTime) {
    if (!caster) return;
    switch (skillId) {
    case 268: caster->SetActionOverride(96, 0, 0, 96, 0, 1, castTime + 1000, 0); return;
    case 261:
    case 1015: caster->SetActionOverride(96, 0, 0, 96, 0, 0, 0, 0); return;
    case 401:
        caster->SetActionOverride(96, 0, 0, 96, 0, 0, 0, 0);
        combat::Launch(caster, 402);
        return;
    case 57:
    case 62:
        caster->m_motionFrozen = 1;
        caster->m_freezeEndTime = platform::timeGetTime() + castTime;
        return;
    case 2217:
        for (int32_t effectId : {735, 737, 736, 738})
            caster->SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_FORWARD, effectId, 1);
        return;
    default: return;
    }
}

void CGameMode::ShowCastTarget(CGameActor* caster, CGameActor* target, uint32_t targetId, int32_t skillId,
                               int32_t cellX, int32_t cellY, uint32_t castTime) {
    if (!caster) return;
    if (targetId == 0) {
        const C3dVector centre = combat::CellPoint(*this, cellX, cellY);
        caster->TurnTo(centre.x, centre.z);
        auto scope = std::make_unique<CGroundScope>();
        scope->SendMsg(nullptr, CGroundScope::MSG_OWNER, caster->GetAID());
        scope->SendMsg(nullptr, CGroundScope::MSG_CENTRE, cellX, 0, cellY);
        scope->SendMsg(nullptr, CGroundScope::MSG_END_TIME, platform::timeGetTime() + castTime);
        scope->SendMsg(nullptr, CGroundScope::MSG_SKILL, skillId);
        AddGameObject(std::move(scope));
        return;
    }
    if (!target || target == caster) return;
    if (CClientData::IsMercJob(target->GetDisplayJob()) || target->m_objectType == kCastGuardianObject) {
        // The guild-war flag is set by the map type and by the map flags alike.
        const bool fightMap = m_world && (m_world->m_mapModeFlags[0] != 0 || playerinput::IsGuildWarMap(*this));
        if (fightMap || !IsPlayerTargetSkill(skillId)) caster->SendMsg(nullptr, ACTOR_MSG_SET_TARGET, targetId);
    }
    caster->TurnTo(target->m_pos.x, target->m_pos.z);
    target->SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_SET_SECONDARY, kCastMarkerEffect, castTime / 16);
    switch (skillId) {
    case 490: LaunchEffectOnActor(539, caster, target, -1); return;
    case 2259: combat::Aim(combat::Launch(caster, 787), target->m_pos); return;
    case 2204:
        target->SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_RELEASE_SECONDARY);
        target->SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_SET_SECONDARY, 1448, castTime / 16);
        return;
    default: return;
    }
}
