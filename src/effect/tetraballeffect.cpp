/*
 * Keeps two parallel arrays, one of pool particles and one of element ids, in which a slot is
 * filled or emptied in both together. Adding or removing a ball ends in a rebalance that restarts
 * the animations at staggered points, so the balls stay apart although they share one position.
 * Counting goes by the ids, drawing and stepping by the particles.
 */
#include "effect/tetraballeffect.h"

#include <algorithm>

#include "effect/effectmemorymgr.h"
#include "effect/ez2strparticle.h"
#include "effect/strplayback.h"

namespace {
constexpr int32_t kBallRenderFlags = 5;
}  // namespace

const char* CTetraBallEffect::BallFile(int32_t elementEffectId) {
    switch (elementEffectId) {
    case kFireBall: return "tetravortex\\tetra_ball_01_fire\\tetra_01_fire.str";
    case kWaterBall: return "tetravortex\\tetra_ball_04_water\\tetra_04_water.str";
    case kWindBall: return "tetravortex\\tetra_ball_02_wind\\tetra_02_wind.str";
    case kEarthBall: return "tetravortex\\tetra_ball_03_earth\\tetra_03_earth.str";
    default: return nullptr;
    }
}

void CTetraBallEffect::Init() {
    m_unique = true;
    AddBall(m_effectId, 0);
}

void CTetraBallEffect::Update() {
    for (CEZ2STRParticle* ball : m_balls) {
        if (!ball) continue;
        ball->m_pos = m_pos;
        ball->Step(0.0f, 0.0f, 0.0f);
        ++ball->m_age;
    }
}

void CTetraBallEffect::Render() {
    for (CEZ2STRParticle* ball : m_balls) DrawStrParticle(ball);
}

void CTetraBallEffect::ReleaseParticles() {
    for (size_t slot = 0; slot < m_balls.size(); ++slot) FreeSlot(slot);
}

void CTetraBallEffect::FreeSlot(size_t slot) {
    FreeParticle(m_balls[slot]);
    m_balls[slot] = nullptr;
    m_elements[slot] = 0;
}

void CTetraBallEffect::AddBall(int32_t elementEffectId, int32_t slot) {
    if (!IsSlot(slot)) return;
    const auto s = static_cast<size_t>(slot);
    // Freed before the new particle is asked for, so a failed allocation leaves the slot empty,
    // not holding the old ball.
    FreeSlot(s);
    // Without a particle from the pool the slot stays empty.
    if (CEZ2STRParticle* ball = AllocEZ2STRParticle(m_pos.x, m_pos.y, m_pos.z, kBallRenderFlags)) {
        ball->m_loopForever = true;
        // Another id gives a ball of no file: it draws nothing.
        if (const char* file = BallFile(elementEffectId)) ball->Load(file);
        m_balls[s] = ball;
        // Recorded even when no file was loaded, so such a ball still counts in the shares.
        m_elements[s] = elementEffectId;
    }
    Rebalance();
}

void CTetraBallEffect::RemoveBall(int32_t slot) {
    if (!IsSlot(slot) || m_elements[static_cast<size_t>(slot)] == 0) return;
    FreeSlot(static_cast<size_t>(slot));
    Rebalance();
}

int32_t CTetraBallEffect::GetBallCount() const {
    return static_cast<int32_t>(std::count_if(m_elements.begin(), m_elements.end(), [](int32_t e) { return e != 0; }));
}

void CTetraBallEffect::MoveFirstBallTo(int32_t slot) {
    if (slot < 1 || slot >= kSlotCount) return;
    const auto s = static_cast<size_t>(slot);
    // A ball the slot held goes back to its pool: written over, it would be
    // lost to the pool for good.
    FreeSlot(s);
    // The pointer changes slots and slot 0 is then cleared; left in both, the particle would be
    // freed twice.
    m_balls[s] = m_balls[0];
    m_elements[s] = m_elements[0];
    m_balls[0] = nullptr;
    m_elements[0] = 0;
}

int32_t CTetraBallEffect::GetBall(int32_t slot) const { return IsSlot(slot) ? m_elements[static_cast<size_t>(slot)] : 0; }

CEZ2STRParticle* CTetraBallEffect::GetBallParticle(int32_t slot) const {
    return IsSlot(slot) ? m_balls[static_cast<size_t>(slot)] : nullptr;
}

void CTetraBallEffect::Rebalance() {
    const int32_t count = GetBallCount();
    // A lone ball keeps its running animation, and a count of 0 does not reach the division below.
    if (count <= 1) return;
    ++m_rebalanceCount;
    for (size_t slot = 0; slot < m_balls.size(); ++slot) {
        CEZ2STRParticle* ball = m_balls[slot];
        if (!ball) continue;
        ball->Restart();
        // The share is the slot's, not the ball's rank among the balls.
        ball->AdvanceFraction(static_cast<float>(slot) / static_cast<float>(count));
    }
}
