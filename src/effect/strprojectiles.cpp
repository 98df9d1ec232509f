#include "effect/strprojectiles.h"

#include "effect/effectmemorymgr.h"
#include "effect/ez2strparticle.h"
#include "effect/strflight.h"
#include "effect/strplayback.h"

namespace {

constexpr int32_t kProjectileRenderFlags = 5;
constexpr int32_t kFrameMilliseconds = 16;  // a start delay falls by this each frame
constexpr float kProjectileRaise = 10.0f;   // both ends fly this far above the ground points
constexpr float kCannonFrames = 10.0f;      // the ball's flight: a tenth of the way a frame
constexpr float kArrowSteps = 8.0f;         // the arrow's flight: an eighth of the way a step

// The one straight flight both projectiles make each frame: wait out the
// start delay, then stand `flown` steps from the start and show the picture
// there.
void StepStraightFlight(CEffect& effect, CEZ2STRParticle* picture, int32_t& startDelay, int32_t& flown,
                        C3dVector& at, const C3dVector& start, const C3dVector& step) {
    if (startDelay > 0) {
        startDelay -= kFrameMilliseconds;
        return;
    }
    if (picture) {
        at = start + step * static_cast<float>(flown);
        effect.m_pos = at;
        picture->m_pos = at;
        picture->Step(0.0f, 0.0f, 0.0f);
    }
    ++flown;
}

}  // namespace

void CCartCannon::Init() {
    ReleaseParticles();
    m_shellPos = m_pos;
    m_shell = TakeStrParticle(m_shellPos, kProjectileRenderFlags,
                              MinEffectFile("new_cart_cannon\\new_cart_cannon\\new_cart_cannon.str"), true);
    m_speedFactor = 1.0f;
    m_startDelay = 0;
    m_shellPos.y -= kProjectileRaise;
    m_flightFrame = 0;
    const C3dVector target{m_targetPos.x, m_targetPos.y - kProjectileRaise, m_targetPos.z};
    const StrFlightPlan plan = PlanStrFlight(m_shellPos, target, 1.0f / kCannonFrames);
    m_flightStep = plan.step;
    m_speedFactor = plan.speedFactor;
    // A cannon fired at its own place has no way to fly: it ends at once.
    if (!plan.moves) m_flightFrame = static_cast<int32_t>(kCannonFrames) + 1;
    m_startPos = m_shellPos;
    m_pos = m_shellPos;
    if (m_shell) {
        float facing = 270.0f - StrFlightHeading(m_shellPos, target);
        if (facing < 0.0f) facing += 360.0f;
        m_shell->m_rotationDeg = facing;
    }
}

void CCartCannon::Update() {
    StepStraightFlight(*this, m_shell, m_startDelay, m_flightFrame, m_shellPos, m_startPos, m_flightStep);
}

void CCartCannon::Render() { DrawStrParticle(m_shell); }

void CCartCannon::ReleaseParticles() {
    FreeParticle(m_shell);
    m_shell = nullptr;
}

bool CCartCannon::IsAlive() { return !(static_cast<float>(m_flightFrame) > kCannonFrames / m_speedFactor); }

void CTriangleShotArrow::Init() {
    ReleaseParticles();
    m_curPos = m_pos;
    m_particle = TakeStrParticle(
        m_curPos, kProjectileRenderFlags,
        MinEffectFile("new_triangleshot\\new_triangleshot_arrow\\new_triangleshot_arrow.str"), true);
    m_speedFactor = 1.0f;
    m_startDelay = 0;
    m_stepCount = 0;
    m_curPos.y -= kProjectileRaise;
    const C3dVector target{m_targetPos.x, m_targetPos.y - kProjectileRaise, m_targetPos.z};
    // Without a target actor, or with the target where the arrow starts,
    // there is no way to fly: the arrow ends at once.
    const StrFlightPlan plan =
        m_targetId != 0 ? PlanStrFlight(m_curPos, target, 1.0f / kArrowSteps) : StrFlightPlan{};
    m_stepVec = plan.step;
    m_speedFactor = plan.speedFactor;
    if (!plan.moves) m_stepCount = static_cast<int32_t>(kArrowSteps) + 1;
    m_startPos = m_curPos;
    m_pos = m_curPos;
    if (m_particle) m_particle->m_rotationDeg = 360.0f - StrFlightHeading(m_curPos, target);
}

void CTriangleShotArrow::Update() {
    StepStraightFlight(*this, m_particle, m_startDelay, m_stepCount, m_curPos, m_startPos, m_stepVec);
}

void CTriangleShotArrow::Render() { DrawStrParticle(m_particle); }

void CTriangleShotArrow::ReleaseParticles() {
    FreeParticle(m_particle);
    m_particle = nullptr;
}

bool CTriangleShotArrow::IsAlive() { return static_cast<float>(m_stepCount) <= kArrowSteps / m_speedFactor; }
