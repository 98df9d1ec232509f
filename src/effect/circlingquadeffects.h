#pragma once
// Quads that keep about their owner actor while it exists: three stance
// emblems circling it (1214..1217), coins and lights circling it in the
// number the server reports (1135), souls circling it in the number the
// server reports (1225) and one emblem floating above it (1222).
#include <cstdint>
#include <vector>

#include "effect/effect.h"
#include "effect/effecttextureset.h"

class CParticle;

class CSunStanceEffect : public CEffect {
public:
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return IsOwnerPresent(); }
    // The emblem texture of quad i (0..2) for an effect id.
    static const char* TextureOf(int32_t effectId, int32_t i);

    std::vector<CParticle*> m_particles;
};

class CRichsCoinEffect : public CEffect {
public:
    // Coins are spread evenly over the circle up to this many; every count
    // beyond adds a light.
    static constexpr int32_t kMaxCoins = 5;
    static constexpr int32_t kCoinPictureCount = 5;

    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return IsOwnerPresent(); }
    // The coin picture (1..5) shown at a circle angle in radians under a
    // camera rotation in degrees.
    static int32_t CoinFrame(float angle, float cameraRotation);

    std::vector<CParticle*> m_coins;
    std::vector<CParticle*> m_lights;
    int32_t m_coinCount = 0;  // written by the packet handler before Init

private:
    EffectTextureSet m_coinPictures;
};

class CSoulCollectEffect : public CEffect {
public:
    // Only the newest five souls show. The count is held at the most the
    // server's 16-bit count can say, so a parameter set any other way cannot
    // take memory without end.
    static constexpr int32_t kShownSouls = 5;
    static constexpr int32_t kMaxSouls = 32767;

    CSoulCollectEffect();
    // Brings the souls to m_param (a negative count changes nothing).
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return IsOwnerPresent(); }
    int32_t SoulCount() const { return static_cast<int32_t>(m_particles.size() / 2); }
    // The common circle angle in degrees (kept in m_info[18]).
    float CircleAngle() const;

    std::vector<CParticle*> m_particles;  // core, glow, core, glow ...

private:
    void AddSoul();
    void RemoveSoul();
    void UpdateSoul(CParticle& p);
    void SetCircleAngle(float degrees);
};

class CSoulUnityEffect : public CEffect {
public:
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return IsOwnerPresent(); }

    std::vector<CParticle*> m_particles;
};

// The texture coordinates that show exactly the used area of a particle's
// texture (the device's texel offsets applied); upside down swaps vA and vB.
// A particle without a texture gets the whole of 0..1.
struct QuadTexelArea {
    float vA, vB, uA, uB;
};
QuadTexelArea TexelExactArea(const CParticle& p, bool upsideDown);
