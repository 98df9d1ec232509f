#pragma once
// Effect 974: an emitter that keeps a fixed set of particles and sends them
// out from its position at a random rate, each with a random size, life,
// velocity and starting offset, under a constant acceleration, fading in and
// out. Map scripts and the smoke column of the actor-effect packet write its
// configuration members directly. Effect 1073 is an emitter whose particles
// cycle through short texture animations.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "effect/effect.h"

class CParticle;

// Which of an emitter's particles are in the air. Entries are kept in the
// order they were added (the emitter's creation order), not by address:
// ordered by address, the particle brought back into play would be the one
// the allocator happened to place lowest, so one scene with one seed would
// queue different draw lists from one run to the next (seen with the
// drawing workers, whose allocations move the others).
class ParticleActivityMap {
public:
    // Inserts the particle as inactive unless it is there already.
    void Add(CParticle* particle);
    // The first inactive particle in creation order, now active; null when
    // all are active.
    CParticle* ActivateOne();
    void Deactivate(CParticle* particle);
    // False for a particle that is not in the map.
    bool IsActive(const CParticle* particle) const;
    void Clear();
    size_t ActiveCount() const { return m_activeCount; }
    size_t Size() const { return m_entries.size(); }

private:
    std::vector<std::pair<CParticle*, bool>> m_entries;
    size_t m_activeCount = 0;
};

class CEmitterEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 974;
    // The player stands closer than this: the emitter emits.
    static constexpr float kNearDistance = 130.0f;
    // A script or packet cannot make an emitter own more particles than this.
    static constexpr int32_t kMaxParticles = 1000;

    void Init() override;
    bool CheckDistance() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    // False once a positive frame limit is passed; otherwise while the owner
    // is in the world.
    bool IsAlive() override;
    // Every particle gets new start values (the configuration changed).
    void OnInfoChanged() override;
    // Fresh start values for a particle.
    virtual void InitParticle(CParticle* particle);
    // One update of one particle.
    virtual void UpdateParticle(CParticle* particle);

    // A new count (within 0 and kMaxParticles) gives every particle back and
    // takes the new number.
    void SetParticleCount(int32_t count);
    void SetSpeed(float speed);
    // Taken by the particles at their next start.
    void SetTextureFileName(const std::string& name) { m_textureName = name; }
    bool IsNearPlayer() const;

    const std::vector<CParticle*>& GetParticles() const { return m_particles; }
    const ParticleActivityMap& GetActivity() const { return m_activeParticles; }

    C3dVector m_velocityMin{-2.0f, 2.0f, -2.0f};
    C3dVector m_velocityMax{2.0f, -1.0f, 2.0f};
    C3dVector m_accel{0.7f, -2.0f, 1.0f};
    C3dVector m_spawnExtent{-1.0f, 2.0f, -1.0f};  // half extents of the start box
    float m_emitCarry = 0.0f;                      // part of a particle owed to the next update
    float m_timeStep = 1.0f / 60.0f;               // seconds per update
    float m_sizeMin = 3.0f, m_sizeMax = 8.0f;
    float m_lifeMin = 5.0f, m_lifeMax = 10.0f;     // seconds
    float m_rateMin = 20.0f, m_rateMax = 100.0f;   // particles per second
    // Red, green and blue colour every update; alpha is kept, not used.
    std::array<int32_t, 4> m_color = {255, 255, 255, 255};
    std::string m_textureName = "smoke2.bmp";
    int32_t m_particleSrcBlend = 5;   // -1 keeps the particle's
    int32_t m_particleDestBlend = 2;  // -1 keeps the particle's
    int32_t m_particleCount = 40;
    float m_speed = 1.0f;
    bool m_useDepth = true;      // the particles are depth-tested
    bool m_ownRotation = false;  // the particles turn by m_rotationAngles instead of facing the camera
    C3dVector m_rotationAngles{};  // degrees about x, y and z (whole degrees count)
    // When positive, the emitter ends once its frame count exceeds it.
    int32_t m_lifeFrames = -1;

protected:
    void MoveParticle(CParticle* particle);

    std::vector<CParticle*> m_particles;  // creation order
    ParticleActivityMap m_activeParticles;
};

class CAnimatedEmitterEffect : public CEmitterEffect {
public:
    static constexpr int32_t kEffectId = 1073;
    // Each picture of a particle's animation shows this many updates.
    static constexpr int32_t kFrameUpdates = 8;
    static constexpr size_t kFramesPerList = 5;

    CAnimatedEmitterEffect();
    void Init() override;
    void InitParticle(CParticle* particle) override;
    void UpdateParticle(CParticle* particle) override;

    std::array<std::vector<std::string>, 2> m_frameTextures;
};
