#pragma once
// Walls of quads whose corners the effect computes segment by segment round a
// ring, each quad continuing the edge the one before left: a green cylinder
// that rises about its owner, turns and sinks over 350 frames, and pulsing
// yellow square walls round the 3 x 3 cells about a fire wall.
#include <cstdint>
#include <vector>

#include "effect/effect.h"

class CParticle;

// The edge the previous quad of a ring left, and the step that joins a new
// edge to it.
class CRingWallEffect : public CEffect {
public:
    using CEffect::CEffect;

protected:
    // Corners 0 previous top, 1 new top, 2 previous bottom, 3 new bottom;
    // then the new edge is the one the next quad continues.
    void JoinEdge(CParticle& p, const C3dVector& top, const C3dVector& bottom, bool setCorners);

    C3dVector m_prevBottom;
    C3dVector m_prevTop;
};

class CFriggSongEffect : public CRingWallEffect {
public:
    static constexpr int32_t kEffectId = 1059;
    static constexpr int32_t kSegments = 22;
    static constexpr int32_t kLife = 350;

    CFriggSongEffect() : CRingWallEffect(kEffectId) {}
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return !IsLifeOver(); }
    void PlaySound() override;

    void BuildSegment(CParticle& p);
    // The height factor (percent) of a segment of this age; `height` is the
    // wall's height, which sinks once the song ends.
    static float HeightFactor(int32_t age, float& height);

    std::vector<CParticle*> m_particles;
};

class CRectUpEffect : public CRingWallEffect {
public:
    static constexpr int32_t kEffectId = 1088;
    static constexpr int32_t kFadeFrame = 1880;

    CRectUpEffect() : CRingWallEffect(kEffectId) {}
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    void PlaySound() override;
    // The wall's colour swing, one step a frame.
    virtual void UpdateParticleColor(CParticle& p);
    virtual void InitParticleTexture(CParticle& p);

    int32_t m_fadeFrame = 0;
    std::vector<CParticle*> m_particles;
};
