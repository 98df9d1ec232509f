#pragma once
// Sprites that fly or fall and then end on their own: a spirit flying from
// its owner to the target in 16 frames, four spears flying the same way one
// after another, and a falling meteor or a staggered shower of carrots over
// a square that grows with the level, each impact shaking the screen.
// A sprite's negative age means it has not started: it neither moves nor
// shows, but its age still counts up.
#include <cstdint>
#include <vector>

#include "effect/effect.h"

class CSpriteParticle;

// The heading and speed of a flight from the effect to its target, and the
// step every flying sprite takes each frame.
class CFlyingSpriteEffect : public CEffect {
public:
    using CEffect::CEffect;
    static constexpr int32_t kFlightFrames = 16;

protected:
    // Heading (whole degrees) into m_work[2], speed into m_frameDelay.
    void AimSprite(CSpriteParticle& p) const;
    void FlightStep(CSpriteParticle& p);
};

class CSvgSpiritEffect : public CFlyingSpriteEffect {
public:
    static constexpr int32_t kEffectId = 1128;
    CSvgSpiritEffect() : CFlyingSpriteEffect(kEffectId) {}
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override;

    CSpriteParticle* m_particle = nullptr;
};

class CStemSpearEffect : public CFlyingSpriteEffect {
public:
    static constexpr int32_t kEffectId = 1100;
    static constexpr int32_t kSpears = 4;
    CStemSpearEffect() : CFlyingSpriteEffect(kEffectId) {}
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override;

    std::vector<CSpriteParticle*> m_particles;
};

class CMeteorEffect : public CEffect {
public:
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    // While a sprite has not played through (or not started).
    bool IsAlive() override;
    void StartCarrotShower();

    // The carrots' square: m_spread * 5 units a side, 2 * m_spread carrots.
    static int32_t SpreadForLevel(int32_t level);

    std::vector<CSpriteParticle*> m_particles;
    int32_t m_spread = 1;
    int32_t m_shakeFrame = 0;
};
