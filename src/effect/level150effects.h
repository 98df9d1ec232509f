#pragma once
// The aura of high-level characters in three colours: a band of rising
// bubbles with two pulsing rings on the ground (978 blue, 1022 yellow, 1226
// red) and expanding shock waves (979, 1023, 1227). Both live as long as
// their owner.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "effect/effect.h"
#include "effect/effecttextureset.h"
#include "effect/ribboneffects.h"
#include "effect/splitstep.h"

class CParticle;

class CLevel150Effect : public CEffect, private CPendingSplitStep {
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

    // What the last update's particles read, until they are stepped: each
    // bubble's and ring's step touches only its own particle, so the update
    // leaves them to the manager, which may step them on the renderer's
    // workers.
    struct PendingStep {
        size_t bubbles = 0, rings = 0;  // the first ones of each list step
        C3dVector pos;                  // the effect's place at the update
        int32_t camera = 0;             // the camera's turn at the update, degrees
    };
    PendingStep m_pending;

    // The pending update of items [from, to): the bubbles, then the rings.
    void StepParticles(size_t from, size_t to);
    void StepSplitItems(size_t begin, size_t end) override { StepParticles(begin, end); }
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
