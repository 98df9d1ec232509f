// Magic circles and ground rings: the four-ring circle that opens under a
// caster, its fire-wall twin, the wide flat circle, the pulsing single
// rings, the rings relaunched on the first frames, and the routines that
// only open the pair of texture rings with the spell sound.
#include "effect/classic/ringbands.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"

using effectprim::RandomFrom;

namespace {

// The ring kind that asks for the circle's pulsing primitive ("!").
constexpr int32_t kCircleKindBang = 33;
constexpr int32_t kCircleMinLife = 70;
constexpr const char* kSpellWave = "effect\\EF_BeginSpell.wav";
// The frames 939 relaunches its rings on.
constexpr int32_t kLastRelaunchFrame = 3;

// Both texture rings of a casting circle, at 45 and 25 degrees.
void OpenTextureRingPair(CTevEffect& effect, const char* texture, int32_t kind) {
    tevroutines::LaunchTexturePrim(effect, 45, texture, kind);
    tevroutines::LaunchTexturePrim(effect, 25, texture, kind);
}

}  // namespace

namespace tevroutines {

void LaunchMagicCirclePrim(CTevEffect& effect, const char* texture, int32_t kind) {
    if (effect.GetDuration() < kCircleMinLife) effect.SetDuration(kCircleMinLife);
    FollowOwner(effect);
    const bool bang = kind == kCircleKindBang;
    CEffectPrim* circle = LaunchBandPrim(effect, bang ? 25 : 23, texture);
    if (!circle) return;
    circle->m_size = bang ? 0.0f : static_cast<float>(kind);
    // Three turning partial rings and a tall closed one.
    constexpr RingBand kBands[CEffectPrim::kImageCount] = {
        {315, 25.0f, 0, 180, 4.5f, 70}, {315, 22.0f, 90, 180, 5.0f, 57},
        {315, 19.0f, 180, 180, 5.5f, 45}, {360, 250.0f, 0, 70, 4.0f, 89},
    };
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) SetRingBand(circle->m_images[k], kBands[k]);
}

void ProcessEffect537(CTevEffect& effect, const char* texture) {
    // The sound plays where the effect stood before it joins its owner.
    if (effect.m_frame == 0) PlayEffectWave(effect, "effect\\EF_FireWall.wav");
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* wall = LaunchBandPrim(effect, 118, texture);
    if (!wall) return;
    wall->m_size = 13.0f;
    constexpr RingBand kBands[CEffectPrim::kImageCount] = {
        {315, 25.0f, 0, 0, 2.4f, 70}, {315, 22.0f, 90, 0, 2.7f, 57},
        {315, 19.0f, 180, 0, 3.0f, 45}, {360, 30.0f, 0, 0, 2.2f, 90},
    };
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) SetRingBand(wall->m_images[k], kBands[k]);
}

void ProcessEffect222(CTevEffect& effect, const char* texture) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* circle = LaunchBandPrim(effect, 24, texture);
    if (!circle) return;
    circle->m_size = 0.0f;
    constexpr RingBand kBands[CEffectPrim::kImageCount] = {
        {360, 40.0f, 180, 0, 8.0f, 90}, {360, 39.0f, 270, 0, 7.9f, 90},
        {360, 38.0f, 0, 0, 7.8f, 90}, {360, 37.0f, 90, 0, 7.7f, 90},
    };
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) SetRingBand(circle->m_images[k], kBands[k]);
}

void ProcessEffect939(CTevEffect& effect, const char* texture, int32_t size) {
    FollowOwner(effect);
    const int32_t frame = effect.m_frame;
    if (frame < 0 || frame > kLastRelaunchFrame) return;
    CEffectPrim* rings = LaunchBandPrim(effect, 169, texture);
    if (!rings) return;
    rings->m_size = static_cast<float>(size);
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        // Each later set starts 2 units wider; the radius is scattered
        // inwards on the even rings and outwards on the odd ones.
        const float base = 2.0f * static_cast<float>(frame) + 0.5f * static_cast<float>(k + 1);
        const int16_t start = RandomDegree();
        const auto alpha = static_cast<int16_t>(RandomFrom(100, 0));
        const float scatter = 0.1f * static_cast<float>(RandomFrom(21, 0));
        PrimImage& image = rings->m_images[k];
        SetRingBand(image, {360, 15.0f + static_cast<float>(k), start, alpha,
                            k % 2 == 0 ? base - scatter : base + scatter, 80});
        image.points[1].x = base;
    }
}

void ProcessEffect239(CTevEffect& effect, const char* texture, int32_t size) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* ring = LaunchBandPrim(effect, 36, texture);
    if (!ring) return;
    ring->m_size = static_cast<float>(size);
    ClearImages(*ring, 0);
    const int16_t start = RandomDegree();
    const auto alpha = static_cast<int16_t>(RandomFrom(100, 0));
    SetRingBand(ring->m_images[0], {360, 15.0f, start, alpha, 2.6f, 80});
}

void ProcessEffect441(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    effectprim::PlayPrimWave(kSpellWave, effect.m_pos.x, effect.m_pos.z, -100.0f);
    OpenTextureRingPair(effect, kRingBlue, 5);
}

void ProcessEffect342(CTevEffect& effect, const char* texture) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    PlayEffectWave(effect, kSpellWave);
    OpenTextureRingPair(effect, texture, 3);
}

void ProcessEffect454(CTevEffect& effect, int32_t variant) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    if (variant == 0) PlayEffectWave(effect, kSpellWave);
    OpenTextureRingPair(effect, "effect\\ring_black.tga", 6);
}

}  // namespace tevroutines
