// The anchored orbits, fans and ribbons: screen sprites that drift from the
// effect's screen anchor (with an optional countdown), a point circling it, a
// growing disc, a turning fan, a climbing ribbon, a world ring, a sinking
// sliver and a pair of turning images (ids 0 to 4, 10, 11, 14, 19, 20, 28).
#include <algorithm>

#include "3dlib/trig.h"
#include "contents/replay/replaymgr.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/teveffect.h"
#include "gamemode/countdowntimers.h"
#include "platform/clock.h"

using effectprim::Plus;
using effectprim::Whole;
using effectprim::TakeScheduled;
using effectprim::kCountdownMode;

namespace {

// Advances these primitives by one step per call and leaves positions, sizes and angles in their
// fields for drawing. Shapes that follow an anchor read it again on each call, so a moving effect
// carries them along. Where a speed has an acceleration, that is added first and the new speed
// then moves the value. ProcessPrim0 also refreshes a countdown held in its first image; it and
// ProcessPrim1 return what AdvanceFrameCount gives, while the others return true.
constexpr int32_t kNoCountdown = 999;
constexpr float kSinkPerUpdate = 5.0f;
constexpr int16_t kTurnPerUpdate = 3;

bool ReplayPlaying() { return ReplayPlaybackFlag; }

// Reads as 0 when there is no replay manager.
uint32_t ReplayClock() {
    const CReplayMgr* replay = InstanceCReplayMgr();
    return replay ? replay->GetPlayClock() : 0;
}

// An end that lies ahead of `now` on the wrapping millisecond clock, counted
// on from `now` (past 2^32 when the clock wraps before it).
uint64_t WrappedEnd(uint32_t end, uint32_t now) {
    return end >= now ? uint64_t{end} : uint64_t{end} + (uint64_t{1} << 32);
}

// The effect's screen anchor moved by the primitive's anchor offset.
void AtScreenAnchor(const CEffectPrim& p, float& x, float& y) {
    x = (p.m_owner ? p.m_owner->m_strAnchorX : 0.0f) + p.m_anchorOffset.x;
    y = (p.m_owner ? p.m_owner->m_strAnchorY : 0.0f) + p.m_anchorOffset.y;
}

}  // namespace

// Works only while the first image is in countdown mode. The counter is preset to kNoCountdown and
// replaced by seconds left once a timer with the image's id has a usable end; the first timer with
// that id decides, and later ones are not looked at.
void CEffectPrim::RefreshCountdown() {
    PrimImage& clock = m_images[0];
    if (clock.active != kCountdownMode) return;
    clock.counter = kNoCountdown;
    for (const CountdownTimer& timer : CountdownTimerList()) {
        if (timer.id != clock.value) continue;
        const uint32_t now = platform::timeGetTime();
        // The millisecond clock wraps: "ahead" is a positive difference.
        const bool ahead = static_cast<int32_t>(timer.endTime - now) > 0;
        // Outside a replay an end already reached leaves kNoCountdown in place. In a replay the
        // live clock says nothing about the timer, so this test is passed over.
        if (!ahead && !ReplayPlaying()) return;
        if (timer.endTime == CountdownTimer::kNoEnd || timer.endTime == 0) return;
        // The live branch divides both times before subtracting, so the count changes on the
        // clock's own whole seconds: an end of 12900 at 10100 gives 12 - 10 = 2. The replay branch
        // divides the signed difference, so an end of 5000 at a replay clock of 7000 gives -2.
        if (ReplayPlaying())
            clock.counter = static_cast<int32_t>(timer.endTime - ReplayClock()) / 1000;
        else
            clock.counter = static_cast<int32_t>(WrappedEnd(timer.endTime, now) / 1000 - now / 1000);
        return;
    }
}

// Rebuilds m_pos from the anchor each time and adds the drift gathered in m_offset, so the drift
// survives although the position is overwritten.
bool CEffectPrim::ProcessPrim0() {
    RefreshCountdown();
    if (m_frameCounter == m_changeFrame) {
        TakeScheduled(m_nextWidthSpeed, m_widthSpeed);
        TakeScheduled(m_nextLengthSpeed, m_lengthSpeed);
        TakeScheduled(m_nextMoveSpeed, m_moveSpeed);
        TakeScheduled(m_nextWidthAccel, m_widthAccel);
        TakeScheduled(m_nextLengthAccel, m_lengthAccel);
        TakeScheduled(m_nextMoveAccel, m_moveAccel);
    }
    if (m_flags & 4) {
        m_pos.x = m_anchorOffset.x;
        m_pos.y = m_anchorOffset.y;
    } else {
        AtScreenAnchor(*this, m_pos.x, m_pos.y);
    }
    m_moveSpeed += m_moveAccel;
    m_rollSpeed += m_rollAccel;
    m_widthSpeed += m_widthAccel;
    m_lengthSpeed += m_lengthAccel;
    // Comes after the accelerations were added and before the speeds are used, so growth ends on
    // this very update.
    if ((m_flags & 2) && m_frameCounter >= m_stopFrame) {
        m_widthSpeed = m_widthAccel = 0.0f;
        m_lengthSpeed = m_lengthAccel = 0.0f;
    }
    // The direction is tested along with the limit, so an alpha still below m_alphaMin after the
    // turn does not flip the speed back.
    if (m_flags & kFlagAlphaSwing) {
        if ((m_alphaSpeed < 0.0f && m_alpha <= m_alphaMin) || (m_alphaSpeed >= 0.0f && m_alpha >= m_alphaMax))
            m_alphaSpeed = -m_alphaSpeed;
    }
    m_roll += m_rollSpeed;
    m_width += m_widthSpeed;
    m_length += m_lengthSpeed;
    // Heading 0 moves towards smaller y and heading 90 towards larger x.
    const int32_t heading = Whole(m_angle);
    m_offset.x += SinDeg(heading) * m_moveSpeed;
    m_offset.y -= CosDeg(heading) * m_moveSpeed;
    m_pos.x += m_offset.x;
    m_pos.y += m_offset.y;
    m_red += m_redStep;
    m_green += m_greenStep;
    m_blue += m_blueStep;
    // Red wraps while green and blue stop at their limits: a step of 10 from 250 takes red to 0
    // but green to 255.
    if (m_red > 255) m_red = 0;
    else if (m_red < 0) m_red = 255;
    m_green = std::clamp(m_green, 0, 255);
    m_blue = std::clamp(m_blue, 0, 255);
    // A wobble period of 0 has no steps.
    if ((m_flags & 8) && m_stopFrame != 0 && m_frameCounter % m_stopFrame == 0) {
        m_angle += static_cast<float>(effectprim::RandomFrom(16, -8));
        m_stopFrame = effectprim::RandomFrom(10, 10);
    }
    ApplyTimedValues();
    return AdvanceFrameCount();
}

// Places the point afresh from angle and radius, so no error builds up along the circle. Angle 0
// lies at smaller y than the centre, 90 at larger x.
bool CEffectPrim::ProcessPrim1() {
    AtScreenAnchor(*this, m_origin.x, m_origin.y);
    m_angleSpeed += m_angleAccel;
    m_radiusSpeed += m_radiusAccel;
    m_widthSpeed += m_widthAccel;
    m_lengthSpeed += m_lengthAccel;
    m_rollSpeed += m_rollAccel;
    m_radius += m_radiusSpeed;
    m_angle += m_angleSpeed;
    m_width += m_widthSpeed;
    m_roll += m_rollSpeed;
    m_length += m_lengthSpeed;
    const int32_t a = Whole(m_angle);
    m_pos.x = m_origin.x + SinDeg(a) * m_radius;
    m_pos.y = m_origin.y - CosDeg(a) * m_radius;
    ApplyTimedValues();
    return AdvanceFrameCount();
}

// With flag 1 the length stops for good unless the change at m_changeFrame gives it a new speed.
// Without it, a length of -2 at speed -4 is set to 0 and grows again at 4.
bool CEffectPrim::ProcessPrim3() {
    AtScreenAnchor(*this, m_pos.x, m_pos.y);
    if ((m_flags & 1) && m_length <= 0.0f) m_lengthSpeed = m_lengthAccel = 0.0f;
    if (m_frameCounter == m_changeFrame) {
        m_lengthSpeed = m_nextLengthSpeed;
        m_angleSpeed = m_nextMoveSpeed;
        m_angleAccel = m_nextMoveAccel;
    }
    if (m_length < 0.0f) {
        m_length = 0.0f;
        m_lengthSpeed = -m_lengthSpeed;
    }
    m_angleSpeed += m_angleAccel;
    m_lengthSpeed += m_lengthAccel;
    m_angle += m_angleSpeed;
    m_length += m_lengthSpeed;
    m_segmentAngle += m_widthSpeed;
    ApplyTimedValues();
    return true;
}

// Without flag 1 the drawn size stops at m_extentX while m_radius runs on: radius 50 with extent
// 40 draws 40.
bool CEffectPrim::ProcessPrim4() {
    AtScreenAnchor(*this, m_pos.x, m_pos.y);
    m_radiusSpeed += m_radiusAccel;
    m_radius += m_radiusSpeed;
    m_size = (m_flags & 1) ? m_radius : std::min(m_radius, m_extentX);
    ApplyTimedValues();
    return true;
}

// Lays the newest piece of ribbon between this angle and the next. The angle and the anchor height
// are moved on only after the corners are set, so with an owner the next piece begins where this
// one ends.
bool CEffectPrim::ProcessPrim10() {
    if (m_owner) m_origin = Plus(m_owner->m_pos, m_anchorOffset);
    const int32_t a = Whole(m_angle), b = Whole(m_angle + m_angleSpeed);
    const float r = m_radius;
    m_corners[0] = {m_origin.x + SinDeg(a) * r, m_origin.y, m_origin.z - CosDeg(a) * r};
    m_corners[1] = {m_origin.x + SinDeg(b) * r, m_origin.y + m_lengthSpeed, m_origin.z - CosDeg(b) * r};
    m_corners[2] = {m_corners[0].x, m_corners[0].y - m_size, m_corners[0].z};
    m_corners[3] = {m_corners[1].x, m_corners[1].y - m_size, m_corners[1].z};
    ApplyTimedValues();
    ShiftParts();
    m_angle += m_angleSpeed;
    m_anchorOffset.y += m_lengthSpeed;
    return true;
}

// Without an owner the last m_origin stays in use. RenderPrim14 reads the m_pos, m_radius and
// m_angle set here.
bool CEffectPrim::ProcessPrim14() {
    if (m_owner) m_origin = Plus(m_owner->m_pos, m_anchorOffset);
    m_pos = m_origin;
    m_radiusSpeed += m_radiusAccel;
    m_radius += m_radiusSpeed;
    m_angle += m_angleSpeed;
    ApplyTimedValues();
    return true;
}

bool CEffectPrim::ProcessPrim20() {
    m_pos.y += kSinkPerUpdate;
    return true;
}

bool CEffectPrim::ProcessPrim28() {
    for (int k = 0; k < 2; ++k) {
        int16_t& tilt = m_images[k].tilt;
        tilt = static_cast<int16_t>(tilt + kTurnPerUpdate);
        // One subtraction is enough for a step of 3: 358 becomes 361, then 1.
        if (tilt > 359) tilt = static_cast<int16_t>(tilt - 360);
    }
    AdvanceFrameCount();
    ApplyTimedValues();
    return true;
}
