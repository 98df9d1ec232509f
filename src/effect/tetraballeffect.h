#pragma once
// Up to five elemental balls about an actor, one per slot, added and removed
// one by one by the actor. A ball is known by the effect id of its element
// (1262 fire, 1263 water, 1264 wind, 1265 earth) and plays that element's
// looping effect-file animation at the owner's position; the balls are
// spread round their circle by starting their animations at even shares.
#include <array>
#include <cstdint>

#include "effect/effect.h"

class CEZ2STRParticle;

class CTetraBallEffect : public CEffect {
public:
    static constexpr int32_t kSlotCount = 5;
    static constexpr int32_t kFireBall = 1262;
    static constexpr int32_t kWaterBall = 1263;
    static constexpr int32_t kWindBall = 1264;
    static constexpr int32_t kEarthBall = 1265;

    // The first ball, of the effect's own element, goes into slot 0; one
    // ball effect per owner.
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;

    // Puts a ball of the element into the slot (0 to 4; others: nothing);
    // a ball the slot held goes back to its pool.
    void AddBall(int32_t elementEffectId, int32_t slot);
    // Empties the slot; an empty slot stays as it is.
    void RemoveBall(int32_t slot);
    int32_t GetBallCount() const;
    // Moves the ball of slot 0 into the slot (1 to 4), returning the ball
    // that slot held to its pool.
    void MoveFirstBallTo(int32_t slot);
    // The element of the slot's ball; 0 for an empty slot.
    int32_t GetBall(int32_t slot) const;
    // The slot's ball particle; null for an empty slot (or when the pool had
    // none for it).
    CEZ2STRParticle* GetBallParticle(int32_t slot) const;
    // How many times the balls were spread evenly round their circle.
    int32_t GetRebalanceCount() const { return m_rebalanceCount; }
    // The element's file; null for an id of no element.
    static const char* BallFile(int32_t elementEffectId);

private:
    static bool IsSlot(int32_t slot) { return slot >= 0 && slot < kSlotCount; }
    // Restarts every ball a share of its animation on, slot i at i / count
    // (only with two or more balls).
    void Rebalance();
    void FreeSlot(size_t slot);

    std::array<CEZ2STRParticle*, kSlotCount> m_balls = {};
    std::array<int32_t, kSlotCount> m_elements = {};
    int32_t m_rebalanceCount = 0;
};
