#pragma once
// Plain textured quads shaped by a matrix the effect rebuilds every frame: a
// kiss picture swaying and breathing over its owner, a trap decal flat on
// the ground, red warning squares pulsing on the cells a skill is about to
// hit, and one drifting, pulsing, fading cloud.
#include <cstdint>
#include <vector>

#include "effect/effect.h"

class CParticle;

class CFortuneKiss : public CEffect {
public:
    static constexpr int32_t kEffectId = 293;
    // The picture and how it rises and breathes.
    struct Look {
        const char* texture;
        int16_t alpha;
        int16_t grey;           // all three channels; -1 keeps the white
        double riseFactor;      // of the sway's cosine, per frame
        double breadthFactor;   // likewise, for the breadth
        float baseBreadth;      // the quad's x scale is breadth + this
        float height;           // its y scale
    };
    static constexpr Look kKissLook{"effect\\kiss.bmp", 255, -1, 0.05, 0.02, 10.0f, 20.0f};

    CFortuneKiss() : CFortuneKiss(kEffectId, kKissLook) {}
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;

    int32_t m_swayAngle = 0;  // degrees, 0..360
    std::vector<CParticle*> m_particles;

protected:
    CFortuneKiss(int32_t effectId, const Look& look) : CEffect(effectId), m_look(look) {}

private:
    Look m_look;
};

class CBindTrapEffect : public CEffect {
public:
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    // One decal of size 9, 15 or 21 for the size step 0, 1 or 2.
    void AddDecal(int32_t sizeStep);

    std::vector<CParticle*> m_particles;
};

// Effect 1114: warning squares laid on the ground cells that a skill is
// about to hit, for the time the server gives. Until its creator sets the end
// time the effect stays hidden and never ends by time.
class CWarningPlaneEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 1114;
    static constexpr const char* kTexture = "warning_plane.tga";
    // The squares of one warning: more are not laid.
    static constexpr size_t kMaxPlanes = 31 * 31;

    CWarningPlaneEffect() : CEffect(kEffectId) {}
    void Init() override {}
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    // False once the end time (of the game clock: the replay's while one is
    // played back) has passed; otherwise while the owner is in the world.
    bool IsAlive() override;

    // Adds a plane at a world point (a cell centre, at the ground height).
    void AddPlane(float x, float y, float z);
    // The world points of the planes laid (drawn or not).
    const std::vector<C3dVector>& GetPlanes() const { return m_planes; }

    std::vector<CParticle*> m_particles;
    int32_t m_pulseUp = 0;  // the one pulse direction all planes share
    // Milliseconds of the game clock; 0: not armed.
    uint32_t m_endTime = 0;

private:
    std::vector<C3dVector> m_planes;
};

class CCloud : public CEffect {
public:
    // How a cloud looks and lives; all 0 (an invisible cloud) until set.
    struct Look {
        float baseScale = 0.0f;
        float pulseAmount = 0.0f;
        uint8_t red = 255, green = 255, blue = 255;
        int32_t fadeInEnd = 0;     // frames of age
        int32_t fadeOutStart = 0;  // frames of age
        float fadeInStep = 0.0f;   // alpha per frame
        float fadeOutStep = 0.0f;
        float spreadBase = 0.0f;   // world units
        float heightBase = 0.0f;
        int32_t spreadRange = 0;
        int32_t heightRange = 0;
    };

    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    // Takes a look before or after Init; the next respawn places the cloud
    // by it.
    void SetLook(const Look& look);
    void Respawn();
    void Wander();

    CParticle* m_particle = nullptr;
    int32_t m_wanderX = 0, m_wanderTargetX = 0;
    int32_t m_wanderZ = 0, m_wanderTargetZ = 0;
    float m_cloudAlpha = 0.0f;
    int32_t m_pulseAngle = 0;
    float m_baseScale = 0.0f;
    float m_pulseAmount = 0.0f;
    uint8_t m_color[3] = {255, 255, 255};
    int32_t m_fadeInEnd = 0, m_fadeOutStart = 0;
    float m_fadeInStep = 0.0f, m_fadeOutStep = 0.0f;
    float m_spreadBase = 0.0f, m_heightBase = 0.0f;
    int32_t m_spreadRange = 0, m_heightRange = 0;
};
