#pragma once
// The effect ids from 491 whose step is only calls of per-effect routines:
// which routines, in which order, how many times a frame and with which
// constants. Also the two lists that say how the ids from 491 end: the ids
// without a case (they only count their frames) and the ids whose step
// answers false to end at once.
#include <cstdint>

#include "effect/effectsteps.h"

// One routine of a row: `times` calls in a row, the first argument growing
// by `argStep` on each further call.
struct RoutineCall {
    EffectRoutine routine = EffectRoutine::None;
    const char* text = nullptr;  // the texture or file argument, if any
    // The text while effects are reduced (null: the same); read at each call.
    const char* reducedText = nullptr;
    // The number arguments in the order the routine takes them; the fourth
    // is kept for the routines that take four, the dispatch passes three.
    int16_t args[4] = {};
    int16_t argStep = 0;
    uint8_t times = 1;
};

// The most routines one row calls in a round.
inline constexpr int kMaxRoutinesPerRow = 4;

struct RoutineRow {
    int16_t id = 0;
    RoutineCall calls[kMaxRoutinesPerRow] = {};
    // The calls run in turn so many times a frame ("x 4: a, then b").
    uint8_t rounds = 1;
};

// One call as the effect makes it.
struct RoutineInvocation {
    EffectRoutine routine;
    const char* text;
    int32_t args[4];
};

// The routine row of an effect id from 491; null for any other id.
const RoutineRow* FindRoutineRowFrom491(int32_t effectId);

// The calls a row makes in one frame, in order; `reduced` picks the
// reduced texts.
template <typename Visit>
void ForEachRoutineCall(const RoutineRow& row, bool reduced, Visit&& visit) {
    for (int32_t round = 0; round < row.rounds; ++round) {
        for (const RoutineCall& call : row.calls) {
            if (call.routine == EffectRoutine::None) break;
            const char* text = reduced && call.reducedText ? call.reducedText : call.text;
            for (int32_t n = 0; n < call.times; ++n)
                visit(RoutineInvocation{call.routine, text,
                                        {call.args[0] + n * call.argStep, call.args[1], call.args[2], call.args[3]}});
        }
    }
}

// The ids from 491 without a case: no step, the effect lives out its
// duration. Every id above the last switched one is without a case too.
inline constexpr int32_t kLastSwitchedEffectIdFrom491 = 1664;
bool HasNoCaseFrom491(int32_t effectId);
// The ids from 491 whose step ends the effect at once when its routine or
// key-frame animation answers false; every other id's step answers true.
bool EndsOnFalseFrom491(int32_t effectId);
