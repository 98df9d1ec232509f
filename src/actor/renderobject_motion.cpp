// The motion of render objects: which action of the action file is shown and
// which of its frames, by the time since the action started, and the scripted
// poses that take the frame choice over for a while.
#include <algorithm>

#include "3dlib/floatconv.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "actor/renderobject.h"
#include "app/modemgr.h"
#include "app/soundmgr.h"
#include "clientdata/spritedatainfomgr.h"
#include "contents/replay/replaymgr.h"
#include "gamemode/gamemode.h"
#include "platform/clock.h"
#include "resource/actres.h"
#include "resource/resmgr.h"

namespace {

// Animation time runs in ticks of this many milliseconds.
constexpr float kMotionTickMs = 24.0f;
// State 45 counts its frames by this action file:
// "인간족\몸통\여\아크비숍_여2.Act"
constexpr const char* kState45ActName =
    "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\\xBF\xA9\\\xBE\xC6\xC5\xA9\xBA\xF1\xBC\xF3_\xBF\xA9"
    "2.Act";
// In this state MotionActRes hands out the borrowed act instead of m_actRes.
constexpr int32_t kBorrowedActState = 45;

// The replay speed factor while a replay plays back, else none (0).
float ReplayFactor() {
    // Zero doubles as "no scaling": callers test for it and leave the delay alone rather than
    // multiply by it.
    if (!ReplayPlaybackFlag) return 0.0f;
    return InstanceCReplayMgr()->GetSpeedFactor();
}

// A result of 0 or less sends UpdateMotionSpeed on to the delay in the act file.
float TableDelay(const CActRes* act, int32_t action) {
    const CSpriteDataInfoMgr* table = InstanceCSpriteDataInfoMgr();
    return table && act ? table->GetFrameDelay(act->GetFileName(), action) : 0.0f;
}

int32_t TableFrameCount(const CActRes* act, int32_t action) {
    const CSpriteDataInfoMgr* table = InstanceCSpriteDataInfoMgr();
    return table && act ? table->GetFrameCount(act->GetFileName(), action) : 0;
}

// Whole frames in q, kept defined for a zero delay or a wild clock.
int32_t WholeFrames(float q) { return std::max(0, TruncToInt32(q)); }

// The listener: the player's own character of the current world.
const CRenderObject* Listener() {
    CModeMgr* modes = InstanceCModeMgr();
    CGameMode* game = modes ? modes->GetGameMode() : nullptr;
    return game && game->m_world ? game->m_world->m_player : nullptr;
}

}  // namespace

// State 45 takes its frame counts from another act, while PlayMotionSounds keeps reading m_actRes.
// The cast gives null for a resource of another type, and ProcessMotion then leaves the frame as
// it was.
CActRes* CRenderObject::MotionActRes() const {
    if (m_state != kBorrowedActState) return m_actRes;
    CResMgr* mgr = InstanceCResMgr();
    return mgr ? dynamic_cast<CActRes*>(mgr->Get(kState45ActName)) : nullptr;
}

void CRenderObject::UpdateMotionSpeed(int32_t action, int32_t, int32_t playMode) {
    const float replay = ReplayFactor();
    float delay = TableDelay(m_actRes, action);
    if (delay <= 0.0f) delay = m_actRes ? m_actRes->GetDelay(static_cast<uint32_t>(action)) : CActRes::kDefaultDelay;
    if (replay != 0.0f) delay *= replay;
    if (delay > 0.0f) m_frameDelay = delay;
    if (m_frameDelay < 1.0f) m_frameDelay = replay > 0.0f ? replay : 1.0f;
    float d = m_speedMultiplier * m_frameDelay;
    if (replay != 0.0f) d *= replay;
    if (d > 0.0f) m_frameDelay = d;

    m_baseAction = action;
    m_curAction = action;
    m_curMotion = 0;
    m_playMode = playMode;
    m_motionFinished = 0;
    m_repeatLimit = 1.0f;
    // The multiplier serves one action only; it has to be reset after the delay above has used it.
    m_speedMultiplier = 1.0f;
    m_override.sequenceActive = 0;
    m_override.singleActive = 0;
}

// m_motionFinished stays as it is, so a motion that had already ended keeps holding its frame.
void CRenderObject::ReleaseMotionHolds() {
    m_override.singleActive = 0;
    m_override.sequenceActive = 0;
    m_override.loop = 0;
    m_motionFrozen = 0;
}

void CRenderObject::SetMotionSpeed(float delay) {
    const float replay = ReplayFactor();
    if (replay != 0.0f) delay *= replay;
    // A zero or negative delay is ignored and the previous one stays in force.
    if (delay > 0.0f) m_frameDelay = delay;
}

void CRenderObject::ScaleFrameDelay(float factor) {
    // Starting from the file's delay, not the current one, keeps repeated calls from compounding:
    // 4 with a factor of 1.5 gives 6 each time.
    const float delay = m_actRes ? m_actRes->GetDelay(static_cast<uint32_t>(m_baseAction)) : CActRes::kDefaultDelay;
    SetMotionSpeed(delay * factor);
}

void CRenderObject::ProcessMotion() {
    const int32_t direction = GetDirection(m_dirAngle);
    // Directions follow one another from the base action, so base 16 with direction 3 shows action
    // 19.
    m_curAction = m_baseAction + direction;
    const uint32_t now = platform::timeGetTime();
    // 480 ms gives t = 20 ticks; with a frame delay of 4 that is q = 5 below, the sixth frame.
    const float t = static_cast<float>(now - m_motionStartTime) / kMotionTickMs;
    const CActRes* act = MotionActRes();
    if (!act) return;

    ActionOverride& o = m_override;
    // Zero would make the modulo below divide by zero, so it counts as one.
    const uint32_t framesPerStep = o.framesPerStep ? o.framesPerStep : 1u;
    // The scripted action becomes the base action too, so the pose outlives the override that set
    // it.
    const auto show = [&](int32_t action, int32_t motion) {
        m_baseAction = action;
        m_curAction = action + direction;
        m_curMotion = motion;
    };
    // Ends an override and marks the motion finished, so later calls hold the last pose. An
    // endTime of 0 counts as already past, which ends a running override on the same call.
    const auto timedOut = [&]() {
        if (now < o.endTime) return false;
        o.sequenceActive = 0;
        o.singleActive = 0;
        o.endTime = 0;
        m_playMode = 1;
        m_motionFinished = 1;
        return true;
    };

    if (o.sequenceActive) {
        const size_t step = std::min<size_t>(o.step, 4);
        o.curAction = o.stepActions[step];
        o.curMotion = o.stepMotions[step];
        if (o.finished) {
            show(o.stepActions[4], o.stepMotions[4]);
            if (o.endTime == 0) {
                o.sequenceActive = 0;
                m_playMode = 1;
            }
        } else {
            show(o.curAction, o.curMotion);
        }
        // An override that is not running still shows its pose, but its step and counter stand
        // still.
        if (!o.running || timedOut()) return;
        // Counter 0 is a multiple too, so with framesPerStep 3 the step advances at counts 0, 3, 6
        // and so on: from a zero start, step 0 shows for one call and step 1 for three.
        if (!o.finished && o.frameCounter % framesPerStep == 0) ++o.step;
        if (o.step > 4) {
            if (o.loop) {
                ++o.frameCounter;
                o.step = 0;
                return;
            }
            o.step = 4;
            o.finished = 1;
        }
        ++o.frameCounter;
        return;
    }

    if (o.singleActive) {
        if (o.finished) {
            show(o.finalAction, o.finalMotion);
            if (o.endTime == 0) {
                o.singleActive = 0;
                m_playMode = 1;
            }
        } else {
            show(o.curAction, o.curMotion);
        }
        if (!o.running || timedOut()) return;
        if (!o.finished && o.frameCounter % framesPerStep == 0) {
            // With loop set and finalAction 0, finalMotion serves as a "step back once" flag,
            // which makes the motion swing. For step 2 and lastStep 4 the frames run 2, 3, 4, 3,
            // 2, 3, 4.
            if (o.loop && o.finalAction == 0 && o.finalMotion != 0) {
                --o.curMotion;
                o.finalMotion = 0;
            } else {
                ++o.curMotion;
            }
        }
        if (o.curMotion > o.lastStep) {
            if (o.loop && o.finalAction == 0) {
                o.curMotion = static_cast<uint8_t>(o.step + 1);
                o.finalMotion = 1;
                ++o.frameCounter;
                return;
            }
            if (o.loop) {
                o.curMotion = o.step;
            } else {
                // The final action and motion appear on the next call, through the finished branch
                // above.
                o.finished = 1;
                o.curMotion = o.lastStep;
            }
        }
        ++o.frameCounter;
        return;
    }

    const int32_t count = act->GetMotionCount(static_cast<uint32_t>(std::max(0, m_curAction)));
    if (m_motionFinished || m_motionFrozen) {
        // The held frame may come from an act with more frames, so it is fitted to this one.
        m_curMotion = std::clamp(m_curMotion, 0, count - 1);
        return;
    }
    const float q = m_frameDelay > 0.0f ? t / m_frameDelay : 0.0f;
    if (m_playMode == 0) {
        // Mode 0 loops without end: with 8 frames, q = 19.5 shows frame 3.
        m_curMotion = WholeFrames(q) % count;
    } else if (m_playMode == 1) {
        int32_t n = TableFrameCount(act, m_curAction);
        if (n < 1) n = count;
        m_curMotion = WholeFrames(q) % n;
        const float passes = q / static_cast<float>(n);
        // After one pass the last frame is held, not replayed, until the repeat limit is reached.
        // With n = 8 and a limit of 2, q = 12 shows frame 7 unfinished and q = 16 finishes it.
        if (passes >= 1.0f) {
            m_curMotion = n - 1;
            if (passes >= m_repeatLimit) m_motionFinished = 1;
        }
    }
}

// Plays the sound of each frame passed since the last call, so frames skipped by a slow update are
// still heard.
void CRenderObject::PlayMotionSounds() {
    const int32_t m = m_curMotion;
    int32_t s = m_soundMotion;
    if (m == s && m_soundAction == m_baseAction) return;
    if (m_soundAction != m_baseAction) s = 0;
    if (m_actRes) {
        const uint32_t action = static_cast<uint32_t>(std::max(0, m_curAction));
        const int32_t count = m_actRes->GetMotionCount(action);
        const CRenderObject* listener = Listener();
        const auto play = [&](int32_t motion) {
            const int32_t event = m_actRes->GetMotion(action, static_cast<uint32_t>(motion)).m_eventId;
            if (event == -1) return;
            const std::string& name = m_actRes->GetSoundName(static_cast<uint32_t>(event));
            if (name.find(".wav") == std::string::npos) return;
            CSoundMgr* sound = InstanceCSoundMgr();
            if (!sound) return;
            const float px = listener ? listener->m_pos.x : 0.0f;
            const float pz = listener ? listener->m_pos.z : 0.0f;
            sound->PlayWave(name, m_pos.x - px, 0.0f, m_pos.z - pz, 250, 40, 1.0f);
        };
        // ProcessMotion may count frames by the table or a borrowed act, so m can lie beyond this
        // act's frames.
        const int32_t last = std::min(m, count - 1);
        if (s < m) {
            for (int32_t i = s + 1; i <= last; ++i) play(i);
        } else if (m < s) {
            // The motion wrapped round: with 8 frames, going from 6 to 1 plays frames 7, 0 and 1.
            s = std::min(s, count - 1);
            for (int32_t i = s + 1; i < count; ++i) play(i);
            for (int32_t i = 0; i <= last; ++i) play(i);
        }
    }
    m_soundMotion = m;
    m_soundAction = m_baseAction;
}
