#pragma once
// Items a character throws at its target: bottles lobbed in an arc, stones,
// knives, shuriken, kunai and coins spinning on their way, rings of kunai or
// coins thrown all round, and elemental orbs. Each throw is a head quad and
// fainter followers that fly on the ground plane from the effect to the
// target, climb or drop to its height, rise and fall along an arc and fade
// where they stop.
#include <cstdint>
#include <vector>

#include "effect/effect.h"

class CParticle;

class CThrowItemEffect : public CEffect {
public:
    // Orb throws come from the owner's spheres: at most this many, however
    // many the count says.
    static constexpr int32_t kMaxThrows = 36;
    // A flight never takes more frames than this.
    static constexpr int32_t kMaxFlightFrames = 99;

    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return !IsLifeOver(); }
    void PlaySound() override;

    void SetupThrow(CParticle& p);
    // Direction and distance from the effect to its target; the flight frames.
    void Aim(CParticle& p);
    void SetupPlainArc(CParticle& p);
    void SetupTintedArc(CParticle& p, int32_t kind);
    void SetupSpinner(CParticle& p);
    // The colour and blend of a potion's kind (-1 counts as 1).
    static void Tint(CParticle& p, int32_t kind);
    static bool IsTinted(int32_t effectId);
    // One frame of a quad's flight.
    void Fly(CParticle& p);

    int32_t m_flightFrames = 0;
    int32_t m_waitFrames = 0;
    int32_t m_throwCount = 1;
    int32_t m_trailCount = 4;
    float m_heightDiff = 0.0f;
    float m_arcHeight = 0.0f;
    int32_t m_trailAlpha = 0;
    float m_lastAngle = 0.0f;
    C3dVector m_lastPos;
    std::vector<CParticle*> m_particles;
};
