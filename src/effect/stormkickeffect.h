#pragma once
// A whirlwind about its owner: a funnel of ten blue quads turning on their
// own axis (435 only) and two layers of cloud ribbons winding outwards and
// fading, while the owner spins on the spot for its first 48 frames.
#include <cstdint>
#include <vector>

#include "effect/effect.h"

class CParticle;

class CStormKickEffect : public CEffect {
public:
    static constexpr int32_t kWhirlKick = 435;
    static constexpr int32_t kSmallWhirl = 1223;
    static constexpr int32_t kFunnelQuads = 10;
    static constexpr int32_t kRings = 4, kRingQuads = 21;
    // The owner turns this much a frame for the first kSpinFrames frames.
    static constexpr float kSpinStep = 30.0f;
    static constexpr int32_t kSpinFrames = 48;

    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return !IsLifeOver(); }
    void PlaySound() override;

    void MakeStorm();
    void MakeClouds(int32_t layer);
    static void ShapeStormQuad(CParticle& p);
    void UpdateCloud(CParticle& p);

    C3dVector m_ribbonInner;
    C3dVector m_ribbonOuter;
    std::vector<CParticle*> m_stormParticles;
    std::vector<CParticle*> m_cloudParticles;
};
