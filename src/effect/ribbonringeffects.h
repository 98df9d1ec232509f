#pragma once
// Rings and columns drawn as ribbon strips: a magic zone of ground circles,
// sparkles and three tilted ribbon rings; four rising rings whose look the
// effect id chooses; and eight thin red columns of light. No effect id names
// these classes; they are complete effects for whoever registers them.
#include <cstdint>
#include <vector>

#include "effect/effect.h"
#include "effect/ribboneffects.h"

class CParticle;

class CMapMagicZoneEffect : public CEffect {
public:
    static constexpr int32_t kDefaultId = 650;

    CMapMagicZoneEffect() : CEffect(kDefaultId) {}
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return IsOwnerPresent(); }

    // A ground circle: variant 0 the bright one, 1 the faint turned one.
    void AddCircle(int32_t variant);

    RibbonSegment m_ribbon;
    std::vector<CParticle*> m_circles;
    std::vector<CParticle*> m_sparkles;
    std::vector<CParticle*> m_ribbons;
};

class CVolcanoEffect : public CEffect {
public:
    // The look of one effect id.
    struct Look {
        int32_t effectId;
        const char* texture;
        float bandWidth;
        int32_t startTilt;
        int32_t alphaUp;
        int32_t alphaDown;
    };
    static const Look* FindLook(int32_t effectId);

    CVolcanoEffect() : CEffect(-1) {}
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    // While any ring piece still shows.
    bool IsAlive() override;

    void AddRings(const Look& look);
    void SetRingTexture(CParticle& particle, const Look& look);

    RibbonSegment m_ribbon;
    std::vector<CParticle*> m_particles;
};

class CRedLineEffect : public CEffect {
public:
    static constexpr int32_t kDefaultId = 800;
    static constexpr int32_t kLife = 75;

    CRedLineEffect() : CEffect(kDefaultId) {}
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return !IsLifeOver(); }

    // Four columns of one layer (1: 1.5 times as wide, lighter).
    void AddStreaks(int32_t layer);

    RibbonSegment m_ribbon;
    std::vector<CParticle*> m_particles;
};
