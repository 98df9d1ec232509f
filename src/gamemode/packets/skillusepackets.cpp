// The skill-use report (0x011A, 0x09CB): an actor used a skill that shows no
// damage of its own. The user takes its casting state or its monster skill
// motion, its call-out is shown, it turns toward its target, and then the
// skill's row plays (or, without one, what the skill-effect scripts say).
#include <algorithm>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "actor/skill.h"
#include "clientdata/clientdata.h"
#include "gamemode/combatops.h"
#include "gamemode/gamemode.h"
#include "gamemode/skilleffectrows.h"
#include "ui/uiwindowmgr.h"

namespace {

// The skill whose number is an amount, not a level, and the skills whose
// call-out shows the target id.
constexpr int32_t kUseAmountSkill = 9;
constexpr int32_t kUseHighestLevel = 10;
// The homunculus is let go: its information and skill windows close.
constexpr int32_t kUseHomunculusRelease = 244;
constexpr int32_t kUseHomunInfoWnd = 113;
constexpr int32_t kUseHomunSkillWnd = 114;
// States the user of a skill takes.
constexpr int32_t kUseStateAttack = 2;
constexpr int32_t kUseStateCasting = 1;
constexpr int32_t kUseStateCastPose = 7;

bool IsUseSkillIn(int32_t skill, std::initializer_list<int32_t> ids) {
    return std::find(ids.begin(), ids.end(), skill) != ids.end();
}

// Skills that carry a cell (x high, y low) where the target id goes.
bool IsCellSkill(int32_t skill) {
    return IsUseSkillIn(skill, {12, 18, 21, 70, 79, 83, 85, 89, 110, 478, 723, 733, 769, 5006, 5028, 5042});
}

// Skills whose user keeps its state.
bool KeepsState(int32_t skill) { return IsUseSkillIn(skill, {263, 272, 273, 371, 2327, 2328, 2329, 2579, 5203}); }

void ShowUser(CGameMode& mode, CGameActor& source, int32_t skill, int32_t level, uint32_t targetId) {
    if (IsUseSkillIn(skill, {249, 8220})) source.SetState(kUseStateAttack, 1);
    const bool monster = CClientData::IsMonsterActor(&source);
    if (!monster && skill != kUseAmountSkill) {
        const bool showsTarget = skill == 334 || skill == 335;
        combat::SkillCallOut(mode, skill, &source, showsTarget ? static_cast<int32_t>(targetId) : level);
    }
    bool motion = false;
    if (monster || skill == kUseAmountSkill) {
        motion = combat::PlayMonsterSkillMotion(source, skill);
        if (monster) combat::SkillCallOut(mode, skill, &source, level);
    }
    if (motion || KeepsState(skill)) return;
    CClientData* data = InstanceCClientData();
    if (!data) return;
    int32_t effect = 0, state = kUseStateCastPose;
    data->GetSkillBeginEffect(skill, effect, state);
    if (state == kUseStateCasting && source.m_state != kUseStateCasting) state = kUseStateCastPose;
    source.SetState(state, 1);
}

void ReleaseHomunculus(CGameMode& mode) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        windows->DeleteWindow(kUseHomunInfoWnd);
        windows->DeleteWindow(kUseHomunSkillWnd);
    }
    if (CClientData* data = InstanceCClientData()) data->ResetHomunInfo();
    mode.m_homunculusFlag = 0;
}

void FaceTarget(CGameMode& mode, int32_t skill, uint32_t sourceId, uint32_t targetId, CGameActor* source,
                CGameActor* target) {
    if (IsCellSkill(skill)) {
        if (!source) return;
        float x = 0.0f, z = 0.0f;
        mode.CellToWorld(static_cast<int32_t>(targetId >> 16), static_cast<int32_t>(targetId & 0xFFFF), x, z);
        source->TurnTo(x, z);
        return;
    }
    if (skill == 124 || skill == 131) {
        CSkill* object = mode.m_world ? mode.m_world->GetSkill(targetId) : nullptr;
        if (source && object) source->TurnTo(object->m_pos.x, object->m_pos.z);
        return;
    }
    if (skill == kUseHomunculusRelease && combat::IsOwnId(sourceId)) ReleaseHomunculus(mode);
    if (source && target && source != target) source->TurnTo(target->m_pos.x, target->m_pos.z);
}

}  // namespace

void CGameMode::RecvSkillUse(int32_t skillId, int32_t level, uint32_t sourceId, uint32_t targetId, int32_t result) {
    CGameActor* source = combat::FindActor(*this, sourceId);
    if (source) ShowUser(*this, *source, skillId, level, targetId);
    CGameActor* target = combat::FindActor(*this, targetId);
    FaceTarget(*this, skillId, sourceId, targetId, source, target);
    if (result == 0) return;

    SkillUseContext use;
    use.skillId = skillId;
    use.rawLevel = level;
    use.level = std::max(level, 1);
    if (skillId != kUseAmountSkill) use.level = std::min(use.level, kUseHighestLevel);
    use.sourceId = sourceId;
    use.targetId = targetId;
    use.source = source;
    use.target = target;
    if (PlaySkillUseRow(*this, use)) return;
    CClientData::LaunchSkillUseEffects(skillId, level, source, target);
}
