// Ring circles and ripples. The ripple primitive grows its three rings
// from the centre one after another (ages 0, −10, −20) and starts them
// over; its fourth record only counts the frames.
#include "effect/classic/ringcircles.h"

#include <algorithm>
#include <iterator>

#include "effect/classic/ringbands.h"
#include "effect/effectprim.h"
#include "effect/effectsteps.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"

namespace {

constexpr int32_t kPortalWaveEvery = 14;
constexpr int32_t kRippleSetEvery = 100;

void LaunchRipples(CTevEffect& effect, const char* texture, float size) {
    CEffectPrim* ripples = tevroutines::LaunchBandPrim(effect, 63, texture);
    if (!ripples) return;
    ripples->m_size = size;
    tevroutines::ClearImages(*ripples, 3);
    for (int32_t k = 0; k < 3; ++k) {
        PrimImage& ring = ripples->m_images[k];
        ring.counter = -10 * k;
        ring.spin = 360;
        // 6.001 lifts the band off the ground.
        ring.scale = 6.001f;
        ring.value = static_cast<int16_t>(25 * k);
        ring.alpha = 0;
        ring.reach = 0.0f;
        ring.tilt = static_cast<int16_t>(2 + k);
        ring.angle = 100;
        std::fill(std::begin(ring.marks), std::end(ring.marks), int8_t{1});
    }
    ripples->m_images[3].angle = 1;
}

}  // namespace

namespace tevroutines {

void ProcessEffect316(CTevEffect& effect) {
    if (effect.m_frame % kPortalWaveEvery != 0) return;
    FollowOwner(effect);
    PlayEffectWave(effect, "effect\\EF_ReadyPortal.wav");
    if (effect.m_frame == 0) LaunchRipples(effect, kRingBlue, 5.0f);
}

void ProcessEffect754Part2(CTevEffect& effect) {
    if (effect.m_frame % kRippleSetEvery != 0) return;
    LaunchRipples(effect, "effect\\ring_white.tga", 16.0f);
}

std::optional<bool> RunRingCircleRoutine(CTevEffect& effect, EffectRoutine routine) {
    switch (routine) {
    case EffectRoutine::ProcessEffect316: ProcessEffect316(effect); return true;
    case EffectRoutine::ProcessEffect754Part2: ProcessEffect754Part2(effect); return true;
    default: return std::nullopt;
    }
}

}  // namespace tevroutines
