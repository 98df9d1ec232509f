// The anchored movers: a primitive that moves away from an anchor at its
// effect, straight with a pulsing speed, up its own y axis, round a spiral or
// a tilted axis, or as a coin that bounces on the ground (ids 6, 7, 8, 9, 12,
// 13, 18 and 117).
#include <algorithm>
#include <cstdio>

#include "3dlib/trig.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/teveffect.h"

using effectprim::Plus;
using effectprim::Whole;

namespace {

// The coin's bounce keeps two thirds of its falling speed, reversed.
constexpr float kBounceDivisor = -1.5f;
// Id 117 pulses its speed every three updates until this update.
constexpr int32_t kPulseEnd = 550;
constexpr float kPulseSpeed = 1.18f, kPulseAccel = 0.01f;

// The riser's move up its own y axis and its growth (ids 13 and 18): the
// turn advances once more after the move.
void RiseAndGrow(CEffectPrim& p) {
    p.m_moveMatrix = effectprim::RotationXThenY(p.m_pitch, p.m_angle);
    // The step is the primitive's velocity, as later readers of it expect.
    p.m_velocity = p.m_moveMatrix.TransformPoint({0.0f, -p.m_moveSpeed, 0.0f});
    p.m_offset = Plus(p.m_offset, p.m_velocity);
    p.m_pos = Plus(p.m_origin, p.m_offset);
    p.m_angle += p.m_angleSpeed;
    p.m_extentY += p.m_extentYSpeed;
    p.m_extentX += p.m_extentXSpeed;
    p.m_length = std::min(p.m_length + p.m_lengthSpeed, p.m_lengthMax);
    if ((p.m_flags & 1) && p.m_frameCounter == p.m_fadeOutFrame)
        p.m_extentYSpeed = -p.m_extentY / static_cast<float>(p.m_lifeFrames - p.m_frameCounter + 1);
    p.ApplyTimedValues();
    p.AdvanceFrameCount();
}

}  // namespace

bool CEffectPrim::ProcessPrim6() {
    if (m_owner) m_origin = Plus(m_owner->m_pos, m_anchorOffset);
    m_riseSpeed += m_riseAccel;
    m_moveSpeed = std::max(0.0f, m_moveSpeed + m_moveAccel);
    m_velocity = m_moveMatrix.TransformPoint({0.0f, 0.0f, m_moveSpeed});
    m_offset = {m_offset.x + m_velocity.x, m_offset.y + m_riseSpeed, m_offset.z + m_velocity.z};
    m_pos = Plus(m_origin, m_offset);
    m_size += m_sizeSpeed;
    if (m_riseSpeed > 0.0f && m_pos.y > effectprim::GroundHeightAt(m_pos.x, m_pos.z)) {
        m_riseSpeed /= kBounceDivisor;
        if (m_subMode == 1) {
            char wave[40];
            std::snprintf(wave, sizeof wave, "effect\\EF_Coin%d.wav", effectprim::RandomFrom(3, 1));
            effectprim::PlayPrimWave(wave, m_pos.x, m_pos.z);
        }
    }
    ApplyTimedValues();
    ShiftParts();
    return AdvanceSpriteFrame();
}

bool CEffectPrim::ProcessPrim7() {
    m_radiusSpeed += m_radiusAccel;
    m_angleSpeed += m_angleAccel;
    m_riseSpeed += m_riseAccel;
    m_radius += m_radiusSpeed;
    m_angle += m_angleSpeed;
    m_anchorOffset.y += m_riseSpeed;
    if (m_owner) m_origin = Plus(m_owner->m_pos, m_anchorOffset);
    m_roll += m_rollSpeed;
    if (m_frameCounter == m_changeFrame) {
        m_riseSpeed = m_nextMoveSpeed;
        m_riseAccel = m_nextMoveAccel;
    }
    if (m_radiusKeyed != 0) {
        const size_t keys = m_keyFrames.size();
        // Tables shorter than the key frames skip the step.
        if (keys > 0 && m_keyValues.size() >= keys && m_keyValues2.size() >= keys) {
            if (m_keyIndex < 0 || static_cast<size_t>(m_keyIndex) >= keys) m_keyIndex = 0;
            const auto at = static_cast<size_t>(m_keyIndex);
            if (m_keyFrames[at] == static_cast<float>(m_frameCounter)) {
                m_radiusSpeed = m_keyValues[at];
                m_radiusAccel = m_keyValues2[at];
                ++m_keyIndex;
            }
        }
    }
    m_moveMatrix = effectprim::RotationY(m_angle);
    m_offset = m_moveMatrix.TransformPoint({0.0f, 0.0f, m_radius});
    m_pos = Plus(m_origin, m_offset);
    m_size += m_sizeSpeed;
    m_pitch += m_pitchSpeed;
    m_moveMatrix.AppendZRotation(DegToRad(Whole(m_pitch)));
    ApplyTimedValues();
    ShiftParts();
    return AdvanceSpriteFrame();
}

bool CEffectPrim::ProcessPrim8() {
    if (m_owner) m_origin = Plus(m_owner->m_pos, m_anchorOffset);
    m_pitch += m_pitchSpeed;
    m_pitchSpeed += m_pitchAccel;
    m_moveSpeed += m_moveAccel;
    m_riseSpeed += m_riseAccel;
    m_velocity = m_moveMatrix.TransformPoint({0.0f, 0.0f, m_moveSpeed - m_riseSpeed});
    // The orbit axis is the target (a unit vector); a zero axis gives no
    // turn at all, so the point stays on the pitch radius along x.
    m_drawMatrix.MakeRotationAxisAngle(m_primTargetPos, DegToRad(Whole(m_roll)));
    m_drift = m_drawMatrix.TransformPoint({m_pitch, 0.0f, 0.0f});
    m_size += m_sizeSpeed;
    m_offset = {m_offset.x - m_velocity.x, m_offset.y - m_velocity.y, m_offset.z - m_velocity.z};
    m_pos = Plus(Plus(m_origin, m_offset), m_drift);
    ApplyTimedValues();
    ShiftParts();
    AdvanceSpriteFrame();
    return true;
}

bool CEffectPrim::ProcessPrim9() {
    if (m_owner) m_origin = Plus(m_owner->m_pos, m_anchorOffset);
    if (m_frameCounter == m_changeFrame) {
        m_moveSpeed = m_nextMoveSpeed;
        m_moveAccel = m_nextMoveAccel;
    }
    m_moveSpeed += m_moveAccel;
    m_velocity = m_moveMatrix.TransformPoint({0.0f, 0.0f, m_moveSpeed});
    m_offset = Plus(m_offset, m_velocity);
    m_pos = Plus(m_origin, m_offset);
    if ((m_flags & 1) && m_frameCounter == m_stopFrame) {
        m_moveSpeed = 0.0f;
        m_moveAccel = 0.0f;
    }
    if (!(m_flags & 2)) {
        ApplyTimedValues();
    } else if (m_frameCounter + 30 == m_lifeFrames) {
        m_moveSpeed = m_nextVelocity.y;
        m_moveAccel = m_nextAcceleration.y;
    }
    return true;
}

bool CEffectPrim::ProcessPrim12() {
    if (m_owner) m_origin = Plus(m_owner->m_pos, m_anchorOffset);
    if (m_frameCounter == m_changeFrame) {
        m_radiusSpeed = m_nextMoveSpeed;
        m_radiusAccel = m_nextMoveAccel;
    }
    m_radiusSpeed += m_radiusAccel;
    m_moveSpeed += m_moveAccel;
    m_angleSpeed += m_angleAccel;
    m_angle += m_angleSpeed;
    m_extentXSpeed += m_extentXAccel;
    m_extentX += m_extentXSpeed;
    m_radius += m_radiusSpeed;
    m_moveMatrix = effectprim::RotationXThenY(m_pitch, m_angle);
    m_offset = Plus(m_offset, m_moveMatrix.TransformPoint({0.0f, 0.0f, m_moveSpeed}));
    m_pos = Plus(m_origin, m_offset);
    m_size = (m_flags & 1) ? m_radius : std::min(m_extentX, m_radius);
    ApplyTimedValues();
    ShiftParts();
    return true;
}

bool CEffectPrim::ProcessPrim13() {
    if (m_owner) m_origin = Plus(m_owner->m_pos, m_anchorOffset);
    m_moveSpeed += m_moveAccel;
    m_pitchSpeed += m_pitchAccel;
    m_pitch += m_pitchSpeed;
    m_lengthSpeed += m_lengthAccel;
    m_extentYSpeed += m_extentYAccel;
    m_extentXSpeed += m_extentXAccel;
    m_angleSpeed += m_angleAccel;
    m_angle += m_angleSpeed;
    RiseAndGrow(*this);
    return true;
}

bool CEffectPrim::ProcessPrim18() {
    // As 13, without accelerated turns and with one turn, after the move.
    if (m_owner) m_origin = Plus(m_owner->m_pos, m_anchorOffset);
    m_moveSpeed += m_moveAccel;
    m_lengthSpeed += m_lengthAccel;
    m_extentYSpeed += m_extentYAccel;
    m_extentXSpeed += m_extentXAccel;
    RiseAndGrow(*this);
    return true;
}

bool CEffectPrim::ProcessPrim117() {
    if (m_owner) m_origin = Plus(m_owner->m_pos, m_anchorOffset);
    if (m_frameCounter < kPulseEnd) {
        if (m_frameCounter % 6 == 2) {
            m_moveSpeed = m_nextMoveSpeed;
            m_moveAccel = m_nextMoveAccel;
        } else if (m_frameCounter % 6 == 5) {
            m_moveSpeed = kPulseSpeed;
            m_moveAccel = kPulseAccel;
        }
    } else if (m_frameCounter == kPulseEnd) {
        m_moveSpeed = m_nextMoveSpeed;
        m_moveAccel = m_nextMoveAccel;
    }
    m_moveSpeed += m_moveAccel;
    m_offset = Plus(m_offset, m_moveMatrix.TransformPoint({0.0f, 0.0f, m_moveSpeed}));
    m_pos = Plus(m_origin, m_offset);
    ApplyTimedValues();
    return true;
}
