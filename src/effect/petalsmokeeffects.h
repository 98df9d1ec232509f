#pragma once
// Sprites that drift: fifty cherry petals tumbling down and apart for a few
// seconds, and up to four puffs of chimney smoke rising from their owner in
// endless 50-frame cycles.
#include <cstdint>
#include <vector>

#include "effect/effect.h"

class CSpriteParticle;

class CScatterEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 1002;
    static constexpr int32_t kPetals = 50;
    static constexpr int32_t kLife = 300;

    CScatterEffect() : CEffect(kEffectId) {}
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return !IsLifeOver(); }

    std::vector<CSpriteParticle*> m_particles;
};

class CSmokeEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 44;
    static constexpr int32_t kPuffs = 4;
    static constexpr int32_t kCycle = 50;

    CSmokeEffect() : CEffect(kEffectId) {}
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;

    void SmokeStep(CSpriteParticle& p);
    void RespawnSmokePuff(CSpriteParticle& p);

    int32_t m_visibleCount = 1;  // puffs with a lower index are drawn
    std::vector<CSpriteParticle*> m_particles;
};
