#pragma once
// Sprites that drift: fifty cherry petals tumbling down and apart for a few
// seconds, and up to four puffs of chimney smoke rising from their owner in
// endless 50-frame cycles.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "effect/effect.h"
#include "effect/splitstep.h"

class CSpriteParticle;

class CScatterEffect : public CEffect, private CPendingSplitStep {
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

private:
    // What the last update's petals read, until they are stepped: each
    // petal's step touches only itself, so the update leaves them to the
    // manager, which may step them on the renderer's workers.
    size_t m_pendingPetals = 0;  // the first ones of m_particles step
    C3dVector m_pendingPos;      // the effect's place at the update

    // The pending update of petals [from, to).
    void StepPetals(size_t from, size_t to);
    void StepSplitItems(size_t begin, size_t end) override { StepPetals(begin, end); }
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
