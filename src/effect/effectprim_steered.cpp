// The steered movers: a primitive that travels along the heading of its move
// matrix, with random steering, homing on its effect's target, a ground stop
// and a colour cycle (ids 5 and 21, the random steerers; 15, 16 and 22, the
// beam movers).
#include <algorithm>

#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/teveffect.h"

using effectprim::Plus;
using effectprim::RandomFrom;
using effectprim::Whole;
using effectprim::TakeScheduled;

namespace {

// How near the target point counts as arrived.
constexpr float kArrivalDistance = 3.0f;
// A beam mover that hit the ground lives this many updates more.
constexpr int32_t kGroundStopFrames = 25;

}  // namespace

// True makes the origin follow the owner with the anchor offset already in it; false keeps the
// origin as it was and adds the anchor offset when the position is formed.
bool CEffectPrim::ProcessPrim5() { return SteerStep(true); }
bool CEffectPrim::ProcessPrim21() { return SteerStep(false); }
bool CEffectPrim::ProcessPrim15() { return BeamStep(true); }
bool CEffectPrim::ProcessPrim22() { return BeamStep(false); }

// The move comes before the steering, so a new heading drawn in this update first shows in the
// next one's velocity. Arrival returns false before the timed values, the parts and the sprite
// frame are stepped.
bool CEffectPrim::SteerStep(bool anchorFollows) {
    if (anchorFollows && m_owner) m_origin = Plus(m_owner->m_pos, m_anchorOffset);
    // An equality test, so the change is made on the one update whose count matches. Without 0x400
    // the velocity taken here is replaced by the matrix heading as soon as the primitive moves.
    if (m_frameCounter == m_changeFrame) {
        m_velocity = m_nextVelocity;
        m_acceleration = m_nextAcceleration;
    }
    // Both speeds build up even while the move is still held back: an acceleration of 0.1 over a
    // wait of 10 updates adds 1.0 to the starting speed.
    m_moveSpeed += m_moveAccel;
    m_sizeSpeed += m_sizeAccel;
    const bool integrate = (m_flags & 0x400) != 0;
    // Flag 1 or 0x400 moves at once; otherwise the count must have passed the start frame, not
    // just reached it.
    if (integrate || (m_flags & 1) || m_frameCounter > m_moveStartFrame) {
        if (integrate) {
            m_velocity = Plus(m_velocity, m_acceleration);
        } else {
            // The speed is laid along the matrix's own z axis, so turning the matrix is all it
            // takes to steer.
            m_velocity = m_moveMatrix.TransformPoint({0.0f, 0.0f, m_moveSpeed});
        }
        m_offset = Plus(m_offset, m_velocity);
        m_roll += m_rollSpeed;
        m_size += m_sizeSpeed;
    }
    // A period of 0 has no steps: the steering is skipped.
    const auto onStep = [this] { return m_stopFrame != 0 && m_frameCounter % m_stopFrame == 0; };
    // Flags 2, 4 and 8 share one period. Where several are set, an earlier block draws a new
    // period before the later ones test theirs against it.
    if ((m_flags & 2) && onStep()) {
        m_stopFrame = RandomFrom(8, 12);
        m_drift.x = static_cast<float>(RandomFrom(5, 5)) / 100.0f;
        if (ClientRand() % 2 == 0) m_drift.x = -m_drift.x;
    }
    // Applied on every update, not just on a step: the step picks the drift, and it holds until
    // the next one.
    if (m_flags & 2) m_offset.x += m_drift.x;
    // The wild steering: each step replaces the speed as well as turning the heading, where flag 8
    // turns by smaller amounts and leaves the speed alone.
    if ((m_flags & 4) && onStep()) {
        m_moveSpeed = static_cast<float>(RandomFrom(35, 15)) / 100.0f;
        m_angle += static_cast<float>(RandomFrom(80, -40));
        m_pitch += static_cast<float>(RandomFrom(80, -40));
        m_moveMatrix = effectprim::RotationYThenX(m_angle, m_pitch);
        m_stopFrame = RandomFrom(10, 5);
    }
    if ((m_flags & 8) && onStep()) {
        m_angle += static_cast<float>(RandomFrom(10, -5));
        m_pitch += static_cast<float>(RandomFrom(10, -5));
        // Pitch first, then heading. The other way round the pitch would tilt about a fixed axis
        // instead of the one across the flight.
        m_moveMatrix.MakeXRotation(DegToRad(Whole(m_pitch)));
        m_moveMatrix.AppendYRotation(DegToRad(Whole(m_angle)));
        m_stopFrame = RandomFrom(15, 5);
    }
    m_pos = anchorFollows ? Plus(m_origin, m_offset) : Plus(Plus(m_origin, m_anchorOffset), m_offset);
    if (anchorFollows && (m_flags & 0x100) && m_owner &&
        GetDistance(m_owner->m_targetPos.x, m_owner->m_targetPos.z) <= kArrivalDistance)
        return false;
    // Overrides the roll summed above, so the picture keeps its direction while the camera turns:
    // a direction of 90 under a camera rotation of 30 gives 60.
    if (m_flags & 0x20) {
        const CView* view = effectprim::PrimView();
        m_roll = m_dirAngle - (view ? view->m_rotation : 0.0f);
    }
    ApplyTimedValues();
    ShiftParts();
    return AdvanceSpriteFrame();
}

// Moves the beam, then its size and angles, then builds the draw matrix from them, so the matrix
// shows this update's angles. The ground stop comes later and affects the next update's move.
bool CEffectPrim::BeamStep(bool anchorFollows) {
    if (anchorFollows && m_owner) m_origin = Plus(m_owner->m_pos, m_anchorOffset);
    if (m_frameCounter == m_changeFrame) {
        TakeScheduled(m_nextWidthSpeed, m_widthSpeed);
        TakeScheduled(m_nextLengthSpeed, m_lengthSpeed);
        TakeScheduled(m_nextMoveSpeed, m_moveSpeed);
        TakeScheduled(m_nextWidthAccel, m_widthAccel);
        TakeScheduled(m_nextLengthAccel, m_lengthAccel);
        TakeScheduled(m_nextMoveAccel, m_moveAccel);
        TakeScheduled(m_nextVelocity.x, m_velocity.x);
        TakeScheduled(m_nextVelocity.y, m_velocity.y);
        TakeScheduled(m_nextVelocity.z, m_velocity.z);
        if (anchorFollows) {
            m_changeDone = 1;
            for (float* scheduled : {&m_nextWidthSpeed, &m_nextLengthSpeed, &m_nextMoveSpeed, &m_nextWidthAccel,
                                     &m_nextLengthAccel, &m_nextMoveAccel, &m_nextVelocity.x, &m_nextVelocity.y,
                                     &m_nextVelocity.z, &m_nextAcceleration.x, &m_nextAcceleration.y,
                                     &m_nextAcceleration.z})
                *scheduled = kUnset;
        } else {
            TakeScheduled(m_nextAcceleration.x, m_acceleration.x);
            TakeScheduled(m_nextAcceleration.y, m_acceleration.y);
            TakeScheduled(m_nextAcceleration.z, m_acceleration.z);
        }
    }
    m_velocity = Plus(m_velocity, m_acceleration);
    m_widthSpeed += m_widthAccel;
    m_moveSpeed += m_moveAccel;
    m_lengthSpeed += m_lengthAccel;
    m_angleSpeed += m_angleAccel;
    m_pitchSpeed += m_pitchAccel;
    // The summed velocity counts only with 0x100 set and 0x400 clear; in the other cases the
    // matrix heading and the speed just raised replace it.
    if ((m_flags & 0x400) || !(m_flags & 0x100)) m_velocity = m_moveMatrix.TransformPoint({0.0f, 0.0f, m_moveSpeed});
    m_offset = Plus(m_offset, m_velocity);
    if (m_flags & 0x400) {
        // Unlike SteerStep this leaves before m_pos is formed, so the position stays that of the
        // update before.
        if (m_owner && GetDistance(m_owner->m_targetPos.x, m_owner->m_targetPos.z) <= kArrivalDistance) {
            m_arrived = 1;
            return false;
        }
        // Set afresh each update, so the angle speed added below does not pile up: a direction of
        // 90 with a speed of 2 gives 92 each time.
        m_angle = m_dirAngle;
    }
    m_pos = anchorFollows ? Plus(m_origin, m_offset) : Plus(Plus(m_origin, m_anchorOffset), m_offset);
    m_width += m_widthSpeed;
    m_length += m_lengthSpeed;
    m_angle += m_angleSpeed;
    m_pitch += m_pitchSpeed;
    // Stops the growth without cutting the length back: with a limit of 10, a length of 9 growing
    // by 2 stays at 11.
    if (m_length > m_lengthMax) {
        m_lengthSpeed = 0.0f;
        m_lengthAccel = 0.0f;
    }
    const CView* view = effectprim::PrimView();
    const float cameraRotation = view ? view->m_rotation : 0.0f;
    const float cameraLatitude = view ? view->m_latitude : 0.0f;
    // This matrix comes from the camera's latitude and the direction alone; the angle, pitch and
    // roll play no part in it.
    if (m_flags & 0x200) {
        m_drawMatrix.MakeZRotation(DegToRad(Whole(cameraLatitude)));
        m_drawMatrix.AppendYRotation(DegToRad(Whole(m_dirAngle)));
    } else {
        // The angle and roll are overwritten from the camera here, and the pitch is applied before
        // the roll, the reverse of the branch below.
        if (m_flags & 0x40) {
            m_angle = cameraRotation + 90.0f;
            m_roll = cameraLatitude;
            m_drawMatrix.MakeXRotation(DegToRad(Whole(m_pitch)));
            m_drawMatrix.AppendZRotation(DegToRad(Whole(m_roll)));
        } else {
            m_drawMatrix.MakeZRotation(DegToRad(Whole(m_roll)));
            m_drawMatrix.AppendXRotation(DegToRad(Whole(m_pitch)));
        }
        m_drawMatrix.AppendYRotation(DegToRad(Whole(m_angle)));
    }
    if (m_flags & 2) {
        // Here m_stopFrame is a scroll counter from 0 to 9, not a steering period. At 3 the window
        // is 0.3 to 1.3; it stays one texture high, so going from 9 back to 0 continues the
        // scroll.
        m_vMin = static_cast<float>(m_stopFrame) / 10.0f;
        m_vMax = m_vMin + 1.0f;
        m_stopFrame = (m_stopFrame + 1) % 10;
    }
    // Written without the origin, as a place relative to it, into the field that the arrival tests
    // read.
    if ((m_flags & 0x10) && m_owner) m_owner->m_targetPos = Plus(m_anchorOffset, m_offset);
    if ((m_flags & 4) && m_pos.y > effectprim::GroundHeightAt(m_pos.x, m_pos.z)) {
        // Clearing the flag makes the stop happen once; otherwise the count would be set back on
        // every update below the ground and the life would not run out. A life of 100 resumes at
        // 75.
        m_flags &= ~4u;
        m_frameCounter = m_lifeFrames - kGroundStopFrames;
        if (m_owner) m_owner->m_counter = 1;
        m_moveSpeed = 0.0f;
    }
    // The beam grows and shrinks in turn. The test for 0 guards the remainder.
    if ((m_flags & 0x20) && m_flipPeriod != 0 && m_frameCounter % m_flipPeriod == 0) m_lengthSpeed = -m_lengthSpeed;
    // The colour cycle: with 0x800 a channel at 254 holds for the delay.
    const bool cycle = (m_flags & 0x800) != 0;
    bool step = true;
    if (cycle && (m_red == 254 || m_green == 254 || m_blue == 254)) {
        // One channel at 254 holds all three. With a delay of 3 the colours move on the third
        // update; with 0 the counter already equals the delay and they move at once.
        if (m_colorStepDelay != 0) ++m_colorStepCounter;
        step = m_colorStepCounter == m_colorStepDelay;
        if (step) m_colorStepCounter = 0;
    }
    if (step) {
        m_red += m_redStep;
        m_green += m_greenStep;
        m_blue += m_blueStep;
    }
    if (cycle) {
        // The wrap goes to 254, not 255, so that a channel coming round from below lands on the
        // value that holds.
        for (int32_t* channel : {&m_red, &m_green, &m_blue}) {
            if (*channel > 254) *channel = 0;
            else if (*channel < 0) *channel = 254;
        }
    } else {
        if (m_red > 255) m_red = 0;
        else if (m_red < 0) m_red = 255;
        m_green = std::clamp(m_green, 0, 255);
        m_blue = std::clamp(m_blue, 0, 255);
    }
    ApplyTimedValues();
    return AdvanceFrameCount();
}
