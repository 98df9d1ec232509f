#pragma once
// Marks on the ground under a skill: a caltrop picture on every cell of the
// square area about a ground skill object (1007), and one flat square at
// the effect's position for a fixed time (991).
#include <cstdint>
#include <vector>

#include "effect/effect.h"

class CParticle;

class CCellRangeEffect : public CEffect {
public:
    static constexpr const char* kInitTexture = "effect\\torch_violet08.bmp";
    static constexpr const char* kCaltropTexture = "effect\\makibishi.bmp";

    CCellRangeEffect() : CEffect(-1) {}
    // One quad per cell of the owner's area radius, read here once.
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return IsOwnerPresent(); }
    // The largest radius drawn: the server's range is held at it.
    static int32_t MaxRadius();

    float m_cellSize = 5.0f;
    std::vector<CParticle*> m_particles;

private:
    void ApplyLook(CParticle& p) const;
};

class CSquareRangeEffect : public CEffect {
public:
    CSquareRangeEffect() : CEffect(-1) {}
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return !IsLifeOver(); }

    float m_range = 7.0f;
    std::vector<CParticle*> m_particles;
};
