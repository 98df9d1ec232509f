#pragma once
// Effect 1196: a poisonous cloud on the ground. A large circle spins and
// fades and a burst of puffs rises, both restarted on a five-second wall
// clock; billows rise slowly, wisps drift and one flash strikes at random
// spots, each restarting itself when its fade ends. All 162 quads are taken
// once and reused for the cloud's whole life.
#include <cstdint>
#include <vector>

#include "effect/effect.h"

class CParticle;

class CNewCloudKillEffect : public CEffect {
public:
    static constexpr int32_t kPuffs = 100, kRisers = 30, kDrifters = 30;
    // The circle and the puffs restart once more than this has passed.
    static constexpr uint32_t kRestartMs = 5000;

    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return IsOwnerPresent(); }

    std::vector<CParticle*> m_circle;
    std::vector<CParticle*> m_puffs;
    std::vector<CParticle*> m_risers;
    std::vector<CParticle*> m_lightning;
    std::vector<CParticle*> m_drifters;
    uint32_t m_circleStamp = 0;
    uint32_t m_puffStamp = 0;

    static void InitPuff(CParticle& p);
    static void InitRiser(CParticle& p);
    static void InitDrifter(CParticle& p);
    static void InitLightning(CParticle& p);
    static void ResetCircle(CParticle& p);

private:
    CParticle* TakeCloudQuad(const char* texture, int32_t index);
    void UpdateCircle(CParticle& p, uint32_t now);
    void UpdatePuff(CParticle& p, uint32_t now, float latitude);
    void UpdateRiser(CParticle& p, float latitude);
    void UpdateLightning(CParticle& p, float latitude, float rotation);
    void UpdateDrifter(CParticle& p, float latitude);
};
