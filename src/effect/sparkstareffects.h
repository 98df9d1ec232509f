#pragma once
// Independent small quads: fireworks of 640 sparks with short trails, a
// field of 260 twinkling stars that wander, pulse, fade and appear
// elsewhere, and two thrown ice shards. No effect id names these classes;
// they are complete effects for whoever registers them.
#include <array>
#include <cstdint>
#include <vector>

#include "effect/effect.h"
#include "effect/effecttextureset.h"

class CParticle;

class CPokJukEffect : public CEffect {
public:
    static constexpr int32_t kDefaultId = 297;
    static constexpr int32_t kGroups = 4;
    static constexpr int32_t kSparksPerGroup = 160;
    static constexpr size_t kSparks = kGroups * kSparksPerGroup;
    enum : int32_t { RISING = 0, BURSTING = 1 };
    // A spark's head and three older points of its trail.
    using Trail = std::array<C3dVector, 4>;

    CPokJukEffect() : CEffect(kDefaultId) {}
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return IsOwnerPresent(); }

    // The spark number of a particle (always within the records).
    static size_t SparkOf(const CParticle& particle);
    // Turns a corner offset to face the camera (its latitude, then its
    // rotation, in whole degrees).
    static C3dVector FaceCamera(const C3dVector& offset, int32_t latitude, int32_t rotation);

    std::array<Trail, kSparks> m_trails{};
    std::array<int32_t, kSparks> m_sparkState{};
    std::array<int32_t, kSparks> m_sparkTexture{};
    std::array<int32_t, kSparks> m_flickerStart{};
    std::vector<CParticle*> m_particles;

private:
    void SparkStep(CParticle& particle);

    // The three pictures, found once: every pass of every spark picks one.
    EffectTextureSet m_pictures;
};

class CStarEffect : public CEffect {
public:
    static constexpr int32_t kDefaultId = 945;
    static constexpr int32_t kGroups = 65;
    static constexpr int32_t kStarsPerGroup = 4;
    static constexpr int32_t kPictures = 6;
    static constexpr int32_t kPictureFrames = 14;

    CStarEffect() : CEffect(kDefaultId) {}
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return IsOwnerPresent(); }

    // A star anew at a random place, dark.
    void ResetStar(CParticle& star);

    std::vector<CParticle*> m_particles;

private:
    void StarStep(CParticle& star);

    EffectTextureSet m_pictures;  // star01 to star06
};

class CStormGustEffect : public CEffect {
public:
    static constexpr int32_t kDefaultId = 89;
    static constexpr int32_t kMovingFrames = 3;

    CStormGustEffect() : CEffect(kDefaultId) {}
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return IsOwnerPresent(); }

    std::vector<CParticle*> m_particles;
};
