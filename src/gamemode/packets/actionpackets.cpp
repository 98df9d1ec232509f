// The action report of the map server (0x008A, 0x02E1, 0x08C8): a normal
// attack or a change of posture, handed to the acting object as an action
// record. A new target of a standing attacker brings its talk: the player's
// pet now and then reacts, a monster says its attack line.
#include <array>

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/gameactor.h"
#include "actor/hitrecord.h"
#include "actor/skill.h"
#include "base/random.h"
#include "clientdata/clientdata.h"
#include "gamemode/combatops.h"
#include "gamemode/gamemode.h"
#include "ui/uiwindowmgr.h"

namespace {

// A damage of this value marks a report that shows nothing.
constexpr int32_t kActionIgnoredDamage = -30000;
// Motion times the server leaves at 0 take this one.
constexpr int32_t kActionDefaultMotion = 1440;
// The game mode's pet reaction request, and the situation of an attack.
constexpr int32_t kActionPetReactionMsg = 148;
constexpr int32_t kActionPetAttackSituation = 1;
constexpr int32_t kActionPetReactionChance = 25;
// The monster talk of an attack, its chat colour and the talk buffer.
constexpr int32_t kActionMonsterAttackTalk = 0;
constexpr uint32_t kActionTalkColour = 0xFAFAFA;
constexpr size_t kActionTalkSize = 256;

bool IsPostureChange(int32_t actionType) { return actionType >= 1 && actionType <= 3; }

// The player attacks: while the pet is in view, one time in four it
// reacts with its attack talk and its emotion.
void PetReactsToAttack(CGameMode& mode) {
    CClientData* data = InstanceCClientData();
    if (!data || data->m_petActorId == 0 || !mode.m_world) return;
    if (!mode.m_world->GetGameActorByAID(static_cast<uint32_t>(data->m_petActorId))) return;
    const int32_t fullness = CClientData::GetPetFullnessGrade(data->m_petFullness);
    const int32_t intimacy = CClientData::GetPetIntimacyGrade(data->m_petIntimacy);
    const int32_t emotion = data->GetPetEmotion(fullness, intimacy, kActionPetAttackSituation);
    if (ClientRand() % 100 >= kActionPetReactionChance) return;
    mode.SendMsg(kActionPetReactionMsg, data->MakePetTalkCode(data->m_petJob, kActionPetAttackSituation, fullness));
    mode.SendMsg(kActionPetReactionMsg, emotion);
}

// A monster (or any other object) says its attack line above itself and,
// unless the talk is filtered, in the chat.
void SayAttackLine(CGameMode& mode, CGameActor& source) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    std::array<char, kActionTalkSize> line{};
    data->GetMonsterTalk(source.GetDisplayJob(), kActionMonsterAttackTalk, 0, line.data(), source.GetAID());
    line.back() = '\0';
    if (line[0] == '\0') return;
    source.SendMsg(nullptr, ACTOR_MSG_CHAT_BALLOON, reinterpret_cast<intptr_t>(line.data()));
    if (mode.m_hideTalk || mode.m_hideTalk2) return;
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(line.data()), kActionTalkColour, 0);
}

}  // namespace

void CGameMode::RecvActorAction(uint32_t sourceId, uint32_t targetId, uint32_t startTime, int32_t attackMotion,
                                int32_t attackedMotion, int32_t damage, int32_t hitCount, int32_t actionType,
                                int32_t leftDamage, bool extraFlag) {
    if (damage == kActionIgnoredDamage) return;
    ACTSTRUCT record;
    record.damage = damage;
    record.secondDamage = leftDamage;
    record.attackType = actionType & 0xFF;
    record.targetId = static_cast<int32_t>(targetId);
    record.startTime = startTime;
    record.hitCount = static_cast<int16_t>(hitCount);
    record.hitCellX = record.hitCellY = -1;
    record.attackMotionTime = attackMotion == 0 ? kActionDefaultMotion : attackMotion;
    const bool keepsNoAttackedMotion = record.attackType == 0 || record.attackType == 4;
    record.hitDelayValue = attackedMotion == 0 && !keepsNoAttackedMotion ? kActionDefaultMotion : attackedMotion;
    record.blueFlag = extraFlag ? 1 : 0;

    CGameActor* source = combat::FindActor(*this, sourceId);
    if (!source && m_world) source = m_world->GetSkill(sourceId);
    if (!source) return;
    if (source->m_state == 0 && source->m_attackTargetId != record.targetId && !IsPostureChange(record.attackType)) {
        if (combat::IsLocalPlayer(*this, source))
            PetReactsToAttack(*this);
        else
            SayAttackLine(*this, *source);
    }
    source->SendMsg(nullptr, ACTOR_MSG_ATTACK, reinterpret_cast<intptr_t>(&record));
}
