#pragma once
// Effect-file projectiles that fly straight from where they were made to
// their target and end there: the cart cannon's looping ball and the
// triangle shot's arrow. Both can wait a start delay first.
#include <cstdint>

#include "effect/effect.h"

class CEZ2STRParticle;

class CCartCannon : public CEffect {
public:
    CCartCannon() : CEffect(-1) {}
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    // Alive up to the last flight frame (10 frames, fewer for a short shot).
    bool IsAlive() override;
    void SetStartDelay(int32_t milliseconds) override { m_startDelay = milliseconds; }

    CEZ2STRParticle* m_shell = nullptr;
    int32_t m_flightFrame = 0;
    int32_t m_startDelay = 0;  // milliseconds
    float m_speedFactor = 1.0f;
    C3dVector m_shellPos;
    C3dVector m_flightStep;
    C3dVector m_startPos;
};

class CTriangleShotArrow : public CEffect {
public:
    CTriangleShotArrow() : CEffect(-1) {}
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    // Alive up to the last step (8, fewer for a short shot).
    bool IsAlive() override;
    void SetStartDelay(int32_t milliseconds) override { m_startDelay = milliseconds; }

    CEZ2STRParticle* m_particle = nullptr;
    int32_t m_stepCount = 0;
    int32_t m_startDelay = 0;  // milliseconds
    float m_speedFactor = 1.0f;
    C3dVector m_curPos;
    C3dVector m_stepVec;
    C3dVector m_startPos;
};
