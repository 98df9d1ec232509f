#pragma once
// Streaks of light that bounce away from a point along the ground, each a
// thin tube with a fading tail, and a pocket picture swaying over its owner.
// No effect id names these classes; they are complete effects for whoever
// registers them.
#include <array>
#include <cstdint>
#include <vector>

#include "effect/effect.h"
#include "effect/texturedquadeffects.h"

class CParticle;

class CHitLineEffect : public CEffect {
public:
    static constexpr int32_t kDefaultId = 330;
    static constexpr int32_t kLife = 200;
    static constexpr int32_t kStreaksPerCall = 4;
    static constexpr int32_t kTailLength = 20;
    // Trail entries: the newest at 0, the tail's last piece reads 20.
    static constexpr size_t kTrail = 21;
    static constexpr int32_t kPhaseStep = 8;
    static constexpr int32_t kFadeAge = 36;
    // The bounce counts of one particle's trail.
    using BounceCounts = std::array<uint8_t, kTrail>;

    CHitLineEffect() : CEffect(kDefaultId) { m_life = kLife; }
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return !IsLifeOver(); }

    // Four streaks of kTailLength particles each.
    void AddStreaks();
    // The three faces of one particle's piece of tube.
    void RenderTrailSegment(CParticle& particle, const BounceCounts& counts);
    // Where the streak is at a trail entry (phase in degrees, bounces made),
    // relative to the particle.
    static C3dVector PathPoint(const CParticle& particle, float phase, int32_t bounces);

    std::vector<CParticle*> m_particles;
    // The bounce counts by particle, in the order of m_particles.
    std::vector<BounceCounts> m_bounceCounts;
    C3dVector m_prevBottom;
    C3dVector m_prevTop;
};

// The fortune kiss's twin with a pocket picture, smaller and rising faster.
class CRichManKim : public CFortuneKiss {
public:
    static constexpr int32_t kDefaultId = 279;
    static constexpr Look kPocketLook{"effect\\pocket.bmp", 200, 200, 0.08, 0.003, 2.0f, 5.0f};

    CRichManKim() : CFortuneKiss(kDefaultId, kPocketLook) {}
};
