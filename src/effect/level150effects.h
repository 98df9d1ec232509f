#pragma once
// The aura of high-level characters in three colours: a band of rising
// bubbles with two pulsing rings on the ground (978 blue, 1022 yellow, 1226
// red) and expanding shock waves (979, 1023, 1227). Both live as long as
// their owner.
#include <cstdint>
#include <vector>

#include "effect/effect.h"
#include "effect/effecttextureset.h"
#include "effect/ribboneffects.h"

class CParticle;

class CLevel150Effect : public CEffect {
public:
    static constexpr int32_t kBubbleSegments = 22;
    static constexpr int32_t kBubblePictures = 27;

    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return IsOwnerPresent(); }
    void SetColor(int32_t red, int32_t green, int32_t blue) override;
    // Any value but -1 becomes every particle's destination blend.
    void SetParticleInt(int32_t value) override;

    const std::vector<CParticle*>& GetBubbles() const { return m_bubbleParticles; }
    const std::vector<CParticle*>& GetRings() const { return m_ringParticles; }

private:
    void BuildBubbles(int32_t alphaBase);
    void BuildRings(int32_t kind);

    RibbonSegment m_lastEdge;
    EffectTextureSet m_bubblePictures;
    std::vector<CParticle*> m_bubbleParticles;
    std::vector<CParticle*> m_ringParticles;
};

class CLevel150SubEffect : public CEffect {
public:
    static constexpr int32_t kWaveRings = 4;

    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return IsOwnerPresent(); }
    void SetColor(int32_t red, int32_t green, int32_t blue) override;
    void SetParticleInt(int32_t value) override;

    const std::vector<CParticle*>& GetWaves() const { return m_particles; }

private:
    std::vector<CParticle*> m_particles;
};
