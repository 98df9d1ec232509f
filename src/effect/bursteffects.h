#pragma once
// Short bursts of plain quads: a flash of ten wedges and swirling spikes
// fixed on the screen, a ring racing out along the ground with a spinning
// sphere of tiles, and four swaying glass panes about their owner with an
// effect-file animation. No effect id names these classes; they are
// complete effects for whoever registers them.
#include <cstdint>
#include <memory>
#include <vector>

#include "effect/effect.h"

class CParticle;
class CEZ2STREffect;

class CBash : public CEffect {
public:
    static constexpr int32_t kDefaultId = 16;
    static constexpr int32_t kLife = 40;
    // The flash stands this far (pixels) above the projected effect point.
    static constexpr float kLift = 40.0f;

    CBash() : CEffect(kDefaultId) { m_life = kLife; }
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return !IsLifeOver(); }

    // 10 spikes in the minimal-effects mode, else 20.
    void AddSpikes();

    std::vector<CParticle*> m_ringParticles;
    std::vector<CParticle*> m_spikeParticles;
    float m_screenX = 0.0f;
    float m_screenY = 0.0f;
};

class CMagnumBreak : public CEffect {
public:
    static constexpr int32_t kDefaultId = 17;
    static constexpr int32_t kLife = 30;

    CMagnumBreak() : CEffect(kDefaultId) { m_life = kLife; }
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return !IsLifeOver(); }

    // Ten bands, one per 36 degrees of the ring.
    void AddRing();
    // The tile of the sphere of radius r at azimuth a and elevation e, turned
    // by s degrees.
    static void BuildShellQuad(CParticle& particle, float r, int32_t s, int32_t a, int32_t e);

    std::vector<CParticle*> m_ringParticles;
    std::vector<CParticle*> m_shellParticles;
    float m_alphaStep = 254.0f / 15.0f;
    int32_t m_fadeFrame = 15;
    int32_t m_sharedAlpha = 0;
};

class CGlassWall : public CEffect {
public:
    static constexpr int32_t kDefaultId = 13;
    static constexpr int32_t kLife = 9999;

    CGlassWall();
    ~CGlassWall() override;
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return !IsLifeOver(); }

    void AddPane(int32_t angle, float halfWidth, const C3dVector& offset);

    std::vector<CParticle*> m_panes;
    // Played alongside the panes, stepped and drawn by this effect alone.
    std::unique_ptr<CEZ2STREffect> m_strEffect;
};
