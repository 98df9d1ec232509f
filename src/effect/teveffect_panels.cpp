// Panels standing on the owner: the fire ivy rising for the effect's whole
// life and the turning curse sign (effect ids 118 and 196).
#include "effect/effectprim.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"

namespace {

constexpr int32_t kCurseLife = 9999;

}  // namespace

namespace tevroutines {

void ProcessEffect118(CTevEffect& effect) {
    if (effect.m_frame != 0) return;
    PlayEffectWave(effect, "effect\\wizard_fire_ivy.wav");
    CEffectPrim* ivy = Launch(effect, 15);
    if (!ivy) return;
    ivy->m_lifeFrames = effect.m_duration;
    ivy->m_flags = 0x140;
    ivy->m_primRenderFlags |= 2;
    ivy->m_width = ivy->m_length = 3.5f;
    // A life of 0 (a duration of 0 given by message) would make the rise
    // infinite and put the ivy at an infinite height.
    ivy->m_velocity.y = ivy->m_lifeFrames != 0 ? -25.0f / static_cast<float>(ivy->m_lifeFrames) : 0.0f;
    ivy->m_anchorOffset.y = -5.0f;
    ivy->SetPrimTexture("effect\\fire_ivy.bmp");
}

void ProcessEffect196(CTevEffect& effect) {
    if (effect.m_frame != 0) return;
    CEffectPrim* sign = Launch(effect, 15);
    if (!sign) return;
    sign->m_lifeFrames = kCurseLife;
    sign->m_angle = 0.0f;
    sign->m_angleSpeed = 4.5f;
    sign->m_anchorOffset.y -= 30.0f;
    sign->m_width = sign->m_length = 4.0f;
    sign->SetPrimTexture("effect\\curse.bmp");
}

}  // namespace tevroutines
