#include "effect/tetraballeffect.h"

#include <algorithm>

void CTetraBallEffect::Init() { AddBall(m_effectId, 0); }

void CTetraBallEffect::AddBall(int32_t elementEffectId, int32_t slot) {
    if (!IsSlot(slot)) return;
    m_balls[static_cast<size_t>(slot)] = elementEffectId;
    Rebalance();
}

void CTetraBallEffect::RemoveBall(int32_t slot) {
    if (!IsSlot(slot) || m_balls[static_cast<size_t>(slot)] == 0) return;
    m_balls[static_cast<size_t>(slot)] = 0;
    Rebalance();
}

int32_t CTetraBallEffect::GetBallCount() const {
    return static_cast<int32_t>(std::count_if(m_balls.begin(), m_balls.end(), [](int32_t b) { return b != 0; }));
}

void CTetraBallEffect::MoveFirstBallTo(int32_t slot) {
    if (slot < 1 || slot >= kSlotCount) return;
    m_balls[static_cast<size_t>(slot)] = m_balls[0];
    m_balls[0] = 0;
}

int32_t CTetraBallEffect::GetBall(int32_t slot) const { return IsSlot(slot) ? m_balls[static_cast<size_t>(slot)] : 0; }

void CTetraBallEffect::Rebalance() {
    if (GetBallCount() > 1) ++m_rebalanceCount;
}
