#pragma once
// Quads circling their owner actor: a ring of pulsing, bobbing orbs (the
// elemental spheres 228 and 735..738, the fog orbs 1005) and a thrown-item
// picture swinging round with three fading copies behind it (984).
#include <cstdint>
#include <vector>

#include "effect/effect.h"

class CParticle;

class CEnergyOrbEffect : public CEffect {
public:
    // Adds the orbs of m_orbCount to those the effect has: at creation the
    // count is 0 and it makes nothing. The actors set the count once, on an
    // effect they have just made.
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return IsOwnerPresent(); }
    // A new count is kept and Init runs again; the same count does nothing.
    void SetOrbCount(int32_t count);

    int32_t m_orbCount = 0;
    int32_t m_layersPerOrb = 2;
    std::vector<CParticle*> m_particles;

private:
    void ApplyLook(CParticle& p) const;
};

class CRotateItemEffect : public CEffect {
public:
    static constexpr int32_t kCopies = 4;

    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return !IsLifeOver(); }

    int32_t m_trailAlpha = 0;
    float m_trailAngle = 0.0f;
    std::vector<CParticle*> m_particles;

private:
    void RotateItemStep(CParticle& p);
};
