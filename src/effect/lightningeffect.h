#pragma once
// Lightning arcs sent out in eight directions after a short pause: each arc
// a chain of 20 segments, each segment a thin three-sided tube, growing,
// flickering and fading over 300 updates while the crackle plays once. No
// effect id names this class; it is a complete effect for whoever registers
// it.
#include <cstdint>
#include <vector>

#include "effect/effect.h"

class CParticle;

class CElectricEffect : public CEffect {
public:
    static constexpr int32_t kLife = 300;
    static constexpr int32_t kSegments = 20;
    static constexpr int32_t kFaces = 4;
    static constexpr int32_t kArcsPerCall = 4;
    // The updates that send arcs out, and the one that plays the sound.
    static constexpr int32_t kFirstBoltTick = 20;
    static constexpr int32_t kLastBoltTick = 23;
    static constexpr int32_t kSoundTick = 25;

    CElectricEffect() : CEffect(-1) {}
    void Init() override { m_life = kLife; }
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return !IsLifeOver(); }

    // Four arcs in the directions base + 45 x b.
    void AddBolts(int32_t baseDirection);
    // One face of a segment's tube; face 0 computes the segment's course.
    void BuildFace(CParticle& particle);

    int16_t m_sideAngle = 0;
    C3dVector m_arcStart;
    C3dVector m_arcEnd;
    C3dVector m_prevOuter;
    C3dVector m_prevInner;
    int32_t m_tick = 0;
    std::vector<CParticle*> m_particles;

private:
    // A point of the arc at table angle a, with its random jitter.
    static C3dVector ArcPoint(const CParticle& particle, float a);
};
