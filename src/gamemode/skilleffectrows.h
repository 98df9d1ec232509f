#pragma once
// The built-in per-skill effect rows of the skill reports: the effects of a
// skill used without damage (0x011A), of a skill that hit (0x01DE) and of a
// skill cast on a cell (0x0117). Each row plays on the actors it is given;
// an absent actor skips the steps on it.
#include <cstdint>

class CGameActor;
class CGameMode;
struct GROUNDSKILLSTRUCT;

// What a skill-use row plays with: the skill, the raw level field, the
// level raised to at least 1 and (but for skill 9) lowered to at most 10,
// the two ids as the packet gave them, and the actors found for them.
struct SkillUseContext {
    int32_t skillId = 0;
    int32_t rawLevel = 0;
    int32_t level = 1;
    uint32_t sourceId = 0;
    uint32_t targetId = 0;
    CGameActor* source = nullptr;
    CGameActor* target = nullptr;
};

// Plays the skill's row; false when the skill has no row (its effects then
// come from the skill-effect scripts).
bool PlaySkillUseRow(CGameMode& mode, const SkillUseContext& use);

// 0x01DE: the rows of a source and target both present, the state of skill
// 2203, and the rows of the target; `level` is the packet's level field.
void PlaySkillHitEffects(CGameMode& mode, int32_t skillId, int32_t level, CGameActor* source, CGameActor* target);

// 0x0117: the rows of a skill cast on a cell (a monster's own few rows when
// `monster` is set).
void PlayGroundSkillEffects(CGameMode& mode, const GROUNDSKILLSTRUCT& record, CGameActor* source, bool monster);
