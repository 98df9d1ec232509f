// The actor's side of motion: pets that refuse unknown actions, the scripted
// poses, the attack frame and the walking frame.
#include <algorithm>

#include "3dlib/floatconv.h"
// The constructor is here: unwinding it deletes the rare parts.
#include "actor/actorrareparts.h"
#include "actor/gameactor.h"
#include "actor/mercenaryai.h"
#include "platform/clock.h"
#include "resource/actres.h"

// The three motion and cast times come from one clock reading, so they agree with each other. The
// cast times start in the past, with the end after the beginning: a reading of 60000 gives a begin
// of 50000 and an end of 55000.
CGameActor::CGameActor() {
    m_serverId = -1;
    m_hasShadow = 1;
    m_pickable = 1;
    m_motionStartTime = platform::timeGetTime();
    m_lastUpdateTime = m_motionStartTime;
    m_lastUpdateServerTime = ServerNow();
    m_castEndTime = m_motionStartTime - 5000;
    m_castBeginTime = m_motionStartTime - 10000;
}

// A pet whose resource holds 40 actions accepts 0 to 39. For 40 and above it returns before the
// base class runs, so the current motion, the slide flag and the attack frame all stay as they
// were.
void CGameActor::UpdateMotionSpeed(int32_t action, int32_t unused, int32_t playMode) {
    if (m_objectType == OBJECT_KIND_PET && m_actRes &&
        action >= static_cast<int32_t>(m_actRes->m_actions.size()))
        return;
    CRenderObject::UpdateMotionSpeed(action, unused, playMode);
    m_slideFlag = 0;
    // An accepted action drops the old attack frame, so a caller that wants one must set it after
    // this call.
    m_attackFrame = -1.0f;
}

// Loads five action and motion pairs and starts at the first. Values are cut to a byte, so 256
// would become 0. A sequence and a single override exclude each other: each setter raises its own
// flag and clears the other.
void CGameActor::SetActionSequence(int32_t action0, int32_t motion0, int32_t action1, int32_t motion1,
                                   int32_t action2, int32_t motion2, int32_t action3, int32_t motion3,
                                   int32_t action4, int32_t motion4, int32_t running, uint32_t durationMs,
                                   int32_t loop) {
    ActionOverride& o = m_override;
    const int32_t actions[5] = {action0, action1, action2, action3, action4};
    const int32_t motions[5] = {motion0, motion1, motion2, motion3, motion4};
    for (int i = 0; i < 5; ++i) {
        o.stepActions[i] = static_cast<uint8_t>(actions[i]);
        o.stepMotions[i] = static_cast<uint8_t>(motions[i]);
    }
    o.curAction = o.stepActions[0];
    o.curMotion = o.stepMotions[0];
    o.step = 0;
    o.lastStep = 4;
    o.loop = loop;
    o.running = running;
    o.finished = 0;
    o.sequenceActive = 1;
    o.singleActive = 0;
    o.endTime = running ? platform::timeGetTime() + durationMs : 0;
    o.frameCounter = 1;
}

// Here step holds a motion number, not an index into the pairs: it starts at startMotion, with
// lastMotion as the limit. The final action and motion are kept apart from the current ones.
void CGameActor::SetActionOverride(int32_t action, int32_t startMotion, int32_t lastMotion, int32_t finalAction,
                                   int32_t finalMotion, int32_t running, uint32_t durationMs, int32_t loop) {
    ActionOverride& o = m_override;
    o.curAction = static_cast<uint8_t>(action);
    o.curMotion = o.step = static_cast<uint8_t>(startMotion);
    o.lastStep = static_cast<uint8_t>(lastMotion);
    o.finalAction = static_cast<uint8_t>(finalAction);
    o.finalMotion = static_cast<uint8_t>(finalMotion);
    o.loop = loop;
    o.running = running;
    o.finished = 0;
    o.singleActive = 1;
    o.sequenceActive = 0;
    // The end time is meaningful only with running set; otherwise it is 0 and durationMs is
    // ignored.
    o.endTime = running ? platform::timeGetTime() + durationMs : 0;
    o.frameCounter = 1;
}

void CGameActor::SetOverrideEndTime(uint32_t ms) { m_override.endTime = platform::timeGetTime() + ms; }

// Returns the first motion whose event sound is named "atk". Without one it takes the last but
// one, so 8 motions give 6, and a single motion or a missing resource gives 0.
int32_t CGameActor::FindAttackFrame() {
    if (!m_actRes) return 0;
    const uint32_t action = static_cast<uint32_t>(std::max(0, m_curAction));
    const int32_t count = m_actRes->GetMotionCount(action);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t event = m_actRes->GetMotion(action, static_cast<uint32_t>(i)).m_eventId;
        if (event != -1 && m_actRes->GetSoundName(static_cast<uint32_t>(event)) == "atk") return i;
    }
    return count > 1 ? count - 2 : 0;
}

// Ties the frame to the distance walked, not to time, so the steps match the ground covered. A
// distance of 30 with a frame delay of 4 gives 11.1, cut to 11, and with 8 motions that is frame
// 3. A delay of 0 or less gives frame 0.
void CGameActor::UpdateWalkFrame() {
    const int32_t count =
        m_actRes ? m_actRes->GetMotionCount(static_cast<uint32_t>(std::max(0, m_curAction))) : 1;
    const float frame = m_frameDelay > 0.0f ? m_distanceWalked * 0.37f * 4.0f / m_frameDelay : 0.0f;
    m_curMotion = std::max(0, TruncToInt32(frame)) % count;
}
