#pragma once
// Effect 974: an emitter that sends smoke-like particles out from its
// position at a random rate, each with a random size, life and velocity.
// Map scripts and the smoke column of the actor-effect packet write its
// configuration members directly. The particles themselves come with the
// particle pools; until then the emitter keeps its configuration and its
// frame limit.
#include <array>
#include <cstdint>
#include <string>

#include "effect/effect.h"

class CEmitterEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 974;

    // False once a positive frame limit is passed; otherwise while the owner
    // is in the world.
    bool IsAlive() override;
    void SetParticleCount(int32_t count);
    void SetSpeed(float speed) { m_speed = speed; }
    void SetTextureFileName(const std::string& name) { m_textureName = name; }

    C3dVector m_velocityMin{-2.0f, 2.0f, -2.0f};
    C3dVector m_velocityMax{2.0f, -1.0f, 2.0f};
    C3dVector m_accel{0.7f, -2.0f, 1.0f};
    C3dVector m_spawnExtent{-1.0f, 2.0f, -1.0f};
    float m_sizeMin = 3.0f, m_sizeMax = 8.0f;
    float m_lifeMin = 5.0f, m_lifeMax = 10.0f;
    float m_rateMin = 20.0f, m_rateMax = 100.0f;
    std::array<int32_t, 4> m_color = {255, 255, 255, 255};  // red, green, blue, alpha
    std::string m_textureName = "smoke2.bmp";
    int32_t m_particleSrcBlend = 5;
    int32_t m_particleDestBlend = 2;
    int32_t m_particleCount = 40;
    float m_speed = 1.0f;
    bool m_useDepth = false;     // the particles are depth-tested
    bool m_ownRotation = false;  // the particles turn by m_rotationAngles
    C3dVector m_rotationAngles{};  // degrees about x, y and z
    // When positive, the emitter ends once its frame count exceeds it.
    int32_t m_lifeFrames = -1;
};
