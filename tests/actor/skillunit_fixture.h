#pragma once
// A ground skill unit as the unit packets set it up: placed by actor 1 on
// cell (4, 5).
#include <cstdint>
#include <memory>

#include "3dlib/world.h"
#include "actor/skill.h"

inline CSkill* AddSetUpSkillUnit(CWorld& world, uint32_t id, int32_t job, uint8_t visible = 1, int32_t range = 0,
                                 int32_t parameter = 0) {
    CSkill* unit = world.AddSkill(std::make_unique<CSkill>());
    SkillUnitRecord record;
    record.unitId = id;
    record.ownerId = 1;
    record.unitJob = job;
    record.cellX = 4;
    record.cellY = 5;
    record.visible = visible;
    record.range = range;
    record.parameter = parameter;
    unit->SendMsg(nullptr, CSkill::MSG_SET_UP, reinterpret_cast<intptr_t>(&record));
    return unit;
}
