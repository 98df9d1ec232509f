// The casting texture rings: the pair of spinning ring sets that most
// casting effects open under the caster on their first frame (once at a
// base angle of 45, once at 25), four arcs of one texture each that turn and
// pulse for at least 56 frames. The footprint trails of marked characters
// are the character's own (CPc::LeaveFootprints).
#include "effect/classic/ringbands.h"
#include "effect/effectprim.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"

namespace {

constexpr int32_t kTextureRingsMinLife = 56;
// Up to this life the four rings start 5 frames apart from dark.
constexpr int32_t kStaggeredRingsLife = 60;
// The ring kind whose rings fade in and start over their own way.
constexpr int32_t kSoftRingKind = 22;

struct KindSize {
    int32_t kind;
    float size;
};
// The ring colour preset by kind; any other kind draws as 5.
constexpr KindSize kRingSizes[] = {{1, 8.0f},   {3, 10.0f},  {4, 11.0f},  {5, 4.0f},   {6, 12.0f}, {15, 7.0f},
                                   {20, 24.0f}, {21, 25.0f}, {22, 26.0f}, {23, 27.0f}, {31, 31.0f}};
constexpr float kOtherKindSize = 5.0f;

float RingSize(int32_t kind) {
    for (const KindSize& entry : kRingSizes)
        if (entry.kind == kind) return entry.size;
    return kOtherKindSize;
}

// The wall height of the first ring; each further ring is one lower.
float FirstRingHeight(int32_t kind) {
    if (kind == 2) return 25.0f;
    if (kind == kSoftRingKind) return 15.0f;
    return 20.0f;
}

}  // namespace

namespace tevroutines {

void LaunchTexturePrim(CTevEffect& effect, int32_t baseAngle, const char* texture, int32_t kind) {
    LaunchTextureRings(effect, 30, baseAngle, texture, kind, RingSize(kind));
}

void LaunchTextureRings(CTevEffect& effect, int32_t primId, int32_t baseAngle, const char* texture, int32_t kind,
                        float size) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    if (effect.GetDuration() < kTextureRingsMinLife) effect.SetDuration(kTextureRingsMinLife);
    CEffectPrim* rings = LaunchBandPrim(effect, primId, texture);
    if (!rings) return;
    rings->m_size = size;
    const float heightTop = FirstRingHeight(kind);
    const bool staggered = effect.GetDuration() <= kStaggeredRingsLife;
    constexpr int16_t kStarts[CEffectPrim::kImageCount] = {180, 270, 0, 90};
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& image = rings->m_images[k];
        // The base angle sets the arcs' first brightness: 135, 90, 45 and 0
        // above it.
        SetRingBand(image, {360, heightTop - static_cast<float>(k), kStarts[k],
                            static_cast<int16_t>(baseAngle + 45 * (3 - k)), 4.1f, 80});
        image.angle = static_cast<int16_t>(kind);
        if (staggered) {
            image.alpha = 0;
            image.counter = -5 * k;
        }
    }
}

}  // namespace tevroutines
