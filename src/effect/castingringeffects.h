#pragma once
// Rings of light about the effect built from ribbon strips: four tall pillar
// walls raised one after the other, two layers of petal-shaped bands, and
// eight pulsing rings whose look the effect id chooses. No effect id names
// these classes; they are complete effects for whoever registers them.
#include <cstdint>
#include <vector>

#include "effect/effect.h"
#include "effect/ribboneffects.h"

class CParticle;

// What the three casting rings share: one edge carried from segment to
// segment, and every particle in one list, ring after ring.
class CCastingRingEffect : public CEffect {
public:
    using CEffect::CEffect;
    void ReleaseParticles() override;

    std::vector<CParticle*> m_particles;

protected:
    // A tagged segment of a ring (kind 1), or null when the pool has none.
    CParticle* TakeSegment(int32_t index, int32_t ring, const char* texture);
    // The segment's edge at height h and tilt t (its radius, start angle
    // and sweep are the particle's), joined to the one before.
    void LinkSegment(CParticle& segment, float h, int32_t tilt);
    // Draws every segment after the first of its ring.
    void DrawSegments();

    RibbonSegment m_ribbon;
};

class CMappillarEffect : public CCastingRingEffect {
public:
    static constexpr int32_t kDefaultId = 247;
    static constexpr int32_t kSegments = 22;

    CMappillarEffect() : CCastingRingEffect(kDefaultId) {}
    void Init() override;
    void Update() override;
    void Render() override;
    bool IsAlive() override { return IsOwnerPresent(); }

    void BuildSegment(CParticle& segment, int32_t ring);
};

class CFlowerCastingEffect : public CCastingRingEffect {
public:
    static constexpr int32_t kLife = 400;

    CFlowerCastingEffect() : CCastingRingEffect(-1) {}
    void Init() override;
    void Update() override;
    void Render() override;
    bool IsAlive() override { return !IsLifeOver(); }

    void AddLayer(int32_t layer);
    void UpdateSegment(CParticle& segment);
};

class CSaintCastingEffect : public CCastingRingEffect {
public:
    // The look of one effect id.
    struct Look {
        int32_t effectId;
        bool sound;
        const char* firstTexture;
        int32_t firstAlpha;
        const char* secondTexture;
        int32_t secondAlpha;
        int16_t red, green, blue;  // -1: the default white
        int32_t topHeight;         // ring k stands this less k high
        int32_t life;
    };
    // The look of the id, or null for an id without one.
    static const Look* FindLook(int32_t effectId);

    CSaintCastingEffect() : CCastingRingEffect(-1) {}
    void Init() override;
    void Update() override;
    void Render() override;
    bool IsAlive() override { return !IsLifeOver(); }

    void AddLayer(const Look& look, const char* texture, int32_t startAlpha);
    void UpdateSegment(CParticle& segment);
};
