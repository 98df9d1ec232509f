#pragma once
// Fields of short-lived particles kept alive while their owner exists and
// then left to die out: greenish smoke puffs and glittering sparkles over a
// square that grows with the level, and a poison cloud that keeps sending up
// puffs at its centre and rings of ground puffs round it.
#include <cstdint>
#include <list>
#include <vector>

#include "effect/effect.h"

class CParticle;
class CSpriteParticle;

class CPowderingEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 1104;
    enum : uint8_t { PHASE_IN = 0, PHASE_OUT = 1, PHASE_DONE = 2 };

    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    // While a puff or a sparkle has not finished.
    bool IsAlive() override;
    void PlaySound() override;

    // Cells a side for a level (1 to 5); 0 outside.
    static int32_t GridForLevel(int32_t level);
    void CreateSmoke();
    static void InitSmoke(CParticle& p);
    void InitSparkle(CSpriteParticle& p) const;

    std::vector<CParticle*> m_smoke;
    std::vector<CSpriteParticle*> m_sparkles;
    int32_t m_gridSize = 0;

private:
    // One frame of a puff or sparkle; false when it restarted (its age
    // stays).
    bool StepSmoke(CParticle& p);
    bool StepSparkle(CSpriteParticle& p);
};

class CCloudKillEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 1080;
    // Once its owner has gone the cloud spawns no more and ends this many
    // frames later, when its last puffs have run out.
    static constexpr int32_t kLingerFrames = 50;

    CCloudKillEffect() : CEffect(kEffectId) {}
    void Init() override { m_life = 9999; }
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return !IsLifeOver(); }

    void SpawnRisingPuff();
    void SpawnGroundRing();

    std::list<CSpriteParticle*> m_rising;
    std::list<CSpriteParticle*> m_ring;
    int32_t m_risingLife = 10;
    int32_t m_ringLife = 40;
    int32_t m_spawning = 1;

private:
    void StepPuffs(std::list<CSpriteParticle*>& puffs, int32_t life, bool placed);
};
