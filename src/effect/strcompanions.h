#pragma once
// Effect-file effects that stay with their owner: the grass field laid round
// it, the companion that drifts after it, the lift that holds it off the
// ground, and the storm that keeps bursting where it was made.
#include <cstdint>
#include <vector>

#include "effect/effect.h"

class CEZ2STRParticle;

// A square field of looping grass, 5, 7 or 9 cells a side by the level.
class CNyanggrassEffect : public CEffect {
public:
    CNyanggrassEffect() : CEffect(-1) {}
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;

    std::vector<CEZ2STRParticle*> m_particles;
    int32_t m_gridSize = 0;
};

// The companion of its owner: a play-once animation that drifts back toward
// where it began.
class CFallenAngelEffect : public CEffect {
public:
    CFallenAngelEffect() : CEffect(-1) {}
    // Starts the animation again when the effect has one.
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    // Alive until the animation has played (at once without one).
    bool IsAlive() override;
    // Places the effect and its picture at the point, raised with the
    // camera's zoom.
    void MoveTo(float x, float y, float z);

    CEZ2STRParticle* m_particle = nullptr;
    C3dVector m_startPos;
};

// Lifts its owner off the ground while it lives and puts it back when it goes.
class CHalvernControlEffect : public CEffect {
public:
    static constexpr float kLiftStep = 0.5f;  // per frame, up to the limit

    CHalvernControlEffect() : CEffect(-1) {}
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;

    CEZ2STRParticle* m_particle = nullptr;
    float m_liftLimit = -20.0f;  // the owner hovers this far above the ground (up is negative)
};

// Bursts of rain every third frame for 240 frames round where it was made.
class CSevereRainStorm : public CEffect {
public:
    static constexpr int32_t kLastTick = 240;

    CSevereRainStorm() : CEffect(-1) {}
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return m_tick <= kLastTick; }
    void SpawnBurst();

    std::vector<CEZ2STRParticle*> m_particles;
    int32_t m_tick = 0;
};
