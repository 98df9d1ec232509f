#pragma once
// Sixteen small camera-facing motes on the vertical axis through their
// owner: each drifts along it, sways sideways, fades and starts again while
// the owner exists. Cherry petals (1013), the blue light motes (976) and the
// frost rings (977) of the level aura share the design and differ in looks.
#include <array>
#include <cstdint>
#include <vector>

#include "effect/effect.h"

class CParticle;

struct MoteLook {
    const char* texture;
    float size;
    bool coloured;  // the colour is set (others keep white)
    int16_t r, g, b;
    int32_t renderFlags;
    bool flipped;  // turned by pi before the camera latitude
};

class CMoteEffect : public CEffect {
public:
    static constexpr int32_t kMotes = 16;

    explicit CMoteEffect(const MoteLook& look) : m_look(look) {}
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return IsOwnerPresent(); }

    std::array<C3dVector, kMotes> m_moteOffsets = {};
    std::vector<CParticle*> m_particles;

private:
    void MoteStep(CParticle& p, float latitude);
    void StartMote(CParticle& p, C3dVector& offset);

    const MoteLook& m_look;
};

class CCherryBlossomEffect : public CMoteEffect {
public:
    CCherryBlossomEffect();
};

class CLevel99Orb1Effect : public CMoteEffect {
public:
    CLevel99Orb1Effect();
};

class CLevel99Orb2Effect : public CMoteEffect {
public:
    CLevel99Orb2Effect();
};
