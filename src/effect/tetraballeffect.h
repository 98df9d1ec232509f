#pragma once
// Up to five elemental balls circling an actor, one per slot, added and
// removed one by one by the actor. A ball is known by the effect id of its
// element (1262 fire, 1263 water, 1264 wind, 1265 earth); the balls' own
// animation comes with the effect-file particles.
#include <array>
#include <cstdint>

#include "effect/effect.h"

class CTetraBallEffect : public CEffect {
public:
    static constexpr int32_t kSlotCount = 5;
    static constexpr int32_t kFireBall = 1262;
    static constexpr int32_t kWaterBall = 1263;
    static constexpr int32_t kWindBall = 1264;
    static constexpr int32_t kEarthBall = 1265;

    // The first ball, of the effect's own element, goes into slot 0.
    void Init() override;

    // Puts a ball of the element into the slot (0 to 4; others: nothing),
    // replacing the one it held.
    void AddBall(int32_t elementEffectId, int32_t slot);
    // Empties the slot; an empty slot stays as it is.
    void RemoveBall(int32_t slot);
    int32_t GetBallCount() const;
    // Moves the ball of slot 0 into the slot (1 to 4).
    void MoveFirstBallTo(int32_t slot);
    // The element of the slot's ball; 0 for an empty slot.
    int32_t GetBall(int32_t slot) const;
    // How many times the balls were spread evenly round their circle.
    int32_t GetRebalanceCount() const { return m_rebalanceCount; }

private:
    static bool IsSlot(int32_t slot) { return slot >= 0 && slot < kSlotCount; }
    // Spreads the balls evenly round the circle (only with two or more).
    void Rebalance();

    std::array<int32_t, kSlotCount> m_balls = {};
    int32_t m_rebalanceCount = 0;
};
