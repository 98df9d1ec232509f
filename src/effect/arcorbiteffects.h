#pragma once
// Bands that sweep through space: a seven-coloured rainbow arc, ribbons
// orbiting on a sphere (one set growing with a blessing sound, one fixed and
// coloured by the effect id), and a spinning storm funnel with spiralling
// cloud rings. No effect id names these classes; they are complete effects
// for whoever registers them.
#include <cstdint>
#include <vector>

#include "effect/effect.h"
#include "effect/ribboneffects.h"

class CParticle;

class CRainbowEffect : public CEffect {
public:
    static constexpr int32_t kDefaultId = 410;
    static constexpr int32_t kLife = 300;
    static constexpr int32_t kBands = 7;

    CRainbowEffect() : CEffect(kDefaultId) {}
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return !IsLifeOver(); }

    RibbonSegment m_ribbon;
    std::vector<CParticle*> m_particles;

private:
    void BandSegment(CParticle& segment);
};

// What both orbiting ribbon sets share: the arms and the orbit geometry.
class COrbitRibbonEffect : public CEffect {
public:
    using CEffect::CEffect;
    void ReleaseParticles() override;

    RibbonSegment m_ribbon;
    std::vector<CParticle*> m_particles;

protected:
    struct Arm {
        int32_t delay;
        float width;
        int32_t phase;
        int32_t sweep;
        int32_t spin;
    };
    // Five sets of four arms of 21 segments each; `makeArm` draws an arm.
    template <class MakeArm, class Dress>
    void AddArms(MakeArm makeArm, Dress dress);
    // The segment's edge on its sphere, joined to the one before.
    void OrbitSegment(CParticle& segment, int32_t azimuth);
};

class CSphereWind2Effect : public COrbitRibbonEffect {
public:
    static constexpr int32_t kDefaultId = 408;
    static constexpr int32_t kLife = 200;

    CSphereWind2Effect() : COrbitRibbonEffect(kDefaultId) {}
    void Init() override;
    void Update() override;
    void Render() override;
    bool IsAlive() override { return !IsLifeOver(); }
};

class CSphereWindEffect : public COrbitRibbonEffect {
public:
    CSphereWindEffect() : COrbitRibbonEffect(-1) {}
    void Init() override;
    void Update() override;
    void Render() override;
    bool IsAlive() override { return IsOwnerPresent(); }
};

class CRotateBgEffect : public CEffect {
public:
    CRotateBgEffect() : CEffect(-1) {}
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return !IsLifeOver(); }

    float m_stackHeight = 0.0f;
    float m_stackSize = 0.0f;
    float m_ringSize = 0.0f;
    int32_t m_stormSpin = 0;
    int32_t m_ringAngle = 0;
    int32_t m_ringSweep = 0;
    int32_t m_ringAlpha = 0;
    bool m_ringStarted = false;
    RibbonSegment m_ribbon;
    std::vector<CParticle*> m_storm;
    std::vector<CParticle*> m_clouds;

private:
    void StormLayer(CParticle& layer);
    void CloudSegment(CParticle& segment);
};
