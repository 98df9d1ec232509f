#pragma once
// Small animated sprite sparks about the effect: sparks rising around three
// turning cylinder walls of light, and ten sparks thrown out that fall and
// bounce on the ground. No effect id names these classes; they are complete
// effects for whoever registers them.
#include <array>
#include <cstdint>
#include <list>
#include <vector>

#include "effect/effect.h"

class CParticle;
class CSpriteParticle;

class CHealSp : public CEffect {
public:
    static constexpr int32_t kDefaultId = 14;
    static constexpr int32_t kLife = 100;

    CHealSp() : CEffect(kDefaultId) { m_life = kLife; }
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return !IsLifeOver(); }

    // Ten wall pieces of one cylinder, fading in to the peak alpha.
    void AddRing(float innerRadius, float outerRadius, float height, int32_t peakAlpha);

    std::vector<CParticle*> m_ringParticles;
    std::list<CSpriteParticle*> m_sparks;
    int32_t m_fadeFrame = 80;
    int32_t m_lastRingAlpha = 0;

private:
    void AddSpark();
    void StepSpark(CSpriteParticle& spark, int32_t frame);
};

class CSteal : public CEffect {
public:
    static constexpr int32_t kDefaultId = 18;
    static constexpr int32_t kLife = 50;
    static constexpr size_t kSparks = 10;

    CSteal() : CEffect(kDefaultId) { m_life = kLife; }
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return !IsLifeOver(); }

    void AddSparks();

    std::list<CSpriteParticle*> m_sparks;
    // How far each spark has moved from its start.
    std::array<C3dVector, kSparks> m_drift{};
};
