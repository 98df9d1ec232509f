// The skill effects the data scripts describe: the effects on the user of a
// skill, on the actor it hits and on the ground cell it is cast on. Each
// operation answers whether the scripts took care of the skill; when they
// did not, the caller plays its own built-in effects.
#include <string>

#include "actor/gameactor.h"
#include "app/modemgr.h"
#include "app/soundmgr.h"
#include "clientdata/clientdata.h"
#include "clientdata/datascript.h"
#include "effect/effectdurations.h"
#include "effect/effectmgr.h"
#include "effect/teveffect.h"
#include "gamemode/gamemode.h"

namespace {

// The counts come from the data scripts: without a bound, a damaged script
// answering a count of billions would hang the client inside one frame with
// as many script calls and effects made.
constexpr int32_t kMaxScriptEffects = 255;

bool ScriptsDescribeSkill(const CClientData& data, int32_t skillId) {
    bool described = false;
    return CallDataScript(data, "HaveSkillEffectInfo", "d>b", skillId, &described) && described;
}

void PlayScriptWave(const CClientData& data, const char* function, int32_t skillId) {
    std::string wave;
    if (!CallDataScript(data, function, "d>s", skillId, &wave) || wave.empty()) return;
    if (CSoundMgr* sound = InstanceCSoundMgr()) sound->PlayWave(wave, 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
}

// The count of a "d>d" count function; false when the call failed.
bool ScriptCount(const CClientData& data, const char* function, int32_t skillId, int32_t& count) {
    count = 0;
    if (!CallDataScript(data, function, "d>d", skillId, &count)) return false;
    if (count > kMaxScriptEffects) count = kMaxScriptEffects;
    return true;
}

// The effect id of one index; -1 when the call fails or names none.
int32_t ScriptEffectId(const CClientData& data, const char* function, int32_t skillId, int32_t index) {
    int32_t effectId = -1;
    if (!CallDataScript(data, function, "dd>d", skillId, index, &effectId)) return -1;
    return effectId;
}

bool IsScriptManagerEffect(int32_t effectId) {
    const CEffectMgr* manager = InstanceCEffectMgr();
    return manager && manager->IsRegistered(effectId);
}

void CreateScriptManagerEffect(int32_t ownerId, int32_t effectId, const C3dVector& at, int32_t targetId) {
    if (CEffectMgr* manager = InstanceCEffectMgr())
        manager->CreateEffect(ownerId, effectId, at.x, at.y, at.z, targetId, -1, false);
}

}  // namespace

bool CClientData::LaunchSkillUseEffects(int32_t skillId, int32_t, CGameActor* caster, CGameActor* target) {
    const CClientData* data = InstanceCClientData();
    if (!data || !ScriptsDescribeSkill(*data, skillId)) return false;
    const int32_t casterId = caster ? caster->GetAID() : 0;
    const C3dVector casterPos = caster ? caster->m_pos : C3dVector{};
    const int32_t targetId = target ? target->GetAID() : 0;

    PlayScriptWave(*data, "GetEffectWaveFileName", skillId);
    int32_t count = 0;
    if (!ScriptCount(*data, "GetEffectNum", skillId, count)) return false;
    for (int32_t i = 1; i <= count; ++i) {
        const int32_t effectId = ScriptEffectId(*data, "GetEffectID", skillId, i);
        if (effectId == -1) continue;
        if (IsScriptManagerEffect(effectId)) {
            // A skill used on oneself names no target.
            CreateScriptManagerEffect(casterId, effectId, casterPos, targetId == casterId ? 0 : targetId);
            continue;
        }
        if (!caster) continue;
        CTevEffect* effect = caster->LaunchEffect(effectId, C3dVector{}, 0.0f);
        if (!effect) continue;
        bool aimed = false;
        if (CallDataScript(*data, "IsOnTarget", "d>b", skillId, &aimed) && aimed && target) {
            const float point[3] = {target->m_pos.x, target->m_pos.y, target->m_pos.z};
            effect->SendMsg(nullptr, CTevEffect::MSG_TARGET, reinterpret_cast<intptr_t>(point));
        }
    }
    return true;
}

bool CClientData::LaunchScriptSkillTargetEffects(int32_t skillId, int32_t, CGameActor*, CGameActor* target) {
    const CClientData* data = InstanceCClientData();
    if (!data || !ScriptsDescribeSkill(*data, skillId)) return false;
    PlayScriptWave(*data, "GetTargetEffectWaveFileName", skillId);
    int32_t count = 0;
    // A script that describes the skill but names no target effects has
    // still taken care of it.
    if (!ScriptCount(*data, "GetTargetEffectNum", skillId, count) || !target) return true;
    for (int32_t i = 1; i <= count; ++i) {
        const int32_t effectId = ScriptEffectId(*data, "GetTargetEffectID", skillId, i);
        if (effectId == -1) continue;
        if (IsScriptManagerEffect(effectId))
            CreateScriptManagerEffect(target->GetAID(), effectId, target->m_pos, 0);
        else
            target->LaunchEffect(effectId, C3dVector{}, 0.0f);
    }
    return true;
}

bool CClientData::LaunchSkillGroundEffects(int32_t skillId, float x, float height, float z) {
    const CClientData* data = InstanceCClientData();
    if (!data || !ScriptsDescribeSkill(*data, skillId)) return false;
    PlayScriptWave(*data, "GetEffectWaveFileName", skillId);
    int32_t count = 0;
    if (!ScriptCount(*data, "GetGroundEffectNum", skillId, count)) return true;
    const C3dVector point{x, height, z};
    for (int32_t i = 1; i <= count; ++i) {
        const int32_t effectId = ScriptEffectId(*data, "GetGroundEffectID", skillId, i);
        if (effectId == -1) continue;
        if (IsScriptManagerEffect(effectId)) {
            CreateScriptManagerEffect(CEffectMgr::kNoOwner, effectId, point, 0);
            continue;
        }
        CModeMgr* modes = InstanceCModeMgr();
        if (CGameMode* mode = modes ? modes->GetGameMode() : nullptr)
            mode->MakeDummyEffectLauncher(point, effectId, GetEffectDuration(effectId) + 10, 0);
    }
    return true;
}
