#include "effect/emittereffect.h"

namespace {
// A script cannot make an emitter own more particles than this.
constexpr int32_t kMaxEmitterParticles = 1000;
}  // namespace

bool CEmitterEffect::IsAlive() {
    if (m_lifeFrames > 0 && m_frameCount > m_lifeFrames) return false;
    return IsOwnerPresent();
}

void CEmitterEffect::SetParticleCount(int32_t count) {
    if (count < 0) count = 0;
    if (count > kMaxEmitterParticles) count = kMaxEmitterParticles;
    m_particleCount = count;
}
