// The step of the effect ids from 491: the ids without a case only count
// their frames, the ids that only call routines run their row, and the rest
// run the steps written in the switch (key frames, ground circles, owner
// draw modes, the steps around routines).
#include "effect/effectsteps.h"
#include "effect/effectsteps_from491.h"
#include "effect/strplayback.h"
#include "effect/teveffect.h"

bool CTevEffect::ProcessIdsFrom491() {
    if (HasNoCaseFrom491(m_effectId)) return true;
    if (const RoutineRow* row = FindRoutineRowFrom491(m_effectId)) return RunRoutineRow(*row);
    return RunStepInSwitch();
}

bool CTevEffect::RunRoutineRow(const RoutineRow& row) {
    bool result = true;
    // Nothing a routine does switches the reduced effects, so one reading
    // serves the whole frame.
    ForEachRoutineCall(row, IsMinEffectMode(), [&](const RoutineInvocation& call) {
        result = RunEffectRoutine(call.routine, call.args[0], call.args[1], call.text, call.args[2], call.args[3]);
    });
    return EndsOnFalseFrom491(m_effectId) ? result : true;
}
