#pragma once
// Animated sprites that keep by their owner while it exists: the roots
// twisting at its feet, the fish circling it and facing where it swims, and
// three coloured spirits orbiting and bobbing, shown while the spirit
// display switch is on.
#include <cstdint>
#include <vector>

#include "effect/effect.h"

class CSpriteParticle;

class CRootTwistEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 1110;
    CRootTwistEffect() : CEffect(kEffectId) {}
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    void PlaySound() override;

    std::vector<CSpriteParticle*> m_particles;
};

class CTunaPartyEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 1097;
    CTunaPartyEffect() : CEffect(kEffectId) {}
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;

    // The motion (one of 8 directions) shown for a heading in degrees on
    // screen (the camera's turn already taken off, 0..360).
    static int32_t DirectionIndex(float screenDegrees);

    std::vector<CSpriteParticle*> m_particles;
};

class CSpriteMableEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 1096;
    CSpriteMableEffect() : CEffect(kEffectId) {}
    void Init() override;
    void Update() override;
    // Only while the game mode's spirit display switch is on.
    void Render() override;
    void ReleaseParticles() override;

    // The motion (one of 12 directions) for a whole-degree heading on screen.
    static int32_t DirectionIndex(int32_t screenDegrees);
    // The spirit display switch of the running game mode.
    static bool SpiritsShown();

    std::vector<CSpriteParticle*> m_particles;
};
