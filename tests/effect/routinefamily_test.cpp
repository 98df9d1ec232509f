// Classic effects whose steps call the routine families: an effect that
// remembers which family ran its routine last frame runs the same frames as
// one whose memory names another routine or another family.
#include <cstdint>
#include <string>
#include <vector>

#include "base/random.h"
#include "effect/effectsteps.h"
#include "effect/effectsteps_from491.h"
#include "effect/teveffect.h"
#include "effect_fixture.h"

namespace effecttest {
namespace {

class RoutineFamilyTest : public PrimBench {
protected:
    struct Frames {
        std::vector<int> going;     // what each frame answered
        std::vector<size_t> prims;  // the primitives launched so far
        std::vector<int> next;      // the random sequence's next value
    };
    // `frames` frames of a fresh effect of the id from one seed; before each
    // frame `mislead` (when given) sets what the effect remembers.
    Frames Run(int32_t id, int32_t frames, int32_t mislead) {
        Frames out;
        ClientSrand(4409u);
        CTevEffect* effect = carrier_->LaunchEffect(id, C3dVector{}, 0.0f);
        if (!effect) return out;
        effect->SetDuration(1000);
        for (int32_t frame = 0; frame < frames; ++frame) {
            if (mislead >= 0) {
                // Another routine each frame, or this one with another family.
                effect->m_familyRoutine = static_cast<EffectRoutine>((frame % 2) * (mislead + 1));
                effect->m_routineFamily = static_cast<int8_t>((mislead + frame) % 16);
            }
            const bool going = effect->OnProcess();
            out.going.push_back(going);
            out.prims.push_back(effect->GetPrimList().size());
            const uint32_t state = static_cast<uint32_t>(ClientRand());
            out.next.push_back(static_cast<int>(state));
            ClientSrand(state + 1u);
            if (!going) break;
        }
        return out;
    }
};

TEST_F(RoutineFamilyTest, WhatAnEffectRemembersOfItsRoutinesFamilyChangesNoneOfItsFrames) {
    int32_t compared = 0;
    for (int32_t id = 1; id < 1200; ++id) {
        const EffectStep* step = id < 491 ? FindEffectStep(id) : nullptr;
        const bool routines = id < 491 ? step && step->kind == EffectStepKind::Routine : FindRoutineRowFrom491(id) != nullptr;
        if (!routines) continue;
        const Frames plain = Run(id, 12, -1);
        if (plain.going.empty()) continue;
        ++compared;
        for (int32_t mislead : {0, 5, 13}) {
            const Frames misled = Run(id, 12, mislead);
            const std::string at = "id " + std::to_string(id) + ", misled by " + std::to_string(mislead);
            EXPECT_EQ(misled.going, plain.going) << at;
            EXPECT_EQ(misled.prims, plain.prims) << at;
            EXPECT_EQ(misled.next, plain.next) << at;
        }
    }
    EXPECT_GT(compared, 100);
}

}  // namespace
}  // namespace effecttest
