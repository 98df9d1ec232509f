#pragma once
// Effects whose quads are shaped by the effect itself: a sphere of patches
// with a flat ring growing out of a point (1202, 1203), three coloured
// ribbons winding up a thin column over a ground item (1186..1191) and a
// flash cycling through five pictures under its owner (1200).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "effect/effect.h"
#include "effect/effecttextureset.h"

class CParticle;

class CStarEmperorEffect : public CEffect {
public:
    static constexpr int32_t kRows = 6, kColumns = 12, kRingSegments = 10;

    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return !IsLifeOver(); }
    void PlaySound() override;

    // The growth value of a quad of this age, and its alpha (0..255).
    int32_t Growth(int32_t age) const;
    int32_t AlphaOf(int32_t age) const;
    // The ring's outer and inner radius at a growth value.
    float OuterRadius(int32_t growth) const;

    std::vector<CParticle*> m_sphere;
    std::vector<CParticle*> m_ring;

private:
    void CreateSphere();
    void CreateRing();
};

class CRandomOptEffect : public CEffect {
public:
    static constexpr int32_t kRibbons = 3, kSegments = 22;

    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    // While the ground item that owns it lies in the world.
    bool IsAlive() override;
    void SetColor(int32_t red, int32_t green, int32_t blue) override;
    void SetTextureName(std::string name) override;

    std::array<float, 3> m_prevInner = {};
    std::array<float, 3> m_prevOuter = {};
    std::vector<CParticle*> m_particles;

private:
    void PlaceSegment(CParticle& p);
};

class CJupitelThunderHit : public CEffect {
public:
    CJupitelThunderHit() { m_life = 250; }
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return IsOwnerPresent(); }

    std::vector<CParticle*> m_particles;
    std::vector<std::string> m_textureNames;

private:
    EffectTextureSet m_pictures;  // the textures of m_textureNames
};
